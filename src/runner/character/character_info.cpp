/*
 * Turns the impacts that the motor reports into stumbles or kills, and passes deaths, run starts
 * and pogostick changes on to event channels. OnCreate wires everything up: motor events arrive
 * here, the stumble component decides what a crash does, and its OnKilled comes back to pick the
 * channel and stop the motor. Initialize places the runner, while PreRunSetup resets the stumble
 * state and announces the run after a delay.
 */
#include "runner/character/character_info.h"

#include "engine/reflection/describe.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/pickups/magnet.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterInfo) {
    QUARN_FIELD(OnReset);
    QUARN_FIELD(OnEntityPickedUp);
    QUARN_FIELD(OnPowerupPickedUp);
    QUARN_FIELD(_characterMotor, Required);
    QUARN_FIELD(_characterStumble, Required);
    QUARN_FIELD(_graphicsController);
    QUARN_FIELD(_characterMotorEvents, Required);
    QUARN_FIELD(_jumpMagnet);
    QUARN_FIELD(_characterDiedEvent, Required);
    QUARN_FIELD(_pogostickPickedUpEvent, Required);
    QUARN_FIELD(_pogostickFinishedEvent, Required);
    QUARN_FIELD(_gameStartedRunEvent, Required);
    QUARN_FIELD(_gameEndedEvent, Required);
    QUARN_FIELD(_characterStumbleTwiceEvent);
    QUARN_FIELD(_characterHitEvent);
    QUARN_FIELD(_isAlive, Required);
}

void CharacterInfo::OnCreate() {
    _characterStumble->OnKilled.AddListener(this, &CharacterInfo::OnKilled);

    // The choice of handler sets the severity: frontal and upper impacts can kill at once, while
    // lower, side and lane-change impacts go straight to Stumble.
    CharacterMotorEvents& events = *_characterMotorEvents;
    events.OnFrontalImpact.AddListener(this, &CharacterInfo::OnFrontalImpact);
    events.OnUpperImpact.AddListener(this, &CharacterInfo::OnFrontalImpact);
    events.OnLowerImpact.AddListener(this, &CharacterInfo::OnGlancingImpact);
    events.OnSideImpact.AddListener(this, &CharacterInfo::OnGlancingImpact);
    events.OnLaneChangeFrontalImpact.AddListener(this, &CharacterInfo::OnGlancingImpact);
    events.OnLand.AddListener(this, &CharacterInfo::OnLand);
    events.OnFallStarted.AddListener(this, &CharacterInfo::OnFallStarted);
    events.OnDiveStarted.AddListener(this, &CharacterInfo::EndPogostick);
    events.OnRollStarted.AddListener(this, &CharacterInfo::EndPogostick);

    _pogostickPickedUpEvent->AddListener(this, &CharacterInfo::StartPogostick);
    _gameEndedEvent->AddListener(this, &CharacterInfo::EndPogostick);
}

void CharacterInfo::Initialize(Vector3 origin) {
    _characterMotor->Teleport(origin);
    _characterMotor->ResetMotor(false);
    if (_graphicsController) _graphicsController->ReloadCharacter();
}

void CharacterInfo::PreRunSetup(Vector3 /*origin*/) {
    _characterStumble->InitializeStumble();
    OnReset.Raise();
    // Without a graphics controller there is no transition to wait for, so the delay is zero.
    StartRoutine(AnnounceRunStart(_graphicsController ? _graphicsController->OnStartRunTransition() : 0.0f));
}

Routine CharacterInfo::AnnounceRunStart(float delay) {
    co_await Seconds(delay);
    _gameStartedRunEvent->Raise();
}

void CharacterInfo::OnFrontalImpact(const CharacterMotorEvents::CollisionEventData& impact) {
    const DeathCause cause = DeathCause::FromCollisionEventData(impact);
    // An impact with no entity type counts as hard and kills. Only a type marked Soft turns a
    // frontal hit into a stumble.
    if (cause.EntityType && cause.EntityType->ImpactType == ImpactType::Soft) {
        _characterStumble->Stumble(cause);
    } else {
        _characterStumble->Kill(cause);
    }
}

void CharacterInfo::OnGlancingImpact(const CharacterMotorEvents::CollisionEventData& impact) {
    _characterStumble->Stumble(DeathCause::FromCollisionEventData(impact));
}

void CharacterInfo::OnKilled(const DeathCause& cause) {
    if (EventChannel* channel = cause.WasStumbling ? _characterStumbleTwiceEvent : _characterHitEvent) channel->Raise();
    _characterMotor->SwitchState<DeathState>();
    // A runner killed in the air raises nothing here. OnLand raises the channel later, once it
    // finds `_isAlive` false.
    if (_characterMotor->Grounded()) _characterDiedEvent->Raise();
}

void CharacterInfo::OnLand() {
    if (!_isAlive->Value()) _characterDiedEvent->Raise();
}

void CharacterInfo::OnFallStarted() {
    // A fall that begins in CustomJumpingState belongs to the pogostick's own bounce and must not
    // end it. A fall from another state does.
    const bool isOnPogostick = _characterMotor->StateAs<CustomJumpingState>();
    if (!isOnPogostick) EndPogostick();
}

void CharacterInfo::StartPogostick() {
    _hasPogostick = true;
    _characterStumble->AddInvincibilityOwner(this);
}

void CharacterInfo::EndPogostick() {
    // A dive, a roll, a fall and the end of the game can each call this, with or without a
    // pogostick. The exchange lets only the first call after a pickup through, so the finished
    // channel is raised once and no unregistered owner is removed.
    if (!std::exchange(_hasPogostick, false)) return;
    _characterStumble->RemoveInvincibilityOwner(this);
    _pogostickFinishedEvent->Raise();
}

}  // namespace Quarn::Corvane
