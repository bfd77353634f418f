/*
 * Turns events of the motor, the stumble logic and the animation clips into animator parameters,
 * effects and props on the model. A change of the selected character starts a load;
 * `AssignCharacterOutfit` then dresses the model, sets `_animator` and ends in `OnReset`.
 * `SetTrigger` and `SetBool` do nothing while `_animator` is null, as it is while the graphics are
 * disabled, so handlers may run at those times. `_isRolling` and `_isRollHeld` keep the roll clip
 * in step with the motor's roll: motor events start, hold and finish it, and clip events report
 * its ending and its end.
 */
#include "presentation/character/character_graphics_controller.h"

#include "app/app_managers.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_animation_config.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/menu/board_controller.h"
#include "presentation/menu/model_attach_points.h"
#include "profile/profile_model.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/character_motor_config.h"
#include "runner/character/motor/motor_states.h"
#include "runner/session/active_powerups.h"
#include "runner/session/boosters/booster_system.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/main_character_system.h"
#include "runner/world/chunks/block.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {
namespace {

using Names = CharacterAnimatorConstants;

constexpr std::string_view LogTag = "Character";

}  // namespace

QUARN_DESCRIBE(CharacterGraphicsController) {
    QUARN_FIELD(_modelGraphics, Required);
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_events, Required);
    QUARN_FIELD(_motor, Required);
    QUARN_FIELD(_stumble, Required);
    QUARN_FIELD(_activePowerups, Required);
    QUARN_FIELD(_reviveEventChannel, Required);
    QUARN_FIELD(_headstartIncreasedEventChannel, Required);
    QUARN_FIELD(_isInPlayState, Required);
    QUARN_FIELD(_animationConfig, Required);
    QUARN_FIELD(_propsController, Required);
    QUARN_FIELD(_effectsController, Required);
    QUARN_FIELD(_trainType, Required);
    QUARN_FIELD(_movingTrainType, Required);
    QUARN_FIELD(_groundEntityType, Required);
    QUARN_FIELD(_eyeFocusPoint);
    QUARN_FIELD(_boosterSystem, Required);
    QUARN_FIELD(_scoreBoosterEvent, Required);
    QUARN_FIELD(_scoreBoosterMaxedEvent);
    QUARN_FIELD(_rollFinishedAnimationEvent, Required);
    QUARN_FIELD(_rollEndingAnimationEvent, Required);
    QUARN_FIELD(_grindEffectSpeedThreshold);
    QUARN_FIELD(_movingTrainHitCameraDistance);
    QUARN_FIELD(_movingTrainHitMoveTime);
}

void CharacterGraphicsController::OnCreate() {
    ThemeSystem::Instance().OnThemeConfigLoaded.AddListener(this, &Self::SetTheme);
    ListenToRunner();
    ListenToPowerups();
    // The props controller is its own subscriber, so the `RemoveListeners(this)` in
    // `PrepareAnimator` leaves this subscription in place.
    _modelGraphics->OnAnimationEventTriggered.AddListener(_propsController,
                                                          &CharacterPropsController::OnAnimationEventTriggered);
    AppManagers::Characters().OnSelectedCharacterChanged.AddListener(this, &Self::ReloadCharacter);
    AppManagers::Boards().OnSelectedBoardChanged.AddListener(this, &Self::OnBoardChanged);
    AppManagers::Boards().OnBoardUpgradeStateChanged.AddListener(this, &Self::OnBoardChanged);
}

void CharacterGraphicsController::OnDestroy() { Clean(); }

void CharacterGraphicsController::ListenToRunner() {
    _events->OnLaneChangeStarted.AddListener(this, &Self::OnLaneChangeStarted);
    _events->OnJumpStarted.AddListener(this, &Self::OnJumpStarted);
    _events->OnDiveStarted.AddListener(this, &Self::StartRolling);
    _events->OnRollStarted.AddListener(this, &Self::OnRollStarted);
    // Only the first report of a hold fires the trigger; later ones find `_isRollHeld` set and
    // would otherwise restart the tumble.
    _events->OnRollHeld.AddListener(this, [this] {
        if (!_isRollHeld) HoldRoll();
    });
    _events->OnRollFinished.AddListener(this, &Self::OnRollFinished);
    _events->OnFallStarted.AddListener(this, &Self::OnFallStarted);
    _events->OnLand.AddListener(this, &Self::OnLand);
    _motor->OnWorldRepositioned.AddListener(this, &Self::OnWorldRepositioned);
    _stumble->OnStumble.AddListener(this, &Self::OnStumble);
    _stumble->OnStumbleRecovered.AddListener(_effectsController, &CharacterEffectsController::HideDizzyStars);
    _stumble->OnKilled.AddListener(this, &Self::OnKilled);
    _reviveEventChannel->AddListener(this, &Self::OnRevive);
}

void CharacterGraphicsController::ReloadCharacter() {
    // Stops a notice still pending from the previous load, so `OnLoadingDone` is not raised for a
    // character that is being replaced.
    _notifyLoadedRoutine.Stop();
    const CharacterOutfitIdentifier selected = AppManagers::Characters().SelectedCharacter();
    SetLoadingPurpose(OutfitVisualMode::Run, {OutfitVisualMode::Menu});
    Load(selected.Character, selected.Outfit);
}

// Uses the first outfit only. An empty list ends in the warning of `AssignCharacterOutfit`, but
// the selected board is still loaded and the notice still follows.
void CharacterGraphicsController::OnAssetsLoaded(const std::vector<OutfitBaseConfig*>& outfits) {
    AssignCharacterOutfit(outfits.empty() ? nullptr : outfits.front());
    const BoardsInventoryModel& boards = CurrentProfile().Boards();
    _propsController->LoadAndSpawnHoverboard(boards.SelectedBoard, BoardPurpose::Run,
                                             boards.GetSelectedBoardActiveUpgrades(), [this] { HideHoverboard(); });
    _notifyLoadedRoutine = StartRoutine(WaitAndNotifyLoaded());
}

// The notice comes two frames after the outfit was assigned, not inside the load callback.
// `ReloadCharacter` can still cancel it in between.
Routine CharacterGraphicsController::WaitAndNotifyLoaded() {
    co_await NextFrame();
    co_await NextFrame();
    OnLoadingDone.Raise(true);
}

void CharacterGraphicsController::AssignCharacterOutfit(OutfitBaseConfig* outfit) {
    if (!outfit) {
        _animator = nullptr;
        EngineLog::Warning(LogTag, "CharacterGraphicsController: No character outfit specified. Aborting");
        return;
    }
    // Assigning the outfit already worn changes nothing and does not reset a running animation.
    if (outfit == _currentOutfitConfig) return;
    _currentOutfitConfig = outfit;
    outfit->ApplyToCharacter(*_modelGraphics, true, true);
    if (_eyeFocusPoint) _modelGraphics->AssignEyeFocusPoint(_eyeFocusPoint);
    ReparentGraphics();

    _animator = _modelGraphics->Animator();
    // The controller has to be in place before `PrepareAnimator`, which remembers it and collects
    // the behaviours found on the animator. An outfit that is no `OutfitRunConfig` passes null and
    // gets the model's own run controller.
    _modelGraphics->UseRunAnimations(RunOutfit() ? RunOutfit()->RunAnimator() : nullptr);
    PrepareAnimator();

    // The attach points are handed over before `OnReset`, which already shows the spray can on the
    // new outfit.
    _propsController->CharacterAttachPoints = _modelGraphics->AttachPoints();
    _effectsController->CharacterAttachPoints = _modelGraphics->AttachPoints();
    _effectsController->HideAll();
    _propsController->CleanupCustomProps();
    OnReset();
}

// Belongs after each change of outfit and needs `_animator` set, since it is used here without a
// check.
void CharacterGraphicsController::PrepareAnimator() {
    _defaultAnimatorController = _animator->Controller();
    _layerWeightSetter = _animator->GetComponent<SmoothLayerWeightSetter>();
    const auto selectors = _animator->GetBehaviours<ConstrainedAnimationSelector>();
    _animationSelectors.assign(selectors.begin(), selectors.end());
    for (ConstrainedAnimationSelector* selector : selectors) selector->Reset(*_animator);

    // Removed before it is added, because this runs once per outfit: after a second outfit each
    // clip event would otherwise arrive twice.
    _modelGraphics->OnAnimationEventTriggered.RemoveListeners(this);
    _modelGraphics->OnAnimationEventTriggered.AddListener(this, &Self::OnEventTriggered);
    _modelGraphics->InitializeAnimator();

    const OutfitRunConfig* outfit = RunOutfit();
    if (!outfit) return;
    for (auto* trigger : _animator->GetBehaviours<CharacterAnimationEventTrigger>()) {
        trigger->Initialize();
        // Back to the defaults first, so that overrides of an earlier outfit do not linger under
        // those of the new one.
        trigger->ResetToDefaultEvents();
        for (const auto& stateEvents : outfit->RunAnimatorStateEvents()) trigger->OverrideEvents(stateEvents);
    }
}

// Null when there is no outfit or when it is of another config type. Callers then fall back to
// defaults.
const OutfitRunConfig* CharacterGraphicsController::RunOutfit() const {
    return dynamic_cast<const OutfitRunConfig*>(_currentOutfitConfig.Get());
}

void CharacterGraphicsController::OnBoardChanged(const std::shared_ptr<AvailableBoard>& board) {
    // Before the first outfit there is nowhere to put a board, and that outfit brings the selected one along.
    if (!board || !_currentOutfitConfig || !AppManagers::Boards().IsSelectedBoard(board->ID())) return;
    _propsController->LoadAndSpawnHoverboard(board->ID(), BoardPurpose::Run, board->GetActiveUpgrades(),
                                             [this] { _propsController->HideHoverboard(); });
}

// Brings the model back to its state before a run: guard layer down, spray can and eyes on, grind
// off, model at its home. `ResetAnimator` comes last, since it takes back triggers and bools and
// then fires the reset trigger, which nothing after it may disturb.
void CharacterGraphicsController::OnReset() {
    InterruptGuardCatchAnimation();
    const OutfitRunConfig* outfit = RunOutfit();
    _propsController->ShowSprayCan(true, outfit ? outfit->SprayCanTemplate() : nullptr,
                                   outfit ? outfit->SprayCanAttachPoint() : nullptr);
    _modelGraphics->EnableEyeAnimations();
    _effectsController->HideDizzyStars();
    _effectsController->ShowShadow();
    _effectsController->Reset();
    SetGrind(false);
    PutModelBack();
    ResetAnimator();
}

void CharacterGraphicsController::PrepareForRun(std::shared_ptr<Hoverboard> selectedHoverboard) {
    _mainHoverboard = std::move(selectedHoverboard);
    _effectsController->PrepareForRun();
}

// The counterpart of `OnReset`: it puts away the spray can and stops the eye animations that
// `OnReset` turned on. It returns the configured duration at once and does not wait for it.
float CharacterGraphicsController::OnStartRunTransition() {
    SetTrigger(Names::ParamTrigger_RunStart);
    _effectsController->ShowShadow();
    _propsController->ShowSprayCan(false);
    _modelGraphics->DisableEyeAnimations();
    return _animationConfig->StartTransitionDuration;
}

void CharacterGraphicsController::SetTheme(ThemeConfig* themeConfig) { _effectsController->SetTheme(themeConfig); }

// Places the model at this node's origin, unrotated, with its own scale kept. `PutModelBack`
// relies on local zero being its home.
void CharacterGraphicsController::ReparentGraphics() {
    Node* model = _modelGraphics->GetNode();
    model->SetParent(GetNode(), false);
    model->SetLocalPose(Math::Zero, Math::Identity, model->LocalScale());
}

void CharacterGraphicsController::DisableGraphics() {
    if (!_animator || !_modelGraphics) {
        EngineLog::Warning(
            LogTag,
            "DisableGraphics was called at a time where no animator or graphics were present, won't do anything");
        return;
    }
    // Moving the animator aside makes the parameter helpers and the handlers that test `_animator`
    // do nothing while the model is hidden. A second call stops at the check above, so the
    // animator set aside is not overwritten with null.
    _animatorWhenDisabled = std::exchange(_animator, nullptr);
    _modelGraphics->GetNode()->SetActive(false);
}

void CharacterGraphicsController::EnableGraphics() {
    if (!_animatorWhenDisabled || !_modelGraphics) {
        EngineLog::Warning(
            LogTag,
            "EnableGraphics was called at a time where no animator or graphics were present, won't do anything");
        return;
    }
    _modelGraphics->GetNode()->SetActive(true);
    // What happened while the model was hidden is not made up for; the animator only hears of
    // events from here on.
    _animator = std::exchange(_animatorWhenDisabled, nullptr);
}

void CharacterGraphicsController::CleanupCharacterGraphics() {
    // Cleared before the model is destroyed, so that later `SetTrigger` and `SetBool` calls have
    // no effect.
    _animator = nullptr;
    if (_modelGraphics) Destroy(_modelGraphics->GetNode());
}

void CharacterGraphicsController::SetTrigger(AnimatorId name) {
    if (_animator) _animator->SetTrigger(name);
}

void CharacterGraphicsController::SetBool(AnimatorId name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

void CharacterGraphicsController::SetAirborne(bool jumping, bool falling) {
    SetBool(Names::ParamBool_Jumping, jumping);
    SetBool(Names::ParamBool_Falling, falling);
}

void CharacterGraphicsController::SetRunSpeed(float speed) {
    if (_animator) _animator->SetFloat(Names::ParamFloat_SpeedMultiplier, speed);
}

// Clears triggers and bools but leaves integers and floats apart from the run speed, so the outfit
// index, for one, survives.
void CharacterGraphicsController::ResetAnimator() {
    if (!_animator) return;
    for (const AnimatorParameter& parameter : _animator->Parameters()) {
        if (parameter.type == AnimatorParameterType::Trigger) _animator->ResetTrigger(parameter.nameHash);
        if (parameter.type == AnimatorParameterType::Bool) _animator->SetBool(parameter.nameHash, false);
    }
    // A roll whose trigger was just taken back would never report its end.
    _isRolling = false;
    // Left set, it would swallow the next hold event and make the next `OnRollFinished` force a
    // run for no reason.
    _isRollHeld = false;
    SetRunSpeed(1.0f);
    // Comes after the loop, which would take this trigger back as well.
    SetTrigger(Names::ParamTrigger_Reset);
}

void CharacterGraphicsController::SetGrind(bool on) {
    SetBool(Names::ParamBool_Grinding, on);
    if (on) {
        _effectsController->ShowGrind();
    } else {
        _effectsController->HideGrind();
    }
}

// A negative direction is left and a positive one right; zero fires no trigger but still ends the
// grind. In the air without the jetpack nothing happens, so the jump or fall keeps playing.
void CharacterGraphicsController::OnLaneChangeStarted(int direction) {
    if (!_animator || StopLaneChangingAnimation || !(_motor->Grounded() || _jetpackActive)) return;
    if (direction < 0) SetTrigger(Names::ParamTrigger_LaneChangeLeft);
    if (direction > 0) SetTrigger(Names::ParamTrigger_LaneChangeRight);
    SetGrind(false);
}

void CharacterGraphicsController::OnJumpStarted() {
    SetGrind(false);
    // Each condition is needed: a jump off the ground, or one with a hoverboard or pogostick,
    // plays the ordinary jump even if the motor counts it as an air jump.
    const bool isDoubleJump = !_motor->Grounded() && _motor->IsAirJumping() && !_hoverboardActive && !_pogostickActive;
    SetTrigger(isDoubleJump ? Names::ParamTrigger_DoubleJump : Names::ParamTrigger_Jump);
    SetAirborne(true, false);
}

// Fires the trigger once per roll. A dive sets `_isRolling` while still in the air, so when the
// motor's own roll start follows, the exchange returns true and the clip is not begun a second
// time.
void CharacterGraphicsController::StartRolling() {
    if (!std::exchange(_isRolling, true)) SetTrigger(Names::ParamTrigger_Roll);
}

void CharacterGraphicsController::OnRollStarted() {
    SetBool(Names::ParamBool_Jumping, false);
    SetGrind(false);
    StartRolling();
}

// Does not test `_isRollHeld` itself, because `OnRollEnding` has to be able to send the clip back
// into its tumble several times during one long roll.
void CharacterGraphicsController::HoldRoll() {
    _isRollHeld = true;
    _isRolling = true;
    SetTrigger(Names::ParamTrigger_RollOn);
}

// The clip would stand the runner up before the roll ends: where the roll will go on under a barrier, the clip goes
// back into its tumble instead.
void CharacterGraphicsController::OnRollEnding() {
    // If the motor has already left its rolling state, `roll` is null and the clip may run out.
    // For a roll that is not held, the time it has left is the span checked for room: with 0.3
    // seconds to go and no room to stand, the tumble is repeated.
    const auto* roll = _motor->StateAs<RollingState>();
    if (roll && (roll->IsHeld() || !_motor->HasRoomToStand(roll->TimeLeft()))) HoldRoll();
}

// A clip begun again under a barrier is cut short where the runner stands up.
void CharacterGraphicsController::OnRollFinished() {
    // The exchange clears the flag on a hoverboard too; only the forced run is left out there.
    if (std::exchange(_isRollHeld, false) && !_hoverboardActive) SetTrigger(Names::ParamTrigger_ForceRun);
}

void CharacterGraphicsController::OnFallStarted() {
    SetGrind(false);
    // `Jumping` is not touched, so a fall that follows a jump can have both bools set. `OnLand`
    // clears them together.
    SetBool(Names::ParamBool_Falling, true);
    if (!_hoverboardActive) SetBool(Names::ParamBool_SkipFall, false);
    if (_pogostickActive) _effectsController->ShowPogostickEffects(false);
}

void CharacterGraphicsController::OnLand() {
    // `_isRolling` is already true here after a dive, which is how a dive to the ground throws up
    // dirt at the moment of landing.
    if (_isRolling && !_hoverboardActive && LandedOnGround()) _effectsController->ShowRollDirt();
    // With super sneakers or a hoverboard the current speed multiplier is left alone.
    if (!_superSneakersActive && !_hoverboardActive) SetRunSpeed(_motor->SpeedModifier());
    const float impactSpeed = _motor->LastImpactVelocity().y;
    if (_animator) _animator->SetFloat(Names::ParamFloat_LandSpeed, impactSpeed);
    SetAirborne(false, false);
    // The vertical speed is signed, hence the absolute value. With a threshold of 5, an impact of
    // -8 updates the grind, on for a hoverboard on a train and off for anything else, while one of
    // -3 leaves it as it was, so small bumps do not make it flicker.
    if (std::abs(impactSpeed) > _grindEffectSpeedThreshold) SetGrind(_hoverboardActive && LandedOnTrain());
}

void CharacterGraphicsController::OnWorldRepositioned() {
    if (_isRolling) _effectsController->HideRollDirt();
    // A board's wake would stretch along the whole track, to where the runner was before.
    GetNode()->ForEachInChildren<TrailRenderer>([](TrailRenderer& trail) { trail.Clear(); });
}

bool CharacterGraphicsController::LandedOnGround() const {
    return SameKey(_motor->LastGroundEntityType(), _groundEntityType);
}

// The entity type is checked first. Ground with no type, or with another one, still counts when
// its block uses the train configuration.
bool CharacterGraphicsController::LandedOnTrain() const {
    const EntityType* ground = _motor->LastGroundEntityType();
    if (ground && (SameKey(ground, _movingTrainType) || SameKey(ground, _trainType))) return true;
    const Block* block = _motor->LastGroundBlock();
    return block && block->Config() == _animationConfig->TrainConfig;
}

void CharacterGraphicsController::OnEventTriggered(CharacterAnimationEventType* eventType) {
    if (SameKey(eventType, _rollEndingAnimationEvent)) OnRollEnding();
    if (!SameKey(eventType, _rollFinishedAnimationEvent)) return;
    // Cleared when the clip ends, so that the next `StartRolling` can fire its trigger again.
    _isRolling = false;
    // Where the motor does not end rolls by itself, the end of the clip is what ends them;
    // otherwise the motor's own timing decides.
    if (!_motor->Config()->EndRollAutomatically()) _motor->CancelRolling();
    _effectsController->HideRollDirt();
}

void CharacterGraphicsController::OnStumble(const DeathCause& cause) {
    // A hit taken while already stumbling does not restart the stumble.
    if (cause.WasStumbling || !_animator) return;
    const StumbleData data = _stumble->GetStumbleData(cause);
    if (data.StumbleType == StumbleType::Minor) {
        _effectsController->ShowBushLeaves();
    } else if (data.HorizontalHit != HorizontalImpactType::Frontal || data.VerticalHit == VerticalImpactType::Legs) {
        _effectsController->ShowDizzyStars();
    }
    // Tested after the effects, so a hoverboard rider who runs into the boundary still gets them
    // and only misses the stumble animation.
    if (data.StumbleType == StumbleType::Boundary && _hoverboardActive) return;
    SetStumbleParameters(cause);
    SetTrigger(Names::ParamTrigger_Stumble);
}

void CharacterGraphicsController::OnKilled(const DeathCause& cause) {
    if (!_animator) return;
    _effectsController->HideDizzyStars();
    // Only a frontal hit above the legs by a moving train throws the model at the camera, and then
    // neither the ordinary death nor the guard catch plays. A hit on the legs by the same train
    // goes on to `PlayDeath`.
    if (cause.HorizontalImpact == HorizontalImpactType::Frontal && cause.VerticalImpact != VerticalImpactType::Legs &&
        SameKey(cause.EntityType, _movingTrainType)) {
        PlayMovingTrainHit();
        return;
    }
    PlayDeath(cause);
    if (cause.DeathAnimation) PlayGuardCatch(*cause.DeathAnimation);
}

// Uses `_animator` unchecked, so callers test it first. The integers have to be set before the
// trigger, or the transition could pick its clip by the values of an earlier hit.
void CharacterGraphicsController::SetStumbleParameters(const DeathCause& cause) {
    const StumbleData data = _stumble->GetStumbleData(cause);
    _animator->SetInteger(Names::ParamInt_StumbleType, static_cast<int>(data.StumbleType));
    _animator->SetInteger(Names::ParamInt_HorizontalHit, static_cast<int>(data.HorizontalHit));
    _animator->SetInteger(Names::ParamInt_VerticalHit, static_cast<int>(data.VerticalHit));
}

void CharacterGraphicsController::PlayDeath(const DeathCause& cause) {
    SetStumbleParameters(cause);
    SetTrigger(cause.WasStumbling ? Names::ParamTrigger_StumbleDeath : Names::ParamTrigger_Die);
}

void CharacterGraphicsController::PlayMovingTrainHit() {
    SetTrigger(Names::ParamTrigger_HitMovingTrain);
    const Vector3 camera = Ref(_mainCharacterSystem->MainCamera())->Camera()->GetNode()->Position();
    // The target takes x from the camera, y as 0 and z with the distance added: a camera at (2, 5,
    // -10) and a distance of 3 give (2, 0, -7). The tween moves the model and not this node, so
    // `PutModelBack` can undo it, and it is kept so that it can be killed.
    _movingTrainHitTween = Tweens::Move(
        _modelGraphics->GetNode(), {camera.x, 0.0f, camera.z + _movingTrainHitCameraDistance}, _movingTrainHitMoveTime);
}

// The trigger fires at once, but the guard layer only gains weight after the catch-up time.
// Stopping the earlier routine keeps two deaths from both raising it.
void CharacterGraphicsController::PlayGuardCatch(const DeathAnimationSet& animationSet) {
    SetTrigger(animationSet.Trigger);
    _delayedGuardCatch.Stop();
    _delayedGuardCatch = StartRoutine(GuardCatchRoutine(animationSet.CatchupTime));
}

Routine CharacterGraphicsController::GuardCatchRoutine(float catchupTime) {
    co_await Seconds(catchupTime);
    SetGuardCatchWeight(1.0f, _animationConfig->CatchLayerWeightSmoothTime);
}

// Without a weight setter the weight jumps straight to its value and `smoothTime` is ignored; with
// neither setter nor animator nothing happens.
void CharacterGraphicsController::SetGuardCatchWeight(float weight, float smoothTime) {
    if (_layerWeightSetter) {
        _layerWeightSetter->SetWeight(_animationConfig->GuardCatchLayer, weight, smoothTime);
    } else if (_animator) {
        _animator->SetLayerWeight(_animationConfig->GuardCatchLayer, weight);
    }
}

void CharacterGraphicsController::InterruptGuardCatchAnimation() {
    // Stopped before the weight is cleared, or a routine still waiting would raise it to 1 again
    // after the reset.
    _delayedGuardCatch.Stop();
    SetGuardCatchWeight(0.0f, 0.0f);
}

void CharacterGraphicsController::PutModelBack() {
    // A tween still running would carry the model off again after it was put back.
    _movingTrainHitTween.Kill();
    _modelGraphics->GetNode()->SetLocalPosition(Math::Zero);
}

// Plays the plain death, without the train hit or guard catch of `OnKilled`, and returns to
// running after the delay.
void CharacterGraphicsController::ShowFakeTutorialDeath(const DeathCause& cause, float fakeReviveDelay) {
    if (!_animator) return;
    PlayDeath(cause);
    StartRoutine(SetForceRunDelayed(fakeReviveDelay));
}

Routine CharacterGraphicsController::SetForceRunDelayed(float delay) {
    co_await Seconds(delay);
    // A roll that was asked for in the frame of the crash never played.
    _isRolling = false;
    // A crash in mid-air can leave `Jumping` or `Falling` set; both go before the forced run,
    // which would otherwise start with the animator still believing the runner airborne.
    SetAirborne(false, false);
    SetTrigger(Names::ParamTrigger_ForceRun);
}

void CharacterGraphicsController::OnRevive() {
    PutModelBack();
    InterruptGuardCatchAnimation();
    SetTrigger(Names::ParamTrigger_RunStart);
    // Fired directly and not through `StartRolling`, so `_isRolling` is not set for a roll that
    // the motor did not start.
    SetTrigger(Names::ParamTrigger_Roll);
    _effectsController->ShowReviveEffect();
    _stumble->Revive();
}

}  // namespace Quarn::Corvane
