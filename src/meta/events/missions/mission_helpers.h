#pragma once

#include <string_view>

#include "foundation/events/event_channel.h"
#include "foundation/systems/system_provider.h"
#include "meta/events/mission_types.h"
#include "runner/character/motor/character_motor_events.h"

namespace Quarn::Corvane {

class CharacterInfo;
class EntityType;
class MainCharacterSystem;
class ProfileModel;
enum class RewardOrigin : int32_t;
enum class RewardState : int32_t;
struct Currency;
struct DeathCause;

/// Turns what happens in the game into counts of mission targets. Any of its channels may be empty.
class MissionTargetHelper : public ConfigAssetSystem {
    QUARN_OBJECT(MissionTargetHelper, ConfigAssetSystem)

public:
    /// Safe to repeat.
    void Initialize() override;

    /// Each frame of a run. Fractions of a second carry over, also into the next run.
    void HandleRunTime(float seconds);
    void HandleCharacterJump(const CharacterMotorEvents::JumpEventData& jump);
    void HandleCharacterRoll() { Notify(MissionTarget::Roll, 1); }
    void HandleCharacterLand();
    void HandleCharacterChangedLane() { Reset(MissionTarget::StayInLane); }
    void HandleCharacterStumble(const DeathCause& cause);

    void HandlePickup(MissionTarget target, bool isPowerup);
    void HandleEvent(MissionTarget target, int amount) { Notify(target, amount); }
    /// Counts a rise for the one target and a fall for the other.
    void HandleVariable(int amount, MissionTarget increaseTarget, MissionTarget decreaseTarget);
    /// Both ignore `None`.
    void Notify(MissionTarget target, int amount);
    void Reset(MissionTarget target);

    Event<MissionTarget, int> TargetUpdate;
    Event<MissionTarget> TargetReset;

private:
    void ListenToChannels();
    void ListenToProfile(ProfileModel* profile);
    void HandleCurrencyUpdated(const Currency& currency, int change, RewardOrigin origin);
    void HandleChallengeUpdated(const std::string& challengeId, RewardState state);

    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<EventChannelInt> _coinsCollectedEvent;
    Ref<EventChannel> _doubleScorePickedEvent;
    Ref<EventChannel> _jetpackPickedEvent;
    Ref<EventChannel> _keyPickedEvent;
    Ref<EventChannel> _magnetPickedEvent;
    Ref<EventChannel> _mysteryBoxPickedEvent;
    Ref<EventChannel> _pogoStickPickedEvent;
    Ref<EventChannel> _sneakersPickedEvent;
    Ref<EventChannel> _wordTokenPickedEvent;
    Ref<EventChannel> _missionSkipped;
    Ref<EventChannel> _blockerPassed;
    Ref<EntityType> _barrierType;
    Ref<EntityType> _bushType;
    Ref<EntityType> _lightType;
    Ref<EntityType> _trainType;
    Ref<EntityType> _movingTrainType;
    Ref<EntityType> _powerBoxType;

    Scope _subscriptions;
    Scope _profileSubscriptions;
    float _runTimeTotal = 0.0f;
    int _runTimeValue = 0;  ///< The whole seconds that have been reported.
};

/// Knows which mission conditions hold at this moment of the run. Any of its channels may be empty.
class MissionConditionHelper : public ConfigAssetSystem {
    QUARN_OBJECT(MissionConditionHelper, ConfigAssetSystem)

public:
    bool ConditionCheck(MissionCondition condition) const;
    /// Leaves only the conditions that ask for something not to happen; no lane holds.
    void ResetConditions() { _conditionMask = StartingConditions; }
    void ToggleOn(MissionCondition condition) { _conditionMask |= condition; }
    void ToggleOff(MissionCondition condition) { _conditionMask &= ~condition; }
    void Reset(MissionCondition condition);

    void HandleCharacterJump(const CharacterMotorEvents::JumpEventData& jump);
    void HandleCharacterRoll() { Reset(MissionCondition::WithoutRolls); }
    /// Takes the lane from where the runner is now.
    void HandleCharacterChangedLane();

    /// The thing that the condition forbids has happened. The condition goes on holding; its missions start again.
    Event<MissionCondition> ConditionReset;

protected:
    void OnLoaded() override;

private:
    static constexpr MissionCondition StartingConditions =
        MissionCondition::WithoutCoins | MissionCondition::WithoutJumps | MissionCondition::WithoutRolls |
        MissionCondition::WithoutPowerups | MissionCondition::WithoutScoreBooster;

    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<EventChannel> _scoreBoosterAdded;
    Ref<EventChannel> _coinPickedEvent;
    Ref<EventChannel> _doubleJumpPickedEvent;
    Ref<EventChannel> _jetpackPickedEvent;
    Ref<EventChannel> _magnetPickedEvent;
    Ref<EventChannel> _pogoStickPickedEvent;
    Ref<EventChannel> _sneakersPickedEvent;
    Ref<EventChannel> _jetpackEnabledEvent;
    Ref<EventChannel> _jetpackDisabledEvent;
    Ref<EventChannel> _magnetEnabledEvent;
    Ref<EventChannel> _magnetDisabledEvent;
    Ref<EventChannel> _pogoStickEnabledEvent;
    Ref<EventChannel> _pogoStickDisabledEvent;
    Ref<EventChannel> _sneakersEnabledEvent;
    Ref<EventChannel> _sneakersDisabledEvent;

    MissionCondition _conditionMask = StartingConditions;
};

}  // namespace Quarn::Corvane
