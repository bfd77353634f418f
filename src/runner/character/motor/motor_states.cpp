#include "runner/character/motor/motor_states.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_collision.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/jump_utils.h"
#include "runner/world/chunks/camera_volumes.h"

namespace Quarn::Corvane {

namespace {

constexpr float Reach = 2.5f;  ///< Units that the runner's model reaches past the front of its collider.

/// Whether a step of that many units across takes the runner's body, standing on those feet, its model's reach ahead
/// too, into something that it is not in yet.
bool EntersSideways(const CharacterMotor& motor, Vector3 feet, float across) {
    const float height = motor.Abilities()->ColliderHeight(), radius = motor.CapsuleRadius();
    const Vector3 center = feet + Vector3(0.0f, height / 2.0f, Reach / 2.0f);
    const Vector3 extents(radius, height / 2.0f, radius + Reach / 2.0f);
    std::array<Ref<Collider>, 8> now, then;
    const auto overlaps = [&](Vector3 at, std::span<Ref<Collider>> found) {
        return std::span(found).first(
            Physics::OverlapBox(at, extents, found, Math::Identity, Layers::Environment.Mask(), QueryTriggers::Ignore));
    };
    const std::span<Ref<Collider>> before = overlaps(center, now);
    return std::ranges::any_of(overlaps(center + Math::Right * across, then), [&](const Ref<Collider>& collider) {
        return std::ranges::none_of(before, [&](const Ref<Collider>& other) { return other.Get() == collider.Get(); });
    });
}

bool IsCeiling(const ControllerColliderHit& hit) { return Math::Approximately(hit.normal, Math::Down); }

}  // namespace

void MotorState::OnCollision(ImpactFrameState impactFrame) {
    for (const ControllerColliderHit& hit : Motor->Collision()->Hits()) {
        if (!IsCeiling(hit)) Motor->AdjustVelocityToSurface(hit.normal);
    }
    if (impactFrame.Bottom) Motor->UpdateLaneChangeSpeedModifier(impactFrame.BottomBlock);
    Motor->CheckSideImpact(impactFrame);
}

bool MotorState::ProcessInput(GestureInputType input) {
    switch (input) {
        case GestureInputType::Up:
            return Motor->Jump();
        case GestureInputType::Down:
            return Motor->Dive();
        case GestureInputType::Left:
            return Motor->ChangeLane(-1);
        case GestureInputType::Right:
            return Motor->ChangeLane(1);
        default:
            return false;
    }
}

void IdleState::OnBeforeMovement() { Motor->Velocity = Math::Zero; }

void RunningState::OnBeforeMovement() {
    Motor->ApplyGravity();
    Motor->ApplyLaneChangeVelocity();
    if (Motor->Grounded()) Motor->AccelerateToTargetSpeed();
}

void RunningState::OnAfterMovement(ImpactFrameState impactState) {
    if (Motor->CheckFrontalImpact(impactState)) return;
    Motor->StickToGround();
    Motor->CheckFalling();
}

void JumpingState::OnBeforeMovement() {
    Motor->ApplyLaneChangeVelocity();
    Motor->ApplyGravity();
    Motor->AccelerateToTargetSpeed();
}

void JumpingState::OnAfterMovement(ImpactFrameState impactState) {
    if (!Motor->Grounded()) _didLeaveGround = true;
    if (Motor->CheckFrontalImpact(impactState)) return;
    if (!Motor->CheckFalling() && _didLeaveGround && Motor->Grounded()) Motor->SwitchState<RunningState>();
}

void FallingState::OnEnter(MotorState*) { Motor->Events()->OnFallStarted.Raise(); }

void FallingState::OnBeforeMovement() {
    Motor->ApplyLaneChangeVelocity();
    Motor->ApplyGravity();
    Motor->Velocity.y = std::min(Motor->Velocity.y, -0.01f);
}

void FallingState::OnAfterMovement(ImpactFrameState impactState) {
    if (Motor->CheckFrontalImpact(impactState)) return;
    Motor->UpdateGroundedInfo();
    if (impactState.Bottom) Motor->SwitchState<RunningState>();
}

void DivingState::OnEnter(MotorState*) { Motor->Events()->OnDiveStarted.Raise(); }

void DivingState::OnBeforeMovement() {
    DiveElapsedTime += Time::DeltaTime();
    Motor->ApplyGravity();
    Motor->ApplyLaneChangeVelocity();
}

void DivingState::OnAfterMovement(ImpactFrameState impactState) {
    if (Motor->CheckFrontalImpact(impactState)) return;
    if (impactState.Bottom) Motor->SwitchState<RollingState>();
}

bool DivingState::ProcessInput(GestureInputType input) {
    return input == GestureInputType::Down || MotorState::ProcessInput(input);
}

void RollingState::OnEnter(MotorState* prevState) {
    if (const auto* dive = dynamic_cast<DivingState*>(prevState)) _rollElapsedTime = dive->DiveElapsedTime;
    Motor->Events()->OnRollStarted.Raise();
    Motor->ShrinkColliders(true);
    Motor->UpdateCollision();
}

void RollingState::OnExit(MotorState*) {
    Motor->Events()->OnRollFinished.Raise();
    Motor->ShrinkColliders(false);
    Motor->UpdateCollision();
}

float RollingState::TimeLeft() const {
    const CharacterMotorConfig& config = *Motor->Config();
    return config.EndRollAutomatically() ? std::max(config.RollDuration - _rollElapsedTime, 0.0f) : 0.0f;
}

void RollingState::OnBeforeMovement() {
    _rollElapsedTime += Time::DeltaTime();
    if (std::exchange(_rollCancelRequested, false)) _rollCancelled = true;
    Motor->AccelerateToTargetSpeed();
    Motor->ApplyGravity();
    Motor->ApplyLaneChangeVelocity();
}

void RollingState::OnAfterMovement(ImpactFrameState impactState) {
    if (Motor->CheckFrontalImpact(impactState)) return;
    Motor->StickToGround();

    const CharacterMotorConfig& config = *Motor->Config();
    const bool isOver = _rollCancelled || (config.EndRollAutomatically() && _rollElapsedTime > config.RollDuration);
    if (!isOver) return;
    // A roll that would end under a barrier lasts until the runner is past it.
    if (!Motor->HasRoomToStand()) {
        if (!std::exchange(_isHeld, true)) Motor->Events()->OnRollHeld.Raise();
        return;
    }
    if (!Motor->CheckFalling()) Motor->SwitchState<RunningState>();
}

bool RollingState::ProcessInput(GestureInputType input) {
    return input == GestureInputType::Down || MotorState::ProcessInput(input);
}

void PathState::OnEnter(MotorState*) { Motor->OnWorldRepositioned.AddListener(this, &PathState::OnWorldRepositioned); }

void PathState::OnExit(MotorState*) { Motor->OnWorldRepositioned.RemoveListeners(this); }

void PathState::MoveTo(float y, float z) {
    Motor->ApplyLaneChangeVelocity();
    const Vector3 position = Motor->WorldPlacerPosition();
    Motor->Velocity.y = (y - position.y) / Time::DeltaTime();
    Motor->Velocity.z = (z - position.z) / Time::DeltaTime();
}

void CustomJumpingState::SetupJump(float startZ, float startY, CustomJumpSettings settings) {
    _settings = std::move(settings);
    _startZ = startZ;
    _startY = startY;
    _jumpTime = 0.0f;
    _isFalling = false;
    _cappedY = startY + _settings.Height;
    _totalJumpTime = _settings.Distance / _settings.Speed;
    Motor->SetJumpDisallowed(_settings.DisallowJump);
    if (_settings.EnableFastDive) Motor->SetFastDive(true);
}

void CustomJumpingState::OnExit(MotorState* nextState) {
    PathState::OnExit(nextState);
    Motor->SetJumpDisallowed(false);
}

void CustomJumpingState::OnBeforeMovement() {
    if (Time::DeltaTime() <= 0.0f) return;
    _jumpTime += Time::DeltaTime();
    JumpT = _totalJumpTime > 0.0f ? _jumpTime / _totalJumpTime : 1.0f;
    if (JumpT >= 1.0f) {
        Motor->ApplyLaneChangeVelocity();
        Motor->ApplyGravity();
        return;
    }
    const float y = _startY + _settings.HeightCurve.Evaluate(JumpT) * _settings.Height;
    MoveTo(std::min(y, _cappedY), _startZ + _jumpTime * _settings.Speed);
}

void CustomJumpingState::OnCollision(ImpactFrameState impactFrame) {
    MotorState::OnCollision(impactFrame);
    if (std::ranges::any_of(Motor->Collision()->Hits(), IsCeiling)) _cappedY = Motor->WorldPlacerPosition().y;
}

// Held to its curve, a jump that has run into a wall would hang on it, pressing on, until the curve is over: it falls
// from there. A lane change answers its own corner hits.
void CustomJumpingState::OnAfterMovement(ImpactFrameState impactState) {
    if (Motor->CheckFrontalImpact(impactState)) {
        const bool isHeadOn = (impactState.Frontal || impactState.UpperFrontal) && !Motor->IsChangingLane();
        if (isHeadOn && Motor->CurrentState() == this) Motor->SwitchState<FallingState>();
        return;
    }
    if (!_isFalling && JumpT >= _settings.ApexTime) {
        _isFalling = true;
        Motor->Events()->OnFallStarted.Raise();
    }
    if (JumpT >= 1.0f && !Motor->CheckFalling() && impactState.Bottom) Motor->SwitchState<RunningState>();
}

bool CustomJumpingState::ProcessInput(GestureInputType input) {
    if (input == GestureInputType::DoubleTap && _settings.DisableDoubleTapDuringJump) return true;
    return MotorState::ProcessInput(input);
}

void DeterministicJumpingState::SetupJump(float startZ, float startY, float jumpHeight, float speed) {
    _gravity = Motor->Abilities()->Gravity();
    _speed = speed;
    _jumpT = (Motor->WorldPlacerPosition().z - startZ) / speed;
    _startZ = startZ;
    _startY = startY;
    _jumpHeight = jumpHeight;
    _apexTime = JumpUtils::JumpApexTime(jumpHeight, _gravity);
}

void DeterministicJumpingState::OnBeforeMovement() {
    if (Time::DeltaTime() <= 0.0f) return;
    _jumpT += Time::DeltaTime();
    if (_jumpT < 0.0f) return;

    // The runner joins the arc over its first half second.
    const float arcY = _startY + JumpUtils::RelativeJumpY(_jumpT, _jumpHeight, _gravity);
    MoveTo(Math::Lerp(Motor->WorldPlacerPosition().y, arcY, 2.0f * _jumpT), _startZ + _jumpT * _speed);
}

void DeterministicJumpingState::OnAfterMovement(ImpactFrameState impactState) {
    if (Motor->CheckFrontalImpact(impactState)) {
        if (!Motor->StateAs<DeathState>()) Motor->SwitchState<FallingState>();
    } else if (_jumpT > _apexTime && !Motor->CheckFalling() && impactState.Bottom) {
        Motor->SwitchState<RunningState>();
    }
}

void FlyingState::SetupFlight(float startZ, float startY, float targetHeight, float duration, float flightSpeed,
                              float heightAdjustTime) {
    _startZ = startZ;
    _startY = startY;
    _climb = {.startY = startY};
    _heightAdjustTime = heightAdjustTime;
    SetCourse(targetHeight, duration, flightSpeed);
    Motor->Events()->OnFlightStarted.Raise();
}

void FlyingState::SetCourse(float targetHeight, float duration, float flightSpeed) {
    TargetHeight = targetHeight;
    _flightSpeed = flightSpeed;
    _flightDistance = duration * flightSpeed;
    Motor->SetLandingPoint(_startZ + _flightDistance);
}

float FlyingState::ClimbShare(const Climb& climb) const {
    return climb.heightTimer >= _heightAdjustTime ? 1.0f : climb.heightTimer / _heightAdjustTime;
}

float FlyingState::FlightDelta() const { return (Motor->WorldPlacerPosition().z - _startZ) / _flightDistance; }

void FlyingState::OnEnter(MotorState* prevState) {
    PathState::OnEnter(prevState);
    Motor->SetFastDive(true);
    Motor->Collision()->SetColliderEnable(false);
    Motor->DisableBoundaryImpact = true;
    Motor->SetIsFlying(true);
}

void FlyingState::OnWorldRepositioned(float amount) {
    PathState::OnWorldRepositioned(amount);
    Motor->SetLandingPoint(Motor->LandingPoint() - amount);
}

void FlyingState::OnBeforeMovement() {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    const Vector3 feet = Motor->WorldPlacerPosition();
    if (feet.z - _startZ >= _flightDistance && !HoldsOverTunnel()) {
        FinishFlight();
        return;
    }
    if (_climb.heightTimer + dt >= _heightAdjustTime) Motor->Collision()->SetColliderEnable(true);
    const Vector3 next = Advance(_climb, feet, dt);
    MoveTo(next.y, next.z);
    // With its collider off in the climb, nothing else stops a change of lane from taking the runner into the side of
    // what it rises before: it waits beside it until it is over it, and the change goes on from there.
    const float across = Motor->Velocity.x * dt;
    if (!Motor->Collision()->ColliderEnable() && across != 0.0f &&
        EntersSideways(*Motor, {feet.x, next.y, next.z}, across)) {
        Motor->Velocity.x = 0.0f;
    }
}

Vector3 FlyingState::Advance(Climb& climb, Vector3 feet, float dt) const {
    climb.heightTimer += dt;
    float height = Math::SmoothStep(climb.startY, TargetHeight, ClimbShare(climb));
    const std::optional<RoofOnTheWay> roof = RoofAhead(feet);
    if (roof && feet.y <= roof->ceiling + 0.01f) {
        height = std::min(height, roof->ceiling);
        climb.isUnderRoof = true;
    } else if (roof) {
        height = std::min(height, roof->highest);
    } else if (climb.isUnderRoof) {
        // Past the roof, the climb starts over from where the runner is.
        climb = {.startY = feet.y, .heightTimer = dt};
        height = Math::SmoothStep(climb.startY, TargetHeight, ClimbShare(climb));
    }
    return {feet.x, height, feet.z + ClearDistanceAhead(climb, feet, _flightSpeed * dt)};
}

// The coins of a flight lie on its way, so this is the flight itself, stepped on from where the runner is. Beyond its
// climb nothing changes its height but a roof over it or ahead.
std::optional<float> FlyingState::HeightAt(float x, float z) const {
    constexpr float Step = 1.0f / 60.0f, Margin = 20.0f;
    constexpr int MostSteps = 60 * 30;
    Climb climb = _climb;
    Vector3 feet = Motor->WorldPlacerPosition();
    feet.x = x;
    bool collects = Motor->Collision()->ColliderEnable();
    for (int step = 0; feet.z < z && step < MostSteps; ++step) {
        const bool isUp = !climb.isUnderRoof && climb.heightTimer >= _heightAdjustTime;
        const float lookAhead = z - feet.z + DescentDistance() + 2.0f * Margin;
        if (isUp && !TunnelController::LowestRoofAhead({feet.x, 0.0f, feet.z - Margin}, lookAhead)) {
            return collects ? std::optional(TargetHeight) : std::nullopt;
        }
        collects = collects || climb.heightTimer + Step >= _heightAdjustTime;
        feet = Advance(climb, feet, Step);
    }
    return collects ? std::optional(feet.y) : std::nullopt;
}

// The climb passes through nothing that stands on the track: the runner rises before what is just ahead of its body
// and then goes on over it, where it flew through a train's or a buffer stop's front, out of sight inside it. In a
// change of lane that is what lies ahead of its leading side too, where it will be after this frame's step across:
// taken in a change into a jump barrier, the flight went through its corner, or held the runner with its legs inside
// it.
float FlyingState::ClearDistanceAhead(const Climb& climb, Vector3 feet, float wanted) const {
    const float height = Motor->Abilities()->ColliderHeight(), radius = Motor->CapsuleRadius();
    const float across = Motor->IsChangingLane() ? Motor->Velocity.x * Time::DeltaTime() : 0.0f;
    const std::array<float, 2> sides{0.0f, across + std::copysign(radius, across)};
    constexpr float BackPace = 60.0f;  ///< Units a second.
    const float back = _flightSpeed > 0.0f ? wanted / _flightSpeed * BackPace : 0.0f;
    float clear = wanted;
    for (const float side : std::span(sides).first(across == 0.0f ? 1 : 2)) {
        for (const float up : {1.0f, height / 2.0f, height - 1.0f}) {
            const Vector3 from = feet + Math::Up * up + Math::Right * side;
            const std::optional<RaycastHit> hit = Physics::Raycast(from, Math::Forward, wanted + radius + Reach,
                                                                   Layers::Environment.Mask(), QueryTriggers::Ignore);
            // One that the runner is in already, such as a train that drove into it, does not hold it back. One that
            // its model reaches into already, taken at the last moment, it draws back from as it rises.
            if (hit && hit->distance > 0.0f) clear = std::min(clear, std::max(hit->distance - radius - Reach, -back));
        }
    }
    // A gate's girder has no body to meet. The runner goes under it only where the climb keeps its head below it until
    // it is past, and over it only from above its top.
    const std::optional<Bounds> girder = TunnelController::GirderAhead(feet, wanted + radius);
    if (!girder || feet.y >= girder->Max().y || TargetHeight < girder->Max().y) return clear;
    const float secondsToPass = (girder->Max().z + radius - feet.z) / _flightSpeed;
    const float share =
        climb.isUnderRoof ? 0.0f : Math::Clamp01((climb.heightTimer + secondsToPass) / _heightAdjustTime);
    const float feetThen = climb.isUnderRoof ? feet.y : Math::SmoothStep(climb.startY, TargetHeight, share);
    if (feetThen + height <= girder->Min().y) return clear;
    return std::min(clear, std::max(girder->Min().z - radius - feet.z, 0.0f));
}

// The climb passes through everything but a roof, and no flight goes over one: a roof over the runner, or one that it
// would reach while it climbs, keeps it under the roof until it ends, and one that the cruise comes to draws the
// flight down along the climb's curve, over the climb's distance, to be under it by the mouth.
std::optional<FlyingState::RoofOnTheWay> FlyingState::RoofAhead(Vector3 feet) const {
    constexpr float Margin = 20.0f, Clearance = 1.0f;
    const float descent = DescentDistance();
    // Roofs over the track, whether the runner is under them or over them now.
    const Vector3 from(feet.x, 0.0f, feet.z - Margin);
    const std::optional<float> lowest = TunnelController::LowestRoofAhead(from, descent + 2.0f * Margin);
    if (!lowest) return std::nullopt;
    const float ceiling = *lowest - Motor->Abilities()->ColliderHeight() - Clearance;
    const std::optional<Bounds> nearest = TunnelController::NearestRoofAbove(from, descent + 2.0f * Margin);
    const float toMouth = nearest ? nearest->Min().z - Margin - feet.z : 0.0f;
    const float share = Math::Clamp01(toMouth / descent);
    return RoofOnTheWay{.ceiling = ceiling,
                        .highest = Math::SmoothStep(ceiling, std::max(TargetHeight, ceiling), share)};
}

float FlyingState::DescentDistance() const { return std::max(_heightAdjustTime * _flightSpeed, 1.0f); }

// A tunnel's top is not track, nor the wall over its mouth. A fall that would reach either comes down steeply enough to
// land short of the mouth, or the flight goes on, down under the roof, to the tunnel's far end.
bool FlyingState::HoldsOverTunnel() {
    constexpr float Margin = 10.0f;
    const Vector3 feet = Motor->WorldPlacerPosition();
    const float gravity = Motor->Abilities()->Gravity();
    const float speed = Motor->ForwardSpeedTarget();
    const float reach = JumpUtils::JumpApexTime(feet.y, gravity) * speed + Margin;
    const Vector3 head = feet + Math::Up * Motor->Abilities()->ColliderHeight();
    const std::optional<Bounds> roof = TunnelController::RoofReachedAhead(head + Math::Back * Margin, reach + Margin);
    if (!roof) return false;
    const float fallTime = (roof->Min().z - Margin - feet.z) / speed;
    const float dropSpeed =
        fallTime > 0.0f ? JumpUtils::EvalulateInitialJumpVelocity(feet.y, 0.0f, gravity, fallTime) : -Math::Infinity;
    if (dropSpeed >= Motor->Abilities()->DiveSpeed()) {
        _dropSpeed = dropSpeed;
        return false;
    }
    _flightDistance = roof->Max().z + Margin - _startZ;
    Motor->SetLandingPoint(_startZ + _flightDistance);
    return true;
}

void FlyingState::FinishFlight() {
    Motor->Collision()->SetColliderEnable(true);
    Motor->Events()->OnFlightFinished.Raise();
    Motor->DisableBoundaryImpact = false;
    Motor->SetIsFlying(false);
    Motor->SetLandingPoint(0.0f);
    Motor->ApplyGravity();
    Motor->Velocity.y = std::min(Motor->Velocity.y, _dropSpeed);
    Motor->ApplyLaneChangeVelocity();
    Motor->Velocity.z = Motor->ForwardSpeedTarget();
    Motor->CheckFalling();
}

bool FlyingState::ProcessInput(GestureInputType input) {
    if (input == GestureInputType::Left || input == GestureInputType::Right) return MotorState::ProcessInput(input);
    return input == GestureInputType::DoubleTap;
}

void WallClimpingState::OnEnter(MotorState*) { Motor->Velocity.y = 0.0f; }

void WallClimpingState::OnBeforeMovement() {
    Motor->ApplyLaneChangeVelocity();
    Motor->Velocity.z = 1.0f;
}

void DeathState::OnEnter(MotorState*) {
    Motor->IsActive = false;
    Motor->_laneStateInfo.IsChangingLane = false;
    Motor->Velocity.y = std::min(Motor->Velocity.y, 0.0f);
}

void DeathState::OnBeforeMovement() {
    Motor->ApplyGravity();
    Motor->ApplyLaneChangeVelocity();
    Motor->Velocity.z = 0.0f;
}

}  // namespace Quarn::Corvane
