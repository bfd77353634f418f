#pragma once

#include <vector>

#include "engine/core/color.h"

namespace Quarn {

/// A point on a curve. Tangents are slopes in value per unit of time; an infinite one holds the value until the next
/// key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

/// A cubic curve through keys. Before the first key and after the last it stays level; with no keys it is 0.
struct AnimationCurve {
    std::vector<Keyframe> keys;  ///< In order of time.

    static AnimationCurve Constant(float startTime, float endTime, float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    /// The time of the first key, or 0.
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    /// The time of the last key, or 0.
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    /// Inserts in order of time and returns the index, or -1 when that time already has a key.
    int AddKey(Keyframe key);
    /// Sets all tangents so that straight lines join the keys.
    void MakeLinear();
    /// Sets all tangents so that the curve flows through the keys, level at both ends and never overshooting a key.
    void MakeSmooth();

    bool operator==(const AnimationCurve&) const = default;
};

struct GradientColorKey {
    float time = 0.0f;
    Color color;  ///< Its alpha is not used.

    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;

    bool operator==(const GradientAlphaKey&) const = default;
};

/// Colour and alpha blended linearly over 0..1, each by its own keys. With no keys it is opaque white.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;  ///< In order of time.
    std::vector<GradientAlphaKey> alphaKeys;  ///< In order of time.

    /// Clamps `time` to 0..1.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;
};

}  // namespace Quarn
