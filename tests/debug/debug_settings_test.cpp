#include <gmock/gmock.h>

#include <sstream>

#include "content/debug_settings.h"
#include "drive/script.h"
#include "serialization/settings/settings.h"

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
        ScriptRunner(driver).Run(disabled ? "expect runState == Playing\n" : "expect runState != Playing\n");
        driver.Quit();
    }
}

}  // namespace
}  // namespace Quarn::Corvane
