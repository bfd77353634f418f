#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Quarn::Corvane {

class BoolVariable;

/// What a frame-rate overlay would read out: the frames of the last second of real time.
class FrameRateOverlay {
public:
    static bool& Enabled();
    static float CurrentFps();
    /// Once a frame, with its real length.
    static void CountFrame(float unscaledDeltaTime);
};

/// Records the frame rate ten times a second with the chunk under the runner and the run, for the last ten minutes.
class OverlayFPSTracker : public Component {
    QUARN_OBJECT(OverlayFPSTracker, Component)

public:
    QUARN_NESTED_ENUM(FPSTrackMode, Default = 0, FromRunStart = 1, StopWhenPaused = 2);

    struct FPSSample {
        float Time = 0;
        float CurrentFPS = 0;
        std::shared_ptr<const std::string> ChunkName;
        int RunNumber = 0;
    };

    static constexpr const char* CsvSeparator = ",";
    static constexpr const char* NewLine = "\n";
    static constexpr const char* RunSeparator = "#######################\n#######################\n";

    /// "Time,CurrentFPS,ChunkName,RunNumber", oldest first. Times always have a decimal point.
    std::string GetCsvReport() const;
    /// The report into "fps.csv" of the data folder, which the game also does when it ends.
    void SaveCsvReport() const;
    static std::filesystem::path ReportFile();

    /// One frame's tracking, with the frame's real length and the run count then.
    void Track(float unscaledDeltaTime, int totalRuns);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void SaveWhatWasTracked();
    bool ShouldTrack() const;
    void RefreshChunkName();

    float _chunkNameRefreshRate = 0.5f;
    float _maxTrackInterval = 600;
    float _sampleRate = 0.1f;
    FPSTrackMode _trackMode = FPSTrackMode::FromRunStart;
    Ref<BoolVariable> _isInPlayState;
    Ref<BoolVariable> _runPaused;

    std::vector<FPSSample> _sampleData;
    int _sampleIndex = 0;
    int _sampleCount = 0;
    float _sampleTimer = 0;
    std::shared_ptr<const std::string> _currentChunkName;
    float _chunkNameRefreshTimer = 0;
    float _trackTimer = 0;
};

}  // namespace Quarn::Corvane
