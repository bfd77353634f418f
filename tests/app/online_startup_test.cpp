#include "app/launch_test.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/wallet_model.h"
#include "online/social/social_connection_helper.h"
#include "platform/connectivity.h"
#include "platform/http_client.h"
#include "platform/standins/sign_in_sdks.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/user_stats_model.h"
#include "serialization/json/json_document.h"
#include "support/game/loopback_server.h"
#include "support/game/sign_in_notice.h"

namespace Quarn::Corvane {
namespace {

using testing::IsEmpty;

/// Answers every request alike.
struct FixedTransport : HttpTransport {
    using Answer = std::function<Task<HttpResponse>(CancellationToken token)>;
    explicit FixedTransport(Answer answer) : answer(std::move(answer)) {}
    Task<HttpResponse> Send(HttpRequest, CancellationToken token) override { return answer(token); }

    Answer answer;
};

FixedTransport::Answer Always(int status, std::string body) {
    return [=](CancellationToken) { return TaskFromResult(HttpResponse::WithStatus(status, body)); };
}

struct SlowConnectivity : Connectivity {
    Task<bool> Probe(std::string, int, float) override {
        co_await RealSeconds(1.5f);
        co_return true;
    }
};

class OnlineStartUp : public LaunchTest {
protected:
    void SignIn() {
        Service<PlayGamesSdk>().SetAccount("robin");
        const Task<bool> connected = SocialProviderConnectionHelper::ConnectToSocialProvider(AuthProvider::Play);
        Play(CloseSignInNotice);
        driver->WaitUntil([&] { return connected.IsCompleted(); });
        ASSERT_TRUE(connected.Result());
        SaveToServer();
    }

    void SaveToServer() {
        AppManagers::Profiles().ExecuteRemoteSavePoint();
        driver->Wait(0.5);
        driver->WaitUntil([] { return !Platform::Current().Http().IsBusy(); });
        driver->Wait(0.1);
    }

    static int Highscore() { return CurrentProfile().Stats().Highscore; }
};

TEST_F(OnlineStartUp, WhateverTheServerDoesTheGameStartsAndSaves) {
    const std::pair<const char*, FixedTransport::Answer> servers[] = {
        {"silent",
         [](CancellationToken token) { return WithCancellation(TaskSource<HttpResponse>().GetTask(), token); }},
        {"down", [](CancellationToken token) { return HttpTransport::Offline()->Send({}, token); }},
        {"failing", Always(500, "")},
        {"refusing", Always(401, "{}")},
        {"a login page", Always(200, "<html>Sign in to the hotel's network</html>")},
        {"cut off", Always(200, R"({"profile": "{\"wal)")},
        {"empty", Always(200, "")},
        {"hollow", Always(200, "{}")},
        {"nulls", Always(200, R"({"mail": [null], "group": null, "friends": [null], "user": null, "profile": null})")},
        {"other types", Always(200, R"({"mail": 3, "group": [], "friends": "", "user": 1, "profile": {}})")},
    };
    for (const bool isSignedIn : {false, true}) {
        allowed.clear();
        if (isSignedIn) {
            StartToHome();
            SignIn();
            Close();
        }
        allowed = {""};
        for (const auto& [name, answer] : servers) {
            SCOPED_TRACE(fmt::format("{}, {}signed in", name, isSignedIn ? "" : "not "));
            Start();
            Platform::Current().SetHttp(std::make_shared<FixedTransport>(answer));
            ReachHome();
            EXPECT_THAT(Alerts(), IsEmpty());
            Play("grant Currency Coins 1\ntap Play\nwait-until runState == Playing 5");
            Close();
        }
    }
    StartToHome();
    EXPECT_EQ(Coins(), 2 * static_cast<int>(std::size(servers)));
    EXPECT_EQ(Keys(), 5);
}

/// A phone that has saved 500 coins and a record of 7000 on the server, and a tablet that is new.
class TwoDevices : public OnlineStartUp {
protected:
    ~TwoDevices() override { driver.reset(); }

    void SetUp() override {
        device.serverUrl = server.Url();
        StartToHome();
        Play("grant Currency Coins 500");
        CurrentProfile().Stats().SetHighscore(7000);
        SignIn();
        Close();
    }

    void SwitchDevice() { std::swap(device.dataFolder, _otherDevice); }

    /// Changes the server's answer to a request for the profile, and counts the profiles that it is sent.
    void AnswerProfileWith(std::function<void(HttpResponse&)> change) {
        uploads = 0;
        server.tamper = [this, change](const HttpRequest& request, HttpResponse& response) {
            if (!request.url.ends_with("/profile")) return;
            if (request.method == "GET") return change(response);
            const std::lock_guard lock(_uploadMutex);
            _lastUpload = JsonDict::Deserialize(request.body)->GetString("profile");
            ++uploads;
        };
    }

    std::string LastUpload() {
        const std::lock_guard lock(_uploadMutex);
        return _lastUpload;
    }

    /// The server's copy, with one model's data replaced.
    static std::function<void(HttpResponse&)> WithModel(std::string identifier, std::string data) {
        return [=](HttpResponse& response) {
            JsonDictPtr body = JsonDict::Deserialize(response.body);
            JsonDictPtr profile = JsonDict::Deserialize(body->GetString("profile"));
            profile->GetDict(identifier)->Set("data", data);
            body->Set("profile", profile->Serialize());
            response.body = body->Serialize();
        };
    }

    static std::function<void(HttpResponse&)> Payload(int version, std::string profile) {
        return [=](HttpResponse& response) {
            JsonDict body;
            body.Set("version", version);
            body.Set("profile", profile);
            response.body = body.Serialize();
        };
    }

    std::atomic<int> uploads = 0;
    LoopbackServer server;

private:
    std::mutex _uploadMutex;
    std::string _lastUpload;
    TemporaryFolder _tablet;
    std::filesystem::path _otherDevice = _tablet.Path();
};

TEST_F(TwoDevices, EachGetsWhatTheOtherEarnedAndSpendingIsNotUndone) {
    SwitchDevice();
    StartToHome();
    Play("grant Character odo.default");
    SignIn();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Highscore(), 7000);
    CurrentProfile().Stats().SetHighscore(9000);
    SaveToServer();
    Close();

    SwitchDevice();
    StartToHome();
    EXPECT_EQ(Highscore(), 9000);
    EXPECT_TRUE(CurrentProfile().Characters().OwnedCharacters.contains("odo"));
    EXPECT_EQ(Keys(), 5);
    CurrentProfile().Wallet().SetCurrency(CurrencyType::Coins, 100);
    Close();

    StartToHome();
    EXPECT_EQ(Coins(), 100) << "The same copy was merged twice";
}

TEST_F(TwoDevices, ACopyThatCouldNotBeReadIsNotOverwrittenUntilItHasBeen) {
    const std::pair<const char*, std::function<void(HttpResponse&)>> answers[] = {
        {"an error", [](HttpResponse& response) { response.statusCode = 500; }},
        {"cut off", [](HttpResponse& response) { response.body.resize(response.body.size() / 2); }},
        {"a newer payload", Payload(3, "{}")},
        {"a newer model", Payload(2, R"({"wallet": {"version": 99, "data": "{}"}})")},
        {"an empty body", [](HttpResponse& response) { response.body.clear(); }},
        {"a body without a profile", [](HttpResponse& response) { response.body = R"({"version": 2})"; }},
        {"a profile that does not parse", Payload(2, R"({"wallet": 5)")},
        {"a model that cannot be read", WithModel("missions", R"({"activeMissions": [null, null, null, null]})")},
        {"an older copy that cannot be migrated", Payload(1, R"({"wallet": {"currencies": 7}, "friendRuns": 3})")},
    };
    allowed = {"Failed to read version", "[Json]", "Read Profile Failed", "[Bootstrap]"};
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        AnswerProfileWith(answer);
        StartToHome();
        Play("grant Currency Coins 1");
        SaveToServer();
        Close();
        EXPECT_EQ(uploads, 0);
    }

    AnswerProfileWith([](HttpResponse& response) { response.statusCode = 404; });
    StartToHome();
    SaveToServer();
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(Coins(), 500 + static_cast<int>(std::size(answers)));
}

TEST_F(TwoDevices, TheNewStampGoesIntoTheStampOnly) {
    AnswerProfileWith(WithModel("cloudSync", R"({"lastSync": "0"})"));
    StartToHome();
    Play("grant Currency Coins 10");
    SaveToServer();
    ASSERT_EQ(uploads, 1);

    // Put back, the old stamp gives the very text that was hashed: nothing else in it changed.
    const std::string upload = LastUpload();
    const std::string& stamp = CurrentProfile().CloudSync().LastSync;
    ASSERT_EQ(stamp.size(), 40u);
    std::string previous = upload;
    previous.replace(previous.find(stamp), stamp.size(), "0");
    EXPECT_EQ(ProfileHash::CalculateHash(previous), stamp);
    EXPECT_EQ(previous.find(stamp), std::string::npos);
    const ProfilePtr copy = AppManagers::Profiles().GenerateRemoteProfile(2, upload);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Wallet().GetCurrency(CurrencyType::Coins), Coins());
    EXPECT_EQ(copy->CloudSync().LastSync, stamp);
}

TEST_F(TwoDevices, TheServersCopyRestoresAFileThatWasDamagedOnTheDevice) {
    Files::WriteAtomically(ProfileFile("wallet.json"), "junk");
    allowed = {"[ProfileManager]", "[ModelLocalStreamer]", "[Json]"};
    AllowServerErrors();
    device.offline = true;
    StartToHome();
    Play("grant Currency Coins 1");
    Close();

    device.offline = false;
    StartToHome();
    EXPECT_EQ(Coins(), 500);
}

TEST_F(TwoDevices, AMergeThatFailsGivesANewProfileItsStarterItemsButNotTheServersCopy) {
    std::filesystem::remove_all(device.dataFolder / "profile");
    AnswerProfileWith(Payload(1, R"({"wallet": {"currencies": 7}, "friendRuns": 3})"));
    allowed = {"[Bootstrap]"};
    StartToHome();
    EXPECT_THAT(Alerts(), IsEmpty());
    EXPECT_EQ(Keys(), 5);
    SaveToServer();
    Close();
    EXPECT_EQ(uploads, 0);

    AnswerProfileWith([](HttpResponse&) {});
    StartToHome();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Highscore(), 7000);
    SaveToServer();
    EXPECT_EQ(uploads, 1);
}

TEST_F(TwoDevices, ASlowConnectionCheckDoesNotHideTheServersCopy) {
    std::filesystem::remove_all(device.dataFolder / "profile");
    Start();
    ProvideService<Connectivity>(std::make_unique<SlowConnectivity>());
    ReachHome();
    EXPECT_EQ(Coins(), 500);
}

}  // namespace
}  // namespace Quarn::Corvane
