/*
 * Holds what a pickup does from showing itself to going back to its pool. PickUp leads to
 * OnPickedUp, where a subclass does its own part first and the base then raises the pickup's event
 * and despawns it. Letters and season tokens also listen to their hunts while enabled, so they can
 * change or vanish without being touched. The rotator and the coin flash are visual only.
 */
#include "runner/session/pickups/pickups.h"

#include "app/app_managers.h"
#include "content/data/product_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "foundation/pooling/pool_manager.h"
#include "presentation/effects/small_effects.h"
#include "runner/session/active_powerups.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/meta_game.h"
#include "runner/world/game_links.h"
#include "runner/world/spawning/coin_spawners.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PickupRotator) {
    QUARN_FIELD(_rotationSpeed);
    QUARN_FIELD(_rotationOffset);
    QUARN_FIELD(_useVisibilityCheck);
}

void PickupRotator::OnStart() {
    if (_useVisibilityCheck) _modelRenderer = GetComponent<Renderer>();
}

void PickupRotator::OnUpdate() {
    // The angle comes from a shared clock and is not added up frame by frame, so a model that was
    // skipped while unseen is back in step at once.
    if (_modelRenderer && !_modelRenderer->IsVisible()) return;
    // At normal time scale and an offset of -0.9, a pickup at z 100 is turned by -90 degrees, and
    // neighbours 10 units apart differ by 9.
    const float shift = _spawnZ * _rotationOffset * Time::TimeScale();
    GetNode()->SetLocalEulerAngles({0.0f, shift + EffectsController::RotationTime() * _rotationSpeed, 0.0f});
}

QUARN_DESCRIBE(Pickup) {
    QUARN_FIELD(_onPickupEvent);
    QUARN_FIELD(_pickupRootTransform);
    QUARN_FIELD(_isAlive, Required);
    QUARN_FIELD(_rotator);
}

void Pickup::PickUp(CharacterMotor*) { OnPickedUp(); }

void Pickup::OnPickedUp() {
    // After the runner's death the pickup still goes back to its pool, but no event tells of it.
    if (IsRunnerAlive() && _onPickupEvent) _onPickupEvent->Raise();
    Despawn();
}

void Pickup::Despawn() {
    if (!_pickupRootTransform) {
        EngineLog::Warning("Run", "Pickup [{}] does not have a root transform defined. Can't despawn properly!",
                           Name());
    } else if (_pickupRootTransform->ActiveSelf()) {
        // An inactive root is passed over, so a second despawn does not hand it to the pool again.
        PoolManager::Despawn(_pickupRootTransform);
    }
}

QUARN_DESCRIBE(CoinPickup) {
    QUARN_FIELD(_pickupAudioEvent);
    QUARN_FIELD(_activePowerups, Required);
    QUARN_FIELD(_coinsCollectedEvent);
    QUARN_FIELD(_curveItemRepositioner);
}

void CoinPickup::OnPickedUp() {
    if (IsRunnerAlive() && _pickupAudioEvent) _pickupAudioEvent->Raise(IsInAir());
    // A coin is worth 1, or 2 with double coins, before the run's modifiers are applied to that
    // number.
    const int plain = _activePowerups->DoubleCoinsPowerupActive->Value() ? 2 : 1;
    const int coins = AppManagers::CoreRunner().ActiveModifiers().GetModifiedValue(ModifierSubType::Coin, plain, false);
    if (_coinsCollectedEvent) _coinsCollectedEvent->Raise(coins);
    // Comes last because it despawns the coin.
    Base::OnPickedUp();
}

QUARN_DESCRIBE(LetterPickup) {
    QUARN_FIELD(_letterType);
    QUARN_FIELD(_letterMeshes);
    QUARN_FIELD(_letterMeshFilter, Required);
    QUARN_FIELD(_animationRoot, Required);
}

void LetterPickup::OnEnable() {
    MetaGame::AddHuntProgressListener(_letterType, {this, &LetterPickup::HandleHuntProgress});
}

void LetterPickup::OnDisable() {
    MetaGame::RemoveHuntProgressListener(_letterType, {this, &LetterPickup::HandleHuntProgress});
}

void LetterPickup::PickUp(CharacterMotor* motor) {
    // Set before the pickup is announced: collecting a letter can advance its own hunt, and
    // HandleHuntProgress must not then swap the mesh or despawn a letter that is already being
    // collected.
    _pickedUp = true;
    Base::PickUp(motor);
}

void LetterPickup::HandleHuntProgress() {
    if (_pickedUp) return;
    // No letter means that the hunt needs none, so this one leaves the track.
    if (const std::optional<char> letter = GameLinks::CurrentHuntLetter(_letterType)) {
        UpdateLetterModel(*letter);
    } else {
        Despawn();
    }
}

void LetterPickup::UpdateLetterModel(char letter) {
    const int index = GetMeshIndex(letter);
    // Only lower-case letters have a place in the list: 'c' gives 2, while 'A' gives -32 and is
    // refused, which leaves the old mesh showing.
    if (index < 0 || index >= std::ssize(_letterMeshes)) {
        EngineLog::Error("Run", "Couldn't find mesh for letter {}", letter);
        return;
    }
    _letterMeshFilter->SetSharedMesh(_letterMeshes[index]);
}

void LetterPickup::ResetPickup() {
    // Needed before a pooled letter is used again; with the flag still set it would ignore its
    // hunt's progress.
    _pickedUp = false;
    _animationRoot->SetRotation(Math::Identity);
    _animationRoot->SetLocalPosition(Math::Zero);
}

QUARN_DESCRIBE(SeasonTokenPickup) {}

void SeasonTokenPickup::OnEnable() { MetaGame::AddOutOfTokensListener({this, &SeasonTokenPickup::Despawn}); }
void SeasonTokenPickup::OnDisable() { MetaGame::RemoveOutOfTokensListener({this, &SeasonTokenPickup::Despawn}); }

void SeasonTokenPickup::OnPickedUp() {
    // Unsubscribed before the base raises the event, since this very token may be the last one
    // needed, and the hunt would then call Despawn in the middle of the pickup. OnDisable's later
    // removal finds nothing left to do.
    MetaGame::RemoveOutOfTokensListener({this, &SeasonTokenPickup::Despawn});
    Base::OnPickedUp();
}

QUARN_DESCRIBE(PickupAnimation) {
    QUARN_FIELD(_curvEvaluationSpeed);
    QUARN_FIELD(_curve);
    QUARN_FIELD(_graphics, Required);
    QUARN_FIELD(_coinPickupEvent, Required);
}

void PickupAnimation::OnEnable() { _coinPickupEvent->AddListener(this, &PickupAnimation::Restart); }

void PickupAnimation::OnDisable() {
    if (_coinPickupEvent) _coinPickupEvent->RemoveListeners(this);
}

void PickupAnimation::Restart() {
    _evalTime = 0.0f;
    SetScale(0.0f);
    // A random roll keeps flashes in quick succession from looking alike.
    _graphics->SetEulerAngles({0.0f, 0.0f, Random::Range(0.0f, 359.0f)});
}

void PickupAnimation::OnUpdate() {
    // At an evaluation speed of 2 the flash lasts half a second. Afterwards the scale is set to
    // zero once, and the remembered _scale spares the node further writes.
    if (_evalTime < 1.0f) {
        SetScale(_curve.Evaluate(_evalTime));
        _evalTime += _curvEvaluationSpeed * Time::DeltaTime();
    } else if (_scale != 0.0f) {
        SetScale(0.0f);
    }
}

void PickupAnimation::SetScale(float scale) {
    _scale = scale;
    _graphics->SetLocalScale(Vector3(scale));
}

QUARN_DESCRIBE(PogostickPickupConfig) {
    QUARN_FIELD(JumpHeight);
    QUARN_FIELD(JumpDistance);
    QUARN_FIELD(JumpHeightCurve);
    QUARN_FIELD(JumpApexTime);
    QUARN_FIELD(CoinSpawner, Required);
    QUARN_FIELD(CoinDespawnOffset);
}

}  // namespace Quarn::Corvane
