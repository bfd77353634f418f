/*
 * Stateless numeric helpers: rounding, easing curves, splines, and overlap tests for simple
 * shapes. The Catmull-Rom functions end in the Hermite templates of the header and differ in how
 * their tangents come about: from neighbouring points for plain vectors, or from positions and
 * times through HermiteSegment for waypoints. The overloads that take a list of waypoints first
 * pick neighbours with WaypointNear.
 */
#include "foundation/math/math_utils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Quarn::Corvane::MathUtils {
namespace {

/// The part of a non-uniform spline that lies between its two inner control points.
struct HermiteSegment {
    // The Hermite parameter runs from 0 to 1, so each slope per unit of time is multiplied by the
    // segment's duration. With times a 1, b 2, c 4 and positions a 0, c 6, t = 3 gives parameter
    // 0.5 and start tangent 6 / 3 * 2 = 4. The times of a and c, and of b and d, must differ too.
    HermiteSegment(float t, const Waypoint& a, const Waypoint& b, const Waypoint& c, const Waypoint& d)
        : parameter((t - b.t) / (c.t - b.t)),
          startTangent((c.p - a.p) / (c.t - a.t) * (c.t - b.t)),
          endTangent((d.p - b.p) / (d.t - b.t) * (c.t - b.t)) {}

    float parameter;
    Vector3 startTangent;
    Vector3 endTangent;
};

/// The waypoint `offset` places from the first one that is not before `t`, held within the list.
const Waypoint& WaypointNear(std::span<const Waypoint> waypoints, float t, int offset) {
    const auto next = std::ranges::find_if(waypoints, [t](const Waypoint& waypoint) { return !(waypoint.t < t); });
    // With times 0, 1, 2, 3 and t = 1.5, next is index 2, so offsets -1 to 2 give 1, 2, 3 and 3.
    // Past the last waypoint next is the end, which the clamp brings back. The list must not be
    // empty.
    return waypoints[std::clamp<std::ptrdiff_t>(next - waypoints.begin() + offset, 0, std::ssize(waypoints) - 1)];
}

}  // namespace

float Distance(Vector3 a, Vector3 b, bool squared) {
    const float squaredDistance = Math::SqrMagnitude(a - b);
    return squared ? squaredDistance : std::sqrt(squaredDistance);
}

bool BlinkState(float time) { return Math::Repeat(3 * time, 1) > 0.5f; }

bool InRange(int from, int to, int value) { return std::min(from, to) <= value && value <= std::max(from, to); }

bool InRange(float from, float to, float value) { return std::min(from, to) <= value && value <= std::max(from, to); }

int NearestPowerOf2(int x) {
    constexpr int MantissaBits = 52;
    const auto biased = static_cast<double>(int64_t{x} + x / 3);
    // A double's exponent is stored with 1023 added, so one more, cut to five bits, is the true
    // exponent. 11 becomes 11 + 3 = 14, exponent 3, result 8; 12 becomes 16, exponent 4, result
    // 16. The result fits an int for x below 1610612736.
    const uint64_t shift = ((std::bit_cast<uint64_t>(biased) >> MantissaBits) + 1) & 31;
    return static_cast<int>(1u << shift);
}

// Clamping first keeps a negative n from turning into a huge unsigned value and the result within
// int: -3 gives 1, 5 gives 8.
int NextPowOfTwo(int n) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(n, 1, 1 << 30)))); }

int SaturatedAdd(int a, int b) { return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX)); }

int SaturatedMultiply(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} * b, INT32_MIN, INT32_MAX));
}

float EaseOut(float t) { return EaseIn(t - 1) + 1; }

float EaseIn(float t) { return t * t * t; }

float EaseIn(float a, float b, float t) { return Math::Lerp(a, b, EaseIn(Math::Clamp01(t))); }

float CubicSCurve(float t) {
    const float u = Math::Clamp01(t);
    return u * u * (3 - 2 * u);
}

float Berp(float start, float end, float t) {
    // Clamping also keeps 1 - u from going negative, where std::pow with 2.2 would give NaN. At u
    // = 1 the wobble is 0, so the curve lands on end.
    const float u = Math::Clamp01(t);
    const float wobble = std::sin(u * Math::Pi * (0.2f + 2.5f * u * u * u)) * std::pow(1 - u, 2.2f);
    return start + (end - start) * ((wobble + u) * (1 + 1.2f * (1 - u)));
}

float SmootherStep(float from, float to, float t) {
    const float u = Math::Clamp01(t);
    return Math::Lerp(from, to, u * u * u * (10 + u * (6 * u - 15)));
}

Vector3 QuadraticBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 QuadraticInterpolate(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = Math::Clamp01(t);
    return (u - 0.5f) * (u - 1) * p0 + u * (u - 1) * p1 + u * (u - 0.5f) * p2;
}

Vector3 ThreePointSplineInterpolate(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = Math::Clamp01(t);
    // Each half is a segment with its own 0 to 1 parameter, and the outer point is repeated in
    // place of the missing neighbour. t = 0.25 is parameter 0.5 between p0 and p1.
    if (u < 0.5f) return CatmulRomInterpolate(2 * u, p0, p0, p1, p2);
    return CatmulRomInterpolate(2 * (u - 0.5f), p0, p1, p2, p2);
}

Vector3 CatmulRomInterpolate(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    return HermiteInterpolate(t, p1, (p2 - p0) / 2.0f, p2, (p3 - p1) / 2.0f);
}

Vector3 CatmulRomInterpolate(float t, const Waypoint& a, const Waypoint& b, const Waypoint& c, const Waypoint& d) {
    const HermiteSegment segment(t, a, b, c, d);
    return HermiteInterpolate(segment.parameter, b.p, segment.startTangent, c.p, segment.endTangent);
}

Vector3 CatmulRomDerivativeInterpolate(float t, const Waypoint& a, const Waypoint& b, const Waypoint& c,
                                       const Waypoint& d) {
    const HermiteSegment segment(t, a, b, c, d);
    // Divide by c.t - b.t to get the velocity in time.
    return HermiteDerivativeInterpolate(segment.parameter, b.p, segment.startTangent, c.p, segment.endTangent);
}

void CatmulRomInterpolate(float t, std::span<const Waypoint> waypoints, Vector3& position, Vector3& tangent) {
    if (waypoints.size() < 2) return;
    const Waypoint& a = WaypointNear(waypoints, t, -1);
    const Waypoint& b = WaypointNear(waypoints, t, 0);
    const Waypoint& c = WaypointNear(waypoints, t, 1);
    const Waypoint& d = WaypointNear(waypoints, t, 2);
    position = CatmulRomInterpolate(t, a, b, c, d);
    tangent = CatmulRomDerivativeInterpolate(t, a, b, c, d);
}

void LinearInterpolate(float t, std::span<const Waypoint> waypoints, Vector3& position, Vector3& tangent) {
    if (waypoints.size() < 2) return;
    const Waypoint& a = WaypointNear(waypoints, t, -1);
    const Waypoint& b = WaypointNear(waypoints, t, 0);
    position = Math::Lerp(a.p, b.p, Math::InverseLerp(a.t, b.t, t));
    tangent = b.p - a.p;
}

void CatmulRomSubdivide(std::span<const Vector3> points, int slices, std::vector<Vector3>& out) {
    // Cleared before points is read, so points must not be a view of out.
    out.clear();
    if (points.size() < 4) {
        out.assign(points.begin(), points.end());
        return;
    }
    const size_t last = points.size() - 1;
    for (size_t segment = 0; segment < last; ++segment) {
        const Vector3 before = points[segment == 0 ? 0 : segment - 1];
        const Vector3 after = points[std::min(segment + 2, last)];
        for (int slice = 0; slice < slices; ++slice) {
            // t stops short of 1 because that point opens the next segment; 5 points with 4 slices
            // give 16 results.
            const float t = static_cast<float>(slice) / static_cast<float>(slices);
            out.push_back(CatmulRomInterpolate(t, before, points[segment], points[segment + 1], after));
        }
    }
}

bool CirclePointOverlap(Vector2 point, Vector2 centre, float radius) {
    return Math::SqrMagnitude(point - centre) <= radius * radius;
}

bool LineCircleOverlap(Vector2 p1, Vector2 p2, Vector2 centre, float radius) {
    const Vector2 line = p2 - p1;
    // The clamp holds the nearest point on the segment: from (0, 0) to (10, 0) with centre (12,
    // 1), 1.2 becomes 1. p1 and p2 must differ, or this divides zero by zero.
    const float along = Math::Clamp01(glm::dot(centre - p1, line) / Math::SqrMagnitude(line));
    return CirclePointOverlap(p1 + along * line, centre, radius);
}

bool RaySphereIntersect(const Ray& ray, Vector3 centre, float radius, float& distance) {
    Ray local = ray;
    local.origin -= centre;
    return RaySphereIntersect(local, radius, distance);
}

bool RaySphereIntersect(const Ray& ray, float radius, float& distance) {
    const float a = Math::SqrMagnitude(ray.direction);
    const float b = 2 * glm::dot(ray.direction, ray.origin);
    const float c = Math::SqrMagnitude(ray.origin) - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;

    const float root = std::sqrt(discriminant);
    const float q = 0.5f * (b < 0 ? -b - root : root - b);
    // q / a is one root, and as the product of both is c / a, c / q is the other. Origin (0, 0,
    // -5), direction (0, 0, 1) and radius 2 give b = -10, c = 21, q = 3 and the roots 3 and 7.
    const float nearer = std::min(q / a, c / q);
    const float farther = std::max(q / a, c / q);
    if (farther < 0) return false;
    // A negative nearer root means the ray starts inside the sphere, so the exit point counts. On
    // a miss distance is left as it was.
    distance = nearer < 0 ? farther : nearer;
    return true;
}

bool CapsuleCapsuleOverlap(Vector3 x1, Vector3 x2, float xRadius, Vector3 y1, Vector3 y2, float yRadius) {
    const Vector3 normal = glm::cross(x2 - x1, y2 - y1);
    const float length = glm::length(normal);
    return length > 0 && std::abs(glm::dot(y1 - x1, normal)) / length < xRadius + yRadius;
}

bool SphereCapsuleOverlap(Vector3 centre, float sphereRadius, Vector3 c1, Vector3 c2, float capsuleRadius) {
    const Vector3 axis = c2 - c1;
    const Vector3 fromStart = centre - c1;
    const Vector3 fromEnd = centre - c2;
    Vector3 offset = fromStart - axis * glm::dot(axis, fromStart);
    if (glm::dot(axis, fromStart) < 0) {
        offset = fromStart;
    } else if (glm::dot(axis, fromEnd) < 0) {
        offset = fromEnd;
    }
    const float reach = sphereRadius + capsuleRadius;
    return Math::SqrMagnitude(offset) < reach * reach;
}

bool SphereAABBOverlap(Vector3 centre, float radius, const Bounds& box) {
    // A centre inside the box gives zero on each axis. For a box from 0 to 1 and centre (2, 0.5,
    // -1) this is (1, 0, 1), squared length 2.
    const Vector3 outside = glm::max(box.Min() - centre, 0.0f) + glm::max(centre - box.Max(), 0.0f);
    return Math::SqrMagnitude(outside) <= radius * radius;
}

}  // namespace Quarn::Corvane::MathUtils
