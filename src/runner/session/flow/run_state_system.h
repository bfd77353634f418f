#pragma once

#include "foundation/systems/system_provider.h"
#include "foundation/visual_state_machine/schematic_container.h"
#include "foundation/visual_state_machine/state_machine.h"

namespace Quarn::Corvane {

/// Runs the state machine that takes the game from the menu through a run and back (data/run/states.yaml).
class RunStateSystem : public ConfigAssetSystem {
    QUARN_OBJECT(RunStateSystem, ConfigAssetSystem)

public:
    /// Starts loading the world. The other systems of the run must be initialized first.
    void Initialize() override;
    void Update() { _stateMachine->Update(); }

    bool IsRunning() const { return _stateMachine != nullptr; }
    /// Such as "MainMenu" or "Playing"; empty before `Initialize`.
    std::string CurrentStateName() const;
    /// Forgets the signals that came in a state which had no use for them.
    void ClearTriggers();

private:
    Ref<VisualStateMachine::StateMachineSchematicContainer> _schematicContainer;
    std::unique_ptr<VisualStateMachine::StateMachine> _stateMachine;
};

}  // namespace Quarn::Corvane
