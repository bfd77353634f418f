/*
 * Plays the part of an ad network inside the game. AdSdk::Show uses up a loaded ad, puts a
 * placeholder on the screen and turns its events into signals, which Report posts to the main
 * thread. The placeholder counts down in OnUpdate, raises OnSuccess from Finish unless it is set
 * to fail, and stays until Close. A rewarded video starts loading at Init and again after each
 * use, while an interstitial has to be loaded by the caller.
 */
#include "platform/standins/ad_sdk.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"

namespace Quarn {

// Show, OnUpdate and Finish use these references without a null check, so the prefab has to fill
// them.
QUARN_DESCRIBE(PlaceholderAd) {
    QUARN_FIELD(_timer, Required);
    QUARN_FIELD(_leaveHint, Required);
    QUARN_FIELD(_closeHint, Required);
    QUARN_FIELD(_whenFinished, Required);
}

PlaceholderAd* PlaceholderAd::Show(Options options) {
    PlaceholderAd* ad = Instantiate(Resources::Load<PlaceholderAd>("ads/placeholder"));
    Scenes::KeepAcrossScenes(ad->GetNode());
    ad->GetComponent<Canvas>()->SetSortingOrder(options.sortingOrder);
    ad->_leaveHint->SetActive(options.givesReward);
    ad->_closeHint->SetActive(!options.givesReward);
    // Moved last, because the lines above still read `options`.
    ad->_options = std::move(options);
    return ad;
}

void PlaceholderAd::OnUpdate() {
    // Tested before `_isFinished`, so that a finished ad can still be closed this way.
    if (Input::KeyDown(Key::LeftControl) || Input::BackPressed()) return Close();
    if (_isFinished) return;
    _elapsed += Time::UnscaledDeltaTime();
    if (_elapsed >= _options.duration) return Finish();
    // Rounding up keeps the count from showing 0 while the ad runs: with a duration of 3 and 2.2
    // elapsed, the remaining 0.8 shows as 1.
    _timer->SetText(fmt::format("{0} will finish in {1:.0f}", _options.name, std::ceil(_options.duration - _elapsed)));
}

void PlaceholderAd::Finish() {
    _isFinished = true;
    _timer->SetText(_options.name + (_options.fails ? " has failed" : " is finished"));
    _timer->SetColor(_options.fails ? Color::Red : Color::Green);
    _leaveHint->SetActive(false);
    _closeHint->SetActive(false);
    _whenFinished->SetActive(true);
    if (!_options.fails) {
        OnSuccess.Raise();
    } else if (_options.closesOnFailure) {
        Close();
    }
}

void PlaceholderAd::Close() {
    // A second tap or key press may arrive once the node is doomed. Returning here keeps OnClosed
    // to one raise per ad.
    if (GetNode()->IsDoomed()) return;
    Destroy(GetNode());
    GetNode()->SetActive(false);
    OnClosed.Raise();
}

void AdSdk::Init(std::string key, std::vector<std::string> units) {
    appKey = std::move(key);
    adUnits = std::move(units);
    privacyCalls.emplace_back("Init");
    LoadRewardedVideo();
}

void AdSdk::EnableFacebookLimitedDataUse(bool enabled) {
    facebookLimitedDataUse = enabled;
    privacyCalls.push_back(fmt::format("EnableLDU({})", enabled));
}

void AdSdk::SetAdColonyConsent(bool consent, bool childDirected) {
    adColonyConsent = consent;
    adColonyChildDirected = childDirected;
    privacyCalls.push_back(fmt::format("SetAdColonyConsent({}, {})", consent, childDirected));
}

Task<> AdSdk::LoadRewardedVideo() {
    // The wait keeps the event out of the caller's own frame, so in Show the change to false is
    // raised before the next true. Without fill, the video stays unavailable until `hasFill` is
    // set.
    co_await NextFrame();
    co_await WaitUntil([this] { return hasFill; });
    _isRewardedVideoAvailable = true;
    OnRewardedVideoAvailabilityChanged.Raise(true);
}

void AdSdk::Show(Unit unit, const std::string& placement) {
    const auto report = [this, unit, placement](Signal::Kind kind) { Report({unit, kind, placement}); };
    const bool isRewarded = unit == Unit::RewardedVideo;
    // Reads the flag and clears it in one step, so each load serves one show. A second call before
    // the next load reports Failed.
    if (!std::exchange(isRewarded ? _isRewardedVideoAvailable : _isInterstitialReady, false)) {
        return Report({unit, Signal::Failed, placement, "No ad is loaded.", NoAdLoadedErrorCode});
    }
    if (isRewarded) {
        OnRewardedVideoAvailabilityChanged.Raise(false);
        LoadRewardedVideo();
    }
    // By now the loaded ad is used up and a new rewarded video requested. The override has to
    // report Opened, Closed and the rest itself.
    if (showOverride) return showOverride(unit, placement);

    PlaceholderAd* ad = PlaceholderAd::Show({.givesReward = isRewarded});
    if (isRewarded) {
        // Closing early raises OnClosed without OnSuccess, so it reports Closed and no Rewarded.
        // After a full run Rewarded is reported first, since Finish raises OnSuccess while the ad
        // is still open.
        ad->OnSuccess.AddListener(this, [this, unit, placement] {
            Report({.unit = unit,
                    .kind = Signal::Rewarded,
                    .placement = placement,
                    .rewardName = "reward",
                    .rewardAmount = 1});
        });
    }
    ad->OnClosed.AddListener(this, [report] { report(Signal::Closed); });
    report(Signal::Opened);
    Report(
        {.unit = unit, .kind = Signal::Impression, .placement = placement, .impression = Impression(unit, placement)});
}

AdSdk::ImpressionRecord AdSdk::Impression(Unit unit, const std::string& placement) {
    ImpressionRecord record{.auctionId = fmt::format("stand-in-{}", ++_impressions),
                            .adUnit = unit == Unit::RewardedVideo ? "rewarded_video" : "interstitial",
                            .adNetwork = "stand-in",
                            .instanceName = "Placeholder",
                            .instanceId = "0",
                            .placement = placement,
                            .revenue = 0.0,
                            .precision = "estimated"};
    record.allData = fmt::format(R"({{"auctionId":"{}","adUnit":"{}","adNetwork":"{}","instanceName":"{}",)"
                                 R"("instanceId":"{}","placement":"{}","revenue":0,"precision":"{}"}})",
                                 record.auctionId, record.adUnit, record.adNetwork, record.instanceName,
                                 record.instanceId, record.placement, record.precision);
    return record;
}

void AdSdk::ValidateIntegration() const {
    EngineLog::Info("ads", "The ad SDK is a stand-in, set up for {} ad units.", adUnits.size());
}

void AdSdk::Report(Signal signal) {
    // The lambda holds `_self` in place of `this`, and tests it when it runs, because the service
    // may be gone by then.
    PostToMainThread([self = _self, signal = std::move(signal)] {
        if (self) self->OnSignal.RaiseGuarded(signal);
    });
}

}  // namespace Quarn
