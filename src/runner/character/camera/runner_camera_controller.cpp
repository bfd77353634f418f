/*
 * Follows the runner with a camera that eases in height and across the lanes, under limits set by
 * zones in the world. Zones enter and leave the detector's list through trigger events, and the
 * controller asks that list for a cap or a stop in each update. An update sets the rotation, leads
 * the height along a slope, applies the zones, eases height and lane, and then writes the
 * position. The eased height, x and middle lane are kept between updates, and `ResetPosition` sets
 * all three from the runner.
 */
#include "runner/character/camera/runner_camera_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_triggers.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/route/world_constants.h"

namespace Quarn::Corvane {

namespace {

/// Closes the gap at the same rate whatever the frame rate.
float Approach(float current, float target, float rate) {
    // At a rate of 5, a frame of 0.02 s closes 1 - e^-0.1, about 9.5% of the gap; two frames of
    // 0.01 s leave the same remainder.
    return Math::Lerp(current, target, 1.0f - std::exp(-rate * Time::DeltaTime()));
}

}  // namespace

QUARN_DESCRIBE(CameraZone) {
    QUARN_FIELD(_size);
    QUARN_FIELD(_topOffsetY);
    QUARN_FIELD(_stopsCamera);
}

void CameraZone::OnCreate() {
    const Bounds bounds = WorldConstants::GetBlockLocalBounds(_size);
    CharacterTrigger::MakeBoxCollider(*GetNode(), bounds.Size(), bounds.center);
}

// Takes itself off the list directly, without waiting for an exit event, since the detector
// dereferences its entries without a check.
void CameraZone::OnDisable() {
    if (Detector) Detector->RemoveZone(this);
    Detector = nullptr;
}

// The node marks the bottom of the block. With the default size and margin, a node at 10 and cells
// 3 high would give 10 + 2 * 3 - 1 = 15.
float CameraZone::GetMaxHeight() const {
    return GetNode()->Position().y + static_cast<float>(_size.y) * WorldConstants::CellHeight - _topOffsetY;
}

QUARN_DESCRIBE(CameraZoneDetector) {}

void CameraZoneDetector::OnTriggerEnter(Collider& other) {
    auto* zone = other.GetComponent<CameraZone>();
    if (!zone) return;
    zone->Detector = this;
    _activeZones.emplace_back(zone);
}

void CameraZoneDetector::OnTriggerExit(Collider& other) { RemoveZone(other.GetComponent<CameraZone>()); }

// Erases the first match and does nothing for a zone that is not listed, so a zone that has
// already left by an exit event can still be disabled later.
void CameraZoneDetector::RemoveZone(CameraZone* zone) {
    const auto found = std::ranges::find(_activeZones, zone);
    if (found != _activeZones.end()) _activeZones.erase(found);
}

// The lowest cap wins where zones overlap: 9 and 7 give 7.
float CameraZoneDetector::GetMaxCameraHeight() const {
    float height = Math::Infinity;
    for (const Ref<CameraZone>& zone : _activeZones) height = std::min(height, zone->GetMaxHeight());
    return height;
}

bool CameraZoneDetector::StopsCamera() const { return std::ranges::any_of(_activeZones, &CameraZone::StopsCamera); }

QUARN_DESCRIBE(RunnerCameraConfig) {
    QUARN_FIELD(DefaultCameraOffset);
    QUARN_FIELD(DefaultCameraRotation);
}

QUARN_DESCRIBE(RunnerCameraController) {
    QUARN_FIELD(_characterMotion, Required);
    QUARN_FIELD(_config, Required);
    QUARN_FIELD(_detector);
    QUARN_FIELD(_maxOffsetY);
    QUARN_FIELD(_minOffsetYScale);
}

void RunnerCameraController::OnStart() {
    ResetPosition();
    _cameraCurrentHeight = DefaultCameraOffset().y;
    _cameraCurrentX = 0.0f;
}

// Jumps straight to the default offset without easing, and takes the x reached there as the middle
// lane.
void RunnerCameraController::ResetPosition() {
    const Vector3 position = _characterMotion->WorldBodyCenterPosition() + DefaultCameraOffset();
    _cameraCurrentHeight = position.y;
    _cameraCurrentX = position.x;
    _cameraMiddleLanePosition = position.x;
    GetNode()->SetPosition(position);
    GetNode()->SetEulerAngles(_config->DefaultCameraRotation);
}

// Call it after the runner has moved, with the body centre from before. The middle lane shifts by
// the same x as the runner, so `FollowLane` measures the same distance from it as before the jump.
void RunnerCameraController::MoveThroughPortal(Vector3 previousBodyCenter) {
    const Vector3 jump = _characterMotion->WorldBodyCenterPosition() - previousBodyCenter;
    GetNode()->SetPosition(GetNode()->Position() + jump);
    _cameraCurrentX = GetNode()->Position().x;
    _cameraMiddleLanePosition += jump.x;
}

void RunnerCameraController::UpdateCamera() {
    if (_characterMotion && Camera::Main()) UpdateCamera(_characterMotion->WorldBodyCenterPosition());
}

void RunnerCameraController::UpdateCamera(Vector3 bodyCenter) {
    GetNode()->SetEulerAngles(_config->DefaultCameraRotation);
    float targetHeight = bodyCenter.y + DefaultCameraOffset().y;
    FollowSlope(targetHeight);
    if (_detector && _detector->InActiveZone()) {
        // The node keeps its place on all three axes; the rotation has already been set, and the
        // slope's speed goes on being tracked.
        if (_detector->StopsCamera()) return;
        // Lowers what the camera eases towards, not the camera itself, so entering a zone does not
        // make it snap down.
        targetHeight = std::min(targetHeight, _detector->GetMaxCameraHeight());
    }
    FollowHeight(targetHeight, bodyCenter.y);
    FollowLane(bodyCenter.x);
    GetNode()->SetPosition({_cameraCurrentX, _cameraCurrentHeight, bodyCenter.z + DefaultCameraOffset().z});
}

// Learns the vertical speed on the ground and keeps the last value in the air. It moves the camera
// just when that speed points at the target: with a target of 6 and a height of 5, a speed of 3
// adds 0.06 in 0.02 s, while -3 adds nothing.
void RunnerCameraController::FollowSlope(float targetHeight) {
    if (_characterMotion->Grounded()) {
        _velocityY = Math::Lerp(_velocityY, _characterMotion->Velocity.y, 2.0f * Time::DeltaTime());
    }
    const bool leadsToTarget = (targetHeight - _cameraCurrentHeight) * _velocityY > 0.0f;
    if (leadsToTarget) _cameraCurrentHeight += _velocityY * Time::DeltaTime();
}

void RunnerCameraController::FollowHeight(float targetHeight, float bodyY) {
    // In the air the camera may lag by a whole jump, so an ordinary one does not lift it.
    const float slack = _characterMotion->Grounded() ? 0.0f : _characterMotion->Abilities()->JumpHeight();
    // In the air with a jump height of 4, a camera at 4 stays put for a target of 7, but for a
    // target of 9 its goal becomes 5. On the ground the goal is the target itself.
    const float goal = Math::Clamp(_cameraCurrentHeight, targetHeight - slack, targetHeight);
    const float offset = DefaultCameraOffset().y;
    // The clamp comes after the easing, so it holds however far the camera lags: with the default
    // settings, from 1 to 6.2 above the body centre.
    _cameraCurrentHeight = Math::Clamp(Approach(_cameraCurrentHeight, goal, 5.0f), bodyY + offset * _minOffsetYScale,
                                       bodyY + offset + _maxOffsetY);
}

void RunnerCameraController::FollowLane(float bodyX) {
    constexpr float laneWidth = WorldConstants::CellWidth;
    const float fromMiddle = bodyX - _cameraMiddleLanePosition;
    if (std::abs(fromMiddle) > 1.5f * laneWidth) {
        _cameraMiddleLanePosition += (std::floor(fromMiddle / laneWidth) - Math::Sign(fromMiddle)) * laneWidth;
    }
    // Goes 85% of the way from the middle lane to the runner: for a middle of 0 and a runner at 2,
    // the goal is 1.7.
    _cameraCurrentX = Approach(_cameraCurrentX, Math::Lerp(_cameraMiddleLanePosition, bodyX, 0.85f), 10.0f);
}

float RunnerCameraController::TraceHeight(Vector3 root) const {
    constexpr float clearance = 1.0f;
    constexpr float viewRayLength = 16.0f;
    const LayerMask layers = Layers::Environment.Mask();
    const Vector3 position = GetNode()->Position();

    // Starts low enough to meet a ceiling that is already below the camera, and ends one clearance
    // above the default height over `root`.
    const float fromY = std::min(_cameraCurrentHeight - 2.0f, root.y);
    const float toY = root.y + DefaultCameraOffset().y + clearance;
    const auto ceiling = Physics::Raycast({position.x, fromY, position.z}, Math::Up, toY - fromY, layers);
    // Something overhead counts as a ceiling when there is also ground under `root`. A ceiling at
    // 4.5 then gives a limit of 3.5.
    const bool isIndoors = ceiling && Physics::Raycast(root, Math::Down, Math::Infinity, layers);
    const float limit = isIndoors ? ceiling->point.y - clearance : Math::Infinity;

    const Ref camera = Camera::Main();
    // The direction of the picture's upper edge, so the second ray finds what would cut into the
    // top of the view ahead.
    const Vector3 topOfView = camera->ViewportToWorldPoint({0.5f, 1.0f, 1.0f}) - camera->GetNode()->Position();
    const Vector3 eye(position.x, isIndoors ? limit : _cameraCurrentHeight, position.z);
    const auto ahead = Physics::Raycast(eye, topOfView, viewRayLength, layers);
    // A hit ahead replaces the ceiling's limit, and can set one outdoors as well.
    return ahead ? ahead->point.y - clearance : limit;
}

}  // namespace Quarn::Corvane
