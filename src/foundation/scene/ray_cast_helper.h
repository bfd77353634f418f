#pragma once

#include <array>

#include "engine/physics/physics.h"

namespace Quarn::Corvane {

/// Ray casts that allocate nothing. After a hit, `LastResult[0]` holds the nearest one until the next cast.
class RayCastHelper {
public:
    static bool Raycast(Vector3 origin, Vector3 direction, float distance, LayerMask layers,
                        QueryTriggers triggers = QueryTriggers::Collide) {
        return Physics::RaycastNonAlloc(origin, direction, LastResult, distance, layers, triggers) > 0;
    }
    static bool Raycast(Vector3 origin, Vector3 direction, LayerMask layers) {
        return Raycast(origin, direction, Math::Infinity, layers);
    }
    static bool Raycast(const Ray& ray, float distance, LayerMask layers) {
        return Raycast(ray.origin, ray.direction, distance, layers);
    }

    /// Also leaves up to five hits, nearest first, in `MoreResults`.
    static bool RaycastNearest(Vector3 origin, Vector3 direction, float distance, LayerMask layers) {
        if (Physics::RaycastNonAlloc(origin, direction, MoreResults, distance, layers) == 0) return false;
        LastResult[0] = MoreResults[0];
        return true;
    }

    static inline std::array<RaycastHit, 1> LastResult;
    static inline std::array<RaycastHit, 5> MoreResults;
};

}  // namespace Quarn::Corvane
