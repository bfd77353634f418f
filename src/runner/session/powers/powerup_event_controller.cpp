/*
 * Connects the run's event channels to the power system. A pickup adds the power that the upgrade
 * system or a config supplies, a double tap may spend a hoverboard, and the end of the run removes
 * the powers. OnStart makes the connections once it knows there is a power system. The pogo stick
 * goes its own way: it lays coins and forces a jump on the motor, both with the height from
 * PogostickHeight, which stays under tunnels and gate girders and asks ClearsGirder about the shut
 * lanes.
 */
#include "runner/session/powers/powerup_event_controller.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "foundation/math/random.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/upgrades.h"
#include "profile/profile_model.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_info.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/jump_utils.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/boosters/booster_system.h"
#include "runner/session/main_character_system.h"
#include "runner/session/pickups/pickups.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "runner/world/chunks/camera_volumes.h"
#include "runner/world/spawning/coin_spawners.h"
#include "runner/world/spawning/despawners.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PowerupEventController) {
    QUARN_FIELD(_powerSystem);
    QUARN_FIELD(_upgradeSystem, Required);
    QUARN_FIELD(_boosterSystem, Required);
    QUARN_FIELD(_tutorialSystem, Required);
    QUARN_FIELD(_characterSystem, Required);
    QUARN_FIELD(_hoverboardSystem, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_FIELD(_gameEndedRunChannel);
    QUARN_FIELD(_magnetEventChannel);
    QUARN_FIELD(_jetpackEventChannel);
    QUARN_FIELD(_superSneakersEventChannel);
    QUARN_FIELD(_doubleScoreEventChannel);
    QUARN_FIELD(_debugDoubleJumpEventChannel);
    QUARN_FIELD(_doubleJumpPowerConfig);
    QUARN_FIELD(_pogostickEventChannel);
    QUARN_FIELD(_config, Required);
    QUARN_FIELD(_despawner, Required);
    QUARN_FIELD(_doubleTapEventChannel);
    QUARN_FIELD(_activateHoverboardEventChannel);
    QUARN_FIELD(_mysteryPowerupEventChannel);
    QUARN_FIELD(_mysteryPowerConfigs);
    QUARN_FIELD(_randomBoardPowerConfig);
    QUARN_FIELD(_mysteryPowerupSelected);
    QUARN_FIELD(_debug);
}

void PowerupEventController::OnStart() {
    // With no power system nothing is connected, which is why the private handlers can use it
    // without a check.
    if (!_powerSystem) {
        EngineLog::Warning("Run", "No power system found! Not listening to any powerup event channels");
        return;
    }
    const auto listen = [this](EventChannel* channel, void (Self::*handler)()) {
        if (channel) channel->AddListener(this, handler);
    };
    listen(_magnetEventChannel, &Self::HandleMagnetPickedUp);
    listen(_jetpackEventChannel, &Self::HandleJetpackPickedUp);
    listen(_superSneakersEventChannel, &Self::HandleSuperSneakersPickedUp);
    listen(_doubleScoreEventChannel, &Self::HandleDoubleScorePickedUp);
    listen(_debugDoubleJumpEventChannel, &Self::HandleDebugActivateDoubleJump);
    listen(_doubleTapEventChannel, &Self::TryToActivateHoverboard);
    listen(_activateHoverboardEventChannel, &Self::HandleActivateHoverboard);
    listen(_mysteryPowerupEventChannel, &Self::HandleMysteryPowerupPickedUp);
    listen(_pogostickEventChannel, &Self::HandlePogostickPickedUp);
    listen(_gameEndedRunChannel, &Self::Cleanup);
}

void PowerupEventController::HandleMagnetPickedUp() { _powerSystem->AddPower(_upgradeSystem->GetMagnetPower()); }
void PowerupEventController::HandleJetpackPickedUp() { _powerSystem->AddPower(_upgradeSystem->GetJetpackPower()); }
void PowerupEventController::HandleDebugActivateDoubleJump() { _powerSystem->AddPower(_doubleJumpPowerConfig); }

void PowerupEventController::HandleSuperSneakersPickedUp() {
    _powerSystem->AddPower(_upgradeSystem->GetSuperSneakersPower());
}

void PowerupEventController::HandleDoubleScorePickedUp() {
    _powerSystem->AddPower(_upgradeSystem->GetDoubleScorePower());
}

void PowerupEventController::TryToActivateHoverboard() {
    // A tap that the tutorial forbids, or that comes while a board is active, is ignored without
    // the offer to buy.
    if (!_tutorialSystem->HoverboardAllowed() || _hoverboardSystem->HasActiveHoverboard()) return;
    // This check stands before the offer to buy, so a tap that is refused here shows nothing.
    // CanTriggerDoubleTap below stands before the charge, so a tap that is refused there costs
    // nothing.
    if (!_powerSystem->CanActivateDoubleTap()) return;

    WalletModel& wallet = CurrentProfile().Wallet();
    // Read once, so that the wallet check and the charge go by the same answer.
    const bool isFree = _tutorialSystem->IsShowingHoverboardTutorialUI();
    if (!isFree && !wallet.HasCurrency(CurrencyType::Hoverboards)) {
        _notEnoughCurrencySystem->Show(CurrencyType::Hoverboards);
    } else if (_powerSystem->CanTriggerDoubleTap()) {
        if (!isFree) wallet.RemoveCurrency(CurrencyType::Hoverboards, 1, RewardOrigin::Run);
        _powerSystem->TriggerDoubleTap();
    }
}

void PowerupEventController::HandleActivateHoverboard() {
    // The cooldown of the selected board is lifted before the trigger. The wallet is neither asked
    // nor charged on this path.
    _powerSystem->SetPowerOffCooldown(_hoverboardSystem->SelectedHoverboardPowerConfig());
    _powerSystem->TriggerDoubleTap();
}

void PowerupEventController::HandleMysteryPowerupPickedUp() {
    PowerConfig* pick = QuarnRandomContainer::Instance().Random.WeightedElement(_mysteryPowerConfigs).PowerConfig;
    // An entry can come without a config. Such a pick ends here, before the selection is
    // announced.
    if (!pick) {
        EngineLog::Warning("Run", "Mystery Powerup - power config is null");
        return;
    }
    if (_debug) EngineLog::Info("Run", "Triggering power for mystery pickup: {}", pick->Name());

    // The random board's config serves as a marker: it is compared by identity, and the hoverboard
    // system is asked for a board instead of adding it as a power. With no marker set the test is
    // false, as the pick is not null here.
    const bool isRandomBoard = pick == _randomBoardPowerConfig;
    if (_mysteryPowerupSelected) _mysteryPowerupSelected->Raise(isRandomBoard);
    if (isRandomBoard) {
        _hoverboardSystem->RequestRandomOwnedHoverboard();
    } else {
        _powerSystem->AddPower(pick);
    }
}

void PowerupEventController::HandlePogostickPickedUp() {
    CharacterMotor* motor = _characterSystem->MainCharacter()->Motor();
    const Vector3 feet = motor->WorldPlacerPosition();
    const float startZ = motor->WorldBodyCenterPosition().z;
    // Fetched once for the coins and the jump, so that both follow the same top.
    const float height = PogostickHeight(*motor);

    _config->CoinSpawner->Spawn(feet, nullptr, height);
    CharacterDistanceDespawner* despawner = Instantiate(_despawner);
    // The despawn line lies past the end of the jump: a start at 100, a distance of 150 and an
    // offset of 20 put it at 270.
    despawner->Init(motor, startZ + _config->JumpDistance + _config->CoinDespawnOffset);
    despawner->Add(_config->CoinSpawner->SpawnedTransforms());

    // The jump wants its height from the feet, while PogostickHeight counts from the track's zero.
    // A top of 20 for a runner whose feet are at 4 gives a height of 16.
    const CustomJumpSettings jump{
        .HeightCurve = _config->JumpHeightCurve,
        .Speed = motor->ForwardSpeedTarget(),
        .Height = height - feet.y,
        .Distance = _config->JumpDistance,
        .ApexTime = _config->JumpApexTime,
        .DisableDoubleTapDuringJump = true,
        .EnableFastDive = true,
        .DisallowJump = true,
    };
    motor->ForceCustomJump(startZ, feet.y, jump, true);
}

// Over a tunnel the runner would come down on its roof, where there is no track: a jump that would reach one, on
// the way up or in the fall after it, stays under it. So does one that would reach the girder of a gate whose lane is
// open. Over a shut lane a bounce high enough to clear the girder goes on over the gate; one that would go through the
// girder stays under it too and meets the shutter, as a runner on foot does.
float PowerupEventController::PogostickHeight(const CharacterMotor& motor) const {
    constexpr float Clearance = 1.0f;
    const Vector3 feet = motor.WorldPlacerPosition();
    // Falling from a height takes as long as rising to it, so the apex time serves as the time of
    // the fall. If that is 1 second at a speed of 30, the search reaches 30 beyond the jump's
    // distance.
    const float fall = JumpUtils::JumpApexTime(_config->JumpHeight, motor.Abilities()->Gravity());
    const float reach = _config->JumpDistance + fall * motor.ForwardSpeedTarget();
    std::optional<float> roof = TunnelController::LowestRoofAhead(feet, reach);
    for (const TunnelController::GirderOver& girder : TunnelController::GirdersAhead(feet, reach)) {
        if (girder.isLaneShut && ClearsGirder(motor, girder.bounds)) continue;
        // The lowest limit wins: a roof at 9 and a girder whose underside is at 7 leave 7. With no
        // roof so far, the girder's own underside is the first limit.
        roof = std::min(roof.value_or(girder.bounds.Min().y), girder.bounds.Min().y);
    }
    if (!roof) return _config->JumpHeight;
    // The centre lies halfway up the body, so twice its height over the feet is the whole body:
    // 0.9 gives 1.8.
    const float body = 2.0f * (motor.WorldBodyCenterPosition().y - feet.y);
    // The feet must stay a body and the clearance below the roof. With a full height of 20, a roof
    // at 8 and a body of 1.8 the top is 8 - 1.8 - 1 = 5.2.
    return std::min(_config->JumpHeight, *roof - body - Clearance);
}

// Whether the runner's feet stay above the girder's top on the bounce's arc at its full height, from where the runner
// first touches the girder to where it has passed it. The fall after the bounce comes down through it.
bool PowerupEventController::ClearsGirder(const CharacterMotor& motor, const Bounds& girder) const {
    constexpr float Step = 2.0f;
    const float feet = motor.WorldPlacerPosition().y;
    const float startZ = motor.WorldBodyCenterPosition().z;
    const float radius = motor.CapsuleRadius();
    // The capsule touches the girder a radius early and leaves it a radius late. The extra step in
    // the bound makes sure of a sample at or past the far edge: for a girder from 100 to 101 and a
    // radius of 0.5 the samples are 99.5, 101.5 and 103.5.
    for (float z = girder.Min().z - radius; z <= girder.Max().z + radius + Step; z += Step) {
        // Samples behind the runner count as the start of the jump, since the curve has nothing
        // before 0.
        const float share = std::max(z - startZ, 0.0f) / _config->JumpDistance;
        // The curve has ended here and the runner is falling, which does not count as clearing.
        if (share >= 1.0f) return false;
        // The curve's value scales the rise from the feet to the full height: feet at 2, a full
        // height of 20 and a value of 0.5 give 2 + 0.5 * 18 = 11.
        const float y = feet + _config->JumpHeightCurve.Evaluate(share) * (_config->JumpHeight - feet);
        if (y < girder.Max().y) return false;
    }
    return true;
}

void PowerupEventController::Cleanup() {
    _powerSystem->DeactivateAndRemoveAllPowers();
    _boosterSystem->FinishFlightIfNeeded();
}

}  // namespace Quarn::Corvane
