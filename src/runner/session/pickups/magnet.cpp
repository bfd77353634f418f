/*
 * Pulls pickups to the runner and collects them on arrival. A Magnetizer's trigger finds a
 * Magnetizable on what enters it and hands over a goal, a speed and a callback; the Magnetizable
 * then moves itself there in a routine, and the callback picks the item up. The magnet's collider
 * is its switch, turned by two channels for the regular magnet and by a list of owners for the
 * jump magnet.
 */
#include "runner/session/pickups/magnet.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/scene/ray_cast_helper.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/menu/model_attach_points.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/pickups/pickups.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Magnetizable) {
    QUARN_FIELD(_rootTransform, Required);
    QUARN_FIELD(_onlyMagnetizedBySneakers);
    QUARN_FIELD(_magnetizableCollider);
    QUARN_FIELD(_associatedPickup);
    QUARN_FIELD(_sneakersTargetOffset);
}

void Magnetizable::StartMagnetizer(Node* goal, Vector3 center, float speed, bool isSneakersMagnet,
                                   Delegate<Magnetizable*> onCompleted) {
    if (_onlyMagnetizedBySneakers && !isSneakersMagnet) return;
    const Vector3 position = _rootTransform->Position();
    const float reach = glm::distance(position, center);
    // The length test spares a ray without a direction when the pickup sits exactly at the centre.
    if (reach > 0.0f && RayCastHelper::Raycast(position, center - position, reach, Layers::UpperFloor.Mask())) return;

    SetColliderEnabled(false);
    // Stopping an earlier pull drops its callback, so one pickup does not report two arrivals.
    StopMagnetizer();
    // The time is fixed at the start: 30 units at a speed of 150 take 0.2 seconds, however the
    // goal moves meanwhile.
    const float duration = glm::distance(goal->Position(), position) / speed;
    const Vector3 offset = isSneakersMagnet ? _sneakersTargetOffset : Math::Zero;
    _magnetizeRoutine = StartRoutine(Pull(goal, offset, duration, std::move(onCompleted)));
}

Routine Magnetizable::Pull(Ref<Node> goal, Vector3 offset, float duration, Delegate<Magnetizable*> onCompleted) {
    const Vector3 start = _rootTransform->Position();
    for (float elapsed = 0.0f; goal && elapsed < duration;) {
        elapsed += Time::DeltaTime();
        const float t = elapsed / duration;
        // Squaring the share makes the pull start slowly: at half the time a quarter of the way is
        // done. The goal is read each frame because it moves with the runner.
        _rootTransform->SetPosition(Math::Lerp(start, goal->Position() + offset, t * t));
        co_await NextFrame();
    }
    // Also reached when the goal is gone before the time is up; the callback runs in both cases.
    onCompleted(this);
    SetColliderEnabled(true);
}

void Magnetizable::SetColliderEnabled(bool enabled) {
    if (_magnetizableCollider) _magnetizableCollider->SetEnabled(enabled);
}

QUARN_DESCRIBE(Magnetizer) {
    QUARN_FIELD(_enableChannel);
    QUARN_FIELD(_disableChannel);
    QUARN_FIELD(_collider, Required);
    QUARN_FIELD(_magnetizerAttachPoint);
    QUARN_FIELD(_speed);
    QUARN_FIELD(_characterMotor, Required);
    QUARN_FIELD(_characterGraphicsController);
    QUARN_FIELD(_isSneakersMagnet);
}

void Magnetizer::OnEnable() {
    SwitchOff();
    if (_isSneakersMagnet) return;
    _enableChannel->AddListener(this, &Magnetizer::SwitchOn);
    _disableChannel->AddListener(this, &Magnetizer::SwitchOff);
}

void Magnetizer::OnDisable() {
    if (_enableChannel) _enableChannel->RemoveListeners(this);
    if (_disableChannel) _disableChannel->RemoveListeners(this);
}

void Magnetizer::AddMagnetOwner(const void* owner) {
    // An owner counts once, so a single removal is enough to let go.
    if (std::ranges::count(_magnetOwners, owner) > 0) {
        EngineLog::Warning("Run", "Attempting to add magnet owner twice");
        return;
    }
    _magnetOwners.push_back(owner);
    SwitchOn();
}

void Magnetizer::RemoveMagnetOwner(const void* owner) {
    if (std::erase(_magnetOwners, owner) == 0) {
        EngineLog::Warning("Run", "Attempting to remove unregistered magnet owner");
    } else if (_magnetOwners.empty()) {
        // With two owners the magnet stays on when the first leaves; only the last turns it off.
        SwitchOff();
    }
}

void Magnetizer::OnTriggerEnter(Collider& other) {
    auto* item = other.GetComponentInChildren<Magnetizable>();
    if (!item) return;
    if (_isSneakersMagnet && (_characterMotor->IsFlying() || _characterMotor->Grounded())) return;
    // A faster runner needs a faster pull: at a modifier of 1.2 a speed of 150 becomes 180.
    item->StartMagnetizer(FindGoal(), _characterMotor->WorldBodyCenterPosition(),
                          _speed * _characterMotor->SpeedModifier(), _isSneakersMagnet,
                          {this, &Magnetizer::HandleArrival});
}

Node* Magnetizer::FindGoal() const {
    if (!_characterGraphicsController) return GetNode();
    Node* point = _characterGraphicsController->ModelGraphics()->AttachPoints()->GetAttachPoint(_magnetizerAttachPoint);
    return point ? point : GetNode();
}

void Magnetizer::HandleArrival(Magnetizable* item) {
    // A pull may end after the magnet's node was deactivated; the item is then left uncollected.
    if (GetNode()->ActiveInHierarchy() && item->AssociatedPickup()) item->AssociatedPickup()->PickUp(_characterMotor);
}

}  // namespace Quarn::Corvane
