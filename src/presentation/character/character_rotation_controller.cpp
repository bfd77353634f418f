/*
 * Swings the character's model into a lane change and back when the motor's events report one. The
 * handler works out how long the turn may take, ends the running tween and starts a new one on a
 * root node that is looked up on first need.
 */
#include "presentation/character/character_rotation_controller.h"

#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/character_motor_events.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterRotationController) {
    QUARN_FIELD(_motor, Required);
    QUARN_FIELD(_events, Required);
    QUARN_FIELD(_abilities);
    QUARN_FIELD(_ease);
    QUARN_FIELD(_characterRoot);
}

void CharacterRotationController::OnCreate() {
    _events->OnLaneChangeStarted.AddListener(this, &CharacterRotationController::OnLaneChangeStarted);
}

void CharacterRotationController::OnLaneChangeStarted(int laneOffset) {
    const float duration = TurnDuration();
    if (duration <= 0.0f) return;
    // A second lane change during a turn takes over; otherwise two tweens would write the same
    // rotation.
    _tweener.Kill();
    Node* root = &CharacterRoot();
    const Quaternion turned = Math::FromEuler({0.0f, static_cast<float>(laneOffset) * RotationAngle, 0.0f});
    _tweener = Tweens::LocalRotate(root, turned, duration / 2.0f);
    // Each of the two loops takes half the duration, so the way there and the way back fill it
    // together.
    _tweener.SetEase(_ease).SetLoops(2, LoopType::Yoyo).OnComplete([root] { root->SetRotation(Math::Identity); });
}

float CharacterRotationController::TurnDuration() const {
    if (!_abilities) return DefaultLaneChangeDuration;
    // Like the motor, a runner who has no speed yet changes lane as at the lowest one.
    if (_motor->Velocity.z <= 0.0f) return _abilities->LaneChangeDuration();
    // At twice the minimum speed the turn takes half as long. The check above keeps zero out of
    // the division.
    return _abilities->LaneChangeDuration() * _abilities->MinSpeed() / _motor->Velocity.z;
}

Node& CharacterRotationController::CharacterRoot() {
    if (!_characterRoot) _characterRoot = Ref(GetComponent<CharacterGraphicsController>())->ModelGraphics()->GetNode();
    return *_characterRoot;
}

}  // namespace Quarn::Corvane
