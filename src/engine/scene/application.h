#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/services.h"

namespace Quarn {

/// The steps of a frame that engine systems join, in order. Start hooks and updates come after `Input`, then tasks
/// and routines; late updates come before `LateTweens`; end-of-frame waits and destruction after `Draw`.
enum class FramePhase { Input, Tweens, Animation, Triggers, LateTweens, Effects, Layout, Draw, Count };

struct ApplicationOptions {
    /// Runs worker jobs on the main thread in the next frame, so that a run repeats exactly.
    bool inlineWorkers = false;
};

/// Owns the scenes, the assets, the coroutines and every `Service`, and runs frames. There is one at a time, and
/// the thread that makes it is the main thread.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    /// Waits for the workers, then destroys the scenes, unfinished coroutines, the services and the assets.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool Exists();

    /// `seconds` is the real time since the last frame. A simulated clock is the caller's to advance.
    void RunFrame(float seconds);
    /// An engine system listens to its step from its service's constructor.
    Event<>& Phase(FramePhase phase) { return _phases[static_cast<size_t>(phase)]; }

    bool HasFocus() const { return _hasFocus; }
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    /// Asks whoever runs the frames to stop after this one and call `Quit`.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// Raises `OnQuit`, once. Without it the end of the application is like being killed: nothing is saved.
    void Quit();
    /// From `Quit` or the destructor on.
    bool IsQuitting() const { return _quitting; }

    /// Frames per second that the window aims for; 0 or less follows the display.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
    /// Lets the next frame start as soon as this one ends, without waiting for the target rate. A loading screen asks
    /// in each of its frames, since there the wait would only delay what is being loaded.
    void HurryNextFrame() { _hurried = true; }
    /// Whether the frame that ended asked to be hurried; the request lasts one frame.
    bool TakeHurry() { return std::exchange(_hurried, false); }

    Event<bool> OnFocus;
    Event<bool> OnPause;
    Event<> OnLowMemory;
    Event<> OnQuit;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    std::array<Event<>, static_cast<size_t>(FramePhase::Count)> _phases;
    bool _hasFocus = true;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitting = false;
    int _targetFrameRate = 0;
    bool _hurried = false;
};

}  // namespace Quarn
