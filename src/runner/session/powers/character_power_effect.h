#pragma once

#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/powers/power.h"

namespace Quarn::Corvane {

class CharacterInfo;
class MainCharacterSystem;
class RunHoverboardEventPropagator;

/// An effect that works on the runner. Its two operations come strictly in turn, so that the second can undo the first.
class CharacterPowerEffect : public PowerEffect {
    QUARN_OBJECT(CharacterPowerEffect, PowerEffect)

public:
    void OnActivated() override;
    void OnDeactivated() override;

protected:
    virtual void Apply() = 0;
    /// Whatever listens through `WhileApplied` has been cut off already.
    virtual void Undo() {}

    /// The owner for listeners that end with the activation.
    Scope* WhileApplied() { return &_applied; }
    MainCharacterSystem& CharacterSystem() const { return *_characterSystem; }
    CharacterInfo& Character() const;
    CharacterMotor& Motor() const;
    /// Of the board that the runner has now; null without one.
    RunHoverboardEventPropagator* BoardPropagator() const;
    /// Tells the board that a jump or a double jump has started.
    void ForwardJump(RunHoverboardEventPropagator* board) const;

    /// Gives the motor the blueprint's ability, unless it has it, and registers as a user.
    template <class Instance, class Blueprint>
    std::shared_ptr<Instance> UseAbility(const Blueprint& blueprint) {
        auto ability = Motor().Abilities()->AddAbility(std::make_shared<Instance>(blueprint));
        ability->RegisterUser(this);
        return ability;
    }

private:
    Ref<MainCharacterSystem> _characterSystem;
    bool _isApplied = false;
    Scope _applied;
};

}  // namespace Quarn::Corvane
