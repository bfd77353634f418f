#pragma once

#include <deque>

#include "drive/path_planner.h"
#include "engine/core/ref.h"

namespace Quarn::Corvane {

class CharacterMotor;

/// Plays a run as a careful player would: it looks at the track ahead and touches the screen. It changes nothing else.
class Autoplayer : public Tracked {
public:
    explicit Autoplayer(CharacterMotor& motor);

    /// Before each frame, with that frame's length in seconds.
    void Play(float frameTime);

private:
    bool ShouldPlan() const;
    bool IsHeldByPad() const;
    /// A touch from the middle of the screen: a swipe, or for any other gesture a tap.
    void Touch(GestureInputType gesture);
    void OnWorldRepositioned(float amount);

    Ref<CharacterMotor> _motor;
    std::deque<PathPlanner::Move> _plan;
    float _plannedAt = -Math::Infinity;  ///< The runner's z when the plan was made.
    bool _isTouching = false;
};

}  // namespace Quarn::Corvane
