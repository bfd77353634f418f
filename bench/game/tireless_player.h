#pragma once

#include <optional>

#include "drive/autoplayer.h"
#include "drive/driver.h"

namespace Quarn::Corvane {

/// Plays the real game run after run, by touch, past whatever screens come between.
class TirelessPlayer {
public:
    static constexpr int FramesPerSecond = 60;

    /// Ends on the home screen of a player who has done the tutorial.
    explicit TirelessPlayer(DriveOptions options = {});

    Driver& Game() { return _driver; }

    /// Makes the touches for the next frame of a run, which the caller then steps. Starts a run if none is on.
    void Steer();
    /// Leaves the run, if one is on, and every screen after it, each of which is drawn once.
    void GoHome();
    /// Does nothing without a display.
    void Draw();

private:
    bool IsRunning() const;
    void StartRun();

    Driver _driver;
    std::optional<Autoplayer> _autoplayer;
};

/// Such as "100_Hud"; empty before the first.
std::string CurrentViewName();
constexpr std::string_view HomeView = "020_MainMenu";
/// The touches that leave a view on the way home.
std::string WayOutOf(std::string_view view);

}  // namespace Quarn::Corvane
