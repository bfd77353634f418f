#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "platform/launch.h"

namespace Quarn {
class Display;
}

namespace Quarn::Corvane {

class NavigationContext;

/// A time-out, a failed expectation, or a logged error that was not allowed.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriveOptions {
    PlatformOptions platform;
    uint64_t seed = 1;
    Vector2Int size{540, 960};
    int framesPerSecond = 60;
    /// Universal time at the start. Without it, a minute after the last launch on the data folder ended, or else
    /// noon on 2027-01-13.
    std::optional<DateTime> date;
    /// Empty to load none, for a test that builds its own.
    std::string scene{Launch::BootScene};
    /// When set, each view that comes to the front is added to this file, a line each: its name, a tab, and
    /// "played", or "assisted" once a command has opened a view or queued a screen that play did not lead to.
    std::filesystem::path viewsReached;
};

/// Runs the real game without a window, on a fixed step and a simulated clock, and touches it as a player would.
/// Whatever runs frames throws DriveError once an error is logged that was not allowed.
class Driver {
public:
    /// How long `WaitUntil` waits unless told otherwise, in simulated seconds.
    static constexpr double Patience = 60;

    /// Commands print to `output`.
    Driver(DriveOptions options, std::ostream& output);
    /// Without `Quit` this is like the game being killed.
    ~Driver();

    const DriveOptions& Options() const { return _options; }
    std::ostream& Output() const { return _output; }
    SimulatedClock& GameClock() { return _clock; }

    /// Each frame lasts one step of the frame rate unless `seconds` is given, as for a slow frame.
    void Step(int frames = 1, double seconds = 0);
    void Wait(double seconds);
    /// Runs frames until the condition holds; false when it has not in time.
    bool WaitUntil(const std::function<bool()>& condition, double seconds = Patience);

    /// Positions are in pixels from the lower left.
    void Tap(Vector2 position);
    /// Touches down, moves in a straight line for `seconds`, holds still for `restSeconds`, and lifts.
    void Drag(Vector2 from, Vector2 to, double seconds, double restSeconds = 0);
    /// A quick drag from the middle of the screen; `direction` is a unit vector with y up.
    void Swipe(Vector2 direction);
    void DoubleTap();

    void Screenshot(const std::filesystem::path& file);

    /// From now on, no frame ends before a display would show it, so that a test can time what a player waits for.
    void SetPaced(bool paced) { _paced = paced; }

    /// From now on, the views that come to the front were not reached by play alone.
    void MarkAssisted() { _assisted = true; }

    /// From now on, errors that contain this text do not count.
    void Allow(std::string text) { _allowed.push_back(std::move(text)); }
    void ThrowIfErrorsLogged();
    /// Ends the game in order, as closing its window does.
    void Quit();

private:
    int FramesIn(double seconds) const;
    void NoteFrontView();
    Vector2 Middle() const;

    DriveOptions _options;
    std::ostream& _output;
    SimulatedClock _clock;
    ScopedClock _scopedClock{_clock};
    std::mutex _errorsMutex;
    std::vector<std::string> _errors;
    std::vector<std::string> _allowed;
    LogHook _logHook;
    Scope _scope;
    Launch _launch;
    std::unique_ptr<Display> _display;  ///< Opened by the first screenshot or frame the game asks for.
    bool _assisted = false;
    bool _paced = false;
    std::chrono::steady_clock::time_point _frameDue;
    std::weak_ptr<const NavigationContext> _frontView;
};

}  // namespace Quarn::Corvane
