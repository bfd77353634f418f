#pragma once

#include <vector>

#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "runner/character/death_cause.h"

namespace Quarn::Corvane {

class CharacterMotor;
class CharacterTrigger;
class TutorialSystem;

QUARN_ENUM(StumbleType, Normal, Minor, Boundary);

/// Chooses the animation and the sound of a stumble.
struct StumbleData {
    Corvane::StumbleType StumbleType = Corvane::StumbleType::Normal;
    VerticalImpactType VerticalHit = VerticalImpactType::Unknown;
    HorizontalImpactType HorizontalHit = HorizontalImpactType::Unknown;
};

/// Decides what a crash does. A stumble lasts a while, and a second one in that time kills.
class CharacterStumble : public Component {
    QUARN_OBJECT(CharacterStumble, Component)

public:
    QUARN_NESTED_ENUM(State, Normal, Stumbling, StumblingToDeath, Killed, Invincible, Reviving);
    using DeathCauseEvent = BoundEvent<DeathCause>;

    /// At the start of a run, which may begin with the pursuers close behind.
    void InitializeStumble();
    /// Alive and well. The owners stay registered.
    void ResetStumbleState();
    /// Each frame of a run.
    void UpdateStumbleState();

    void Stumble(DeathCause cause);
    /// Unless the runner is invincible, is revived by an owner, or is rewound by the tutorial.
    void Kill(DeathCause cause);
    void RecoverIfStumbling();
    /// For a moment after this stumbles are ignored, though a kill still kills.
    void Revive();
    void ExecuteAutoRevive();

    /// No crash does harm while there is an owner. An owner is only an identity.
    void AddInvincibilityOwner(const void* owner, bool allowSafeStumble = false);
    void RemoveInvincibilityOwner(const void* owner);
    /// A kill becomes a revive while there is an owner.
    void SetAutoRevive(const void* power, bool enable);
    void AddAutoReviveOwner(const void* owner);
    void RemoveAutoReviveOwner(const void* owner);
    bool IsAutoReviveEnabled() const { return !_autoreviveOwners.empty(); }

    State CurrentState() const { return _state; }
    bool IsAlive() const { return _isAlive.Value(); }
    bool HeadstartAllowed() const;
    StumbleType GetStumbleType(const DeathCause& cause) const;
    StumbleData GetStumbleData(const DeathCause& cause) const;

    DeathCauseEvent OnStumble;  ///< Also for the second one.
    BoundEvent<> OnStumbleRecovered;
    BoundEvent<> OnStumbleReset;
    DeathCauseEvent OnKilled;
    DeathCauseEvent OnAutoRevive;

    DeathCause LastDeathCause;     ///< Of the last kill or second stumble.
    float StumbleDuration = 0.0f;  ///< Seconds; set anew for each run.

private:
    bool IsStumbling() const { return _state == State::Stumbling || _state == State::StumblingToDeath; }
    void StartTimedState(State state);
    void Die(DeathCause cause);

    Ref<EventChannel> _characterCaughtEvent;
    Ref<EventChannel> _characterStumbleEvent;
    Ref<EventChannel> _characterHitByMovingTrainEvent;
    Ref<EventChannel> _playerAutoReviveEvent;
    BoolReference _isAlive;
    bool _startStumbled = true;
    float _stumbleDuration = 5.0f;
    float _stumbleToDeathDuration = 0.2f;
    float _postReviveInvincibilityDuration = 1.0f;
    std::vector<Ref<EntityType>> _stumbleEntities;  ///< Those that cause only a minor stumble.
    Ref<EntityType> _movingTrainType;
    std::vector<Ref<DeathAnimationSet>> _possibleDeathAnimations;
    Ref<TutorialSystem> _tutorialSystem;

    State _state = State::Normal;
    float _stumbleTimer = 0.0f;
    std::vector<const void*> _invincibleOwners;
    std::vector<const void*> _autoreviveOwners;
};

/// Trips the runner who passes through a trigger.
class StumbleTrigger : public Component {
    QUARN_OBJECT(StumbleTrigger, Component)

protected:
    void OnCreate() override;

private:
    void OnCharacterEnter(CharacterMotor* motor);

    Ref<CharacterTrigger> _trigger;
    DeathCauseType _deathCauseType = DeathCauseType::Unknown;
    Ref<EntityType> _entityType;
};

}  // namespace Quarn::Corvane
