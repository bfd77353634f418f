#pragma once

#include <memory>
#include <optional>

#include "runner/character/impacts.h"
#include "runner/character/input/gesture_input_type.h"
#include "runner/character/motor/jump_utils.h"

namespace Quarn::Corvane {

class CharacterMotor;

/// What the motor does in one situation. Every switch makes a new object, and the old one lives until the call into
/// it has returned. To keep one for longer, use `shared_from_this`.
class MotorState : public Tracked, public std::enable_shared_from_this<MotorState> {
public:
    virtual ~MotorState() = default;

    virtual void OnEnter(MotorState* /*prevState*/) {}
    virtual void OnExit(MotorState* /*nextState*/) {}
    /// Sets the velocity of this frame.
    virtual void OnBeforeMovement() {}
    /// Slides along what was touched and answers side hits.
    virtual void OnCollision(ImpactFrameState impactFrame);
    /// Answers frontal hits and chooses the next state.
    virtual void OnAfterMovement(ImpactFrameState /*impactState*/) {}
    /// False refuses the gesture, which is then offered again in the next frames.
    virtual bool ProcessInput(GestureInputType input);

    Ref<CharacterMotor> Motor;  ///< Set by the motor before `OnEnter`.
};

/// Holds still and swallows all gestures.
class IdleState : public MotorState {
public:
    void OnBeforeMovement() override;
    bool ProcessInput(GestureInputType) override { return true; }
};

class RunningState : public MotorState {
public:
    void OnBeforeMovement() override;
    void OnAfterMovement(ImpactFrameState impactState) override;
};

/// The way up of a ballistic jump.
class JumpingState : public MotorState {
public:
    void OnBeforeMovement() override;
    void OnAfterMovement(ImpactFrameState impactState) override;

private:
    bool _didLeaveGround = false;
};

class FallingState : public MotorState {
public:
    void OnEnter(MotorState* prevState) override;
    void OnBeforeMovement() override;
    void OnAfterMovement(ImpactFrameState impactState) override;
};

/// From a swipe down until there is ground to roll on.
class DivingState : public MotorState {
public:
    void OnEnter(MotorState* prevState) override;
    void OnBeforeMovement() override;
    void OnAfterMovement(ImpactFrameState impactState) override;
    bool ProcessInput(GestureInputType input) override;

    float DiveElapsedTime = 0.0f;
};

/// Runs with a lowered collider. The time of the dive before it counts as part of the roll.
class RollingState : public MotorState {
public:
    /// The roll ends after the next move.
    void CancelRoll() { _rollCancelRequested = true; }
    /// Over, but under something that leaves no room to stand.
    bool IsHeld() const { return _isHeld; }
    /// Seconds until a roll that ends by itself is over; 0 for one that waits to be cancelled.
    float TimeLeft() const;

    void OnEnter(MotorState* prevState) override;
    void OnExit(MotorState* nextState) override;
    void OnBeforeMovement() override;
    void OnAfterMovement(ImpactFrameState impactState) override;
    bool ProcessInput(GestureInputType input) override;

private:
    float _rollElapsedTime = 0.0f;
    bool _rollCancelled = false;
    bool _rollCancelRequested = false;
    bool _isHeld = false;
};

/// A state that follows a path from a point in the world, which moves with a world shift.
class PathState : public MotorState {
public:
    void OnEnter(MotorState* prevState) override;
    void OnExit(MotorState* nextState) override;

protected:
    virtual void OnWorldRepositioned(float amount) { _startZ -= amount; }
    /// Sets the velocity so that this frame's move ends there, and goes on with any lane change.
    void MoveTo(float y, float z);

    float _startY = 0.0f;
    float _startZ = 0.0f;
};

/// A jump along a height curve, such as the pogo stick's.
class CustomJumpingState : public PathState {
public:
    void SetupJump(float startZ, float startY, CustomJumpSettings settings);

    void OnExit(MotorState* nextState) override;
    void OnBeforeMovement() override;
    void OnCollision(ImpactFrameState impactFrame) override;
    void OnAfterMovement(ImpactFrameState impactState) override;
    bool ProcessInput(GestureInputType input) override;

    float JumpT = 0.0f;  ///< 1 at the end of the curve.

private:
    CustomJumpSettings _settings;
    float _jumpTime = 0.0f;
    float _totalJumpTime = 0.0f;
    float _cappedY = 0.0f;  ///< Lowered when the head meets a ceiling.
    bool _isFalling = false;
};

/// The arc of a pad, which is the same however the runner came onto it.
class DeterministicJumpingState : public PathState {
public:
    void SetupJump(float startZ, float startY, float jumpHeight, float speed);

    void OnBeforeMovement() override;
    void OnAfterMovement(ImpactFrameState impactState) override;

private:
    float _speed = 0.0f;
    float _jumpT = 0.0f;  ///< Seconds; negative until the start is reached.
    float _jumpHeight = 0.0f;
    float _apexTime = 0.0f;
    float _gravity = 0.0f;
};

/// Climbs under any roof and over what stands ahead, then keeps its height for a set distance, under the roofs.
class FlyingState : public PathState {
public:
    void SetupFlight(float startZ, float startY, float targetHeight, float duration, float flightSpeed,
                     float heightAdjustTime);
    /// The duration counts from the start of the flight.
    void SetCourse(float targetHeight, float duration, float flightSpeed);

    /// The share of the climb that is done.
    float HeightDelta() const { return ClimbShare(_climb); }
    /// The share of the distance that is flown.
    float FlightDelta() const;
    /// The height of the runner's feet where the flight will pass that place ahead, as it goes on from here under the
    /// roofs and over what stands in the world now; none where it passes with its collider off, in its first climb.
    std::optional<float> HeightAt(float x, float z) const;

    void OnEnter(MotorState* prevState) override;
    void OnBeforeMovement() override;
    bool ProcessInput(GestureInputType input) override;

    float TargetHeight = 0.0f;  ///< In the world.

private:
    /// How far up the flight is. A climb that a roof held down starts over from where the runner is, once past it.
    struct Climb {
        float startY = 0.0f;
        float heightTimer = 0.0f;  ///< Seconds since the climb began.
        bool isUnderRoof = false;
    };

    void OnWorldRepositioned(float amount) override;
    float ClimbShare(const Climb& climb) const;
    /// Where a step of dt from those feet takes the runner, and the climb with it.
    Vector3 Advance(Climb& climb, Vector3 feet, float dt) const;
    /// Whether the flight goes on, where the fall at its end would come down on a tunnel's top.
    bool HoldsOverTunnel();
    /// What a roof ahead allows there, if one holds the flight down.
    struct RoofOnTheWay {
        float ceiling = 0.0f;  ///< The highest that the feet may be under the roof.
        float highest = 0.0f;  ///< The highest that they may be there, on the way down to it.
    };
    std::optional<RoofOnTheWay> RoofAhead(Vector3 feet) const;
    /// How far before a roof the flight starts to come down to it: as far as its climb goes.
    float DescentDistance() const;
    /// How far of that the runner can go on from there before its body meets what stands ahead.
    float ClearDistanceAhead(const Climb& climb, Vector3 feet, float wanted) const;
    void FinishFlight();

    float _flightDistance = 0.0f;
    float _flightSpeed = 0.0f;
    float _dropSpeed = Math::Infinity;  ///< The most the fall at the end may start with.
    float _heightAdjustTime = 0.0f;
    Climb _climb;
};

/// Clings to a climbable block until a swipe.
class WallClimpingState : public MotorState {
public:
    void OnEnter(MotorState* prevState) override;
    void OnBeforeMovement() override;
};

/// Drops straight down and swallows all gestures.
class DeathState : public MotorState {
public:
    void OnEnter(MotorState* prevState) override;
    void OnBeforeMovement() override;
    bool ProcessInput(GestureInputType) override { return true; }
};

}  // namespace Quarn::Corvane
