#pragma once

#include <vector>

#include "foundation/state_machines/state_machine.h"
#include "foundation/systems/singletons.h"

namespace Quarn::Corvane::StateMachines {

/// Updates the registered machines once a frame, in order of registration.
class StateMachineScheduler : public SingletonComponent<StateMachineScheduler> {
    QUARN_OBJECT(StateMachineScheduler, SingletonComponent<StateMachineScheduler>)

public:
    /// Ignores a machine that is registered already.
    void RegisterStateMachine(StateMachine& machine);
    void UnregisterStateMachine(const StateMachine& machine);
    bool IsRegistered(const StateMachine& machine) const;
    int RegisteredMachinesCount() const { return static_cast<int>(_machines.size()); }
    /// Null for an index out of range.
    StateMachine* GetRegisteredMachine(int index) const;

protected:
    void OnUpdate() override;

private:
    std::vector<Ref<StateMachine>> _machines;
    Event<> _updates;  ///< Lets a machine register or unregister others while it is updated.
};

}  // namespace Quarn::Corvane::StateMachines
