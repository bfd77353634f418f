#include "foundation/state_machines/state_machine_scheduler.h"

#include "engine/reflection/describe.h"
#include "foundation/collections/lists.h"

namespace Quarn::Corvane::StateMachines {

QUARN_DESCRIBE(StateMachineScheduler) {}

void StateMachineScheduler::RegisterStateMachine(StateMachine& machine) {
    if (IsRegistered(machine)) return;
    _machines.emplace_back(&machine);
    _updates.AddListener(&machine, &StateMachine::Update);
}

void StateMachineScheduler::UnregisterStateMachine(const StateMachine& machine) {
    std::erase(_machines, &machine);
    _updates.RemoveListeners(&machine);
}

bool StateMachineScheduler::IsRegistered(const StateMachine& machine) const {
    return IListExtensions::Contains(_machines, &machine);
}

StateMachine* StateMachineScheduler::GetRegisteredMachine(int index) const {
    return index >= 0 && index < RegisteredMachinesCount() ? _machines[index].Get() : nullptr;
}

void StateMachineScheduler::OnUpdate() { _updates.RaiseGuarded(); }

}  // namespace Quarn::Corvane::StateMachines
