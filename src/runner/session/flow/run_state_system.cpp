/*
 * Builds the run's state machine from its schematic and evaluates it once at the start, after
 * which its current state can be named and its triggers reset.
 */
#include "runner/session/flow/run_state_system.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunStateSystem) { QUARN_FIELD(_schematicContainer); }

void RunStateSystem::Initialize() {
    // Without a schematic the machine stays null, and `IsRunning` goes on answering false.
    if (!_schematicContainer) {
        EngineLog::Error("Run",
                         "No reference to Schematic Container - this is required for the State Machine to function.");
        return;
    }
    _stateMachine = _schematicContainer->Construct();
    _stateMachine->Evaluate();
}

std::string RunStateSystem::CurrentStateName() const {
    return _stateMachine ? _stateMachine->CurrentState()->ID() : "";
}

void RunStateSystem::ClearTriggers() { _stateMachine->ResetTriggers(); }

}  // namespace Quarn::Corvane
