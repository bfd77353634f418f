#pragma once

#include <glm/common.hpp>
#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <limits>
#include <numbers>

// The world is left-handed: x right, y up, z forward. Angles are in degrees. Euler angles turn about z, then x, then y.
namespace Quarn {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;  ///< Starts as no rotation. Its constructor takes w first.
using Matrix4 = glm::mat4;     ///< Starts as the identity. Column-major.

/// An upright rectangle; (x, y) is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// The minimum edges are inside, the maximum edges outside.
    bool Contains(Vector2 point) const;
    /// Rectangles that only touch do not overlap.
    bool Overlaps(const Rect& other) const;
    /// The common area; its size is zero along an axis on which the two are apart.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  ///< Half the size.

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    static Bounds FromSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    /// The surface counts as inside.
    bool Contains(Vector3 point) const;
    /// Boxes that only touch intersect.
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// The smallest axis-aligned box around this one after an affine transform.
    Bounds Transformed(const Matrix4& matrix) const;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size along every axis.
    void Expand(float amount) { extents += amount * 0.5f; }

    bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  ///< Of length 1.

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace Math {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline const Vector3 Zero{0.0f, 0.0f, 0.0f};
inline const Vector3 One{1.0f, 1.0f, 1.0f};
inline const Vector3 Right{1.0f, 0.0f, 0.0f};
inline const Vector3 Left{-1.0f, 0.0f, 0.0f};
inline const Vector3 Up{0.0f, 1.0f, 0.0f};
inline const Vector3 Down{0.0f, -1.0f, 0.0f};
inline const Vector3 Forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Back{0.0f, 0.0f, -1.0f};
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Numbers

/// Unlike std::clamp this allows min > max; the lower limit is tested first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    if (value < min) return min;
    return value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// 1 for zero and above, else -1.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
/// Equal within a millionth of the larger magnitude.
bool Approximately(float a, float b);

/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
inline double Round(double value) { return std::nearbyint(value); }
/// Drops the fraction. Like the three below, it saturates at the limits of int and gives 0 for NaN.
int TruncateToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// The smallest power of two that is not below `value`; 0 for 0 and less.
int NextPowerOfTwo(int value);

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Every Lerp and Slerp clamps `t` to 0..1 unless its name says otherwise.
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
/// Like Lerp, but easing in and out.
float SmoothStep(float from, float to, float t);
/// Wraps `t` into 0..length.
float Repeat(float t, float length);
/// Runs from 0 to `length` and back as `t` grows.
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
/// One step of a critically damped spring that never overshoots. The caller keeps `velocity` between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// Smooth, repeatable noise in 0..1; 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

// Angles

/// The shortest turn from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// Vectors; see also glm::dot, glm::cross, glm::length and glm::distance

inline Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline float SqrMagnitude(Vector2 vector) { return glm::dot(vector, vector); }
inline float SqrMagnitude(Vector3 vector) { return glm::dot(vector, vector); }

/// Less than 0.00001 apart.
bool Approximately(Vector3 a, Vector3 b);
/// Zero for a vector too short to have a direction, where glm::normalize gives NaN.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);
Vector2 ClampMagnitude(Vector2 vector, float maxLength);
Vector3 ClampMagnitude(Vector3 vector, float maxLength);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
/// The part of `vector` along `direction`, which may have any length.
Vector3 Project(Vector3 vector, Vector3 direction);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal);
/// In 0..180; 0 when either vector is zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
/// Positive when turning from x towards y.
float SignedAngle(Vector2 from, Vector2 to);
/// Positive when the turn has the sense of a positive AngleAxis about `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
/// Turns the direction and blends the length.
Vector3 Slerp(Vector3 a, Vector3 b, float t);

// Rotations; `a * b` applies b first, and `rotation * vector` turns a vector

/// Positive x tips forward down, positive y turns forward to the right, positive z turns right to up.
Quaternion FromEuler(Vector3 degrees);
inline Quaternion FromEuler(float x, float y, float z) { return FromEuler(Vector3(x, y, z)); }
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Points z along `forward` and y as near to `up` as it can. No rotation for a zero `forward`.
Quaternion LookRotation(Vector3 forward, Vector3 up = Up);
/// The shortest turn that takes one direction to the other.
Quaternion FromToRotation(Vector3 from, Vector3 to);
/// Undoes a rotation of length 1.
inline Quaternion Inverse(Quaternion rotation) { return {rotation.w, -rotation.x, -rotation.y, -rotation.z}; }
Quaternion Normalized(Quaternion rotation);
float Angle(Quaternion a, Quaternion b);
/// Takes the shorter way round. Cheaper than Slerp, but not at constant speed.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// Matrices

/// Scales, then rotates, then translates.
Matrix4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
/// Splits a matrix made by TRS. A mirror image comes out as a negative x scale.
void Decompose(const Matrix4& matrix, Vector3& translation, Quaternion& rotation, Vector3& scale);
/// All zero when the matrix has no inverse, as with a scale of 0.
Matrix4 Inverse(const Matrix4& matrix);
/// Applies an affine matrix to a position.
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point);
/// Applies a matrix without its translation.
Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector);

}  // namespace Math
}  // namespace Quarn
