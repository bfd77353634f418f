/*
 * Celebrates a new high score: it shows the score, plays the fanfare and brings the character in,
 * then waits for one tap. PrepareShow starts two independent waits, one for the character, whose
 * arrival starts its move, and one for the prompt, which unlocks the tap. The tap takes the
 * callback out of the state info and runs it, and the empty place is how a later showing knows
 * that the celebration is over.
 */
#include "ui/run/end_run/new_highscore_slice.h"

#include "app/app_managers.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "presentation/character/character_graphics.h"
#include "presentation/menu/menu_character.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/run_session_data.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(NewHighscoreSlice) {
    QUARN_FIELD(_highscoreValueText, Required);
    QUARN_FIELD(_tapToContinueText, Required);
    QUARN_FIELD(_tapToContinueDelay);
    QUARN_FIELD(_rotatingTransform, Required);
    QUARN_FIELD(_targetAngle);
    QUARN_FIELD(_menuCharacter, Required);
    QUARN_FIELD(_startZ);
    QUARN_FIELD(_moveEase);
    QUARN_FIELD(_moveTime);
    QUARN_FIELD(_characterTranslationRoot, Required);
    QUARN_FIELD(_animationSpeedStartValue);
    QUARN_FIELD(_animationSpeedEndValue);
    QUARN_FIELD(_animationSpeedEase);
    QUARN_FIELD(_animationSpeedTime);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_FIELD(_playHighscoreAudio, Required);
    QUARN_METHOD(HandleTapToContinue);
}

void NewHighscoreSlice::PrepareShow() {
    Slice::PrepareShow();
    _stateInfo = TryGetState<NewHighScoreStateInfo>();
    // Comes ahead of the early return, so the prompt is hidden on that brief second showing as
    // well.
    _tapToContinueText->GetNode()->SetActive(false);
    // A loot box that follows goes back here for an instant when it closes, which must not repeat the fanfare.
    if (_stateInfo && !_stateInfo->CloseCallback) return;

    // Back goes through the same handler as the tap and is ignored in the same way until the
    // prompt is up. Missing state info does not stop the celebration; the tap then has nothing to
    // call.
    _backHandlingEvent->AddListener(this, &NewHighscoreSlice::HandleTapToContinue);
    // Before any run has ended there are no points yet, and the chosen character stands in for the runner.
    const auto& points = AppManagers::CoreRunner().RunSessionData().EndGamePoints;
    _highscoreValueText->SetText(ToFormattedNumber(points ? points->Current.Value() : 0));
    ShowCharacter();
    _playHighscoreAudio->Raise();
    StartRoutine(ShowTapToContinueDelayed());
}

void NewHighscoreSlice::PrepareHide() {
    Slice::PrepareHide();
    _backHandlingEvent->RemoveListeners(this);
    _menuCharacter->CleanLoadRequest();
}

void NewHighscoreSlice::ShowCharacter() {
    const RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    const CharacterOutfitIdentifier runner =
        run.EndGamePoints ? run.CharacterInRun : AppManagers::Characters().SelectedCharacter();
    _menuCharacter->EnableFallback = true;
    _menuCharacter->LoadAndShowCharacter(runner.Character, runner.Outfit, OutfitVisualMode::Menu, false,
                                         [this] { OnCharacterLoaded(); });
    _rotatingTransform->SetLocalEulerAngles(_targetAngle);

    Animator* animator = _menuCharacter->CharacterGraphics()->Animator();
    // The slowdown runs from the load request, not from the character's arrival: by default from
    // speed 3 to 1 within 2 seconds, along the curve.
    animator->SetSpeed(_animationSpeedStartValue);
    Tweens::To(
        animator, [animator] { return animator->Speed(); }, [animator](float speed) { animator->SetSpeed(speed); },
        _animationSpeedEndValue, _animationSpeedTime)
        .SetEase(_animationSpeedEase)
        .SetUnscaled();
}

void NewHighscoreSlice::OnCharacterLoaded() {
    // Ends an earlier move first, or two tweens would drive the same z. By default the root then
    // goes from -25 to 0.
    _localMoveTween.Kill();
    _characterTranslationRoot->SetLocalPosition({0.0f, 0.0f, _startZ});
    _localMoveTween = Tweens::LocalMoveZ(_characterTranslationRoot, 0.0f, _moveTime).SetEase(_moveEase);
    _menuCharacter->TriggerHighScoreAnimation();
}

Routine NewHighscoreSlice::ShowTapToContinueDelayed() {
    co_await RealSeconds(_tapToContinueDelay);
    _tapToContinueText->GetNode()->SetActive(true);
    _allowTapToContinue = true;
}

void NewHighscoreSlice::HandleTapToContinue() {
    // Reads and clears the flag in one step, so a second tap right after the first does nothing.
    if (!std::exchange(_allowTapToContinue, false)) return;
    // The move starts when the load ends and may still be running: with the defaults and normal
    // game speed, a load of 1.5 seconds has it end at 3.5, after the prompt at 3. Killed before
    // the jump to zero, it cannot pull the character back.
    _localMoveTween.Kill();
    _characterTranslationRoot->SetLocalPosition(Vector3(0.0f));
    // The callback leaves the state info before it runs, so a showing that it brings about already
    // finds the place empty.
    if (_stateInfo && _stateInfo->CloseCallback) std::exchange(_stateInfo->CloseCallback, {})();
}

}  // namespace Quarn::Corvane
