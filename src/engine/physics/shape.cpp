/*
 * Measures distance, sweeps and ray hits between convex shapes, each a core box or line grown by a
 * radius. `Separate` is the base: it solves pairs with a round shape directly and leaves two
 * separate boxes to Bullet's closest-point search. `Sweep` calls it again and again while it
 * advances the moving shape. `CastRay` tests boxes plane by plane and sweeps a tiny sphere at
 * round shapes. Points and normals go into the axes of one shape for the work and come back in
 * world space.
 */
#include "engine/physics/shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Quarn {
namespace {

/// A sweep that has come this near counts as touching.
constexpr float TouchDistance = 1e-3f;
// Glancing approaches advance in ever shorter steps, so `Sweep` needs a limit; a sweep that has
// not touched by then counts as a miss.
constexpr int MaxSweepSteps = 32;

/// From the nearest point of a box around the origin to `point`; zero inside.
Vector3 Outside(Vector3 point, Vector3 halfBox) { return point - glm::clamp(point, -halfBox, halfBox); }

/// The point of a line that is nearest to a box around the origin; of several, the furthest along `direction`.
/// The slope of the squared distance is linear between the places where the line crosses the box's planes.
Vector3 NearestOnLine(Vector3 middle, Vector3 direction, float halfLength, Vector3 halfBox) {
    // Slightly above zero, so that rounding on a stretch parallel to a face still counts as level
    // and the search goes on to its far end.
    constexpr float level = 1e-4f;
    const auto slopeAt = [&](float t) { return glm::dot(Outside(middle + direction * t, halfBox), direction); };

    // From here on the slope is at most `level` at `low` and above it at `high`. A sphere has both
    // ends at 0, so one of the two returns below always takes it.
    float low = -halfLength;
    float high = halfLength;
    if (slopeAt(high) <= level) return middle + direction * high;
    if (slopeAt(low) > level) return middle + direction * low;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) continue;
        for (const float plane : {-halfBox[axis], halfBox[axis]}) {
            const float crossing = (plane - middle[axis]) / direction[axis];
            // Only crossings inside the bracket can narrow it, so the order in which the planes
            // come does not matter.
            if (crossing <= low || crossing >= high) continue;
            (slopeAt(crossing) <= level ? low : high) = crossing;
        }
    }
    // No plane is left between the ends, so the slope is linear there and its zero can be
    // interpolated. With a half box of 1, middle (0, 2, 0), direction x and half length 3, `low`
    // moves to -1 and then 1, where the slope is 0, and the result is (1, 2, 0).
    return middle + direction * Math::Lerp(low, high, Math::InverseLerp(slopeAt(low), slopeAt(high), 0.0f));
}

// `round` must have its core along its y axis, as only `halfCore.y` is read. `other` may be a box
// or round, since a capsule's core is a box without width.
Separation SeparateRound(const Shape& round, const Shape& other) {
    // A vector times a matrix uses the transpose, which undoes a rotation: this goes into the
    // other shape's axes, and `other.axes * v` comes back.
    const Vector3 middle = (round.center - other.center) * other.axes;
    const Vector3 direction = round.axes[1] * other.axes;
    const Vector3 nearest = NearestOnLine(middle, direction, round.halfCore.y, other.halfCore);
    const Vector3 outside = Outside(nearest, other.halfCore);

    float coreDistance = glm::length(outside);
    Vector3 normal(0.0f);
    // Below this length the direction of `outside` is mostly rounding error, so it cannot serve as
    // a normal.
    if (coreDistance > TouchDistance) {
        normal = outside / coreDistance;
    } else {
        // The cores cross, so the way out is through the face that needs the shortest push.
        const Vector3 depths = other.halfCore + glm::abs(direction) * round.halfCore.y - glm::abs(middle);
        // With a half box of 1 and a sphere of radius 0.5 at (0.8, 0, 0), the depths are (0.2, 1,
        // 1). The normal is then +x, the core distance -0.2 and the final distance -0.7.
        const auto axis = static_cast<int>(std::min_element(&depths.x, &depths.x + 3) - &depths.x);
        normal[axis] = Math::Sign(middle[axis]);
        coreDistance = -depths[axis];
    }
    // `nearest - outside` is the point on the other's core; its radius lifts that to the surface.
    const Vector3 point = nearest - outside + normal * other.radius;
    return {coreDistance - round.radius - other.radius, other.center + other.axes * point, other.axes * normal};
}

btVector3 ToBullet(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
Vector3 FromBullet(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }

// Bullet's constructor takes rows while `axes[i]` is a column, hence the transpose. The origin is
// subtracted first to keep the numbers small.
btTransform PoseAround(Vector3 origin, const Shape& shape) {
    const btMatrix3x3 rows(ToBullet(shape.axes[0]), ToBullet(shape.axes[1]), ToBullet(shape.axes[2]));
    return btTransform(rows.transpose(), ToBullet(shape.center - origin));
}

/// Two boxes are apart exactly when there is a gap along one of their axes, or across an edge of each.
bool BoxesOverlap(const Shape& box, const Shape& other) {
    const auto isGapAlong = [&](Vector3 axis) {
        return std::abs(glm::dot(box.center - other.center, axis)) > box.Reach(axis) + other.Reach(axis);
    };
    for (int first = 0; first < 3; ++first) {
        if (isGapAlong(box.axes[first]) || isGapAlong(other.axes[first])) return false;
        for (int second = 0; second < 3; ++second) {
            // Parallel edges have a zero cross product, which gives no direction; the face axes
            // decide that case.
            if (isGapAlong(Math::Normalized(glm::cross(box.axes[first], other.axes[second])))) return false;
        }
    }
    return true;
}

// Overlapping boxes get distance 0 rather than a depth, and a normal from centre to centre rather
// than that of a face.
Separation SeparateBoxes(const Shape& box, const Shape& other) {
    // Bullet's search can report a distance between large boxes that overlap deeply.
    const Separation overlap{0.0f, other.ClosestPoint(box.center), Math::Normalized(box.center - other.center)};
    if (BoxesOverlap(box, other)) return overlap;

    btBoxShape first(ToBullet(box.halfCore));
    btBoxShape second(ToBullet(other.halfCore));
    // Bullet counts a margin around each shape in its distances; without one it measures the exact
    // boxes.
    first.setMargin(0.0f);
    second.setMargin(0.0f);

    btGjkPairDetector::ClosestPointInput poses;
    poses.m_transformA = PoseAround(other.center, box);
    poses.m_transformB = PoseAround(other.center, other);
    btVoronoiSimplexSolver simplex;
    btPointCollector result;
    btGjkPairDetector(&first, &second, &simplex, nullptr).getClosestPoints(poses, result, nullptr);

    // No result or no distance means that the boxes just touch, within rounding.
    if (!result.m_hasResult || result.m_distance <= 0.0f) return overlap;
    return {result.m_distance, other.center + FromBullet(result.m_pointInWorld), FromBullet(result.m_normalOnBInWorld)};
}

std::optional<RayHit> CastRayAtBox(const Ray& ray, float maxDistance, const Shape& box) {
    const Vector3 origin = (ray.origin - box.center) * box.axes;
    const Vector3 direction = ray.direction * box.axes;
    // Stays as it is when the ray starts inside, because every entry plane then lies behind the
    // origin.
    RayHit entry{0.0f, -ray.direction};
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A parallel ray never crosses these two planes: it misses if it starts outside them, else
        // they set no limit. This also avoids dividing by zero.
        if (direction[axis] == 0.0f) {
            if (std::abs(origin[axis]) > box.halfCore[axis]) return std::nullopt;
            continue;
        }
        const float side = Math::Sign(direction[axis]);
        const float near = (-side * box.halfCore[axis] - origin[axis]) / direction[axis];
        // From x = -3 towards +x at a half box of 1, the ray enters at 2 and leaves at 4. On
        // equality the face wins, so a start exactly on it gets its normal.
        if (near >= entry.distance) entry = {near, box.axes[axis] * -side};
        exit = std::min(exit, (side * box.halfCore[axis] - origin[axis]) / direction[axis]);
    }
    // A box behind the ray has a negative exit, and one too far away has an entry beyond
    // `maxDistance`; both fail here.
    return entry.distance <= exit ? std::optional(entry) : std::nullopt;
}

}  // namespace

Shape Shape::Box(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    // Negative extents would turn the limits of the clamp in `Outside` around. The radius of 0 is
    // what marks a box.
    return {center, glm::mat3_cast(rotation), glm::abs(halfExtents), 0.0f};
}

Shape Shape::Sphere(Vector3 center, float radius) { return Capsule(center, radius, 0.0f, Math::Identity); }

Shape Shape::Capsule(Vector3 center, float radius, float height, Quaternion rotation) {
    // A radius of zero or less would make `IsRound` false and send the shape down the box paths.
    // `CastRay` relies on this for its sphere of radius 0.
    radius = std::max(radius, std::numeric_limits<float>::min());
    // Height 2 and radius 0.5 give a half core of 0.5; a height below twice the radius leaves a
    // sphere.
    return {center, glm::mat3_cast(rotation), {0.0f, std::max(height * 0.5f - radius, 0.0f), 0.0f}, radius};
}

Bounds Shape::GetBounds() const { return {center, {Reach(Math::Right), Reach(Math::Up), Reach(Math::Forward)}}; }

Bounds Shape::GetSweptBounds(Vector3 motion) const {
    // Extent 1 and motion 4 along x give a centre moved by 2 and extent 3, which spans -1 to 5.
    return {center + motion * 0.5f, GetBounds().extents + glm::abs(motion) * 0.5f};
}

Vector3 Shape::ClosestPoint(Vector3 point) const {
    const Vector3 outside = Outside((point - center) * axes, halfCore);
    // Takes away only the part of the offset beyond the radius: at 2 from the core with radius
    // 0.5, the point moves by 1.5.
    return point - axes * (outside - Math::ClampMagnitude(outside, radius));
}

// The direction must have unit length, as the radius is added unscaled.
float Shape::Reach(Vector3 direction) const { return glm::dot(glm::abs(direction * axes), halfCore) + radius; }

Separation Separate(const Shape& shape, const Shape& other) {
    if (shape.IsRound()) return SeparateRound(shape, other);
    if (!other.IsRound()) return SeparateBoxes(shape, other);
    const Separation reverse = SeparateRound(other, shape);
    // The swapped result lies on `shape` and points out of it, so going `distance` along the
    // normal reaches the surface of `other`.
    return {reverse.distance, reverse.point + reverse.normal * reverse.distance, -reverse.normal};
}

// Both shapes are convex, so advancing to the plane between them never steps past a contact.
std::optional<SweepHit> Sweep(const Shape& shape, Vector3 motion, const Shape& other, float margin) {
    const Shape start = shape.Translated(-other.center);
    const Shape target = other.Translated(-other.center);
    float fraction = 0.0f;
    for (int step = 0; step < MaxSweepSteps; ++step) {
        const Separation separation = Separate(start.Translated(motion * fraction), target);
        const float gap = separation.distance - margin;
        if (gap <= TouchDistance) return SweepHit{fraction, separation.point + other.center, separation.normal};
        const float approach = -glm::dot(separation.normal, motion);
        // Also ends the sweep when the shape moves away or sideways, so the division below has a
        // positive divisor. A gap of 2 and an approach of 4 advance the fraction by 0.5.
        if (approach * (1.0f - fraction) < gap) break;
        fraction += gap / approach;
    }
    return std::nullopt;
}

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, const Shape& shape) {
    if (!shape.IsRound()) return CastRayAtBox(ray, maxDistance, shape);
    // The ray meets a round shape no later than this, so the motion stays finite even when
    // `maxDistance` is infinite.
    const float length = std::min(maxDistance, glm::distance(ray.origin, shape.center) + shape.halfCore.y);
    const std::optional<SweepHit> hit = Sweep(Shape::Sphere(ray.origin, 0.0f), ray.direction * length, shape);
    if (!hit) return std::nullopt;
    // The fraction gives a true distance only if the ray's direction has unit length.
    return RayHit{hit->fraction * length, hit->fraction > 0.0f ? hit->normal : -ray.direction};
}

}  // namespace Quarn
