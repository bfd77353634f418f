/*
 * Fronts the ad provider for the rest of the game: it sets the provider up, asks whether a
 * placement is capped, passes on requests, keeps created ads by placement and plays one at a time.
 * Initialize has to succeed first, and the provider pointer is the mark that it did. From then on
 * a frame listener drives both request services and the dispatcher that delivers queued callbacks.
 * The ad on screen is held in one pointer, which play sets and the ad's close callback clears.
 */
#include "ads/ad_manager.h"

#include "ads/ad_dispatcher.h"
#include "ads/providers/ad_provider.h"
#include "ads/tracking_authorization.h"
#include "engine/core/wait.h"
#include "engine/scene/application.h"
#include "platform/platform.h"

namespace Quarn::Corvane {

// Defaulted here, where the provider header is included, because the unique_ptr members need
// complete types to be destroyed.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

AdManager& AdManager::Instance() { return Service<AdManager>(); }

void AdManager::Initialize(const Log& logger, const AdUserData& user) {
    // Stored before the checks, as they report through it. A second call therefore still replaces
    // the logger, though nothing else.
    _logger = logger;
    if (IsInitialized()) return _logger.Warning("Cannot initialize the ad system twice");
    if (!user.Validate(_logger)) return _logger.Error("Invalid user data given. Check logs for more info.");
    _logger.Info("Initializing Ad Manager");
    _configuration = AdConfiguration::ActiveConfiguration();
    if (!_configuration) return _logger.Error("Unable to get active configuration");

    std::unique_ptr<BaseAdManagerProvider> provider = _configuration->CreateProvider(_logger);
    provider->OnImpressionSuccess.AddListener(
        this, [this](const ImpressionData& data) { OnAdImpressionSuccess.Raise(data); });
    provider->OnRewardedAdLoaded.AddListener(this, [this](int64_t time) { OnRewardedAdLoaded.Raise(time); });
    provider->Initialize(user);
    _rewardedAdService = provider->CreateService(AdUnit::RewardedAd);
    _interstitialService = provider->CreateService(AdUnit::Interstitial);
    // Set only after the provider has started and both services exist. If one of those steps
    // throws, IsInitialized stays false and Initialize can be called again.
    _provider = std::move(provider);
    // Comes last because Update uses both services without a null check.
    Application::Current().Phase(FramePhase::Input).AddListener(this, &AdManager::Update);
}

void AdManager::Update() {
    _rewardedAdService->Update();
    _interstitialService->Update();
    // Runs after the services, so that an action they queue can still be delivered in the same
    // frame if no older one is waiting.
    AdDispatcher().Update();
}

BaseAdManagerProvider& AdManager::Provider() const {
    if (!_provider) throw AdManagerNotInitialized();
    return *_provider;
}

void AdManager::SetUserConsent(bool consentGiven) { Provider().SetUserConsent(consentGiven); }
void AdManager::ValidateIntegration() { Provider().ValidateIntegration(); }

Task<ATTrackingManagerAuthorizationStatus> AdManager::RequestATTrackingAuthorization(CancellationToken token, bool) {
    co_await NextFrame();
    co_return co_await ATTrackingAuthorizationPlugin::RequestAuthorization(false, token);
}

bool AdManager::IsAdActive() const { return _playing != nullptr; }

// The order matters: the client check returns true while there is no provider, which keeps the
// right-hand side from dereferencing null.
bool AdManager::IsCapped(AdUnit unit, const std::string& placementName) const {
    return IsPlacementClientCapped(unit, placementName) || _provider->IsCapped(unit, placementName);
}

bool AdManager::IsPlacementClientCapped(AdUnit adUnit, const std::string& placementName) const {
    if (!IsInitialized()) return true;
    const ClientCappingConditionalList* rules = _configuration->ClientCappingConditionalList();
    // A configuration without a rule list caps nothing on the client side.
    return rules && rules->IsPlacementCapped(adUnit, placementName);
}

// Provider() throws before the configuration is touched, so an uninitialized manager never reaches
// the null reference, nor do the callers reach their null service. A provider timeout of 30
// becomes 30000 in the request. Only the Multiple type gets the configured retries; others get 0.
AdRequest AdManager::MakeRequest(AdUnit unit, RequestType type, AdRequest request) const {
    request.Timeout = Provider().RequestTimeout(unit) * 1000;
    request.Retries = type == RequestType::Multiple ? _configuration->MaxAdRequestRetries() : 0;
    return request;
}

void AdManager::RequestInterstitial(std::string placement, RequestType type, CancellationToken token,
                                    AdRequest::Callback onResponse) {
    AdRequest request = MakeRequest(AdUnit::Interstitial, type, {std::move(placement), std::move(onResponse), token});
    _interstitialService->EnqueueRequest(std::move(request));
}

void AdManager::RequestRewardedAd(std::string placement, RequestType type, CancellationToken token,
                                  AdRequest::Callback onResponse) {
    AdRequest request = MakeRequest(AdUnit::RewardedAd, type, {std::move(placement), std::move(onResponse), token});
    _rewardedAdService->EnqueueRequest(std::move(request));
}

std::shared_ptr<AbstractInterstitial> AdManager::CreateInterstitial(const std::string& placementName,
                                                                    IInterstitialListener* listener) {
    auto ad = Provider().CreateInterstitial(placementName, listener);
    // When the provider returns null, an ad stored earlier for this placement stays in place.
    if (ad) _loadedInterstitials[placementName] = ad;
    return ad;
}

std::shared_ptr<AbstractRewardedAd> AdManager::CreateRewardedAd(const std::string& placementName,
                                                                IRewardedAdListener* listener) {
    auto ad = Provider().CreateRewardedAd(placementName, listener);
    if (ad) _loadedRewardedVideos[placementName] = ad;
    return ad;
}

bool AdManager::PlayLoadedInterstitial(const std::string& placementName) {
    return PlayLoaded(_loadedInterstitials, placementName);
}

bool AdManager::PlayLoadedRewardedVideo(const std::string& placementName) {
    return PlayLoaded(_loadedRewardedVideos, placementName);
}

bool AdManager::PlayLoaded(const LoadedAds& loaded, const std::string& placementName) {
    if (!IsInitialized()) throw AdManagerNotInitialized();
    const auto found = loaded.find(placementName);
    // Play takes its pointer by value, so the ad survives when Play erases the very map entry it
    // was found in.
    return found != loaded.end() && Play(found->second);
}

bool AdManager::Play(std::shared_ptr<AbstractAd> ad) {
    if (!IsInitialized()) throw AdManagerNotInitialized();
    const bool isRewarded = dynamic_cast<AbstractRewardedAd*>(ad.get());
    // Removed before the readiness check, so a refused ad leaves the map too and the placement no
    // longer counts as ready. The search is by pointer because an ad passed in directly may not be
    // the one stored for its placement.
    std::erase_if(isRewarded ? _loadedRewardedVideos : _loadedInterstitials,
                  [&](const auto& entry) { return entry.second == ad; });
    if (ad->Status() != AdStatus::Ready || _playing) {
        _logger.ErrorFormat("Cannot play {} when it isn't ready", isRewarded ? "rewarded ad" : "interstitial");
        return false;
    }
    // Set before the event, so that its listeners already see an active ad, and before the ad
    // starts, because a network that fails at once may run the close callback inside ad->Play. The
    // result is still true then.
    _playing = ad;
    OnAnyAdOpened.RaiseGuarded();
    ad->Play([this] {
        // Cleared before the event, so that a listener may play the next ad from within it.
        _playing = nullptr;
        OnAnyAdClosed.RaiseGuarded();
    });
    return true;
}

void ClipboardExtensions::CopyToClipboard(const std::string& text) { Platform::Current().Ui().SetClipboard(text); }

}  // namespace Quarn::Corvane
