/*
 * Holds the authored values of each kind of ability and the run-time objects through which the
 * motor reads them. An instance copies its blueprint's values and id, so changing it leaves the
 * blueprint as authored. Getters read the current `Overrides` on each call, and the motor joins
 * the answers of all abilities in use. Movement and glider instances add state of their own: a
 * share that scales speed, and a gravity that follows a curve during a glide.
 */
#pragma once

#include "engine/tween/tween.h"
#include "runner/character/abilities/character_ability.h"

// Each kind of ability is a record of overrides, a blueprint that holds one, and an instance that holds a copy.
// In content: `{type: JumpAbility, abilityId: sneakers, overrides: {jumpHeight: 32}}`.
namespace Quarn::Corvane {

/// An instance made from a blueprint or from explicit values, which can be changed while it is in use.
template <class Blueprint>
class AbilityInstanceOf : public CharacterAbilityInstance {
public:
    using Values = decltype(Blueprint::Overrides);

    explicit AbilityInstanceOf(const Blueprint& blueprint)
        : AbilityInstanceOf(blueprint.Overrides, blueprint.AbilityID()) {}
    // Takes values that come from no blueprint. The id still has to be unique, because a second
    // ability with the same id is not registered.
    AbilityInstanceOf(Values overrides, std::string abilityId)
        : CharacterAbilityInstance(std::move(abilityId)), Overrides(std::move(overrides)) {}

    // Replaces every value at once but keeps the id and the users. A kind with state that depends
    // on the values overrides this to reset it.
    virtual void Initialize(const Values& overrides) { Overrides = overrides; }

    // May be written directly. No event is raised: the next call of a getter simply returns the
    // new value.
    Values Overrides;
};

struct MovementOverrides {
    QUARN_VALUE(MovementOverrides)

    ToggleFloat MinSpeedAddition;
    // The additions of all movement abilities in use are summed and added to the configured speed.
    ToggleFloat MaxSpeedAddition;
    // Replaces the configured gravity when on. Among several, the most negative wins.
    ToggleFloat Gravity{{.Value = -100.0f}};
    ToggleFloat GravityMultiplier{{.Value = 1.0f}};
};

// Can be read as an `IMovementAbility` itself and then gives the speed additions in full, where an
// instance gives the share set by `SetT`.
class MovementAbility : public CharacterAbilityBlueprint, public IMovementAbility {
    QUARN_OBJECT(MovementAbility, CharacterAbilityBlueprint)

public:
    ToggleFloat MinSpeedAddition() const override { return Overrides.MinSpeedAddition; }
    ToggleFloat MaxSpeedAddition() const override { return Overrides.MaxSpeedAddition; }
    ToggleFloat Gravity() const override { return Overrides.Gravity; }
    ToggleFloat GravityMultiplier() const override { return Overrides.GravityMultiplier; }

    MovementOverrides Overrides;
};

class MovementAbilityInstance : public AbilityInstanceOf<MovementAbility>, public IMovementAbility {
public:
    using AbilityInstanceOf::AbilityInstanceOf;

    /// The share of the speed additions that applies. It is 0 at first and after `Initialize`.
    void SetT(float t);
    void Initialize(const MovementOverrides& overrides) override;

    ToggleFloat MinSpeedAddition() const override { return Scaled(Overrides.MinSpeedAddition); }
    ToggleFloat MaxSpeedAddition() const override { return Scaled(Overrides.MaxSpeedAddition); }
    ToggleFloat Gravity() const override { return Overrides.Gravity; }
    ToggleFloat GravityMultiplier() const override { return Overrides.GravityMultiplier; }

private:
    // `On` is passed through unchanged, so at share 0 an addition still counts but adds 0. An
    // addition of 8 at share 0.25 gives 2.
    ToggleFloat Scaled(ToggleFloat addition) const { return {{addition.On, addition.Value * _t}}; }

    // Kept from 0 to 1 by `SetT`. A new instance adds no speed until that is called.
    float _t = 0.0f;
};

struct JumpOverrides {
    QUARN_VALUE(JumpOverrides)

    ToggleInt JumpLimit{{.Value = 1}};
    ToggleFloat JumpHeight{{.Value = 3.0f}};
    // Scales ground and air jumps alike. Those of several abilities are added: 1.5 and 2 give 3.5.
    ToggleFloat JumpHeightMultiplier{{.Value = 1.0f}};
    ToggleFloat AirJumpHeight{{.Value = 3.0f}};
    // Curves cannot be joined, so the ability registered first among those in use that have one on
    // decides.
    ToggleAnimationCurve JumpCurveOverride{{.Value = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)}};
};

class JumpAbility : public CharacterAbilityBlueprint {
    QUARN_OBJECT(JumpAbility, CharacterAbilityBlueprint)

public:
    JumpOverrides Overrides;
};

class JumpAbilityInstance : public AbilityInstanceOf<JumpAbility>, public IJumpAbility {
public:
    using AbilityInstanceOf::AbilityInstanceOf;

    ToggleInt JumpLimit() const override { return Overrides.JumpLimit; }
    ToggleFloat JumpHeight() const override { return Overrides.JumpHeight; }
    ToggleFloat JumpHeightMultiplier() const override { return Overrides.JumpHeightMultiplier; }
    ToggleFloat AirJumpHeight() const override { return Overrides.AirJumpHeight; }
    // Returns a reference, because the motor passes on a pointer to the curve inside `Overrides`.
    // That pointer is valid only while this instance lives, and its curve changes with
    // `Initialize`.
    const ToggleAnimationCurve& JumpCurveOverride() const override { return Overrides.JumpCurveOverride; }
};

// The shortest duration among the abilities in use wins: 0.3 beats 0.5.
struct LaneChangeOverrides {
    QUARN_VALUE(LaneChangeOverrides)

    ToggleFloat LaneChangeDuration{{.Value = 0.5f}};
};

class LaneChangeAbility : public CharacterAbilityBlueprint {
    QUARN_OBJECT(LaneChangeAbility, CharacterAbilityBlueprint)

public:
    LaneChangeOverrides Overrides;
};

class LaneChangeAbilityInstance : public AbilityInstanceOf<LaneChangeAbility>, public ILaneChangeAbility {
public:
    using AbilityInstanceOf::AbilityInstanceOf;

    ToggleFloat LaneChangeDuration() const override { return Overrides.LaneChangeDuration; }
};

// The greatest height wins. Each flag that is on takes part in a logical "and", so one ability
// with the value false outvotes others with true.
struct CollisionOverrides {
    QUARN_VALUE(CollisionOverrides)

    ToggleFloat ColliderHeight{{.Value = 2.0f}};
    ToggleFloat ColliderHeightMultiplier{{.Value = 1.0f}};
    ToggleBool NoLowerCollision;
    ToggleBool NoCornerCollision;
};

class CollisionAbility : public CharacterAbilityBlueprint {
    QUARN_OBJECT(CollisionAbility, CharacterAbilityBlueprint)

public:
    CollisionOverrides Overrides;
};

class CollisionAbilityInstance : public AbilityInstanceOf<CollisionAbility>, public ICollisionAbility {
public:
    using AbilityInstanceOf::AbilityInstanceOf;

    ToggleFloat ColliderHeight() const override { return Overrides.ColliderHeight; }
    ToggleFloat ColliderHeightMultiplier() const override { return Overrides.ColliderHeightMultiplier; }
    ToggleBool NoLowerCollision() const override { return Overrides.NoLowerCollision; }
    ToggleBool NoCornerCollision() const override { return Overrides.NoCornerCollision; }
};

// Dive speeds add up and together replace the configured one: two of -90 give -180.
struct RollOverrides {
    QUARN_VALUE(RollOverrides)

    ToggleFloat DiveSpeed{{.Value = -90.0f}};
};

class RollAbility : public CharacterAbilityBlueprint {
    QUARN_OBJECT(RollAbility, CharacterAbilityBlueprint)

public:
    RollOverrides Overrides;
};

class RollAbilityInstance : public AbilityInstanceOf<RollAbility>, public IRollAbility {
public:
    using AbilityInstanceOf::AbilityInstanceOf;

    ToggleFloat DiveSpeed() const override { return Overrides.DiveSpeed; }
};

struct GliderOverrides {
    QUARN_VALUE(GliderOverrides)

    float GlideTime = 1.5f;  ///< Seconds.
    /// The share of `Gravity` that pulls, over the glide's time from 0 to 1.
    AnimationCurve GlidingCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    ToggleFloat Gravity{{.Value = -100.0f}};  ///< Only its value counts: it is on during a glide.
    // Unlike those of a movement instance, the glider's additions are not scaled, and they apply
    // outside a glide too while the ability has a user.
    ToggleFloat MinSpeedAddition;
    ToggleFloat MaxSpeedAddition;
    ToggleFloat GravityMultiplier{{.Value = 1.0f}};
};

// Offers no `IMovementAbility`, since its gravity depends on whether a glide is running, which
// just the instance knows.
class GliderAbility : public CharacterAbilityBlueprint {
    QUARN_OBJECT(GliderAbility, CharacterAbilityBlueprint)

public:
    GliderOverrides Overrides;
};

// Enters the motor's list of movement abilities through `IMovementAbility`, so its values are
// joined with those of any `MovementAbilityInstance`.
class GliderAbilityInstance : public AbilityInstanceOf<GliderAbility>, public IMovementAbility {
public:
    using AbilityInstanceOf::AbilityInstanceOf;
    // The tween's callback holds a bare `this`, so it must not outlive the instance.
    ~GliderAbilityInstance() override { _glide.Kill(); }

    // May be called during a glide, which then starts again from 0.
    void StartGlide();
    void EndGlide();
    /// Gravity follows the curve, but never stops pulling down.
    void UpdateDynamicGravity(float t);

    ToggleFloat MinSpeedAddition() const override { return Overrides.MinSpeedAddition; }
    ToggleFloat MaxSpeedAddition() const override { return Overrides.MaxSpeedAddition; }
    // Gives the value computed for the glide, not the authored one. After `EndGlide` it is off,
    // and the motor falls back to other abilities or its configuration.
    ToggleFloat Gravity() const override { return _gravity; }
    ToggleFloat GravityMultiplier() const override { return Overrides.GravityMultiplier; }

private:
    // `On` is written by `StartGlide` and `EndGlide`, `Value` by `UpdateDynamicGravity` alone.
    ToggleFloat _gravity;
    Tween _glide;
};

}  // namespace Quarn::Corvane
