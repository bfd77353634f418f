/*
 * Makes a train seem to drive although its collider stands still: every late update sets how far
 * ahead of it the model and the pickups are drawn. TakePart keeps the list of showing trains and
 * the audio in step as art comes and goes or the train is switched on and off. The blinker works
 * apart from this, and borrows the lamps' material from the model to flash its colour.
 */
#include "runner/world/chunks/moving_train.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "foundation/systems/system_provider.h"
#include "presentation/audio/train_audio_system.h"
#include "presentation/effects/train_material_helper.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/game_links.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

namespace {
// The list holds plain pointers, so a train has to leave it before it is destroyed, which
// OnDestroy sees to.
std::vector<MovingTrain*>& ShowingTrains() {
    static std::vector<MovingTrain*> trains;
    return trains;
}
}  // namespace

QUARN_DESCRIBE(MovingTrain) {
    QUARN_FIELD(_chunk);
    QUARN_FIELD(_pickups);
    QUARN_FIELD(_speed);
    QUARN_FIELD(_wagons);
}

void MovingTrain::OnCreate() {
    if (!_chunk) _chunk = GetComponentInParent<Chunk>();
    _chunk->OnGraphicsSpawned.AddListener(this, &MovingTrain::HandleGraphicsSpawned);
    _chunk->OnDespawned.AddListener(this, &MovingTrain::HandleDespawned);
    // The offset has to be read before the pickups are moved away, or they would return to the
    // wrong place.
    if (_pickups) _pickupOffset = _pickups->LocalPosition();
    MovePickupsAway();
}

// This is a view of the list itself, so don't keep it while trains may join or leave.
std::span<MovingTrain* const> MovingTrain::Showing() { return ShowingTrains(); }

std::optional<Bounds> MovingTrain::DrawnBounds() const {
    if (!_model) return std::nullopt;
    return Bounds{_model->center + GetNode()->Position() + Math::Forward * _distance, _model->extents};
}

void MovingTrain::HandleGraphicsSpawned() {
    _materialHelper = GetComponentInChildren<TrainMaterialHelper>();
    _model.reset();
    if (_materialHelper) {
        for (Renderer* renderer : _materialHelper->GetComponentsInChildren<Renderer>()) {
            Bounds bounds = renderer->WorldBounds();
            // Kept relative to the node, the box stays right when the node moves; DrawnBounds adds
            // the current position again.
            bounds.center -= GetNode()->Position();
            if (_model) {
                _model->Encapsulate(bounds);
            } else {
                _model = bounds;
            }
        }
    }
    _characterMotor = GameLinks::MainMotor();
    _showingGraphics = true;
    // This comes last because joining uses the motor and the material helper. A train that is
    // switched off joins later, in OnEnable.
    TakePart(IsActiveAndEnabled());
}

void MovingTrain::HandleDespawned() {
    TakePart(false);
    _showingGraphics = false;
    _model.reset();
    // The model must be put back before the helper is let go, after which Displace no longer
    // reaches it.
    Displace(0.0f);
    _materialHelper = nullptr;
    _characterMotor = nullptr;
    MovePickupsAway();
}

// A train that a revive or a board's crash clears is switched off where it stands: from that frame it is neither
// listed nor heard, and its drawn box, which no longer moves, is nowhere.
void MovingTrain::OnEnable() { TakePart(_showingGraphics); }
void MovingTrain::OnDisable() { TakePart(false); }

void MovingTrain::OnDestroy() { TakePart(false); }

void MovingTrain::TakePart(bool isTakingPart) {
    // Despawning, disabling and destroying may follow one another, and a train must join and leave
    // just once.
    if (isTakingPart == _isTakingPart) return;
    _isTakingPart = isTakingPart;
    auto* audio = SystemProvider::GetSystem<TrainAudioSystem>();
    if (!isTakingPart) {
        std::erase(ShowingTrains(), this);
        if (audio) audio->UnregisterMovingTrain(this);
        return;
    }
    ShowingTrains().push_back(this);
    // While the runner is held it drives on from here, so it must not start at its collider.
    if (_characterMotor) Displace(MeetingDistance());
    if (audio) audio->RegisterMovingTrain(this);
}

float MovingTrain::MeetingDistance() const {
    // With the runner 60 short of the collider and a speed of 1.5 this is 90, at 20 it is 30, and
    // at the collider 0. Beyond that it is negative, and the train drives on past its collider.
    return (GetNode()->Position().z - _characterMotor->WorldBodyCenterPosition().z) * _speed;
}

void MovingTrain::OnLateUpdate() {
    if (!_characterMotor) return;
    const float driven = _characterMotor->ForwardSpeedTarget() * Time::DeltaTime() * _speed;
    // While the runner moves, the distance follows from their position and can't drift. While they
    // are held, it shrinks by time instead: a target speed of 20 and a speed of 1.5 take off 0.6
    // in a frame of 0.02 seconds.
    Displace(_characterMotor->CanAccelerateForward() ? MeetingDistance() : _distance - driven);
    if (_pickups) _pickups->SetLocalPosition(_pickupOffset + Math::Forward * _distance);
}

void MovingTrain::Displace(float distance) {
    _distance = distance;
    if (_materialHelper) _materialHelper->Displace(distance);
}

void MovingTrain::MovePickupsAway() {
    if (_pickups) _pickups->SetLocalPosition({0.0f, -1000.0f, 0.0f});
}

QUARN_DESCRIBE(MovingTrainBlinkerConfig) {
    QUARN_FIELD(Animation);
    QUARN_FIELD(Duration);
    QUARN_FIELD(Loops);
}

QUARN_DESCRIBE(MovingTrainBlinker) {
    QUARN_FIELD(_config, Required);
    QUARN_METHOD(OnCharacterEnter);
}

void MovingTrainBlinker::OnCharacterEnter() {
    // A flash that still runs must end first, or the colour read below could be that of unlit
    // lamps.
    StopFlashing();
    _cachedMaterial = FindLampMaterial();
    if (!_cachedMaterial) return;
    _color = _cachedMaterial->GetColor();
    _tweener = Tweens::Progress(this, _config->Duration, [this](float progress) {
        // Rounding makes the lamps switch rather than fade: 0.3 gives 0 and 0.7 gives the full
        // colour.
        if (_cachedMaterial) _cachedMaterial->SetColor(_color * Math::Round(progress));
    });
    _tweener.SetEase(_config->Animation).SetLoops(_config->Loops);
}

void MovingTrainBlinker::OnDisable() { StopFlashing(); }

// The art is pooled apart from the chunk: each use may find another model, and must hand it back with its lamps lit.
void MovingTrainBlinker::StopFlashing() {
    _tweener.Kill();
    // The material is forgotten as its colour is restored, so a second call changes nothing.
    if (Material* lamps = std::exchange(_cachedMaterial, nullptr)) lamps->SetColor(_color);
}

Material* MovingTrainBlinker::FindLampMaterial() const {
    const ThemeConfig* theme = ThemeSystem::Instance().Theme();
    auto* helper = GetNode()->Parent()->GetComponentInChildren<TrainMaterialHelper>();
    // Null means that there is nothing to flash, and OnCharacterEnter then leaves it at that.
    return helper && theme && theme->Lights ? helper->GetCachedMaterial(theme->Lights->InstanceId()) : nullptr;
}

}  // namespace Quarn::Corvane
