#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace Quarn {

QUARN_ENUM(QueryTriggers, Collide, Ignore);

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

/// Questions about the colliders as they are at this moment. Only `RaycastAll` allocates.
/// A direction may have any length but zero. A ray that starts inside a collider hits it at distance 0.
class Physics {
public:
    /// The nearest hit.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Math::Infinity,
                                             LayerMask layers = LayerMask::All(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    /// Stores as many of the nearest hits as fit, nearest first, and returns how many.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits,
                               float maxDistance = Math::Infinity, LayerMask layers = LayerMask::All(),
                               QueryTriggers triggers = QueryTriggers::Collide);
    /// Nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Math::Infinity,
                                              LayerMask layers = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::Collide);

    /// Stores as many colliders as fit and returns how many.
    static int OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                          Quaternion rotation = Math::Identity, LayerMask layers = LayerMask::All(),
                          QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> results,
                             LayerMask layers = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Collide);

    /// Takes in the colliders that moved now rather than at the next query.
    static void SyncTransforms();
};

}  // namespace Quarn
