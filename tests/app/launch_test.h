#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drive/script.h"
#include "engine/core/services.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {

/// Launches the whole game again and again on one device. A logged error throws from whatever runs frames.
class LaunchTest : public testing::Test {
protected:
    /// Kills the game if it runs, and starts it. No frame has run yet.
    void Start();
    /// The same, and on to the home screen, as a player who has done the tutorial.
    void StartToHome();
    void ReachHome() { Play("skip-tutorial\nwait-for 020_MainMenu\nwait 0.5"); }
    /// As closing the window does.
    void Close();
    /// Errors that are expected without a server that works.
    void AllowServerErrors();

    /// Lines of a `corvane-drive` script.
    void Play(const std::string& lines) { ScriptRunner(*driver).Run(lines); }
    std::filesystem::path ProfileFile(std::string_view name) const { return device.dataFolder / "profile" / name; }

    static int Coins();
    static int Keys();
    static const std::vector<Alert>& Alerts();

private:
    TemporaryFolder _folder;
    std::ostringstream _output;
    uint64_t _launches = 0;  ///< The seed, so that two devices do not draw the same identifiers.

protected:
    PlatformOptions device{.dataFolder = _folder.Path()};
    /// Errors that contain one of these do not count in the launches to come.
    std::vector<std::string> allowed;
    std::optional<Driver> driver;
    Scope scope;
};

}  // namespace Quarn::Corvane
