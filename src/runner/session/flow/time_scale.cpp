/*
 * Sets the engine's time scale for pauses and timed blends, with one shared state behind the
 * static methods. A pause forces the scale to 0 and holds a blend where it is; a finished blend
 * makes its end value the scale that later pauses return to.
 */
#include "runner/session/flow/time_scale.h"

#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

namespace {

struct Scaling {
    float initial;
    float target;
    float duration;
    BoundEvent<> callback;
    std::optional<AnimationCurve> curve;
    float elapsed = 0.0f;

    // `t` runs from 0 to 1. From 1.0 to 0.4, halfway gives 0.7; a curve ignores both ends.
    float ScaleAt(float t) const { return curve ? curve->Evaluate(t) : Math::Lerp(initial, target, t); }
};

struct TimeScaleState {
    std::optional<Scaling> scaling;
    float restingScale = 1.0f;  ///< What a pause comes back to.
    bool paused = false;
};

TimeScaleState& State() { return Service<TimeScaleState>(); }

}  // namespace

void TimeScaleController::Start() { State().restingScale = Time::TimeScale(); }

void TimeScaleController::Reset() {
    State() = {};
    Time::SetTimeScale(1.0f);
}

void TimeScaleController::Pause() {
    State().paused = true;
    Time::SetTimeScale(0.0f);
}

void TimeScaleController::Resume() {
    State().paused = false;
    // During a blend this is the scale from before it, until the next `Update` puts the blended
    // value back.
    Time::SetTimeScale(State().restingScale);
}

void TimeScaleController::StartScaling(float target, float duration, BoundEvent<> callback,
                                       std::optional<AnimationCurve> curve) {
    State().scaling = Scaling{Time::TimeScale(), target, duration, std::move(callback), std::move(curve)};
}

void TimeScaleController::Update() {
    TimeScaleState& state = State();
    if (!state.scaling || state.paused) return;

    Scaling& scaling = *state.scaling;
    scaling.elapsed += Time::UnscaledDeltaTime();
    // A duration of 0 fails this test on the first update, so the division is never by zero.
    if (scaling.elapsed < scaling.duration) {
        Time::SetTimeScale(scaling.ScaleAt(scaling.elapsed / scaling.duration));
        return;
    }
    state.restingScale = scaling.curve ? scaling.ScaleAt(1.0f) : scaling.target;
    Time::SetTimeScale(state.restingScale);
    // The callback may start the next scaling.
    const BoundEvent<> callback = std::move(scaling.callback);
    // Cleared before the callback is raised; afterwards, it would wipe out a scaling that the
    // callback had just started.
    state.scaling.reset();
    callback.Raise();
}

QUARN_DESCRIBE(BulletTimeInitiator) {
    QUARN_FIELD(_curve);
    QUARN_FIELD(_timeScaleTarget);
    QUARN_FIELD(_duration);
    QUARN_FIELD(_callback);
    QUARN_METHOD(StartBulletTime);
}

void BulletTimeInitiator::StartBulletTime() {
    TimeScaleController::StartScaling(_timeScaleTarget, _duration, _callback,
                                      _curve.On ? std::optional(_curve.Value) : std::nullopt);
}

}  // namespace Quarn::Corvane
