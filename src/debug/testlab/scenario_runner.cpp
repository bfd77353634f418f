/*
 * Carries one test-lab session from launch to quit. Enabling collects the scenario components by
 * key, and starting launches a coroutine that picks one, awaits it, writes the results as JSON and
 * asks the application to quit. A scenario that is unknown or throws a standard exception still
 * leads to a results document, with the reason in it. Quitting cancels the token that the scenario
 * and the closing waits share.
 */
#include "debug/testlab/scenario_runner.h"

#include "debug/testlab/scenario.h"
#include "engine/core/errors.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "platform/platform.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TestLabScenarioRunner) {}

// Ten characters in pieces of 4 give lengths 4, 4 and 2, and empty data gives no pieces. With a
// step of zero the loop would never advance.
std::vector<std::string> TestLabScenarioRunner::SplitData(const std::string& data, size_t maxCharacters) {
    if (maxCharacters == 0) throw std::invalid_argument("pieces of no characters");
    std::vector<std::string> pieces;
    for (size_t start = 0; start < data.size(); start += maxCharacters)
        pieces.push_back(data.substr(start, maxCharacters));
    return pieces;
}

// Flushes after a failed write too, for the part that did go out. A context without a results file
// also yields true.
bool TestLabScenarioRunner::WriteResults(const ITestlabContext& context, const std::string& json) {
    const TestlabResultsStream stream = context.Results();
    const bool written = stream.Write(json);
    stream.Flush();
    return written;
}

void TestLabScenarioRunner::OnEnable() {
    _source = std::make_shared<CancellationSource>();
    _log = Log(LogChannels::Engine("TestLabRunner", LogLevel::Error | LogLevel::Warning));
    // The boot scene replaces the scenes it finds, and this one must see the scenario through.
    Scenes::KeepAcrossScenes(GetNode()->Root());
    // Enabling can happen again; keys left from the last time would then count as duplicates
    // below.
    _scenariosMap.clear();
    for (TestLabAbstractScenario* scenario : GetComponents<TestLabAbstractScenario>()) {
        if (!_scenariosMap.emplace(scenario->Key(), scenario).second) {
            throw std::invalid_argument("a second scenario has the key " + scenario->Key());
        }
    }
    Application::Current().OnQuit.AddListener(this, &TestLabScenarioRunner::OnQuitting);
}

void TestLabScenarioRunner::OnStart() { Execute(Testlab::MakeContext(_log), _log, _source->Token()); }

void TestLabScenarioRunner::OnQuitting() {
    _log.Info("Application quitting");
    _source->Cancel();
}

// The parameters are taken by value because the coroutine uses them after it has suspended, when
// the caller's temporaries are gone.
Task<> TestLabScenarioRunner::Execute(std::unique_ptr<ITestlabContext> context, Log log, CancellationToken token) {
    auto results = std::make_shared<TestLabScenarioResults>();
    results->ClientVersion = Platform::AppVersion();
    try {
        // A lab that asks for a scenario the game does not have learns so from the results. Only a launch that
        // names no scenario at all plays the default one.
        const auto settings = Settings::Fetch<TestlabSettings>();
        // With a default of 2, a launch number of 0 picks the second scenario. A negative or too
        // large number is passed on as it is, and the lookup throws into the handler below.
        const TestlabScenario scenario = Testlab::GetScenarioFromSettings(
            settings.get(), context->Scenario() == 0 ? settings->DefaultEditorScenarioIndex : context->Scenario());
        results->Name = scenario.Name;
        const auto found = _scenariosMap.find(scenario.Name);
        if (found == _scenariosMap.end() || !found->second) {
            results->InnerException = scenario.Name + " not found in the game";
            log.Warning(*results->InnerException);
        } else {
            log.Info(scenario.Name + " in progress");
            co_await found->second->Execute(results, token);
            log.Info(scenario.Name + " Completed");
        }
    } catch (const std::exception& error) {
        // Not rethrown: control goes on to the writing below, with whatever the scenario had put
        // into the shared results before it failed.
        results->InnerException = DescribeException(std::current_exception());
        log.Exception(error);
    }
    log.Info("Writing Results");
    results->SortStats();
    const std::string json = JsonApi::Serialize(*results);
    log.InfoFormat("Results Data size: {0}", json.size());
    if (WriteResults(*context, json)) log.Info("Results written");
    co_await Delay(TimeSpan::FromMilliseconds(5000), token);
    log.Info("Context Done");
    context->Done();
    co_await Delay(TimeSpan::FromMilliseconds(2000), token);
    log.Info("Quitting the test");
    Application::Current().RequestQuit();
}

}  // namespace Quarn::Corvane
