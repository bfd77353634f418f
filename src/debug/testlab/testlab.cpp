/*
 * Takes a test lab's launch options from the command line to an open results file and a scenario
 * name. The option callbacks fill one process-wide launch record, so the command line has to be
 * parsed before a context is made from it. The context carries the scenario number and the file
 * descriptor, and hands out streams that write to it. The number is looked up, counting from 1, in
 * settings that can be merged from several sources.
 */
#include "debug/testlab/testlab.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/reflection/describe.h"
#include "platform/command_line.h"

namespace Quarn::Corvane {

TestlabLaunch& TestlabLaunch::Current() {
    static TestlabLaunch launch;
    return launch;
}

// The callbacks keep a reference to `scene`, which must therefore outlive the parsing.
void TestlabLaunch::AddOptions(CommandLine& commandLine, std::string& scene) {
    commandLine.Add("--testlab-action", "ACTION", fmt::format("starts as a test lab does, with {}", TestLoopAction),
                    [&scene](const std::string& action) {
                        Current().Action = action;
                        scene = Scene;
                    });
    commandLine.Add("--scenario", "N", "the test-lab scenario to run, from 1 (settings/com.quarn.build.testlab.json)",
                    [&scene](const std::string& text) {
                        // The bounds lie within a 32-bit int, so a number inside them survives the
                        // cast. Whether such a scenario exists is checked only at the lookup.
                        Current().Scenario = static_cast<int>(ParseNumber(text, -1e9, 1e9));
                        scene = Scene;
                    });
    commandLine.Add("--results", "FILE", "where the test lab's results go, as JSON", [&scene](const std::string& file) {
        Current().ResultsFile = file;
        scene = Scene;
    });
}

// One call may take only part of the bytes: if 6 of 10 go out, the loop goes on with the last 4.
// An interrupted call is repeated with the same bytes. A result of 0 counts as a failure, since
// repeating it might never end.
bool TestlabResultsStream::Write(std::span<const char> bytes) const {
    if (_fd == -1) return true;
    while (!bytes.empty()) {
        const ssize_t written = ::write(_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            _log.ErrorFormat("Writing the results failed with {} bytes left: {}", bytes.size(), std::strerror(errno));
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

void TestlabResultsStream::Flush() const {
    if (_fd != -1) ::fsync(_fd);
}

std::unique_ptr<TestlabFileContext> TestlabFileContext::Create(const TestlabLaunch& launch, const Log& log) {
    log.Info("Create:");
    log.Info(".action: " + launch.Action);
    log.InfoFormat(".scenario: {0}", launch.Scenario);
    // Any other action drops both the number and the results file; the runner takes scenario 0 as
    // a request for its default.
    if (launch.Action != TestlabLaunch::TestLoopAction) return std::make_unique<TestlabFileContext>(0, -1, log);
    if (launch.ResultsFile.empty()) return std::make_unique<TestlabFileContext>(launch.Scenario, -1, log);
    log.Info(".resultsFileURI: " + launch.ResultsFile);
    // Truncating discards earlier results at once, even if nothing is written later. Close-on-exec
    // keeps the descriptor out of programs that this process starts.
    const int descriptor = ::open(launch.ResultsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor == -1) {
        log.Exception(std::runtime_error("cannot open " + launch.ResultsFile + ": " + std::strerror(errno)));
        // The number is kept, so the scenario can still run while its results go nowhere.
        return std::make_unique<TestlabFileContext>(launch.Scenario, -1, log);
    }
    log.InfoFormat(".fd: {0}", descriptor);
    return std::make_unique<TestlabFileContext>(launch.Scenario, descriptor, log);
}

QUARN_DESCRIBE_VALUE(TestlabScenario) {
    QUARN_FIELD(Label);
    QUARN_FIELD(Name);
}

QUARN_DESCRIBE(TestlabSettings) {
    type.Attribute(SettingsAttribute("com.quarn.build.testlab"));
    QUARN_FIELD(MainScene);
    QUARN_FIELD(DefaultEditorScenarioIndex);
    QUARN_FIELD(Scenarios);
}

// Zero, a blank scene name and a missing list mean "not set" and leave the present value alone, so
// a merge cannot reset a field to them. A list that is present replaces the old one whole, even
// when it is empty: 3 scenarios merged with 1 leave 1.
void TestlabSettings::MergeSettings(const TestlabSettings& other) {
    if (other.DefaultEditorScenarioIndex != 0) DefaultEditorScenarioIndex = other.DefaultEditorScenarioIndex;
    if (other.MainScene.find_first_not_of(" \t\r\n") != std::string::npos) MainScene = other.MainScene;
    if (other.Scenarios) Scenarios = other.Scenarios;
}

namespace Testlab {

std::unique_ptr<ITestlabContext> MakeContext(const Log& log) {
    return TestlabFileContext::Create(TestlabLaunch::Current(), log);
}

// Unlike the runner, this puts no default in place of 0, so a launch without a number throws here.
TestlabScenario GetScenario(const ITestlabContext& context) {
    return GetScenarioFromSettings(Settings::Fetch<TestlabSettings>().get(), context.Scenario());
}

TestlabScenario GetScenarioFromSettings(const TestlabSettings* settings, int scenarioIndex) {
    if (!settings) throw std::invalid_argument("settings: TestlabSettings cannot be null");
    if (!settings->Scenarios) throw std::invalid_argument("settings: TestlabSettings Scenarios is null");
    // Zero would pass the size check below and then wrap around when 1 is subtracted. With 4
    // scenarios, 1 to 4 map to indices 0 to 3, and 5 throws.
    if (scenarioIndex < 1) throw std::out_of_range("settings: Scenario index has to be bigger than 0");
    if (static_cast<size_t>(scenarioIndex) > settings->Scenarios->size()) {
        throw std::out_of_range("settings: The Scenario index is out of range");
    }
    return (*settings->Scenarios)[static_cast<size_t>(scenarioIndex) - 1];
}

}  // namespace Testlab

}  // namespace Quarn::Corvane
