/*
 * Translates raw game signals into what missions are judged by: counts of targets, and the
 * conditions that hold at the moment. One half gathers event channels, the score, the wallet, the
 * challenges and the runner's handlers, and passes them through `Notify` and `Reset` to the
 * listeners of `TargetUpdate` and `TargetReset`. The other half keeps a bit mask of conditions and
 * raises `ConditionReset` when a forbidden thing happens. Neither half looks at the missions
 * themselves; that is left to whoever listens to these events.
 */
#include "meta/events/missions/mission_helpers.h"

#include <cmath>

#include "engine/reflection/describe.h"
#include "foundation/events/optional_channels.h"
#include "foundation/text/strings.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "presentation/character/character_graphics_controller.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "runner/character/character_info.h"
#include "runner/character/death_cause.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/main_character_system.h"
#include "runner/world/route/world_constants.h"

namespace Quarn::Corvane {
namespace {

using enum MissionTarget;

// The pair of targets that one currency feeds: a rise in the wallet counts for `collect`, a fall
// for `spend`.
struct WalletTargets {
    CurrencyType currency;
    MissionTarget collect;
    MissionTarget spend;
};

// A currency without a row here is ignored by `HandleCurrencyUpdated`, so a new currency needs a
// row before missions can count it.
constexpr WalletTargets TargetsByCurrency[] = {
    {CurrencyType::Coins, CollectCoins, SpendCoins},
    {CurrencyType::Keys, CollectKeys, SpendKeys},
    {CurrencyType::Hoverboards, CollectHoverboards, SpendHoverboards},
    {CurrencyType::HeadStarts, CollectHeadstarts, SpendHeadstarts},
    {CurrencyType::ScoreBoosters, CollectScoreBoosters, SpendScoreBoosters},
};

}  // namespace

// The character system is marked as required because `HandleCharacterLand` dereferences it without
// a check. The channels pass through `ListenIfSet` and the entity types through a null test in
// `HandleCharacterStumble`, so those may stay empty.
QUARN_DESCRIBE(MissionTargetHelper) {
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_coinsCollectedEvent);
    QUARN_FIELD(_doubleScorePickedEvent);
    QUARN_FIELD(_jetpackPickedEvent);
    QUARN_FIELD(_keyPickedEvent);
    QUARN_FIELD(_magnetPickedEvent);
    QUARN_FIELD(_mysteryBoxPickedEvent);
    QUARN_FIELD(_pogoStickPickedEvent);
    QUARN_FIELD(_sneakersPickedEvent);
    QUARN_FIELD(_wordTokenPickedEvent);
    QUARN_FIELD(_missionSkipped);
    QUARN_FIELD(_blockerPassed);
    QUARN_FIELD(_barrierType);
    QUARN_FIELD(_bushType);
    QUARN_FIELD(_lightType);
    QUARN_FIELD(_trainType);
    QUARN_FIELD(_movingTrainType);
    QUARN_FIELD(_powerBoxType);
    QUARN_METHOD(HandleCharacterJump);
    QUARN_METHOD(HandleCharacterRoll);
    QUARN_METHOD(HandleCharacterLand);
    QUARN_METHOD(HandleCharacterChangedLane);
    QUARN_METHOD(HandleCharacterStumble);
}

void MissionTargetHelper::Initialize() {
    _runTimeTotal = 0.0f;
    _runTimeValue = 0;
    // Dropping the earlier listeners first is what makes a repeated call harmless; otherwise each
    // event would be counted twice.
    _subscriptions.Reset();
    ListenToChannels();

    RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    // The lambda keeps a reference to the run data, so that object must live as long as the
    // subscription. A drop in score maps to `None` and is discarded by `Notify`.
    run.Points.Current.OnChanged.AddListener(&_subscriptions, [this, &run] {
        HandleVariable(run.Points.Current.Value() - run.PrevPointsEarned(), CollectScore, None);
    });
    AppManagers::Challenges().OnChallengeUpdated.AddListener(
        &_subscriptions, [this](const std::string& id, RewardState state) { HandleChallengeUpdated(id, state); });
    AppManagers::WordHunt().OnWordHuntCompleted.AddListener(&_subscriptions, [this] { Notify(CompleteWords, 1); });

    ProfileManager& profiles = AppManagers::Profiles();
    profiles.OnProfileLoaded.AddListener(&_subscriptions, [this](ProfileModel* profile) { ListenToProfile(profile); });
    // The event tells only of later loads, so a profile that is already there has to be picked up
    // by hand.
    if (profiles.Current()) ListenToProfile(profiles.Current());
}

void MissionTargetHelper::ListenToChannels() {
    // `isPowerup` makes the pickup count a second time, for `PickupPowerups`. A channel can feed
    // several targets, as the key channel does below.
    const auto count = [this](const Ref<EventChannel>& channel, MissionTarget target, bool isPowerup = false) {
        ListenIfSet(channel, &_subscriptions, [this, target, isPowerup] { HandlePickup(target, isPowerup); });
    };
    count(_doubleScorePickedEvent, PickupScoreMultiplers, true);
    count(_jetpackPickedEvent, PickupJetpacks, true);
    count(_magnetPickedEvent, PickupMagnets, true);
    count(_pogoStickPickedEvent, PickupPogoSticks, true);
    count(_sneakersPickedEvent, PickupSneakers, true);
    count(_keyPickedEvent, PickupKeys);
    count(_keyPickedEvent, CollectKeys);
    count(_mysteryBoxPickedEvent, PickupMysteryBoxes);
    count(_wordTokenPickedEvent, PickupWordTokens);
    count(_missionSkipped, SkipMissions);
    count(_blockerPassed, DodgeBarriers);

    ListenIfSet(_coinsCollectedEvent, &_subscriptions, [this](int coins) {
        Notify(PickupCoins, coins);
        Notify(CollectCoins, coins);
    });
}

void MissionTargetHelper::ListenToProfile(ProfileModel* profile) {
    // These listeners have a scope of their own so that a newly loaded profile replaces the
    // previous one without touching the other subscriptions. Without the reset, changes to the old
    // profile's wallet would still count.
    _profileSubscriptions.Reset();
    profile->Wallet().OnCurrencyUpdated.AddListener(&_profileSubscriptions,
                                                    [this](const Currency& currency, int change, RewardOrigin origin) {
                                                        HandleCurrencyUpdated(currency, change, origin);
                                                    });
    profile->Stats().OnHighScoreChanged.AddListener(&_profileSubscriptions, [this] { Notify(BeatHighScore, 1); });
}

void MissionTargetHelper::HandleCurrencyUpdated(const Currency& currency, int change, RewardOrigin origin) {
    // `PurchaseMissionSkip` pays with this origin when the skipped mission is itself about
    // spending coins, so that the price does not advance it.
    if (origin == RewardOrigin::MissionSkip) return;
    for (const WalletTargets& targets : TargetsByCurrency) {
        if (targets.currency == currency.CurrencyType) HandleVariable(change, targets.collect, targets.spend);
    }
}

// Reacts to a claimed tier of the daily challenge and to nothing else. With three tiers, the first
// and second claims raise `DailyChallengeClaim` alone; the third brings the claimed number up to
// the number of tiers and raises `DailyChallengeComplete` as well.
void MissionTargetHelper::HandleChallengeUpdated(const std::string& challengeId, RewardState state) {
    if (state != RewardState::Claimed || !IsEqualsIgnoreCasing(challengeId, ChallengeManager::DailyChallengeId)) return;
    Notify(DailyChallengeClaim, 1);
    const auto challenge = AppManagers::Challenges().GetChallenge(challengeId);
    if (challenge && std::ssize(challenge->RewardTiers) == challenge->NumClaimedReward()) {
        Notify(DailyChallengeComplete, 1);
    }
}

// Reports whole seconds as they fill up. With 2 seconds reported and a total of 2.9, a frame of
// 0.2 gives 3.1: the floor is 3, so 1 is notified and 3 is remembered. A long frame can report
// several seconds at once.
void MissionTargetHelper::HandleRunTime(float seconds) {
    _runTimeTotal += seconds;
    const int wholeSeconds = static_cast<int>(std::floor(_runTimeTotal));
    // `std::exchange` stores the new value and returns the old one, so the difference is just what
    // has not been reported yet.
    if (wholeSeconds > _runTimeValue) Notify(StayInLane, wholeSeconds - std::exchange(_runTimeValue, wholeSeconds));
}

void MissionTargetHelper::HandleCharacterJump(const CharacterMotorEvents::JumpEventData& jump) {
    // Jumps that the player did not trigger do not count.
    if (jump.IsUserTriggeredJump) Notify(Jump, 1);
}

void MissionTargetHelper::HandleCharacterLand() {
    const CharacterInfo* runner = _mainCharacterSystem->MainCharacter();
    if (runner && runner->Graphics() && runner->Graphics()->LandedOnTrain()) Notify(BoardTrain, 1);
}

void MissionTargetHelper::HandleCharacterStumble(const DeathCause& cause) {
    // The null test comes first, so a type that was left empty matches nothing.
    const auto hit = [&cause](const EntityType* type) { return type && SameKey(cause.EntityType, type); };
    // The first match wins, so one stumble counts for at most one target. Power boxes count as
    // bushes, and moving trains as trains.
    if (hit(_barrierType)) {
        Notify(StumbleIntoBarriers, 1);
    } else if (hit(_bushType) || hit(_powerBoxType)) {
        Notify(StumbleIntoBushes, 1);
    } else if (hit(_lightType)) {
        Notify(StumbleIntoLights, 1);
    } else if (hit(_trainType) || hit(_movingTrainType)) {
        Notify(StumbleIntoTrains, 1);
    }
}

void MissionTargetHelper::HandlePickup(MissionTarget target, bool isPowerup) {
    Notify(target, 1);
    if (isPowerup) Notify(PickupPowerups, 1);
}

// The sign picks the target and the size is passed on as a positive amount: a change of -50 coins
// becomes 50 for `SpendCoins`. A change of 0 goes to the decrease target with amount 0.
void MissionTargetHelper::HandleVariable(int amount, MissionTarget increaseTarget, MissionTarget decreaseTarget) {
    Notify(amount > 0 ? increaseTarget : decreaseTarget, std::abs(amount));
}

void MissionTargetHelper::Notify(MissionTarget target, int amount) {
    if (target != None) TargetUpdate.Raise(target, amount);
}

void MissionTargetHelper::Reset(MissionTarget target) {
    if (target != None) TargetReset.Raise(target);
}

QUARN_DESCRIBE(MissionConditionHelper) {
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_scoreBoosterAdded);
    QUARN_FIELD(_coinPickedEvent);
    QUARN_FIELD(_doubleJumpPickedEvent);
    QUARN_FIELD(_jetpackPickedEvent);
    QUARN_FIELD(_magnetPickedEvent);
    QUARN_FIELD(_pogoStickPickedEvent);
    QUARN_FIELD(_sneakersPickedEvent);
    QUARN_FIELD(_jetpackEnabledEvent);
    QUARN_FIELD(_jetpackDisabledEvent);
    QUARN_FIELD(_magnetEnabledEvent);
    QUARN_FIELD(_magnetDisabledEvent);
    QUARN_FIELD(_pogoStickEnabledEvent);
    QUARN_FIELD(_pogoStickDisabledEvent);
    QUARN_FIELD(_sneakersEnabledEvent);
    QUARN_FIELD(_sneakersDisabledEvent);
    QUARN_METHOD(HandleCharacterJump);
    QUARN_METHOD(HandleCharacterRoll);
    QUARN_METHOD(HandleCharacterChangedLane);
}

// Wires the channels to the mask. Power-ups switch a bit on for as long as they run, while pickups
// that break a "without" condition raise a reset and leave its bit set.
void MissionConditionHelper::OnLoaded() {
    const auto holdsBetween = [this](const Ref<EventChannel>& start, const Ref<EventChannel>& end,
                                     MissionCondition condition) {
        ListenIfSet(start, this, [this, condition] { ToggleOn(condition); });
        ListenIfSet(end, this, [this, condition] { ToggleOff(condition); });
    };
    holdsBetween(_jetpackEnabledEvent, _jetpackDisabledEvent, MissionCondition::WithJetpack);
    holdsBetween(_magnetEnabledEvent, _magnetDisabledEvent, MissionCondition::WithMagnet);
    holdsBetween(_pogoStickEnabledEvent, _pogoStickDisabledEvent, MissionCondition::WithPogoStick);
    holdsBetween(_sneakersEnabledEvent, _sneakersDisabledEvent, MissionCondition::WithSneakers);

    ListenIfSet(_scoreBoosterAdded, this, [this] {
        // Nothing here switches these two back, so they stay this way until `ResetConditions`.
        ToggleOn(MissionCondition::WithScoreBooster);
        ToggleOff(MissionCondition::WithoutScoreBooster);
    });
    ListenIfSet(_coinPickedEvent, this, [this] { Reset(MissionCondition::WithoutCoins); });
    for (const Ref<EventChannel>& pickup : {_doubleJumpPickedEvent, _jetpackPickedEvent, _magnetPickedEvent,
                                            _pogoStickPickedEvent, _sneakersPickedEvent}) {
        ListenIfSet(pickup, this, [this] { Reset(MissionCondition::WithoutPowerups); });
    }
}

// `None`, `Exactly` and `SingleRun` have the values 0 to 2 and pass at any time, because they
// describe how progress is judged and not a state of the run. For the others one shared bit is
// enough: `OnLeftLane` (4) fails while the mask has only `OnMiddleLane` (8) of the lanes.
bool MissionConditionHelper::ConditionCheck(MissionCondition condition) const {
    return condition <= MissionCondition::SingleRun || (condition & _conditionMask) != MissionCondition::None;
}

void MissionConditionHelper::Reset(MissionCondition condition) {
    if (condition != MissionCondition::None) ConditionReset.Raise(condition);
}

void MissionConditionHelper::HandleCharacterJump(const CharacterMotorEvents::JumpEventData& jump) {
    if (jump.IsUserTriggeredJump) Reset(MissionCondition::WithoutJumps);
}

void MissionConditionHelper::HandleCharacterChangedLane() {
    const CharacterInfo* runner = _mainCharacterSystem->MainCharacter();
    // Without a runner the mask keeps the lane it had.
    if (!runner) return;

    const float x = runner->Motor()->WorldBodyCenterPosition().x;
    // All three bits are cleared before one is set, so that no two lanes hold together after a
    // change.
    ToggleOff(MissionCondition::OnLeftLane | MissionCondition::OnMiddleLane | MissionCondition::OnRightLane);
    // The middle lane reaches half a cell to each side of x = 0, edges included. If a cell were 20
    // wide, x = 10 would still be the middle and x = -12 the left lane.
    if (std::abs(x) <= WorldConstants::CellWidth / 2.0f) {
        ToggleOn(MissionCondition::OnMiddleLane);
    } else {
        ToggleOn(x < 0.0f ? MissionCondition::OnLeftLane : MissionCondition::OnRightLane);
    }
}

}  // namespace Quarn::Corvane
