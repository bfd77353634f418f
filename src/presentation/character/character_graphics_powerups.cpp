// The looks of the power-ups: the second half of CharacterGraphicsController.

#include "engine/animation/animator.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_animation_config.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/menu/board_controller.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/character_motor_events.h"
#include "runner/session/active_powerups.h"
#include "runner/session/boards/hoverboard.h"
#include "runner/session/boosters/booster_system.h"

namespace Quarn::Corvane {
namespace {

using Names = CharacterAnimatorConstants;

constexpr float HeadstartBoostSeconds = 1.7f;
constexpr int HeadstartTierWithPuff = 3;

}  // namespace

// Each state setter takes a bool, so an on channel and an off channel can share one. The jetpack
// has no such pair here: it follows the motor's flight events.
void CharacterGraphicsController::ListenToPowerups() {
    const auto follow = [this](EventChannel& on, EventChannel& off, void (Self::*setState)(bool)) {
        // `setState` is captured by value, because the listeners outlive this call and the
        // parameter does not.
        on.AddListener(this, [this, setState] { (this->*setState)(true); });
        off.AddListener(this, [this, setState] { (this->*setState)(false); });
    };
    const CharacterAnimationConfig& config = *_animationConfig;
    follow(*config.MagnetEnabled, *config.MagnetDisabled, &Self::SetMagnetState);
    follow(*config.PogostickEnabled, *config.PogostickDisabled, &Self::SetPogostickState);
    follow(*config.SuperSneakersEnabled, *config.SuperSneakersDisabled, &Self::SetSuperSneakersState);
    follow(*config.HoverboardEnabled, *config.HoverboardDisabled, &Self::SetHoverboardState);
    _events->OnFlightStarted.AddListener(this, [this] { SetJetpackState(true); });
    _events->OnFlightFinished.AddListener(this, [this] { SetJetpackState(false); });
    _headstartIncreasedEventChannel->AddListener(this, &Self::OnHeadstartIncreased);
    _scoreBoosterEvent->AddListener(this, &Self::OnScoreBoosterActivated);
}

void CharacterGraphicsController::OnHeadstartIncreased() {
    SetTrigger(Names::ParamTrigger_GetOnBoard);
    _effectsController->ShowJetpackBoostEffect(HeadstartBoostSeconds);
    // Tier 2 shows the boost alone; tier 3 and up add the puff.
    if (_activePowerups->HeadstartTier->Value() >= HeadstartTierWithPuff) _effectsController->ShowJetpackPuffEffect();
}

void CharacterGraphicsController::OnScoreBoosterActivated() {
    const bool isMaxed = _boosterSystem->ScoreBoosterMaxed();
    _effectsController->ShowScoreBoosterEffects(_boosterSystem->ScoreBoosterTier(), isMaxed);
    if (isMaxed && _scoreBoosterMaxedEvent) _scoreBoosterMaxedEvent->Raise();
}

void CharacterGraphicsController::SetOverride(const AnimationOverrideSet& overrides, bool on) {
    if (on) {
        overrides.ApplyOverride(_animator);
    } else {
        overrides.RemoveOverride(_animator, _defaultAnimatorController);
    }
}

void CharacterGraphicsController::SetMagnetState(bool on) {
    _magnetActive = on;
    _propsController->ShowMagnet(on);
    if (on) {
        _effectsController->MoveCoinVFXToMagnet();
    } else {
        _effectsController->ResetCoinVFX();
    }
    SetBool(Names::ParamBool_HasMagnet, on);
}

void CharacterGraphicsController::SetSuperSneakersState(bool on) {
    _superSneakersActive = on;
    // Done before the board check, so the override also goes when the sneakers run out during a
    // ride. Sneakers that start on a board only set the flag; `SetHoverboardState` puts on their
    // look once the main board ends.
    if (!on) SetOverride(_animationConfig->SuperSneakersOverride, false);
    if (_hoverboardActive) return;
    if (on) {
        ShowSuperSneakers();
    } else {
        SetRunSpeed(_motor->SpeedModifier());
    }
}

void CharacterGraphicsController::SetPogostickState(bool on) {
    _pogostickActive = on;
    SetOverride(_animationConfig->PogostickOverride, on);
    _propsController->ShowPogostick(on);
    if (on) {
        SuspendGroundPowerups();
    } else {
        // `ShowPogostick` starts these effects itself but does not stop them, so they are ended
        // here.
        _effectsController->ShowPogostickEffects(false);
        ResumeGroundPowerups();
    }
}

void CharacterGraphicsController::SetJetpackState(bool on) {
    // Set before `SuspendGroundPowerups`, because `HideHoverboard` reads it to decide on the run
    // speed. With a speed modifier of 1.4 and no sneakers, a board hidden at take-off would
    // otherwise overwrite the 1.0 set below with 1.4.
    _jetpackActive = on;
    if (on) {
        SetGrind(false);
        SetAirborne(false, false);
    }
    SetOverride(_animationConfig->JetpackOverride, on);
    _propsController->ShowJetpack(on);
    // Comes before `ResumeGroundPowerups`, where a returning board or the sneakers set the speed
    // to 1.0 again. In the other order the modifier would win.
    SetRunSpeed(on ? 1.0f : _motor->SpeedModifier());
    if (on) {
        SuspendGroundPowerups();
    } else {
        ResumeGroundPowerups();
    }
}

void CharacterGraphicsController::ShowSuperSneakers() {
    SetOverride(_animationConfig->SuperSneakersOverride, true);
    SetRunSpeed(1.0f);
}

// Takes the looks away but leaves the flags on, so that `ResumeGroundPowerups` knows what to bring
// back. `HideHoverboard` keeps `_currentHoverboard` for the same purpose while `_hoverboardActive`
// is true.
void CharacterGraphicsController::SuspendGroundPowerups() {
    if (_hoverboardActive) HideHoverboard();
    if (_superSneakersActive) SetOverride(_animationConfig->SuperSneakersOverride, false);
}

void CharacterGraphicsController::ResumeGroundPowerups() {
    if (!_isInPlayState->Value()) return;
    // The board goes before the sneakers: with both active only the board is shown, and the
    // sneakers wait for the main board to end.
    if (_hoverboardActive) {
        ShowHoverboard(_currentHoverboard, false);
    } else if (_superSneakersActive) {
        ShowSuperSneakers();
    }
}

void CharacterGraphicsController::ShowRandomHoverboard(std::shared_ptr<Hoverboard> hoverboard,
                                                       const HoverboardLoader& loader) {
    if (!GetNode()->ActiveInHierarchy()) return;
    // First, because putting a board away destroys the random one.
    SetMainBoardAside();
    _propsController->SpawnRandomHoverboard(loader);
    _randomHoverboard = std::move(hoverboard);
    // `_currentHoverboard` ends up sharing the pointer held by `_randomHoverboard`, and that
    // equality is how `IsRandomBoardActive` tells the two kinds of board apart.
    ActivateHoverboard(_randomHoverboard, true);
}

// Off ends whichever board is in use. Say a random board takes over from the main one, which sets
// `_restartDefaultHoverboard`: the first off ends the random board and brings the main one back,
// and the second ends the main one and clears the flag.
void CharacterGraphicsController::SetHoverboardState(bool on) {
    if (!GetNode()->ActiveInHierarchy()) return;
    if (on) {
        SetMainBoardAside();
        ActivateHoverboard(_mainHoverboard, false);
        return;
    }
    // Read first, since `DeactivateHoverboard` clears the pointers that the answer comes from.
    const bool wasRandom = IsRandomBoardActive();
    DeactivateHoverboard();
    if (!wasRandom) {
        _restartDefaultHoverboard = false;
        if (_superSneakersActive) ShowSuperSneakers();
    } else if (_restartDefaultHoverboard) {
        ActivateHoverboard(_mainHoverboard, false);
    }
}

// Does nothing while a random board or none is in use, so a second random board leaves the flag as
// the first one set it.
void CharacterGraphicsController::SetMainBoardAside() {
    if (!IsDefaultBoardActive()) return;
    _restartDefaultHoverboard = true;
    DeactivateHoverboard();
}

void CharacterGraphicsController::ActivateHoverboard(std::shared_ptr<Hoverboard> board, bool randomBoard) {
    _hoverboardActive = true;
    SetBool(Names::ParamBool_HasHoverboard, true);
    ShowHoverboard(std::move(board), randomBoard);
}

void CharacterGraphicsController::DeactivateHoverboard() {
    // Must be false before `HideHoverboard`, which forgets `_currentHoverboard` only then. The
    // random board is checked in between, while `_currentHoverboard` still points at it.
    _hoverboardActive = false;
    SetBool(Names::ParamBool_HasHoverboard, false);
    if (IsRandomBoardActive()) _randomHoverboard = nullptr;
    HideHoverboard();
}

void CharacterGraphicsController::ShowHoverboard(std::shared_ptr<Hoverboard> board, bool randomBoard) {
    _currentHoverboard = std::move(board);
    // A board without animation data leaves the selectors as they are.
    if (_currentHoverboard && _currentHoverboard->AnimationData) {
        _currentHoverboard->AnimationData->UpdateAnimationConstraints(_animationSelectors);
    }
    SetOverride(_animationConfig->HoverboardOverride, true);
    _propsController->ShowHoverboard(randomBoard);
    SetRunSpeed(1.0f);
    // Also fires when a board returns after a flight or the pogo stick, so the runner gets on
    // again.
    SetTrigger(Names::ParamTrigger_GetOnBoard);
}

void CharacterGraphicsController::HideHoverboard() {
    if (!_hoverboardActive) _currentHoverboard = nullptr;
    SetOverride(_animationConfig->HoverboardOverride, false);
    _propsController->HideHoverboard();
    SetBool(Names::ParamBool_SkipFall, false);
    SetGrind(false);
    // Sneakers and the jetpack hold the run speed at 1.0, so the motor's modifier returns only
    // when neither is active.
    if (!_superSneakersActive && !_jetpackActive) SetRunSpeed(_motor->SpeedModifier());
}

}  // namespace Quarn::Corvane
