/*
 * Loads and unloads the globe scene, drives the camera that looks at it, places city markers and
 * sails the boats. Control enters at OpenWorldMap, which starts LoadGlobe; when the scene comes
 * up, MapSceneController puts a pointer to itself into a shared WorldMapStateInfo and passes that
 * record to the world map view. Holders of the record reach the camera rig and the markers through
 * that pointer until OnDestroy clears it. The boats run apart from this: BoatManager hands them
 * the globe once, then moves them on each update.
 */
#include "ui/menus/map/map_globe.h"

#include <cmath>

#include "app/app_managers.h"
#include "app/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/scene/ray_cast_helper.h"
#include "meta/events/cities_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {
namespace {

/// Free of any owner, so that the screen that asked may go while the scene loads.
Task<> LoadGlobe() {
    const BusyGuard busy = BusyGuard::Layer();
    // OpenWorldMap drops the task, so an exception that left this coroutine would have no awaiting
    // caller to handle it. The failure ends here as a log entry.
    try {
        co_await AppManagers::Scenes().LoadAndActivate(MapSceneController::MapSceneName);
    } catch (const std::exception& error) {
        EngineLog::Error("", "Unable to load world map! Is it enabled? Check : Corvane/WorldMap/Enabled ({})",
                         error.what());
    }
}

Task<> UnloadGlobe() { co_await AppManagers::Scenes().Unload(MapSceneController::MapSceneName); }

/// How much of a per-frame factor is left after a frame of this length.
float ScaledFactor(float factorAt60, float deltaTime) {
    // The exponent counts how many reference frames fit into this one, so the result over a second
    // does not depend on frame rate. At a reference rate of 60, a frame of 1/30 s turns 0.995 into
    // 0.995 squared, about 0.990.
    return std::pow(factorAt60, deltaTime * MapConfig::ReferenceFrameRate);
}

}  // namespace

QUARN_DESCRIBE(MapConfig) {
    QUARN_FIELD(CameraStartingFOV);
    QUARN_FIELD(CameraMinimumFOV);
    QUARN_FIELD(CameraMaximumFOV);
    QUARN_FIELD(CityListShownLensShiftX);
    QUARN_FIELD(StartInWorldMode);
    QUARN_FIELD(WorldModeRotationLockAngle);
    QUARN_FIELD(CityModeUnselectedButtonAlpha);
    QUARN_FIELD(ZoomOutToWorldDuration);
    QUARN_FIELD(AllowAutoZoomingToCity);
    QUARN_FIELD(RotationSpeed);
    QUARN_FIELD(LetZoomAffectRotationSpeed);
    QUARN_FIELD(LockHorizontalRotationAtAngle);
    QUARN_FIELD(InteractableDragThreshold);
    QUARN_FIELD(RotationDampeningFactor);
    QUARN_FIELD(EditorZoomSpeed);
    QUARN_FIELD(DeviceZoomSpeed);
    QUARN_FIELD(CityListAndLensShiftAnimation);
    QUARN_FIELD(InstantAutoRotateOnScreenOpen);
    QUARN_FIELD(MinimumMovementDuration);
    QUARN_FIELD(MaximumMovementDuration);
    QUARN_FIELD(AutoRotateAngleWeight);
    QUARN_FIELD(CameraMovementCurve);
    QUARN_FIELD(ZoomOnAutoRotateEnabled);
    QUARN_FIELD(ZoomOutMinimumAngleTargetFOV);
    QUARN_FIELD(ZoomOutMaximumAngleTargetFOV);
    QUARN_FIELD(ZoomInTargetFOV);
    QUARN_FIELD(PopupOpenAnimation);
    QUARN_FIELD(PopupCloseAnimation);
    QUARN_FIELD(ElementAppearAnimation);
    QUARN_FIELD(ElementDisappearAnimation);
    QUARN_FIELD(FadeBackgroundInCurve);
    QUARN_FIELD(CityIconScaleInAnimation);
    QUARN_FIELD(GlowLifeTimeFadeCurve);
    QUARN_FIELD(FadeInLableAndMultiplierCurve);
    QUARN_FIELD(CityIconFallCurve);
    QUARN_FIELD(FadeOutForegroundCanvasCurve);
    QUARN_FIELD(FadeBackgroundOutCurve);
    QUARN_FIELD(StarVFXStartTime);
    QUARN_FIELD(StarVFXDuration);
    QUARN_FIELD(OkButtonScaleAnimation);
    QUARN_FIELD(RevealWipeAnimation);
    QUARN_FIELD(ShineAnimation);
    QUARN_FIELD(GlobeRadius);
}

QUARN_DESCRIBE(MapCityDataEventVariable) {}

void MapCityDataEventVariable::SetValue(std::shared_ptr<CityData> value) {
    // Compared before the assignment overwrites the old pointer. Identity counts, not content:
    // setting the same object again raises only OnAssigned, while a new object with equal data
    // raises OnChanged too.
    const bool changed = value != _value;
    _value = value;
    OnAssigned.Raise(value);
    if (changed) OnChanged.Raise(value);
}

// The camera rig

QUARN_DESCRIBE(MapCameraController) {
    QUARN_FIELD(_cityListShown, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_yawPivot, Required);
    QUARN_FIELD(_pitchPivot, Required);
    QUARN_FIELD(_mapCamera, Required);
}

void MapCameraController::Initialize() {
    _cityListShown->OnChanged.AddListener(this, &MapCameraController::SetLensShift);
    // The listener reports later changes only, so the current state of the list is applied by
    // hand.
    SetLensShift(_cityListShown->Value());
    _absolutePitch = _pitchPivot->LocalEulerAngles().x;
    SetFieldOfViewClamped(_mapConfig->CameraStartingFOV);
}

void MapCameraController::Cleanup() { _cityListShown->OnChanged.RemoveListeners(this); }

// Pitch accumulates in _absolutePitch instead of being read back from the pivot, whose angles
// wrap: -10 degrees would read as 350 and clamp to the upper limit. With a limit of 40, a pitch of
// 35 and xAxisRotation of -10, the sum 45 stops at 40. Yaw has no limit and is simply added to the
// pivot's rotation.
void MapCameraController::RotateCamera(float yAxisRotation, float xAxisRotation, bool worldMode) {
    const float limit = worldMode ? _mapConfig->WorldModeRotationLockAngle : _mapConfig->LockHorizontalRotationAtAngle;
    _absolutePitch = Math::Clamp(_absolutePitch - xAxisRotation, -limit, limit);
    _pitchPivot->SetLocalRotation(Math::AngleAxis(_absolutePitch, Math::Right));
    _yawPivot->SetLocalRotation(_yawPivot->LocalRotation() * Math::AngleAxis(yAxisRotation, Math::Up));
}

void MapCameraController::SetRotation(float yAxisRotation, float xAxisRotation) {
    const Vector3 yaw = _yawPivot->LocalEulerAngles();
    _yawPivot->SetLocalRotation(Math::FromEuler(yaw.x, yAxisRotation, yaw.z));
    const Vector3 pitch = _pitchPivot->LocalEulerAngles();
    _pitchPivot->SetLocalRotation(Math::FromEuler(xAxisRotation, pitch.y, pitch.z));
    // Keeps the next RotateCamera going from this pitch. A value beyond the limit stays until that
    // call, which pulls it back: 60 with a limit of 40 becomes 40 even for a zero rotation.
    _absolutePitch = xAxisRotation;
}

Vector2 MapCameraController::CurrentRotation() const {
    return {_pitchPivot->LocalEulerAngles().x, _yawPivot->LocalEulerAngles().y};
}

void MapCameraController::SetFieldOfViewClamped(float fov) {
    _mapCamera->SetFieldOfView(Math::Clamp(fov, _mapConfig->CameraMinimumFOV, _mapConfig->CameraMaximumFOV));
}

float MapCameraController::CurrentFOV() const { return _mapCamera->FieldOfView(); }

void MapCameraController::SetLensShift(bool isCityListShown) {
    // Two running animations would both write the lens shift, so the earlier one is stopped first.
    _lensShiftRoutine.Stop();
    _lensShiftRoutine = StartRoutine(DoAnimateLensShift(isCityListShown));
}

// Starts from the camera's present shift, so an animation interrupted halfway turns back without a
// jump. A zero duration skips the loop, which also avoids dividing by it, and the last line sets
// the exact end value in either case.
Routine MapCameraController::DoAnimateLensShift(bool isShown) {
    const AnimationCurve& curve = _mapConfig->CityListAndLensShiftAnimation;
    const float duration = curve.EndTime();
    const Vector2 start = _mapCamera->LensShift();
    const Vector2 end = isShown ? Vector2(_mapConfig->CityListShownLensShiftX, 0) : Vector2(0);
    for (float t = 0; t <= duration && duration > 0; t += Time::DeltaTime()) {
        _mapCamera->SetLensShift(Math::Lerp(start, end, Math::Clamp01(curve.Evaluate(t / duration))));
        co_await NextFrame();
    }
    _mapCamera->SetLensShift(end);
}

// Markers and taps

QUARN_DESCRIBE(MapCityMarker) {}

const std::string& MapCityMarker::CityId() const {
    // The function returns a reference, so the answer for a marker without a city must outlive the
    // call.
    static const std::string none;
    return _mapCity ? _mapCity->ID() : none;
}

QUARN_DESCRIBE(MapInteractable) { QUARN_METHOD(Click); }
QUARN_DESCRIBE(MapClickCatcher) {}
QUARN_DESCRIBE(MapInteractableCollider) { QUARN_FIELD(_interactable); }

// The scene

QUARN_DESCRIBE(MapSceneController) {
    QUARN_FIELD(_cameraController, Required);
    QUARN_FIELD(_modelsRoot, Required);
    QUARN_FIELD(_globeRoot, Required);
    QUARN_FIELD(_cityMarkerRoot, Required);
    QUARN_FIELD(_cityMarkerTemplate, Required);
    QUARN_FIELD(_worldMapView, Required);
}

void MapSceneController::OnCreate() {
    _state = std::make_shared<WorldMapStateInfo>();
    // Filled in before navigating, so the view receives a record that already leads back to this
    // scene.
    _state->GlobeController = this;
    _worldMapView->NavigateToHere(_state);
    _cameraController->Initialize();
    _cityMarkers.clear();
}

void MapSceneController::OnDestroy() {
    // A screen that outlives the scene must not reach through the record.
    _state->GlobeController = nullptr;
}

// Turns the marker first, then pushes it out along its own up axis, so that axis points away from
// the root. With x and y at 0 it lands at (0, depth, 0). The city itself is not set here:
// FindCityMarker can match the marker by id only after SetData.
MapCityMarker* MapSceneController::AddCity(float x, float y, float depth) {
    MapCityMarker* marker = Instantiate(_cityMarkerTemplate, _cityMarkerRoot.Get());
    Node* node = marker->GetNode();
    node->SetLocalRotation(Math::FromEuler(x, y, 0));
    node->SetLocalPosition(node->LocalRotation() * Math::Up * depth);
    node->SetActive(true);
    _cityMarkers.emplace_back(marker);
    return marker;
}

void MapSceneController::UnloadMap() {
    // Unhooks the rig from the city list variable before its scene goes. The unload is not
    // awaited, so this call does not wait for it to finish.
    _cameraController->Cleanup();
    UnloadGlobe();
}

// Skips empty references and returns the first match in the order of adding, or null when no
// marker has the id.
MapCityMarker* MapSceneController::FindCityMarker(const std::string& id) const {
    for (const Ref<MapCityMarker>& marker : _cityMarkers) {
        if (marker && marker->CityId() == id) return marker.Get();
    }
    return nullptr;
}

// Boats

QUARN_DESCRIBE(BoatMotion) {
    QUARN_FIELD(_rotationObject, Required);
    QUARN_FIELD(_forwardPivot, Required);
    QUARN_FIELD(_boatSpeed);
    QUARN_FIELD(_timeToChangeRotationDirection);
    QUARN_FIELD(_rotationSpeed);
    QUARN_FIELD(_rotationAccelerationPerSecond);
    QUARN_FIELD(_maxRotationAcceleration);
    QUARN_FIELD(_raycastPivot, Required);
    QUARN_FIELD(_searchAperture);
    QUARN_FIELD(_searchRayLength);
}

void BoatMotion::Initialize(Node* pivotTransform, Collider* collider) {
    _globePivot = pivotTransform;
    _globeCollider = collider;
    _currentRotationSpeed = _rotationSpeed;
    const int r = Random::Range(60, 100);
    // Averages full speed with a random share of it, so boats start at different speeds: a draw of
    // 60 gives 0.8 of _boatSpeed, and 100 would give all of it.
    _speed = (_boatSpeed + _boatSpeed * static_cast<float>(r) / 100.0f) / 2.0f;
    _rotationObject->SetLocalRotation(_rotationObject->LocalRotation() *
                                      Math::AngleAxis(static_cast<float>(Random::Range(0, 360)), Math::Forward));
}

// Needs Initialize first, for the globe pivot and collider. Each step puts the boat back on the
// globe's surface, moves it along its heading, then probes ahead with up to three rays. A hit
// turns and slows the boat; a clear view resets the turn rate and restores speed.
void BoatMotion::UpdatePosition() {
    const float dt = Time::DeltaTime();
    _timer += dt;
    if (_timer > _timeToChangeRotationDirection) {
        _timer = 0;
        // Alternates the side of the next turn after a stretch of clear sailing. A blocked frame
        // resets the timer, so a boat keeps to one side during a turn instead of swinging back and
        // forth.
        _direction = -_direction;
    }
    Node* boat = GetNode();
    const Vector3 forward = _forwardPivot->Position() - _raycastPivot->Position();
    const Vector3 inward = _globePivot->Position() - boat->Position();
    // Points the boat's forward axis at the globe's centre, so spinning _rotationObject about its
    // own forward axis changes the heading along the surface.
    boat->SetRotation(Math::LookRotation(inward, Math::Up));
    boat->SetPosition(_globeCollider->ClosestPoint(boat->Position()));
    boat->SetLocalPosition(boat->LocalPosition() + Math::Normalized(forward) * _speed * dt);

    // The cross product is perpendicular to the heading and to the inward direction, so the side
    // feelers fan out left and right. Their angle depends on the length of forward, which is not
    // normalized here: with a length of 3 and an aperture of 3 they would spread 45 degrees.
    const Vector3 side = Math::Normalized(glm::cross(inward, forward)) * _searchAperture;
    const LayerMask ownLayer = LayerMask::OfLayer(boat->Layer());
    const Vector3 origin = _raycastPivot->Position();
    bool blocked = false;
    for (const Vector3& feeler : {forward + side, forward - side, forward}) {
        blocked = blocked || RayCastHelper::Raycast(origin, feeler, _searchRayLength, ownLayer);
    }
    // The speed factors are written per frame at 60 a second.
    if (blocked) {
        _rotationObject->SetLocalRotation(_rotationObject->LocalRotation() *
                                          Math::AngleAxis(_currentRotationSpeed * _direction * dt, Math::Forward));
        // The turn rate grows in proportion to itself, so a boat that stays blocked turns ever
        // harder up to the maximum. From 5 degrees per second with an acceleration of 0.4, a frame
        // of 0.1 s gives 5.2.
        _currentRotationSpeed += _currentRotationSpeed * _rotationAccelerationPerSecond * dt;
        _currentRotationSpeed = Math::Clamp(_currentRotationSpeed, -_maxRotationAcceleration, _maxRotationAcceleration);
        _timer = 0;
        _speed *= ScaledFactor(0.995f, dt);
        return;
    }
    _currentRotationSpeed = _rotationSpeed;
    // Guards the division below.
    if (_boatSpeed == 0) return;
    // Speed recovers by about 5 percent per reference frame. The last step may overshoot, and the
    // next clear frame sets the exact value: with _boatSpeed 0.1, a speed of 0.098 goes to 0.1029,
    // then to 0.1.
    _speed = _speed / _boatSpeed < 1 ? _speed * ScaledFactor(1.05f, dt) : _boatSpeed;
}

QUARN_DESCRIBE(BoatManager) {
    QUARN_FIELD(_globeCollider, Required);
    QUARN_FIELD(_globePivot, Required);
    QUARN_FIELD(_boats);
}

void BoatManager::OnCreate() {
    for (const Ref<BoatMotion>& boat : _boats) boat->Initialize(_globePivot.Get(), _globeCollider.Get());
}

void BoatManager::OnUpdate() {
    for (const Ref<BoatMotion>& boat : _boats) boat->UpdatePosition();
}

// The way in

QUARN_DESCRIBE(OpenWorldMapHelper) { QUARN_METHOD(OpenWorldMap); }

void OpenWorldMapHelper::OpenWorldMap() { LoadGlobe(); }

}  // namespace Quarn::Corvane
