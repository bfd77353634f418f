#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "ui/menus/map/map_types.h"

namespace Quarn {
class Camera;
class Collider;
}  // namespace Quarn

namespace Quarn::Corvane {

class BoolVariable;
struct MapCity;

/// The rig that looks at the globe: a yaw pivot, below it a pitch pivot, and the camera hanging from that.
class MapCameraController : public Component {
    QUARN_OBJECT(MapCameraController, Component)

public:
    void Initialize();
    void Cleanup();

    /// Degrees. The pitch is clamped to the limit of the mode.
    void RotateCamera(float yAxisRotation, float xAxisRotation, bool worldMode);
    /// Degrees, not clamped.
    void SetRotation(float yAxisRotation, float xAxisRotation);
    /// x: the pitch, y: the yaw, each in [0, 360).
    Vector2 CurrentRotation() const;
    void SetFieldOfViewClamped(float fov);
    float CurrentFOV() const;
    Camera* MapCamera() const { return _mapCamera.Get(); }
    void SetLensShift(bool isCityListShown);

private:
    Routine DoAnimateLensShift(bool isShown);

    Ref<BoolVariable> _cityListShown;
    Ref<MapConfig> _mapConfig;
    Ref<Node> _yawPivot;
    Ref<Node> _pitchPivot;
    Ref<Camera> _mapCamera;
    float _absolutePitch = 0.0f;
    RoutineHandle _lensShiftRoutine;
};

/// The place of one city on the globe.
class MapCityMarker : public Component {
    QUARN_OBJECT(MapCityMarker, Component)

public:
    const std::shared_ptr<Corvane::MapCity>& MapCity() const { return _mapCity; }
    void SetData(std::shared_ptr<Corvane::MapCity> city) { _mapCity = std::move(city); }
    const std::string& CityId() const;

private:
    std::shared_ptr<Corvane::MapCity> _mapCity;
};

/// Something on the globe that a tap can reach.
class MapInteractable : public Component {
    QUARN_OBJECT(MapInteractable, Component)

public:
    virtual void Click() {}
};

/// Takes a tap so that nothing behind it gets it.
class MapClickCatcher : public MapInteractable {
    QUARN_OBJECT(MapClickCatcher, MapInteractable)
};

/// Names what a tap on the collider beside it reaches.
class MapInteractableCollider : public Component {
    QUARN_OBJECT(MapInteractableCollider, Component)

public:
    MapInteractable* GetInteractable() const { return _interactable.Get(); }

private:
    Ref<MapInteractable> _interactable;
};

/// The globe's scene. It opens the world map screen when it starts.
class MapSceneController : public Component, public IGlobeController {
    QUARN_OBJECT(MapSceneController, Component)

public:
    static constexpr const char* MapSceneName = "Globe";

    MapCameraController* CameraController() const override { return _cameraController.Get(); }
    Node* ModelsRoot() const override { return _modelsRoot.Get(); }
    Vector3 GlobeCenter() const override { return _globeRoot->Position(); }
    const std::vector<Ref<MapCityMarker>>& CityMarkers() const override { return _cityMarkers; }
    MapCityMarker* AddCity(float x, float y, float depth) override;
    void UnloadMap() override;
    MapCityMarker* FindCityMarker(const std::string& id) const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<MapCameraController> _cameraController;
    Ref<Node> _modelsRoot;
    Ref<Node> _globeRoot;
    Ref<Node> _cityMarkerRoot;
    Ref<MapCityMarker> _cityMarkerTemplate;
    Ref<ViewConfig> _worldMapView;
    std::vector<Ref<MapCityMarker>> _cityMarkers;
    std::shared_ptr<WorldMapStateInfo> _state;
};

/// One boat that sails the seas of the globe and steers clear of land.
class BoatMotion : public Component {
    QUARN_OBJECT(BoatMotion, Component)

public:
    void Initialize(Node* pivotTransform, Collider* collider);
    void UpdatePosition();

    float Speed() const { return _speed; }
    float TurnRate() const { return _currentRotationSpeed; }

private:
    Ref<Node> _rotationObject;
    Ref<Node> _forwardPivot;
    float _boatSpeed = 0.1f;                      ///< Scene units per second.
    float _timeToChangeRotationDirection = 5.0f;  ///< Seconds of clear sailing.
    float _rotationSpeed = 5.0f;                  ///< Degrees per second at the start of each turn away.
    float _rotationAccelerationPerSecond = 0.4f;
    float _maxRotationAcceleration = 90.0f;  ///< Degrees per second.
    Ref<Node> _raycastPivot;
    float _searchAperture = 3.0f;
    float _searchRayLength = 2.0f;

    Ref<Node> _globePivot;
    Ref<Collider> _globeCollider;
    float _currentRotationSpeed = 0.0f;
    float _speed = 0.0f;
    float _timer = 0.0f;
    float _direction = 1.0f;
};

/// Sails its boats, one step each frame.
class BoatManager : public Component {
    QUARN_OBJECT(BoatManager, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Collider> _globeCollider;
    Ref<Node> _globePivot;
    std::vector<Ref<BoatMotion>> _boats;
};

/// Opens the world map from a control.
class OpenWorldMapHelper : public Component {
    QUARN_OBJECT(OpenWorldMapHelper, Component)

public:
    void OpenWorldMap();
};

}  // namespace Quarn::Corvane
