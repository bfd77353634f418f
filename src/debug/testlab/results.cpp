/*
 * Collects a scenario's timestamped numbers and derives average, lowest and highest frame rates
 * from one call per frame.
 */
#include "debug/testlab/results.h"

#include "engine/reflection/describe.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(TestLabScenarioDataEntry) {
    QUARN_FIELD(Name);
    QUARN_FIELD(Value);
    QUARN_FIELD(Timestamp);
}

QUARN_DESCRIBE(TestLabScenarioResults) {
    QUARN_FIELD(Name);
    QUARN_FIELD(ClientVersion);
    QUARN_FIELD(ClientBranch);
    QUARN_FIELD(GameDataVersion);
    QUARN_FIELD(InnerException);
    QUARN_FIELD(LoadingStats);
}

void TestLabScenarioResults::AddStat(const std::string& key, int64_t value) {
    LoadingStats.push_back({key, value, DateTime::UtcNow().ToUnixMilliseconds()});
}

void TestLabScenarioResults::SortStats() {
    // The sort is stable, so entries stamped with the same millisecond stay in the order they were
    // added.
    std::ranges::stable_sort(LoadingStats, {}, &TestLabScenarioDataEntry::Timestamp);
}

void FrameWatch::Start() {
    _stopwatch = Stopwatch::StartNew();
    _totalFrames = 0;
}

void FrameWatch::OnFrame(double scaledDeltaTime) {
    ++_totalFrames;
    ++_frameCount;
    _frameElapsedTime += scaledDeltaTime;
    // A window closes on the first frame that reaches one second, and the excess is dropped.
    // Frames of 0.4 s close it at 1.2 s with a count of 3, which is recorded as 3 frames per
    // second.
    if (_frameElapsedTime < 1.0) return;
    _minFPS = std::min(_minFPS, _frameCount);
    _maxFPS = std::max(_maxFPS, _frameCount);
    _frameElapsedTime = 0;
    _frameCount = 0;
}

// With 100 frames in 2500 ms, the time becomes 3 s and 33.3 becomes 34. The early return avoids
// dividing by zero before a millisecond has passed.
int FrameWatch::AverageFrameRate() const {
    const float seconds = std::ceil(static_cast<float>(_stopwatch.ElapsedMilliseconds()) * 0.001f);
    if (seconds <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<float>(_totalFrames) / seconds));
}

}  // namespace Quarn::Corvane
