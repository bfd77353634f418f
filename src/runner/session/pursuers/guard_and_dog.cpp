/*
 * Runs the guard and the dog that chase the runner. One class dresses and animates the two models;
 * the other keeps them behind the runner and decides when they show, jump, roll, fall back or
 * catch up. Events of the motor and the stumble set a distance, a vertical speed or a delayed
 * routine, and UpdateMovement turns these into a position. After a kill UpdateMovement stands
 * still, and tweens carry the models to the runner or towards the camera. EnterRunSetup and
 * ReviveReset clear all of this for the next stretch.
 */
#include "runner/session/pursuers/guard_and_dog.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "foundation/scene/ray_cast_helper.h"
#include "presentation/animation/animator_constants.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/main_character_system.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

namespace {

using Params = CharacterAnimatorConstants;
constexpr AnimatorId RollState = "Roll";

// The animator is taken by value, so the routine holds its own reference through the wait.
Routine SetTriggerLater(Ref<Animator> animator, AnimatorId trigger, float delay) {
    co_await Seconds(delay);
    animator->SetTrigger(trigger);
}

void Dress(SkinnedMeshRenderer& renderer, Mesh* mesh, Material* material) {
    // A theme without a mesh keeps the one already worn, while the material is replaced in any
    // case.
    if (mesh) renderer.SetSharedMesh(mesh);
    renderer.SetSharedMaterial(material);
}

}  // namespace

QUARN_DESCRIBE(GuardAndDogGraphics) {
    QUARN_FIELD(_guardAnimator, Required);
    QUARN_FIELD(_dogAnimator, Required);
    QUARN_FIELD(_defaultGuardAnimatorController, Required);
    QUARN_FIELD(_defaultDogAnimatorController, Required);
    QUARN_FIELD(_guardRenderer, Required);
    QUARN_FIELD(_dogRenderer, Required);
    QUARN_FIELD(_debug);
}

void GuardAndDogGraphics::SetVisuals(const ThemeConfig& themeConfig) {
    Dress(*_guardRenderer, themeConfig.GuardMesh, themeConfig.GuardAndDogMaterial);
    Dress(*_dogRenderer, themeConfig.DogMesh, themeConfig.GuardAndDogMaterial);
    AnimatorController* guardOverride = themeConfig.GuardAnimatorControllerOverride;
    AnimatorController* dogOverride = themeConfig.DogAnimatorControllerOverride;
    // Without an override the default goes back in, so that the controller of an earlier theme
    // does not stay on.
    _guardAnimator->SetController(guardOverride ? guardOverride : _defaultGuardAnimatorController.Get());
    _dogAnimator->SetController(dogOverride ? dogOverride : _defaultDogAnimatorController.Get());
}

void GuardAndDogGraphics::SetVisible(bool visible) {
    _isVisible = visible;
    _guardRenderer->SetEnabled(visible);
    _dogRenderer->SetEnabled(visible);
}

void GuardAndDogGraphics::SetTrigger(AnimatorId animationTrigger) {
    if (_debug) EngineLog::Info("Run", "Set trigger {}", animationTrigger.hash);
    _guardAnimator->SetTrigger(animationTrigger);
    _dogAnimator->SetTrigger(animationTrigger);
}

// Leaves the dog alone: HoldRoll uses it to prolong or cut short the guard's roll.
void GuardAndDogGraphics::SetGuardTrigger(AnimatorId animationTrigger) {
    if (_debug) EngineLog::Info("Run", "Set guard trigger {}", animationTrigger.hash);
    _guardAnimator->SetTrigger(animationTrigger);
}

void GuardAndDogGraphics::SetBool(AnimatorId animationParam, bool value) {
    if (_debug) EngineLog::Info("Run", "Set bool {} {}", animationParam.hash, value);
    _guardAnimator->SetBool(animationParam, value);
    _dogAnimator->SetBool(animationParam, value);
}

// Goes by the state the animator is in, so a roll trigger that it has not acted on yet does not
// count.
bool GuardAndDogGraphics::IsRolling() const { return _guardAnimator->GetCurrentStateInfo().IsName(RollState); }

bool GuardAndDogGraphics::IsPastTumble() const {
    constexpr float SitsUpFrom = 0.42f;  ///< Of the clip.
    return IsRolling() && _guardAnimator->GetCurrentStateInfo().normalizedTime >= SitsUpFrom;
}

// These routines run on the graphics, so stopping the behaviour's routines does not reach them;
// ResetGuardAndDogPosition stops them separately.
void GuardAndDogGraphics::SetTriggersDelayed(AnimatorId animationTrigger, float dogDelay, float guardDelay) {
    if (_debug) EngineLog::Info("Run", "Set trigger delayed {} {} {}", animationTrigger.hash, dogDelay, guardDelay);
    StartRoutine(SetTriggerLater(_dogAnimator, animationTrigger, dogDelay));
    StartRoutine(SetTriggerLater(_guardAnimator, animationTrigger, guardDelay));
}

QUARN_DESCRIBE(GuardAndDogBehaviour) {
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_tutorialSystem, Required);
    QUARN_FIELD(_graphics, Required);
    QUARN_FIELD(_minDistance);
    QUARN_FIELD(_maxDistance);
    QUARN_FIELD(_catchupTime);
    QUARN_FIELD(_catchupResetTime);
    QUARN_FIELD(_laneChangeSmoothTime);
    QUARN_FIELD(_groundHeightSmoothTime);
    QUARN_FIELD(_relativeGuardJumpHeight);
    QUARN_FIELD(_dogTrainFlyDelay);
    QUARN_FIELD(_guardTrainFlyDelay);
    QUARN_FIELD(_movingTrainHitCameraDistance);
    QUARN_FIELD(_trainHitCatchupTime);
    QUARN_FIELD(_movingTrainType, Required);
    QUARN_FIELD(_characterFlyFallback);
    QUARN_FIELD(_guardTutorialFallbackDistance);
    QUARN_FIELD(_deathRaycastDistance);
    QUARN_FIELD(_playGuardProximityAudio, Required);
    QUARN_FIELD(_debug);
}

void GuardAndDogBehaviour::OnCreate() {
    // The smoothing times are copied here once, so changing the fields later does not alter the
    // following.
    _followX.Duration = _laneChangeSmoothTime;
    _followY.Duration = _groundHeightSmoothTime;
    // Remembered because the tweens after a kill move both models out of their places; a reset
    // puts them back by these offsets.
    _guardOffset = _graphics->GuardTransform()->LocalPosition();
    _dogOffset = _graphics->DogTransform()->LocalPosition();
    _graphics->SetVisible(false);

    ListenToRunner();
    _tutorialSystem->PlayerRewindTriggered.AddListener(this, &Self::HandleTutorialRewind);
    ThemeSystem::Instance().OnThemeConfigLoaded.AddListener(this, &Self::HandleThemeLoaded);
}

void GuardAndDogBehaviour::ListenToRunner() {
    CharacterMotorEvents& events = *Motor().Events();
    events.OnLaneChangeStarted.AddListener(this, &Self::HandleLaneChangeStarted);
    events.OnJumpStarted.AddListener(this, &Self::HandleJumpStarted);
    events.OnDiveStarted.AddListener(this, &Self::HandleDiveStarted);
    events.OnLand.AddListener(this, &Self::HandleLand);
    events.OnFlightStarted.AddListener(this, &Self::HandleFlightStarted);

    CharacterStumble& stumble = *_mainCharacterSystem->MainCharacter()->Stumble();
    stumble.OnStumble.AddListener(this, &Self::HandleStumble);
    stumble.OnStumbleRecovered.AddListener(this, [this] { FallBackAndHide(_catchupResetTime); });
    stumble.OnKilled.AddListener(this, &Self::HandleKilled);
}

CharacterMotor& GuardAndDogBehaviour::Motor() const { return *Ref(_mainCharacterSystem->MainCharacter())->Motor(); }

// The time the guard needs to reach the spot where the runner is now, so that he jumps and dives
// where the runner did. A distance of 10 at a speed of 20 gives 0.5 seconds; a runner with no
// speed gives no delay instead of a division by zero.
float GuardAndDogBehaviour::ReactionDelay() const {
    const float speed = Motor().ForwardSpeedTarget();
    return speed > 0.0f ? _currentDistanceToCharacter / speed : 0.0f;
}

void GuardAndDogBehaviour::UpdateMovement() {
    // After a kill the tweens move the node, and a position set here would work against them.
    if (!_mainCharacterSystem->MainCharacter()->Stumble()->IsAlive()) return;
    const Vector3 runner = Motor().WorldBodyCenterPosition();
    _followX.Target = runner.x;
    // The ground the runner last stood on, not the runner's present height, so the guard does not
    // rise along with a jump. His own jump comes from _jumpVelocity.
    _followY.Target = Motor().LastGroundedY();
    _followX.Update();
    _followY.Update();

    if (IsInAir()) _jumpVelocity += Motor().Config()->Gravity * Time::DeltaTime();
    // The followed ground is the floor of every fall: a height of 0.1 and a speed of -6 over 0.02
    // seconds would give -0.02, which ground at 0 raises to 0.
    _guardY = std::max(_guardY + _jumpVelocity * Time::DeltaTime(), _followY.Value);
    // With the glider active the flag goes down as soon as the guard is on the ground, without
    // waiting for the runner to land.
    if (IsGliderAbilityActive && !IsInAir()) _graphics->SetBool(Params::ParamBool_Jumping, false);
    GetNode()->SetPosition({_followX.Value, _guardY, runner.z - _currentDistanceToCharacter});

    // Comes after the new position, as the test for room starts from where the guard now is.
    HoldRoll();
}

// Starts the pair in sight at the minimum distance, whereas ReviveReset starts them hidden at the
// maximum.
void GuardAndDogBehaviour::EnterRunSetup() {
    _graphics->SetVisible(true);
    _graphics->SetTrigger(Params::ParamTrigger_RunStart);
    ResetGuardAndDogPosition(_minDistance);
    _killed = false;
}

void GuardAndDogBehaviour::ReviveReset() {
    ResetGuardAndDogPosition(_maxDistance);
    _graphics->SetVisible(false);
    _killed = false;
}

void GuardAndDogBehaviour::ResetGuardAndDogPosition(float distance) {
    _currentDistanceToCharacter = distance;
    _followX.Value = Motor().WorldBodyCenterPosition().x;
    _followY.Value = 0.0f;
    _guardY = 0.0f;
    _jumpVelocity = 0.0f;
    _graphics->GuardTransform()->SetLocalPosition(_guardOffset);
    _graphics->DogTransform()->SetLocalPosition(_dogOffset);
    // Triggers still waiting from a hit by a train would otherwise play in the new stretch.
    _graphics->StopAllRoutines();
    StopMoves();
    // A tween still running would overwrite the distance set above.
    KillTweens();
    _isRollHeld = false;
    // Places the node at once, but only when the runner counts as alive again, so a revive has to
    // come before the reset.
    UpdateMovement();
}

void GuardAndDogBehaviour::ResetWorldPosition() {
    KillTweens();
    _graphics->SetVisible(false);
    GetNode()->SetLocalPosition(Math::Zero);
}

// Only the node has to move: the distance is relative to the runner, and the smoothed values hold
// x and y but no z.
void GuardAndDogBehaviour::WorldReposition(float amount) {
    GetNode()->SetPosition(GetNode()->Position() + Math::Back * amount);
}

void GuardAndDogBehaviour::KillTweens() {
    _currentTween.Kill();
    _sequence.Kill();
}

void GuardAndDogBehaviour::HandleLaneChangeStarted(int direction) {
    // Only the animation is at stake here, as _followX does the sideways move in any case. A
    // direction of 0 has no side to play.
    if (IsInAir() || _killed || direction == 0) return;
    _graphics->SetTrigger(direction < 0 ? Params::ParamTrigger_LaneChangeLeft : Params::ParamTrigger_LaneChangeRight);
}

void GuardAndDogBehaviour::HandleJumpStarted() {
    if (IsInAir() || _killed) return;
    // The newest move wins: a jump or dive that is still waiting for its delay is dropped.
    StopAllRoutines();
    StartRoutine(JumpLater());
}

Routine GuardAndDogBehaviour::JumpLater() {
    co_await Seconds(ReactionDelay());
    _graphics->SetTrigger(Params::ParamTrigger_Jump);
    _graphics->SetBool(Params::ParamBool_Jumping, true);
    const CharacterMotorConfig& config = *Motor().Config();
    // The launch speed for a share of the runner's jump: a height of 4 and a share of 0.5 give the
    // speed that tops out at 2. UpdateMovement then flies the arc.
    _jumpVelocity = JumpUtils::InitialJumpVelocity(config.JumpHeight * _relativeGuardJumpHeight, config.Gravity);
}

void GuardAndDogBehaviour::HandleDiveStarted() {
    if (_killed) return;
    StopAllRoutines();
    // Kept so that HandleLand can tell a dive in progress and let it finish.
    _dive = StartRoutine(DiveLater());
}

// A dive ends in a roll, under a barrier perhaps, on the ground at once or when it lands: the guard makes both, as
// the runner did, however long before him the runner landed.
Routine GuardAndDogBehaviour::DiveLater() {
    co_await Seconds(ReactionDelay());
    if (IsInAir()) {
        _graphics->SetBool(Params::ParamBool_Jumping, false);
        _graphics->SetBool(Params::ParamBool_Falling, true);
        // Replaces whatever is left of the jump's speed, so that he comes down at the runner's
        // dive speed.
        _jumpVelocity = Motor().Config()->JumpDiveVelocityY;
        // Waits for the guard's own landing, which UpdateMovement brings about, so that the roll
        // starts on the ground.
        co_await WaitUntil([this] { return !IsInAir(); });
        _graphics->SetBool(Params::ParamBool_Falling, false);
    }
    _graphics->SetTrigger(Params::ParamTrigger_Roll);
}

// A roll of the guard's that would sit him up under a barrier goes on until he is past it, as the runner's does: its
// clip goes back into its tumble, which keeps him low, and is cut short once he has room. He comes later than the
// runner, and more slowly when he falls back, so the runner's roll says nothing of where his may end: his ended with
// its clip under the board, and one made to last to where the runner stood up began again from the start on open
// track.
void GuardAndDogBehaviour::HoldRoll() {
    if (!_graphics->IsRolling()) {
        // A roll that ended by itself or was broken off must not leave the mark behind, or a later
        // roll would be cut short by it.
        _isRollHeld = false;
    } else if (_graphics->IsPastTumble() && !HasRoomToStand()) {
        _graphics->SetGuardTrigger(Params::ParamTrigger_RollOn);
        _isRollHeld = true;
    } else if (_isRollHeld && HasRoomToStand()) {
        _graphics->SetGuardTrigger(Params::ParamTrigger_ForceRun);
        _isRollHeld = false;
    }
}

// Where the guard is and a moment on, nothing over him is lower than a runner standing.
bool GuardAndDogBehaviour::HasRoomToStand() const {
    constexpr float Moment = 0.35f;  ///< Seconds: about what is left of the clip once it sits him up.
    const CharacterMotor& motor = Motor();
    // The look ahead grows with the runner's speed: 20 units a second make it 7. Backward movement
    // counts as none.
    const float ahead = std::max(motor.Velocity.z, 0.0f) * Moment;
    return motor.HasRoomToStandAt(_graphics->GuardTransform()->Position(), motor.Config()->ColliderHeight / 2.0f,
                                  ahead);
}

void GuardAndDogBehaviour::HandleLand() {
    // Setting value and target together leaves nothing to smooth, so the guard's floor is at once
    // the height the runner landed on.
    _followY.Value = _followY.Target = Motor().LastGroundedY();
    // A dive in progress still owes its roll, and StopMoves would end its routine before that. A
    // jump still waiting for its delay is dropped here.
    if (!_dive.IsRunning()) StopMoves();
}

void GuardAndDogBehaviour::StopMoves() {
    // A stopped routine never reaches the lines that clear its flags, so they are cleared here by
    // hand.
    StopAllRoutines();
    _graphics->SetBool(Params::ParamBool_Jumping, false);
    _graphics->SetBool(Params::ParamBool_Falling, false);
}

void GuardAndDogBehaviour::HandleFlightStarted() {
    if (_graphics->IsVisible()) FallBackAndHide(_characterFlyFallback);
}

void GuardAndDogBehaviour::HandleStumble(const DeathCause& cause) {
    if (_tutorialSystem->IsRunTutorialActive() || _killed) return;
    _graphics->SetTrigger(Params::ParamTrigger_Stumble);
    // The sound marks the first stumble and is not repeated for one that comes while the runner is
    // still stumbling.
    if (!cause.WasStumbling) _playGuardProximityAudio->Raise();
    _graphics->SetVisible(true);
    // Takes the place of a fall back still under way, whose end would hide the pair again.
    MoveToDistance(_minDistance, _catchupTime);
}

void GuardAndDogBehaviour::HandleTutorialRewind() {
    if (_graphics->IsVisible()) MoveToDistance(_guardTutorialFallbackDistance, _catchupTime);
}

void GuardAndDogBehaviour::HandleThemeLoaded(ThemeConfig* themeConfig) {
    _graphics->SetVisuals(*themeConfig);
    _graphics->SetVisible(false);
    _graphics->GetNode()->SetLocalPosition(Math::Zero);
}

void GuardAndDogBehaviour::MoveToDistance(float distance, float duration) {
    _currentTween.Kill();
    // Only the number is tweened, starting from its present value; UpdateMovement makes the
    // position out of it.
    _currentTween = Tweens::To(
        this, [this] { return _currentDistanceToCharacter; },
        [this](float value) { _currentDistanceToCharacter = value; }, distance, duration);
}

void GuardAndDogBehaviour::FallBackAndHide(float duration) {
    MoveToDistance(_maxDistance, duration);
    // Has to follow MoveToDistance, which puts the new tween into _currentTween; before it, the
    // hiding would hang on the old one.
    _currentTween.OnComplete([this] { _graphics->SetVisible(false); });
}

void GuardAndDogBehaviour::HandleKilled(const DeathCause& cause) {
    _killed = true;
    StopAllRoutines();
    if (_debug) {
        const StumbleType stumbleType = _mainCharacterSystem->MainCharacter()->Stumble()->GetStumbleType(cause);
        EngineLog::Info("Run",
                        "HandleOnKilled. Cause type: {} Stumble type: {} horizontal impact: {}, vertical impact: {} "
                        "was stumbling {} ",
                        cause.Type, stumbleType, cause.HorizontalImpact, cause.VerticalImpact, cause.WasStumbling);
    }

    // A frontal hit at the legs does not count as head-on and goes on to the ordinary catch below.
    const bool isHeadOn =
        cause.HorizontalImpact == HorizontalImpactType::Frontal && cause.VerticalImpact != VerticalImpactType::Legs;
    if (isHeadOn && SameKey(cause.EntityType, _movingTrainType)) {
        // A pair that was out of sight stays so at a moving train, whereas the other deaths bring
        // them into view.
        if (_graphics->IsVisible()) RunIntoTrain();
        return;
    }
    _graphics->SetVisible(true);
    // The time comes from the death animation, so each kind of death sets its own pace for the
    // catch.
    CatchUp(cause.DeathAnimation->CatchupTime);
    _graphics->SetTrigger(cause.DeathAnimation->Trigger);
}

void GuardAndDogBehaviour::RunIntoTrain() {
    KillTweens();
    const Vector3 camera = _mainCharacterSystem->MainCamera()->Camera()->GetNode()->Position();
    // A point on the track's zero, in line with the camera: a camera at z 90 and a distance of 6
    // give z 96.
    const Vector3 target{camera.x, 0.0f, camera.z + _movingTrainHitCameraDistance};
    _sequence = Tweens::NewSequence(this);
    _sequence.Append(Tweens::Move(_graphics->GuardTransform(), target, _trainHitCatchupTime));
    // Joined, so that the dog moves along with the guard and not after him.
    _sequence.Join(Tweens::Move(_graphics->DogTransform(), target, _trainHitCatchupTime));
    _graphics->SetTriggersDelayed(Params::ParamTrigger_HitMovingTrain, _dogTrainFlyDelay, _guardTrainFlyDelay);
}

void GuardAndDogBehaviour::CatchUp(float duration) {
    KillTweens();
    Vector3 target = Motor().WorldPlacerPosition();
    const LayerMask floors = Layers::Environment.Mask() | Layers::Ground.Mask() | Layers::UpperFloor.Mask();
    // Looks for the floor under the runner, so that one killed in the air is caught on the ground.
    // If the ray meets nothing, the height of the placer position stays.
    if (RayCastHelper::RaycastNearest(Motor().WorldBodyCenterPosition(), Math::Down, _deathRaycastDistance, floors)) {
        target.y = RayCastHelper::LastResult[0].point.y;
    }
    _sequence = Tweens::NewSequence(this);
    // The models give up their offsets while the node goes to the target, so both end up exactly
    // there.
    _sequence.Append(Tweens::LocalMove(_graphics->GuardTransform(), Math::Zero, duration));
    _sequence.Join(Tweens::LocalMove(_graphics->DogTransform(), Math::Zero, duration));
    _sequence.Join(Tweens::Move(GetNode(), target, duration));
}

}  // namespace Quarn::Corvane
