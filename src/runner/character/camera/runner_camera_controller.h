#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "foundation/math/vector3i.h"
#include "runner/world/chunks/asset_types.h"

namespace Quarn::Corvane {

class CameraZoneDetector;
class CharacterMotor;

/// A block of cells that caps the height of a `RunnerCameraController`, or holds it still.
class CameraZone : public Component, public ICellMirrorable {
    QUARN_OBJECT(CameraZone, Component)

public:
    float GetMaxHeight() const;
    bool StopsCamera() const { return _stopsCamera; }
    int MirrorCellWidth() const override { return _size.x; }

    Ref<CameraZoneDetector> Detector;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Vector3i _size{3, 2, 4};
    float _topOffsetY = 1.0f;  ///< How far the camera stays below the top.
    bool _stopsCamera = false;
};

/// Rides on the runner, beside a collider, and knows which zones it is in.
class CameraZoneDetector : public Component, public ITriggerListener {
    QUARN_OBJECT(CameraZoneDetector, Component)

public:
    bool InActiveZone() const { return !_activeZones.empty(); }
    /// Infinite outside all zones.
    float GetMaxCameraHeight() const;
    bool StopsCamera() const;
    void RemoveZone(CameraZone* zone);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    std::vector<Ref<CameraZone>> _activeZones;
};

class RunnerCameraConfig : public Asset {
    QUARN_OBJECT(RunnerCameraConfig, Asset)

public:
    Vector3 DefaultCameraOffset{0.0f, 4.0f, -8.0f};  ///< From the centre of the runner's body.
    Vector3 DefaultCameraRotation{18.0f, 0.0f, 0.0f};
};

/// A follow camera that needs no rig and no modifiers, for scenes other than the run. The scene steps it.
class RunnerCameraController : public Component {
    QUARN_OBJECT(RunnerCameraController, Component)

public:
    Node* TargetTransform() const { return GetNode(); }
    Vector3 DefaultCameraOffset() const { return _config->DefaultCameraOffset; }

    void ResetPosition();
    /// Keeps the camera's offset when the runner was moved at once from there.
    void MoveThroughPortal(Vector3 previousBodyCenter);
    void UpdateCamera();
    void UpdateCamera(Vector3 bodyCenter);
    /// The greatest height that keeps the camera under the ceiling; infinite under the open sky.
    float TraceHeight(Vector3 root) const;

protected:
    void OnCreate() override { GetNode()->SetParent(nullptr); }
    void OnStart() override;

private:
    void FollowSlope(float targetHeight);
    void FollowHeight(float targetHeight, float bodyY);
    void FollowLane(float bodyX);

    Ref<CharacterMotor> _characterMotion;
    Ref<RunnerCameraConfig> _config;
    Ref<CameraZoneDetector> _detector;
    float _maxOffsetY = 2.2f;        ///< How far above its default height it may be.
    float _minOffsetYScale = 0.25f;  ///< The share of its default height that it always keeps.

    float _cameraCurrentHeight = 0.0f;
    float _cameraCurrentX = 0.0f;
    float _cameraMiddleLanePosition = 0.0f;
    float _velocityY = 0.0f;
};

}  // namespace Quarn::Corvane
