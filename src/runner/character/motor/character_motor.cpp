/*
 * Drives the runner's body: a frame raises the target speed, lets the current state act, moves the
 * physics controller by `Velocity`, and hands what was touched back to the state. Ground contact
 * and ramps are settled between the state's collision and after-movement calls, so the latter sees
 * the frame's final footing. The states call the ground, speed, lane and jump methods here, which
 * share `Velocity`, `_runStateInfo` and `_laneStateInfo`. Heights, speeds and durations mostly
 * come through `_abilities`, which is processed against the config when the motor is created and
 * again on a full reset.
 */
#include "runner/character/motor/character_motor.h"

#include <algorithm>
#include <array>

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_collision.h"
#include "runner/character/layers.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/camera_volumes.h"

namespace Quarn::Corvane {

namespace {

/// Enough downward speed for every move to touch the floor.
constexpr float RestingVelocityY = -0.01f;
constexpr float RampRayLength = 50.0f;
constexpr float LaneArrivalDistance = 0.01f;
/// Units by which the runner may fall short of where a lane change sent it before it counts as held.
constexpr float HeldDistance = 0.05f;
constexpr float BounceBackSecondsPerLane = 0.5f;

std::optional<RaycastHit> FindRamp(Vector3 origin, Vector3 direction) {
    auto hit = Physics::Raycast(origin, direction, RampRayLength, Layers::Environment.Mask(), QueryTriggers::Ignore);
    // The tag is checked on the one hit that the ray returns; anything else in that place counts
    // as no ramp.
    return hit && hit->collider->GetNode()->Tag() == "Ramp" ? hit : std::nullopt;
}

std::optional<RaycastHit> FindGround(Vector3 origin, float distance) {
    const LayerMask layers = Layers::Environment.Mask() | Layers::Ground.Mask();
    return Physics::Raycast(origin, Math::Down, distance, layers, QueryTriggers::Ignore);
}

// An ability is switched by registering a user, with the pointer serving as the user's identity. A
// missing ability is passed over.
void SetUser(ICharacterAbility* ability, const void* user, bool isUser) {
    if (!ability) return;
    if (isUser) {
        ability->RegisterUser(user);
    } else {
        ability->UnregisterUser(user);
    }
}

}  // namespace

QUARN_DESCRIBE(CharacterMotorConfig) {
    QUARN_FIELD(Gravity);
    QUARN_FIELD(StickToGround);
    QUARN_FIELD(SkipHolesLookaheadDistance);
    QUARN_FIELD(InitialTargetSpeed);
    QUARN_FIELD(FinalTargetSpeed);
    QUARN_FIELD(TargetSpeedAccelerationDuration);
    QUARN_FIELD(SpeedBoostMaxSpeed);
    QUARN_FIELD(LaneChangeDuration);
    QUARN_FIELD(LaneChangeXCurve);
    QUARN_FIELD(JumpOnGroundedLaneChanges);
    QUARN_FIELD(MinimumTravelBeforeAllowingLaneChange);
    QUARN_FIELD(AllowLaneChangingTowardsBoundaries);
    QUARN_FIELD(JumpHeight);
    QUARN_FIELD(AirJumpHeight);
    QUARN_FIELD(GroundedTimeExtensionForForgivingJumps);
    QUARN_FIELD(JumpDiveVelocityY);
    QUARN_FIELD(RollDuration);
    QUARN_FIELD(_endRollAutomatically);
    QUARN_FIELD(ColliderHeight);
    QUARN_FIELD(LowerImpactMaxHeight);
    QUARN_FIELD(UpperImpactMinHeight);
    QUARN_FIELD(LowerImpactHeightRatioThreshold);
    QUARN_FIELD(CornerImpactRegionDepthMin);
    QUARN_FIELD(CornerImpactRegionDepthMax);
    QUARN_FIELD(CornerImpactRegionWidth);
    QUARN_FIELD(FrontalImpactKnocbackDuration);
    QUARN_FIELD(FrontalImpactKnocbackDistance);
    QUARN_FIELD(SurfaceMaxUpwardsSpeed);
    QUARN_FIELD(WallClimbEnabled);
    QUARN_FIELD(WallClimpMaxZenithAngle);
    QUARN_FIELD(NarrowTops);
}

QUARN_DESCRIBE(CharacterMotorEvents) {
    QUARN_FIELD(OnLand);
    QUARN_FIELD(OnJumpStarted);
    QUARN_FIELD(OnRollStarted);
    QUARN_FIELD(OnRollFinished);
    QUARN_FIELD(OnRollHeld);
    QUARN_FIELD(OnFallStarted);
    QUARN_FIELD(OnLaneChangeStarted);
    QUARN_FIELD(OnLaneChangeFinished);
    QUARN_FIELD(OnDiveStarted);
    QUARN_FIELD(OnFlightStarted);
    QUARN_FIELD(OnFlightFinished);
    QUARN_FIELD(OnLaneChangeFrontalImpact);
    QUARN_FIELD(OnFrontalImpact);
    QUARN_FIELD(OnLowerImpact);
    QUARN_FIELD(OnUpperImpact);
    QUARN_FIELD(OnSideImpact);
}

QUARN_DESCRIBE(CharacterMotor) {
    QUARN_FIELD(_config, Required);
    QUARN_FIELD(_events, Required);
    QUARN_FIELD(_abilities, Required);
    QUARN_FIELD(_collision, Required);
    QUARN_FIELD(_controller, Required);
    QUARN_FIELD(_tutorialSystem);
}

// The corner region's depth follows the pace. With an initial speed of 10 and a final one of 20, a
// target of 15 lies halfway, and so does the depth between its two limits.
float CharacterMotorConfig::CornerImpactRegionDepth(float forwardSpeedTarget) const {
    const float pace = Math::InverseLerp(InitialTargetSpeed, FinalTargetSpeed, forwardSpeedTarget);
    return Math::Lerp(CornerImpactRegionDepthMin, CornerImpactRegionDepthMax, pace);
}

// Life cycle

void CharacterMotor::OnCreate() { _abilities->ProcessAbilities(_config); }

void CharacterMotor::StartMotor(float elapsedRunTime) {
    // Has to come first: it replaces the whole run state, and would wipe the ground height set
    // below.
    ResetRunAndLaneStateInfo(elapsedRunTime);
    // The camera takes its height from the ground's, before the first step too: revived on a train's roof, it would
    // take the shot from the track's.
    _runStateInfo.LastGroundedY = WorldPlacerPosition().y;
    Velocity = Math::Zero;
    IsActive = true;
    DisableBoundaryImpact = false;
    _collision->SetColliderEnable(true);
    SwitchState<RunningState>();
    // The reset clears a lane change under way without raising its end, so listeners are told
    // here.
    _events->OnLaneChangeFinished.Raise();
}

// A soft reset keeps the run's clock, the forward speed and the active flag, and goes idle. A full
// one stops the runner and starts the clock from zero.
void CharacterMotor::ResetMotor(bool soft) {
    if (!soft) {
        Velocity.z = 0.0f;
        IsActive = false;
        _abilities->ProcessAbilities(_config);
    }
    ResetRunAndLaneStateInfo(soft ? ElapsedRunTime() : 0.0f);
    SwitchState<IdleState>();
}

void CharacterMotor::ResetRunAndLaneStateInfo(float elapsedRunTime) {
    // The target falls back to the initial speed even on a soft reset, until
    // `UpdateForwardSpeedTarget` next works it out from the clock that was kept.
    _runStateInfo = {.ForwardSpeedTarget = _config->InitialTargetSpeed, .ElapsedRunTime = elapsedRunTime};
    _laneStateInfo = {};
}

void CharacterMotor::SwitchState(std::shared_ptr<MotorState> newState) {
    newState->Motor = this;
    // This share keeps the old state alive until the new one has entered. The old state exits
    // while it is still the current one, and the new one is already current when `OnEnter` runs,
    // so either can call back into the motor.
    const std::shared_ptr<MotorState> previous = _currentState;
    if (previous) previous->OnExit(newState.get());
    _currentState = newState;
    newState->OnEnter(previous.get());
}

void CharacterMotor::UpdateMovement() {
    // A state may replace itself and go on running, so each call holds a share of it.
    const auto state = [this] { return _currentState; };

    if (CanAccelerate()) {
        _runStateInfo.ElapsedRunTime += Time::DeltaTime();
        UpdateForwardSpeedTarget();
    }
    if (_currentState) {
        state()->OnBeforeMovement();
    } else {
        // The first update may come before any state is set, and the calls below need one.
        SwitchState<IdleState>();
    }

    // The hits belong to a single move, so the record is emptied right before it and copied right
    // after. Otherwise a wall touched last frame would be reported again.
    _collision->ClearImpactFrame();
    _controller->Move(Velocity * Time::DeltaTime());
    _impactFrameState = _collision->ImpactFrame();
    // A runner passes over a top too narrow to run on, but a dead body lies wherever it comes down.
    if (IsActive && IsNarrowTop(_impactFrameState.BottomEntityType.Get())) _impactFrameState.Bottom = false;
    state()->OnCollision(_impactFrameState);

    const bool isPaused = Time::DeltaTime() <= 0.0f;
    // A move of no length need not touch the floor, so during a pause the contact is taken from
    // the last known state. Otherwise the runner could lose its footing while time stands still.
    if (isPaused) _impactFrameState.Bottom = Grounded();
    // The step onto a ramp's low side comes before the ground contact is settled, so that a
    // landing records the new height.
    if (_impactFrameState.LowerSide) {
        const Vector3 position = WorldPlacerPosition();
        Teleport({position.x, _impactFrameState.SideImpactY, position.z});
    }
    UpdateGroundContact();
    DetectRamps();
    state()->OnAfterMovement(_impactFrameState);
}

// Place and ground

Vector3 CharacterMotor::WorldPlacerPosition() const { return _controller->GetNode()->Position(); }
Vector3 CharacterMotor::WorldBodyCenterPosition() const { return WorldPlacerPosition() + _controller->Center(); }
float CharacterMotor::CapsuleRadius() const { return _controller->Radius(); }

// Takes the place of the feet and leaves the skin's width below the capsule. With a height of 2, a
// skin of 0.08 and the centre at 1, the node ends up 0.08 above `rootPosition`.
void CharacterMotor::Teleport(Vector3 rootPosition) {
    const Vector3 center = rootPosition + Math::Up * (_controller->Height() / 2.0f + _controller->SkinWidth());
    _controller->GetNode()->SetPosition(center - _controller->Center());
}

void CharacterMotor::WorldReposition(float amount) {
    // The runner is moved back before the event goes out, so a listener that reads its place gets
    // the new one.
    _controller->GetNode()->SetPosition(WorldPlacerPosition() + Math::Back * amount);
    OnWorldRepositioned.Raise(amount);
}

void CharacterMotor::UpdateCollision() {
    const float height = _abilities->ColliderHeight();
    _controller->SetHeight(height);
    // Centring the capsule at half its height keeps its bottom at the node, so it shrinks and
    // grows at the head and not at the feet.
    _controller->SetCenter(Math::Up * (height / 2.0f));
}

void CharacterMotor::ShrinkColliders(bool shrink) { SetUser(_abilities->ShrinkAbility().get(), this, shrink); }

bool CharacterMotor::HasRoomToStand(float later) const {
    // Where the body is now and where it will be a moment later: a roll that ends just short of a barrier would stand
    // the runner up against it.
    constexpr float Moment = 0.1f;  ///< Seconds.
    // At a speed of 12 with `later` at 0 and a short frame, this looks 1.2 units ahead. Backward
    // speed counts as none, and a long frame widens the look beyond `Moment`.
    const float ahead = std::max(Velocity.z, 0.0f) * (later + std::max(Time::DeltaTime(), Moment));
    return HasRoomToStandAt(WorldPlacerPosition(), _abilities->ColliderHeight(), ahead);
}

// Tests just the slab between the present head height and the full one, as the body already fills
// what lies below. From 0.8 to 1.8, the box is centred 1.3 above the feet with a half height of
// 0.5.
bool CharacterMotor::HasRoomToStandAt(Vector3 feet, float from, float ahead) const {
    const float high = _config->ColliderHeight;
    if (high <= from) return true;
    const Vector3 center = feet + Vector3(0.0f, (from + high) / 2.0f, ahead / 2.0f);
    // Slightly narrower than the body, so a wall grazed at the side does not count. Lengthwise,
    // with the shifted centre, the box runs from one radius behind the feet to one radius beyond
    // `ahead`.
    const Vector3 halfSize(0.9f * CapsuleRadius(), (high - from) / 2.0f, CapsuleRadius() + ahead / 2.0f);
    // One slot is enough, since all that matters is whether anything was found.
    std::array<Ref<Collider>, 1> found;
    return Physics::OverlapBox(center, halfSize, found, Math::Identity, Layers::Environment.Mask(),
                               QueryTriggers::Ignore) == 0;
}

bool CharacterMotor::IsNarrowTop(const EntityType* type) const {
    return type &&
           std::ranges::any_of(_config->NarrowTops, [type](const Ref<EntityType>& top) { return SameKey(top, type); });
}

void CharacterMotor::UpdateGroundContact() {
    if (!_impactFrameState.Bottom) {
        // A single move without contact does not end the footing while the vertical speed is no
        // more than the resting one; a real drop or a take-off does.
        if (std::abs(Velocity.y) > -RestingVelocityY) _runStateInfo.Grounded = false;
        return;
    }
    // What follows belongs to the landing itself, so a runner already on the ground does not land
    // again each frame.
    if (Grounded()) return;

    _runStateInfo.Grounded = true;
    Velocity.y = RestingVelocityY;
    _runStateInfo.GroundedDistance = 0.0f;
    _runStateInfo.LastGroundedY = WorldPlacerPosition().y;
    // Clearing the count gives back the jump from the ground and any extra ones in the air.
    _runStateInfo.JumpCount = 0;
    SetFastDive(false);
    NotifyLanding();
    // The request is used up by the landing that serves it.
    if (std::exchange(_runStateInfo.StopRunningWhenGroundedNext, false)) Velocity.z = 0.0f;
}

void CharacterMotor::NotifyLanding() { _events->OnLand.Raise(); }

// The camera goes by the last ground's height, so this makes it start to rise before the runner does.
void CharacterMotor::DetectRamps() {
    float& groundY = _runStateInfo.LastGroundedY;
    const auto below = FindRamp(WorldBodyCenterPosition(), Math::Down);
    if (below) groundY = std::max(groundY, below->point.y);
    const auto ahead = FindRamp(WorldBodyCenterPosition(), Math::Forward);
    if (ahead && ahead->point.y > groundY) {
        // The nearer the ramp, the larger the step, up to a quarter of the difference per frame.
        // At 25 of the 50 units, it is 0.25 * 0.5, so a difference of 1 raises the height by
        // 0.125.
        groundY = Math::Lerp(groundY, ahead->point.y, 0.25f * (1.0f - ahead->distance / RampRayLength));
    }
    // True for a ramp well ahead as well as one underfoot. `BeginLaneChange` copies it, and a lane
    // change begun that way does not hop.
    _runStateInfo.TouchingRamp = below || ahead;
}

void CharacterMotor::ApplyGravity() {
    // The contact is that of the last move, so it can still be set as a jump takes off. The jump
    // count lets gravity act then all the same.
    if (_impactFrameState.Bottom && JumpCount() < 1) return;
    Velocity.y += _abilities->Gravity() * Time::DeltaTime();
}

void CharacterMotor::StickToGround() {
    // A lane change not begun on a ramp may lift the runner, so it is not pulled down during one.
    const bool mayHop = IsChangingLane() && !_laneStateInfo.StartedOnRamp;
    if (_config->StickToGround && !mayHop) {
        const float reach = _controller->Height() / 2.0f + 0.5f;
        const Vector3 center = WorldBodyCenterPosition();
        const auto below = FindGround(center, 2.0f * reach);
        // With nothing underneath, a second ray a little way ahead looks for the far edge of a
        // hole, so that the runner crosses a short gap without falling.
        const auto ground =
            below ? below : FindGround(center + Math::Forward * _config->SkipHolesLookaheadDistance, reach);
        if (ground) {
            // Follows the slope downhill: at 10 forward on a 45 degree descent, the projection
            // gives -5. Uphill it would be positive, and the resting speed takes its place to keep
            // the feet pressed to the floor.
            const float alongGround = std::min(RestingVelocityY, Math::ProjectOnPlane(Velocity, ground->normal).y);
            // Above the ground the drop goes on, or the runner would hover at up to half its height.
            const bool isAbove = below && !_impactFrameState.Bottom;
            Velocity.y = isAbove ? std::min(alongGround, Velocity.y) : alongGround;
            // Ground found by a ray counts as footing even without contact, so it is set before
            // `UpdateGroundedInfo` reads it.
            _runStateInfo.Grounded = true;
        }
    }
    UpdateGroundedInfo();
}

void CharacterMotor::UpdateGroundedInfo() {
    if (!Grounded()) {
        // This clock is what `IsInForgivingJumpTimebox` goes by. It stands at zero on the ground.
        _runStateInfo.TimeSinceGroundedLast += Time::DeltaTime();
        return;
    }
    _runStateInfo.TimeSinceGroundedLast = 0.0f;
    _runStateInfo.GroundedDistance += std::abs(Velocity.z) * Time::DeltaTime();
    _runStateInfo.LastGroundedY = WorldPlacerPosition().y;
}

bool CharacterMotor::CheckFalling() {
    // Rising is not falling, so a jump keeps its state until its speed turns downward. True tells
    // the caller that the state has been replaced.
    if (Grounded() || Velocity.y >= 0.0f) return false;
    SwitchState<FallingState>();
    return true;
}

// Forward speed

bool CharacterMotor::CanAccelerate() const {
    const bool inTutorial = _tutorialSystem && _tutorialSystem->IsRunTutorialActive();
    // While this is false, the run's clock stands still too, so a tutorial does not use up any of
    // the acceleration.
    return IsActive && _config->TargetSpeedAccelerationDuration > 0.0f && !inTutorial;
}

float CharacterMotor::SpeedModifier() const {
    // The pace as a multiple of the initial speed: 15 against 10 gives 1.5. A target of zero
    // counts as normal pace.
    return ForwardSpeedTarget() == 0.0f ? 1.0f : ForwardSpeedTarget() / _config->InitialTargetSpeed;
}

void CharacterMotor::UpdateForwardSpeedTarget() {
    const float duration = _config->TargetSpeedAccelerationDuration;
    const float ratio = duration > 0.0f ? ElapsedRunTime() / duration : 0.0f;
    // The target is worked out afresh from the clock, not added to. With a duration of 200
    // seconds, 50 seconds in lies a quarter of the way from the lowest speed to the highest.
    SetForwardSpeedTarget(Math::Lerp(_abilities->MinSpeed(), _abilities->MaxSpeed(), ratio));
}

void CharacterMotor::AdjustSpeedTarget(float offset) {
    // The clock is shifted and not the speed, as the next update would overwrite the latter. With
    // a duration of 200, an offset of 0.1 puts the run 20 seconds further on, and a negative one
    // sets it back.
    _runStateInfo.ElapsedRunTime += _config->TargetSpeedAccelerationDuration * offset;
    UpdateForwardSpeedTarget();
}

void CharacterMotor::AccelerateToTargetSpeed() {
    const Block* ground = LastGroundBlock();
    // A block may slow or speed up the runner; without a block or its config, the target is taken
    // as it is.
    const float modifier = ground && ground->Config() ? ground->Config()->SpeedModifier() : 1.0f;
    Velocity.z = modifier * ForwardSpeedTarget();
}

void CharacterMotor::SetFixedSpeedBoost(float targetSpeed) {
    Velocity.z = std::min(_config->SpeedBoostMaxSpeed, targetSpeed);
}

void CharacterMotor::AddSpeedBoost(float additive, float multiplier) {
    // The addition comes before the multiplication, and the cap last: from 10, adding 2 and
    // multiplying by 1.5 gives 18 if the maximum allows it.
    SetFixedSpeedBoost((Velocity.z + additive) * multiplier);
}

// Lanes

float CharacterMotor::LanePosition() const { return WorldBodyCenterPosition().x / WorldConstants::CellWidth; }

bool CharacterMotor::CanChangeLane(int direction) const {
    const LaneStateInfo& lane = _laneStateInfo;
    if (!lane.IsChangingLane) return true;
    // During a change just a turn back is allowed, and after some travel. On the way from lane 0
    // to lane 1, (1 - 0) * -1 is negative, so left points back and a second step right is refused.
    const bool pointsBack = (lane.TargetLane - lane.SourceLanePosition) * direction < 0.0f;
    return pointsBack && lane.RunDistanceWhileLaneChanging >= _config->MinimumTravelBeforeAllowingLaneChange;
}

bool CharacterMotor::IsChangingLaneTowardsBoundary(int direction) const {
    // The lanes are -1, 0 and 1, so a step of one leaves the track exactly when it equals the
    // lane: right from 1 or left from -1. During a change, the lane it leads to counts.
    return direction == (IsChangingLane() ? TargetLane() : Math::RoundToInt(LanePosition()));
}

bool CharacterMotor::ChangeLane(int laneOffset) { return CanChangeLane(laneOffset) && StartLaneChange(laneOffset); }

bool CharacterMotor::StartLaneChange(int laneOffset) {
    // A block can forbid lane changes by setting their speed to zero.
    if (laneOffset == 0 || _laneStateInfo.LaneChangeSpeedModifier == 0.0f) return false;
    if (!_config->AllowLaneChangingTowardsBoundaries && IsChangingLaneTowardsBoundary(laneOffset)) {
        HitBoundary(laneOffset);
        // A step against the boundary counts as handled, though no change begins.
        return true;
    }

    _laneStateInfo.HadBoundaryImpact = false;
    _laneStateInfo.EntityHitThisMove = nullptr;
    SetCanAccelerateForward(true);
    const bool isUnderWay = Velocity.z > 0.0f && !StateAs<WallClimpingState>();
    // Changes get quicker with the run: at twice the lowest speed, one takes half the time.
    // Standing still or climbing a wall, it takes the plain duration.
    const float speedRatio = isUnderWay ? Velocity.z / _abilities->MinSpeed() : 1.0f;
    const float duration = _abilities->LaneChangeDuration() / speedRatio;
    if (IsChangingLane()) {
        ReverseLaneChange(laneOffset, duration);
    } else {
        BeginLaneChange(laneOffset, duration);
    }
    _events->OnLaneChangeStarted.Raise(laneOffset);
    return true;
}

void CharacterMotor::HitBoundary(int direction) {
    // The flag is set even when the impact is disabled, and is cleared when the next change
    // starts. Repeated pushes against the same edge are therefore reported once.
    if (std::exchange(_laneStateInfo.HadBoundaryImpact, true) || DisableBoundaryImpact) return;
    NotifySideImpact(direction < 1 ? HorizontalImpactType::Left : HorizontalImpactType::Right, nullptr, nullptr);
}

void CharacterMotor::BeginLaneChange(int laneOffset, float duration) {
    // Under a roll barrier the roll goes on across the lanes.
    if (StateAs<RollingState>() && HasRoomToStand()) {
        SwitchState<RunningState>();
    } else if (StateAs<WallClimpingState>()) {
        StartKnockback();
    }

    LaneStateInfo& lane = _laneStateInfo;
    lane.IsChangingLane = true;
    lane.LaneChangeDuration = duration;
    lane.LaneChangeElapsedTime = 0.0f;
    lane.RunDistanceWhileLaneChanging = 0.0f;
    // The change starts from the actual place, which may lie off the lane's middle, but aims at a
    // whole lane: from 0.1, a step of 1 leads from 0.1 to 1.
    lane.SourceLanePosition = LanePosition();
    lane.TargetLane = Math::RoundToInt(lane.SourceLanePosition) + laneOffset;
    lane.StartedOnRamp = _runStateInfo.TouchingRamp;

    // Checked so that the hop does not overwrite the upward speed of a jump that is just leaving
    // the ground.
    const bool isTakingOff = StateAs<JumpingState>() || StateAs<DeterministicJumpingState>();
    if (_config->JumpOnGroundedLaneChanges && !lane.StartedOnRamp && Grounded() && !isTakingOff) {
        Velocity.y = JumpUtils::EvalulateInitialJumpVelocity(0.0f, 0.0f, _abilities->Gravity(), duration);
    }
}

void CharacterMotor::ReverseLaneChange(int laneOffset, float duration) {
    LaneStateInfo& lane = _laneStateInfo;
    const int direction = Math::Clamp(laneOffset, -1, 1);
    const float position = LanePosition();
    const int nearest = Math::RoundToInt(position);

    // Going from lane 0 to 1 and turned back at 0.3, the nearest lane is already 0, which becomes
    // the target. At 0.7 the nearest is still 1, so the check below moves the target on to 0.
    lane.TargetLane = Math::RoundToInt(position + static_cast<float>(laneOffset - direction));
    const bool isPastHalfway = nearest != Math::RoundToInt(lane.SourceLanePosition);
    if (lane.TargetLane == nearest && isPastHalfway) lane.TargetLane = nearest + direction;
    lane.SourceLanePosition = position;
    lane.LaneChangeElapsedTime = 0.0f;
    // The time shrinks with the way left: a turn at 0.7 takes 0.7 of a full change. The travelled
    // distance is not cleared, so another turn need not wait for the minimum again.
    lane.LaneChangeDuration = duration * std::abs(position - lane.TargetLane) / std::abs(laneOffset);
}

void CharacterMotor::ApplyLaneChangeVelocity() {
    LaneStateInfo& lane = _laneStateInfo;
    const float deltaTime = Time::DeltaTime();
    // A frame without time would divide by zero below.
    if (!lane.IsChangingLane || deltaTime <= 0.0f) {
        Velocity.x = 0.0f;
        return;
    }
    lane.RunDistanceWhileLaneChanging += std::abs(Velocity.z) * deltaTime;
    const float x = WorldBodyCenterPosition().x;
    // Compared before the clock moves on, so the goal is the place that the previous frame aimed
    // for. A gap means that something held the runner back.
    if (std::abs(LaneChangeGoalX() - x) > HeldDistance) ResumeLaneChangeFrom(x);
    lane.LaneChangeElapsedTime += deltaTime * lane.LaneChangeSpeedModifier;

    const bool isDue = lane.LaneChangeElapsedTime >= lane.LaneChangeDuration;
    const float remaining = LaneChangeGoalX() - x;
    // The speed that covers the rest of the way to the goal in exactly this frame: 0.1 units in
    // 0.02 seconds gives 5.
    Velocity.x = remaining / deltaTime;
    // The place is read before this frame's move, so the end is noticed on the frame after
    // arrival. Time alone does not end a change; the runner has to be there.
    if (isDue && std::abs(remaining) < LaneArrivalDistance) {
        lane.IsChangingLane = false;
        _events->OnLaneChangeFinished.Raise();
    }
}

float CharacterMotor::LaneChangeGoalX() const {
    const LaneStateInfo& lane = _laneStateInfo;
    const bool isDue = lane.LaneChangeElapsedTime >= lane.LaneChangeDuration;
    // Once the time is up, the curve is not asked, which also keeps a duration of zero from being
    // divided by.
    const float progress =
        isDue ? 1.0f : _config->LaneChangeXCurve.Evaluate(lane.LaneChangeElapsedTime / lane.LaneChangeDuration);
    return (progress * lane.TargetLane + (1.0f - progress) * lane.SourceLanePosition) * WorldConstants::CellWidth;
}

// Held against a side, the runner falls behind where the change meant it to be by now. Were the change to run on, the
// runner would take all it had missed in one leap once let through; the rest of the way goes on from where it is
// instead, at the change's own pace.
void CharacterMotor::ResumeLaneChangeFrom(float x) {
    LaneStateInfo& lane = _laneStateInfo;
    const float position = x / WorldConstants::CellWidth;
    const float whole = std::abs(lane.TargetLane - lane.SourceLanePosition);
    // Next to no way was planned, so there is no pace to scale by and the division below would
    // blow up.
    if (whole < LaneArrivalDistance / WorldConstants::CellWidth) return;
    // A change from 0 to 1 in 0.3 seconds that is held at 0.6 has 0.4 of its way left, and so gets
    // 0.12 seconds.
    lane.LaneChangeDuration *= std::abs(lane.TargetLane - position) / whole;
    lane.SourceLanePosition = position;
    lane.LaneChangeElapsedTime = 0.0f;
}

void CharacterMotor::CancelLaneChanging() {
    LaneStateInfo& lane = _laneStateInfo;
    if (!lane.IsChangingLane) return;
    // Sends the runner back to the lane it came from, and the change stays under way until it
    // arrives. Stopped at 0.4 on the way from lane 0, it has 0.5 * 0.4 = 0.2 seconds to return.
    lane.TargetLane = Math::RoundToInt(lane.SourceLanePosition);
    lane.SourceLanePosition = LanePosition();
    lane.LaneChangeElapsedTime = 0.0f;
    lane.LaneChangeDuration = BounceBackSecondsPerLane * std::abs(lane.TargetLane - lane.SourceLanePosition);
}

void CharacterMotor::MoveToNearestLane() {
    Vector3 position = WorldPlacerPosition();
    // Jumps straight to the lane's middle, without a lane change or its events.
    position.x = Math::Round(LanePosition()) * WorldConstants::CellWidth;
    _controller->GetNode()->SetPosition(position);
}

void CharacterMotor::UpdateLaneChangeSpeedModifier(const Block* block) {
    _laneStateInfo.LaneChangeSpeedModifier =
        block && block->Config() ? block->Config()->LaneChangeSpeedModifier() : 1.0f;
}

// In the air

bool CharacterMotor::IsInForgivingJumpTimebox() const {
    return _runStateInfo.TimeSinceGroundedLast < _config->GroundedTimeExtensionForForgivingJumps;
}

bool CharacterMotor::HasMultiJumpsRemaining() const {
    const int limit = _abilities->JumpLimit();
    // With a limit of 1, a runner that has dropped off an edge gets no jump in the air once the
    // forgiving time is over. With 2 it does, even if it has not jumped before.
    return limit > 1 && JumpCount() < limit;
}

bool CharacterMotor::CanJump() const {
    if (JumpDisallowed()) return false;
    return ((Grounded() || IsInForgivingJumpTimebox()) && JumpCount() == 0) || HasMultiJumpsRemaining();
}

bool CharacterMotor::Jump() {
    const bool canJump = CanJump();
    // While forward motion is held, the jump is not made: the call releases the hold below and
    // still reports success.
    if (canJump && CanAccelerateForward()) {
        const float height =
            HeightUnderTunnels(IsAirJumping() ? _abilities->AirJumpHeight() : _abilities->JumpHeight());
        if (const AnimationCurve* curve = _abilities->JumpCurveOverride()) {
            // The counter is not raised by the call, because both kinds of jump are counted below.
            ForceCustomJump(height, *curve, false);
        } else {
            ForceRelativeJump(height);
        }
        ++_runStateInfo.JumpCount;
    }
    SetCanAccelerateForward(true);
    return canJump;
}

// A tunnel's top is not track: a jump taken before a mouth whose arc would carry the head above the roof, where it
// would meet the wall over the mouth or come down on the top, stays under the roof. So does one from a train's roof
// whose arc would carry the head into a gate's girder or the feet onto its shutter.
float CharacterMotor::HeightUnderTunnels(float height) const {
    constexpr float Clearance = 1.0f;
    const float gravity = _abilities->Gravity();
    const float speed = std::max(ForwardSpeedTarget(), 1.0f);
    const Vector3 feet = WorldPlacerPosition();
    const float head = feet.y + _abilities->ColliderHeight();
    // The feet's height is added so that a jump from high up, which stays longer in the air, looks
    // further ahead.
    const float reach = 2.0f * JumpUtils::JumpApexTime(feet.y + height, gravity) * speed;
    const std::optional<Bounds> roof = TunnelController::RoofReachedAhead({feet.x, head + height, feet.z}, reach);
    // A roof that begins level with the feet or behind them sets no limit.
    if (!roof || roof->Min().z <= feet.z) return height;
    // When the runner comes under the roof and out again: at a speed of 20, a roof from 10 to 30
    // units ahead gives 0.5 and 1.5 seconds.
    const float from = (roof->Min().z - feet.z) / speed, to = (roof->Max().z - feet.z) / speed;
    // The highest that the head gets over the roof's stretch on a jump of that height.
    const auto highestOver = [&](float jumpHeight) {
        // The arc falls away on both sides of its top, so the moment nearest the top is the
        // highest. A top at 0.4 seconds with the roof from 0.5 on is judged at 0.5.
        const float t = std::clamp(JumpUtils::JumpApexTime(jumpHeight, gravity), from, to);
        return head + JumpUtils::RelativeJumpY(t, jumpHeight, gravity);
    };
    const float underside = roof->Min().y - Clearance;
    if (highestOver(height) <= underside) return height;
    float low = 0.0f, high = height;
    // Halves the range sixteen times, which narrows 3 units to less than 0.0001. `low` is a height
    // that was found to fit, or stays 0 if none was, so the result errs downward.
    for (int step = 0; step < 16; ++step) {
        const float middle = (low + high) / 2.0f;
        (highestOver(middle) <= underside ? low : high) = middle;
    }
    return low;
}

void CharacterMotor::ForceRelativeJump(float height) {
    SwitchState<JumpingState>();
    // Set after the switch, so that neither the old state's exit nor the new one's entry can
    // overwrite it.
    Velocity.y = JumpUtils::InitialJumpVelocity(height, _abilities->Gravity());
    _events->OnJumpStarted.Raise({.IsUserTriggeredJump = true});
}

void CharacterMotor::ForceCustomJump(float height, const AnimationCurve& curve, bool incrementJumpCounter) {
    const Vector3 start = WorldPlacerPosition();
    // Goes by the config's own gravity and not the abilities'. An apex time of 0.4 seconds at a
    // speed of 15 makes a jump 6 units long.
    const float duration = JumpUtils::JumpApexTime(std::max(height, 0.0f), _config->Gravity);
    const CustomJumpSettings settings{.HeightCurve = curve,
                                      .Speed = ForwardSpeedTarget(),
                                      .Height = height,
                                      .Distance = duration * ForwardSpeedTarget(),
                                      .ApexTime = 0.5f,
                                      .IsUserTriggeredJump = true};
    ForceCustomJump(start.z, start.y, settings, incrementJumpCounter);
}

void CharacterMotor::ForceCustomJump(float startZ, float startY, CustomJumpSettings settings,
                                     bool incrementJumpCounter) {
    settings.Height = std::max(settings.Height, 0.0f);
    // The course is given to the state once it is in place, and before listeners hear of the jump.
    SwitchState<CustomJumpingState>()->SetupJump(startZ, startY, settings);
    _events->OnJumpStarted.Raise({settings.IsUserTriggeredJump});
    if (incrementJumpCounter) ++_runStateInfo.JumpCount;
    SetCanAccelerateForward(true);
}

// Does not touch the jump count here, unlike `Jump`.
void CharacterMotor::ForceJumpTo(float startZ, float startY, float jumpHeight, float speed) {
    SwitchState<DeterministicJumpingState>()->SetupJump(startZ, startY, std::max(jumpHeight, 0.0f), speed);
    _events->OnJumpStarted.Raise({.IsUserTriggeredJump = true});
    SetCanAccelerateForward(true);
}

void CharacterMotor::Fly(float targetHeight, float duration, float flightSpeed, float heightAdjustTime) {
    const Vector3 start = WorldPlacerPosition();
    SwitchState<FlyingState>()->SetupFlight(start.z, start.y, std::max(targetHeight, 0.0f), duration, flightSpeed,
                                            heightAdjustTime);
    SetCanAccelerateForward(true);
    // A flight counts as a jump, so the one from the ground is spent until the next landing; jumps
    // beyond it depend on the limit.
    ++_runStateInfo.JumpCount;
}

void CharacterMotor::ExtendFlight(float targetHeight, float duration, float flightSpeed) {
    // Changes the course of a flight under way without starting a new one. In another state it
    // leaves a warning and nothing else.
    if (auto* flight = StateAs<FlyingState>()) {
        flight->SetCourse(std::max(targetHeight, 0.0f), duration, flightSpeed);
    } else {
        EngineLog::Warning("Runner", "Trying to extend non-existing flight");
    }
}

bool CharacterMotor::Dive() {
    SetCanAccelerateForward(true);
    // On the ground there is nowhere to plunge, so the speed is left alone and just the state
    // changes.
    if (!Grounded()) Velocity.y = _abilities->DiveSpeed();
    SwitchState<DivingState>();
    return true;
}

// Stays on until it is switched off, which `UpdateGroundContact` does on landing.
void CharacterMotor::SetFastDive(bool fastDive) { SetUser(_abilities->FastDiveAbility().get(), this, fastDive); }

void CharacterMotor::CancelRolling() {
    if (auto* roll = StateAs<RollingState>()) roll->CancelRoll();
}

}  // namespace Quarn::Corvane
