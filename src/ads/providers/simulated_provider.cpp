// Ads with waits and failures that can be set, for trying out the screens. To use them, give the active ad
// configuration the type EditorAdConfiguration.

#include "ads/providers/ad_provider.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "platform/standins/ad_sdk.h"

namespace Quarn::Corvane {

QUARN_ENUM(AdAvailability, Always, Never, Sometimes);
QUARN_ENUM(WatchFailureType, ForceClose, ManualClose);

/// How one kind of ad behaves. Times are in seconds, and chances from 0 to 1.
struct SimulatedAdSettings {
    QUARN_VALUE(SimulatedAdSettings)

    bool IsAdPlacementCapped(const std::string& placement) const {
        return CappedAdPlacement != "None" && (CappedAdPlacement == "All" || CappedAdPlacement == placement);
    }

    int RequestTimeout = 20;
    int RequestWaitTime = 3;
    Corvane::AdAvailability AdAvailability = AdAvailability::Always;
    int AvailabilityChangeDelay = 0;
    float RequestTimeoutProbability = 0.5f;  ///< With `Sometimes`.
    float AdOpenDelay = 0.0f;
    int WatchDuration = 5;
    float WatchFailureRate = 0.0f;
    Corvane::WatchFailureType WatchFailureType = WatchFailureType::ManualClose;
    std::string CappedAdPlacement = "None";  ///< "None", "All" or a placement's name.
};

class EditorAdConfiguration : public AdConfiguration {
    QUARN_RECORD(EditorAdConfiguration, AdConfiguration)

    std::unique_ptr<BaseAdManagerProvider> CreateProvider(const Log& logger) override;

    SimulatedAdSettings RewardedAdRequestConfig;
    SimulatedAdSettings InterstitialRequestConfig{.RequestTimeout = 5};
    int EditorAdCanvasSortOrder = 1000;
};

namespace {

class EditorAdService : public BaseAdService {
public:
    EditorAdService(Log logger, SimulatedAdSettings settings)
        : BaseAdService(std::move(logger)), _settings(std::move(settings)) {}

private:
    bool IsRequestCompleted() const override {
        const int delay = _settings.AdAvailability == AdAvailability::Never ? 0 : _settings.AvailabilityChangeDelay;
        return TimeSinceSent().TotalSeconds() >= _settings.RequestWaitTime + delay;
    }

    ResponseStatus FinalStatus(ResponseStatus status) const override {
        const bool fails = _settings.AdAvailability == AdAvailability::Sometimes
                               ? Random::Value() < _settings.RequestTimeoutProbability
                               : _settings.AdAvailability == AdAvailability::Never;
        return fails ? ResponseStatus::Timeout : status;
    }

    SimulatedAdSettings _settings;
};

Task<Ref<PlaceholderAd>> ShowPlaceholder(std::string name, SimulatedAdSettings settings, int sortingOrder) {
    co_await RealSeconds(settings.AdOpenDelay);
    co_return PlaceholderAd::Show({.name = name,
                                   .duration = static_cast<float>(settings.WatchDuration),
                                   .fails = Random::Value() < settings.WatchFailureRate,
                                   .closesOnFailure = settings.WatchFailureType == WatchFailureType::ForceClose,
                                   .sortingOrder = sortingOrder});
}

class EditorRewardedAd : public AbstractRewardedAd {
public:
    using AbstractRewardedAd::AbstractRewardedAd;
    Ref<EditorAdConfiguration> configuration;

private:
    void PresentAd() override { Present(); }

    Task<> Present() {
        const Ref<PlaceholderAd> ad = co_await ShowPlaceholder("RewardedVideo", configuration->RewardedAdRequestConfig,
                                                               configuration->EditorAdCanvasSortOrder);
        ad->OnSuccess.AddListener(this, [this] { OnRewardedAdSuccess({"editor_rewarded_ad", "editor_reward", 1}); });
        ad->OnClosed.AddListener(this, &EditorRewardedAd::OnRewardedAdClosed);
        OnShown();
    }
};

class EditorInterstitial : public AbstractInterstitial {
public:
    using AbstractInterstitial::AbstractInterstitial;
    Ref<EditorAdConfiguration> configuration;

private:
    void PresentAd() override { Present(); }

    Task<> Present() {
        const Ref<PlaceholderAd> ad = co_await ShowPlaceholder("Interstitial", configuration->InterstitialRequestConfig,
                                                               configuration->EditorAdCanvasSortOrder);
        ad->OnClosed.AddListener(this, &EditorInterstitial::OnInterstitialClosed);
        OnShown();
    }
};

class EditorAdManagerProvider : public BaseAdManagerProvider {
public:
    EditorAdManagerProvider(Log logger, EditorAdConfiguration* configuration)
        : BaseAdManagerProvider(std::move(logger)), _configuration(configuration) {}

private:
    void Initialize(const AdUserData& user) override { _logger.Info("Simulating ads for " + user.ToString()); }
    void SetUserConsent(bool consentGiven) override {
        _logger.InfoFormat("Simulated ads: consent is {}", consentGiven);
    }

    std::unique_ptr<BaseAdService> CreateService(AdUnit unit) override {
        return std::make_unique<EditorAdService>(_logger, SettingsOf(unit));
    }
    int RequestTimeout(AdUnit unit) const override { return SettingsOf(unit).RequestTimeout; }
    bool IsCapped(AdUnit unit, const std::string& placementName) const override {
        return SettingsOf(unit).IsAdPlacementCapped(placementName);
    }
    std::shared_ptr<AbstractRewardedAd> CreateRewardedAd(std::string placementName,
                                                         IRewardedAdListener* listener) override {
        return Make<EditorRewardedAd>(std::move(placementName), listener);
    }
    std::shared_ptr<AbstractInterstitial> CreateInterstitial(std::string placementName,
                                                             IInterstitialListener* listener) override {
        return Make<EditorInterstitial>(std::move(placementName), listener);
    }

    template <class Ad, class Listener>
    std::shared_ptr<Ad> Make(std::string placementName, Listener* listener) const {
        auto ad = std::make_shared<Ad>(_logger, std::move(placementName), listener);
        ad->configuration = _configuration;
        return ad;
    }
    const SimulatedAdSettings& SettingsOf(AdUnit unit) const {
        return unit == AdUnit::RewardedAd ? _configuration->RewardedAdRequestConfig
                                          : _configuration->InterstitialRequestConfig;
    }

    Ref<EditorAdConfiguration> _configuration;
};

}  // namespace

QUARN_DESCRIBE_VALUE(SimulatedAdSettings) {
    QUARN_FIELD(RequestTimeout);
    QUARN_FIELD(RequestWaitTime);
    QUARN_FIELD(AdAvailability);
    QUARN_FIELD(AvailabilityChangeDelay);
    QUARN_FIELD(RequestTimeoutProbability);
    QUARN_FIELD(AdOpenDelay);
    QUARN_FIELD(WatchDuration);
    QUARN_FIELD(WatchFailureRate);
    QUARN_FIELD(WatchFailureType);
    QUARN_FIELD(CappedAdPlacement);
}

QUARN_DESCRIBE(EditorAdConfiguration) {
    QUARN_FIELD(RewardedAdRequestConfig);
    QUARN_FIELD(InterstitialRequestConfig);
    QUARN_FIELD(EditorAdCanvasSortOrder);
}

std::unique_ptr<BaseAdManagerProvider> EditorAdConfiguration::CreateProvider(const Log& logger) {
    return std::make_unique<EditorAdManagerProvider>(logger, this);
}

}  // namespace Quarn::Corvane
