/*
 * Plays interstitials for the home screen and decides when one may appear. The control first
 * checks that its slice is in front and that no navigation is queued. The helper then looks at the
 * loaded ad, the stored rewarded-video flag and the placement caps, and the ad object plays
 * through the ad manager and reports the end to its callback. A call that finds no loaded ad only
 * starts a request, so that ad can serve a later call.
 */
#include "ui/ads/interstitials.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/ad_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "platform/platform.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

bool BaseInterstitialAd::IsReady(const std::string& placementId) const {
    return AdManager::Instance().HasInterstitialReady(placementId);
}

void BaseInterstitialAd::RequestInterstitial(const std::string& placementId, RequestType type,
                                             CancellationToken token) {
    // The response can arrive after this listener is gone, so the lambda holds a Ref and tests it
    // before handing it to the ad manager.
    const auto create = [self = Ref(this), placementId](const AdResponse& response) {
        if (self && response.Status == ResponseStatus::Success) {
            AdManager::Instance().CreateInterstitial(placementId, self);
        }
    };
    AdManager::Instance().RequestInterstitial(placementId, type, std::move(token), create);
}

bool BaseInterstitialAd::TryPlayInterstitial(const std::string& placementId) {
    // The loaded ad may have been asked for by someone who is gone by now, so it is made anew for this listener.
    AdManager& ads = AdManager::Instance();
    const bool played = IsReady(placementId) && ads.Play(ads.CreateInterstitial(placementId, this));
    // The callback also runs when nothing played, so a caller waiting for it goes on either way.
    if (!played) NotifyDone();
    return played;
}

void BaseInterstitialAd::NotifyDone() const {
    // Runs a copy, so a callback that calls SetCallback does not destroy the function being
    // executed.
    if (const auto onDone = _onDone) onDone();
}

bool InterstitialsHelper::PrepareInterstitial(const std::string& placementId) {
    if (!AdManager::Instance().IsInitialized()) return false;
    if (_interstitialAd.IsReady(placementId)) return true;
    // Cancels the previous request and leaves a fresh source behind, whose token goes to the new
    // one.
    std::exchange(_tokenSource, {}).Cancel();
    _interstitialAd.RequestInterstitial(placementId, RequestType::Multiple, _tokenSource.Token());
    return false;
}

bool InterstitialsHelper::TryShowInterstitial(InterstitialLocation location) {
    const std::string placementId = EnumName(location);
    // PrepareInterstitial comes first because it also sends the request: an ad gets loaded even
    // when the flag or the caps then forbid showing one.
    return PrepareInterstitial(placementId) && Platform::Current().KeyValues().GetInt(BackFromAdWatchKey) == 0 &&
           AppManagers::AdPlacements().ShouldShowInterstitial(placementId) && TryShowPlacement(placementId);
}

bool InterstitialsHelper::TryShowPlacement(const std::string& placementId) {
    if (!_interstitialAd.TryPlayInterstitial(placementId)) return false;
    AppManagers::Analytics().LogEvent(InterstitialAdServedEvent().Configure(placementId, true));
    CurrentProfile().AdPlacement().InterstitialShownAt(AppCore::Time().ClientTime());
    return true;
}

QUARN_DESCRIBE(MainMenuInterstitialsControl) {
    QUARN_FIELD(_mainMenuSlice, Required);
    QUARN_FIELD(_viewsToIgnoreInterstitials);
}

InterstitialLocation MainMenuInterstitialsControl::GetInterstitialLocation() const {
    const std::vector<ViewConfig*> visited = Navigator().GetLastVisitedScreens(2);
    // An empty history gives an empty name, which matches neither constant and ends as
    // ReturnToMain.
    const std::string previous = visited.empty() ? "" : visited.back()->Name();
    if (previous == LoadingViewName) return InterstitialLocation::AppOpen;
    return previous == EndRunViewName ? InterstitialLocation::ReturnFromRun : InterstitialLocation::ReturnToMain;
}

bool MainMenuInterstitialsControl::AttemptShowInterstitial(InterstitialLocation location) {
    return Navigator().CurrentView() == _mainMenuSlice && !Navigator().HasNavigationQueued() && !_ignoreInterstitials &&
           _interstitialsHelper.TryShowInterstitial(location);
}

void MainMenuInterstitialsControl::HandleNavigationManagerGoBack() {
    for (const ViewConfig* view : Navigator().GetLastVisitedScreens(2)) {
        // One match among the screens is enough, and a later screen that does not match cannot
        // clear the flag.
        _ignoreInterstitials |= std::ranges::count(_viewsToIgnoreInterstitials, view) > 0;
    }
}

}  // namespace Quarn::Corvane
