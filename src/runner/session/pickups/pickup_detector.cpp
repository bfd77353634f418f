/*
 * Casts rays ahead of the runner each frame and calls PickUp on the pickups they hit. The distance
 * moved since the last frame sets the ray's length, so _lastPosition has to follow every shift of
 * the world and be forgotten when a run starts. It is updated even while detection is off, which
 * keeps the travel to a single frame when detection resumes.
 */
#include "runner/session/pickups/pickup_detector.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/character_collision.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/pickups/pickups.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PickupDetector) {
    QUARN_FIELD(_motor, Required);
    QUARN_FIELD(_graphicsController);
    QUARN_FIELD(_offset);
    QUARN_FIELD(_raycastOutsetOffset);
    QUARN_FIELD(_lookaheadModifier);
    QUARN_FIELD(_maxNumHitsPerFrame);
    QUARN_FIELD(_runStartedEvent, Required);
    QUARN_FIELD(_characterCollision, Required);
}

void PickupDetector::OnCreate() {
    _motor->OnWorldRepositioned.AddListener(this, &PickupDetector::HandleWorldRepositioned);
    _runStartedEvent->AddListener(this, &PickupDetector::ForgetPosition);
    // The buffer's size is the most hits that one ray can return.
    _hits.resize(_maxNumHitsPerFrame);
}

void PickupDetector::HandleWorldRepositioned(float amount) {
    // If the world shifts back by 500, a last position of 510 becomes 10, and a runner now at 12
    // has travelled 2, not -498.
    if (_lastPosition) _lastPosition->z -= amount;
}

void PickupDetector::OnUpdate() {
    const Vector3 position = GetNode()->Position();
    // Without a last position the travel is zero, so the first frame after a start detects
    // nothing.
    const Vector3 travel = position - _lastPosition.value_or(position);
    _lastPosition = position;
    // The motor is inactive between runs, when the way back to the start must not count as travel.
    if (_motor->IsActive && _characterCollision->ColliderEnable() && travel != Math::Zero) Detect(position, travel);
}

void PickupDetector::Detect(Vector3 position, Vector3 travel) {
    const float length = glm::length(travel) * _lookaheadModifier;
    // Movement in any direction counts: with a modifier of 1, 3 sideways and 4 ahead give a length
    // of 5. An offset of -0.5 would start that ray 2.5 further back.
    const Vector3 origin = position + _raycastOutsetOffset + Math::Forward * length * _offset;
    Collect(origin, Math::Forward, length);
    // On the pogo stick the runner also climbs and drops, which a level ray can miss, so a second
    // ray follows the travel itself.
    if (_graphicsController && _graphicsController->PogostickActive()) Collect(origin, travel, length);
}

void PickupDetector::Collect(Vector3 origin, Vector3 direction, float length) {
    const int count = Physics::RaycastNonAlloc(origin, direction, _hits, length, Layers::Pickup.Mask());
    for (const RaycastHit& hit : std::span(_hits).first(count)) {
        // Collecting one pickup may have removed the next.
        if (!hit.collider || !hit.collider->IsActiveAndEnabled()) continue;
        if (auto* pickup = hit.collider->GetComponent<Pickup>()) {
            pickup->PickUp(_motor);
        } else {
            EngineLog::Warning("Run", "Ran into object without pickup script : {}", hit.collider->Name());
        }
    }
}

}  // namespace Quarn::Corvane
