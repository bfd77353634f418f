#pragma once

#include <memory>

#include "runner/character/motor/character_motor_config.h"
#include "runner/character/motor/character_motor_events.h"
#include "runner/character/motor/motor_states.h"

namespace Quarn {
class CharacterController;
}

namespace Quarn::Corvane {

class CharacterCollision;
class CharacterMotorAbilities;
class TutorialSystem;

/// Moves the runner. It owns the velocity and the facts of the run; its current `MotorState` decides what to do with
/// them. Lanes are -1, 0 and 1, from left to right.
class CharacterMotor : public Component {
    QUARN_OBJECT(CharacterMotor, Component)

public:
    // Life cycle

    /// Begins to run, that many seconds into the speed ramp.
    void StartMotor(float elapsedRunTime);
    /// Stands still. A soft reset keeps the speed ramp's time and stays active.
    void ResetMotor(bool soft);
    /// One frame of movement.
    void UpdateMovement();
    /// Moves the runner back along z.
    void WorldReposition(float amount);
    /// Puts the feet there.
    void Teleport(Vector3 rootPosition);

    /// Null before the first reset or step.
    MotorState* CurrentState() const { return _currentState.get(); }
    /// The current state if it is a `T`, else null.
    template <class T>
    T* StateAs() const {
        return dynamic_cast<T*>(_currentState.get());
    }
    void SwitchState(std::shared_ptr<MotorState> newState);
    template <class T>
    std::shared_ptr<T> SwitchState() {
        auto state = std::make_shared<T>();
        SwitchState(state);
        return state;
    }

    // Parts

    CharacterMotorConfig* Config() const { return _config; }
    CharacterMotorEvents* Events() const { return _events; }
    CharacterMotorAbilities* Abilities() const { return _abilities; }
    CharacterCollision* Collision() const { return _collision; }

    // Place and ground

    /// At the feet.
    Vector3 WorldPlacerPosition() const;
    Vector3 WorldBodyCenterPosition() const;
    float CapsuleRadius() const;
    bool Grounded() const { return _runStateInfo.Grounded; }
    /// The height of the last ground, raised early by a ramp ahead.
    float LastGroundedY() const { return _runStateInfo.LastGroundedY; }
    Vector3 LastImpactVelocity() const { return _impactFrameState.ImpactVelocity; }
    Block* LastGroundBlock() const { return _impactFrameState.BottomBlock; }
    EntityType* LastGroundEntityType() const { return _impactFrameState.BottomEntityType; }
    /// Gives the collider the height that the abilities ask for.
    void UpdateCollision();
    void ShrinkColliders(bool shrink);
    /// Whether nothing over the runner's lowered body, here or just ahead, would be in the way of its standing height,
    /// now or that many seconds later.
    bool HasRoomToStand(float later = 0.0f) const;
    /// Whether nothing solid over those feet, from that height up to a standing runner's head, stands there or within
    /// that many units ahead. The guard asks it for himself.
    bool HasRoomToStandAt(Vector3 feet, float from, float ahead) const;

    // Forward speed

    float ElapsedRunTime() const { return _runStateInfo.ElapsedRunTime; }
    float ForwardSpeedTarget() const { return _runStateInfo.ForwardSpeedTarget; }
    void SetForwardSpeedTarget(float speed) { _runStateInfo.ForwardSpeedTarget = speed; }
    /// The speed target as a multiple of the initial one.
    float SpeedModifier() const;
    /// Whether the speed ramp is running.
    bool CanAccelerate() const;
    /// False from a frontal impact until the next move that the player makes.
    bool CanAccelerateForward() const { return _runStateInfo.CanAccelerateForward; }
    void SetCanAccelerateForward(bool can) { _runStateInfo.CanAccelerateForward = can; }
    void UpdateForwardSpeedTarget();
    /// Skips that share of the speed ramp.
    void AdjustSpeedTarget(float offset);
    /// A boost lasts until a state next sets the speed from the target.
    void SetFixedSpeedBoost(float targetSpeed);
    void AddSpeedBoost(float additive, float multiplier);

    // Lanes

    bool IsChangingLane() const { return _laneStateInfo.IsChangingLane; }
    /// Meaningful during a change.
    int TargetLane() const { return _laneStateInfo.TargetLane; }
    /// Starts or reverses a change. Steering into the track's edge is accepted too, as a side impact.
    bool ChangeLane(int laneOffset);
    bool CanChangeLane(int direction) const;
    bool IsChangingLaneTowardsBoundary(int direction) const;
    /// Heads back to the lane where the change began.
    void CancelLaneChanging();
    void MoveToNearestLane();
    void UpdateLaneChangeSpeedModifier(const Block* block);

    // In the air

    /// Since the last landing.
    int JumpCount() const { return _runStateInfo.JumpCount; }
    bool IsAirJumping() const { return JumpCount() > 0; }
    bool JumpDisallowed() const { return _runStateInfo.DisallowJump; }
    void SetJumpDisallowed(bool disallowed) { _runStateInfo.DisallowJump = disallowed; }
    bool CanJump() const;
    bool HasMultiJumpsRemaining() const;
    bool IsInForgivingJumpTimebox() const;
    /// The player's jump. Returns whether one was possible.
    bool Jump();
    void ForceRelativeJump(float height);
    void ForceCustomJump(float height, const AnimationCurve& curve, bool incrementJumpCounter);
    void ForceCustomJump(float startZ, float startY, CustomJumpSettings settings, bool incrementJumpCounter);
    /// A fixed arc from a point in the world.
    void ForceJumpTo(float startZ, float startY, float jumpHeight, float speed);

    bool IsFlying() const { return _runStateInfo.IsFlying; }
    void SetIsFlying(bool flying) { _runStateInfo.IsFlying = flying; }
    /// The z at which the flight ends; 0 without one.
    float LandingPoint() const { return _runStateInfo.LandingPoint; }
    void SetLandingPoint(float z) { _runStateInfo.LandingPoint = z; }
    /// The height is in the world, and is reached after `heightAdjustTime`.
    void Fly(float targetHeight, float duration, float flightSpeed, float heightAdjustTime);
    /// The duration counts from the start of the flight.
    void ExtendFlight(float targetHeight, float duration, float flightSpeed);

    /// Down to the ground, then into a roll.
    bool Dive();
    /// Lasts until the next landing.
    void SetFastDive(bool fastDive);
    void CancelRolling();

    // Steps for the states

    void ApplyGravity();
    void ApplyLaneChangeVelocity();
    void AccelerateToTargetSpeed();
    void StickToGround();
    void UpdateGroundedInfo();
    /// Switches to falling when the runner is on the way down.
    bool CheckFalling();
    void NotifyLanding();

    /// True when there was a hit and it was answered.
    bool CheckFrontalImpact(const ImpactFrameState& impactState);
    bool CheckSideImpact(const ImpactFrameState& impactFrame);
    void NotifyLowerImpact(const ImpactFrameState& impactState);
    void NotifySideImpact(HorizontalImpactType horizontalImpact, Block* sideBlock, EntityType* entityType);
    /// Slides along a surface without losing forward speed.
    void AdjustVelocityToSurface(Vector3 surfaceNormal);
    void StartKnockback();

    Vector3 Velocity{0.0f};
    bool IsActive = false;               ///< In a run: the speed rises and impacts are answered.
    bool DisableBoundaryImpact = false;  ///< Steering into the track's edge does no harm.
    Event<float> OnWorldRepositioned;

protected:
    void OnCreate() override;

private:
    friend class DeathState;

    struct RunStateInfo {
        bool Grounded = false;
        float GroundedDistance = 0.0f;  ///< Since the last landing.
        float TimeSinceGroundedLast = 0.0f;
        float LastGroundedY = 0.0f;
        bool StopRunningWhenGroundedNext = false;
        bool CanAccelerateForward = true;
        bool TouchingRamp = false;  ///< One is under or ahead of the runner.
        float ForwardSpeedTarget = 0.0f;
        int JumpCount = 0;
        float ElapsedRunTime = 0.0f;
        bool IsFlying = false;
        float LandingPoint = 0.0f;
        bool DisallowJump = false;
    };

    struct LaneStateInfo {
        bool IsChangingLane = false;
        float LaneChangeElapsedTime = 0.0f;
        float LaneChangeDuration = 0.0f;
        float LaneChangeSpeedModifier = 1.0f;  ///< From the block underfoot; 0 forbids changes.
        float RunDistanceWhileLaneChanging = 0.0f;
        int TargetLane = 0;
        float SourceLanePosition = 0.0f;         ///< In lanes, where the change or its last reversal began.
        Ref<IEntityProvider> EntityHitThisMove;  ///< It is answered once per change.
        bool StartedOnRamp = false;
        bool HadBoundaryImpact = false;
    };

    void ResetRunAndLaneStateInfo(float elapsedRunTime);
    /// The most of that height that a jump from here may take.
    float HeightUnderTunnels(float height) const;
    /// Whether things of that type have tops too narrow to stand on.
    bool IsNarrowTop(const EntityType* type) const;
    void UpdateGroundContact();
    void DetectRamps();

    /// The runner's x, in lanes.
    float LanePosition() const;
    void HitBoundary(int direction);
    /// Starts or reverses a change once what the runner asked for has been allowed.
    bool StartLaneChange(int laneOffset);
    void BeginLaneChange(int laneOffset, float duration);
    void ReverseLaneChange(int laneOffset, float duration);
    /// Where the change has the runner's middle be by now.
    float LaneChangeGoalX() const;
    /// Takes up the change again from that x, with the time that the rest of the way takes at the change's pace.
    void ResumeLaneChangeFrom(float x);

    void StepOnto(const ImpactFrameState& impactState);
    bool AnswerCornerImpact(const ImpactFrameState& impactState);
    /// Whether a hit on this obstacle's corner was already answered in this lane change.
    bool IsAnsweredCorner(const IEntityProvider* entity, const EntityType* type) const;
    /// Whether the lane change runs clear of a side that goes on that far ahead within the change's own length.
    bool PassesRearCornerInTime(float sideLengthAhead) const;
    bool CanClimb(const ImpactFrameState& impactState) const;

    Ref<CharacterMotorConfig> _config;
    Ref<CharacterMotorEvents> _events;
    Ref<CharacterMotorAbilities> _abilities;
    Ref<CharacterCollision> _collision;
    Ref<CharacterController> _controller;
    Ref<TutorialSystem> _tutorialSystem;

    RunStateInfo _runStateInfo;
    LaneStateInfo _laneStateInfo;
    ImpactFrameState _impactFrameState;
    std::shared_ptr<MotorState> _currentState;
};

}  // namespace Quarn::Corvane
