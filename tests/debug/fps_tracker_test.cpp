/*
 * Feeds frame times to the FPS tracker by hand and reads the result back as CSV. Time adds up over
 * the calls to Track, and a row is written once the sample rate is reached, provided that the
 * overlay is enabled and the mode allows it. The overlay switch and the run state variables are
 * shared, so tests set them on purpose and the fixture turns the overlay back on at the end.
 */
#include <gmock/gmock.h>

#include <locale>

#include "debug/performance/overlay_fps_tracker.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "foundation/events/variables.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::HasSubstr;

class FpsTracker : public EngineTest {
protected:
    /// Started, with nothing tracked yet.
    OverlayFPSTracker& Make(const std::string& settings) {
        // Off while the node starts and the engine steps, so that real frames leave no samples
        // behind; on again before the tracker is handed out.
        FrameRateOverlay::Enabled() = false;
        Node* node = Spawn(
            "OverlayFPSTracker: {isInPlayState: channels/run#IsInPlayState, runPaused: "
            "channels/run#RunPaused, " +
            settings + "}");
        Step();
        FrameRateOverlay::Enabled() = true;
        return *node->GetComponent<OverlayFPSTracker>();
    }
    static void SetVariable(const char* id, bool value) { Resources::Load<BoolVariable>(id)->SetValue(value); }

    ~FpsTracker() override { FrameRateOverlay::Enabled() = true; }
};

/// A decimal comma, as some devices have.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(FpsTracker, WritesOneRowASampleWithSeparatorsBetweenRuns) {
    // The comma is in force while the samples are taken, yet the rows must have points, since a
    // comma would split the column. The locale owns the facet made with new.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    OverlayFPSTracker& tracker = Make("trackMode: Default, sampleRate: 0.25");
    tracker.Track(0.25f, 3);
    tracker.Track(0.25f, 3);
    // A new run number puts two separator rows before the sample. The time column goes on across
    // runs: 0.25, 0.50, then 1.00 after this half second.
    tracker.Track(0.5f, 4);
    std::locale::global(before);
    EXPECT_THAT(tracker.GetCsvReport(), testing::MatchesRegex("Time,CurrentFPS,ChunkName,RunNumber\n"
                                                              "0\\.25,[0-9]+,,3\n"
                                                              "0\\.50,[0-9]+,,3\n"
                                                              "#######################\n"
                                                              "#######################\n"
                                                              "1\\.00,[0-9]+,,4\n"));
}

TEST_F(FpsTracker, KeepsTheNewestSamplesOfItsInterval) {
    OverlayFPSTracker& tracker = Make("trackMode: Default, sampleRate: 0.25, maxTrackInterval: 0.75");
    // A long frame gives one sample, not several.
    tracker.Track(2.0f, 1);
    // At 0.25 a sample, an interval of 0.75 holds three. The long frame ends at 2.00 and runs 2 to
    // 5 at 2.25, 2.50, 2.75 and 3.00, so the first two rows are dropped, and no separator is left
    // at the top.
    for (int run = 2; run <= 5; ++run) tracker.Track(0.25f, run);
    const std::string report = tracker.GetCsvReport();
    EXPECT_THAT(report, testing::MatchesRegex("Time,CurrentFPS,ChunkName,RunNumber\n"
                                              "2\\.50,[0-9]+,,3\n#+\n#+\n"
                                              "2\\.75,[0-9]+,,4\n#+\n#+\n"
                                              "3\\.00,[0-9]+,,5\n"));
}

TEST_F(FpsTracker, TracksOnlyInTheStatesOfItsMode) {
    // Default ignores both variables. FromRunStart needs play without a pause. StopWhenPaused
    // samples while playing and paused, and does not when neither holds.
    const struct {
        const char* mode;
        bool playing;
        bool paused;
        bool tracks;
    } cases[] = {
        {"Default", false, false, true},      {"FromRunStart", false, false, false},
        {"FromRunStart", true, false, true},  {"FromRunStart", true, true, false},
        {"StopWhenPaused", true, true, true}, {"StopWhenPaused", false, false, false},
    };
    for (const auto& test : cases) {
        SetVariable("channels/run#IsInPlayState", test.playing);
        SetVariable("channels/run#RunPaused", test.paused);
        OverlayFPSTracker& tracker = Make(std::string("sampleRate: 0.25, trackMode: ") + test.mode);
        tracker.Track(0.25f, 1);
        // The header has no digits, so 0.25 can come from a sample row alone.
        EXPECT_EQ(tracker.GetCsvReport().find("0.25") != std::string::npos, test.tracks)
            << test.mode << (test.playing ? " playing" : "") << (test.paused ? " paused" : "");
    }
    FrameRateOverlay::Enabled() = false;
    OverlayFPSTracker& tracker = Make("trackMode: Default, sampleRate: 0.25");
    // Make leaves the overlay enabled, so it has to be switched off again after the call.
    FrameRateOverlay::Enabled() = false;
    tracker.Track(0.25f, 1);
    EXPECT_EQ(tracker.GetCsvReport(), "Time,CurrentFPS,ChunkName,RunNumber\n");
}

}  // namespace
}  // namespace Quarn::Corvane
