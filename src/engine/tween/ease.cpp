/*
 * Turns linear progress into eased progress. Sine, quad, cubic and back are written as in-curves
 * only, which `Out` and `InOut` mirror. `ApplyEase` settles progress outside 0..1 and at both ends
 * before a curve runs, so every ease starts at exactly 0 and ends at exactly 1.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"

namespace Quarn {
namespace {

float InSine(float t) { return 1.0f - std::cos(t * Math::Pi / 2.0f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }

float InBack(float t) {
    constexpr float TenPercentOvershoot = 1.70158f;
    // Dips below zero first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((TenPercentOvershoot + 1.0f) * t - TenPercentOvershoot);
}

float OutElastic(float t) {
    constexpr float Period = 0.3f;
    // At t = 0.15 the cosine is -1 and the result about 1.35. At t = 1 the formula misses 1
    // slightly, which the early return in `ApplyEase` covers.
    return 1.0f - std::exp2(-10.0f * t) * std::cos(t * 2.0f * Math::Pi / Period);
}

/// A fall that takes one unit of time, then bounces that each last half as long as the one before.
float OutBounce(float t) {
    // 2.75 is the fall of 1 plus bounces of 1, 0.5 and 0.25. Their apexes lie at 1.5, 2.25 and
    // 2.625.
    const float time = t * 2.75f;
    float apex = 0.0f;
    float halfLength = 1.0f;
    while (time > apex + halfLength && halfLength > 0.125f) {
        apex += 1.5f * halfLength;
        halfLength /= 2.0f;
    }
    return 1.0f - halfLength * halfLength + (time - apex) * (time - apex);
}

float Out(float (*in)(float), float t) { return 1.0f - in(1.0f - t); }
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f; }

}  // namespace

float ApplyEase(Ease ease, float progress) {
    if (progress <= 0.0f) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return progress;
        case Ease::InSine:
            return InSine(progress);
        case Ease::OutSine:
            return Out(InSine, progress);
        case Ease::InOutSine:
            return InOut(InSine, progress);
        case Ease::InQuad:
            return InQuad(progress);
        case Ease::OutQuad:
            return Out(InQuad, progress);
        case Ease::InOutQuad:
            return InOut(InQuad, progress);
        case Ease::InCubic:
            return InCubic(progress);
        case Ease::OutCubic:
            return Out(InCubic, progress);
        case Ease::InOutCubic:
            return InOut(InCubic, progress);
        case Ease::InBack:
            return InBack(progress);
        case Ease::OutBack:
            return Out(InBack, progress);
        case Ease::OutElastic:
            return OutElastic(progress);
        case Ease::OutBounce:
            return OutBounce(progress);
    }
    return progress;
}

}  // namespace Quarn
