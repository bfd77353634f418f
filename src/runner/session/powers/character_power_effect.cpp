/*
 * Turns a power's notices into one application and one undoing at a time, and gives the effects
 * their way to the runner, the motor and the current board.
 */
#include "runner/session/powers/character_power_effect.h"

#include "engine/reflection/describe.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/character/character_props_controller.h"
#include "runner/character/character_info.h"
#include "runner/session/boards/hoverboard_event_propagator.h"
#include "runner/session/main_character_system.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterPowerEffect) { QUARN_FIELD(_characterSystem, Required); }

void CharacterPowerEffect::OnActivated() {
    if (!std::exchange(_isApplied, true)) Apply();
}

void CharacterPowerEffect::OnDeactivated() {
    // `Power::Reset` deactivates inactive powers too, so there may be nothing to undo.
    if (!std::exchange(_isApplied, false)) return;
    // Listeners go first, so that none can react while `Undo` takes the effect apart.
    _applied.Reset();
    Undo();
}

CharacterInfo& CharacterPowerEffect::Character() const { return *Ref(_characterSystem->MainCharacter()); }
CharacterMotor& CharacterPowerEffect::Motor() const { return *Character().Motor(); }

RunHoverboardEventPropagator* CharacterPowerEffect::BoardPropagator() const {
    const Node* board = Character().Graphics()->PropsController()->CurrentHoverboard();
    return board ? board->GetComponentInChildren<RunHoverboardEventPropagator>() : nullptr;
}

void CharacterPowerEffect::ForwardJump(RunHoverboardEventPropagator* board) const {
    if (!board) return;
    // Off the ground without an air jump still counts as a plain jump.
    if (Motor().Grounded() || !Motor().IsAirJumping()) {
        board->Jump();
    } else {
        board->DoubleJump();
    }
}

}  // namespace Quarn::Corvane
