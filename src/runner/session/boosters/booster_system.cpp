/*
 * Runs the head start and the score booster, whose tiers live in the shared `ActivePowerups`
 * variables. Using a head start raises its tier and asks for a landing by event; the flight
 * starts, or is extended, only when the landing's position comes back. From then on
 * `UpdateBoosterSystem` publishes the share that is left, and `HandleFlightFinished` undoes what
 * the flight set up. Resetting the boosters does not end a flight, so `FinishFlightIfNeeded` has
 * to do that.
 */
#include "runner/session/boosters/booster_system.h"

#include "app/app_managers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/math/random.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "profile/profile_model.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/active_powerups.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/main_character_system.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/spawning/despawners.h"
#include "runner/world/spawning/spawn_controller.h"

namespace Quarn::Corvane {

namespace {

/// No further tier is offered once this share of the flight is over.
constexpr float LastShareForAnotherTier = 0.8f;

/// Also warns: the HUD hides a booster that is at its highest tier.
bool IsAtHighestTier(int tier, std::string_view booster) {
    if (tier < BoosterSystem::MaxBoosterTier) return false;
    EngineLog::Warning("Run", "Attempting to increase the {} tier higher than 3! This should never happen", booster);
    return true;
}

}  // namespace

QUARN_DESCRIBE_VALUE(HeadstartTier) {
    QUARN_FIELD(Duration);
    QUARN_FIELD(FlightSpeed);
    QUARN_FIELD(LandSpeed);
    QUARN_FIELD(LandSpeedOffset);
    QUARN_FIELD(Height);
}

QUARN_DESCRIBE(BoosterSystem) {
    QUARN_FIELD(_activePowerups, Required);
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_routeGenerationSystem, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_FIELD(_boosterViewWindow);
    QUARN_FIELD(_activateHeadstartEvent, Required);
    QUARN_FIELD(_activateScoreBoosterEvent, Required);
    QUARN_FIELD(_headstartEngagedEvent, Required);
    QUARN_FIELD(_headstartIncreasedEvent, Required);
    QUARN_FIELD(_headstartEndedEvent, Required);
    QUARN_FIELD(_scoreBoosterAddedEvent);
    QUARN_FIELD(_scheduleLandingEvent, Required);
    QUARN_FIELD(_landingPlacedEvent, Required);
    QUARN_FIELD(_playerQuitRunEvent, Required);
    QUARN_FIELD(_speedChangeEventChannel, Required);
    QUARN_FIELD(_heightAdjustTime);
    QUARN_FIELD(_headstartTiers);
    QUARN_FIELD(_currentHeadstartDuration, Required);
    QUARN_FIELD(_spawnController, Required);
    QUARN_FIELD(_spawnIds);
    QUARN_FIELD(_despawnerTemplate, Required);
    QUARN_FIELD(_boosterTierMultiplier);
}

void BoosterSystem::Initialize() {
    // Handed over before the reset, because the reset writes the score booster's tier and the
    // multiplier may be listening to it.
    AppManagers::CoreRunner().RunMultiplier().AssignScoreBoosterMultipliers(_boosterTierMultiplier);
    ResetBoosters();
    _activateHeadstartEvent->AddListener(this, &BoosterSystem::UseHeadstart);
    _activateScoreBoosterEvent->AddListener(this, &BoosterSystem::UseScoreBooster);
    _playerQuitRunEvent->AddListener(this, &BoosterSystem::HandleRunEnded);
    _landingPlacedEvent->AddListener(this, &BoosterSystem::HandleLandingPlaced);
}

int BoosterSystem::HeadstartTier() const { return _activePowerups->HeadstartTier->Value(); }
void BoosterSystem::SetHeadstartTier(int tier) { _activePowerups->HeadstartTier->SetValue(tier); }
int BoosterSystem::ScoreBoosterTier() const { return _activePowerups->ScoreBoosterTier->Value(); }
void BoosterSystem::SetScoreBoosterTier(int tier) { _activePowerups->ScoreBoosterTier->SetValue(tier); }
CharacterMotor& BoosterSystem::CharacterMotor() const { return *_mainCharacterSystem->MainCharacter()->Motor(); }
CharacterStumble& BoosterSystem::CharacterStumble() const { return *_mainCharacterSystem->MainCharacter()->Stumble(); }
// Needs an active head start: tier 1 reads entry 0, while tier 0 would make `at` throw. Callers
// therefore check the tier or run before it is cleared.
const HeadstartTier& BoosterSystem::CurrentHeadstartConfig() const { return _headstartTiers.at(HeadstartTier() - 1); }

void BoosterSystem::ResetBoosters() {
    SetHeadstartTier(0);
    SetScoreBoosterTier(0);
    _currentHeadstartDuration->SetValue(0.0f);
    _headstartViewTimer = 0.0f;
    _scoreBoosterViewTimer = 0.0f;
    // With no landing awaited, a late reply is ignored; it would otherwise look up the settings of
    // tier 0.
    _awaitedLandings = 0;
}

void BoosterSystem::HandleRunEnded() {
    if (_despawner) _despawner->DespawnAll();
    ResetBoosters();
}

bool BoosterSystem::CanUseBooster(CurrencyType type) const {
    return CurrentProfile().Wallet().HasCurrency(type) || AppManagers::CoreRunner().IsBoosterAllowed(type);
}

void BoosterSystem::StartHeadstartTimer() {
    if (CanUseBooster(CurrencyType::HeadStarts)) _headstartViewTimer = _boosterViewWindow;
}

void BoosterSystem::StartScoreBoosterTimer() {
    const bool isOffered = CanUseBooster(CurrencyType::ScoreBoosters) && !ScoreBoosterMaxed();
    // Set to zero when there is no offer, which also ends one that was still showing.
    _scoreBoosterViewTimer = isOffered ? _boosterViewWindow : 0.0f;
}

void BoosterSystem::TryToUseHeadstart() {
    // Checked before paying, so that a refused head start costs nothing.
    if (IsAtHighestTier(HeadstartTier(), "headstart") || !CharacterStumble().HeadstartAllowed()) return;
    if (TryToPay(CurrencyType::HeadStarts, &BoosterSystem::_headstartViewTimer)) UseHeadstart();
}

void BoosterSystem::TryToUseScoreBooster() {
    if (IsAtHighestTier(ScoreBoosterTier(), "score booster")) return;
    if (TryToPay(CurrencyType::ScoreBoosters, &BoosterSystem::_scoreBoosterViewTimer)) UseScoreBooster();
}

bool BoosterSystem::TryToPay(CurrencyType type, float BoosterSystem::* viewTimer) {
    if (CurrentProfile().Wallet().HasCurrency(type)) {
        AppManagers::CoreRunner().ConsumeBooster(type);
        return true;
    }
    _notEnoughCurrencySystem->Show(type, [this, viewTimer](bool bought) {
        // A purchase does not use the booster. It only reopens the offer, and the player has to
        // activate it again while the timer runs.
        _notEnoughCurrencySystem->Dismiss(true);
        if (bought) this->*viewTimer = _boosterViewWindow;
    });
    return false;
}

void BoosterSystem::UseScoreBooster() {
    // Checked here as well, because the activation event reaches this method without passing
    // through `TryToUseScoreBooster`.
    if (IsAtHighestTier(ScoreBoosterTier(), "score booster")) return;
    _scoreBoosterViewTimer = _boosterViewWindow;
    // The multiplier is not called here: it follows this variable through the listener that
    // `ActivePowerups::Reset` adds.
    SetScoreBoosterTier(ScoreBoosterTier() + 1);
    if (_scoreBoosterAddedEvent) _scoreBoosterAddedEvent->Raise();
}

void BoosterSystem::UseHeadstart() {
    if (IsAtHighestTier(HeadstartTier(), "headstart")) return;
    _headstartViewTimer = _boosterViewWindow;
    // The tier comes first, since both `StartFlight` and `UpdateFlight` read the settings that
    // belong to it. Only the first tier starts a flight; a higher one just asks for a landing
    // further on.
    SetHeadstartTier(HeadstartTier() + 1);
    if (HeadstartTier() == 1) {
        _headstartEngagedEvent->Raise();
        StartFlight();
    } else {
        _headstartIncreasedEvent->Raise();
    }
    UpdateFlight();
}

void BoosterSystem::StartFlight() {
    _isHeadstartUnderWay = true;
    _headstartTime = 0.0f;
    _startZ = CharacterMotor().WorldPlacerPosition().z;
    _currentHeadstartDuration->SetValue(1.0f);
    CharacterMotor().Events()->OnFlightFinished.AddListener(this, &BoosterSystem::HandleFlightFinished);
    // Held until `HandleFlightFinished` takes it back, even if the tier is reset in between.
    CharacterStumble().AddInvincibilityOwner(this);
    DropPowerups();
}

void BoosterSystem::UpdateFlight() {
    // The type needs its namespace here, because inside the class the plain name means the method.
    const Corvane::HeadstartTier& tier = CurrentHeadstartConfig();
    // Only the time not yet flown counts, as a tier's duration covers the whole flight. With a
    // duration of 10, 4 seconds flown and a speed of 100, the end lies 600 ahead of the runner.
    const float endZ = CharacterMotor().WorldPlacerPosition().z + (tier.Duration - _headstartTime) * tier.FlightSpeed;
    // Counted before the raise, so that a reply given during it is accepted.
    ++_awaitedLandings;
    _scheduleLandingEvent->Raise(endZ - _routeGenerationSystem->StartPos().z);
}

void BoosterSystem::HandleLandingPlaced(float landingZ) {
    if (_awaitedLandings == 0) return;
    --_awaitedLandings;

    Corvane::CharacterMotor& motor = CharacterMotor();
    const Corvane::HeadstartTier& tier = CurrentHeadstartConfig();
    if (motor.IsFlying()) {
        // Takes the length of the whole flight, not the extension: from a start at 200 to a
        // landing at 1200, a speed of 100 gives 10 seconds.
        motor.ExtendFlight(tier.Height, (landingZ - _startZ) / tier.FlightSpeed, tier.FlightSpeed);
    } else {
        // The runner has gone on while the landing was being placed.
        _startZ = motor.WorldPlacerPosition().z;
        motor.Fly(tier.Height, (landingZ - _startZ) / tier.FlightSpeed, tier.FlightSpeed, _heightAdjustTime);
    }
    // The power-ups were dropped at a provisional point, so each reply moves them to where the
    // landing really is.
    MovePowerups(landingZ);
    // Null if the motor's current state is not a flying one; `UpdateBoosterSystem` then leaves the
    // flight's clock and the published share alone.
    _flyingState = std::dynamic_pointer_cast<FlyingState>(motor.CurrentState()->shared_from_this());
}

void BoosterSystem::UpdateBoosterSystem() {
    // The timers run on below zero, so compare them with zero by order, not by equality.
    _headstartViewTimer -= Time::DeltaTime();
    _scoreBoosterViewTimer -= Time::DeltaTime();
    if (!HeadstartActive() || !_flyingState) return;

    // A new tier lowers this share, because its duration is longer while the time flown stays: 7
    // of 8 seconds is 0.875, but 7 of 14 is 0.5, and another tier can be offered again.
    const bool isNearlyOver = _headstartTime / CurrentHeadstartConfig().Duration >= LastShareForAnotherTier;
    if (_headstartViewTimer > 0.0f && isNearlyOver) HideHeadstart();
    _headstartTime += Time::DeltaTime();
    // Taken from the flying state, not from `_headstartTime`, so it follows the real landing. A
    // delta of 0.25 leaves 0.75, and one above 1 is held at 0.
    _currentHeadstartDuration->SetValue(std::max(0.0f, 1.0f - _flyingState->FlightDelta()));
}

void BoosterSystem::FinishFlightIfNeeded() {
    // The tier cannot be asked here, as the end of a run may already have set it to 0.
    if (_isHeadstartUnderWay || CharacterMotor().IsFlying()) HandleFlightFinished();
}

void BoosterSystem::HandleFlightFinished() {
    Corvane::CharacterMotor& motor = CharacterMotor();
    // Has to come before the tier is cleared below, since the offset belongs to the tier. After a
    // reset there is no tier, and the run's speed is left alone.
    if (HeadstartActive()) {
        motor.AdjustSpeedTarget(CurrentHeadstartConfig().LandSpeedOffset);
        _speedChangeEventChannel->Raise();
    }
    // The exchange gives the invincibility back once per flight, however often this method runs.
    if (std::exchange(_isHeadstartUnderWay, false)) CharacterStumble().RemoveInvincibilityOwner(this);
    // Must come before the event is raised below, which would otherwise call this method again.
    motor.Events()->OnFlightFinished.RemoveListeners(this);
    _headstartEndedEvent->Raise();
    SetHeadstartTier(0);
    _currentHeadstartDuration->SetValue(0.0f);
    _awaitedLandings = 0;

    motor.Events()->OnFlightFinished.Raise();
    motor.SetIsFlying(false);
    _flyingState = nullptr;
}

void BoosterSystem::DropPowerups() {
    if (_despawner) _despawner->DespawnAll();
    _despawner = Instantiate(_despawnerTemplate);
    _despawner->Init();

    // After the shuffle the first three entries fill the lanes: -1, 0 and 1 take indices 0, 1 and
    // 2. With fewer than three entries `at` throws.
    QuarnRandomContainer::Instance().Random.Shuffle(_spawnIds);
    const float z = CharacterMotor().LandingPoint();
    for (int lane = -1; lane <= 1; ++lane) {
        SingleSpawner& spawner = *_spawnIds.at(lane + 1)->Spawner();
        spawner.Spawn({static_cast<float>(lane) * WorldConstants::CellWidth, CurrentHeadstartConfig().Height, z},
                      nullptr);
        _despawner->Add(spawner.SpawnedTransform());
    }
    MovePowerups(z);
}

std::span<Node* const> BoosterSystem::DroppedPowerups() const {
    if (!_despawner) return {};
    return _despawner->GetNode()->Children();
}

void BoosterSystem::MovePowerups(float z) {
    for (Node* powerup : DroppedPowerups()) powerup->SetPosition({powerup->Position().x, powerup->Position().y, z});
    // Reports every id in the list, including those that were not drawn for a lane.
    for (const SpawnID* spawnId : _spawnIds) _spawnController->NotifySpawnIDUsed(spawnId, z);
}

void BoosterSystem::WorldReposition(float amount) {
    // The start moves with the world, or the flight time worked out from the next landing would be
    // wrong by the shift.
    _startZ -= amount;
    for (Node* powerup : DroppedPowerups()) powerup->SetPosition(powerup->Position() + Math::Back * amount);
}

}  // namespace Quarn::Corvane
