/*
 * Moves each value one frame towards its target through a shared damping step, and carries the
 * velocity over to the next call.
 */
#include "foundation/math/smooth_values.h"

#include "engine/core/time.h"

namespace Quarn::Corvane {
namespace {

float Smoothed(float value, float target, float& velocity, float duration) {
    const float next = Math::SmoothDamp(value, target, velocity, duration, Math::Infinity, Time::DeltaTime());
    // A NaN would stay in the value for good, so the old value is kept instead.
    return std::isnan(next) ? value : next;
}

}  // namespace

void SmoothFloat::Update() { Value = Smoothed(Value, Target, _velocity, Duration); }

int SmoothInt::Update() {
    if (Value == Target) return 0;
    const int before = Value;
    // With Value 3 and a step to 3.2 this stores 4, and Update returns 1.
    Value = Math::CeilToInt(Smoothed(static_cast<float>(Value), static_cast<float>(Target), _velocity, Duration));
    return Value - before;
}

void SmoothVector3::Update() {
    for (int axis = 0; axis < 3; ++axis)
        Value[axis] = Smoothed(Value[axis], Target[axis], _velocity[axis], Duration[axis]);
}

}  // namespace Quarn::Corvane
