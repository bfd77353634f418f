/*
 * Measures the frame rate over about a second and records it at intervals, with time, chunk and
 * run, in a ring buffer that can be written out as CSV. Each late update counts the frame first
 * and then tracks, so a sample includes the frame it is taken in. OnStart sizes the buffer, and
 * until then Track does nothing. The frame window and the on/off switch are static and shared by
 * all trackers, so counting a frame from more than one place would inflate the rate.
 */
#include "debug/performance/overlay_fps_tracker.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>

#include "app/app_managers.h"
#include "debug/items/debug_items.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "foundation/events/variables.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

std::deque<float>& RecentFrames() {
    static std::deque<float> frames;
    return frames;
}

}  // namespace

bool& FrameRateOverlay::Enabled() {
    static bool enabled = true;
    return enabled;
}

// The window spans about one second, so its length is the rate. It reads low until a second has
// passed: 30 after half a second at 60 frames per second.
float FrameRateOverlay::CurrentFps() { return static_cast<float>(RecentFrames().size()); }

void FrameRateOverlay::CountFrame(float unscaledDeltaTime) {
    std::deque<float>& frames = RecentFrames();
    frames.push_back(unscaledDeltaTime);
    float total = 0;
    for (const float frame : frames) total += frame;
    // The oldest frame goes only if the rest still cover a full second. With frames of 0.25 s the
    // fifth makes 1.25, one is dropped and four remain. The last frame is kept, so a single 2 s
    // frame reads as 1.
    while (frames.size() > 1 && total - frames.front() >= 1.0f) {
        total -= frames.front();
        frames.pop_front();
    }
}

QUARN_DESCRIBE(OverlayFPSTracker) {
    QUARN_FIELD(_chunkNameRefreshRate);
    QUARN_FIELD(_maxTrackInterval);
    QUARN_FIELD(_sampleRate);
    QUARN_FIELD(_trackMode);
    QUARN_FIELD(_isInPlayState, Required);
    QUARN_FIELD(_runPaused, Required);
    QUARN_METHOD(SaveCsvReport);
}

void OverlayFPSTracker::OnStart() {
    // 600 s at one sample per 0.1 s makes 6000 slots. Rounding keeps a quotient just below a whole
    // number from losing a slot, and the minimum of 1 keeps the modulo in Track valid.
    _sampleData.assign(static_cast<size_t>(std::max(1L, std::lround(_maxTrackInterval / _sampleRate))), {});
    Application::Current().OnQuit.AddListener(this, &OverlayFPSTracker::SaveWhatWasTracked);
}

void OverlayFPSTracker::OnLateUpdate() {
    FrameRateOverlay::CountFrame(Time::UnscaledDeltaTime());
    const bool hasProfile = FindService<ProfileManager>() && AppManagers::Profiles().Current();
    Track(Time::UnscaledDeltaTime(), hasProfile ? CurrentProfile().Stats().TotalRuns : 0);
}

void OverlayFPSTracker::SaveWhatWasTracked() {
    if (_sampleCount > 0) SaveCsvReport();
}

bool OverlayFPSTracker::ShouldTrack() const {
    if (!FrameRateOverlay::Enabled()) return false;
    // Default records in any state. The other modes need _isInPlayState to be set and true, and
    // FromRunStart also stops while _runPaused is true.
    if (_trackMode != FPSTrackMode::Default && !(_isInPlayState && _isInPlayState->Value())) return false;
    return !(_trackMode == FPSTrackMode::FromRunStart && _runPaused && _runPaused->Value());
}

void OverlayFPSTracker::Track(float unscaledDeltaTime, int totalRuns) {
    if (_sampleData.empty() || !ShouldTrack()) return;
    // This clock advances only while tracking, so the Time column leaves out the stretches that
    // were not recorded.
    _trackTimer += unscaledDeltaTime;
    _chunkNameRefreshTimer += unscaledDeltaTime;
    if (_chunkNameRefreshTimer >= _chunkNameRefreshRate) {
        _chunkNameRefreshTimer = 0;
        RefreshChunkName();
    }
    _sampleTimer += unscaledDeltaTime;
    if (_sampleRate > _sampleTimer) return;
    // The overshoot is dropped: frames of 0.04 s reach the 0.1 s rate at 0.12, so samples are then
    // 0.12 s apart.
    _sampleTimer = 0;
    _sampleData[static_cast<size_t>(_sampleIndex)] = {_trackTimer, FrameRateOverlay::CurrentFps(), _currentChunkName,
                                                      totalRuns};
    const int length = static_cast<int>(_sampleData.size());
    _sampleIndex = (_sampleIndex + 1) % length;
    _sampleCount = std::min(_sampleCount + 1, length);
}

void OverlayFPSTracker::RefreshChunkName() {
    const std::string* found = CurrentChunkName();
    if (!found) return;
    const std::string name = found->substr(0, found->find("(Clone)"));
    // Samples share one string for as long as the name stays the same. A change makes a new
    // string, so older samples keep theirs.
    if (!_currentChunkName || *_currentChunkName != name) _currentChunkName = std::make_shared<const std::string>(name);
}

std::string OverlayFPSTracker::GetCsvReport() const {
    std::string report = fmt::format("Time{0}CurrentFPS{0}ChunkName{0}RunNumber{1}", CsvSeparator, NewLine);
    const int length = static_cast<int>(_sampleData.size());
    // Once the buffer is full, the next slot to write holds the oldest sample. With 3 slots and 4
    // samples _sampleIndex is 1, and the rows come from slots 1, 2 and 0.
    const int first = _sampleCount < length ? 0 : _sampleIndex;
    for (int row = 0; row < _sampleCount; ++row) {
        const FPSSample& sample = _sampleData[static_cast<size_t>((first + row) % length)];
        if (row > 0 && sample.RunNumber > _sampleData[static_cast<size_t>((first + row - 1) % length)].RunNumber) {
            report += RunSeparator;
        }
        // fmt keeps a decimal point whatever the locale, so a decimal comma cannot shift the columns.
        report += fmt::format("{1:.2f}{0}{2}{0}{3}{0}{4}{5}", CsvSeparator, sample.Time,
                              static_cast<int64_t>(std::nearbyint(sample.CurrentFPS)),
                              sample.ChunkName ? *sample.ChunkName : "", sample.RunNumber, NewLine);
    }
    return report;
}

std::filesystem::path OverlayFPSTracker::ReportFile() { return Platform::Current().DataFolder() / "fps.csv"; }

void OverlayFPSTracker::SaveCsvReport() const { Files::WriteAtomically(ReportFile(), GetCsvReport()); }

}  // namespace Quarn::Corvane
