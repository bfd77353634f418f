/*
 * Implements rectangles, boxes and the scalar, vector, rotation and matrix helpers of a
 * left-handed world measured in degrees. Vec2 overloads mostly widen to three dimensions, so they
 * share the thresholds of the Vector3 code. Angles build on Repeat and DeltaAngle, damping on one
 * spring template, and rotations on AngleAxis, LookRotation and FromToRotation. Degenerate input
 * such as a zero vector is caught early, because a NaN would otherwise spread through these
 * chains.
 */
#include "engine/core/math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Quarn {

// The half-open edges give a point on the border between two adjoining rectangles to just one of
// them.
bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Spans 0..2 and 5..6 give a minimum of 5 and a maximum of 2; raising the maximum to 5 makes
    // the width 0 instead of negative.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

// The exact comparison works because clamping returns an inside coordinate unchanged.
bool Bounds::Contains(Vector3 point) const { return ClosestPoint(point) == point; }

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return glm::clamp(point, Min(), Max()); }

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Vector3 reach(0.0f);
    // Each matrix column is the image of one axis. Taking absolute values adds up the farthest
    // reach of the corners without visiting all eight: extents (2, 1, 1) turned by 90 degrees
    // about z become (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3(matrix[axis]) * extents[axis]);
    return {Math::MultiplyPoint(matrix, center), reach};
}

// A default Bounds is a point at the origin, which stays inside as the box grows. A box meant to
// fit a set of points has to start at one of them.
void Bounds::Encapsulate(Vector3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

namespace Math {
namespace {

constexpr float ShortestDirection = 1e-5f;

template <class Value>
Value SpringStep(Value current, Value target, Value& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(smoothTime, 0.0001f);
    const float stiffness = 2.0f / smoothTime;
    // This is the exact solution of a critically damped spring, not an approximation by small
    // steps, so a long frame does not make it unstable.
    const float decay = std::exp(-stiffness * deltaTime);

    Value offset = current - target;
    const float distance = glm::length(offset);
    const float maxDistance = maxSpeed * smoothTime;
    // Limits speed by pretending that the target is nearer: with maxSpeed 10 and smoothTime 0.5
    // the offset is at most 5. An infinite maxSpeed leaves it alone.
    if (distance > maxDistance) offset *= maxDistance / distance;

    const Value drift = (velocity + stiffness * offset) * deltaTime;
    const Value next = current - offset + (offset + drift) * decay;
    // Must use the velocity from before the step, as drift did, so it comes after both.
    velocity = (velocity - stiffness * drift) * decay;

    // Positive when the step ended beyond the real target, seen from where it began. The spring
    // then stops there, with its velocity cleared so that the next step does not carry on past it.
    const bool overshoots = glm::dot(target - current, next - target) > 0.0f;
    if (!overshoots) return next;
    velocity = Value(0.0f);
    return target;
}

/// The slope of the lattice point's pseudo-random gradient towards the offset (dx, dy).
float NoiseCorner(int x, int y, float dx, float dy) {
    // Unsigned arithmetic wraps by definition, so negative cells and large products hash
    // predictably.
    uint32_t hash = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x85EBCA77u + 0x27D4EB2Fu;
    hash = (hash ^ (hash >> 15)) * 0x2C1B3C6Du;
    hash = (hash ^ (hash >> 13)) * 0x297A2D39u;
    // The top four bits choose one of 16 directions, 22.5 degrees apart and starting at 11.25.
    const float angle = (static_cast<float>(hash >> 28) + 0.5f) * (Pi / 8.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

// Its first and second derivatives are zero at 0 and 1, so neighbouring cells join without a
// visible crease.
float NoiseFade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

/// Radians to degrees in [0, 360), with rounding noise around zero removed so that it does not read as 359.9999.
float ToWrappedDegrees(double radians) {
    const double degrees = radians * 180.0 / std::numbers::pi;
    if (std::abs(degrees) < 1e-4) return 0.0f;
    // One added turn is enough because the callers pass results of atan2, within half a turn
    // either way: -90 becomes 270.
    return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

}  // namespace

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The lower bound lets 0 equal 0, where the relative tolerance is 0 and the strict comparison
    // would fail.
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // Clamping happens in double, which holds both int limits exactly; casting a value out of
    // range would be undefined.
    return static_cast<int>(Clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RoundToInt(double value) { return TruncateToInt(Round(value)); }
int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

int NextPowerOfTwo(int value) { return value <= 0 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(value))); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // For length 360, -30 becomes 330. A tiny negative `t` can round up to `length` itself, so the
    // upper end is reachable.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 4 is 1 past the turning point and gives 2.
float PingPong(float t, float length) { return length - std::abs(Repeat(t, length * 2.0f) - length); }

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself ends the motion exactly, without rounding or overshoot. A
    // negative `maxDelta` moves away.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return SpringStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float PerlinNoise(float x, float y) {
    const int cellX = FloorToInt(x);
    const int cellY = FloorToInt(y);
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    const auto row = [&](int step) {
        // Offsets are measured from each corner, so the far ones subtract 1. At whole coordinates
        // the near corner contributes 0 and the others have no weight, which gives 0.5.
        const float rowDy = dy - static_cast<float>(step);
        const float left = NoiseCorner(cellX, cellY + step, dx, rowDy);
        const float right = NoiseCorner(cellX + 1, cellY + step, dx - 1.0f, rowDy);
        return LerpUnclamped(left, right, NoiseFade(dx));
    };
    // Unit gradients reach at most the square root of a half either way.
    return Clamp01(0.5f + LerpUnclamped(row(0), row(1), NoiseFade(dy)) / std::numbers::sqrt2_v<float>);
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    // From 350 to 10 the difference wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Moves the target to within half a turn of `current`, so the spring takes the short way. The
    // result may leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(Vector3 a, Vector3 b) { return glm::distance(a, b) < ShortestDirection; }

Vector2 Normalized(Vector2 vector) { return Vector2(Normalized(Vector3(vector, 0.0f))); }

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vector3(0.0f);
}

Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
    return Vector2(ClampMagnitude(Vector3(vector, 0.0f), maxLength));
}

Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
    return glm::length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    return Vector2(MoveTowards(Vector3(current, 0.0f), Vector3(target, 0.0f), maxDelta));
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const float distance = glm::distance(current, target);
    // The test for zero matters when `maxDelta` is negative, where the second test fails and the
    // division below would give NaN.
    if (distance == 0.0f || distance <= maxDelta) return target;
    return current + (target - current) / distance * maxDelta;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return SpringStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return SpringStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Project(Vector3 vector, Vector3 direction) {
    const float squaredLength = SqrMagnitude(direction);
    // Dividing by the squared length makes up for a direction of any length: (3, 4, 0) along (2,
    // 0, 0) is 6 / 4 times it, or (3, 0, 0).
    return squaredLength > 0.0f ? direction * (glm::dot(vector, direction) / squaredLength) : Vector3(0.0f);
}

Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) { return vector - Project(vector, normal); }

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3(from, 0.0f), Vector3(to, 0.0f)); }

float Angle(Vector3 from, Vector3 to) {
    if (from == Vector3(0.0f) || to == Vector3(0.0f)) return 0.0f;
    // Needs no unit vectors, and stays accurate near 0 and 180 degrees, where an arc cosine loses
    // digits.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Rad2Deg;
}

float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis decides only the sign; the angle is the full one between the vectors, not its
    // projection about the axis.
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    if (Normalized(a) == Zero || Normalized(b) == Zero) return Lerp(a, b, t);
    const Quaternion turn = Slerp(Identity, FromToRotation(a, b), t);
    // Halfway from (1, 0, 0) to (0, 3, 0) has length 2 and points at 45 degrees.
    return turn * Normalized(a) * Lerp(glm::length(a), glm::length(b), t);
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = degrees * Deg2Rad;
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

// Undoes the order used by FromEuler, so the two must change together. Pitch comes out within 90
// degrees of level, so (100, 0, 0) returns as (80, 180, 180), the same rotation.
Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = ToWrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, y and z turn about the same line: y takes all of it.
    if (level < 1e-5) return {pitch, ToWrappedDegrees(std::atan2(-axes[0].z, axes[0].x)), 0.0f};
    return {pitch, ToWrappedDegrees(std::atan2(forward.x, forward.z)),
            ToWrappedDegrees(std::atan2(axes[0].y, axes[1].y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3(0.0f) ? Identity : glm::angleAxis(degrees * Deg2Rad, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Zero) return Identity;
    const Vector3 right = Normalized(glm::cross(up, forward));
    // `up` is zero or parallel to `forward`, so it cannot fix the roll.
    if (right == Zero) return FromToRotation(Forward, forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    Vector3 axis = Normalized(glm::cross(from, to));
    // Parallel directions have no cross product. For opposite ones any perpendicular axis serves
    // the half turn; Right replaces Up when `from` is nearly vertical, as Up would then leave
    // almost nothing after projection.
    if (axis == Zero) axis = ProjectOnPlane(std::abs(from.y) < 0.9f ? Up : Right, from);
    return AngleAxis(Angle(from, to), axis);
}

Quaternion Normalized(Quaternion rotation) { return glm::normalize(rotation); }

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // A quaternion and its negative are the same rotation. Dropping the sign of w picks the
    // shorter turn, so the result lies in 0..180.
    return 2.0f * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * Rad2Deg;
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // Flipping `b` when the dot product is negative keeps the blend on the short side. The blend
    // is shorter than 1, hence the normalizing.
    return glm::normalize(a * (1.0f - t) + b * (t * Sign(glm::dot(a, b))));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and 30 allowed, `t` is a third. The zero test prevents a division by
    // zero when `maxDegrees` is negative.
    return angle == 0.0f || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Matrix4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the rotated axes equals multiplying by a scale matrix on the right, so the scale
    // acts along the object's own axes.
    return {Vector4(axes[0] * scale.x, 0.0f), Vector4(axes[1] * scale.y, 0.0f), Vector4(axes[2] * scale.z, 0.0f),
            Vector4(translation, 1.0f)};
}

void Decompose(const Matrix4& matrix, Vector3& translation, Quaternion& rotation, Vector3& scale) {
    const glm::mat3 axes(matrix);
    translation = Vector3(matrix[3]);
    scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    // Lengths lose the sign, and the determinant only tells that there is a mirror, not along
    // which axis: a scale of (1, -1, 1) comes back as (-1, 1, 1) with a half turn about z.
    if (glm::determinant(axes) < 0.0f) scale.x = -scale.x;
    // Built from z and y alone, so the mirrored x axis does not disturb it. A z scale of 0 leaves
    // no forward, and gives Identity.
    rotation = LookRotation(axes[2], Normalized(axes[1]));
}

Matrix4 Inverse(const Matrix4& matrix) {
    return glm::determinant(matrix) == 0.0f ? Matrix4(0.0f) : glm::inverse(matrix);
}

// Does not divide by w, so a perspective projection needs more than this.
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1.0f)); }

Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector) { return Vector3(matrix * Vector4(vector, 0.0f)); }

}  // namespace Math
}  // namespace Quarn
