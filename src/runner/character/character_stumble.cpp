/*
 * Keeps the runner's crash state and decides whether a hit is ignored, starts a stumble, revives
 * or kills. Stumble and Kill move the state at once, while UpdateStumbleState ends the timed
 * states: a stumble recovers, a second one becomes a kill, and a revival returns to normal. Those
 * timed states share one timer, which restarts whenever one of them begins. Invincibility and
 * automatic revival are held by lists of owners, so several powers can overlap without ending each
 * other's effect.
 */
#include "runner/character/character_stumble.h"

#include <algorithm>

#include "analytics/crashlytics.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/logging.h"
#include "runner/character/character_info.h"
#include "runner/character/character_triggers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/tutorial/tutorial_system.h"

namespace Quarn::Corvane {

namespace {

void ReportMisuse(std::string_view attempt, const void* owner) {
    const std::string message = fmt::format("[CharacterStumble] Attempting to {}. Owner is {}", attempt, owner);
    AppLegacyLoggers::Instance().Meta.Warning(message);
    FirebaseCrashlyticsWrapper::Log(message);
}

bool AddOwner(std::vector<const void*>& owners, const void* owner, std::string_view effect) {
    // An owner is held at most once, so one removal is enough to release it. A repeated add
    // changes nothing and is reported.
    if (std::ranges::find(owners, owner) != owners.end()) {
        ReportMisuse(fmt::format("add {} twice", effect), owner);
        return false;
    }
    owners.push_back(owner);
    return true;
}

bool RemoveOwner(std::vector<const void*>& owners, const void* owner, std::string_view effect) {
    if (std::erase(owners, owner) > 0) return true;
    ReportMisuse(fmt::format("remove unregistered {}", effect), owner);
    return false;
}

}  // namespace

QUARN_DESCRIBE(CharacterStumble) {
    QUARN_FIELD(OnStumble);
    QUARN_FIELD(OnStumbleRecovered);
    QUARN_FIELD(OnStumbleReset);
    QUARN_FIELD(OnKilled);
    QUARN_FIELD(OnAutoRevive);
    QUARN_FIELD(_characterCaughtEvent, Required);
    QUARN_FIELD(_characterStumbleEvent, Required);
    QUARN_FIELD(_characterHitByMovingTrainEvent, Required);
    QUARN_FIELD(_playerAutoReviveEvent, Required);
    QUARN_FIELD(_isAlive);
    QUARN_FIELD(_startStumbled);
    QUARN_FIELD(_stumbleDuration);
    QUARN_FIELD(_stumbleToDeathDuration);
    QUARN_FIELD(_postReviveInvincibilityDuration);
    QUARN_FIELD(_stumbleEntities);
    QUARN_FIELD(_movingTrainType, Required);
    QUARN_FIELD(_possibleDeathAnimations, Required);
    QUARN_FIELD(_tutorialSystem);
}

void CharacterStumble::InitializeStumble() {
    StumbleDuration = _stumbleDuration;
    ResetStumbleState();
    // The run opens inside a stumble without raising OnStumble. With the defaults, a glancing hit
    // 3 seconds in counts as the second one, and the kill follows 0.2 seconds later; after more
    // than 5 seconds the same hit would be a first stumble.
    if (_startStumbled) StartTimedState(State::Stumbling);
}

void CharacterStumble::ResetStumbleState() {
    // The events go out before the state changes, because IsStumbling reads `_state`. Listeners
    // therefore still see the stumbling state.
    if (IsStumbling()) {
        OnStumbleRecovered.Raise();
        OnStumbleReset.Raise();
    }
    _state = State::Normal;
    _isAlive.SetValue(true);
}

void CharacterStumble::StartTimedState(State state) {
    _stumbleTimer = 0.0f;
    _state = state;
}

void CharacterStumble::UpdateStumbleState() {
    // The timer also runs in states that have no time limit. That does no harm, since
    // RecoverIfStumbling acts only on State::Stumbling.
    _stumbleTimer += Time::DeltaTime();
    if (_state == State::Reviving && _stumbleTimer > _postReviveInvincibilityDuration) {
        _state = State::Normal;
    } else if (_state == State::StumblingToDeath && _stumbleTimer > _stumbleToDeathDuration) {
        // LastDeathCause was stored by the second stumble with WasStumbling set, so the listeners
        // of OnKilled can tell this death from a direct hit.
        Kill(LastDeathCause);
    } else if (_stumbleTimer > StumbleDuration) {
        RecoverIfStumbling();
    }
}

void CharacterStumble::Stumble(DeathCause cause) {
    if (_state == State::Invincible) return;
    if (_state == State::Normal) {
        StartTimedState(State::Stumbling);
        // The state is already Stumbling when listeners run, so a crash caused by one of them
        // would count as the second.
        OnStumble.Raise(cause);
    } else if (_state == State::Stumbling) {
        // Restarting the timer gives the second stumble its own short delay before the kill.
        // Further stumbles in that delay leave state and timer alone, so they can't postpone it.
        StartTimedState(State::StumblingToDeath);
        cause.WasStumbling = true;
        LastDeathCause = cause;
        OnStumble.Raise(cause);
    }
    _characterStumbleEvent->Raise();
}

void CharacterStumble::Kill(DeathCause cause) {
    if (_state == State::Invincible) return;
    // Must be stored before the revival check, because ExecuteAutoRevive takes the cause it
    // announces from here.
    LastDeathCause = cause;
    if (IsAutoReviveEnabled()) {
        ExecuteAutoRevive();
        return;
    }
    if (_state == State::Killed) return;

    // A tutorial run rewinds instead of dying: Die isn't called, so neither the alive flag nor
    // OnKilled is touched here.
    if (_tutorialSystem && _tutorialSystem->IsRunTutorialActive()) {
        _tutorialSystem->SetDeathCause(cause);
        _tutorialSystem->RewindToLastCheckpoint();
    } else {
        Die(cause);
    }
}

void CharacterStumble::Die(DeathCause cause) {
    // Flag and state are set before any event, so listeners already find the runner dead, and a
    // further Kill without a revive owner stops at the Killed check.
    _isAlive.SetValue(false);
    _state = State::Killed;
    const int choices = static_cast<int>(_possibleDeathAnimations.size());
    // The list needs at least one entry, since `at` throws on an empty one.
    cause.DeathAnimation = _possibleDeathAnimations.at(Random::Range(0, choices));

    // All three conditions must hold. A moving train that catches only the legs, or is hit from
    // the side, raises the caught channel instead.
    const bool wasRunOver = cause.HorizontalImpact == HorizontalImpactType::Frontal &&
                            cause.VerticalImpact != VerticalImpactType::Legs &&
                            SameKey(cause.EntityType, _movingTrainType);
    (wasRunOver ? _characterHitByMovingTrainEvent : _characterCaughtEvent)->Raise();
    OnKilled.Raise(cause);
}

void CharacterStumble::RecoverIfStumbling() {
    if (_state != State::Stumbling) return;
    _state = State::Normal;
    OnStumbleRecovered.Raise();
}

void CharacterStumble::Revive() {
    _isAlive.SetValue(true);
    StartTimedState(State::Reviving);
}

void CharacterStumble::ExecuteAutoRevive() {
    OnAutoRevive.Raise(DeathCause(LastDeathCause));
    // Has to come before Revive, which replaces the stumbling state that this test reads.
    if (IsStumbling()) OnStumbleRecovered.Raise();
    Revive();
    _playerAutoReviveEvent->Raise();
}

void CharacterStumble::AddInvincibilityOwner(const void* owner, bool /*allowSafeStumble*/) {
    if (!AddOwner(_invincibleOwners, owner, "invincibility")) return;
    // Ends a running stumble for its listeners before the state is overwritten. This also drops a
    // pending kill, because the timer acts only in StumblingToDeath.
    if (IsStumbling()) OnStumbleRecovered.Raise();
    _state = State::Invincible;
}

void CharacterStumble::RemoveInvincibilityOwner(const void* owner) {
    // With two owners, removing the first leaves the runner invincible and removing the second
    // returns it to Normal. An owner that was never registered fails the first test, so a stray
    // removal can't change the state.
    if (RemoveOwner(_invincibleOwners, owner, "invincibility") && _invincibleOwners.empty()) _state = State::Normal;
}

void CharacterStumble::SetAutoRevive(const void* power, bool enable) {
    if (enable) {
        AddAutoReviveOwner(power);
    } else {
        RemoveAutoReviveOwner(power);
    }
}

void CharacterStumble::AddAutoReviveOwner(const void* owner) { AddOwner(_autoreviveOwners, owner, "autorevive"); }

void CharacterStumble::RemoveAutoReviveOwner(const void* owner) { RemoveOwner(_autoreviveOwners, owner, "autorevive"); }

bool CharacterStumble::HeadstartAllowed() const {
    return _state == State::Normal || _state == State::Stumbling || _state == State::Invincible;
}

StumbleType CharacterStumble::GetStumbleType(const DeathCause& cause) const {
    // Checked first, so a boundary hit stays Boundary even if its entity type is listed as a minor
    // one.
    if (cause.Type == DeathCauseType::Boundary) return StumbleType::Boundary;
    const auto isCause = [&cause](const EntityType* type) { return SameKey(type, cause.EntityType); };
    return std::ranges::any_of(_stumbleEntities, isCause) ? StumbleType::Minor : StumbleType::Normal;
}

StumbleData CharacterStumble::GetStumbleData(const DeathCause& cause) const {
    return {GetStumbleType(cause), cause.VerticalImpact, cause.HorizontalImpact};
}

QUARN_DESCRIBE(StumbleTrigger) {
    QUARN_FIELD(_trigger, Required);
    QUARN_FIELD(_deathCauseType);
    QUARN_FIELD(_entityType);
}

void StumbleTrigger::OnCreate() { _trigger->OnCharacterEnter.AddListener(this, &StumbleTrigger::OnCharacterEnter); }

void StumbleTrigger::OnCharacterEnter(CharacterMotor* motor) {
    // The trigger hands over a motor, so CharacterInfo must sit where the motor's GetComponent can
    // find it.
    const Ref character = motor->GetComponent<CharacterInfo>();
    // The hit is reported as a frontal one at the centre but goes to Stumble, not Kill. A first
    // pass only trips the runner; one during a stumble leads to death.
    character->Stumble()->Stumble(
        {_deathCauseType, _entityType, HorizontalImpactType::Frontal, VerticalImpactType::Center});
}

}  // namespace Quarn::Corvane
