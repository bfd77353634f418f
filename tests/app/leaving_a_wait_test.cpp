// The back key while a screen waits for the server or a load, on a server reached through a socket.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "app/app_managers.h"
#include "app/launch_test.h"
#include "assets/asset_manager.h"
#include "assets/asset_types.h"
#include "localization/localization_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/items/characters_manager.h"
#include "online/auth/auth_manager.h"
#include "profile/models/settings_model.h"
#include "profile/profile_model.h"
#include "support/game/loopback_server.h"
#include "support/game/sign_in_notice.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/framework/widgets/thinking_overlay.h"

namespace Quarn::Corvane {
namespace {

class LeavingAWait : public LaunchTest {
protected:
    void SetUp() override {
        device.serverUrl = server.Url();
        AllowServerErrors();
        server.tamper = [this](const HttpRequest& request, HttpResponse&) {
            std::unique_lock lock(_mutex);
            const bool slow = !_slow.empty() && request.url.find(_slow) != std::string::npos;
            lock.unlock();
            if (!slow) return;
            ++_delayed;
            std::this_thread::sleep_for(std::chrono::seconds(2));
            --_delayed;
        };
        StartToHome();
    }
    ~LeavingAWait() override { driver.reset(); }

    /// Requests whose address holds that text are answered two seconds late; empty for none.
    void SlowDown(std::string requests) {
        const std::lock_guard lock(_mutex);
        _slow = std::move(requests);
    }

    static std::string CurrentView() { return Navigator().CurrentView()->Name(); }

    /// Takes every place of the loads of everything but pictures, so that a load started now waits until
    /// `LetLoadsGo`. A wait on the device is otherwise over before a tap can reach it.
    void HoldLoads() {
        _loads = AssetManager::Instance().GetSemaphore(TextAsset::StaticType());
        for (_heldPlaces = 0; _loads->CurrentCount() > 0; ++_heldPlaces) (void)_loads->WaitAsync();
    }
    void LetLoadsGo() {
        for (; _heldPlaces > 0; --_heldPlaces) _loads->Release();
        _loads.reset();
    }

    /// Each view that waits, left with the back key or, where that waits with the screen, by a navigation.
    void LeaveEveryWait(bool byNavigation);

    /// As a player would: back until the home screen shows.
    void BackHome() {
        for (int press = 0; press < 6 && CurrentView() != "020_MainMenu"; ++press) Play("key escape\nwait 1");
        Play("expect view == 020_MainMenu\nwait 0.5");
    }

private:
    std::mutex _mutex;
    std::string _slow;
    std::shared_ptr<AsyncSemaphore> _loads;
    int _heldPlaces = 0;

protected:
    std::atomic<int> _delayed = 0;  ///< Answers held back now.

    LoopbackServer server;
};

void LeavingAWait::LeaveEveryWait(bool byNavigation) {
    const std::string user = AppManagers::Auth().GetUserId();
    // The first visit joins a week, so that there is a week to end.
    Play("tap OpenTopRun\nwait-for 320_TopRun\nwait 2\nkey escape\nwait-for 020_MainMenu\nwait 0.5");

    int coins = 0;
    int keys = 0;
    const struct {
        const char* name;
        std::function<void()> reach;  ///< Up to the tap that starts the wait.
        std::string tap;
        std::string slowRequests;  ///< Empty for a wait on a load on the device.
        std::function<void()> check;
    } cases[] = {
        {"mail claim",
         [&] {
             server.Server().SendMail(user, R"({"id": "gift", "header": "A gift", "body": "For you",
                                      "attachments": [{"type": "Currency", "id": "Keys", "value": 3}]})");
             keys = Keys();
             Play(
                 "clock +400\nwait 0.5\ntap OpenMailbox\nwait-for \"A gift\"\nwait 0.5\ntap \"A gift\"\n"
                 "wait-for 331_Mail\nwait 0.5");
         },
         "Claim", "/mail/claim",
         [&] {
             // Granted, and shown.
             EXPECT_EQ(Keys(), keys + 3);
             Play("wait-for \"Tap to continue\"\nwait 1\ntap \"Tap to continue\"\nwait 1.5");
         }},
        {"top run result",
         [&] {
             Play("clock +" + std::to_string(7 * 86400 + 60) + "\nwait 0.5");
             Play("tap OpenTopRun\nwait-for 320_TopRun\nwait-for GetResults\nwait 1");
             ASSERT_TRUE(CurrentProfile().TopRun().HasUnclaimedReward);
             coins = Coins();
         },
         "GetResults", "/tournament",
         [&] {
             EXPECT_EQ(Coins(), coins + 100);
             // A result that its screen did not live to show is shown at the next visit, and paid once.
             if (byNavigation) {
                 BackHome();
                 Play("tap OpenTopRun\nwait-for 320_TopRun\nwait-for GetResults\nwait 1\ntap GetResults");
             }
             Play(
                 "wait-for 321_TopRunResult\nwait 1\ntap TapToStart\nwait 5.5\ntap TapToClose\n"
                 "wait-gone 321_TopRunResult\nwait 1");
             EXPECT_EQ(Coins(), coins + 100);
         }},
        {"connect to Facebook",
         [&] { Play("tap Settings\nwait-for 910_Settings\nwait 0.5\ndrag Reminders 0 1000\nwait 1"); },
         // The stand-in of the sign-in says what it is before the game asks the server.
         "Facebook\n" + CloseSignInNotice, "/connect",
         [&] {
             EXPECT_TRUE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook));
             // The crew member that the first link brings.
             Play(
                 "wait-for \"Tap to continue\"\nwait 1\ntap \"Tap to continue\"\nwait-for 402_NewCharacter\nwait 1\n"
                 "tap \"Tap to continue\"\nwait 1.5");
             const CharacterOutfitIdentifier prize =
                 AppManagers::Characters().GetSpecialCharacterIdentifier(SpecialCharacterType::FacebookLogin);
             EXPECT_TRUE(AppManagers::Characters().IsOwned(prize.Character, prize.Outfit));
         }},
        {"menu music",
         [&] { Play("tap Settings\nwait-for 910_Settings\nwait 0.5\ntap Tune\nwait-for 911_ChangeMusic\nwait 0.5"); },
         "berlin", "", [] { EXPECT_EQ(CurrentProfile().Settings().SelectedMusic.value_or(""), "music/berlin"); }},
        {"language",
         [&] {
             Play(
                 "tap Settings\nwait-for 910_Settings\nwait 1\ntap Language\nwait-for 913_ChangeLanguage\nwait 1\n"
                 "tap de\nwait-for 914_ChangeLanguagePopup\nwait 0.5");
         },
         "OK", "",
         [&] {
             EXPECT_EQ(AppManagers::Localization().CurrentCulture().Name(), "de");
             Play("expect language == de");
         }},
    };
    for (const auto& [name, reach, tap, slowRequests, check] : cases) {
        SCOPED_TRACE(name);
        reach();
        SlowDown(slowRequests);
        if (slowRequests.empty()) HoldLoads();
        Play("tap " + tap + "\nwait 0.3");
        EXPECT_TRUE(ThinkingOverlay::IsShowing()) << "no wait to leave";
        const std::string waiting = CurrentView();
        if (byNavigation) {
            Navigator().GoBack();
        } else {
            // The back key waits with the screen.
            Play("key escape\nwait 0.1");
            EXPECT_TRUE(ThinkingOverlay::IsShowing());
            EXPECT_EQ(CurrentView(), waiting);
        }
        LetLoadsGo();
        // A screen that went lets go at once; what it waited for goes on.
        ASSERT_TRUE(driver->WaitUntil([] { return !BusyGuard::IsScreenBusy(); }, 10));
        ASSERT_TRUE(driver->WaitUntil([this] { return _delayed == 0; }, 10));
        Play("wait 0.5");
        SlowDown("");
        check();
        BackHome();
        EXPECT_FALSE(ThinkingOverlay::IsShowing());
        EXPECT_EQ(InteractionBlocker::Instance()->HolderCount(), 0);
        // The home screen answers a tap.
        Play("tap OpenShop\nwait-for 500_Shop\nwait 0.5");
        BackHome();
    }
}

TEST_F(LeavingAWait, TheBackKeyDuringAWaitLeavesNothingBehindAndLosesNothingGranted) { LeaveEveryWait(false); }

TEST_F(LeavingAWait, AScreenThatGoesDuringItsWaitLeavesNothingBehindAndLosesNothingGranted) { LeaveEveryWait(true); }

}  // namespace
}  // namespace Quarn::Corvane
