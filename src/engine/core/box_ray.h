#pragma once

#include <optional>

#include "engine/core/math.h"

namespace Quarn::Math {

/// How far along a ray from `origin` in the unit `direction` it enters the box, within `maxDistance`: 0 from inside.
std::optional<float> RayEntersBox(const Bounds& box, Vector3 origin, Vector3 direction, float maxDistance);

}  // namespace Quarn::Math
