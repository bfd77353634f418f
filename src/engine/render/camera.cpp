/*
 * Keeps the cameras that are enabled and converts points between the world, the viewport and the
 * screen. World points pass through viewport space on the way to pixels and back, and both
 * directions share ViewSize and the lens shift, so a change to one needs the same change in the
 * other. PixelRect gives the picture's place on its target, and Aspect follows from it.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace Quarn {
namespace {

struct EnabledCameras {
    std::vector<Camera*> list;
};

}  // namespace

QUARN_DESCRIBE(Camera) {
    QUARN_FIELD(_fieldOfView);
    QUARN_FIELD(_orthographic);
    QUARN_FIELD(_orthographicSize);
    QUARN_FIELD(_near);
    QUARN_FIELD(_far);
    QUARN_FIELD(_lensShift);
    QUARN_FIELD(_depth);
    QUARN_FIELD(_cullingMask);
    QUARN_FIELD(_clear);
    QUARN_FIELD(_backgroundColor);
    QUARN_FIELD(_viewport);
    QUARN_FIELD(_targetTexture);
}

Camera* Camera::Main() {
    const auto found =
        std::ranges::find_if(All(), [](Camera* camera) { return camera->GetNode()->Tag() == "MainCamera"; });
    return found == All().end() ? nullptr : *found;
}

const std::vector<Camera*>& Camera::All() { return Service<EnabledCameras>().list; }

void Camera::OnEnable() { Service<EnabledCameras>().list.push_back(this); }

void Camera::OnDisable() { std::erase(Service<EnabledCameras>().list, this); }

void Camera::SetTargetTexture(RenderTexture* texture) { _targetTexture = texture; }

Rect Camera::PixelRect() const {
    const Vector2 size(_targetTexture ? _targetTexture->Size() : Screen::Size());
    return Rect::FromMinMax(_viewport.Min() * size, _viewport.Max() * size);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty picture counts as square, which avoids a division by zero.
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

// An orthographic camera ignores the distance. In perspective the size grows with it: 60 degrees
// at distance 10 gives 2 * 10 * tan(30°), about 11.5 high.
Vector2 Camera::ViewSize(float distance, float aspect) const {
    const float halfHeight = _orthographic ? _orthographicSize : distance * std::tan(_fieldOfView * Math::Deg2Rad / 2);
    return Vector2(aspect, 1) * (2 * halfHeight);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // Taken at distance 1, because in perspective the division by w, which equals z here, supplies
    // the rest.
    const Vector2 scale = 2.0f / ViewSize(1, aspect);
    const Vector2 shift = -2.0f * _lensShift;
    const float range = _far - _near;
    Matrix4 matrix(1);
    matrix[0][0] = scale.x;
    matrix[1][1] = scale.y;
    if (_orthographic) {
        matrix[2][2] = 2 / range;
        matrix[3] = Vector4(shift, -(_far + _near) / range, 1);
    } else {
        // The shift sits in the z column, so that dividing by w leaves it the same at every
        // distance. Depth runs from -1 at _near to 1 at _far.
        matrix[2] = Vector4(shift, (_far + _near) / range, 1);
        matrix[3] = Vector4(0, 0, -2 * _far * _near / range, 0);
    }
    return matrix;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = GetNode()->InverseTransformDirection(world - GetNode()->Position());
    const Vector2 size = ViewSize(local.z, Aspect());
    // In perspective the size is zero at the camera's own plane; such points land in the middle
    // before the lens shift.
    const Vector2 offset = size.y != 0 ? Vector2(local) / size : Vector2(0);
    return {offset + 0.5f - _lensShift, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 offset = (Vector2(viewport) - 0.5f + _lensShift) * ViewSize(viewport.z, Aspect());
    return GetNode()->Position() + GetNode()->TransformDirection({offset, viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    return {(Vector2(screen) - pixels.Min()) / pixels.Size(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vector2(viewport) * pixels.Size(), viewport.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Both ends share a pixel, so an orthographic camera gives parallel rays and a perspective one
    // spreads them.
    const Vector3 start = ScreenToWorldPoint({screen, _near});
    return {start, Math::Normalized(ScreenToWorldPoint({screen, _far}) - start)};
}

}  // namespace Quarn
