#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Quarn {

class RenderTexture;

/// What a camera starts from. Only one that draws the `Sky` has the world's fog, bend and light.
QUARN_ENUM(CameraClear, Sky, Color, Depth, Nothing);

/// Looks along its node's z, whatever the node's scale. Enabled cameras draw in order of depth.
class Camera : public Component {
    QUARN_OBJECT(Camera, Component)

public:
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// The enabled ones, in the order in which they were enabled.
    static const std::vector<Camera*>& All();

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the height that an orthographic camera sees.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    /// Moves the view without turning it, in picture widths and heights; what is seen moves the other way.
    Vector2 LensShift() const { return _lensShift; }
    void SetLensShift(Vector2 shift) { _lensShift = shift; }

    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    CameraClear Clear() const { return _clear; }
    void SetClear(CameraClear clear) { _clear = clear; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    /// Null for the screen.
    RenderTexture* TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(RenderTexture* texture);

    /// The part of its target that it fills, from 0 to 1.
    const Rect& Viewport() const { return _viewport; }
    void SetViewport(Rect viewport) { _viewport = viewport; }
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    /// From the camera's space to OpenGL's clip space, for a picture of that width over height.
    Matrix4 ProjectionMatrix(float aspect) const;

    // Viewport points run from 0 to 1 and screen points count pixels, both from the lower left. Their z is the
    // distance in front of the camera. None of these knows of the bend.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The width and height that it sees at a distance.
    Vector2 ViewSize(float distance, float aspect) const;

    float _fieldOfView = 60;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _near = 1;
    float _far = 1000;
    Vector2 _lensShift{0};
    float _depth = 0;
    LayerMask _cullingMask = LayerMask::All();
    CameraClear _clear = CameraClear::Sky;
    Color _backgroundColor = Color::Black;
    Rect _viewport{0, 0, 1, 1};
    Ref<RenderTexture> _targetTexture;
};

}  // namespace Quarn
