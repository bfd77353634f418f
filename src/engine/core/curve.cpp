/*
 * Evaluates keyframed curves and colour gradients. Both look up the two keys around a time with
 * KeysAround, whose binary search relies on the keys being sorted, then blend between them. AddKey
 * keeps that order on insertion, while MakeLinear and MakeSmooth derive tangents from neighbouring
 * slopes for the curve to use.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <utility>

namespace Quarn {
namespace {

/// The keys before and after `time`; the same end key twice outside their range. There must be at least one.
template <class Key>
std::pair<const Key&, const Key&> KeysAround(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`, so a key exactly at `time` becomes the earlier of the
    // pair.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return {next == keys.begin() ? *next : next[-1], next == keys.end() ? keys.back() : *next};
}

float Slope(const Keyframe& from, const Keyframe& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0.0f;
}

}  // namespace

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return EaseInOut(startTime, value, endTime, value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve = EaseInOut(startTime, startValue, endTime, endValue);
    curve.MakeLinear();
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve;
    curve.AddKey({startTime, startValue});
    curve.AddKey({endTime, endValue});
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const auto [from, to] = KeysAround(keys, time);
    const float span = to.time - from.time;
    // Outside the keys both references are the same end key and the span is 0; returning here also
    // avoids dividing by it.
    if (span <= 0.0f || std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

    const float t = (time - from.time) / span;
    const float rest = 1.0f - t;
    // The Hermite tangent term, zero at both keys. For keys (0, 0) and (2, 4) with tangents of 2,
    // t = 0.25 gives 0.625 + 0.375 = 1, which is on the straight line.
    const float bulge = span * t * rest * (rest * from.outTangent - t * to.inTangent);
    return Math::SmoothStep(from.value, to.value, t) + bulge;
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
    if (place != keys.end() && place->time == key.time) return -1;
    // Taken before the insertion, which may invalidate `place`.
    const auto index = static_cast<int>(place - keys.begin());
    keys.insert(place, key);
    return index;
}

void AnimationCurve::MakeLinear() {
    for (size_t index = 1; index < keys.size(); ++index) {
        // The outer tangents of the two end keys keep their values, since the curve is level there
        // and has no use for them.
        keys[index - 1].outTangent = keys[index].inTangent = Slope(keys[index - 1], keys[index]);
    }
}

void AnimationCurve::MakeSmooth() {
    for (size_t index = 0; index < keys.size(); ++index) {
        const float before = index > 0 ? Slope(keys[index - 1], keys[index]) : 0.0f;
        const float after = index + 1 < keys.size() ? Slope(keys[index], keys[index + 1]) : 0.0f;
        // The harmonic mean is never more than twice the gentler slope, which rules out overshoot.
        const float tangent = before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
        // Slopes 1 and 3 give 1.5; a change of direction or a missing neighbour gives 0, a level
        // tangent.
        keys[index].inTangent = keys[index].outTangent = tangent;
    }
}

Color Gradient::Evaluate(float time) const {
    time = Math::Clamp01(time);
    Color color = Color::White;
    if (!colorKeys.empty()) {
        const auto [from, to] = KeysAround(colorKeys, time);
        color = Color::Lerp(from.color, to.color, Math::InverseLerp(from.time, to.time, time));
    }
    if (alphaKeys.empty()) return color.WithAlpha(1.0f);
    const auto [from, to] = KeysAround(alphaKeys, time);
    return color.WithAlpha(Math::Lerp(from.alpha, to.alpha, Math::InverseLerp(from.time, to.time, time)));
}

}  // namespace Quarn
