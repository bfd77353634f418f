/*
 * Answers ray and overlap queries in two stages: the physics world supplies the colliders whose
 * tree volumes meet the query's bounds, and an exact test against each placed shape decides. The
 * three ray queries share ForEachHit and differ in how they store what it visits.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/physics/physics_world.h"

namespace Quarn {
namespace {

/// Further than any two points of the world are apart, yet finite.
constexpr float LongestRay = 1e6f;

template <class Visit>
void ForEachHit(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layers, QueryTriggers triggers,
                Visit visit) {
    const Ray ray{origin, Math::Normalized(direction)};
    if (ray.direction == Math::Zero || maxDistance < 0.0f) return;
    // The default range is infinite, and infinity times a zero direction component would put NaN
    // into the bounds.
    maxDistance = std::min(maxDistance, LongestRay);
    Bounds reach = Shape::Sphere(origin, 0.0f).GetSweptBounds(ray.direction * maxDistance);
    // The margin grows with the ray, as rounding does: 0.0001 at a range of 100, 1 at the longest.
    reach.Expand(maxDistance * 1e-6f);

    for (Collider* collider : Service<PhysicsWorld>().Near(reach, layers, triggers)) {
        if (const std::optional<RayHit> hit = CastRay(ray, maxDistance, PhysicsWorld::ShapeOf(*collider))) {
            visit(RaycastHit{collider, ray.GetPoint(hit->distance), hit->normal, hit->distance});
        }
    }
}

int Overlap(const Shape& shape, std::span<Ref<Collider>> results, LayerMask layers, QueryTriggers triggers) {
    size_t count = 0;
    for (Collider* collider : Service<PhysicsWorld>().Near(shape.GetBounds(), layers, triggers)) {
        // When the buffer is full the rest is dropped by instance id, the order in which Near
        // lists them, not by distance.
        if (count == results.size()) break;
        // Touching at distance 0 counts as overlapping.
        if (Separate(shape, PhysicsWorld::ShapeOf(*collider)).distance <= 0.0f) results[count++] = collider;
    }
    return static_cast<int>(count);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layers,
                                           QueryTriggers triggers) {
    RaycastHit hit;
    if (RaycastNonAlloc(origin, direction, {&hit, 1}, maxDistance, layers, triggers) == 0) return std::nullopt;
    return hit;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance,
                             LayerMask layers, QueryTriggers triggers) {
    size_t count = 0;
    ForEachHit(origin, direction, maxDistance, layers, triggers, [&](const RaycastHit& hit) {
        // Keeps the buffer sorted by insertion. With room for two and 3 and 5 stored, a hit at 4
        // lands in the second place and the shift drops the 5. Equal distances stay in the order
        // visited.
        const auto place = std::ranges::upper_bound(hits.first(count), hit.distance, {}, &RaycastHit::distance);
        // Reached when the buffer is full and the hit is no nearer than the last one kept, or when
        // the buffer has no room at all.
        if (place == hits.end()) return;
        count = std::min(count + 1, hits.size());
        std::shift_right(place, hits.first(count).end(), 1);
        *place = hit;
    });
    return static_cast<int>(count);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layers,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    ForEachHit(origin, direction, maxDistance, layers, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
    // Stable, so hits at equal distance keep the same order in every run.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results, Quaternion rotation,
                        LayerMask layers, QueryTriggers triggers) {
    return Overlap(Shape::Box(center, halfExtents, rotation), results, layers, triggers);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> results, LayerMask layers,
                           QueryTriggers triggers) {
    return Overlap(Shape::Sphere(center, radius), results, layers, triggers);
}

void Physics::SyncTransforms() { Service<PhysicsWorld>().Sync(); }

}  // namespace Quarn
