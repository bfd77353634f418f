#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "ads/ad_configuration.h"
#include "ads/ad_objects.h"
#include "ads/ad_requests.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "profile/models/data_consent_model.h"

namespace Quarn::Corvane {

struct ImpressionData;

class AdManagerNotInitialized : public std::logic_error {
public:
    AdManagerNotInitialized() : logic_error("AdManager is not initialized.") {}
};

/// The one way to ads. Until it is initialized every placement is capped and no ad is active; what needs the
/// provider throws `AdManagerNotInitialized`.
class AdManager : public Tracked {
public:
    using AdUnit = ClientCappingConditionalList::AdUnit;

    AdManager();
    ~AdManager();
    static AdManager& Instance();

    /// Logs what is wrong and stays uninitialized; only the provider's own failure is thrown.
    void Initialize(const Log& logger, const AdUserData& user);
    bool IsInitialized() const { return _provider != nullptr; }
    const Log& Logger() const { return _logger; }
    void SetUserConsent(bool consentGiven);
    void ValidateIntegration();

    /// The player's answer to the platform's tracking prompt, a frame later; `NotSupported` on this platform. Needs
    /// no initialization.
    static Task<ATTrackingManagerAuthorizationStatus> RequestATTrackingAuthorization(CancellationToken token,
                                                                                     bool force = false);

    /// Whether an ad of either kind is on screen, from its play until its close reaches the game. The back key and
    /// the run's pause on losing focus leave it alone meanwhile.
    bool IsAdActive() const;
    bool IsAdPlaying() const { return IsAdActive(); }
    bool IsInterstitialCapped(const std::string& placementName) const {
        return IsCapped(AdUnit::Interstitial, placementName);
    }
    bool IsRewardedAdCapped(const std::string& placementName) const {
        return IsCapped(AdUnit::RewardedAd, placementName);
    }
    bool IsPlacementClientCapped(AdUnit adUnit, const std::string& placementName) const;

    // Request, create on success, play. Creating replaces an unplayed ad of the same placement.
    void RequestInterstitial(std::string placement, RequestType type, CancellationToken token,
                             AdRequest::Callback onResponse);
    std::shared_ptr<AbstractInterstitial> CreateInterstitial(const std::string& placementName,
                                                             IInterstitialListener* listener);
    bool HasInterstitialReady(const std::string& placementName) const {
        return _loadedInterstitials.contains(placementName);
    }
    bool PlayLoadedInterstitial(const std::string& placementName);

    void RequestRewardedAd(std::string placement, RequestType type, CancellationToken token,
                           AdRequest::Callback onResponse);
    std::shared_ptr<AbstractRewardedAd> CreateRewardedAd(const std::string& placementName,
                                                         IRewardedAdListener* listener);
    bool HasRewardedVideoReady(const std::string& placementName) const {
        return _loadedRewardedVideos.contains(placementName);
    }
    bool PlayLoadedRewardedVideo(const std::string& placementName);

    /// False, with no event, for an ad that was played before and while another is on screen.
    bool Play(std::shared_ptr<AbstractAd> ad);

    /// Each opening is followed by exactly one closing.
    Event<> OnAnyAdOpened;
    Event<> OnAnyAdClosed;
    Event<const ImpressionData&> OnAdImpressionSuccess;
    /// With the milliseconds that it took.
    Event<int64_t> OnRewardedAdLoaded;

private:
    using LoadedAds = std::unordered_map<std::string, std::shared_ptr<AbstractAd>>;

    BaseAdManagerProvider& Provider() const;
    bool IsCapped(AdUnit unit, const std::string& placementName) const;
    AdRequest MakeRequest(AdUnit unit, RequestType type, AdRequest request) const;
    bool PlayLoaded(const LoadedAds& loaded, const std::string& placementName);
    void Update();

    Log _logger;
    Ref<AdConfiguration> _configuration;
    std::unique_ptr<BaseAdManagerProvider> _provider;
    std::unique_ptr<BaseAdService> _rewardedAdService;
    std::unique_ptr<BaseAdService> _interstitialService;
    LoadedAds _loadedInterstitials;
    LoadedAds _loadedRewardedVideos;
    std::shared_ptr<AbstractAd> _playing;
};

namespace ClipboardExtensions {

/// Puts the text on the system clipboard.
void CopyToClipboard(const std::string& text);

}  // namespace ClipboardExtensions

}  // namespace Quarn::Corvane
