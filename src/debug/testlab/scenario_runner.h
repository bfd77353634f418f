#pragma once

#include <map>
#include <string>
#include <vector>

#include "debug/testlab/testlab.h"
#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class TestLabAbstractScenario;

/// Runs the scenario that the test lab asked for, writes what it measured to the lab's results file, and quits.
class TestLabScenarioRunner : public Component {
    QUARN_OBJECT(TestLabScenarioRunner, Component)

public:
    static std::vector<std::string> SplitData(const std::string& data, size_t maxCharacters);
    /// Writes the whole document; false when a write failed.
    static bool WriteResults(const ITestlabContext& context, const std::string& json);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    Task<> Execute(std::unique_ptr<ITestlabContext> context, Log log, CancellationToken token);
    void OnQuitting();

    std::shared_ptr<CancellationSource> _source;
    Log _log;
    std::map<std::string, Ref<TestLabAbstractScenario>> _scenariosMap;
};

}  // namespace Quarn::Corvane
