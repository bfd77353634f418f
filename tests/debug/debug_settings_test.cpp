/*
 * Checks that the switches of DebugInGameSettings reach the code they steer: pausing, the server
 * key, the device region, the route seed and the tutorial. The settings are one shared object
 * behind Settings::Fetch, so a test changes a field there and then watches the behaviour
 * elsewhere. Some tests do this on single objects, others drive the whole game through scripts.
 */
#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "app/app_managers.h"
#include "content/debug_settings.h"
#include "drive/script.h"
#include "localization/app_language.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/route/route_generation_system.h"
#include "serialization/settings/settings.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

TEST(DebugSettings, ARunPausesOnFocusLossUnlessTheSwitchSaysOtherwise) {
    for (const bool disabled : {false, true}) {
        std::ostringstream output;
        Driver driver({}, output);
        Settings::Fetch<DebugInGameSettings>()->DisablePauseOnFocusLoss = disabled;
        ScriptRunner(driver).Run(
            "skip-tutorial\nwait-for 020_MainMenu\ntap Play\nwait-until runState == Playing\n"
            "focus off\nwait 1\n");
        // The script is the same both times; losing focus for a second must leave the run playing
        // just when the switch is on.
        ScriptRunner(driver).Run(disabled ? "expect runState == Playing\n" : "expect runState != Playing\n");
        driver.Quit();
    }
}

TEST(DebugSettings, PickTheServiceKeyOfTheMetaServer) {
    DebugInGameSettings settings;
    // External hands back the key that was passed in, while the other servers replace it with
    // their own.
    const std::pair<MetaServer, const char*> cases[] = {{MetaServer::External, "corvane-live"},
                                                        {MetaServer::Production, "corvane-prod"},
                                                        {MetaServer::Staging, "corvane-staging"},
                                                        {MetaServer::Dev, "corvane-dev"}};
    for (const auto& [server, key] : cases) {
        settings.MetaServer = server;
        EXPECT_EQ(settings.GetMetaServerKeyOverride("corvane-live"), key);
    }
}

class DebugSwitches : public EngineTest {
protected:
    // Fetching with true loads the settings anew, which drops the changes a test made to the
    // shared object before the next test sees them.
    ~DebugSwitches() override { Settings::Fetch<DebugInGameSettings>(true); }
    DebugInGameSettings& Switches() { return *Settings::Fetch<DebugInGameSettings>(); }
};

TEST_F(DebugSwitches, AnEnforcedRegionStandsForTheDevices) {
    const DeviceLocale locale{[] { return "en_GB"; }, [] { return "en"; }, [] { return "GB"; }};
    // The region comes out in lower case whether the device reports it or the switch enforces it:
    // GB gives gb, DE gives de.
    EXPECT_EQ(AppLanguage(locale).DeviceRegion(), "gb");
    Switches().EnforcedRegion = "DE";
    EXPECT_EQ(AppLanguage(locale).DeviceRegion(), "de");
}

TEST_F(DebugSwitches, ARouteUnderTestIsLaidTheSameAtEveryRun) {
    RouteConfig config;
    std::set<int> seeds;
    for (int run = 0; run < 5; ++run) seeds.insert(config.Seed());
    // Asks for more than one distinct seed in five, not for five, so that a chance repeat does not
    // fail the test. Under the switch two calls must agree, and an explicit override still wins
    // over the fixed seed.
    EXPECT_GT(seeds.size(), 1u);
    Switches().EnableRouteTestInEditor = true;
    EXPECT_EQ(config.Seed(), config.Seed());
    config.OverrideSeed(7);
    EXPECT_EQ(config.Seed(), 7);
}

TEST(DebugSettings, TheTutorialIsSkippedOrPlayedAgainAtStartUp) {
    const struct {
        TutorialDebugState state;
        bool doneBefore;
        bool doneAfter;
    } cases[] = {
        {TutorialDebugState::Default, false, false},      {TutorialDebugState::Skip, false, true},
        {TutorialDebugState::SkipInEditor, false, false}, {TutorialDebugState::Default, true, true},
        {TutorialDebugState::ForcePlay, true, false},
    };
    for (const auto& test : cases) {
        TemporaryFolder folder;
        std::ostringstream output;
        // A first session in the same folder stores a profile with the tutorial done, which the
        // second driver then loads. The block ends that session and destroys its driver before the
        // next one is made.
        if (test.doneBefore) {
            Driver before({.platform = {.dataFolder = folder.Path()}}, output);
            ScriptRunner(before).Run("skip-tutorial\nwait-for 020_MainMenu\n");
            before.Quit();
        }
        Driver driver({.platform = {.dataFolder = folder.Path()}}, output);
        // Has to be set before the wait below, during which the profile is loaded and the state
        // takes effect. SkipInEditor changes nothing here, as this is not the editor.
        Settings::Fetch<DebugInGameSettings>()->TutorialState = test.state;
        ASSERT_TRUE(driver.WaitUntil([] { return AppManagers::Profiles().Current() != nullptr; }));
        EXPECT_EQ(CurrentProfile().Tutorial().IsRunTutorialCompleted(), test.doneAfter) << int(test.state);
        driver.Quit();
        Settings::Fetch<DebugInGameSettings>(true);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
