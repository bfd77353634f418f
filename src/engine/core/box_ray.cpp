/*
 * Clips the ray against the box's three pairs of faces in turn, keeping the stretch from `enter`
 * to `leave` that lies between them; an empty stretch is a miss.
 */
#include "engine/core/box_ray.h"

#include <algorithm>
#include <utility>

namespace Quarn::Math {

std::optional<float> RayEntersBox(const Bounds& box, Vector3 origin, Vector3 direction, float maxDistance) {
    // Starting at 0 gives 0 from inside and rejects a box behind the origin.
    float enter = 0.0f, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A parallel ray never crosses these faces, and dividing could give 0/0.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < box.Min()[axis] || origin[axis] > box.Max()[axis]) return std::nullopt;
            continue;
        }
        float near = (box.Min()[axis] - origin[axis]) / direction[axis];
        float far = (box.Max()[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace Quarn::Math
