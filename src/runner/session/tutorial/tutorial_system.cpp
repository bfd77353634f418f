/*
 * Runs a new player's tutorial: shows arrows when their event channels are raised, records
 * progress in the profile, and carries the runner back after a crash. RewindToLastCheckpoint
 * starts the carry, UpdateRewind moves the runner frame by frame, and RewindDone hands control
 * back. The arrow shown last is remembered across the carry, so that its move can be held back and
 * its slow motion deepened when the cue comes round again. A checkpoint has to be reached before
 * the first rewind, because the carry reads its position.
 */
#include "runner/session/tutorial/tutorial_system.h"

#include <cmath>

#include "app/app_core.h"
#include "app/app_time.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/character/character_graphics_controller.h"
#include "profile/profile_model.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/input/character_input_controller.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/flow/time_scale.h"
#include "runner/session/main_character_system.h"
#include "runner/session/meta_game.h"
#include "runner/session/tutorial/tutorial_model.h"

namespace Quarn::Corvane {

namespace {

constexpr float ReturnToFullSpeedTime = 2.0f;

TutorialModel& Progress() { return CurrentProfile().Tutorial(); }

/// The move that an arrow of this rotation asks for.
GestureInputType MoveOf(float rotation) {
    // The half turn has to be matched before the sign is looked at, or 180 would count as Right.
    // After that only the sign matters: -90 gives Left and 90 gives Right.
    if (rotation == 0.0f) return GestureInputType::Up;
    if (rotation == 180.0f) return GestureInputType::Down;
    return rotation < 0.0f ? GestureInputType::Left : GestureInputType::Right;
}

}  // namespace

QUARN_DESCRIBE(TutorialArrow) { QUARN_FIELD(_animator, Required); }

void TutorialArrow::ShowArrow(float rotation) {
    GetNode()->SetLocalEulerAngles({0.0f, 180.0f, rotation});
    // A change of lane counts for much longer than a jump or a roll, and comes with no slow motion to stretch its
    // sweep.
    _animator->SetBool("Sideways", std::abs(rotation) == 90.0f);
    _animator->SetTrigger("Play");
}

QUARN_DESCRIBE(TutorialSystem) {
    QUARN_FIELD(_playerMovedEvent, Required);
    QUARN_FIELD(_playerMovedEndEvent);
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_rewindTime);
    QUARN_FIELD(_fakeReviveDelay);
    QUARN_FIELD(_fakeFallTime);
    QUARN_FIELD(_fallHeightTarget);
    QUARN_FIELD(_arrowTemplate, Required);
    QUARN_FIELD(_arrowUpEvent, Required);
    QUARN_FIELD(_arrowDownEvent, Required);
    QUARN_FIELD(_arrowLeftEvent, Required);
    QUARN_FIELD(_arrowRightEvent, Required);
    QUARN_FIELD(_hoverboardEnabled, Required);
    QUARN_FIELD(_showingHoverboardUI, Required);
    QUARN_FIELD(_rewindCameraConfig, Required);
    QUARN_FIELD(_replaySlowMotion);
    QUARN_FIELD(_replaySlowMotionTime);
    QUARN_FIELD(_replayHoldTime);
    QUARN_FIELD(_debug);
    QUARN_METHOD(StartedRunTutorial);
    QUARN_METHOD(AllowHoverboard);
    QUARN_METHOD(CompleteRunTutorial);
}

void TutorialSystem::OnLoaded() {
    const auto showArrowOn = [this](EventChannel* channel, float rotation) {
        if (!channel) return;
        channel->AddListener(this, [this, rotation] {
            // Cues raised during the carry are dropped. ShowArrow would otherwise overwrite the
            // last arrow and could use up the one waiting to be replayed.
            if (!_rewinding) ShowArrow(rotation);
        });
    };
    showArrowOn(_arrowUpEvent, 0.0f);
    showArrowOn(_arrowDownEvent, 180.0f);
    showArrowOn(_arrowLeftEvent, -90.0f);
    showArrowOn(_arrowRightEvent, 90.0f);
    if (_hoverboardEnabled) _hoverboardEnabled->AddListener(this, &TutorialSystem::HandleHoverboardEnabled);
}

bool TutorialSystem::IsRunTutorialActive() const { return !Progress().RunTutorialCompleted; }
bool TutorialSystem::ShouldShowFinalHoverboardNudge() const { return !Progress().FinalHoverboardNudgeShown; }
bool TutorialSystem::HoverboardAllowed() const { return Progress().HoverboardAllowed || !IsRunTutorialActive(); }

void TutorialSystem::StartedRunTutorial() {
    _lastArrow.reset();
    _replayedArrow.reset();
    Input().ReleaseHeldBack();
    MetaGame::TrackTutorialStart();
}

void TutorialSystem::AllowHoverboard() {
    Trace("AllowHoverboards");
    Progress().SetHoverboardAllowed(true);
}

void TutorialSystem::CompleteRunTutorial() {
    Trace("CompleteRunTutorial");
    _replayedArrow.reset();
    Input().ReleaseHeldBack();
    MetaGame::TrackTutorialEnd();
    // Marked before the event is raised, so that a listener asking about the tutorial finds it
    // over.
    Progress().MarkTutorialAsCompleted(AppCore::Time().ClientTime());
    TutorialCompleted.Raise();
}

// Acts on the first raise only, because it removes its own listener. Marking the nudge as shown
// also lets ShowTutorialUI turn false once the run tutorial is complete.
void TutorialSystem::HandleHoverboardEnabled() {
    const auto general = GameDataManager::Instance().General();
    if (general && general->ForceTutorialHoverboardInteraction) {
        TimeScaleController::StartScaling(1.0f, ReturnToFullSpeedTime);
    }
    _hoverboardEnabled->RemoveListeners(this);
    if (ShouldShowFinalHoverboardNudge()) Progress().SetFinalHoverboardNudgeShown(true);
}

void TutorialSystem::PlayerReachedCheckpoint(Node* checkpoint) {
    const Vector3 position = checkpoint->Position();
    Trace(fmt::format("Player reached checkpoing at ({}, {}, {})", position.x, position.y, position.z));
    _lastCheckpoint = checkpoint;
    // A crash before the next arrow then has no missed move to replay. The copy in _replayedArrow
    // is left alone, so reaching the same checkpoint again after a carry doesn't lose it.
    _lastArrow.reset();
}

void TutorialSystem::ShowArrow(float rotation) {
    Trace(fmt::format("Showing arrow, rotation {}", rotation));
    if (!_arrow) _arrow = Instantiate(_arrowTemplate, _mainCharacterSystem->MainCamera()->ArrowRoot());
    _arrow->ShowArrow(rotation);
    _lastArrow = rotation;
    // The exchange empties _replayedArrow whichever arrow shows. With -90 stored, an arrow of -90
    // goes on to the slow motion, while one of 90 clears the record and returns here. An empty
    // record equals no rotation, so ordinary cues return too.
    if (std::exchange(_replayedArrow, std::nullopt) != rotation) return;
    // Played again, the arrow stays longer in deeper slow motion, which takes the place of the cue's own, and a move
    // made just before it is made now.
    Input().ReleaseHeldBack();
    if (!_replaySlowMotion.keys.empty()) {
        TimeScaleController::StartScaling(1.0f, _replaySlowMotionTime, {}, _replaySlowMotion);
    }
}

void TutorialSystem::SetDeathCause(const DeathCause& cause) { _lastDeathCause = std::make_shared<DeathCause>(cause); }

void TutorialSystem::RewindToLastCheckpoint() {
    CharacterInfo& character = *_mainCharacterSystem->MainCharacter();
    // Set before the event below is raised, so that a cue it sets off is already ignored.
    _rewinding = true;
    _replayedArrow = _lastArrow;
    _playerMovedEvent->Raise();
    character.Motor()->ResetMotor(true);

    const Vector3 position = character.GetNode()->Position();
    _time = 0.0f;
    _stumbleGroundPos = {position.x, _fallHeightTarget, position.z};
    character.Stumble()->ResetStumbleState();
    character.Graphics()->ShowFakeTutorialDeath(_lastDeathCause ? *_lastDeathCause : DeathCause(), _fakeReviveDelay);
    _mainCharacterSystem->MainCamera()->SetCameraConfig(_rewindCameraConfig);
    PlayerRewindTriggered.Raise();
}

// With the default times the runner drops for the first 0.2 seconds, stays there until 1.0, and is
// carried from 1.0 to 3.0. At 2.0 the share is 0.5, halfway between the crash and the checkpoint.
void TutorialSystem::UpdateRewind() {
    if (!_rewinding) return;
    _time += Time::DeltaTime();

    Node& runner = *_mainCharacterSystem->MainCharacter()->GetNode();
    if (_time >= _fakeReviveDelay) {
        // SmoothStep stops at 1, so a last frame that overshoots the time still ends on the
        // checkpoint.
        const float share = Math::SmoothStep(0.0f, 1.0f, (_time - _fakeReviveDelay) / _rewindTime);
        runner.SetPosition(Math::Lerp(_stumbleGroundPos, _lastCheckpoint->Position(), share));
    } else if (_time < _fakeFallTime) {
        runner.SetPosition(Math::SmoothDamp(runner.Position(), _stumbleGroundPos, _fallVelocity, _fakeFallTime,
                                            Math::Infinity, Time::DeltaTime()));
    }
    if (_time >= _fakeReviveDelay + _rewindTime) RewindDone();
}

void TutorialSystem::RewindDone() {
    // Cleared first, so that cues raised by the end event below are shown again.
    _rewinding = false;
    CharacterMotor& motor = *_mainCharacterSystem->MainCharacter()->Motor();
    motor.SwitchState<RunningState>();
    motor.NotifyLanding();
    motor.SetCanAccelerateForward(true);
    if (_playerMovedEndEvent) _playerMovedEndEvent->Raise();
    _mainCharacterSystem->MainCamera()->ResetCameraConfig();
    // If the missed arrow was -90, a move to the left now waits for up to _replayHoldTime, and
    // ShowArrow releases it when that arrow returns. With no arrow since the checkpoint, nothing
    // is held back.
    if (_replayedArrow) Input().HoldBack(MoveOf(*_replayedArrow), _replayHoldTime);
}

CharacterInputController& TutorialSystem::Input() const {
    return *Ref(_mainCharacterSystem->MainCharacter()->GetNode()->GetComponent<CharacterInputController>());
}

void TutorialSystem::Trace(const std::string& message) const {
    if (_debug) EngineLog::Write(Severity::Info, "Tutorial", message);
}

QUARN_DESCRIBE(TutorialCheckpoint) {
    QUARN_FIELD(_tutorialSystem, Required);
    QUARN_FIELD(_isInitialPoint);
    QUARN_METHOD(OnPlayerEntered);
}

void TutorialCheckpoint::OnEnable() {
    // Gives the rewind a checkpoint from the start, before the runner has touched a trigger.
    if (_isInitialPoint) OnPlayerEntered();
}

}  // namespace Quarn::Corvane
