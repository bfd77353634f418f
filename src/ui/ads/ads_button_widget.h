#pragma once

#include <memory>
#include <optional>

#include "ads/ad_objects.h"
#include "ads/ad_requests.h"
#include "ui/ads/interstitials.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

class RewardedAdEvent;
class EventChannelUserWarning;
struct AdPlacementData;

QUARN_ENUM(AdVisualState,
           Active,    // An ad is there, or is being asked for.
           Inactive,  // Tapped, and waiting for the ad.
           Failure,   // No ad, or no network.
           Hidden);   // Capped.

QUARN_ENUM(AdsButtonAnalyticsType, Default, DailyVideo, Revive);

/// The button for watching a rewarded video. It counts the view; its owner grants the reward.
/// The template is ui/widgets/ad_button.
class AdsButtonWidget : public QUARNButton, public IRewardedAdListener {
    QUARN_OBJECT(AdsButtonWidget, QUARNButton)

public:
    static constexpr float DelayDismissInteractionBlockerTime = 1.0f;  ///< Real seconds.

    /// Binds the button to a placement and asks for its ad. Without one, or when it is capped, the button hides.
    void Initialize(std::shared_ptr<AdPlacementData> data, RequestType requestType);
    void Hide() { SetState(AdVisualState::Hidden); }
    /// Acts as if tapped.
    void FakeClick() { Clicked(); }
    /// Cancels the pending request.
    void Dismiss();
    bool IsReadyToPlay() const { return _lastResponse == ResponseStatus::Success; }
    void ResetInteraction();

    /// Watched to the end, and any interstitial that follows is over.
    Event<> OnWatchedAdSuccess;
    Event<> OnWatchedAdFailure;
    Event<> OnAdStarted;
    Event<> OnAdAvailable;
    Event<> OnAdRequestFailure;
    Event<> OnAdRequestedManually;
    Event<AdVisualState> OnStateChanged;

protected:
    void Clicked() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardedAdClosed(RewardedAdStatus status, const std::optional<Placement>& placement) override;
    void OnRewardedAdWatchFailure() override;

    void Rebind();
    void SetState(AdVisualState state);
    void Request();
    void OnAdResponse(ResponseStatus status);
    void PlayAd();
    Routine BlockBriefly();
    void StartBlocking();
    void LogEvent(RewardedAdEvent& event) const;

    Ref<Node> _visualsRoot;
    Ref<Node> _enabledState;
    Ref<Node> _disabledState;
    Ref<Node> _failureState;
    Ref<EventChannelUserWarning> _userWarningEvent;
    AdsButtonAnalyticsType _analyticsType = AdsButtonAnalyticsType::Default;

    std::shared_ptr<AdPlacementData> _adPlacement;
    RequestType _requestType = RequestType::Single;
    int _screenNumber = 0;
    CancellationSource _tokenSource;
    std::optional<ResponseStatus> _lastResponse;
    BaseInterstitialAd _continuationAd;
    RoutineHandle _blocking;
    BusyGuard _inputBlock;  ///< This button's own hold: a navigation may be holding the blocker too.
    bool _hasContinuation = false;
    bool _hasRequestedToWatch = false;
    bool _isWatching = false;
};

}  // namespace Quarn::Corvane
