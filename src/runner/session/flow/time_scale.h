#pragma once

#include "engine/core/curve.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "foundation/math/toggle_value.h"

namespace Quarn::Corvane {

/// Freezes the game for a pause, and plays slow motion.
class TimeScaleController {
public:
    /// Takes the present time scale as the one to come back to.
    static void Start();
    /// Back to normal speed. A scaling is dropped without its callback.
    static void Reset();
    static void Pause();
    static void Resume();

    /// Blends to `target` over `duration` seconds of real time, and stays there. A curve over 0 to 1 takes the place of
    /// the blend and its target. Replaces a scaling that is under way.
    static void StartScaling(float target, float duration, BoundEvent<> callback = {},
                             std::optional<AnimationCurve> curve = std::nullopt);
    /// Each frame of a run that is not paused.
    static void Update();
};

/// Lets content start slow motion.
class BulletTimeInitiator : public Component {
    QUARN_OBJECT(BulletTimeInitiator, Component)

public:
    void StartBulletTime();

private:
    ToggleAnimationCurve _curve;
    float _timeScaleTarget = 1.0f;
    float _duration = 0.0f;  ///< Seconds of real time.
    BoundEvent<> _callback;
};

}  // namespace Quarn::Corvane
