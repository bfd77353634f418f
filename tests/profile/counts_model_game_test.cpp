#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/app_managers.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "online/social/social_connection_helper.h"
#include "platform/standins/sign_in_sdks.h"
#include "support/game/counts_model.h"
#include "support/game/sign_in_notice.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

/// The player's devices through the real game: each launch boots it, as the driver of the playthroughs does, on to the
/// home screen, with the stand-in server in process in a folder that all the devices share.
class GameDevicesTest : public testing::Test, public PlayerDevices {
protected:
    ~GameDevicesTest() override { ForgetAll(); }

    void ForgetAll() override {
        Close();
        devices.clear();
        serverFolder = std::make_unique<TemporaryFolder>();
    }

    void Use(PlayerDevice& device) override {
        if (_running == &device) return;
        Close();
        _driver.emplace(DriveOptions{.platform = {.dataFolder = device.Data(),
                                                  .offline = !device.isOnline,
                                                  .serverFolder = serverFolder->Path()},
                                     .seed = ++_launches,
                                     .date = _trueTime + device.clockOffset},
                        _output);
        // What a device that cannot reach the server says of it, an upload that never arrived, and a record lost.
        for (const char* text :
             {"[AuthManager]", "[AppServices]", "[MailBoxManager]", "[TopRunManager]", "[FriendsManager]",
              "[bastion] Failed downloading", "Write Remotely Failed", "cloud_sync.json"}) {
            _driver->Allow(text);
        }
        DropProfileRequests();
        Launched(device);
        _running = &device;
        Play("skip-tutorial\nwait-for 020_MainMenu\nwait 0.5");
    }

    void Close() override {
        if (!_driver) return;
        _driver->Quit();
        _driver.reset();
        _running = nullptr;
    }

    PlayerDevice* Running() const override { return _running; }

    bool Link(AuthProvider provider, const std::string& account) override {
        if (provider == AuthProvider::Play) {
            Service<PlayGamesSdk>().SetAccount(account);
        } else {
            Service<FacebookSdk>().SetAccount(account);
        }
        const int answered = uploadsAnswered;
        const Task<bool> linked = SocialProviderConnectionHelper::ConnectToSocialProvider(provider);
        Play(CloseSignInNotice);
        _driver->WaitUntil([&] { return linked.IsCompleted(); });
        AwaitUpload(answered);
        return linked.IsCompleted() && linked.Result();
    }

    void Sync() override {
        const Task<bool> merged = AppManagers::Profiles().LoadRemoteMigrateAndMerge();
        _driver->WaitUntil([&] { return merged.IsCompleted(); });
        const int answered = uploadsAnswered;
        AppManagers::Profiles().ExecuteRemoteSavePoint();
        AwaitUpload(answered);
    }

    void Pass(TimeSpan span) override {
        _trueTime = _trueTime + span;
        if (_driver) Play(fmt::format("clock +{}", static_cast<int64_t>(span.TotalSeconds())));
    }

    std::vector<std::string> TakeLoggedErrors() override { return {}; }  // The driver throws on any it does not allow.
    void AwaitUpload(int answered) override {
        _driver->WaitUntil([&] { return uploadsAnswered != answered; }, 1);
    }

    CountsModel model{*this};

private:
    void Play(const std::string& lines) { ScriptRunner(*_driver).Run(lines); }

    std::optional<Driver> _driver;
    std::ostringstream _output;
    PlayerDevice* _running = nullptr;
    DateTime _trueTime{2027, 1, 13, 12};
    uint64_t _launches = 0;
};

TEST_F(GameDevicesTest, UnderRandomPlayThroughTheGameEveryDeviceEndsWithWhatThePlayEarnedLessWhatItSpent) {
    // Under the sanitizer a launch takes several times as long: there one seed stands for all.
    model.PlaySeeds(UnderAddressSanitizer ? 1 : 3, [](unsigned seed) {
        return ModelKind{.installations = 10 + static_cast<int>(seed * 3), .steps = 40};
    });
}

}  // namespace
}  // namespace Quarn::Corvane
