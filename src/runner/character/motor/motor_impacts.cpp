// How the motor answers what the runner ran into.

#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/entities/entity_type.h"
#include "runner/world/chunks/block.h"

namespace Quarn::Corvane {

namespace {

CharacterMotorEvents::CollisionEventData FrontalHit(const ImpactFrameState& impact, HorizontalImpactType horizontal,
                                                    VerticalImpactType vertical) {
    return {impact.FrontalBlock, impact.FrontalEntityType, horizontal, vertical};
}

}  // namespace

bool CharacterMotor::CheckFrontalImpact(const ImpactFrameState& impactState) {
    if (!IsActive) return false;
    if (!impactState.Frontal && !impactState.UpperFrontal) {
        if (impactState.LowerFrontal) StepOnto(impactState);
        return impactState.LowerFrontal;
    }
    if (IsChangingLane() && impactState.FrontalOffset != FrontalImpactOffset::Middle) {
        return AnswerCornerImpact(impactState);
    }
    if (IsAnsweredCorner(impactState.FrontalEntity, impactState.FrontalEntityType)) return true;

    if (CanClimb(impactState)) {
        SwitchState<WallClimpingState>();
    } else if (impactState.UpperFrontal) {
        _events->OnUpperImpact.Raise(FrontalHit(impactState, HorizontalImpactType::Frontal, VerticalImpactType::Head));
    } else {
        SetCanAccelerateForward(false);
        _events->OnFrontalImpact.Raise(
            FrontalHit(impactState, HorizontalImpactType::Frontal, VerticalImpactType::Center));
    }
    return true;
}

void CharacterMotor::StepOnto(const ImpactFrameState& impactState) {
    const Vector3 position = WorldPlacerPosition();
    Teleport({position.x, impactState.LowerFrontalTargetRootY, position.z});
    NotifyLowerImpact(impactState);
    // Over a top too narrow to stand on, the runner goes on rising or falling past it.
    if (IsNarrowTop(impactState.LowerFrontalEntityType)) return;
    Velocity.y = 0.0f;
    SwitchState<RunningState>();
}

void CharacterMotor::NotifyLowerImpact(const ImpactFrameState& impactState) {
    if (_abilities->NoLowerCollision()) return;
    _events->OnLowerImpact.Raise({impactState.FrontalBlock, impactState.LowerFrontalEntityType,
                                  HorizontalImpactType::Frontal, VerticalImpactType::Legs});
}

bool CharacterMotor::AnswerCornerImpact(const ImpactFrameState& impactState) {
    Ref<IEntityProvider>& answered = _laneStateInfo.EntityHitThisMove;
    if (answered && answered == impactState.FrontalEntity) return true;

    const bool goesRight = _laneStateInfo.TargetLane > _laneStateInfo.SourceLanePosition;
    const auto nearCorner = goesRight ? FrontalImpactOffset::LeftCorner : FrontalImpactOffset::RightCorner;
    const EntityType* type = impactState.FrontalEntityType;
    const bool isHard = type && type->ImpactType == ImpactType::Hard;
    const bool bounces = !isHard && impactState.FrontalOffset == nearCorner;

    // The minimum travel before a reversal keeps a swipe from undoing the one before it; it does not hold back the
    // obstacle's answer. A zap meets a near corner before it has run that far, and refused there it went on across the
    // train's front and was killed there the moment it was over.
    if (bounces) StartLaneChange(goesRight ? -1 : 1);
    answered = impactState.FrontalEntity;
    if (!bounces && _abilities->NoCornerCollision()) return false;

    const auto horizontal = goesRight ? HorizontalImpactType::CornerLeft : HorizontalImpactType::CornerRight;
    _events->OnLaneChangeFrontalImpact.Raise(FrontalHit(impactState, horizontal, VerticalImpactType::Center));
    return true;
}

// In the frame of a corner hit the runner can slide along the front past the corner, so that the next frame meets the
// same obstacle's front beside it. That is the same hit, already answered: the runner is on its way back, or, where
// nothing bounced it, on into the lane, where the obstacle stops it once the change is over. A hard obstacle, which
// bounces nothing back, stops the runner at once.
bool CharacterMotor::IsAnsweredCorner(const IEntityProvider* entity, const EntityType* type) const {
    const bool isHard = type && type->ImpactType == ImpactType::Hard;
    return IsChangingLane() && entity && entity == _laneStateInfo.EntityHitThisMove && !isHard;
}

bool CharacterMotor::CanClimb(const ImpactFrameState& impactState) const {
    return _config->WallClimbEnabled && !Grounded() && impactState.FrontalBlock &&
           impactState.FrontalBlock->IsClimbable() &&
           Math::Angle(impactState.ImpactVelocity, Math::Up) < _config->WallClimpMaxZenithAngle;
}

bool CharacterMotor::CheckSideImpact(const ImpactFrameState& impactFrame) {
    if (!IsActive || !impactFrame.Side()) return false;
    if (impactFrame.LowerSide) {
        Velocity.y = 0.0f;
        return true;
    }
    Ref<IEntityProvider>& answered = _laneStateInfo.EntityHitThisMove;
    if (answered && answered == impactFrame.SideEntity) return true;
    answered = impactFrame.SideEntity;

    const bool passesRearCorner =
        impactFrame.SideDepth == SideImpactDepth::BackCorner && PassesRearCornerInTime(impactFrame.SideLengthAhead);
    if (!passesRearCorner) {
        CancelLaneChanging();
    } else if (_abilities->NoCornerCollision()) {
        return false;
    }
    const auto side = impactFrame.Left ? HorizontalImpactType::Left : HorizontalImpactType::Right;
    const auto corner = impactFrame.Left ? HorizontalImpactType::CornerLeft : HorizontalImpactType::CornerRight;
    const bool isCorner = impactFrame.SideDepth == SideImpactDepth::FrontCorner || passesRearCorner;
    NotifySideImpact(isCorner ? corner : side, impactFrame.SideBlock, impactFrame.SideEntityType);
    return true;
}

// A rear corner lets a lane change through: the runner is held against the side until it is past the obstacle's end,
// and then goes on into the lane. A change much quicker than the runner's own, such as a zap, can be over long before
// that: one that would be held for longer than the whole change takes is turned back, rather than leaping across long
// after it was due.
bool CharacterMotor::PassesRearCornerInTime(float sideLengthAhead) const {
    const LaneStateInfo& lane = _laneStateInfo;
    if (!lane.IsChangingLane || lane.LaneChangeSpeedModifier <= 0.0f) return true;
    const float forwardDuringChange = lane.LaneChangeDuration / lane.LaneChangeSpeedModifier * Velocity.z;
    return forwardDuringChange >= sideLengthAhead + CapsuleRadius();
}

void CharacterMotor::NotifySideImpact(HorizontalImpactType horizontalImpact, Block* sideBlock, EntityType* entityType) {
    _events->OnSideImpact.Raise({sideBlock, entityType, horizontalImpact, VerticalImpactType::Center});
}

void CharacterMotor::AdjustVelocityToSurface(Vector3 surfaceNormal) {
    const Vector3 along = Math::ProjectOnPlane(Velocity, surfaceNormal);
    Velocity.x = along.x;
    Velocity.y = std::min(along.y, _config->SurfaceMaxUpwardsSpeed);
}

void CharacterMotor::StartKnockback() {
    const float duration = _config->FrontalImpactKnocbackDuration;
    Velocity.y = JumpUtils::EvalulateInitialJumpVelocity(0.0f, 0.0f, _abilities->Gravity(), duration);
    Velocity.z = -_config->FrontalImpactKnocbackDistance / duration;
    _runStateInfo.StopRunningWhenGroundedNext = true;
    SetCanAccelerateForward(false);
    SwitchState<JumpingState>();
}

}  // namespace Quarn::Corvane
