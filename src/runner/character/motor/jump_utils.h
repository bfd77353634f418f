#pragma once

#include <cmath>

#include "engine/core/curve.h"

namespace Quarn::Corvane {

/// A jump along a height curve.
struct CustomJumpSettings {
    AnimationCurve HeightCurve;  ///< A share of `Height`, over the jump's time from 0 to 1.
    float Speed = 0.0f;
    float Height = 0.0f;
    float Distance = 0.0f;
    float ApexTime = 0.0f;  ///< The share of the jump after which it counts as falling.
    bool DisableDoubleTapDuringJump = false;
    bool EnableFastDive = false;
    bool DisallowJump = false;
    bool IsUserTriggeredJump = false;
};

/// Ballistics. `accelY` is negative, and heights count from the take-off.
namespace JumpUtils {

inline float JumpApexTime(float apexHeight, float accelY) { return std::sqrt(-2.0f * apexHeight / accelY); }

inline float InitialJumpVelocity(float apexHeight, float accelY) { return -JumpApexTime(apexHeight, accelY) * accelY; }

inline float FallingFromRestY(float t, float accelY) { return 0.5f * accelY * t * t; }

inline float RelativeJumpY(float t, float apexHeight, float accelY) {
    return FallingFromRestY(t, accelY) + InitialJumpVelocity(apexHeight, accelY) * t;
}

inline float JumpVelocityAt(float t, float apexHeight, float accelY) {
    return accelY * t + InitialJumpVelocity(apexHeight, accelY);
}

/// The take-off speed that leads from `y0` to `y1` in that time.
inline float EvalulateInitialJumpVelocity(float y0, float y1, float accelY, float duration) {
    return (y1 - y0 - FallingFromRestY(duration, accelY)) / duration;
}

inline float EvaluateJump(float y0, float y1, float accelY, float duration, float t) {
    return y0 + EvalulateInitialJumpVelocity(y0, y1, accelY, duration) * t + FallingFromRestY(t, accelY);
}

/// When a jump from `y0` passes `y1` on its way down. Not a number when it never gets that high.
inline float JumpTime(float y0, float y1, float apexHeight, float accelY) {
    const float velocity = InitialJumpVelocity(apexHeight, accelY);
    return (-velocity - std::sqrt(velocity * velocity - 2.0f * accelY * (y0 - y1))) / accelY;
}

}  // namespace JumpUtils
}  // namespace Quarn::Corvane
