#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

struct TestLabScenarioDataEntry {
    QUARN_VALUE(TestLabScenarioDataEntry)

    std::string Name;
    int64_t Value = 0;
    int64_t Timestamp = 0;  ///< Unix milliseconds.
};

/// What a scenario measured, written to the lab's results file as JSON.
struct TestLabScenarioResults : Record {
    QUARN_RECORD(TestLabScenarioResults, Record)

    std::string Name;
    std::string ClientVersion;
    std::optional<std::string> ClientBranch;
    std::optional<std::string> GameDataVersion;
    std::optional<std::string> InnerException;  ///< Empty after a clean run.
    std::vector<TestLabScenarioDataEntry> LoadingStats;

    void AddStat(const std::string& key, int64_t value);
    void AddEvent(const std::string& key) { AddStat("event_" + key, 0); }
    void AddAnalyticsEvent(const std::string& key) { AddStat("analytics_" + key, 0); }
    /// Earliest first.
    void SortStats();
};

/// Frames per second, counted over windows of at least one second of game time.
class FrameWatch {
public:
    void Start();
    void OnFrame(double scaledDeltaTime);
    void Stop() { _stopwatch.Stop(); }

    /// Frames over the real seconds since `Start`, both rounded up.
    int AverageFrameRate() const;
    int MinFrameRate() const { return _minFPS; }
    int MaxFrameRate() const { return _maxFPS; }

private:
    Stopwatch _stopwatch;
    int _totalFrames = 0;
    double _frameElapsedTime = 0;
    int _minFPS = INT32_MAX;
    int _maxFPS = INT32_MIN;
    int _frameCount = 0;
};

}  // namespace Quarn::Corvane
