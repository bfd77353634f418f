#pragma once

#include "runner/character/abilities/abilities.h"
#include "runner/session/powers/character_power_effect.h"

namespace Quarn::Corvane {

class EnemySystem;
class ReviveSystem;

/// What every board does: it takes one crash in the runner's place, and breaks.
class HoverboardPowerEffect : public CharacterPowerEffect {
    QUARN_OBJECT(HoverboardPowerEffect, CharacterPowerEffect)

    void Apply() override;
    void Undo() override;
    void OnUpdate() override;
    void HandleAutoRevive();
    Routine BreakAndJump();

    Ref<ReviveSystem> _reviveSystem;
    Ref<EventChannel> _reviveEvent;
    Ref<FloatVariable> _cooldownVariable;  ///< The share of the cooldown that is left.
    bool _finished = false;                ///< This ride has taken its crash.
};

/// Passes the runner's moves on to the board's model.
class HoverboardVisualPowerEffect : public CharacterPowerEffect {
    QUARN_OBJECT(HoverboardVisualPowerEffect, CharacterPowerEffect)

public:
    /// The board answers only a landing at this vertical speed or below.
    static constexpr float LandEventTriggerThreshold = -20.0f;

private:
    void Apply() override;
    void OnEnable() override;
    void OnDisable() override;
    RunHoverboardEventPropagator* EventPropagator() const;
    void Forward(void (RunHoverboardEventPropagator::*moment)()) const;

    bool _selfSetup = false;  ///< It sits on a board and serves `_propagator` while enabled, without a power.
    Ref<RunHoverboardEventPropagator> _propagator;
};

/// A board power that has something to hold back while a jetpack or a pogo stick carries the runner.
class GroundedBoardPowerEffect : public CharacterPowerEffect {
    QUARN_OBJECT(GroundedBoardPowerEffect, CharacterPowerEffect)

protected:
    /// An override calls this too.
    void Apply() override;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

private:
    Ref<EventChannel> _jetpackEnabled;
    Ref<EventChannel> _jetpackDisabled;
    Ref<EventChannel> _pogostickEnabled;
    Ref<EventChannel> _pogostickDisabled;
};

/// Turns every fall into a glide.
class GliderPowerEffect : public GroundedBoardPowerEffect {
    QUARN_OBJECT(GliderPowerEffect, GroundedBoardPowerEffect)

    void Apply() override;
    void Undo() override;
    void Suspend() override { _gliderAbilityInstance->UnregisterUser(this); }
    void Resume() override { _gliderAbilityInstance->RegisterUser(this); }
    void StartGlide();
    void EndGlide();
    Routine StartGlideAfterThisFrame();

    Ref<EnemySystem> _enemySystem;
    Ref<GliderAbility> _gliderAbility;
    std::shared_ptr<GliderAbilityInstance> _gliderAbilityInstance;
};

/// Keeps the runner as low as in a roll.
class LowriderPowerEffect : public CharacterPowerEffect {
    QUARN_OBJECT(LowriderPowerEffect, CharacterPowerEffect)

    void Apply() override;
    void Undo() override;
};

/// Ramps extra speed in, and out again.
class SpeedupPowerEffect : public GroundedBoardPowerEffect {
    QUARN_OBJECT(SpeedupPowerEffect, GroundedBoardPowerEffect)

public:
    /// An expired power has no time left to ramp out.
    void OnDestroyed() override { Release(); }

private:
    void Apply() override;
    void Undo() override;
    void Suspend() override { ShowSpeedStripes(false); }
    void Resume() override { ShowSpeedStripes(true); }
    void ShowSpeedStripes(bool shown);
    void StartRamp(bool rising);
    Routine Ramp(bool rising);
    void AnnounceSpeed();
    void Release();

    Ref<MovementAbility> _speedAbility;
    bool _playSpeedStripes = true;
    float _speedAdjustmentDuration = 0.5f;
    Ref<EventChannel> _speedChangeEventChannel;
    RoutineHandle _speedRoutine;
    std::shared_ptr<MovementAbilityInstance> _abilityInstance;  ///< Null once it is released.
};

/// Zaps the runner from lane to lane.
class TeleportPowerEffect : public GroundedBoardPowerEffect {
    QUARN_OBJECT(TeleportPowerEffect, GroundedBoardPowerEffect)

    void Apply() override;
    void Undo() override;
    void Suspend() override;
    void Resume() override;
    void ReleaseAbilities();
    Routine InitializeBoardOnceShown();

    Ref<LaneChangeAbility> _laneChangeAbility;
    Ref<CollisionAbility> _collisionAbility;
    std::shared_ptr<LaneChangeAbilityInstance> _laneChangeAbilityInstance;
    std::shared_ptr<CollisionAbilityInstance> _collisionAbilityInstance;
    Ref<RunHoverboardEventPropagator> _board;
    RoutineHandle _waitForHoverboardRoutine;
};

}  // namespace Quarn::Corvane
