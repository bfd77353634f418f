/*
 * Shows and hides the head start and score booster buttons during a run, along with their stock
 * counters, glows and tier gauges. Events open an offer: OfferBoosters starts the booster system's
 * view timers, and RefreshActiveBoosterPanels turns those timers and the wallet into the two
 * _showing flags. From then on OnUpdate polls the same conditions and can only withdraw a button,
 * not bring one back. A press is passed on to the booster system, while tier changes reach the
 * gauges through the listeners on ActivePowerups.
 */
#include "ui/run/hud/booster_panel.h"

#include "app/app_managers.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "profile/profile_model.h"
#include "runner/session/active_powerups.h"
#include "runner/session/boosters/booster_system.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "ui/run/hud/speedometer.h"

namespace Quarn::Corvane {
namespace {

// The limit itself still counts: a distance of 5.0 is early, 5.1 is not. Both the offer on
// entering play and the glow depend on this.
bool IsEarlyInRun() { return AppManagers::CoreRunner().RunSessionData().Distance <= BoosterPanel::EarlyRunDistance; }

/// A button that could neither use a booster nor sell one is not shown.
bool CanBeHad(CurrencyType booster) {
    return CurrentProfile().Wallet().HasCurrency(booster) ||
           SystemProvider::GetSystem<NotEnoughCurrencySystem>()->CanOffer(booster);
}

// Exactly one of the two nodes is active afterwards. Nothing here listens to the wallet, so this
// has to be called again whenever the stock may have changed.
void ShowStock(CurrencyType booster, Node& count, Node& get) {
    const bool ownsAny = CurrentProfile().Wallet().GetCurrency(booster) > 0;
    count.SetActive(ownsAny);
    get.SetActive(!ownsAny);
}

}  // namespace

QUARN_DESCRIBE(BoosterPanel) {
    QUARN_FIELD(_boosterSystem, Required);
    QUARN_FIELD(_tutorialSystem, Required);
    QUARN_FIELD(_activePowerups, Required);
    QUARN_FIELD(_runPaused, Required);
    QUARN_FIELD(_isAlive, Required);
    QUARN_FIELD(_countdownActive, Required);
    QUARN_FIELD(_powerSystem, Required);
    QUARN_FIELD(_headstartsCountText, Required);
    QUARN_FIELD(_headstartsGetText, Required);
    QUARN_FIELD(_headstartGlow, Required);
    QUARN_FIELD(_headstartButtonAnimator, Required);
    QUARN_FIELD(_headstartSpeedometer, Required);
    QUARN_FIELD(_scoreBoostersCountText, Required);
    QUARN_FIELD(_scoreBoostersGetText, Required);
    QUARN_FIELD(_scoreBoosterGlow, Required);
    QUARN_FIELD(_scoreBoosterAnimator, Required);
    QUARN_FIELD(_scoreBoosterSpeedometer, Required);
    QUARN_FIELD(_headstartEndedEvent, Required);
    QUARN_FIELD(_boostersOpenWindowEvent, Required);
    QUARN_FIELD(_runPlayStateEntered, Required);
    QUARN_FIELD(_playerRevived, Required);
    QUARN_FIELD(_jetpackStarted, Required);
    QUARN_FIELD(_pogostickStarted, Required);
    QUARN_FIELD(_glowAlphaTarget);
    QUARN_FIELD(_initialDelay);
    QUARN_FIELD(_glowTime);
    QUARN_FIELD(_buttonInterval);
    QUARN_FIELD(_loopDelay);
    QUARN_METHOD(HandleOnHeadstartButtonPressed);
    QUARN_METHOD(HandleOnScoreBoosterButtonPressed);
}

void BoosterPanel::OnEnable() {
    _activePowerups->HeadstartTier->OnChanged.AddListener(this, &BoosterPanel::HandleHeadstartTierChanged);
    _activePowerups->ScoreBoosterTier->OnChanged.AddListener(this, &BoosterPanel::HandleScoreBoosterTierChanged);
    _tutorialSystem->TutorialCompleted.AddListener(this, &BoosterPanel::OfferBoosters);
    _headstartEndedEvent->AddListener(this, &BoosterPanel::UpdateSpeedometerVisibility);
    _boostersOpenWindowEvent->AddListener(this, &BoosterPanel::RefreshActiveBoosterPanels);
    _runPlayStateEntered->AddListener(this, &BoosterPanel::HandleOnRunPlayStateEntered);
    _playerRevived->AddListener(this, &BoosterPanel::OfferBoosters);
    _jetpackStarted->AddListener(this, &BoosterPanel::HandlePowerupPickedUp);
    _pogostickStarted->AddListener(this, &BoosterPanel::HandlePowerupPickedUp);
}

// Mirrors OnEnable. A channel that gains a listener there must also join the list here, or it
// would go on calling a disabled panel.
void BoosterPanel::OnDisable() {
    _activePowerups->HeadstartTier->OnChanged.RemoveListeners(this);
    _activePowerups->ScoreBoosterTier->OnChanged.RemoveListeners(this);
    _tutorialSystem->TutorialCompleted.RemoveListeners(this);
    for (EventChannel* channel : {_headstartEndedEvent, _boostersOpenWindowEvent, _runPlayStateEntered, _playerRevived,
                                  _jetpackStarted, _pogostickStarted}) {
        channel->RemoveListeners(this);
    }
}

// The tier listeners only hear of later changes, so the current tiers are read here once before
// the buttons are worked out. GameScreen calls this each time it prepares to show.
void BoosterPanel::Prepare() {
    _headstartSpeedometer->SetTier(_boosterSystem->HeadstartTier());
    _scoreBoosterSpeedometer->SetTier(_boosterSystem->ScoreBoosterTier());
    RefreshActiveBoosterPanels();
}

// Visibility goes first because it may clear the flags that decide whether the counters still need
// work. While either button shows, both counters are rewritten on every update, which is how a
// purchase or a use becomes visible.
void BoosterPanel::OnUpdate() {
    UpdateButtonVisibility();
    if (_showingHeadstart || _showingScoreBooster) UpdateCounters();
}

// The timer is checked again here because the button is withdrawn only on the next update, so a
// press can still arrive after the time has run out. An active jetpack blocks the head start but
// not the score booster.
void BoosterPanel::HandleOnHeadstartButtonPressed() {
    if (!CanUseBooster() || !WithinHeadstartTimer() || _powerSystem->IsJetpackPowerActive()) return;
    // The glow ends with the press itself, whether or not the booster system then accepts the use.
    StopGlow(_headstartGlowSequence, _headstartGlow);
    _boosterSystem->TryToUseHeadstart();
}

void BoosterPanel::HandleOnScoreBoosterButtonPressed() {
    if (!CanUseBooster() || !WithinBoosterTimer()) return;
    StopGlow(_scoreBoosterGlowSequence, _scoreBoosterGlow);
    _boosterSystem->TryToUseScoreBooster();
}

bool BoosterPanel::CanUseBooster() const {
    return !_runPaused->Value() && !_countdownActive->Value() && _isAlive->Value();
}

bool BoosterPanel::WithinHeadstartTimer() const { return _boosterSystem->HeadstartViewTimer() > 0.0f; }
bool BoosterPanel::WithinBoosterTimer() const { return _boosterSystem->ScoreBoosterViewTimer() > 0.0f; }

// Entering the play state can also happen well into a run, so the distance check keeps such an
// entry from restarting the timers. During the run tutorial the offer waits for TutorialCompleted
// instead.
void BoosterPanel::HandleOnRunPlayStateEntered() {
    if (!_tutorialSystem->IsRunTutorialActive() && IsEarlyInRun()) OfferBoosters();
}

// The head start is hidden in the booster system first, since the refresh reads its state back
// from there. The score booster's offer is only re-evaluated.
void BoosterPanel::HandlePowerupPickedUp() {
    _boosterSystem->HideHeadstart();
    RefreshActiveBoosterPanels();
}

void BoosterPanel::HandleHeadstartTierChanged(int tier) {
    _headstartSpeedometer->SetTier(tier);
    UpdateSpeedometerVisibility();
}

void BoosterPanel::HandleScoreBoosterTierChanged(int tier) {
    _scoreBoosterSpeedometer->SetTier(tier);
    UpdateSpeedometerVisibility();
}

// The timers must start before the refresh, which shows a button only while its timer is above
// zero.
void BoosterPanel::OfferBoosters() {
    _boosterSystem->StartHeadstartTimer();
    _boosterSystem->StartScoreBoosterTimer();
    RefreshActiveBoosterPanels();
}

// Sets both buttons from scratch, and is the one place that can turn them on. It looks only at the
// timers and at what can be had; a maxed booster or an active flight is left to
// UpdateButtonVisibility on the next update.
void BoosterPanel::RefreshActiveBoosterPanels() {
    ShowHeadstart(WithinHeadstartTimer() && CanBeHad(CurrencyType::HeadStarts));
    ShowScoreBooster(WithinBoosterTimer() && CanBeHad(CurrencyType::ScoreBoosters));
    if (IsEarlyInRun()) {
        if (_showingScoreBooster && !_boosterSystem->ScoreBoosterActive()) {
            StartGlow(_scoreBoosterGlowSequence, _scoreBoosterGlow, _initialDelay);
        }
        if (_showingHeadstart && !_boosterSystem->HeadstartActive()) {
            // The score booster's flag has to be settled by now, as it staggers the glows. With
            // the default values the head start glows after 1 + 1 = 2 seconds beside the score
            // booster, and after 1 second when it stands alone.
            const float delay = _initialDelay + (_showingScoreBooster ? _buttonInterval : 0.0f);
            StartGlow(_headstartGlowSequence, _headstartGlow, delay);
        }
    }
    UpdateCounters();
    UpdateSpeedometerVisibility();
}

// Each test begins with the _showing flag, so the animator and the glow are touched once when a
// button goes away and not on every update after that.
void BoosterPanel::UpdateButtonVisibility() {
    if (_showingHeadstart && (!WithinHeadstartTimer() || _boosterSystem->HeadstartMaxed() ||
                              _powerSystem->IsFlightPowerActive() || !CanBeHad(CurrencyType::HeadStarts))) {
        ShowHeadstart(false);
    }
    if (_showingScoreBooster &&
        (!WithinBoosterTimer() || _boosterSystem->ScoreBoosterMaxed() || !CanBeHad(CurrencyType::ScoreBoosters))) {
        ShowScoreBooster(false);
    }
    // No event announces the end of the score booster's timer, so it is polled here for as long as
    // the gauge is visible.
    if (_scoreBoosterSpeedometer->Visible() && !WithinBoosterTimer()) UpdateSpeedometerVisibility();
}

// Hiding also kills the glow, because its sequence loops without end and would otherwise keep
// running on a hidden button.
void BoosterPanel::ShowHeadstart(bool show) {
    _showingHeadstart = show;
    _headstartButtonAnimator->SetBool("Visible", show);
    if (!show) StopGlow(_headstartGlowSequence, _headstartGlow);
}

void BoosterPanel::ShowScoreBooster(bool show) {
    _showingScoreBooster = show;
    _scoreBoosterAnimator->SetBool("Visible", show);
    if (!show) StopGlow(_scoreBoosterGlowSequence, _scoreBoosterGlow);
}

void BoosterPanel::UpdateCounters() {
    ShowStock(CurrencyType::HeadStarts, *_headstartsCountText, *_headstartsGetText);
    ShowStock(CurrencyType::ScoreBoosters, *_scoreBoostersCountText, *_scoreBoostersGetText);
}

// Both gauges share one answer: either booster being active brings up the pair. The score booster
// counts only while its view timer runs, whereas an active head start counts regardless of its
// timer.
void BoosterPanel::UpdateSpeedometerVisibility() {
    const bool visible =
        _boosterSystem->HeadstartActive() || (_boosterSystem->ScoreBoosterActive() && WithinBoosterTimer());
    _headstartSpeedometer->SetVisible(visible);
    _scoreBoosterSpeedometer->SetVisible(visible);
}

void BoosterPanel::StartGlow(Tween& sequence, Image* glow, float delay) const {
    StopGlow(sequence, glow);
    sequence = Tweens::NewSequence(glow)
                   .Append(Tweens::Fade(glow, _glowAlphaTarget, _glowTime))
                   .Append(Tweens::Fade(glow, 0.0f, _glowTime))
                   .Append(Tweens::Fade(glow, _glowAlphaTarget, _glowTime))
                   .Append(Tweens::Fade(glow, 0.0f, _glowTime))
                   .AppendInterval(_loopDelay)
                   .SetLoops(Tween::Endless)
                   .SetDelay(delay)
                   .SetUnscaled();
}

void BoosterPanel::StopGlow(Tween& sequence, Image* glow) {
    sequence.Kill();
    // Killing the sequence can leave the image at any alpha between zero and the target, so it is
    // cleared by hand. The colour itself is kept.
    glow->SetColor(glow->GetColor().WithAlpha(0.0f));
}

}  // namespace Quarn::Corvane
