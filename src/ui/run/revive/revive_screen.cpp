/*
 * Runs the offer to revive with keys or a video against a countdown that ends the run.
 * `PrepareShow` sets up what is offered, `UpdateSlice` advances the countdown, and the outcome
 * comes from `Dismiss`, `ReviveWithKeys` or `BeginRevive`, which check `IsDecided()` before they
 * act. The timer, the key purchase and the video share `_countdownPaused`, which stops the clock
 * and also blocks `ReviveWithKeys`. Subclasses fill in the bonus through virtual hooks.
 */
#include "ui/run/revive/revive_screen.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "analytics/analytics_event_controller.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/revive/run_revive_state_info.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/run/revive/revive_hint_displays.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunReviveScreen) {
    QUARN_FIELD(_timerSceneObjects);
    QUARN_FIELD(_timerImage, Required);
    QUARN_FIELD(_useKeysButtonText, Required);
    QUARN_FIELD(_keyCountText, Required);
    QUARN_FIELD(_keysButton, Required);
    QUARN_FIELD(_adStatusButton, Required);
    QUARN_FIELD(_defaultHeadlineRoot, Required);
    QUARN_FIELD(_outsideHitBox, Required);
    QUARN_FIELD(_offer, Required);
    QUARN_FIELD(_reviveHintDisplay);
    QUARN_FIELD(_hintRoot, Required);
    QUARN_FIELD(_reviveEvent, Required);
    QUARN_FIELD(_playerStartedReviveAdEvent, Required);
    QUARN_FIELD(_gameReviveAdWatchSuccessEvent, Required);
    QUARN_FIELD(_gameReviveAdWatchFailureEvent, Required);
    QUARN_FIELD(_endRunEvent, Required);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_FIELD(_reviveSystem, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_FIELD(_analyticsEventController, Required);
    QUARN_FIELD(_bonusAnimations);
    QUARN_FIELD(_bonusAnimationDelay);
    QUARN_METHOD(ReviveWithKeys);
    QUARN_METHOD(StartWatchAd);
}

namespace {

// Both pointers are dereferenced unchecked, so the run configuration with its revive costs has to
// be loaded before the screen is shown.
const ReviveCostsData& Costs() { return *GameDataManager::Instance().RunConfiguration()->ReviveCosts; }

}  // namespace

void RunReviveScreen::PrepareShow() {
    Slice::PrepareShow();
    _backHandlingEvent->AddListener(&_listening, [this] { UserClickOutside(); });
    _outsideHitBox->OnClick.AddListener(&_listening, [this] { UserClickOutside(); });

    _timerImage->SetFillAmount(1.0f);
    // These two are defaults, which `SetupVideo` replaces when there is a bonus.
    _timeToAutoDismiss = Costs().ReviveTime;
    _delayForUserDismiss = Costs().MinTimeToDismiss;

    _stateInfo = TryGetState<RunReviveStateInfo>();
    // The bonus has to be stored before `HasBonus()` is asked below. The keys are set up before
    // the video because `SetNoActiveBonus` may hide the button that `SetupKeys` shows.
    if (_stateInfo) {
        _activeBonus = _stateInfo->Bonus;
        SetupKeys();
    }
    _choiceInfo.KeyReviveOffered = !_stateInfo || _stateInfo->ReviveForKeys;
    _choiceInfo.AdReviveOffered = !_stateInfo || _stateInfo->ReviveForAds;
    _choiceInfo.BonusReviveOffered = HasBonus();

    if (_choiceInfo.AdReviveOffered) {
        SetupVideo();
    } else {
        SetNoActiveBonus();
        SetNoActiveAds();
        _adStatusButton->Hide();
    }
    if (!_choiceInfo.KeyReviveOffered) SetNoKeyRevive();
    UpdateReviveHint();
    // While the back key does nothing, a press that lands on one of the offer's buttons is no press at all, however
    // late it is let go.
    _offer->SetInteractable(!IsHoldingInputOff());
}

void RunReviveScreen::SetupKeys() {
    _keysButton->SetActive(_stateInfo->ReviveForKeys);
    _keyCountText->SetText(ToFormattedNumber(_stateInfo->CurrentKeys));
    _useKeysButtonText->SetText(ToFormattedNumber(_stateInfo->KeyCost));
    CurrentProfile().Wallet().OnCurrencyUpdated.AddListener(&_listening, [this] { UpdateKeyCount(); });
}

// The ad listeners hang on a token of their own, apart from `_listening`. A failed request and a
// failed video are handled alike, and without a bonus the default times stay.
void RunReviveScreen::SetupVideo() {
    AdsButtonWidget& button = *_adStatusButton;
    button.Initialize(AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::ReviveWithAdsID),
                      RequestType::Single);
    button.OnAdRequestedManually.AddListener(&_listeningToAd, [this] { _countdownPaused = true; });
    button.OnAdStarted.AddListener(&_listeningToAd, [this] { OnAdStarted(); });
    button.OnWatchedAdSuccess.AddListener(&_listeningToAd, [this] { OnAdWatchedSuccess(); });
    button.OnWatchedAdFailure.AddListener(&_listeningToAd, [this] { OnAdWatchedFailure(); });
    button.OnAdRequestFailure.AddListener(&_listeningToAd, [this] { OnAdWatchedFailure(); });

    if (!HasBonus()) return SetNoActiveBonus();
    _timeToAutoDismiss = _activeBonus->ReviveTimeoutOverride();
    _delayForUserDismiss = _activeBonus->ReviveDelayBeforeInputOverride();
    SetupBonusInformation();
    _waitToPlayBonusRoutine = StartRoutine(PlayBonusAnimation());
}

void RunReviveScreen::PrepareHide() {
    Slice::PrepareHide();
    _waitToPlayBonusRoutine.Stop();
    CancelAd();
    _listening.Reset();
}

void RunReviveScreen::UpdateSlice() {
    Slice::UpdateSlice();
    _outsideClickTime += Time::UnscaledDeltaTime();
    _offer->SetInteractable(!IsHoldingInputOff());
    if (_countdownPaused || IsDecided()) return;

    // Decided before the division, so a limit of 0 does not divide by zero. With 2 of 5 seconds
    // gone the image is filled to 0.6. Time is added after the check, so the frame that crosses
    // the limit still runs as usual and the next one dismisses.
    const bool isOver = _autoDismissTime >= _timeToAutoDismiss;
    _timerImage->SetFillAmount(isOver ? 0.0f : 1.0f - _autoDismissTime / _timeToAutoDismiss);
    _autoDismissTime += Time::UnscaledDeltaTime();
    if (isOver) Dismiss();
}

bool RunReviveScreen::HasBonus() const { return _activeBonus && _activeBonus->HasBonus(); }

void RunReviveScreen::UpdateReviveHint() {
    if (!_reviveHintDisplay) return;
    const bool hasHint = _reviveSystem->HasMilestoneHint();
    _hintRoot->SetActive(hasHint);
    _defaultHeadlineRoot->GetNode()->SetActive(!hasHint);
    _reviveHintDisplay->SetActive(hasHint);
    // Comes after `SetActive`, because `SetData` hides the hint again if the provider is null.
    if (hasHint) _reviveHintDisplay->SetData(_reviveSystem->CurrentMilestoneProvider());
}

void RunReviveScreen::ForceHeadlineNoHint(std::string_view text) {
    _defaultHeadlineRoot->GetNode()->SetActive(true);
    _defaultHeadlineRoot->SetText(text);
    _hintRoot->SetActive(false);
}

void RunReviveScreen::UpdateKeyCount() {
    _keyCountText->SetText(ToFormattedNumber(AppManagers::CoreRunner().GetAvailableKeysForUse()));
}

// With a hint, the bonus waits no longer than the default countdown: a delay of 8 with a
// `ReviveTime` of 5 gives 5. Without one it starts with no delay.
float RunReviveScreen::GetBonusAnimationDelay() const {
    return _reviveSystem->HasMilestoneHint() ? std::min(_bonusAnimationDelay, Costs().ReviveTime) : 0.0f;
}

Routine RunReviveScreen::PlayBonusAnimation() {
    co_await RealSeconds(GetBonusAnimationDelay());
    OnBonusAnimationPlay();
    for (const auto& animation : _bonusAnimations) animation->Play();
}

// The pause also makes `ReviveWithKeys` return early, so after a ladder's first video no keys are
// charged on top.
void RunReviveScreen::DisableCountdown() {
    _countdownPaused = true;
    for (const auto& node : _timerSceneObjects) node->SetActive(false);
}

void RunReviveScreen::UserClickOutside() {
    // The back key also reaches this from the key shop above it, and from a video.
    if (IsHoldingInputOff() || !IsInCurrentView() || AdManager::Instance().IsAdActive()) return;
    OnUserClickOutside();
}

void RunReviveScreen::Dismiss() {
    if (IsDecided()) return;
    // Set before the report, the ad's cancellation and the event, since any of these may call back
    // into this screen.
    _dismissed = true;
    HandleReviveChoice(ReviveChoiceType::None, false);
    CancelAd();
    _endRunEvent->Raise();
}

// The pause makes a second press return early. With a cost of 4 and 1 key at hand `missing` is 3,
// so the purchase flow opens and its end comes back through `HandlePurchaseFlowComplete`. Keys are
// consumed only once the balance covers the cost.
void RunReviveScreen::ReviveWithKeys() {
    if (_countdownPaused || IsDecided()) return;
    _countdownPaused = true;

    CoreRunnerManager& runner = AppManagers::CoreRunner();
    const int cost = _stateInfo ? _stateInfo->KeyCost : _reviveSystem->ReviveCost();
    if (const int missing = cost - runner.GetAvailableKeysForUse(); missing > 0) {
        _notEnoughCurrencySystem->Show(CurrencyType::Keys, missing,
                                       Delegate<bool>(this, &RunReviveScreen::HandlePurchaseFlowComplete));
        return;
    }
    _revived = true;
    CancelAd();
    runner.ConsumeKeys(cost);
    _analyticsEventController->NotifyRevivePurchasedWithKeys(_reviveSystem->ReviveCost());
    _reviveSystem->OnRevivedWithCurrency();
    _reviveEvent->Raise();
    HandleReviveChoice(ReviveChoiceType::Key, true);
}

void RunReviveScreen::HandlePurchaseFlowComplete(bool success) {
    // Has to be lifted before the retry, which returns at once while paused. The retry checks the
    // balance anew, so the purchase flow opens again if keys are still missing.
    _countdownPaused = false;
    _notEnoughCurrencySystem->Dismiss(true);
    if (success) ReviveWithKeys();
}

void RunReviveScreen::StartWatchAd() { _adStatusButton->FakeClick(); }

void RunReviveScreen::OnAdStarted() {
    _countdownPaused = true;
    if (ShouldRaiseAdEvents()) _playerStartedReviveAdEvent->Raise();
}

// A failure decides nothing: it is reported as a video choice without a revive, and the countdown
// goes on from where it stopped, so 3 of 5 seconds used leave 2. Later videos of a ladder return
// early, which keeps its countdown off.
void RunReviveScreen::OnAdWatchedFailure() {
    // A request made in the background may also fail while the player is buying keys.
    if (!ShouldRaiseAdEvents() || !IsInCurrentView()) return;
    _gameReviveAdWatchFailureEvent->Raise();
    _countdownPaused = false;
    HandleReviveChoice(VideoChoice(), false);
}

// The ladder's close button and its last video both lead here, and the check drops a call that
// comes after the decision.
void RunReviveScreen::BeginRevive() {
    if (IsDecided()) return;
    _revived = true;
    _reviveSystem->OnRevivedWithAd();
    _gameReviveAdWatchSuccessEvent->Raise();
    HandleReviveChoice(VideoChoice(), true);
}

// `_choiceInfo` still holds the offered flags from `PrepareShow`. It is passed by reference, so
// what `NotifyAnalytics` writes into it is there again at the next choice, such as a dismissal
// after a failed video.
void RunReviveScreen::HandleReviveChoice(ReviveChoiceType choice, bool revived) {
    _choiceInfo.Choice = choice;
    _choiceInfo.Revived = revived;
    NotifyAnalytics(*_analyticsEventController, _choiceInfo);
}

}  // namespace Quarn::Corvane
