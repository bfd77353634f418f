/*
 * Drives the multiplier label from the run's and the base multiplier's events. The handlers move a
 * display value towards the current total, at once or by a tween, and each update writes the text
 * if that value has changed. Blinking runs beside this in routines that share the label's colour:
 * the doubler and mystery handlers hold back while certain other blinks run, and each routine ends
 * by restoring the resting colour. Listeners, tween and routines last from OnEnable to OnDisable.
 */
#include "ui/run/hud/score_multiplier_effects.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "localization/localization_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {
namespace {

CoreRunMultiplier& Multiplier() { return AppManagers::CoreRunner().RunMultiplier(); }

}  // namespace

QUARN_DESCRIBE(ScoreMultiplierEffects) {
    QUARN_FIELD(_label, Required);
    QUARN_FIELD(_countupTime);
    QUARN_FIELD(_idleColor);
    QUARN_FIELD(_scoreBoosterBlinkColor);
    QUARN_FIELD(_scoreDoublerPowerupBlinkColor);
    QUARN_FIELD(_mysteryPowerupColor);
    QUARN_FIELD(_blinkFrequency);
    QUARN_FIELD(_mysteryBlinkFrequency);
    QUARN_FIELD(_boosterBlinkingDuration);
}

void ScoreMultiplierEffects::Initialize() {
    // Zero differs from any real multiplier, so the refresh below writes the text even if the
    // value is the same as before.
    _lastMultiplier = 0;
    // Stands in for the event when the doubler is already on. It also sets the display value at
    // once, which the refresh needs.
    HandleDoubleScorePowerupActiveChanged(Multiplier().DoubleScorePowerupActive());
    TryRefreshMultiplierText();
    if (Multiplier().MysteryPowerupMultiplier() > 0) _label->SetColor(_mysteryPowerupColor);
}

void ScoreMultiplierEffects::OnEnable() {
    using Self = ScoreMultiplierEffects;
    _label->SetColor(NonBlinkColor());
    Multiplier().OnScoreBoosterMultiplierApplied.AddListener(this, &Self::HandleScoreBoosterTierChanged);
    Multiplier().OnMysteryPowerupMultiplierApplied.AddListener(this, &Self::HandleOnMysteryMultiplierValueChanged);
    Multiplier().OnDoubleScorePowerupMultiplierApplied.AddListener(this, &Self::HandleDoubleScorePowerupActiveChanged);
    AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.AddListener(this, &Self::HandleBaseMultiplierChanged);
}

void ScoreMultiplierEffects::OnDisable() {
    // Makes the first update after enabling again write the label anew.
    _lastMultiplier = 0;
    Multiplier().OnScoreBoosterMultiplierApplied.RemoveListeners(this);
    Multiplier().OnMysteryPowerupMultiplierApplied.RemoveListeners(this);
    Multiplier().OnDoubleScorePowerupMultiplierApplied.RemoveListeners(this);
    AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.RemoveListeners(this);
    _tweener.Kill();
    StopAllRoutines();
}

Color ScoreMultiplierEffects::NonBlinkColor() const {
    return Multiplier().MysteryPowerupMultiplier() > 0 ? _mysteryPowerupColor : _idleColor;
}

void ScoreMultiplierEffects::UpdateMultiplierValue(bool immediate) {
    const int target = Multiplier().TotalValue();
    // Killed first, or an older count-up would go on overwriting the value set below.
    _tweener.Kill();
    // With 10 on display, a total of 25 counts up while a total of 5 is set directly. A change of
    // the base multiplier passes immediate unless a count-up is running, in which case it starts a
    // new one from the number reached.
    if (immediate || _multiplierDisplayValue >= target) {
        _multiplierDisplayValue = target;
        return;
    }
    const auto get = [this] { return _multiplierDisplayValue; };
    const auto set = [this](int value) { _multiplierDisplayValue = value; };
    _tweener = Tweens::To(this, get, set, target, _countupTime).SetUnscaled();
}

void ScoreMultiplierEffects::TryRefreshMultiplierText() {
    // The exchange remembers the current value and yields the previous one, so the text is
    // formatted just when the number changes.
    if (std::exchange(_lastMultiplier, _multiplierDisplayValue) == _multiplierDisplayValue) return;
    _label->SetText(AppManagers::Localization().FormatText("{0}{1}", std::string(1, MultiplierPrefix),
                                                           ToFormattedNumber(_multiplierDisplayValue)));
}

void ScoreMultiplierEffects::HandleScoreBoosterTierChanged(int newValue) {
    UpdateMultiplierValue(false);
    if (newValue <= 0) return;
    // Restarts the countdown for a routine already running. With a duration of 4 seconds, a second
    // tier after 3 seconds makes the blink last about 7 in all.
    _boosterBlinkTime = 0.0f;
    if (!_boosterBlinkingRoutine) _boosterBlinkingRoutine = StartRoutine(DoBoosterBlinking());
}

void ScoreMultiplierEffects::HandleOnMysteryMultiplierValueChanged(int newValue) {
    UpdateMultiplierValue(false);
    // A booster or doubler blink keeps the label. When it ends, NonBlinkColor takes the mystery
    // multiplier into account.
    if (_boosterBlinkingRoutine || _doublerBlinkingRoutine) return;
    if (newValue > 0) _mysteryMultiplierBlinkingRoutine = StartRoutine(DoMysteryPowerupBlinking());
    _label->SetColor(NonBlinkColor());
}

void ScoreMultiplierEffects::HandleDoubleScorePowerupActiveChanged(bool active) {
    // Doubling shows at once in both directions, without a count-up.
    UpdateMultiplierValue(true);
    const bool isBlinking = _boosterBlinkingRoutine || _mysteryMultiplierBlinkingRoutine || _doublerBlinkingRoutine;
    if (active && !isBlinking) _doublerBlinkingRoutine = StartRoutine(DoDoublerPowerupBlinking());
}

Routine ScoreMultiplierEffects::DoBoosterBlinking() {
    // Two clocks: time drives the phase and runs on smoothly, while _boosterBlinkTime decides the
    // end and can be set back by a new tier.
    for (float time = 0.0f; _boosterBlinkTime < _boosterBlinkingDuration; time += Time::UnscaledDeltaTime()) {
        Blink(_scoreBoosterBlinkColor, time * _blinkFrequency);
        co_await NextFrame();
        _boosterBlinkTime += Time::UnscaledDeltaTime();
    }
    _label->SetColor(NonBlinkColor());
    // A doubler that came on during this blink was turned away by its handler, so its blink starts
    // here. The handle check avoids a second one.
    if (Multiplier().DoubleScorePowerupActive() && !_doublerBlinkingRoutine) {
        _doublerBlinkingRoutine = StartRoutine(DoDoublerPowerupBlinking());
    }
}

Routine ScoreMultiplierEffects::DoDoublerPowerupBlinking() {
    // Has no duration of its own and lasts as long as the powerup is active.
    for (float time = 0.0f; Multiplier().DoubleScorePowerupActive(); time += Time::UnscaledDeltaTime()) {
        Blink(_scoreDoublerPowerupBlinkColor, time * _blinkFrequency);
        co_await NextFrame();
    }
    _label->SetColor(NonBlinkColor());
}

Routine ScoreMultiplierEffects::DoMysteryPowerupBlinking() {
    for (float time = 0.0f; time < _boosterBlinkingDuration; time += Time::UnscaledDeltaTime()) {
        Blink(_mysteryPowerupColor, time * _mysteryBlinkFrequency);
        co_await NextFrame();
    }
    _label->SetColor(NonBlinkColor());
}

void ScoreMultiplierEffects::Blink(Color color, float phase) {
    // At a frequency of 3, the colour is half mixed after 1/6 second, full after 1/3 and back to
    // white after 2/3.
    _label->SetColor(Color::Lerp(Color::White, color, Math::PingPong(phase, 1.0f)));
}

}  // namespace Quarn::Corvane
