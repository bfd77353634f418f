/*
 * Moves the two exhaust clouds with the jetpack's nozzles and plays a timed boost on the node that
 * owns them. The effects controller hands each cloud its attach point; from then on the cloud
 * follows by itself in its late update until it is detached. As enabling a cloud drops its target,
 * attaching has to come afterwards.
 */
#include "presentation/effects/jetpack_effects.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/menu/model_attach_points.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(JetpackCloudController) {
    QUARN_FIELD(_rotationOffset);
    QUARN_FIELD(_rotationSpeed);
    QUARN_FIELD(_rotationIntensity);
    QUARN_FIELD(_rotationTime);
}

void JetpackCloudController::OnEnable() {
    _rotationVelocity = 0.0f;
    Detach();
}

void JetpackCloudController::Attach(Node* target) {
    _target = target;
    // Starting from the game's clock instead of zero keeps the sway from beginning at the same
    // phase on each attach.
    _localTime = static_cast<float>(Time::Elapsed());
    if (target) GetNode()->SetPosition(target->Position());
}

void JetpackCloudController::OnLateUpdate() {
    if (!_target) return;
    GetNode()->SetPosition(_target->Position());
    _localTime += Time::DeltaTime();
    const float yaw = Math::SmoothDampAngle(_baseRotation.y, _target->LocalEulerAngles().y, _rotationVelocity,
                                            _rotationTime, Math::Infinity, Time::DeltaTime());
    // An intensity of 10 swings the cloud up to 10 degrees to either side of the yaw.
    const float sway = std::sin(_rotationOffset + _localTime * _rotationSpeed) * _rotationIntensity;
    GetNode()->SetLocalEulerAngles({_baseRotation.x, yaw + sway, _baseRotation.z});
}

QUARN_DESCRIBE(JetpackEffectsController) {
    QUARN_FIELD(_leftCloud, Required);
    QUARN_FIELD(_rightCloud, Required);
    QUARN_FIELD(_leftCloudAttachPoint, Required);
    QUARN_FIELD(_rightCloudAttachPoint, Required);
    QUARN_FIELD(_heightAdjustmentCurve);
    QUARN_FIELD(_heightAdjustmentTime);
    QUARN_FIELD(_heightAdjustmentRotationVector);
    QUARN_FIELD(_heightAdjustmentScaleVector);
}

void JetpackEffectsController::OnCreate() {
    _baseRotation = GetNode()->EulerAngles();
    _baseScale = GetNode()->LocalScale();
}

void JetpackEffectsController::AttachToJetpack(const ModelAttachPoints& attachPoints) {
    _leftCloud->Attach(attachPoints.GetAttachPoint(_leftCloudAttachPoint));
    _rightCloud->Attach(attachPoints.GetAttachPoint(_rightCloudAttachPoint));
}

void JetpackEffectsController::Detach() {
    _leftCloud->Detach();
    _rightCloud->Detach();
}

void JetpackEffectsController::OnUpdate() {
    if (_boostTimer <= 0.0f) return;
    _boostTimer -= Time::DeltaTime();
    // Progress runs from 0 to 1 as the timer runs down: with a time of 2 and 0.5 left it is 0.75.
    // After the last step the pose stays where the curve ended, until the component is disabled.
    ShowBoost(_heightAdjustmentCurve.Evaluate(Math::InverseLerp(_heightAdjustmentTime, 0.0f, _boostTimer)));
}

void JetpackEffectsController::OnDisable() {
    _boostTimer = 0.0f;
    ShowBoost(0.0f);
}

// Works from the pose stored at creation, not the current one, so calls don't add up and an amount
// of 0 restores it exactly.
void JetpackEffectsController::ShowBoost(float amount) {
    GetNode()->SetEulerAngles(_baseRotation + _heightAdjustmentRotationVector * amount);
    GetNode()->SetLocalScale(_baseScale + _heightAdjustmentScaleVector * amount);
}

}  // namespace Quarn::Corvane
