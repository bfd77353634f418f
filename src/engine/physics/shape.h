#pragma once

#include <glm/mat3x3.hpp>

#include <optional>

#include "engine/core/math.h"

namespace Quarn {

/// A box, capsule or sphere placed in the world: a core, grown by a radius.
/// A box is all core; a capsule's core is a line along its y axis; a sphere's is a point.
struct Shape {
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f};
    Vector3 halfCore{0.0f};
    float radius = 0.0f;

    static Shape Box(Vector3 center, Vector3 halfExtents, Quaternion rotation);
    static Shape Sphere(Vector3 center, float radius);
    /// `height` includes both caps.
    static Shape Capsule(Vector3 center, float radius, float height, Quaternion rotation);

    bool IsRound() const { return radius > 0.0f; }
    Shape Translated(Vector3 offset) const { return {center + offset, axes, halfCore, radius}; }
    Bounds GetBounds() const;
    /// The box around everything that the shape passes on its way.
    Bounds GetSweptBounds(Vector3 motion) const;
    /// The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    /// Half the shape's width along a unit direction.
    float Reach(Vector3 direction) const;
};

/// How one shape lies towards another.
struct Separation {
    float distance = 0.0f;  ///< Between the surfaces; zero or less when they overlap.
    Vector3 point{0.0f};    ///< On the other shape. Where a capsule lies along a face, the highest point.
    Vector3 normal{0.0f};   ///< Out of the other shape.
};

/// Where a moving shape first meets another.
struct SweepHit {
    float fraction = 0.0f;  ///< Of the motion; 0 when they touch from the start, whichever way it moves.
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

struct RayHit {
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

// All of these work relative to one of the shapes, so they are as exact far down the track as at its start.

Separation Separate(const Shape& shape, const Shape& other);
/// Moves `shape` until it is `margin` away from `other`.
std::optional<SweepHit> Sweep(const Shape& shape, Vector3 motion, const Shape& other, float margin = 0.0f);
/// A ray that starts inside hits at distance 0, with the normal against its direction.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, const Shape& shape);

}  // namespace Quarn
