/*
 * Carries out what each powerup does while its power runs. An effect's Apply switches something on
 * in the runner, the coin spawner or the run's multiplier, and where that has to end, its Undo
 * switches it off again. The shared base reports the remaining share of the power's time to an
 * optional variable. The jetpack works in two steps: Apply raises a request for a landing, and the
 * flight starts when the answer comes back on a second channel.
 */
#include "runner/session/powers/powerup_effects.h"

#include "app/app_managers.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "foundation/math/random.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/character/character_props_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/motor_states.h"
#include "runner/session/active_powerups.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/pickups/magnet.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/spawning/coin_spawners.h"
#include "runner/world/spawning/despawners.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TimeTrackedPowerEffect) {
    QUARN_FIELD(_durationVariable);
    QUARN_FIELD(_debug);
}

void TimeTrackedPowerEffect::OnActivated() {
    ShowDuration(Owner()->ActiveDurationRatio());
    Base::OnActivated();
}

void TimeTrackedPowerEffect::OnUpdated() {
    // Updates can come while the power is in another status than Active; the variable then reads 0
    // instead of a ratio.
    ShowDuration(Owner()->Status() == Power::StatusType::Active ? Owner()->ActiveDurationRatio() : 0.0f);
}

void TimeTrackedPowerEffect::OnDeactivated() {
    ShowDuration(0.0f);
    Base::OnDeactivated();
}

void TimeTrackedPowerEffect::ShowDuration(float share) {
    if (_durationVariable) _durationVariable->SetValue(share);
}

void TimeTrackedPowerEffect::Trace(std::string_view message) const {
    if (_debug) EngineLog::Write(Severity::Info, "Run", message);
}

QUARN_DESCRIBE(JetpackPowerEffect) {
    QUARN_FIELD(_routeGenerationSystem, Required);
    QUARN_FIELD(_coinSpawner, Required);
    QUARN_FIELD(_eventDespawnerTemplate, Required);
    QUARN_FIELD(_flyingLaneChanging);
    QUARN_FIELD(_targetHeight);
    QUARN_FIELD(_flightSpeedMultiplier);
    QUARN_FIELD(_heightAdjustmentTime);
    QUARN_FIELD(_coinZStartOffset);
    QUARN_FIELD(_scheduleLandingEvent, Required);
    QUARN_FIELD(_landingPlacedEvent, Required);
}

void JetpackPowerEffect::Apply() {
    // The wished end of the flight. With a base duration of 8 seconds, a forward speed target of
    // 20 and a multiplier of 2 it lies 8 * 40 = 320 ahead of the runner.
    const float endZ = Motor().WorldPlacerPosition().z + Owner()->Config()->BaseDuration * FlightSpeed();
    // Listening starts before the request is raised, so an answer given during Raise itself is not
    // missed.
    _landingPlacedEvent->AddListener(this, &JetpackPowerEffect::OnLandingPlaced);
    _scheduleLandingEvent->Raise(endZ - _routeGenerationSystem->StartPos().z);
    if (_flyingLaneChanging) _laneChangeAbilityInstance = UseAbility<LaneChangeAbilityInstance>(*_flyingLaneChanging);
    Character().Stumble()->AddInvincibilityOwner(this);
}

void JetpackPowerEffect::OnLandingPlaced(float landingZ) {
    // One answer is enough for one flight. A later landing on the same channel would otherwise
    // start the flight again.
    _landingPlacedEvent->RemoveListeners(this);
    // Worked out anew because the landing may lie elsewhere than was asked: one that is 400 ahead
    // at a flight speed of 40 gives 10 seconds, which both the flight and the power then get.
    const float duration = (landingZ - Motor().WorldPlacerPosition().z) / FlightSpeed();
    Motor().Fly(_targetHeight, duration, FlightSpeed(), _heightAdjustmentTime);
    LayCoins(landingZ);
    Owner()->AdjustDuration(duration);
}

void JetpackPowerEffect::LayCoins(float landingZ) {
    _despawner = Instantiate(_eventDespawnerTemplate);
    _coinSpawner->FlightHeight = _targetHeight;
    _coinSpawner->QuarnRandom = &QuarnRandomContainer::Instance().Random;
    // The coins begin after the climb. With an offset of 200, a climb of 0.1 seconds and a flight
    // speed of 40 the first lie 200 + 4 = 204 ahead.
    const float lead = _coinZStartOffset + FlightSpeed() * _heightAdjustmentTime;
    _coinSpawner->Spawn(Motor().WorldPlacerPosition() + Math::Forward * lead, nullptr, this);
    // Where a roof holds the flight down, its coins are down there with it.
    _coinSpawner->FlightPath = [motor = Ref(&Motor())](float x, float z) -> std::optional<float> {
        // Once the motor is in another state than flying there is no height to give, and the
        // result is empty.
        const FlyingState* flight = motor ? motor->StateAs<FlyingState>() : nullptr;
        return flight ? flight->HeightAt(x, z) : std::nullopt;
    };
    _coinSpawner->SetTarget(landingZ, _despawner->GetNode());
    _despawner->Init();
}

void JetpackPowerEffect::Undo() {
    // The power may end before a landing was placed; an answer after that would start a flight
    // that no power stands behind.
    _landingPlacedEvent->RemoveListeners(this);
    if (_laneChangeAbilityInstance) _laneChangeAbilityInstance->UnregisterUser(this);
    Character().Stumble()->RemoveInvincibilityOwner(this);
    _coinSpawner->Reset();
    // Null as long as no landing has been answered, since LayCoins is what creates it.
    if (_despawner) _despawner->DespawnAll();
}

QUARN_DESCRIBE(JumpAbilityPowerEffect) {
    QUARN_FIELD(_ability, Required);
    QUARN_FIELD(_enableJumpMagnet);
    QUARN_FIELD(_showSneakers);
    QUARN_FIELD(_recoverFromStumble);
}

void JumpAbilityPowerEffect::Apply() {
    _abilityInstance = UseAbility<JumpAbilityInstance>(*_ability);
    // Undo has no matching removal, because the listener is tied to WhileApplied().
    Motor().Events()->OnJumpStarted.AddListener(WhileApplied(), [this] { ForwardJump(BoardPropagator()); });
    // Magnet and sneakers are registered under this effect. Undo reads the same flags again, so
    // they must not change in between, or a registration would be left behind.
    if (_enableJumpMagnet) Character().JumpMagnet()->AddMagnetOwner(this);
    if (_showSneakers) Character().Graphics()->PropsController()->AddSneakerOwner(this);
    // Happens once and leaves nothing to take back in Undo.
    if (_recoverFromStumble) Character().Stumble()->RecoverIfStumbling();
}

void JumpAbilityPowerEffect::Undo() {
    // Relies on Apply having run, which is where the instance is set.
    _abilityInstance->UnregisterUser(this);
    if (_enableJumpMagnet) Character().JumpMagnet()->RemoveMagnetOwner(this);
    if (_showSneakers) Character().Graphics()->PropsController()->RemoveSneakerOwner(this);
}

QUARN_DESCRIBE(MagnetPowerEffect) {}

void MagnetPowerEffect::Apply() { Character().Stumble()->RecoverIfStumbling(); }

QUARN_DESCRIBE(DoubleCoinsPowerEffect) { QUARN_FIELD(_activePowerups, Required); }

void DoubleCoinsPowerEffect::Apply() {
    _activePowerups->DoubleCoinsPowerupActive->SetValue(true);
    Trace("Double coins activated");
}

void DoubleCoinsPowerEffect::Undo() {
    _activePowerups->DoubleCoinsPowerupActive->SetValue(false);
    Trace("Double coins deactivated");
}

QUARN_DESCRIBE(DoubleScorePowerEffect) {}

void DoubleScorePowerEffect::Apply() {
    AppManagers::CoreRunner().RunMultiplier().SetDoubleScorePowerupActive(true);
    Trace("Double score activated");
}

void DoubleScorePowerEffect::Undo() {
    AppManagers::CoreRunner().RunMultiplier().SetDoubleScorePowerupActive(false);
    Trace("Double score deactivated");
}

QUARN_DESCRIBE(PlusTenScoreMultiplierPowerEffect) { QUARN_FIELD(_mysteryPowerupMultiplierValue); }

void PlusTenScoreMultiplierPowerEffect::Apply() {
    AppManagers::CoreRunner().RunMultiplier().SetMysteryPowerupMultiplier(_mysteryPowerupMultiplierValue);
    Trace("Plus ten score multiplier activated");
}

void PlusTenScoreMultiplierPowerEffect::Undo() {
    // Zero takes the bonus away that Apply had set, 10 by default.
    AppManagers::CoreRunner().RunMultiplier().SetMysteryPowerupMultiplier(0);
    Trace("Plus ten score multiplier deactivated");
}

}  // namespace Quarn::Corvane
