#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/diagnostics/logging.h"
#include "serialization/settings/settings.h"

namespace Quarn {
class CommandLine;
}

namespace Quarn::Corvane {

/// How a test lab launches the game: an action, the number of a scenario and a results file to fill. The game reads
/// them from its command line.
struct TestlabLaunch {
    static constexpr std::string_view TestLoopAction = "com.google.intent.action.TEST_LOOP";

    std::string Action;
    int Scenario = 0;
    std::string ResultsFile;

    /// The one given on the command line.
    static TestlabLaunch& Current();
    /// --testlab-action, --scenario and --results; any of them starts the game in the test scene named by `scene`.
    static void AddOptions(CommandLine& commandLine, std::string& scene);

    static constexpr std::string_view Scene = "scenes/testlab";
};

/// Bytes onto the results file. With no file it takes everything and keeps nothing.
class TestlabResultsStream {
public:
    explicit TestlabResultsStream(int descriptor, Log log) : _fd(descriptor), _log(std::move(log)) {}
    /// Writes until every byte is out; a failed write is logged, and the rest is then lost.
    /// False when not all was written.
    bool Write(std::span<const char> bytes) const;
    void Flush() const;

private:
    int _fd;
    Log _log;
};

class ITestlabContext {
public:
    virtual ~ITestlabContext() = default;
    /// 0 when the lab gave none.
    virtual int Scenario() const = 0;
    virtual TestlabResultsStream Results() const = 0;
    virtual void Done() = 0;
};

/// The results file stays open until the process ends.
class TestlabFileContext : public ITestlabContext {
public:
    TestlabFileContext(int scenario, int descriptor, Log log)
        : _scenario(scenario), _descriptor(descriptor), _log(std::move(log)) {}
    /// Every problem with the results file ends in a context without one.
    static std::unique_ptr<TestlabFileContext> Create(const TestlabLaunch& launch, const Log& log);

    int Scenario() const override { return _scenario; }
    TestlabResultsStream Results() const override { return TestlabResultsStream(_descriptor, _log); }
    void Done() override {}
    int Descriptor() const { return _descriptor; }

private:
    int _scenario;
    int _descriptor;
    Log _log;
};

struct TestlabScenario {
    QUARN_VALUE(TestlabScenario)

    std::string Label;
    std::string Name;  ///< The key of a scenario component.

    bool operator==(const TestlabScenario&) const = default;
};

struct TestlabSettings : Record, ISettingsMergable<TestlabSettings> {
    QUARN_RECORD(TestlabSettings, Record)

    std::string MainScene;
    int DefaultEditorScenarioIndex = 0;  ///< 1-based, for a launch that names no valid scenario.
    std::optional<std::vector<TestlabScenario>> Scenarios;

    void MergeSettings(const TestlabSettings& other) override;
};

namespace Testlab {

std::unique_ptr<ITestlabContext> MakeContext(const Log& log);
TestlabScenario GetScenario(const ITestlabContext& context);
/// Throws std::invalid_argument or std::out_of_range for a missing list or a number outside it; 1 is the first.
TestlabScenario GetScenarioFromSettings(const TestlabSettings* settings, int scenarioIndex);

}  // namespace Testlab

}  // namespace Quarn::Corvane
