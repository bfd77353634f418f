#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Quarn::Corvane {

/// A position on a path, with its time or path parameter.
struct Waypoint {
    Vector3 p{0.0f};
    float t = 0.0f;

    void CopyFrom(const Waypoint& other) { *this = other; }
};

/// Small numeric routines in single precision. `t` is not clamped unless a comment says so.
namespace MathUtils {

float Distance(Vector3 a, Vector3 b, bool squared);
/// On for the second half of every third of a second.
bool BlinkState(float time);
/// Both ends are included, and they may come in either order.
bool InRange(int from, int to, int value);
bool InRange(float from, float to, float value);
/// The switch to the next power lies at three quarters of it: 11 gives 8 and 12 gives 16. Zero gives 2.
int NearestPowerOf2(int x);
/// The smallest power of two not below `n`, at most 2^30.
int NextPowOfTwo(int n);
/// These two stay at the limits of int where the exact result would pass them.
int SaturatedAdd(int a, int b);
int SaturatedMultiply(int a, int b);

float EaseOut(float t);
float EaseIn(float t);
/// Clamps `t`.
float EaseIn(float a, float b, float t);
/// Clamps `t`.
float CubicSCurve(float t);
/// Overshoots `end` and settles on it. Clamps `t`.
float Berp(float start, float end, float t);
/// Clamps `t`.
float SmootherStep(float from, float to, float t);

Vector3 QuadraticBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t);

/// For floats and vectors, as are the two Hermite forms.
template <class T>
T CubicBezier(T p0, T p1, T p2, T p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

template <class T>
T HermiteInterpolate(float t, T p0, T m0, T p1, T m1) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (3 * t2 - 2 * t3) * p1 + (t3 - t2) * m1;
}

template <class T>
T HermiteDerivativeInterpolate(float t, T p0, T m0, T p1, T m1) {
    const float t2 = t * t;
    return (6 * t2 - 6 * t) * p0 + (3 * t2 - 4 * t + 1) * m0 + (6 * t - 6 * t2) * p1 + (3 * t2 - 2 * t) * m1;
}

/// The weights are not normalised: the curve runs from `p0 / 2` to `p2 / 2`. Clamps `t`.
Vector3 QuadraticInterpolate(float t, Vector3 p0, Vector3 p1, Vector3 p2);
/// Passes `p1` at one half. Clamps `t`.
Vector3 ThreePointSplineInterpolate(float t, Vector3 p0, Vector3 p1, Vector3 p2);

/// The uniform spline from `p1` (0) to `p2` (1).
Vector3 CatmulRomInterpolate(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
/// The non-uniform spline from `b` to `c`, at a time between theirs. Their times must differ.
Vector3 CatmulRomInterpolate(float t, const Waypoint& a, const Waypoint& b, const Waypoint& c, const Waypoint& d);
/// The derivative by the segment's own 0 to 1 parameter, not by time.
Vector3 CatmulRomDerivativeInterpolate(float t, const Waypoint& a, const Waypoint& b, const Waypoint& c,
                                       const Waypoint& d);
/// Along waypoints in ascending time. With fewer than two, the outputs stay as they are.
void CatmulRomInterpolate(float t, std::span<const Waypoint> waypoints, Vector3& position, Vector3& tangent);
void LinearInterpolate(float t, std::span<const Waypoint> waypoints, Vector3& position, Vector3& tangent);
/// Fills `out` with `slices` points per segment, without the end point. Fewer than four points are copied.
void CatmulRomSubdivide(std::span<const Vector3> points, int slices, std::vector<Vector3>& out);

bool CirclePointOverlap(Vector2 point, Vector2 centre, float radius);
bool LineCircleOverlap(Vector2 p1, Vector2 p2, Vector2 centre, float radius);
/// `distance` is that of the nearest hit ahead, in lengths of the ray's direction.
bool RaySphereIntersect(const Ray& ray, Vector3 centre, float radius, float& distance);
/// For a sphere around the origin.
bool RaySphereIntersect(const Ray& ray, float radius, float& distance);
/// Measures between the two infinite axes; parallel capsules never overlap.
bool CapsuleCapsuleOverlap(Vector3 x1, Vector3 x2, float xRadius, Vector3 y1, Vector3 y2, float yRadius);
bool SphereCapsuleOverlap(Vector3 centre, float sphereRadius, Vector3 c1, Vector3 c2, float capsuleRadius);
bool SphereAABBOverlap(Vector3 centre, float radius, const Bounds& box);

}  // namespace MathUtils

}  // namespace Quarn::Corvane
