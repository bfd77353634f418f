/*
 * Takes six planes from a view-projection matrix and tests boxes against them, after moving each
 * box to the planes' origin and widening it for the bend.
 */
#include "engine/render/frustum.h"

#include <algorithm>
#include <glm/matrix.hpp>

namespace Quarn {

Frustum::Frustum(const Matrix4& viewProjection, Vector3 origin, Vector2 bend) : _origin(origin), _bend(bend) {
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = rows[3] + rows[axis];
        _planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Sees(const Bounds& worldBounds, bool bent) const {
    Vector3 center = worldBounds.center - _origin;
    Vector3 extents = worldBounds.extents;

    // Bend() in common.glsl moves the far end of the box further than the near end.
    const float near = std::max(center.z - extents.z, 0.0f);
    const float far = std::max(center.z + extents.z, 0.0f);
    const Vector2 bend = bent ? _bend : Vector2(0);
    // Bending shifts a point by bend * z² / 2. With bend 0.1, near 2 and far 4, the shifts are 0.2
    // and 0.8, so the centre moves 0.5 and the extent grows 0.3.
    center += Vector3(bend * (0.25f * (far * far + near * near)), 0);
    extents += Vector3(glm::abs(bend) * (0.25f * (far * far - near * near)), 0);

    return std::ranges::none_of(_planes, [&](Vector4 plane) {
        const Vector3 normal(plane);
        return glm::dot(normal, center) + plane.w + glm::dot(glm::abs(normal), extents) < 0;
    });
}

}  // namespace Quarn
