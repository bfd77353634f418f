#pragma once

namespace Quarn {

/// The time of the current frame, in seconds. Scaled time stands still while the time scale is 0.
class Time {
public:
    static float DeltaTime() { return _state.deltaTime; }
    static float UnscaledDeltaTime() { return _state.unscaledDeltaTime; }
    /// Scaled time since the application started.
    static double Elapsed() { return _state.elapsed; }
    static double UnscaledElapsed() { return _state.unscaledElapsed; }
    /// Read from the clock at each call, so it also moves within a frame.
    static double RealtimeSinceStartup();
    /// 0 before the first frame.
    static int FrameCount() { return _state.frameCount; }

    static float TimeScale() { return _state.timeScale; }
    /// Takes effect with the next frame.
    static void SetTimeScale(float scale) { _state.timeScale = scale < 0.0f ? 0.0f : scale; }

    /// A longer frame counts as this long in scaled time, so that a hitch does not throw the runner ahead.
    static constexpr float MaximumDeltaTime = 0.1f;

private:
    friend class Application;
    static void Reset();
    static void BeginFrame(float seconds);

    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        int frameCount = 0;
        double elapsed = 0.0;
        double unscaledElapsed = 0.0;
        double startedAt = 0.0;
    };
    static State _state;
};

}  // namespace Quarn
