#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "foundation/math/toggle_value.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

/// Follows a node, smoothed on the axes that have a smoothing time in seconds.
class SmoothFollow : public Component {
    QUARN_OBJECT(SmoothFollow, Component)

public:
    /// Jumps to the target.
    void FastForward();

    Ref<Node> Target;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float FollowPosition(int axis, ToggleFloat smoothing);
    float FollowAngle(int axis, ToggleFloat smoothing);

    Ref<Node> _defaultTarget;
    ToggleFloat _smoothPosX;
    ToggleFloat _smoothPosY;
    ToggleFloat _smoothPosZ;
    Vector3 _positionOffset{0.0f};  ///< Only on the smoothed axes.
    ToggleFloat _smoothRotX;        ///< An angle that is not smoothed does not follow.
    ToggleFloat _smoothRotY;
    ToggleFloat _smoothRotZ;

    float _posSmoothVelocity = 0.0f;  ///< Shared by the three axes, as is the next.
    float _rotSmoothVelocity = 0.0f;
    Vector3 _baseRotation{0.0f};
};

/// Takes the pose of another node after all updates, and can shake.
class MainCameraController : public Component {
    QUARN_OBJECT(MainCameraController, Component)

public:
    void Shake();

    Ref<Node> CurrentTransformTarget;

protected:
    void OnLateUpdate() override;

private:
    float _shakeStrength = 1.5f;
    float _shakeDuration = 0.4f;

    Ref<Node> _shake;  ///< Its local position is the offset.
};

/// Widens the field of view on tall screens, so that the sides stay in the picture.
class CameraFovScreenAspectAdjuster : public Component {
    QUARN_OBJECT(CameraFovScreenAspectAdjuster, Component)

public:
    float ComputeFov() const;
    /// A field of view framed for a 9:16 screen, opened as much as `ComputeFov` opens `_maxFov` on this screen.
    float Widen(float fieldOfView) const { return fieldOfView + ComputeFov() - _maxFov; }

protected:
    void OnEnable() override;

private:
    Ref<Camera> _camera;
    float _maxAspect = 0.5625f;  ///< From this width over height on, the field of view is `_maxFov`.
    float _maxFov = 70.0f;
    float _scalingAspect = 0.46153846f;
    float _scalingFov = 90.0f;
};

/// Switches the camera beside it off while a view covers the whole screen.
class CameraOccluder : public Component {
    QUARN_OBJECT(CameraOccluder, Component)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _listening.Reset(); }

private:
    Ref<Camera> _camera;
    Scope _listening;
};

namespace CameraUtils {

/// The point that `target` sees where `source` sees `worldPosition`; by default just as far away.
Vector3 ConvertPositionBetweenCameraSpaces(const Camera& source, const Camera& target, Vector3 worldPosition,
                                           std::optional<float> distance = std::nullopt);

}  // namespace CameraUtils
}  // namespace Quarn::Corvane
