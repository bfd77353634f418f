/*
 * Takes one ad from play to its end and tells both the manager and the listener. A subclass
 * presents the ad and reports what the network says through the protected methods. The end report
 * that comes first closes the ad for the manager at once, while the listener's call goes through
 * the dispatcher; later ones change nothing.
 */
#include "ads/ad_objects.h"

#include "ads/ad_dispatcher.h"

namespace Quarn::Corvane {

void AbstractAd::Play(std::function<void()> onClose) {
    // Doubles as the mark that the ad is open, so it has to be set before PresentAd, which may
    // report an end right away.
    _onClose = std::move(onClose);
    _status = AdStatus::Loading;
    _watch.Restart();
    PresentAd();
}

void AbstractAd::OnShown() {
    // Moves on only from Loading, so a late report can't undo a result that is already set.
    if (_status == AdStatus::Loading) _status = AdStatus::Playing;
    _watch.Stop();
}

// The ad must be owned by a shared_ptr, or shared_from_this throws. The queued call holds that
// ownership because tellListener captures a bare this and the manager drops its pointer in the
// close callback below.
bool AbstractAd::End(std::function<void()> tellListener) {
    if (!_onClose) return false;
    AdDispatcher().Enqueue(
        [keepAlive = shared_from_this(), tellListener = std::move(tellListener)] { tellListener(); });
    Dispose();
    // Emptied before it is called, so that an end reported from inside the callback returns false.
    std::exchange(_onClose, nullptr)();
    return true;
}

void AbstractInterstitial::OnInterstitialClosed() {
    const auto tell = [this] {
        if (_listener) _listener->OnInterstitialClosed(_status);
    };
    if (!End(tell)) return;
    _logger.Info("Interstitial Closed");
    _status = AdStatus::Success;
}

void AbstractInterstitial::OnInterstitialFailure() {
    const auto tell = [this] {
        if (_listener) _listener->OnInterstitialWatchFailure();
    };
    if (!End(tell)) return;
    _logger.Error("Interstitial Failure");
    _status = AdStatus::Failure;
}

// Only records the reward and leaves the ad open. A close after it keeps Success and passes the
// placement on; a close without it turns the status to Failure.
void AbstractRewardedAd::OnRewardedAdSuccess(Placement placement) {
    _placement = std::move(placement);
    _status = AdStatus::Success;
}

void AbstractRewardedAd::OnRewardedAdClosed() {
    const auto tell = [this] {
        // Reads the status and placement when the queued call runs, not when it is queued.
        if (_listener) _listener->OnRewardedAdClosed(_status, _placement);
    };
    if (End(tell) && !_placement) _status = AdStatus::Failure;
}

void AbstractRewardedAd::OnRewardedAdFailure() {
    const auto tell = [this] {
        if (_listener) _listener->OnRewardedAdWatchFailure();
    };
    if (End(tell)) _status = AdStatus::Failure;
}

}  // namespace Quarn::Corvane
