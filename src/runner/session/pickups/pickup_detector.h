#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

class CharacterCollision;
class CharacterGraphicsController;
class CharacterMotor;

/// Collects what lies ahead of the runner, with a ray as long as the frame's travel, so no speed is too high for it.
class PickupDetector : public Component {
    QUARN_OBJECT(PickupDetector, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Detect(Vector3 position, Vector3 travel);
    void Collect(Vector3 origin, Vector3 direction, float length);
    void HandleWorldRepositioned(float amount);
    void ForgetPosition() { _lastPosition.reset(); }

    Ref<CharacterMotor> _motor;
    Ref<CharacterGraphicsController> _graphicsController;
    float _offset = 0.0f;  ///< Where the ray starts along z, as a share of its length.
    Vector3 _raycastOutsetOffset{0.0f};
    float _lookaheadModifier = 1.0f;  ///< The ray's length as a multiple of the travel.
    int _maxNumHitsPerFrame = 2;
    Ref<EventChannel> _runStartedEvent;
    Ref<CharacterCollision> _characterCollision;

    std::optional<Vector3> _lastPosition;
    std::vector<RaycastHit> _hits;
};

}  // namespace Quarn::Corvane
