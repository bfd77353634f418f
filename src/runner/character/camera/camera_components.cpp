/*
 * Moves and frames cameras: one node trails another with smoothing, and a second copies a node's
 * pose late in the frame with a shake on top. Both work frame by frame and do nothing without a
 * target. The field of view is fitted to the screen on enabling, while the occluder sets its
 * camera's switch on enabling and again whenever navigation reports a new occlusion. A free
 * function carries a point from one camera's picture into another's.
 */
#include "runner/character/camera/camera_components.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SmoothFollow) {
    QUARN_FIELD(_defaultTarget);
    QUARN_FIELD(_smoothPosX);
    QUARN_FIELD(_smoothPosY);
    QUARN_FIELD(_smoothPosZ);
    QUARN_FIELD(_positionOffset);
    QUARN_FIELD(_smoothRotX);
    QUARN_FIELD(_smoothRotY);
    QUARN_FIELD(_smoothRotZ);
    QUARN_METHOD(FastForward);
}

void SmoothFollow::OnCreate() {
    _baseRotation = GetNode()->LocalEulerAngles();
    if (_defaultTarget) Target = _defaultTarget;
}

void SmoothFollow::OnUpdate() {
    if (!Target) return;
    // Braces keep the axes in order, which matters because they share a velocity.
    GetNode()->SetPosition(
        {FollowPosition(0, _smoothPosX), FollowPosition(1, _smoothPosY), FollowPosition(2, _smoothPosZ)});
    GetNode()->SetLocalEulerAngles(
        {FollowAngle(0, _smoothRotX), FollowAngle(1, _smoothRotY), FollowAngle(2, _smoothRotZ)});
}

float SmoothFollow::FollowPosition(int axis, ToggleFloat smoothing) {
    const float target = Target->Position()[axis];
    if (!smoothing.On) return target;
    return _positionOffset[axis] + Math::SmoothDamp(GetNode()->Position()[axis], target, _posSmoothVelocity,
                                                    smoothing.Value, Math::Infinity, Time::DeltaTime());
}

float SmoothFollow::FollowAngle(int axis, ToggleFloat smoothing) {
    if (!smoothing.On) return _baseRotation[axis];
    return Math::SmoothDampAngle(_baseRotation[axis], Target->LocalEulerAngles()[axis], _rotSmoothVelocity,
                                 smoothing.Value, Math::Infinity, Time::DeltaTime());
}

// The pose is copied whole, without the offset. An angle whose smoothing is off goes back to the
// base rotation in the next OnUpdate.
void SmoothFollow::FastForward() {
    if (!Target) return;
    GetNode()->SetPosition(Target->Position());
    GetNode()->SetLocalRotation(Target->LocalRotation());
}

QUARN_DESCRIBE(MainCameraController) {
    QUARN_FIELD(_shakeStrength);
    QUARN_FIELD(_shakeDuration);
    QUARN_FIELD(CurrentTransformTarget);
    QUARN_METHOD(Shake);
}

void MainCameraController::OnLateUpdate() {
    if (!CurrentTransformTarget) return;
    // The shake node is a child of this one, so its local position is read: its world position
    // would already contain this node's own place.
    GetNode()->SetPosition(CurrentTransformTarget->Position() + (_shake ? _shake->LocalPosition() : Math::Zero));
    GetNode()->SetRotation(CurrentTransformTarget->Rotation());
}

void MainCameraController::Shake() {
    if (!_shake) _shake = Node::Create("Shake", GetNode());
    // The earlier shake is stopped and its offset cleared first, so that the new one starts from
    // zero and not from where the old one was cut off.
    Tweens::Kill(_shake);
    _shake->SetLocalPosition(Math::Zero);
    Tweens::ShakePosition(_shake, _shakeDuration, {_shakeStrength, _shakeStrength, 0.0f});
}

QUARN_DESCRIBE(CameraFovScreenAspectAdjuster) {
    QUARN_FIELD(_camera);
    QUARN_FIELD(_maxAspect);
    QUARN_FIELD(_maxFov);
    QUARN_FIELD(_scalingAspect);
    QUARN_FIELD(_scalingFov);
}

void CameraFovScreenAspectAdjuster::OnEnable() {
    if (_camera) _camera->SetFieldOfView(ComputeFov());
}

// Follows a straight line through two framings and, being unclamped, on past the second. With the
// defaults an aspect of 0.512 lies halfway and gives about 80 degrees, and 0.45 gives about 92.
// Needs the camera to be set.
float CameraFovScreenAspectAdjuster::ComputeFov() const {
    const float aspect = _camera->Aspect();
    if (aspect > _maxAspect) return _maxFov;
    // Keeps the divisor below zero: equal aspects would divide by zero, and a larger scaling
    // aspect would turn the slope round.
    const float scalingAspect = std::min(_scalingAspect, _maxAspect - 0.0001f);
    return Math::LerpUnclamped(_maxFov, _scalingFov, (aspect - _maxAspect) / (scalingAspect - _maxAspect));
}

QUARN_DESCRIBE(CameraOccluder) {}

void CameraOccluder::OnCreate() { _camera = GetComponent<Camera>(); }

void CameraOccluder::OnEnable() {
    const auto apply = [this](ViewOcclusion occlusion) { _camera->SetEnabled(occlusion != ViewOcclusion::FullScreen); };
    NavigationManager& navigation = *UIManager::Instance()->NavigationManager();
    navigation.OnOcclusionUpdate.AddListener(&_listening, apply);
    // A view may have been up before this began to listen, so its occlusion is applied at once.
    if (navigation.HasCurrentView()) apply(navigation.ShownOcclusion());
}

Vector3 CameraUtils::ConvertPositionBetweenCameraSpaces(const Camera& source, const Camera& target,
                                                        Vector3 worldPosition, std::optional<float> distance) {
    Vector3 viewport = source.WorldToViewportPoint(worldPosition);
    // The straight-line distance, so from (0, 0, 0) to (3, 0, 4) it is 5.
    viewport.z = distance.value_or(glm::distance(source.GetNode()->Position(), worldPosition));
    return target.ViewportToWorldPoint(viewport);
}

}  // namespace Quarn::Corvane
