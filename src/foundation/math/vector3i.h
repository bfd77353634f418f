/*
 * Provides integer cell arithmetic with named directions, a pair of integers as an interval, and
 * the hash that lets cells be keys of unordered containers.
 */
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// A cell coordinate or a size in cells.
struct Vector3i {
    QUARN_VALUE(Vector3i)

    int x = 0;
    int y = 0;
    int z = 0;

    // Only declared here, because the struct is still incomplete at this point; the constexpr
    // definitions follow below it.
    static const Vector3i zero, one, forward, back, up, down, right, left;

    static int Manhatten(Vector3i a, Vector3i b) {
        // From (0,0,0) to (1,-2,3) this is 1 + 2 + 3 = 6.
        return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
    }

    Vector3 AsVector3() const { return Vector3(x, y, z); }
    operator Vector3() const { return AsVector3(); }
    int GetHashCode() const;
    std::string ToString() const;

    Vector3i operator+(Vector3i other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vector3i operator-(Vector3i other) const { return {x - other.x, y - other.y, z - other.z}; }
    Vector3i operator*(int scale) const { return {x * scale, y * scale, z * scale}; }
    bool operator==(const Vector3i&) const = default;
};

inline constexpr Vector3i Vector3i::zero{0, 0, 0};
inline constexpr Vector3i Vector3i::one{1, 1, 1};
inline constexpr Vector3i Vector3i::forward{0, 0, 1};
inline constexpr Vector3i Vector3i::back{0, 0, -1};
inline constexpr Vector3i Vector3i::up{0, 1, 0};
inline constexpr Vector3i Vector3i::down{0, -1, 0};
inline constexpr Vector3i Vector3i::right{1, 0, 0};
inline constexpr Vector3i Vector3i::left{-1, 0, 0};

class IntInterval {
    QUARN_VALUE(IntInterval)

    IntInterval() = default;
    IntInterval(int start, int end) : _start(start), _end(end) {}

    int Start() const { return _start; }
    int End() const { return _end; }
    // From 2 to 5 the length is 3, so the end is not counted. Nothing orders the two ends, and a
    // reversed pair gives a negative length.
    int GetLength() const { return _end - _start; }

private:
    int _start = 0;
    int _end = 0;
};

}  // namespace Quarn::Corvane

// Equal cells must hash alike, so this goes by the same three components as operator==.
template <>
struct std::hash<Quarn::Corvane::Vector3i> {
    size_t operator()(const Quarn::Corvane::Vector3i& cell) const { return static_cast<size_t>(cell.GetHashCode()); }
};
