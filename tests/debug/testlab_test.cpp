/*
 * Tests the path of a test-lab run: a launch names a scenario by number and a results file, the
 * runner looks the scenario up in the settings, and the results are written as one JSON document.
 * Most tests take one stage alone, and the last runs the whole path in a driver until the game
 * asks to quit. That one changes the current launch and the fetched settings, which are shared, so
 * it restores both after each case.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "debug/testlab/results.h"
#include "debug/testlab/scenario_runner.h"
#include "debug/testlab/testlab.h"
#include "drive/driver.h"
#include "engine/scene/application.h"
#include "serialization/json/json_api.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using testing::HasSubstr;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST(TestlabScenarios, AreChosenByANumberFromOne) {
    TestlabSettings settings;
    EXPECT_THAT([&] { Testlab::GetScenarioFromSettings(nullptr, 1); },
                testing::ThrowsMessage<std::invalid_argument>(HasSubstr("TestlabSettings cannot be null")));
    // Scenarios that were not set at all are a different error from a number outside the list.
    EXPECT_THAT([&] { Testlab::GetScenarioFromSettings(&settings, 1); },
                testing::ThrowsMessage<std::invalid_argument>(HasSubstr("TestlabSettings Scenarios is null")));
    settings.Scenarios = std::vector<TestlabScenario>{{"Boot", "BootstrapAndClose"}, {"Run", "RunOnce"}};
    EXPECT_THAT([&] { Testlab::GetScenarioFromSettings(&settings, 0); },
                testing::ThrowsMessage<std::out_of_range>(HasSubstr("Scenario index has to be bigger than 0")));
    EXPECT_THAT([&] { Testlab::GetScenarioFromSettings(&settings, 3); },
                testing::ThrowsMessage<std::out_of_range>(HasSubstr("The Scenario index is out of range")));
    // Numbers start at 1, so 2 gives the second entry, and 3 was already out of range for a list
    // of two.
    EXPECT_EQ(Testlab::GetScenarioFromSettings(&settings, 2), (TestlabScenario{"Run", "RunOnce"}));
}

TEST(TestlabScenarios, ALaterSourceReplacesOnlyWhatItGives) {
    TestlabSettings settings;
    settings.MainScene = "scenes/testlab";
    settings.DefaultEditorScenarioIndex = 2;
    settings.Scenarios = std::vector<TestlabScenario>{{"Boot", "BootstrapAndClose"}};
    TestlabSettings blank;
    blank.MainScene = "  ";
    // The blank source has only spaces for the scene and leaves the rest unset, so none of it may
    // replace anything.
    settings.MergeSettings(blank);
    EXPECT_EQ(settings.MainScene, "scenes/testlab");
    EXPECT_EQ(settings.DefaultEditorScenarioIndex, 2);
    ASSERT_EQ(settings.Scenarios->size(), 1u);

    TestlabSettings other;
    other.DefaultEditorScenarioIndex = 1;
    other.Scenarios = std::vector<TestlabScenario>{};
    settings.MergeSettings(other);
    EXPECT_EQ(settings.DefaultEditorScenarioIndex, 1);
    // An empty list counts as given and replaces the old one, unlike a list that was not set.
    EXPECT_TRUE(settings.Scenarios->empty());
}

TEST(TestlabContext, OpensTheResultsFileOnlyForATestLoop) {
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "results.json").string();
    // The cases are another action, whose scenario number is ignored and read as 0, then no file
    // name, then a path that cannot be opened, and last a file that can. Only the last gets a
    // descriptor, and the scenario number holds for each test loop.
    const struct {
        TestlabLaunch launch;
        int scenario;
        bool hasFile;
    } cases[] = {
        {{"android.intent.action.MAIN", 3, file}, 0, false},
        {{std::string(TestlabLaunch::TestLoopAction), 3, ""}, 3, false},
        {{std::string(TestlabLaunch::TestLoopAction), 2, (folder.Path() / "no/such/folder").string()}, 2, false},
        {{std::string(TestlabLaunch::TestLoopAction), 2, file}, 2, true},
    };
    for (const auto& test : cases) {
        const auto context = TestlabFileContext::Create(test.launch, Log::Null());
        EXPECT_EQ(context->Scenario(), test.scenario) << test.launch.Action;
        EXPECT_EQ(context->Descriptor() != -1, test.hasFile) << test.launch.ResultsFile;
        // Without a file, results are taken and lost.
        EXPECT_EQ(TestLabScenarioRunner::WriteResults(*context, "{}"), true);
        // The descriptor is closed by the test, once for each context that has one.
        if (context->Descriptor() != -1) ::close(context->Descriptor());
    }
    // Just one of the four cases wrote here, so the text stands there once.
    EXPECT_EQ(ReadFile(file), "{}");
}

TEST(TestlabContext, AFailedWriteIsLoggedAndReported) {
    // On Linux this device opens normally but fails each write as if the disk were full, so the
    // error path runs without filling a disk.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_NE(full, -1);
    std::vector<std::string> errors;
    const LogHook hook([&](const LogEntry& entry) {
        if (entry.severity == Severity::Error) errors.emplace_back(entry.message);
    });
    const TestlabFileContext context(1, full, Log(LogChannels::Engine("TestlabWrites", LogLevel::Error)));
    EXPECT_FALSE(TestLabScenarioRunner::WriteResults(context, std::string(100000, 'x')));
    EXPECT_THAT(errors, testing::ElementsAre(HasSubstr("Writing the results failed")));
    ::close(full);
}

TEST(TestlabResults, AreOneDocumentInTimeOrder) {
    TestLabScenarioResults results;
    results.Name = "RunOnce";
    results.AddEvent("main_menu_shown");
    results.AddStat("total_bootstrap_time", 1200);
    // Entries added in quick succession may share a timestamp. Moving the stat 10 later and the
    // analytics event 10 earlier makes the expected order certain, and different from the order of
    // adding.
    results.LoadingStats.front().Timestamp += 10;
    results.AddAnalyticsEvent("run_started");
    results.LoadingStats.back().Timestamp -= 10;
    results.SortStats();
    const auto json = nlohmann::json::parse(JsonApi::Serialize(results));
    EXPECT_EQ(json["Name"], "RunOnce");
    EXPECT_TRUE(json["InnerException"].is_null());
    EXPECT_TRUE(json["ClientBranch"].is_null());
    std::vector<std::string> names;
    for (const auto& entry : json["LoadingStats"]) names.push_back(entry["Name"]);
    EXPECT_THAT(names, testing::ElementsAre("analytics_run_started", "total_bootstrap_time", "event_main_menu_shown"));
}

TEST(FrameWatch, CountsFramesInWindowsOfAGameSecond) {
    FrameWatch watch;
    watch.Start();
    // Before a window closes, the extremes hold the opposite ends of the integer range, so that
    // the first count replaces both.
    EXPECT_EQ(watch.MinFrameRate(), INT32_MAX);
    EXPECT_EQ(watch.MaxFrameRate(), INT32_MIN);
    // Fractions that add up exactly, so that each window ends on its last frame.
    for (int frame = 0; frame < 16; ++frame) watch.OnFrame(1.0 / 16);
    for (int frame = 0; frame < 64; ++frame) watch.OnFrame(1.0 / 64);
    // Time that stands still closes no window.
    for (int frame = 0; frame < 100; ++frame) watch.OnFrame(0);
    // Sixteen frames of 1/16 second fill one window and 64 frames of 1/64 the next, which gives a
    // minimum of 16 and a maximum of 64.
    EXPECT_EQ(watch.MinFrameRate(), 16);
    EXPECT_EQ(watch.MaxFrameRate(), 64);
}

TEST(TestlabRunner, SplitsTextIntoPiecesOfAFixedLength) {
    // The last piece holds what is left over: 7 letters in threes give 3, 3 and 1.
    EXPECT_THAT(TestLabScenarioRunner::SplitData("abcdefg", 3), testing::ElementsAre("abc", "def", "g"));
    EXPECT_TRUE(TestLabScenarioRunner::SplitData("", 3).empty());
    // Pieces of length 0 would never use up the text, so the length is refused.
    EXPECT_THROW(TestLabScenarioRunner::SplitData("abc", 0), std::invalid_argument);
}

TEST(TestlabRunner, SaysSoInTheResultsWhenTheGameHasNoSuchScenario) {
    const struct {
        int number;
        const char* name;
        const char* failure;
    } cases[] = {
        {1, "NoSuchScenario", "NoSuchScenario not found in the game"},
        {2, "", "The Scenario index is out of range"},
        {-1, "", "Scenario index has to be bigger than 0"},
    };
    for (const auto& test : cases) {
        TemporaryFolder folder;
        const std::filesystem::path file = folder.Path() / "results.json";
        // Launch and settings must be in place before the driver opens the scene that reads them.
        TestlabLaunch::Current() = {std::string(TestlabLaunch::TestLoopAction), test.number, file.string()};
        Settings::Fetch<TestlabSettings>()->Scenarios = std::vector<TestlabScenario>{{"Lost", "NoSuchScenario"}};
        std::ostringstream output;
        Driver driver({.scene = std::string(TestlabLaunch::Scene)}, output);
        // The driver throws on a logged error, and the two bad numbers are expected to log one.
        driver.Allow("Scenario index");
        ASSERT_TRUE(driver.WaitUntil([] { return Application::Current().QuitRequested(); }, 10));
        const auto json = nlohmann::json::parse(ReadFile(file));
        EXPECT_EQ(json["Name"], test.name);
        EXPECT_THAT(json["InnerException"].get<std::string>(), testing::HasSubstr(test.failure));
        EXPECT_TRUE(json["LoadingStats"].empty());
        TestlabLaunch::Current() = {};
        // Fetching with true drops the scenarios put in above.
        Settings::Fetch<TestlabSettings>(true);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
