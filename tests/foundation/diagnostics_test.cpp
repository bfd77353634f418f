/*
 * Checks log channels and their levels, exceptions that wrap others, and the tracking of frame
 * times. Channels are found by name and keep the level they were first given, so the order in
 * which settings are loaded and channels requested matters. The frame tests feed in frames of
 * known length and read back the average and the longest.
 */
#include <gmock/gmock.h>

#include "engine/resources/resources.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/framerate_tracker.h"
#include "foundation/diagnostics/log_channel_settings.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using Logging = EngineTest;

TEST_F(Logging, AChannelKeepsItsFirstLevelAndWritesOnlyThoseBits) {
    std::vector<std::string> lines;
    const LogHook hook(
        [&](const LogEntry& entry) { lines.push_back(fmt::format("{}: {}", entry.tag, entry.message)); });
    LogChannels::Engine("Quiet", LogLevel::Info);
    // This returns the channel made with Info. Levels are separate bits rather than a threshold,
    // so warnings and exceptions are dropped too.
    const Log log(LogChannels::Engine("Quiet", LogLevel::All));
    log.InfoFormat("{1} {0}", "world", "hello");
    log.Warning("dropped");
    log.Exception(std::runtime_error("dropped"));
    Log().Error("dropped");
    EXPECT_THAT(lines, ElementsAre("Quiet: hello world"));

    const auto second = std::make_shared<LogChannelEngine>("Quiet", LogLevel::Error);
    // Registering returns the channel it was given, yet a lookup by name still finds the first
    // one.
    EXPECT_EQ(LogChannels::Register(second), second);
    EXPECT_EQ(LogChannels::Engine("Quiet", LogLevel::All).get(), &log.Channel());
}

TEST_F(Logging, TheSettingsFileOpensAndSilencesChannels) {
    const TemporaryFolder data;
    Files::WriteAtomically(data.Path() / "settings/quarn.logging.channels.json",
                           R"({"Levels": {"Opened": 7, "Shut": 0}})");
    const PackagedFiles::ScopedRoot root(data.Path());
    // Comes after the root is set and before the channels are requested, so the file's levels
    // outrank those passed below.
    Settings::Fetch<LogChannelSettings>(true);
    EXPECT_EQ(LogChannels::Engine("Opened", LogLevel::Error)->Level(), LogLevel(7));
    EXPECT_EQ(LogChannels::Engine("Shut", LogLevel::All)->Level(), LogLevel::None);
    // Names are case-sensitive, so this one has no entry in the file and keeps the level passed
    // in.
    EXPECT_EQ(LogChannels::Engine("opened", LogLevel::Error)->Level(), LogLevel::Error);
}

TEST(CorvaneException, WrapsAFailureAndKeepsTheInnermostTrace) {
    const CorvaneException plain("[Store]::Read Failed", std::make_exception_ptr(std::runtime_error("disk")));
    EXPECT_STREQ(plain.what(), "[Store]::Read Failed\n Inner exception:disk");
    EXPECT_THAT(plain.ToString(), testing::HasSubstr("std::runtime_error"));
    EXPECT_FALSE(plain.StackTrace().empty());

    const CorvaneException inner("full");
    const CorvaneException outer(std::make_exception_ptr(inner));
    // Without a message of its own the outer exception repeats the inner one, and it takes over
    // the inner trace as well.
    EXPECT_STREQ(outer.what(), "full\n Inner exception:full");
    EXPECT_EQ(outer.StackTrace(), inner.StackTrace());
    EXPECT_NE(outer.StackTrace(), plain.StackTrace());
}

class Framerate : public EngineTest {
protected:
    Framerate() {
        Resources::AddFile("run_flags.yaml", "{type: BoolVariable, assets: {Paused: , InRun: {value: true}}}");
        Spawn("FramerateTracker: {runPaused: run_flags#Paused, isInRunState: run_flags#InRun}");
        tracker = FramerateTracker::Instance();
        tracker->StartFpsTracking();
        tracker->StartMaxFrameTimeTracking();
    }

    FramerateTracker* tracker;
};

TEST_F(Framerate, RemembersALongFrameForAboutTwoSeconds) {
    EXPECT_EQ(tracker->AverageFps(), 0);
    Step(60, 0.02f);
    EXPECT_NEAR(tracker->AverageFps(), 50, 0.1);
    Step(1, 0.15f);
    // 80 frames make 1.6 s, too little to forget the 150 ms frame; 50 more make 2.6 s, and the
    // longest is 20 ms again.
    Step(80, 0.02f);
    EXPECT_NEAR(tracker->MaxFrameTimeMs(), 150, 1.1);
    Step(50, 0.02f);
    EXPECT_NEAR(tracker->MaxFrameTimeMs(), 20, 1.1);
}

TEST_F(Framerate, NeitherAPauseNorAnEarlierRunCounts) {
    Step(1, 0.6f);
    tracker->EndFpsTracking();
    tracker->EndMaxFrameTimeTracking();
    // Ending the run drops its 600 ms frame, so the next run starts from zero.
    EXPECT_EQ(tracker->MaxFrameTimeMs(), 0);
    tracker->StartFpsTracking();
    tracker->StartMaxFrameTimeTracking();

    auto* paused = Resources::Load<BoolVariable>("run_flags#Paused");
    paused->SetValue(true);
    // These three long frames fall within the pause and must enter neither the maximum nor the
    // average.
    Step(3, 1.0f);
    paused->SetValue(false);
    Step(30, 0.02f);
    EXPECT_NEAR(tracker->MaxFrameTimeMs(), 20, 1.1);
    EXPECT_NEAR(tracker->AverageFps(), 50, 0.1);
}

}  // namespace
}  // namespace Quarn::Corvane
