#pragma once

#include <array>

#include "engine/core/math.h"

namespace Quarn {

/// What a camera can see.
class Frustum {
public:
    /// `viewProjection` takes positions relative to `origin`; `bend` is the world's curvature, or zero.
    Frustum(const Matrix4& viewProjection, Vector3 origin, Vector2 bend);

    /// False only when no part of the box, bent or left straight as told, can be on screen.
    bool Sees(const Bounds& worldBounds, bool bent) const;

private:
    std::array<Vector4, 6> _planes;
    Vector3 _origin;
    Vector2 _bend;
};

}  // namespace Quarn
