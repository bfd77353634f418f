/*
 * Turns frame updates into two sliding statistics, a mean frame rate and a longest frame time. An
 * update that passes the run and pause checks feeds two independent accumulators. When one has
 * covered its window, it stores one sample in its ring, from which the getters compute their
 * results.
 */
#include "foundation/diagnostics/framerate_tracker.h"

#include <algorithm>
#include <numeric>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(FramerateTracker) {
    QUARN_FIELD(_fpsUpdateInterval);
    QUARN_FIELD(_maxFrameTimeSampleRange);
    QUARN_FIELD(_averageFpsSamplesCapacity);
    QUARN_FIELD(_maxFrameTimeSamplesCapacity);
    QUARN_FIELD(_logAvgFps);
    QUARN_FIELD(_logMaxFrameTime);
    QUARN_FIELD(_runPaused);
    QUARN_FIELD(_isInRunState);
}

void FramerateTracker::SampleRing::Reset(int capacity) {
    // At least 1, since `Add` takes a remainder by it.
    _capacity = std::max(capacity, 1);
    _samples.clear();
    _samples.reserve(_capacity);
    _next = 0;
}

void FramerateTracker::SampleRing::Add(float sample) {
    // While the ring fills, `_next` equals the size, so the new slot is the one written. With
    // capacity 3 the fourth sample overwrites index 0, the oldest.
    if (_samples.size() < _capacity) _samples.emplace_back();
    _samples[_next] = sample;
    _next = (_next + 1) % _capacity;
}

void FramerateTracker::OnEnable() {
    _averageFpsSamples.Reset(_averageFpsSamplesCapacity);
    _maxFrameTimeSamples.Reset(_maxFrameTimeSamplesCapacity);
}

void FramerateTracker::EndFpsTracking() {
    FpsTrackingEnabled = false;
    _frameCount = 0;
    _elapsedTime = 0.0f;
    _averageFpsSamples.Reset(_averageFpsSamplesCapacity);
}

void FramerateTracker::StartMaxFrameTimeTracking() {
    _stopWatch.Start();
    MaxFrameTimeSamplingEnabled = true;
}

void FramerateTracker::EndMaxFrameTimeTracking() {
    _stopWatch.Reset();
    MaxFrameTimeSamplingEnabled = false;
    _maxFrameTimeSamples.Reset(_maxFrameTimeSamplesCapacity);
    // Cleared along with the stopwatch, so that the next session's first difference does not start
    // from an old reading.
    _frameStartMs = 0;
    _currentSampleMaxTime = 0.0f;
    _currentMaxFrameSampleInterval = 0.0f;
}

float FramerateTracker::AverageFps() const {
    const std::vector<float>& samples = _averageFpsSamples.Samples();
    if (samples.empty()) return 0.0f;
    return std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());
}

float FramerateTracker::MaxFrameTimeMs() const {
    if (!MaxFrameTimeSamplingEnabled) return 0.0f;
    // The window still open counts too, so a long frame shows before its sample is stored.
    float longest = _currentSampleMaxTime;
    for (const float sample : _maxFrameTimeSamples.Samples()) longest = std::max(longest, sample);
    return longest * 1000.0f;
}

void FramerateTracker::OnUpdate() {
    // Read before the checks, so that paused frames still move the start mark and their time is
    // not charged to the first frame after the pause.
    const int64_t nowMs = _stopWatch.ElapsedMilliseconds();
    const int64_t frameMs = nowMs - std::exchange(_frameStartMs, nowMs);
    // Without `_isInRunState` nothing is measured; without `_runPaused` the run counts as
    // unpaused.
    const bool isPlaying = _isInRunState && _isInRunState->Value() && !(_runPaused && _runPaused->Value());
    if (!isPlaying) return;
    if (FpsTrackingEnabled) CountFrame();
    if (MaxFrameTimeSamplingEnabled) TimeFrame(static_cast<float>(frameMs) * 0.001f);
}

void FramerateTracker::CountFrame() {
    ++_frameCount;
    _elapsedTime += Time::UnscaledDeltaTime();
    // With the default 2 a window closes past 0.5 seconds: 30 frames in 0.51 seconds give about
    // 58.8.
    if (_elapsedTime <= 1.0f / _fpsUpdateInterval) return;

    const float fps = static_cast<float>(_frameCount) / _elapsedTime;
    _averageFpsSamples.Add(fps);
    if (_logAvgFps) EngineLog::Info({}, " _currentFps: {} // AverageFps: {} ", fps, AverageFps());
    _frameCount = 0;
    _elapsedTime = 0.0f;
}

void FramerateTracker::TimeFrame(float seconds) {
    _currentSampleMaxTime = std::max(_currentSampleMaxTime, seconds);
    _currentMaxFrameSampleInterval += seconds;
    // By default a window lasts 2 / 10 = 0.2 seconds, so ten samples span about 2 seconds.
    if (_currentMaxFrameSampleInterval < _maxFrameTimeSampleRange / static_cast<float>(_maxFrameTimeSamplesCapacity)) {
        return;
    }

    _maxFrameTimeSamples.Add(_currentSampleMaxTime);
    if (_logMaxFrameTime) {
        EngineLog::Info({}, " currentSampleMaxTime: {} // MaxFrameTimeMs: {} ", _currentSampleMaxTime,
                        MaxFrameTimeMs());
    }
    _currentSampleMaxTime = 0.0f;
    _currentMaxFrameSampleInterval = 0.0f;
}

}  // namespace Quarn::Corvane
