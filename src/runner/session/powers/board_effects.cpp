/*
 * Gives each hoverboard its powers for as long as its power runs. Apply registers listeners and
 * abilities, and Undo takes back what would otherwise outlast the ride; listeners added with
 * WhileApplied are not removed by hand here. Abilities are shared objects with a list of users, so
 * an effect signs itself in and out and does not switch them off for others. Work that must wait
 * for the end of a frame, or for the board to appear, runs in routines.
 */
#include "runner/session/powers/board_effects.h"

#include "app/app_managers.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/session/boards/hoverboard_event_propagator.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/main_character_system.h"
#include "runner/session/pickups/magnet.h"
#include "runner/session/pursuers/enemy_system.h"
#include "runner/session/pursuers/guard_and_dog.h"
#include "runner/session/revive/revive_system.h"
#include "runner/world/chunks/camera_volumes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(HoverboardPowerEffect) {
    QUARN_FIELD(_reviveSystem, Required);
    QUARN_FIELD(_reviveEvent, Required);
    QUARN_FIELD(_cooldownVariable);
}

void HoverboardPowerEffect::Apply() {
    _finished = false;
    // The revive owner registered below and this listener belong together: the first makes the
    // stumble code count on a revive, the second carries it out.
    _reviveEvent->AddListener(WhileApplied(), [this] { HandleAutoRevive(); });
    Character().Stumble()->AddAutoReviveOwner(this);
    Character().Stumble()->RecoverIfStumbling();
    AppManagers::CoreRunner().ActivateHoverboard(this, true);
}

void HoverboardPowerEffect::Undo() {
    // Shows a full cooldown at once, without waiting for the next OnUpdate.
    if (_cooldownVariable) _cooldownVariable->SetValue(1.0f);
    Character().Stumble()->RemoveAutoReviveOwner(this);
    AppManagers::CoreRunner().ActivateHoverboard(this, false);
}

void HoverboardPowerEffect::OnUpdate() {
    if (!_cooldownVariable) return;
    const bool isCoolingDown = Owner()->Status() == Power::StatusType::OnCooldown;
    // The variable holds what is left of the cooldown: a ratio of 0.25 gives 0.75. Outside a
    // cooldown it is 0.
    _cooldownVariable->SetValue(isCoolingDown ? 1.0f - Owner()->CooldownRatio() : 0.0f);
}

void HoverboardPowerEffect::HandleAutoRevive() {
    // The status stays Active until BreakAndJump runs at the end of the frame, so _finished is
    // what stops a second revive event from breaking the board twice.
    if (Owner()->Status() != Power::StatusType::Active || _finished) return;
    CharacterEffectsController& effects = *Character().Graphics()->EffectsController();
    effects.ShowHoverboardCrashEffect();
    // What the crash clears goes in a cloud, not from one frame to the next.
    for (const Bounds& space : _reviveSystem->ClearArea(Character().GetNode()->Position())) {
        effects.ShowClearingEffect(space);
    }
    _finished = true;
    StartRoutine(BreakAndJump());
}

Routine HoverboardPowerEffect::BreakAndJump() {
    co_await EndOfFrame();
    // The power may have ended by itself during the wait, hence the second look at its status. The
    // runner is set moving and jumps in either case.
    if (Owner()->Status() == Power::StatusType::Active) Owner()->Deactivate();
    Motor().SetCanAccelerateForward(true);
    Motor().Jump();
}

QUARN_DESCRIBE(HoverboardVisualPowerEffect) {
    QUARN_FIELD(_selfSetup);
    QUARN_FIELD(_propagator);
}

void HoverboardVisualPowerEffect::OnEnable() {
    // With _selfSetup no power drives this effect, so enabling and disabling the component take
    // the place of activation.
    if (_selfSetup) OnActivated();
}

void HoverboardVisualPowerEffect::OnDisable() {
    if (_selfSetup) OnDeactivated();
}

void HoverboardVisualPowerEffect::Apply() {
    using Board = RunHoverboardEventPropagator;
    CharacterMotorEvents& events = *Motor().Events();
    events.OnJumpStarted.AddListener(WhileApplied(), [this] { ForwardJump(EventPropagator()); });
    events.OnLand.AddListener(WhileApplied(), [this] {
        // Downward speed is negative, so only landings at least as hard as the threshold count. If
        // that were -20, an impact at -25 would be passed on and one at -5 would not.
        if (Motor().LastImpactVelocity().y <= LandEventTriggerThreshold) Forward(&Board::Land);
    });
    events.OnLaneChangeStarted.AddListener(WhileApplied(), [this] { Forward(&Board::LaneChangeStarted); });
    events.OnLaneChangeFinished.AddListener(WhileApplied(), [this] { Forward(&Board::LaneChangeFinished); });
}

// A self-setup effect uses the propagator it was given, any other the one of the board being
// ridden. Either can be null, which Forward checks before each call.
RunHoverboardEventPropagator* HoverboardVisualPowerEffect::EventPropagator() const {
    return _selfSetup ? _propagator.Get() : BoardPropagator();
}

void HoverboardVisualPowerEffect::Forward(void (RunHoverboardEventPropagator::*moment)()) const {
    if (RunHoverboardEventPropagator* board = EventPropagator()) (board->*moment)();
}

QUARN_DESCRIBE(GroundedBoardPowerEffect) {
    QUARN_FIELD(_jetpackEnabled, Required);
    QUARN_FIELD(_jetpackDisabled, Required);
    QUARN_FIELD(_pogostickEnabled, Required);
    QUARN_FIELD(_pogostickDisabled, Required);
}

// Jetpack and pogo stick lift the runner off the board, so the effect pauses for them and stays
// applied; a subclass decides what Suspend and Resume mean.
void GroundedBoardPowerEffect::Apply() {
    _jetpackEnabled->AddListener(WhileApplied(), [this] { Suspend(); });
    _pogostickEnabled->AddListener(WhileApplied(), [this] { Suspend(); });
    _jetpackDisabled->AddListener(WhileApplied(), [this] { Resume(); });
    _pogostickDisabled->AddListener(WhileApplied(), [this] { Resume(); });
}

QUARN_DESCRIBE(GliderPowerEffect) {
    QUARN_FIELD(_enemySystem, Required);
    QUARN_FIELD(_gliderAbility, Required);
}

void GliderPowerEffect::Apply() {
    Base::Apply();
    Motor().Events()->OnFallStarted.AddListener(WhileApplied(), [this] { StartGlide(); });
    Motor().Events()->OnLand.AddListener(WhileApplied(), [this] { EndGlide(); });
    _gliderAbilityInstance = UseAbility<GliderAbilityInstance>(*_gliderAbility);
    // The effect itself is the owner's key, so Undo must pass the same pointer to release the
    // magnet.
    Character().JumpMagnet()->AddMagnetOwner(this);
    _enemySystem->GuardAndDogBehaviour()->IsGliderAbilityActive = true;
    // A runner already falling has had its OnFallStarted before the listener was added, so the
    // glide is started by hand. Clearing the vertical speed first keeps the earlier drop out of
    // it.
    if (Motor().StateAs<FallingState>()) {
        Motor().Velocity.y = 0.0f;
        StartRoutine(StartGlideAfterThisFrame());
    }
}

Routine GliderPowerEffect::StartGlideAfterThisFrame() {
    co_await EndOfFrame();
    StartGlide();
}

// A jump is kept under the roof of a tunnel or a gate's girder ahead for a plain fall. A glide from above the roof
// would draw the fall out over the mouth and onto the tunnel's top, or into the girder, so there the runner falls as it
// would without the board.
void GliderPowerEffect::StartGlide() {
    const Vector3 feet = Motor().WorldPlacerPosition();
    const float head = feet.y + Motor().Abilities()->ColliderHeight();
    // The time to fall from this height to zero: from 5 units with a gravity of -40 it is the root
    // of 0.25, or 0.5 seconds. The limits keep a negative height out of the root and a tiny
    // gravity out of the division.
    const float fall = std::sqrt(2.0f * std::max(feet.y, 0.0f) / std::max(-Motor().Abilities()->Gravity(), 1.0f));
    // The farthest the runner could get by gliding and then falling: at a speed of 100, with a
    // glide of 1 second and a fall of 0.5, that is 150 units.
    const float reach = Motor().ForwardSpeedTarget() * (_gliderAbility->Overrides.GlideTime + fall);
    if (TunnelController::RoofReachedAhead({feet.x, head, feet.z}, reach)) return;
    _gliderAbilityInstance->StartGlide();
    if (RunHoverboardEventPropagator* board = BoardPropagator()) board->StartGlide();
}

// Runs at every landing while the effect is applied, also after a fall for which StartGlide
// refused to glide.
void GliderPowerEffect::EndGlide() {
    _gliderAbilityInstance->EndGlide();
    if (RunHoverboardEventPropagator* board = BoardPropagator()) board->EndGlide();
}

void GliderPowerEffect::Undo() {
    // A glide still waiting for the end of its frame must not start once the ability has been
    // given up.
    StopAllRoutines();
    Character().JumpMagnet()->RemoveMagnetOwner(this);
    _enemySystem->GuardAndDogBehaviour()->IsGliderAbilityActive = false;
    _gliderAbilityInstance->EndGlide();
    _gliderAbilityInstance->UnregisterUser(this);
}

QUARN_DESCRIBE(LowriderPowerEffect) {}

void LowriderPowerEffect::Apply() {
    Motor().Abilities()->ShrinkAbility()->RegisterUser(this);
    // The collision is updated after the ability's users change, here and in Undo, so that it is
    // worked out with the new state.
    Motor().UpdateCollision();
}

void LowriderPowerEffect::Undo() {
    // The ability may already be gone when the power ends; the collision is updated all the same.
    if (const auto shrink = Motor().Abilities()->ShrinkAbility()) shrink->UnregisterUser(this);
    Motor().UpdateCollision();
}

QUARN_DESCRIBE(SpeedupPowerEffect) {
    QUARN_FIELD(_speedAbility, Required);
    QUARN_FIELD(_playSpeedStripes);
    QUARN_FIELD(_speedAdjustmentDuration);
    QUARN_FIELD(_speedChangeEventChannel);
}

void SpeedupPowerEffect::Apply() {
    Base::Apply();
    _abilityInstance = UseAbility<MovementAbilityInstance>(*_speedAbility);
    ShowSpeedStripes(true);
    // The ability is taken before the ramp starts, because Ramp writes to it. Undo does not give
    // it back at once: the ramp down still needs it and releases it at the end.
    StartRamp(true);
}

void SpeedupPowerEffect::Undo() {
    ShowSpeedStripes(false);
    StartRamp(false);
}

void SpeedupPowerEffect::ShowSpeedStripes(bool shown) {
    if (!_playSpeedStripes) return;
    CameraEffectsController& effects = *CharacterSystem().MainCamera()->Effects();
    if (shown) {
        effects.PlaySpeedStripes();
    } else {
        effects.StopSpeedStripes();
    }
}

void SpeedupPowerEffect::StartRamp(bool rising) {
    // One ramp at a time, or a rise and a fall would both set the same value each frame.
    _speedRoutine.Stop();
    _speedRoutine = StartRoutine(Ramp(rising));
}

Routine SpeedupPowerEffect::Ramp(bool rising) {
    for (float timer = 0.0f; timer < _speedAdjustmentDuration;) {
        timer += Time::DeltaTime();
        const float share = timer / _speedAdjustmentDuration;
        // With a duration of 0.5 seconds, 0.1 seconds in gives a share of 0.2, so a rise sets 0.2
        // and a fall sets 0.8.
        _abilityInstance->SetT(rising ? share : 1.0f - share);
        AnnounceSpeed();
        co_await NextFrame();
    }
    if (!rising) Release();
}

void SpeedupPowerEffect::Release() {
    // Emptying the field first makes a second call do nothing.
    const auto ability = std::exchange(_abilityInstance, nullptr);
    if (!ability) return;
    _speedRoutine.Stop();
    // Signed out before the count is read, so the count covers only the others. If any remain, the
    // value that this ramp took down goes back to full for them.
    ability->UnregisterUser(this);
    // The player's own board may be waiting with the same ability.
    if (ability->UserCount() > 0) ability->SetT(1.0f);
    AnnounceSpeed();
}

void SpeedupPowerEffect::AnnounceSpeed() {
    // The motor's target is refreshed before the event, so that listeners who ask for it get the
    // new speed.
    Motor().UpdateForwardSpeedTarget();
    if (_speedChangeEventChannel) _speedChangeEventChannel->Raise();
}

QUARN_DESCRIBE(TeleportPowerEffect) {
    QUARN_FIELD(_laneChangeAbility, Required);
    QUARN_FIELD(_collisionAbility, Required);
}

void TeleportPowerEffect::Apply() {
    Base::Apply();
    _laneChangeAbilityInstance = UseAbility<LaneChangeAbilityInstance>(*_laneChangeAbility);
    _collisionAbilityInstance = UseAbility<CollisionAbilityInstance>(*_collisionAbility);
    // The handle is kept so that Undo can end the wait if the board never appears.
    _waitForHoverboardRoutine = StartRoutine(InitializeBoardOnceShown());
}

Routine TeleportPowerEffect::InitializeBoardOnceShown() {
    // The board of this ride is put under the runner only after its power has started.
    co_await EndOfFrame();
    co_await WaitUntil([this] { return BoardPropagator() != nullptr; });
    // Remembered so that Undo cleans up the very board that was initialized, whatever the runner
    // is riding by then.
    _board = BoardPropagator();
    _board->Initialize(&Character());
}

void TeleportPowerEffect::Undo() {
    ReleaseAbilities();
    _waitForHoverboardRoutine.Stop();
    // Null when the power ended before the board appeared; nothing was initialized then, and
    // nothing needs cleaning up.
    if (RunHoverboardEventPropagator* board = std::exchange(_board, nullptr)) board->Cleanup();
}

void TeleportPowerEffect::Suspend() {
    ReleaseAbilities();
    // Before the board is shown only the abilities are given up.
    if (_board) _board->PauseEffects();
}

void TeleportPowerEffect::Resume() {
    // Signs in again with the instances from Apply, which Suspend released but kept.
    _laneChangeAbilityInstance->RegisterUser(this);
    _collisionAbilityInstance->RegisterUser(this);
    if (_board) _board->StartEffects(&Character());
}

void TeleportPowerEffect::ReleaseAbilities() {
    _laneChangeAbilityInstance->UnregisterUser(this);
    _collisionAbilityInstance->UnregisterUser(this);
}

}  // namespace Quarn::Corvane
