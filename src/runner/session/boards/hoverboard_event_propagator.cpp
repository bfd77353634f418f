/*
 * Manages a board's teleport effect as a single instance made from an optional template; without a
 * template there is nothing to start or stop.
 */
#include "runner/session/boards/hoverboard_event_propagator.h"

#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "presentation/effects/teleport_effects.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunHoverboardEventPropagator) {
    QUARN_FIELD(_animator);
    QUARN_FIELD(_laneChangedStarted);
    QUARN_FIELD(_laneChangedFinished);
    QUARN_FIELD(_startGlide);
    QUARN_FIELD(_endGlide);
    QUARN_FIELD(_doubleJump);
    QUARN_FIELD(_jump);
    QUARN_FIELD(_land);
    QUARN_FIELD(_teleportVFXTemplate);
}

void RunHoverboardEventPropagator::Initialize(CharacterInfo* character) {
    // A repeated call must not leave the previous instance behind, as the member holds only one.
    Cleanup();
    if (_teleportVFXTemplate) _teleportVFX = Instantiate(_teleportVFXTemplate);
    StartEffects(character);
}

void RunHoverboardEventPropagator::Cleanup() {
    if (!_teleportVFX) return;
    _teleportVFX->Cleanup();
    Destroy(_teleportVFX->GetNode());
    _teleportVFX = nullptr;
}

void RunHoverboardEventPropagator::StartEffects(CharacterInfo* character) {
    if (_teleportVFX) _teleportVFX->Initialize(character);
}

void RunHoverboardEventPropagator::PauseEffects() {
    // The instance is kept, so `StartEffects` can start it again, whereas `Cleanup` destroys it.
    if (_teleportVFX) _teleportVFX->Cleanup();
}

}  // namespace Quarn::Corvane
