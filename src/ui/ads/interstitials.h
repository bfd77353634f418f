#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_objects.h"
#include "ads/ad_requests.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class ViewConfig;

/// Where the player comes from. The names are the ids of the interstitial placements.
QUARN_ENUM(InterstitialLocation, AppOpen, ReturnFromRun, ReturnToMain, BeforeEndRun);

/// Asks for, plays and finishes one interstitial at a time.
class BaseInterstitialAd : public IInterstitialListener, public Tracked {
public:
    /// Called when an ad has closed or failed, and when there was none to play.
    void SetCallback(std::function<void()> onAdDone) { _onDone = std::move(onAdDone); }
    bool IsReady(const std::string& placementId) const;
    void RequestInterstitial(const std::string& placementId, RequestType type, CancellationToken token);
    bool TryPlayInterstitial(const std::string& placementId);

private:
    void OnInterstitialClosed(InterstitialStatus) override { NotifyDone(); }
    void OnInterstitialWatchFailure() override { NotifyDone(); }
    void NotifyDone() const;

    std::function<void()> _onDone;
};

/// The interstitial of the home screen.
class InterstitialsHelper {
public:
    /// Set while the home screen has just shown a rewarded video.
    static constexpr const char* BackFromAdWatchKey = "BackFromAdWatchKey";

    /// Shows one if it is loaded and the caps allow it. When none is loaded it asks for one, for the next time.
    bool TryShowInterstitial(InterstitialLocation location);
    /// Shows and counts, whatever the caps.
    bool TryShowPlacement(const std::string& placementId);

private:
    bool PrepareInterstitial(const std::string& placementId);

    BaseInterstitialAd _interstitialAd;
    CancellationSource _tokenSource;
};

class MainMenuInterstitialsControl : public Component {
    QUARN_OBJECT(MainMenuInterstitialsControl, Component)

public:
    static constexpr const char* LoadingViewName = "012_Loading";
    static constexpr const char* EndRunViewName = "810_EndRun";

    /// Reads the navigation history, so take it before that is cleared.
    InterstitialLocation GetInterstitialLocation() const;
    bool AttemptShowInterstitial(InterstitialLocation location);
    void HandleNavigationManagerGoBack();

private:
    Ref<ViewConfig> _mainMenuSlice;
    std::vector<Ref<ViewConfig>> _viewsToIgnoreInterstitials;
    bool _ignoreInterstitials = false;
    InterstitialsHelper _interstitialsHelper;
};

}  // namespace Quarn::Corvane
