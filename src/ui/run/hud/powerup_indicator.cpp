/*
 * Shows the remaining time of one power as a bar, and separately announces mystery results as
 * fading text. The indicator follows a power picked up by a fetch or by the power system's
 * activation event, and reads the duration variable while it follows none. Each update drains the
 * bar, hides the indicator when time and cooldown are gone, runs the cooldown and warning
 * animations, and finally lets go of the spent power. Showing does not choose the power; the fetch
 * or the event does that.
 */
#include "ui/run/hud/powerup_indicator.h"

#include "app/app_managers.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "runner/session/powers/power_system.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PowerupIndicator) {
    QUARN_FIELD(_rootCanvas, Required);
    QUARN_FIELD(_countLabel);
    QUARN_FIELD(_durationBar, Required);
    QUARN_FIELD(_durationBarBase, Required);
    QUARN_FIELD(_durationBarGradient);
    QUARN_FIELD(_durationBarCanvas, Required);
    QUARN_FIELD(_powerUpCountVariable);
    QUARN_FIELD(_durationVariable);
    QUARN_FIELD(_cooldownAnimation);
    QUARN_FIELD(_powerSystem, Required);
    QUARN_FIELD(_uiAnimation);
    QUARN_FIELD(_powerId);
    QUARN_FIELD(_finishAnimationTime);
    QUARN_FIELD(_debug);
    QUARN_METHOD(ShowIndicator);
    QUARN_METHOD(AttemptFetchPower);
}

// The fetch comes before the hide check because FillDegree and InCooldown read the followed power.
// Shown is not raised here, but Hidden is if there is nothing to display.
void PowerupIndicator::Initialize() {
    Trace("Initialize");
    _isShown = true;
    AttemptFetchPower();
    UpdateCountLabel();
    _powerSystem->OnPowerActivated.AddListener(this, &PowerupIndicator::HandlePowerActived);
    if (ShouldHideIndicator()) HideIndicator();
}

void PowerupIndicator::ShowIndicator() {
    Trace("ShowIndicator");
    _isShown = true;
    _rootCanvas->SetAlpha(1.0f);
    UpdateCountLabel();
    // UpdateProgressBar turns the bar transparent once it is empty, so a new start has to bring it
    // back.
    _durationBarCanvas->SetAlpha(1.0f);
    _durationBar->SetValue(FillDegree());
    _durationBar->UpdateVisuals(true);
    Shown.Raise(this);
}

void PowerupIndicator::HideIndicator() {
    Trace("HideIndicator");
    _isShown = false;
    _rootCanvas->SetAlpha(0.0f);
    _durationBarCanvas->SetAlpha(0.0f);
    if (_cooldownAnimation) _cooldownAnimation->Stop();
    Hidden.Raise(this);
}

void PowerupIndicator::AttemptFetchPower() {
    Power* power = _powerSystem->GetPower(_powerId);
    // A power that is neither active nor paused leaves the current one in place.
    if (power && power->IsActiveOrPaused()) _activePower = power;
}

void PowerupIndicator::SetPosition(Vector2 position) { RectTransform::Of(GetNode())->SetAnchoredPosition(position); }

bool PowerupIndicator::InCooldown() const {
    return _activePower && _activePower->Status() == Power::StatusType::OnCooldown;
}

float PowerupIndicator::FillDegree() const {
    if (_activePower) return _activePower->ActiveDurationRatio();
    return _durationVariable ? _durationVariable->Value() : 0.0f;
}

bool PowerupIndicator::ShouldHideIndicator() const {
    // The alpha test makes this false once HideIndicator has run, so OnUpdate does not raise
    // Hidden again every frame.
    return _rootCanvas->Alpha() > 0.0f && !InCooldown() && FillDegree() <= 0.0f;
}

void PowerupIndicator::HandlePowerActived(Power* power) {
    // An indicator without an id follows no activation.
    if (_powerId.empty() || power->PowerId() != _powerId) return;
    _activePower = power;
    // The warning animation may have left the icon scaled, and a fresh activation starts at normal
    // size.
    ResetAnimationScale();
}

void PowerupIndicator::OnUpdate() {
    if (_durationBarCanvas->Alpha() > 0.0f) UpdateProgressBar();
    if (ShouldHideIndicator()) HideIndicator();
    // Starts the clip again whenever it has run out and the cooldown still lasts.
    if (_cooldownAnimation && !_cooldownAnimation->IsPlaying() && InCooldown()) _cooldownAnimation->Play(CooldownAnim);
    UpdateAnimation();
    // Comes last, so the steps above still see the power in its final frame. Afterwards FillDegree
    // falls back to the duration variable.
    if (_activePower && _activePower->ActiveDurationRatio() <= 0.0f && !InCooldown()) {
        EngineLog::Info("UI", "active power removed {}", _activePower->Name());
        _activePower = nullptr;
    }
}

void PowerupIndicator::UpdateCountLabel() {
    if (!_countLabel) return;
    _countLabel->SetEnabled(static_cast<bool>(_powerUpCountVariable));
    if (_powerUpCountVariable) _countLabel->SetText(ToFormattedNumber(_powerUpCountVariable->Value()));
}

void PowerupIndicator::UpdateProgressBar() {
    const float fill = FillDegree();
    _durationBar->SetValue(fill);
    _durationBar->UpdateVisuals(true);
    _durationBarBase->SetColor(_durationBarGradient.Evaluate(fill));
    // Hides just the bar. The root stays visible through a cooldown, and OnUpdate then skips this
    // method until ShowIndicator restores the alpha.
    if (fill <= 0.0f) _durationBarCanvas->SetAlpha(0.0f);
}

void PowerupIndicator::UpdateAnimation() {
    if (!_uiAnimation || !_activePower) return;
    if (InCooldown()) ResetAnimationScale();

    const bool isPaused = _activePower->Status() == Power::StatusType::Paused;
    if (_uiAnimation->Paused() != isPaused) _uiAnimation->SetPause(isPaused);

    // With a finish time of 3, the warning plays at 2.5 seconds left and not at 4. The default of
    // 0 gives no warning while the time left is zero or more.
    const bool shouldPlay = _finishAnimationTime > _activePower->TimeLeft() && !InCooldown();
    // Acts on changes alone, so a running warning is not restarted every frame.
    if (shouldPlay == _uiAnimation->Playing()) return;
    if (shouldPlay) {
        Trace("Playing UI Animation");
        _uiAnimation->Play();
    } else {
        Trace("Stopping UI Animation");
        _uiAnimation->Stop();
        // Stopping may leave the icon mid-pulse, so the animation is rewound and the scale put
        // back to 1. This also covers a power whose time is extended during the warning.
        _uiAnimation->Rewind();
        ResetAnimationScale();
    }
}

void PowerupIndicator::ResetAnimationScale() {
    if (!_uiAnimation) return;
    Trace("Resetting animation scale");
    _uiAnimation->GetNode()->SetLocalScale(Vector3(1.0f));
}

void PowerupIndicator::Trace(std::string_view message) const {
    if (_debug) EngineLog::Info("UI", "{}", message);
}

QUARN_DESCRIBE(MysteryPowerupTextWidget) {
    QUARN_FIELD(_label, Required);
    QUARN_FIELD(_fadeTime);
    QUARN_FIELD(_fadeWait);
    QUARN_FIELD(_doubleJumpEnabled, Required);
    QUARN_FIELD(_scoreMultiplierEnabled, Required);
    QUARN_FIELD(_randomBoardEnabled, Required);
    QUARN_FIELD(_doubleCoinsEnabled, Required);
    QUARN_FIELD(_fadingText, Required);
}

void MysteryPowerupTextWidget::OnEnable() {
    // Clears whatever the label held before, since the text comes with the first event.
    _label->SetText("");
    _doubleJumpEnabled->AddListener(this, &MysteryPowerupTextWidget::DoubleJump);
    _scoreMultiplierEnabled->AddListener(this, &MysteryPowerupTextWidget::ScoreMultiplier);
    _randomBoardEnabled->AddListener(this, &MysteryPowerupTextWidget::RandomBoard);
    _doubleCoinsEnabled->AddListener(this, &MysteryPowerupTextWidget::DoubleCoins);
}

void MysteryPowerupTextWidget::OnDisable() {
    // Must name the same four channels as OnEnable, or a disabled widget would keep reacting to
    // the one left out.
    for (EventChannel* channel :
         {_doubleJumpEnabled, _scoreMultiplierEnabled, _randomBoardEnabled, _doubleCoinsEnabled}) {
        channel->RemoveListeners(this);
    }
}

void MysteryPowerupTextWidget::ShowText(std::string_view textKey) {
    _fadingText->ShowText(AppManagers::Localization().GetString(textKey), _fadeWait, _fadeTime);
}

}  // namespace Quarn::Corvane
