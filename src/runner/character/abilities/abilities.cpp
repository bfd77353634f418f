/*
 * Describes the authored fields of abilities for reflection and implements the state that changes
 * at run time: users, the speed share and the glide. A glide's tween feeds its progress into
 * `UpdateDynamicGravity`, whose result the motor sees through `Gravity` while the glide is on.
 */
#include "runner/character/abilities/abilities.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterAbilityBlueprint) { QUARN_FIELD(_abilityId); }

QUARN_DESCRIBE_VALUE(MovementOverrides) {
    QUARN_FIELD(MinSpeedAddition);
    QUARN_FIELD(MaxSpeedAddition);
    QUARN_FIELD(Gravity);
    QUARN_FIELD(GravityMultiplier);
}

QUARN_DESCRIBE_VALUE(JumpOverrides) {
    QUARN_FIELD(JumpLimit);
    QUARN_FIELD(JumpHeight);
    QUARN_FIELD(JumpHeightMultiplier);
    QUARN_FIELD(AirJumpHeight);
    QUARN_FIELD(JumpCurveOverride);
}

QUARN_DESCRIBE_VALUE(LaneChangeOverrides) { QUARN_FIELD(LaneChangeDuration); }

QUARN_DESCRIBE_VALUE(CollisionOverrides) {
    QUARN_FIELD(ColliderHeight);
    QUARN_FIELD(ColliderHeightMultiplier);
    QUARN_FIELD(NoLowerCollision);
    QUARN_FIELD(NoCornerCollision);
}

QUARN_DESCRIBE_VALUE(RollOverrides) { QUARN_FIELD(DiveSpeed); }

QUARN_DESCRIBE_VALUE(GliderOverrides) {
    QUARN_FIELD(GlideTime);
    QUARN_FIELD(GlidingCurve);
    QUARN_FIELD(Gravity);
    QUARN_FIELD(MinSpeedAddition);
    QUARN_FIELD(MaxSpeedAddition);
    QUARN_FIELD(GravityMultiplier);
}

QUARN_DESCRIBE(MovementAbility) { QUARN_FIELD(Overrides); }
QUARN_DESCRIBE(JumpAbility) { QUARN_FIELD(Overrides); }
QUARN_DESCRIBE(LaneChangeAbility) { QUARN_FIELD(Overrides); }
QUARN_DESCRIBE(CollisionAbility) { QUARN_FIELD(Overrides); }
QUARN_DESCRIBE(RollAbility) { QUARN_FIELD(Overrides); }
QUARN_DESCRIBE(GliderAbility) { QUARN_FIELD(Overrides); }

void CharacterAbilityInstance::RegisterUser(const void* user) {
    // A repeated user raises no event, so listeners hear real changes of the count only.
    if (std::ranges::find(_users, user) != _users.end()) return;
    _users.push_back(user);
    UserCountChanged.Raise(UserCount());
}

void CharacterAbilityInstance::UnregisterUser(const void* user) {
    if (std::erase(_users, user) > 0) UserCountChanged.Raise(UserCount());
}

void MovementAbilityInstance::SetT(float t) { _t = Math::Clamp01(t); }

void MovementAbilityInstance::Initialize(const MovementOverrides& overrides) {
    AbilityInstanceOf::Initialize(overrides);
    // New values start without their speed additions; `SetT` must be called again to bring them
    // in.
    _t = 0.0f;
}

void GliderAbilityInstance::StartGlide() {
    // A glide that is still running would otherwise go on writing to `_gravity` beside the new
    // one.
    _glide.Kill();
    _glide = Tweens::Progress(nullptr, Overrides.GlideTime, [this](float t) { UpdateDynamicGravity(t); });
    // Sets the value for the start of the curve before gravity is switched on, without waiting for
    // the tween.
    UpdateDynamicGravity(0.0f);
    _gravity.On = true;
}

void GliderAbilityInstance::EndGlide() {
    _glide.Kill();
    _gravity.On = false;
}

void GliderAbilityInstance::UpdateDynamicGravity(float t) {
    // With gravity -100, a curve value of 0.5 gives -50. A value of 0 would give no pull, so the
    // smaller number, -0.01, is taken.
    _gravity.Value = std::min(Overrides.Gravity.Value * Overrides.GlidingCurve.Evaluate(t), -0.01f);
}

}  // namespace Quarn::Corvane
