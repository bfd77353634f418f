#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace Quarn {
class Animator;
}  // namespace Quarn

namespace Quarn::Corvane {

class CharacterInfo;
class TeleportEffectController;

/// On the root of a board's run model: passes the ride's moments on to the model, and owns its teleport effect.
class RunHoverboardEventPropagator : public Component {
    QUARN_OBJECT(RunHoverboardEventPropagator, Component)

public:
    Animator* HoverboardAnimator() const { return _animator; }

    void StartGlide() { _startGlide.Raise(); }
    void EndGlide() { _endGlide.Raise(); }
    void Jump() { _jump.Raise(); }
    void DoubleJump() { _doubleJump.Raise(); }
    void Land() { _land.Raise(); }
    void LaneChangeStarted() { _laneChangedStarted.Raise(); }
    void LaneChangeFinished() { _laneChangedFinished.Raise(); }

    /// Makes the teleport effect, if the board has one, and `Cleanup` destroys it.
    void Initialize(CharacterInfo* character);
    void Cleanup();
    void StartEffects(CharacterInfo* character);
    void PauseEffects();

private:
    Ref<Animator> _animator;
    BoundEvent<> _laneChangedStarted;
    BoundEvent<> _laneChangedFinished;
    BoundEvent<> _startGlide;
    BoundEvent<> _endGlide;
    BoundEvent<> _doubleJump;
    BoundEvent<> _jump;
    BoundEvent<> _land;
    Ref<TeleportEffectController> _teleportVFXTemplate;
    Ref<TeleportEffectController> _teleportVFX;
};

}  // namespace Quarn::Corvane
