#pragma once

#include "engine/core/math.h"

// Values that follow a target on a critically damped spring. The owner calls `Update` once a frame.
// `Duration` is the smoothing time in seconds of game time.
namespace Quarn::Corvane {

class SmoothFloat {
public:
    SmoothFloat(float value = 0.0f) : Value(value), Target(value) {}
    operator float() const { return Value; }

    void Update();

    float Value;
    float Target;
    float Duration = 0.0f;

private:
    float _velocity = 0.0f;
};

class SmoothInt {
public:
    SmoothInt(int value = 0) : Value(value), Target(value) {}
    operator int() const { return Value; }

    /// Returns the change of `Value`. Each step is rounded up, so a rising count always arrives.
    int Update();

    int Value;
    int Target;
    float Duration = 0.0f;

private:
    float _velocity = 0.0f;
};

/// Smooths each component with its own duration.
class SmoothVector3 {
public:
    SmoothVector3(Vector3 value = Vector3(0.0f)) : Value(value), Target(value) {}
    operator Vector3() const { return Value; }

    void Update();

    Vector3 Value;
    Vector3 Target;
    Vector3 Duration{0.0f};

private:
    Vector3 _velocity{0.0f};
};

}  // namespace Quarn::Corvane
