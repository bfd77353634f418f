/*
 * Lets a script read the state, score and coins of a run, with null when the state system is not
 * running or the runner manager is absent.
 */
#include "app/app_managers.h"
#include "drive/command.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/flow/run_state_system.h"

namespace Quarn::Corvane {
namespace {

JsonValue RunState() {
    const auto* states = SystemProvider::GetSystem<RunStateSystem>();
    return states && states->IsRunning() ? JsonValue(states->CurrentStateName()) : JsonValue(nullptr);
}

JsonValue OfTheRun(RunVariableGroup RunSessionData::* quantity) {
    // CoreRunner() is reached only once the service is known to exist.
    if (!FindService<CoreRunnerManager>()) return nullptr;
    return (AppManagers::CoreRunner().RunSessionData().*quantity).Current.Value();
}

const DriveValue values[] = {{"runState", RunState},
                             {"score", [] { return OfTheRun(&RunSessionData::Points); }},
                             {"coins", [] { return OfTheRun(&RunSessionData::Coins); }}};

}  // namespace
}  // namespace Quarn::Corvane
