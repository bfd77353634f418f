#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace Quarn {

/// A small, fast generator (PCG32) that gives the same numbers for a seed on every platform. Not for secrets.
/// Effects keep one of their own, so that what is drawn on screen never changes what happens in play.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0);

    uint32_t NextBits();
    /// In [0, 1).
    float Value();
    /// From `min` up to but not including `max`; `min` when they are equal.
    int Range(int min, int max);
    /// Between `min` and `max`, in either order.
    float Range(float min, float max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    uint64_t _state = 0;
};

/// The engine's shared random numbers, for the main thread. Different on every launch unless seeded.
class Random {
public:
    static void Seed(uint64_t seed) { Stream() = RandomStream(seed); }
    /// The generator itself, which can be copied and put back to replay a sequence.
    static RandomStream& Stream();

    static float Value() { return Stream().Value(); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Stream().OnUnitSphere(); }
};

}  // namespace Quarn
