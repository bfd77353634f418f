/*
 * Starts the whole game against servers that fail, lie or answer well, and checks that it reaches
 * the home screen and that neither device loses or doubles what it earned. One group of tests
 * swaps the transport for a fixed answer; the others talk to a loopback server whose profile
 * answers are changed on the way out and whose uploads are counted and kept. Two data folders
 * stand for two devices on one account, and swapping them while the game is closed changes the
 * device. A typical test sets the server's answer, starts the game, earns something, saves,
 * closes, and then reads the upload count or starts again. The last group rebuilds the latest
 * upload into an oversized or contradictory copy, serves that, and compares progress and processor
 * time with a plain start.
 */
#include <nlohmann/json.hpp>

#include <mutex>

#include "app/app_core.h"
#include "app/launch_test.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "drive/command.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/missions/missions_model.h"
#include "online/social/social_connection_helper.h"
#include "platform/connectivity.h"
#include "platform/http_client.h"
#include "platform/standins/sign_in_sdks.h"
#include "profile/merging/device_names.h"
#include "profile/merging/known_items.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_save_processor.h"
#include "serialization/json/json_document.h"
#include "support/game/loopback_server.h"
#include "support/game/sign_in_notice.h"
#include "support/processor_time.h"
#include "support/sanitizers.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

using testing::IsEmpty;

/// Answers every request alike.
struct FixedTransport : HttpTransport {
    using Answer = std::function<Task<HttpResponse>(CancellationToken token)>;
    explicit FixedTransport(Answer answer) : answer(std::move(answer)) {}
    // The request is dropped and only the token goes on, so that an answer that never comes can
    // still be cancelled. The answer is called once for each request and has to stand being called
    // again and again.
    Task<HttpResponse> Send(HttpRequest, CancellationToken token) override { return answer(token); }

    Answer answer;
};

// Status and body are captured by copy, because the lambda is called long after this function has
// returned. Each call makes a new response in a task that is already completed, so nothing is
// waited for.
FixedTransport::Answer Always(int status, std::string body) {
    return [=](CancellationToken) { return TaskFromResult(HttpResponse::WithStatus(status, body)); };
}

// Ignores what it is asked to probe and says yes after a second and a half of real time. A start
// that uses it has to go through a wait before it knows that there is a connection.
struct SlowConnectivity : Connectivity {
    Task<bool> Probe(std::string, int, float) override {
        co_await RealSeconds(1.5f);
        co_return true;
    }
};

// The steps that the tests of this file share for signing in and for saving to the server. It has
// no server of its own; TwoDevices adds one.
class OnlineStartUp : public LaunchTest {
protected:
    // The connection is begun first and left pending while the notice is closed, and only then are
    // frames run until it completes. It ends with a save, so a caller can count on the signed-in
    // profile having been sent. A failed assertion returns from this method only: the save is then
    // skipped, but the calling test goes on.
    void SignIn() {
        Service<PlayGamesSdk>().SetAccount("robin");
        const Task<bool> connected = SocialProviderConnectionHelper::ConnectToSocialProvider(AuthProvider::Play);
        Play(CloseSignInNotice);
        driver->WaitUntil([&] { return connected.IsCompleted(); });
        ASSERT_TRUE(connected.Result());
        SaveToServer();
    }

    // The half second lets the request begin. Without it the wait for an idle transport could end
    // at once, before anything was sent, and a caller would read an upload count that is too low.
    // The last tenth gives the game some frames in which to take in the answer.
    void SaveToServer() {
        AppManagers::Profiles().ExecuteRemoteSavePoint();
        driver->Wait(0.5);
        driver->WaitUntil([] { return !Platform::Current().Http().IsBusy(); });
        driver->Wait(0.1);
    }

    static int Highscore() { return CurrentProfile().Stats().Highscore; }
};

TEST_F(OnlineStartUp, WhateverTheServerDoesTheGameStartsAndSaves) {
    // One entry for each way to answer. The silent server holds a task that nobody completes, so
    // only the cancelled token ends the request; the others range from a plain failure to a status
    // of 200 with a body that is no JSON, is cut off, or holds values of other types than the game
    // expects.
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
    // The same device goes through the table twice, first signed out and then signed in, and its
    // profile is kept in between. That is why the coins are added up over both passes at the end.
    for (const bool isSignedIn : {false, true}) {
        // The signed-in pass would otherwise begin with the list that the first pass left behind.
        // Cleared, the ordinary start and the sign-in before the table are held to the stricter
        // log.
        allowed.clear();
        if (isSignedIn) {
            StartToHome();
            SignIn();
            Close();
        }
        allowed = {""};
        for (const auto& [name, answer] : servers) {
            SCOPED_TRACE(fmt::format("{}, {}signed in", name, isSignedIn ? "" : "not "));
            // Start and ReachHome are called apart because the transport has to be put in between
            // them: it needs the platform of the running game, and it has to be there before the
            // way to the home screen. It is put in anew for each start.
            Start();
            Platform::Current().SetHttp(std::make_shared<FixedTransport>(answer));
            ReachHome();
            EXPECT_THAT(Alerts(), IsEmpty());
            // Each run that a close cut short counts, and some runs in the home screen introduces the cloud save and
            // the social network, once each.
            if (DriveValue::ReadAll().GetString("view") != "020_MainMenu") Play("key escape\nwait-for 020_MainMenu");
            // One coin for each start, and then the game is closed in the middle of a run. If that
            // close lost the save, the sum after the loops would be short.
            Play("grant Currency Coins 1\ntap Play\nwait-until runState == Playing 5");
            Close();
        }
    }
    StartToHome();
    // Two passes over ten servers with one coin each make 20. Fewer would mean a start that did
    // not save, more a coin that was counted twice. The keys stand at the starting gift, given
    // once over all these starts.
    EXPECT_EQ(Coins(), 2 * static_cast<int>(std::size(servers)));
    EXPECT_EQ(Keys(), 5);
}

/// A phone that has saved 500 coins and a record of 7000 on the server, and a tablet that is new.
class TwoDevices : public OnlineStartUp {
protected:
    // Members of this class are destroyed before those of its base, and the driver belongs to the
    // base. Resetting it here stops the game while the server, the mutex and the tablet's folder
    // still exist.
    ~TwoDevices() override { driver.reset(); }

    // Runs as the phone and leaves the game closed with the phone's folder selected, which is
    // where each test begins. The server's address is set before the start that uses it, and the
    // coins and the record come before SignIn, whose save carries them to the server.
    void SetUp() override {
        device.serverUrl = server.Url();
        StartToHome();
        Play("grant Currency Coins 500");
        CurrentProfile().Stats().SetHighscore(7000);
        SignIn();
        Close();
    }

    // A swap, so a second call brings back the first device. Call it only while the game is
    // closed: the folder is what the next start reads, and a running game would still be using the
    // old one.
    void SwitchDevice() { std::swap(device.dataFolder, _otherDevice); }

    /// Changes the server's answer to a request for the profile, and counts the profiles that it is sent.
    void AnswerProfileWith(std::function<void(HttpResponse&)> change) {
        // Restarts the count for the new answer, so that a test can compare it with plain numbers
        // such as 0 or 1. The text of the last upload is kept, which Serve relies on when it
        // builds its next copy.
        uploads = 0;
        // Only addresses that end in /profile are touched. A GET has its answer changed; any other
        // method counts as an upload, and its answer is left as the server gave it. The text is
        // stored before the count goes up, so whoever sees the higher count also finds the text
        // that belongs to it.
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
        // The copy is nested three deep: the body holds the profile as a string of JSON, and each
        // model in it holds its data as a string again. Both outer layers are parsed and written
        // back, while the innermost is replaced as it stands. The model has to be in the server's
        // copy already; its other entries, such as a version, stay.
        return [=](HttpResponse& response) {
            JsonDictPtr body = JsonDict::Deserialize(response.body);
            JsonDictPtr profile = JsonDict::Deserialize(body->GetString("profile"));
            profile->GetDict(identifier)->Set("data", data);
            body->Set("profile", profile->Serialize());
            response.body = body->Serialize();
        };
    }

    // Throws the server's body away and answers with this version and this profile text alone. The
    // text is not checked, so it can be broken JSON: it travels as a string, and the body around
    // it stays valid.
    static std::function<void(HttpResponse&)> Payload(int version, std::string profile) {
        return [=](HttpResponse& response) {
            JsonDict body;
            body.Set("version", version);
            body.Set("profile", profile);
            response.body = body.Serialize();
        };
    }

private:
    // Guards the text of the last upload, which the server's answers write while the test may be
    // reading it.
    std::mutex _uploadMutex;
    std::string _lastUpload;
    TemporaryFolder _tablet;
    // Initialized from the folder above it, so it has to be declared after it: members are
    // initialized in the order of their declaration.
    std::filesystem::path _otherDevice = _tablet.Path();

protected:
    // Atomic because the test reads it without the mutex while an answer may be raising it.
    std::atomic<int> uploads = 0;
    /// Last, so that it stops before what its answers use: an upload of a game that was closed may still come in.
    LoopbackServer server;
};

TEST_F(TwoDevices, EachGetsWhatTheOtherEarnedAndSpendingIsNotUndone) {
    SwitchDevice();
    StartToHome();
    // Granted before the sign-in, so the merge meets a tablet that has something of its own. It
    // has to take the phone's coins and record and still keep the character, which the phone then
    // looks for.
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
    // Lowers the coins from 500 to 100, as spending 400 would. The next start meets the server
    // again, and a merge that added the known 500 once more, or took the higher of the two sums,
    // would show more than 100.
    CurrentProfile().Wallet().SetCurrency(CurrencyType::Coins, 100);
    Close();

    StartToHome();
    EXPECT_EQ(Coins(), 100) << "The same copy was merged twice";
}

/// Claims the first tiers of the season with that many tokens.
void ClaimSeasonTiers(int tokens, int tiers) {
    // The tokens go in first, and the tiers are then claimed from the lowest up. A claim that pays
    // nothing comes back empty and ends this helper, though not the test that called it.
    SeasonHuntManager& season = AppManagers::SeasonHunt();
    season.AddSeasonTokens(tokens);
    for (int tier = 0; tier < tiers; ++tier) {
        ASSERT_FALSE(season.ClaimTierRewards(season.CurrentSeasonHunt()->Tiers().at(tier), false).empty()) << tier;
    }
}

// Looked up on each call, so that after a restart it gives the round of the running game and not
// one that belonged to the game that was closed.
ChallengePtr DayRound() { return AppManagers::Challenges().GetChallenge(ChallengeManager::DailyChallengeId); }

/// Five season tiers and the day's score on one device, three tiers and the day's first tier on the other: each
/// device ends with all that either claimed, and nothing to claim again.
void ExpectBothClaimed(int64_t score) {
    // The sixth tier was claimed on neither device, so only its being unlocked is checked; the
    // size is asserted first because that tier is reached by index. The last line is a real
    // attempt to claim again, and passes only if nothing is paid.
    const auto& tiers = CurrentProfile().SeasonHunt().Rewards;
    ASSERT_GE(tiers.size(), 6u);
    for (int tier = 0; tier < 5; ++tier) EXPECT_TRUE(tiers[tier]->IsClaimed()) << tier;
    EXPECT_TRUE(tiers[5]->IsUnlocked());
    EXPECT_EQ(DayRound()->CurrentScore, score);
    EXPECT_TRUE(DayRound()->RewardTiers[0]->IsClaimed());
    EXPECT_TRUE(AppManagers::Challenges().ClaimReward(DayRound(), 0).empty());
}

TEST_F(TwoDevices, SeasonTiersAndChallengeTiersClaimedOnEitherStayClaimedOnBoth) {
    StartToHome();
    ClaimSeasonTiers(45, 5);
    const int goal = DayRound()->RewardTiers[0]->RequiredScore;
    // The phone is ahead in score but leaves the tier unclaimed; the tablet only just reaches the
    // goal and claims it. The merged round has to take goal + 500 from the one and the claim from
    // the other, so taking either device's round whole would fail.
    CurrentProfile().Challenge().SetScore(*DayRound(), goal + 500);
    SaveToServer();
    Close();

    SwitchDevice();
    StartToHome();
    ClaimSeasonTiers(60, 3);
    CurrentProfile().Challenge().SetScore(*DayRound(), goal);
    // The score is written straight into the model, so the tier is also put into its claimable
    // state by hand before the claim.
    CurrentProfile().Challenge().SetRewardState(*DayRound(), 0, RewardState::Unclaimed);
    ASSERT_FALSE(AppManagers::Challenges().ClaimReward(DayRound(), 0).empty());
    SignIn();
    ExpectBothClaimed(goal + 500);
    Close();

    SwitchDevice();
    StartToHome();
    ExpectBothClaimed(goal + 500);
}

TEST_F(TwoDevices, TheDaysRoundKeepsAVideoClaimAndTheHigherScoreWhateverTheMultipliers) {
    StartToHome();
    const auto& tiers = DayRound()->RewardTiers;
    const auto video = std::ranges::find_if(tiers, [](const auto& tier) { return tier->HasOptionalAd(); });
    ASSERT_NE(video, tiers.end()) << "The day's round has a tier whose video multiplies its rewards";
    // The position is kept as a number, since the same tier has to be found again in the rounds of
    // later starts and of the other device.
    const int index = static_cast<int>(video - tiers.begin());
    const int goal = (*video)->RequiredScore;
    CurrentProfile().Challenge().SetScore(*DayRound(), goal);
    // The score set above is the goal of the chosen tier, so the tiers below it are made claimable
    // as well. Only the chosen one is then claimed.
    for (int tier = 0; tier <= index; ++tier) {
        CurrentProfile().Challenge().SetRewardState(*DayRound(), tier, RewardState::Unclaimed);
    }
    (*video)->ClaimedWithOptionalMultiplier = true;
    AppManagers::Challenges().TestForOptionalMultiplier(**video);
    const RewardList paid = AppManagers::Challenges().ClaimReward(DayRound(), index);
    ASSERT_EQ(paid.size(), 1u);
    // Read from the tier after the claim: the multiplier goes into what is paid and not into the
    // stored reward. With a reward of 10 and a multiplier of 2, 20 are paid and the tier still
    // says 10, which is also what both devices have to show after the merge.
    const int plain = (*video)->Rewards[0]->Reward->Value;
    EXPECT_EQ(paid[0]->Value, plain * (*video)->OptionalMultiplier);
    SaveToServer();
    Close();

    // The tablet is a mission set further on, so that its round begins with a higher multiplier.
    SwitchDevice();
    StartToHome();
    // The mission set is assigned directly, so the change is announced by hand. A round keeps the
    // multiplier that it began with, so the day's round is removed too, and the restart begins a
    // new one, with a multiplier of 2.
    CurrentProfile().Missions().CurrentMissionSet = 1;
    CurrentProfile().Missions().NotifyChanges();
    CurrentProfile().Challenge().RemoveChallenge(ChallengeManager::DailyChallengeId);
    Close();
    StartToHome();
    ASSERT_EQ(DayRound()->MultiplierOnStart, 2);
    CurrentProfile().Challenge().SetScore(*DayRound(), DayRound()->RewardTiers[0]->RequiredScore);
    CurrentProfile().Challenge().SetRewardState(*DayRound(), 0, RewardState::Unclaimed);
    ASSERT_FALSE(AppManagers::Challenges().ClaimReward(DayRound(), 0).empty());
    SignIn();

    const auto expectBoth = [&] {
        const ChallengeInstanceData& round = *DayRound();
        EXPECT_EQ(round.MultiplierOnStart, 2) << "The goals of the round begun with the higher multiplier hold";
        // The phone's score was the goal of its video tier under the lower multiplier, the
        // tablet's the first goal under the higher one. The merged round has the tablet's goals,
        // so its first tier gives the tablet's score back. With 1000 on the phone and 600 on the
        // tablet, 1000 has to hold.
        EXPECT_EQ(round.CurrentScore, std::max<int64_t>(goal, round.RewardTiers[0]->RequiredScore));
        EXPECT_TRUE(round.RewardTiers[0]->IsClaimed());
        const RewardTierData& claimed = *round.RewardTiers[index];
        EXPECT_TRUE(claimed.IsClaimed());
        EXPECT_TRUE(claimed.ClaimedWithOptionalMultiplier);
        EXPECT_EQ(claimed.Rewards[0]->Reward->Value, plain);
        EXPECT_TRUE(AppManagers::Challenges().ClaimReward(DayRound(), index).empty());
    };
    expectBoth();
    Close();

    SwitchDevice();
    StartToHome();
    expectBoth();
}

TEST_F(TwoDevices, WhatChangesOutsideARunReachesTheServerSoonAndAtTheLatestOnLeaving) {
    AnswerProfileWith([](HttpResponse&) {});
    StartToHome();
    // Sends what the start itself changed, so that the counts taken below are not raised by an
    // upload that was already due.
    SaveToServer();
    // Waits for the transport to fall idle before it reads the text, then has the game parse it as
    // a payload of version 2. The checks are thus made on what another device would get, not on
    // the profile in memory.
    const auto uploaded = [&] {
        driver->WaitUntil([] { return !Platform::Current().Http().IsBusy(); });
        const ProfilePtr copy = AppManagers::Profiles().GenerateRemoteProfile(2, LastUpload());
        EXPECT_TRUE(copy);
        return copy;
    };

    int before = uploads;
    Play("grant Character odo.default");
    // Brackets the quiet time by a second on either side. At RemoteSaveQuiet - 1 nothing may have
    // been sent; two seconds later, at RemoteSaveQuiet + 1, exactly one upload has to have been.
    driver->Wait(ProfileSaveProcessor::RemoteSaveQuiet - 1);
    EXPECT_EQ(uploads, before) << "Changes that follow each other closely go together";
    driver->Wait(2);
    EXPECT_EQ(uploads, before + 1);
    EXPECT_TRUE(uploaded()->Characters().OwnedCharacters.contains("odo"));

    // Changes that go on and on still go within the longest wait.
    before = uploads;
    // Each grant begins the quiet time anew, so that only the longest wait can bring the upload.
    // The pause of two seconds has to stay shorter than RemoteSaveQuiet for that. The loop runs
    // one second past the longest wait, too short for a second upload.
    for (double waited = 0; waited < ProfileSaveProcessor::RemoteSaveLongest + 1; waited += 2) {
        Play("grant Currency Coins 1\nwait 2");
    }
    EXPECT_EQ(uploads, before + 1);

    // Leaving sends at once what changed since.
    before = uploads;
    Play("grant Currency Coins 7");
    Play("focus off");
    // Comes before the count is compared, since uploaded() waits until the request that leaving
    // began is done.
    EXPECT_EQ(uploaded()->Wallet().GetCurrency(CurrencyType::Coins), Coins());
    EXPECT_EQ(uploads, before + 1);
    Play("focus on");
}

TEST_F(TwoDevices, ACopyThatCouldNotBeReadIsNotOverwrittenUntilItHasBeen) {
    // Each answer makes the copy unreadable at another layer: the status, the length, the
    // payload's version, a model's version, the body, the profile's text, a model's data, or the
    // migration of an older payload. In each case the server may still hold something of value, so
    // this device may not write over it.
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
        // Checked after the close, so an upload that was only sent on leaving would be caught too.
        EXPECT_EQ(uploads, 0);
    }

    // A status of 404 says that there is no copy, which differs from one that could not be read:
    // nothing can be lost, and the upload goes ahead.
    AnswerProfileWith([](HttpResponse& response) { response.statusCode = 404; });
    StartToHome();
    SaveToServer();
    EXPECT_EQ(uploads, 1);
    // Nine unreadable answers with one coin each give 509. Holding back the upload may not cost
    // the device what it earned meanwhile.
    EXPECT_EQ(Coins(), 500 + static_cast<int>(std::size(answers)));
}

// Such a body was damaged on its way: it is not read, nothing else changes, and the log says what came.
TEST_F(TwoDevices, AnAnswerCutShortOfItsDeclaredLengthOrRunningOnPastItIsNotUsedAndTheLogSaysSo) {
    // Declared before the hook, and the lines with it, so that the hook is gone before what it
    // writes to. The mutex is there because the log may be written from other threads than the
    // test's.
    std::mutex linesMutex;
    std::vector<std::string> lines;
    const LogHook hook([&](const LogEntry& entry) {
        const std::lock_guard lock(linesMutex);
        if (entry.severity >= Severity::Error) lines.emplace_back(entry.message);
    });
    // The number is added to the true length of the body. For a body of 2000 bytes, 100 declares
    // 2100, so the answer ends too early, and -100 declares 1900, so it runs on past its end.
    const std::pair<int, const char*> answers[] = {
        {100, "The server's answer was cut short of the length that it declared, and was not used."},
        {-100, "The server's answer ran on past the length that it declared, and was not used."},
    };
    allowed = {"[AppServices] Failed", "Read Profile Failed"};
    for (const auto& [longer, says] : answers) {
        SCOPED_TRACE(says);
        AnswerProfileWith([longer](HttpResponse& response) {
            response.headers.Set("Content-Length", std::to_string(static_cast<int>(response.body.size()) + longer));
        });
        StartToHome();
        Play("grant Currency Coins 1");
        SaveToServer();
        Close();
        EXPECT_EQ(uploads, 0);
        const std::lock_guard lock(linesMutex);
        EXPECT_THAT(lines, testing::Contains(testing::HasSubstr(says)));
        lines.clear();
    }

    AnswerProfileWith([](HttpResponse&) {});
    StartToHome();
    SaveToServer();
    EXPECT_EQ(uploads, 1);
    // The phone's 500 and one coin from each of the two refused answers. The coins stayed on the
    // device until a copy could be read again.
    EXPECT_EQ(Coins(), 502);
}

// No honest profile is that long, so no device can read the server's copy: this device's profile takes its place, and
// once the server answers honestly again the devices sync on, each with all that either earned.
TEST_F(TwoDevices, AnAnswerLongerThanAnyHonestCopyIsRefusedUnreadAndThisDevicesProfileTakesItsPlace) {
    allowed = {"that an honest profile can reach", "bytes that were allowed"};
    int earned = 0;
    SwitchDevice();
    for (const bool isLengthDeclared : {true, false}) {
        SCOPED_TRACE(isLengthDeclared ? "its length declared" : "in chunks");
        // The server's copy, which would be taken, made one byte too long by a member that nothing reads.
        AnswerProfileWith([isLengthDeclared](HttpResponse& response) {
            JsonDictPtr body = JsonDict::Deserialize(response.body);
            // The empty member goes in first, so that its name and quotes are part of the measured
            // length. Spaces need no escaping, so each adds one byte: with a bound of 1000 and a
            // body of 300 bytes, 701 spaces give 1001, one too many.
            body->Set("padding", "");
            const size_t padding = ProfileManager::LongestAnswer + 1 - body->Serialize().size();
            body->Set("padding", std::string(padding, ' '));
            response.body = body->Serialize();
            // A chunked answer carries no length in its headers, so the bound can only be noticed
            // while the body is being read. With a declared length it can be refused beforehand.
            if (!isLengthDeclared) response.headers.Set("Transfer-Encoding", "chunked");
        });
        StartToHome();
        if (isLengthDeclared) SignIn();
        // The tablet began with nothing, so it shows 0 in the first pass and 1 in the second. Any
        // of the phone's 500 would show that the refused copy had been used.
        EXPECT_EQ(Coins(), earned) << "the copy was read";
        Play("grant Currency Coins 1");
        ++earned;
        SaveToServer();
        Close();
        EXPECT_GE(uploads, 1) << "the refused copy was left in its place";
    }

    AnswerProfileWith([](HttpResponse&) {});
    // The first swap brings back the phone, which still has its own 500, and the second the
    // tablet, which has only what it earned. Both have to arrive at 500 + 2 = 502, although the
    // tablet's profile took the place of the server's copy in the meantime.
    for (int device = 0; device < 2; ++device) {
        SwitchDevice();
        StartToHome();
        SaveToServer();
        EXPECT_EQ(Coins(), 500 + earned) << "device " << device;
        Close();
    }
}

TEST_F(TwoDevices, TheLongestCopyOfAnHonestPlayerIsTaken) {
    // Under the address sanitizer a copy of some 26 MB is not even sent and read within a request's time limit: the
    // bound is the game's own builds'.
    if (UnderAddressSanitizer) return;
    // Every count that the game data can make, each with as many names as a count keeps, every part at its bound.
    StartToHome();
    std::vector<std::string> counts = {"stats/runs", "stats/purchases", "stats/sessions", "stats/secondsInRuns",
                                       "season/season_january/tokens"};
    for (const CurrencyType type : EnumValues<CurrencyType>()) counts.push_back("wallet/" + EnumName(type));
    for (const auto& [id, box] : GameDataManager::Instance().LootBoxes()->LootBoxes)
        counts.push_back("boxesOpened/" + id);
    for (const auto& [type, byTier] : ProfileManager::SummedAchievementTypes()) {
        counts.push_back("achievements/" + type + (byTier ? "/tier0" : ""));
    }
    Close();
    // Keeps the test itself honest: with more names than a profile keeps, the copy built below
    // would no longer be one that a player could have.
    EXPECT_LE(counts.size(), ProfileManager::MostCounts);
    // Shared with the answer and atomic, because the server may call the answer while the test
    // reads the size, and may still hold it after the test's own variables are gone. The names are
    // captured by copy for the same reason.
    const auto answered = std::make_shared<std::atomic<size_t>>(0);
    AnswerProfileWith([counts, answered](HttpResponse& response) {
        nlohmann::json body = nlohmann::json::parse(response.body);
        nlohmann::json payload = nlohmann::json::parse(body["profile"].get<std::string>());
        nlohmann::json sync = nlohmann::json::parse(payload["cloudSync"]["data"].get<std::string>());
        // Parts of a tally as long as a count in an int lets them be on so many devices, in the records' clock at its
        // bound and in unix milliseconds.
        const int64_t part = std::numeric_limits<int>::max() / DeviceNames::Most, time = int64_t{1} << 50;
        // The division above rounds down, so the parts of one count still fit in an int when added
        // up. With 128 devices a part is 16,777,215, and 128 of them make 2,147,483,520, just
        // below the limit of 2,147,483,647.
        const int64_t sentAt = DateTime::MaxValue().ToUnixSeconds() * 1000;
        // Beside the names that the copy holds, those of other devices that each added and took as much, up to the
        // bound with the name of the device that takes the copy.
        const auto fill = [](nlohmann::json& names, const nlohmann::json& value) {
            // Goes by the size of the object and not by the number of names tried, since the copy
            // already holds some. It stops one short of the bound, at 127 names for a bound of
            // 128, which leaves room for the device that is about to merge it.
            for (size_t name = 1; names.size() + 1 < DeviceNames::Most; ++name) {
                names[fmt::format("{:032x}", name)] = value;
            }
        };
        for (const std::string& key : counts) {
            nlohmann::json& count = sync["counts"][key];
            if (!count.is_object()) count = {{"start", 0}, {"forgiven", 0}, {"seen", 0}, {"unsettled", 0}};
            fill(count["devices"], {{"added", part}, {"taken", part}, {"kept", time}, {"sentAt", sentAt}});
        }
        fill(sync["boxes"]["seen"], time);
        nlohmann::json launches = nlohmann::json::array();
        for (size_t launch = 0; launch < CloudSyncModel::MostLaunches; ++launch) {
            // Counts down from 2^53 - 1, the end of the range in which a double holds each integer
            // exactly. The launches are therefore all different and all as long in text as they
            // can be.
            launches.push_back((int64_t{1} << 53) - 1 - static_cast<int64_t>(launch));
        }
        fill(sync["sends"], {{"kept", time}, {"launches", launches}});
        // Written back from the inside out. Each layer becomes a string in the next, where its
        // quotes are escaped once more, and that escaping is a good part of the length. The size
        // is therefore taken from the finished body.
        payload["cloudSync"]["data"] = sync.dump();
        body["profile"] = payload.dump();
        response.body = body.dump();
        *answered = response.body.size();
    });
    SwitchDevice();
    StartToHome();
    SignIn();
    EXPECT_EQ(Coins(), 500);
    EXPECT_GE(uploads, 1);
    // Holds the bound from both sides: the longest honest copy has to fit, and it has to fill more
    // than a third, or the bound would let through far more than any player needs.
    EXPECT_LT(*answered, ProfileManager::LongestAnswer);
    EXPECT_GT(*answered, ProfileManager::LongestAnswer / 3) << "the bound is far from any copy";
}

TEST_F(TwoDevices, TheNewStampGoesIntoTheStampOnly) {
    AnswerProfileWith(WithModel("cloudSync", R"({"lastSync": "0"})"));
    // The merged profile goes to the server without waiting for a change.
    StartToHome();
    // Waits for the upload by itself instead of calling SaveToServer, which would send one in any
    // case and hide a merge that sent nothing.
    driver->WaitUntil([&] { return uploads > 0 && !Platform::Current().Http().IsBusy(); });
    ASSERT_EQ(uploads, 1);

    // Put back, the old stamp gives the very text that was hashed: nothing else in it changed.
    const std::string upload = LastUpload();
    const std::string& stamp = CurrentProfile().CloudSync().LastSync;
    ASSERT_EQ(stamp.size(), 40u);
    std::string previous = upload;
    // The text was hashed while it still held the stamp "0", and the hash then took that place.
    // Undoing this gives back the hashed text. The later search makes sure that the stamp stood in
    // one place only, since only the first is replaced here.
    previous.replace(previous.find(stamp), stamp.size(), "0");
    EXPECT_EQ(ProfileHash::CalculateHash(previous), stamp);
    EXPECT_EQ(previous.find(stamp), std::string::npos);
    const ProfilePtr copy = AppManagers::Profiles().GenerateRemoteProfile(2, upload);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Wallet().GetCurrency(CurrencyType::Coins), Coins());
    EXPECT_EQ(copy->CloudSync().LastSync, stamp);
}

TEST_F(TwoDevices, TheServersCopyRestoresAFileThatWasDamagedOnTheDevice) {
    StartToHome();
    Play("grant LootBox mystery_box");
    SaveToServer();
    Close();
    // Done while the game is closed, so the next start reads the junk. Only the wallet is hit; the
    // other files of the profile stay whole.
    Files::WriteAtomically(ProfileFile("wallet.json"), "junk");
    allowed = {"[ProfileManager]", "[ModelLocalStreamer]", "[Json]"};
    AllowServerErrors();
    // The first start on the damaged file cannot turn to the server. The coin is thus earned on a
    // wallet that lacks the 500, and the later merge has to put the two together rather than
    // choose one.
    device.offline = true;
    StartToHome();
    Play("grant Currency Coins 1");
    Close();

    device.offline = false;
    StartToHome();
    // The server's coins, and the one earned here since the file was lost; the starting gifts once.
    EXPECT_EQ(Coins(), 501);
    EXPECT_EQ(CurrentProfile().Wallet().GetCurrency(CurrencyType::Keys), 5);
    EXPECT_EQ(CurrentProfile().Wallet().GetCurrency(CurrencyType::Hoverboards), 5);
    EXPECT_EQ(CurrentProfile().Wallet().PeekNextPendingLootBox(RewardOrigin::Default), "mystery_box");

    // Launched again, the device takes none of it for spent.
    Close();
    // The restored sums are now the device's own. A second merge that compared them with the
    // poorer wallet of the offline start could take the difference for a spend or a gain, so both
    // sums are checked again.
    StartToHome();
    EXPECT_EQ(Coins(), 501);
    EXPECT_EQ(CurrentProfile().Wallet().GetCurrency(CurrencyType::Keys), 5);
}

TEST_F(TwoDevices, AMergeThatFailsGivesANewProfileItsStarterItemsButNotTheServersCopy) {
    // Removes the profile but leaves the rest of the data folder, so the device starts with a new
    // profile. Whatever it shows of the phone's progress later can only have come from the server.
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
    // At least one upload is needed before its text is read. It has to hold the 500 coins again,
    // which shows that the starter profile did not replace the server's copy after the failed
    // merge.
    ASSERT_GE(uploads, 1);
    const ProfilePtr upload = AppManagers::Profiles().GenerateRemoteProfile(2, LastUpload());
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->Wallet().GetCurrency(CurrencyType::Coins), 500);
}

TEST_F(TwoDevices, ASlowConnectionCheckDoesNotHideTheServersCopy) {
    std::filesystem::remove_all(device.dataFolder / "profile");
    Start();
    // Put in between the start and the way to the home screen, so that the connection check of
    // this start is the slow one. The local profile is gone, so the 500 coins can only appear if
    // the start waits for the server.
    ProvideService<Connectivity>(std::make_unique<SlowConnectivity>());
    ReachHome();
    EXPECT_EQ(Coins(), 500);
}

/// A copy of the profile that a server may serve: the device's own last one, or a second device's, changed.
struct HostileCopy {
    // Also the name of the test case, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    std::function<void(JsonDict& profile)> change;  ///< On the payload, whose entries are keyed by model.
};

// GoogleTest finds this by the type of its argument and uses it to print the parameter. The name
// is then shown in place of the raw bytes of the struct.
void PrintTo(const HostileCopy& copy, std::ostream* out) { *out << copy.name; }

/// Changes the data of one model of a payload.
void ChangeModel(JsonDict& profile, std::string_view identifier, const std::function<void(JsonDict& data)>& change) {
    // The entry is shared with the payload, so setting its data changes the payload itself. The
    // data is a string of JSON and has to be parsed and written again around the change. The model
    // has to be in the payload.
    const JsonDictPtr entry = profile.GetDict(identifier);
    const JsonDictPtr data = JsonDict::Deserialize(entry->GetString("data"));
    change(*data);
    entry->Set("data", data->Serialize());
}

/// Changes the day's round of the challenges in a payload.
void ChangeDailyRound(JsonDict& profile, const std::function<void(JsonDict& round)>& change) {
    ChangeModel(profile, "genericChallenges", [&](JsonDict& challenges) {
        change(*challenges.GetDict("challengeStates")->GetDict(ChallengeManager::DailyChallengeId));
    });
}

// The entry is called with 0 to 99,999 in turn, so that it can make each one different; equal
// entries could be thinned out as duplicates and would test less.
JsonList ManyOf(const std::function<JsonValue(int index)>& entry) {
    JsonList list;
    for (int i = 0; i < 100'000; ++i) list.push_back(entry(i));
    return list;
}

/// An object of 100,000 members.
JsonDict ManyKeyed(const std::function<std::pair<std::string, JsonValue>(int index)>& member) {
    JsonDict dict(100'000);
    for (int i = 0; i < 100'000; ++i) {
        auto [key, value] = member(i);
        dict.Set(std::move(key), std::move(value));
    }
    return dict;
}

/// A change that fills one list of one model with 100,000 entries.
std::function<void(JsonDict& profile)> Filling(std::string model, std::string list,
                                               std::function<JsonValue(int index)> entry) {
    // Everything is captured by copy, because the change is kept in a table and called long after
    // this function has returned. A list that the model already has is replaced, not added to.
    return
        [=](JsonDict& profile) { ChangeModel(profile, model, [&](JsonDict& data) { data.Set(list, ManyOf(entry)); }); };
}

constexpr const char* FarFuture = "9999-12-31T00:00:00Z";
constexpr const char* LongAgo = "2020-01-01T00:00:00Z";

// Each change is applied to a fresh parse of the latest upload, and up to three times in one test,
// so it may not keep anything from one call to the next. What it may not bring about is checked
// for all of them alike in ExpectOwnProgressKept.
const HostileCopy HostileCopies[] = {
    {"ASeasonTierOf2147483647",
     [](JsonDict& profile) {
         ChangeModel(profile, "seasonHunt", [](JsonDict& hunt) {
             // One token more puts the copy ahead of the one that it was made from. The tier's
             // index lies far past the end of the season's list, and one more than it would
             // overflow an int.
             hunt.Set("collectedTokens", hunt.GetInt("collectedTokens") + 1);
             hunt.Set("rewardsThisSeason", JsonList{JsonDict{{"tierIndex", std::numeric_limits<int>::max()},
                                                             {"mainRewardStatus", JsonList{0}}}});
         });
     }},
    {"AnUnknownBoardUpgrade",
     [](JsonDict& profile) {
         ChangeModel(profile, "boards", [](JsonDict& boards) {
             const JsonDictPtr board = boards.GetDict("owned")->GetDict("default")->GetDict("value");
             board->GetDict("ownedUpgrades")->Set("u0", JsonDict{{"value", true}});
         });
     }},
    {"AMissionSetOf2147483647",
     [](JsonDict& profile) {
         ChangeModel(profile, "missions",
                     [](JsonDict& missions) { missions.Set("currentMissionSet", std::numeric_limits<int>::max()); });
     }},
    {"AChallengeStartedWithAHigherMultiplier",
     [](JsonDict& profile) {
         ChangeDailyRound(profile, [](JsonDict& daily) {
             // A round without the entry counts as 1 and becomes 5. The score is taken out, so the
             // copy has the higher multiplier but no progress, and the device's own score has to
             // survive it.
             daily.Set("multiplierOnStart", daily.GetInt("multiplierOnStart", 1) + 4);
             daily.Remove("currentScore");
         });
     }},
    {"ARoundOfTheSameDayThatStartsLater",
     [](JsonDict& profile) {
         ChangeDailyRound(profile, [](JsonDict& daily) {
             std::string start = daily.GetString("startDate");
             // Replaces the eight characters after the T, which are the time, and leaves the date:
             // 2027-01-01T00:00:00Z becomes 2027-01-01T06:00:00Z. The round is of the same day but
             // does not start at the same moment.
             daily.Set("startDate", start.replace(start.find('T') + 1, 8, "06:00:00"));
             daily.Remove("currentScore");
         });
     }},
    {"TiersClaimedThatItsOwnProgressNeverReached",
     [](JsonDict& profile) {
         ChangeDailyRound(profile, [](JsonDict& daily) {
             // Marks every tier of the round at a score of 1, and below forty season tiers with no
             // tokens at all. The number of claimed tiers on the device has to stay as it was.
             daily.Set("currentScore", 1);
             for (const JsonValue& tier : *daily.GetList("rewardStates")) tier.AsDict()->Set("State", 10);
         });
         ChangeModel(profile, "seasonHunt", [](JsonDict& hunt) {
             hunt.Set("collectedTokens", 0);
             JsonList claimed;
             for (int tier = 0; tier < 40; ++tier) {
                 claimed.push_back(JsonDict{{"tierIndex", tier}, {"mainRewardStatus", JsonList{2}}});
             }
             hunt.Set("rewardsThisSeason", claimed);
         });
     }},
    {"RecordsAtTheLimits",
     [](JsonDict& profile) {
         ChangeModel(profile, "stats", [](JsonDict& stats) {
             // The record needs 64 bits, and the sessions and runs stand where one more would
             // overflow an int. The device still has to show its record of 7000 and a positive
             // number for its current run.
             stats.Set("highscore", std::numeric_limits<int64_t>::max());
             stats.Set("numSessions", std::numeric_limits<int>::max());
             stats.Set("totalRuns", std::numeric_limits<int>::max());
             stats.Set("lastStoredDailyLogin", FarFuture);
         });
         ChangeModel(profile, "freeContent",
                     [](JsonDict& shop) { shop.Set("lastCollectedFreeLootboxTime", FarFuture); });
         ChangeModel(profile, "rewardedPopups", [](JsonDict& popups) {
             popups.Set("lastTimeOfflineEarningsGiven", FarFuture);
             popups.Set("lastCapReset", FarFuture);
         });
     }},
    {"AchievementsOf100000",
     Filling("achievements", "achievements",
             [](int i) { return JsonDict{{"type", fmt::format("Unknown{}", i)}, {"progress", i}, {"tier", 1}}; })},
    {"TrophiesOf100000",
     Filling("trophies", "trophiesEarned", [](int i) { return JsonValue(fmt::format("trophy{}", i)); })},
    {"BadgesOf100000", Filling("inGameNotifications", "current_notifications",
                               [](int i) {
                                   return JsonDict{{"path", fmt::format("main.unknown{}", i)},
                                                   {"type", 1},
                                                   {"startTime", "2027-01-01T00:00:00Z"},
                                                   {"seenPath", ""},
                                                   {"canBeSeen", true}};
                               })},
    {"ARecordOfTheLimitOfIntAndAMissionSetFarAhead",
     [](JsonDict& profile) {
         ChangeModel(profile, "stats",
                     [](JsonDict& stats) { stats.Set("highscore", std::numeric_limits<int>::max()); });
         ChangeModel(profile, "missions", [](JsonDict& missions) { missions.Set("currentMissionSet", 999'999); });
     }},
    {"FirstTimePopupsOfAMegabyte",
     [](JsonDict& profile) {
         ChangeModel(profile, "UISeen", [](JsonDict& seen) {
             JsonList ids;
             // Forty names of 1,048,576 characters each, some 40 MB in all. The letter goes from a
             // to z and begins again, so 26 of them differ. No name that long may be kept.
             for (int i = 0; i < 40; ++i)
                 ids.push_back(JsonValue(std::string(1 << 20, static_cast<char>('a' + i % 26))));
             seen.Set("ftuePopupsSeen", std::move(ids));
         });
     }},
    {"CountsOfAThousandDevicesThatSpendAll",
     [](JsonDict& profile) {
         ChangeModel(profile, "cloudSync", [](JsonDict& sync) {
             JsonDict devices;
             // A thousand devices that each took a million, and the uploading device with another
             // million, come to 1,001,000,000 runs taken and none added. The total on the device
             // may still not fall.
             for (int i = 0; i < 1000; ++i) {
                 devices.Set(fmt::format("device{}", i), JsonDict{{"added", 0}, {"taken", 1'000'000}});
             }
             devices.Set(sync.GetString("deviceId"), JsonDict{{"added", 0}, {"taken", 1'000'000}});
             JsonDict counts;
             counts.Set("stats/runs", JsonDict{{"start", -5}, {"forgiven", -5}, {"seen", 0}, {"devices", devices}});
             sync.Set("counts", std::move(counts));
         });
     }},
    // Far more than a copy keeps (100 a queue, 128 devices); a hundred thousand of each made a 16 MB copy, whose start
    // measured only how long it takes to read.
    {"BoxesNumberedByTenThousandDevices",
     [](JsonDict& profile) {
         constexpr int Devices = 10'000;
         ChangeModel(profile, "wallet", [](JsonDict& wallet) {
             JsonList boxes;
             // The numbers run from -5000 to 4999, so half of them are negative, and each box
             // comes from a device of its own. Neither a bound for each device nor one on the
             // number would thin them out; the queue itself has to be bounded.
             for (int i = 0; i < Devices; ++i) {
                 boxes.push_back(JsonDict{{"lootboxId", "super_mystery_box"},
                                          {"origin", "Default"},
                                          {"analyticsOrigin", "Shop"},
                                          {"device", fmt::format("device{}", i)},
                                          {"number", i - Devices / 2}});
             }
             JsonDict queues;
             queues.Set("0", std::move(boxes));
             wallet.Set("lootboxQueue", JsonDict{{"unopenedLootboxes", std::move(queues)}});
         });
         ChangeModel(profile, "cloudSync", [](JsonDict& sync) {
             JsonDict seen(Devices + 1);
             for (int i = 0; i < Devices; ++i) {
                 seen.Set(fmt::format("device{}", i), std::numeric_limits<int64_t>::max());
             }
             // Says that the boxes of the uploading device were seen up to the largest number
             // there is, though the last one given is only 1,000,000. Counting on from there would
             // overflow.
             seen.Set(sync.GetString("deviceId"), std::numeric_limits<int64_t>::max());
             sync.Set("boxes", JsonDict{{"isOn", true}, {"last", 1'000'000}, {"seen", std::move(seen)}});
         });
     }},
    {"FirstTimePopupsOf100000",
     Filling("UISeen", "ftuePopupsSeen", [](int i) { return JsonValue(fmt::format("popup{}", i)); })},
    {"SeenMailsAndChallengesOf100000",
     [](JsonDict& profile) {
         ChangeModel(profile, "UISeen", [](JsonDict& model) {
             model.Set("localMailsSeen", ManyKeyed([](int i) {
                           return std::pair<std::string, JsonValue>{fmt::format("mail{}", i), true};
                       }));
             model.Set("challengesSeen", ManyOf([](int i) { return fmt::format("rules{}", i); }));
         });
     }},
    {"PromotionsOf100000",
     [](JsonDict& profile) {
         ChangeModel(profile, "freeContent", [](JsonDict& shop) {
             shop.Set(
                 "resolvedPromotions", ManyKeyed([](int i) {
                     return std::pair<std::string, JsonValue>{
                         fmt::format("promotion{}", i),
                         JsonDict{{"offerTime", LongAgo}, {"timeSlotId", "weekly"}, {"productsOffered", JsonDict{}}}};
                 }));
         });
     }},
};

// Reading the copy's JSON is the one part of the start that grows with its lists: 100,000 badges start at some five
// times the processor time of a plain start in the build with assertions, whose start otherwise costs little between
// its paced frames. A start that costs twice that does more than read them.
constexpr double MostOverPlain = 10.0;

/// What a server copy may not take from the device, whether it is the device's own or another's.
class AHostileCopy : public TwoDevices, public testing::WithParamInterface<std::tuple<HostileCopy, bool>> {
protected:
    // Plain values copied out of the profile, so that they outlive the game they were read from
    // and can be compared after later starts.
    struct Progress {
        int missionSet = 0;
        int64_t dailyScore = 0;
        int sessions = 0;
        int claimedTiers = 0;  ///< Of the day's challenge and the season.
        int runs = 0;
    };

    // Refers into the current profile, so it is good only until the game is closed. It throws if
    // the profile has no round for the day.
    static ChallengeInstanceData& DailyChallenge() {
        return *CurrentProfile().Challenge().ChallengeInstances.at(ChallengeManager::DailyChallengeId);
    }

    static int ClaimedTiers() {
        const auto& season = CurrentProfile().SeasonHunt().Rewards;
        return DailyChallenge().NumClaimedReward() +
               static_cast<int>(std::ranges::count_if(season, [](const auto& tier) { return tier->IsClaimed(); }));
    }

    static Progress Own() {
        return {CurrentProfile().Missions().CurrentMissionSet, DailyChallenge().CurrentScore,
                CurrentProfile().Stats().NumSessions, ClaimedTiers(), CurrentProfile().Stats().TotalRuns};
    }

    /// Serves the last copy that was sent to the server changed, under a stamp that is not the device's.
    void Serve(const std::function<void(JsonDict& profile)>& change) {
        // Needs an upload to have been recorded before. The stamp is set after the change, so no
        // change can undo it. The body is made once and served for each request until the next
        // call, whatever the game uploads meanwhile, so that every new start has the same copy to
        // merge.
        const JsonDictPtr profile = JsonDict::Deserialize(LastUpload());
        change(*profile);
        ChangeModel(*profile, "cloudSync", [](JsonDict& sync) { sync.Set("lastSync", "another device"); });
        const std::string body = JsonDict{{"version", 2}, {"profile", profile->Serialize()}}.Serialize();
        AnswerProfileWith([body](HttpResponse& response) { response.body = body; });
    }

    /// The processor time of the whole game from the launch to the home screen, on frames that come no faster than a
    /// display's sixty a second. The time that the player waits, which other work on the machine stretches, is the
    /// benchmark's.
    double CostToHome() {
        // The launch itself and the pacing come before the first reading, so that the cost is that
        // of the way to the home screen. The game is left open there: the caller looks at its
        // profile and then closes it.
        Start();
        driver->SetPaced(true);
        const double start = ProcessorSeconds();
        ReachHome();
        const double cost = ProcessorSeconds() - start;
        driver->SetPaced(false);
        return cost;
    }

    void ExpectOwnProgressKept(const Progress& own) {
        EXPECT_THAT(Alerts(), IsEmpty());
        EXPECT_EQ(Highscore(), 7000);
        EXPECT_EQ(CurrentProfile().Missions().CurrentMissionSet, own.missionSet);
        EXPECT_EQ(DailyChallenge().CurrentScore, own.dailyScore);
        EXPECT_EQ(ClaimedTiers(), own.claimedTiers) << "A claim counts only where its own copy's progress reaches";
        // Each start is a session of its own, so this has to be higher than before and not merely
        // equal.
        EXPECT_GT(CurrentProfile().Stats().NumSessions, own.sessions);
        EXPECT_GT(CurrentProfile().Stats().CurrentRun(), 0);
        EXPECT_GE(CurrentProfile().Stats().TotalRuns, own.runs) << "No copy takes runs away";
        // A collection after the clock counts as one now: the box comes again after its period, not never.
        EXPECT_LE(CurrentProfile().Shop().LastCollectedFreeLootboxTime, AppCore::Time().ClientTime());
        EXPECT_FALSE(CurrentProfile().Boards().HasBoardUpgrade(BoardUpgradeIdentifier("default", "u0")));
        // The bounds of 100 are loose on purpose: a played profile stays far below, and a list
        // taken over from a copy would bring thousands.
        EXPECT_LT(CurrentProfile().Achievements().Achievements.size(), 100u);
        EXPECT_THAT(CurrentProfile().Trophies().TrophiesEarned, IsEmpty());
        for (const auto& [queue, boxes] : CurrentProfile().Wallet().LootboxQueue.UnopenedLootBoxes) {
            EXPECT_LE(boxes.size(), KnownItems::MaxQueuedLootBoxes);
        }
        EXPECT_LE(CurrentProfile().CloudSync().Boxes.Seen.size(), 128u);
        const UISeenModel& seen = CurrentProfile().UISeen();
        EXPECT_LT(seen.FTUEPopupsSeen.size(), 100u);
        for (const std::string& id : seen.FTUEPopupsSeen) EXPECT_LT(id.size(), 100u);
        for (const size_t kept : {seen.LocalMailsSeen.size(), seen.ChallengesSeen.size(),
                                  seen.PromotionsSeenInfo.size(), CurrentProfile().Shop().ResolvedPromotions.size()}) {
            EXPECT_LT(kept, 100u);
        }
    }
};

TEST_P(AHostileCopy, NeitherStopsTheGameNorUndoesTheDevicesProgress) {
    const auto& [copy, isSecondDevice] = GetParam();
    AnswerProfileWith([](HttpResponse&) {});
    StartToHome();
    CurrentProfile().Challenge().SetScore(DailyChallenge(), 4527);
    CurrentProfile().Stats().AddTotalRuns(3);
    // Records the upload that Serve is about to change, with the score and the runs in it.
    SaveToServer();
    Close();

    // A plain start on a copy from elsewhere, to measure the other by.
    Serve([](JsonDict&) {});
    const double plain = CostToHome();
    // Taken after the plain merge, so that it is the state which the hostile copy meets. The save
    // that follows makes this state the text that is changed next.
    const Progress own = Own();
    SaveToServer();
    Close();

    if (isSecondDevice) {
        // Puts the server's true answers back first, so that the second device merges an unchanged
        // copy. Its lower score of 2179 has to give way to 4527. Its sign-in uploads, so that the
        // hostile copy is then built from the second device's profile and served to the first.
        AnswerProfileWith([](HttpResponse&) {});
        SwitchDevice();
        StartToHome();
        CurrentProfile().Challenge().SetScore(DailyChallenge(), 2179);
        SignIn();
        EXPECT_EQ(DailyChallenge().CurrentScore, 4527) << "The day's score that is further on holds";
        Close();
        SwitchDevice();
    }

    // Other work on the machine may hold up one start, but hardly each of three. Each merges the copy again.
    double hostile = std::numeric_limits<double>::infinity();
    // The first try runs in any case, since infinity is not below the bound. With a plain start of
    // 1 s, a try of 12 s leads to another, and one of 8 s ends the loop. The game is closed only
    // before a further try, because the last one has to be open for the checks below.
    for (int tries = 0; tries < 3 && !(hostile < MostOverPlain * plain); ++tries) {
        if (tries > 0) Close();
        Serve(copy.change);
        hostile = std::min(hostile, CostToHome());
    }
    RecordProperty("processor_seconds_to_home", fmt::format("{:.2f}", hostile));
    RecordProperty("processor_seconds_to_home_plain", fmt::format("{:.2f}", plain));
    // Under the address sanitizer reading the copy's JSON is slower again (100,000 badges: 17.9 s against a plain
    // 2.6 s), so the bound holds in the game's own builds.
    if (!UnderAddressSanitizer) {
        EXPECT_LT(hostile, MostOverPlain * plain)
            << fmt::format("{:.2f} s of processor time, where a plain start takes {:.2f} s", hostile, plain);
    }
    ExpectOwnProgressKept(own);
    Close();

    // Without the server the start has only the device's own files to go by, so the same checks
    // now show that what was saved after the merge is sound too.
    device.offline = true;
    AllowServerErrors();
    StartToHome();
    ExpectOwnProgressKept(own);
}

INSTANTIATE_TEST_SUITE_P(, AHostileCopy, testing::Combine(testing::ValuesIn(HostileCopies), testing::Bool()),
                         [](const testing::TestParamInfo<AHostileCopy::ParamType>& info) {
                             // Gives names such as TrophiesOf100000 and
                             // TrophiesOf100000FromASecondDevice, which keeps the two runs of each
                             // copy apart.
                             return fmt::format("{}{}", std::get<0>(info.param).name,
                                                std::get<1>(info.param) ? "FromASecondDevice" : "");
                         });

}  // namespace
}  // namespace Quarn::Corvane
