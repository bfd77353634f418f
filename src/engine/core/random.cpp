/*
 * Draws each number by advancing a 64-bit state and scrambling its old value; the floats, ranges
 * and points are all shaped from those draws. The order of draws is therefore part of the result
 * for a seed.
 */
#include "engine/core/random.h"

#include <bit>
#include <random>

namespace Quarn {

RandomStream::RandomStream(uint64_t seed) {
    NextBits();
    _state += seed;
    NextBits();
}

uint32_t RandomStream::NextBits() {
    const uint64_t state = _state;
    _state = state * 6364136223846793005u + 1442695040888963407u;
    return std::rotr(static_cast<uint32_t>(((state >> 18) ^ state) >> 27), static_cast<int>(state >> 59));
}

// Keeps 24 bits, which a float holds exactly, so the largest result stays below 1.
float RandomStream::Value() { return static_cast<float>(NextBits() >> 8) * 0x1p-24f; }

int RandomStream::Range(int min, int max) {
    const int64_t span = int64_t{max} - min;
    // Scales 32 random bits to the span: for 2 to 5, bits of 0x80000000 give 3 / 2, cut to 1, so
    // 3.
    const auto steps = static_cast<int64_t>((static_cast<uint64_t>(std::abs(span)) * NextBits()) >> 32);
    return static_cast<int>(span < 0 ? min - steps : min + steps);
}

float RandomStream::Range(float min, float max) { return Math::LerpUnclamped(min, max, Value()); }

Vector2 RandomStream::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Math::Pi);
    // The root spreads points evenly by area: 0.25 becomes radius 0.5, which encloses a quarter of
    // the disc.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 RandomStream::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 RandomStream::OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Math::Pi);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomStream& Random::Stream() {
    static RandomStream stream(std::random_device{}());
    return stream;
}

}  // namespace Quarn
