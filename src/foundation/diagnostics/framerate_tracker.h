#pragma once

#include <vector>

#include "engine/core/clock.h"
#include "foundation/events/variables.h"
#include "foundation/systems/singletons.h"

namespace Quarn::Corvane {

/// Measures how smoothly a run plays: the average frame rate and the longest recent frame. Both measurements rest
/// outside a run and while it is paused, so the tracker needs the two variables that a scene gives it.
class FramerateTracker : public SingletonComponent<FramerateTracker> {
    QUARN_OBJECT(FramerateTracker, SingletonComponent<FramerateTracker>)

public:
    void StartFpsTracking() { FpsTrackingEnabled = true; }
    /// Also drops the samples, as does the other end.
    void EndFpsTracking();
    void StartMaxFrameTimeTracking();
    void EndMaxFrameTimeTracking();

    /// The mean of the kept samples; 0 before the first.
    float AverageFps() const;
    /// The longest frame within the sample range; 0 while sampling is off.
    float MaxFrameTimeMs() const;

    bool FpsTrackingEnabled = false;
    bool MaxFrameTimeSamplingEnabled = false;
    float MaxFrameTimeLast = 0.0f;  ///< For other code to park a value in.

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    /// The latest samples, up to a capacity.
    class SampleRing {
    public:
        void Reset(int capacity);
        void Add(float sample);
        const std::vector<float>& Samples() const { return _samples; }

    private:
        std::vector<float> _samples;
        size_t _capacity = 1;
        size_t _next = 0;
    };

    void CountFrame();
    void TimeFrame(float seconds);

    float _fpsUpdateInterval = 2.0f;        ///< Frame-rate samples a second.
    float _maxFrameTimeSampleRange = 2.0f;  ///< Seconds.
    int _averageFpsSamplesCapacity = 100;
    int _maxFrameTimeSamplesCapacity = 10;
    bool _logAvgFps = false;
    bool _logMaxFrameTime = false;
    Ref<BoolVariable> _runPaused;
    Ref<BoolVariable> _isInRunState;

    SampleRing _averageFpsSamples;
    int _frameCount = 0;
    float _elapsedTime = 0.0f;

    SampleRing _maxFrameTimeSamples;  ///< Seconds, as are the two floats below.
    Stopwatch _stopWatch;
    int64_t _frameStartMs = 0;
    float _currentSampleMaxTime = 0.0f;
    float _currentMaxFrameSampleInterval = 0.0f;
};

}  // namespace Quarn::Corvane
