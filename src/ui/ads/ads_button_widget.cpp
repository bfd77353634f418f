/*
 * Takes a rewarded-video button from its ad request to the result the owner hears of. Initialize()
 * picks the look and asks for an ad, and the answer is kept in _lastResponse. A tap on a ready ad
 * plays it at once; a tap made before the answer sets _hasRequestedToWatch, and OnAdResponse()
 * plays the ad when it comes. Closing the video counts the view, tells the owner and binds the
 * button again. Both the rewarded request and the interstitial that may follow hang on
 * _tokenSource, so Dismiss() cancels them together.
 */
#include "ui/ads/ads_button_widget.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/ad_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "online/connectivity/app_network.h"
#include "ui/framework/banners/user_warning.h"
#include "ui/framework/ui_helpers.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* ConnectionErrorKey = "ui.dropdown.connectionError";
constexpr const char* CheckSettingsKey = "ui.dropdown.checkSettings";

}  // namespace

QUARN_DESCRIBE(AdsButtonWidget) {
    QUARN_FIELD(_visualsRoot);
    QUARN_FIELD(_enabledState, Required);
    QUARN_FIELD(_disabledState, Required);
    QUARN_FIELD(_failureState, Required);
    QUARN_FIELD(_userWarningEvent, Required);
    QUARN_FIELD(_analyticsType);
}

void AdsButtonWidget::OnAwake() {
    // When an interstitial follows the video, success reaches the owner through this callback and
    // not from OnRewardedAdClosed().
    _continuationAd.SetCallback([this] { OnWatchedAdSuccess.Raise(); });
}

void AdsButtonWidget::OnEnable() {
    Base::OnEnable();
    AppCore::Network().OnChanged.AddListener(this, &AdsButtonWidget::Rebind);
    Rebind();
}

void AdsButtonWidget::OnDisable() {
    Base::OnDisable();
    Dismiss();
    AppCore::Network().OnChanged.RemoveListeners(this);
}

// Does nothing before the first Initialize(), nor while a video is open: a network change would
// otherwise dismiss the state that the video's result still needs.
void AdsButtonWidget::Rebind() {
    if (_adPlacement && !_isWatching) Initialize(_adPlacement, _requestType);
}

void AdsButtonWidget::Initialize(std::shared_ptr<AdPlacementData> data, RequestType requestType) {
    _adPlacement = std::move(data);
    _requestType = requestType;
    _screenNumber = UIHelper::TryGetScreenNumber();
    if (AppManagers::AdPlacements().IsAdPlacementCapped(_adPlacement.get())) {
        Dismiss();
        return SetState(AdVisualState::Hidden);
    }
    const bool isOnline = AppCore::Network().IsAvailable();
    // The look comes before the request because a hidden button's node is inactive, and
    // IsActiveAndEnabled() below would then fail. Under an inactive parent no request is made
    // here; OnEnable() binds again later.
    SetState(isOnline ? AdVisualState::Active : AdVisualState::Failure);
    // Showing the button may have enabled it, and so made a request already.
    Dismiss();
    if (isOnline && IsActiveAndEnabled()) Request();
}

void AdsButtonWidget::SetState(AdVisualState state) {
    GetNode()->SetActive(state != AdVisualState::Hidden);
    if (_visualsRoot) {
        for (Node* look : _visualsRoot->Children()) look->SetActive(false);
    }
    _enabledState->SetActive(state == AdVisualState::Active);
    _disabledState->SetActive(state == AdVisualState::Inactive);
    _failureState->SetActive(state == AdVisualState::Failure);
    OnStateChanged.Raise(state);
}

void AdsButtonWidget::Dismiss() {
    // The fresh source goes in before the old one is cancelled, so the next Request() gets a live
    // token.
    std::exchange(_tokenSource, {}).Cancel();
    _lastResponse.reset();
    ResetInteraction();
}

void AdsButtonWidget::ResetInteraction() {
    _inputBlock.Release();
    _blocking.Stop();
    _hasRequestedToWatch = false;
}

void AdsButtonWidget::StartBlocking() {
    // The earlier routine is stopped so that its release cannot cut the new hold short. If a tap
    // blocks input at 0 s and the ad starts at 0.6 s, the hold lasts until about 1.6 s, not 1 s.
    _blocking.Stop();
    _blocking = StartRoutine(BlockBriefly());
}

Routine AdsButtonWidget::BlockBriefly() {
    _inputBlock = BusyGuard::Input();
    co_await RealSeconds(DelayDismissInteractionBlockerTime);
    _inputBlock.Release();
}

void AdsButtonWidget::Request() {
    AdManager::Instance().RequestRewardedAd(_adPlacement->AdPlacementID, _requestType, _tokenSource.Token(),
                                            [self = Ref(this)](const AdResponse& response) {
                                                if (self) self->OnAdResponse(response.Status);
                                            });
    // Decided when the ad is requested, so that the interstitial can load alongside the video;
    // OnRewardedAdClosed() reads the result.
    _hasContinuation = AppManagers::AdPlacements().IsRviEnabled(*_adPlacement);
    if (_hasContinuation) {
        _continuationAd.RequestInterstitial(_adPlacement->RviPlacementId, RequestType::Multiple, _tokenSource.Token());
    }
}

void AdsButtonWidget::OnAdResponse(ResponseStatus status) {
    _lastResponse = status;
    if (!IsReadyToPlay()) {
        ResetInteraction();
        SetState(AdVisualState::Failure);
        OnAdRequestFailure.Raise();
        return;
    }
    SetState(AdVisualState::Active);
    OnAdAvailable.Raise();
    if (_hasRequestedToWatch && !_isWatching) PlayAd();
}

void AdsButtonWidget::Clicked() {
    Base::Clicked();
    // One of the last two flags is set while a tap waits for its ad or a video is open, so tapping
    // again cannot start a second one.
    if (IsDisabled() || !_adPlacement || _hasRequestedToWatch || _isWatching) return;
    // Another button's video that was left early takes a moment to close, in case its reward is late.
    if (AdManager::Instance().IsAdActive()) return;
    if (!AppCore::Network().IsAvailable()) {
        Dismiss();
        SetState(AdVisualState::Failure);
        const LocalizationManager& texts = AppManagers::Localization();
        _userWarningEvent->Raise({texts.GetString(ConnectionErrorKey), texts.GetString(CheckSettingsKey)});
        return;
    }
    _hasRequestedToWatch = true;
    OnAdRequestedManually.Raise();
    LogEvent(RewardedAdClickedEvent().ConfigureGeneric(IsReadyToPlay(), _screenNumber));
    if (IsReadyToPlay()) return PlayAd();

    SetState(AdVisualState::Inactive);
    // With no answer yet the request is still pending, and OnAdResponse() will play the ad.
    if (!_lastResponse) return StartBlocking();
    Dismiss();
    Request();
}

void AdsButtonWidget::PlayAd() {
    StartBlocking();
    _isWatching = true;
    OnAdStarted.Raise();
    AdManager& ads = AdManager::Instance();
    // If Play() refuses, the listener's own failure handler is used, so _isWatching does not stay
    // set.
    if (!ads.Play(ads.CreateRewardedAd(_adPlacement->AdPlacementID, this))) OnRewardedAdWatchFailure();
}

void AdsButtonWidget::OnRewardedAdClosed(RewardedAdStatus status, const std::optional<Placement>&) {
    _isWatching = false;
    _lastResponse.reset();
    ResetInteraction();
    const bool isCompleted = status == RewardedAdStatus::Success;
    // The view is counted before the owner is told and before Rebind(), which hides the button if
    // this view reached the cap.
    if (isCompleted) AppManagers::AdPlacements().NotifyAdShown(*_adPlacement);
    LogEvent(RewardedAdServedEvent().ConfigureGeneric(isCompleted, _screenNumber));

    const Ref<AdsButtonWidget> alive = this;
    if (!isCompleted) {
        OnWatchedAdFailure.Raise();
    } else if (_hasContinuation) {
        _continuationAd.TryPlayInterstitial(_adPlacement->RviPlacementId);
    } else {
        OnWatchedAdSuccess.Raise();
    }
    // The owner may have hidden or destroyed the button in answer.
    if (alive && IsActiveAndEnabled()) Rebind();
}

void AdsButtonWidget::OnRewardedAdWatchFailure() {
    AppLegacyLoggers::Instance().Ads.ErrorFormat(
        "Error encountered when trying to watch rewarded ad for placement {0}.", _adPlacement->AdPlacementID);
    _isWatching = false;
    // Storing a failed answer, not an empty one, makes the next tap ask for a new ad; an empty one
    // would make it wait for an answer that is not coming.
    _lastResponse = ResponseStatus::Cancel;
    ResetInteraction();
    SetState(AdVisualState::Failure);
    OnWatchedAdFailure.Raise();
}

void AdsButtonWidget::LogEvent(RewardedAdEvent& event) const {
    const std::string& placement = _adPlacement->AdPlacementID;
    switch (_analyticsType) {
        case AdsButtonAnalyticsType::DailyVideo:
            return AppManagers::Analytics().LogEvent(event.ConfigureAsDaily(placement));
        case AdsButtonAnalyticsType::Revive:
            return AppManagers::Analytics().LogEvent(event.ConfigureAsRevive(placement));
        default:
            return AppManagers::Analytics().LogEvent(event.ConfigureAsDefault(placement));
    }
}

}  // namespace Quarn::Corvane
