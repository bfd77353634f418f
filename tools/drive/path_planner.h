#pragma once

#include <array>
#include <deque>
#include <set>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "runner/character/input/gesture_input_type.h"

namespace Quarn::Corvane {

class CharacterMotor;
class ForcedJump;

/// Finds swipes that take the runner past the colliders ahead, by trying them on a simple model of the motor.
/// It swipes only when it has to, and prefers ways that also work when every swipe comes a little early or late.
class PathPlanner {
public:
    static constexpr float Horizon = 650.0f;  ///< Longer than any dead end.

    struct Move {
        float z = 0.0f;  ///< Where the swipe should take effect.
        GestureInputType gesture = GestureInputType::None;
    };

    /// Looks at the scene as it is now. The runner must be in a lane, and not rolling.
    explicit PathPlanner(const CharacterMotor& motor);

    /// A way to the horizon, or else the one that gets furthest. Its first swipe is at least `lead` seconds away.
    std::deque<Move> Plan(float lead);

private:
    struct Obstacle {
        enum class Kind { Solid, RampUp, RampDown, Pad };

        Vector3 min{0.0f};
        Vector3 max{0.0f};
        Kind kind = Kind::Solid;
        const ForcedJump* pad = nullptr;
    };

    struct Body {
        Vector3 position{0.0f};
        float forwardSpeed = 0.0f;
        float verticalSpeed = 0.0f;
        bool grounded = true;
        int lane = 0;
        int fromLane = 0;
        float sinceMove = 1.0f;            ///< Seconds, as is the next.
        float sinceRoll = Math::Infinity;  ///< Counts from the swipe down.
    };

    /// The same swipes made early, on time and late.
    using Bodies = std::array<Body, 3>;

    void GatherObstacles();
    bool Search(const Bodies& bodies, int turn);
    /// False when the move cannot be made now.
    bool Begin(Body& body, GestureInputType gesture) const;
    /// False after a crash or a stumble, or on a pad that is to be avoided.
    bool Run(Body& body, float seconds) const;
    bool Step(Body& body, float seconds) const;
    bool Overlaps(const Body& body, const Obstacle& obstacle) const;

    Body _start;
    float _radius;
    float _height;
    float _speed;
    float _gravity;
    float _jumpSpeed;
    float _diveSpeed;
    float _rollDuration;
    float _laneChangeDuration;
    AnimationCurve _laneChangeCurve;
    std::vector<Obstacle> _obstacles;  ///< In order of their near ends.
    bool _avoidsPads = true;
    float _carefulDistance = Horizon;  ///< Beyond this only the swipes that are on time have to work.

    std::set<std::array<int, 6>> _deadEnds;
    std::deque<Move> _moves;
    std::deque<Move> _bestMoves;
    float _bestZ = -Math::Infinity;
};

}  // namespace Quarn::Corvane
