// The provider over the ad-mediation SDK. Only the active ad configuration names it.

#include "ads/ad_manager.h"
#include "ads/impression_data.h"
#include "ads/providers/ad_provider.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "platform/platform.h"
#include "platform/standins/ad_sdk.h"

namespace Quarn::Corvane {

// Holds the settings for the mediation and builds the provider from them. The provider refers back
// to this object, so timeouts and the age threshold are read at each use.
class IronSourceAdConfiguration : public AdConfiguration {
    QUARN_RECORD(IronSourceAdConfiguration, AdConfiguration)

    std::unique_ptr<BaseAdManagerProvider> CreateProvider(const Log& logger) override;
    // The threshold itself counts as adult: at the default of 16, an age of 15 gives true and 16
    // gives false.
    bool IsChildDirected(int age) const { return age < AdultAppAgeThreshold; }
    const std::string& GetAppId(int age, bool forceChild) const {
        return forceChild || IsChildDirected(age) ? ChildAndroidAppKey : AdultAndroidAppKey;
    }
    std::vector<std::string> AdUnits() const;

    bool Debug = false;
    bool ValidateOnInitialize = false;
    bool RewardedVideo = true;
    bool Interstitials = true;
    bool Offerwall = false;
    bool Banner = false;
    int RewardedAdRequestTimeout = 20;  ///< Seconds.
    int InterstitialRequestTimeout = 20;
    int AdultAppAgeThreshold = 16;
    bool ShouldTrackNetworkState = false;
    std::string AdultAndroidAppKey;
    std::string ChildAndroidAppKey;  ///< Of a separate account for child-directed traffic.
    std::vector<UserDataSet> UserDataSets;
};

namespace {

using Signal = AdSdk::Signal;

// Fixed apart from `AdultAppAgeThreshold`, so changing the configured threshold does not move
// AdColony's limit.
constexpr int AdColonyAdultAge = 16;
/// A reward that the network reports this long after the close still counts.
constexpr double CloseDelay = 2.0;

AdSdk& Sdk() { return Service<AdSdk>(); }
const char* Flag(bool value) { return value ? "True" : "False"; }

// Asks for no load of its own; a request just polls until the SDK says that a rewarded video is
// available.
class IronSourceRewardedAdService : public BaseAdService {
    using BaseAdService::BaseAdService;
    bool IsRequestCompleted() const override { return Sdk().IsRewardedVideoAvailable(); }
};

// Unlike rewarded videos, interstitials are loaded on demand. The load is asked for at each send,
// so a retry after a time-out asks again.
class IronSourceInterstitialAdService : public BaseAdService {
    using BaseAdService::BaseAdService;
    void OnStartRequest() override { Sdk().LoadInterstitial(); }
    bool IsRequestCompleted() const override { return Sdk().IsInterstitialReady(); }
};

// The ads listen to the SDK only while they play, so one that was replaced unplayed never reports another's outcome.

class IronSourceInterstitial : public AbstractInterstitial {
    using AbstractInterstitial::AbstractInterstitial;

    // Listens before the call to `Show`, so that a signal raised during it is not missed.
    void PresentAd() override {
        Sdk().OnSignal.AddListener(this, &IronSourceInterstitial::OnSignal);
        Sdk().Show(AdSdk::Unit::Interstitial, PlacementName());
    }
    void Dispose() override { Sdk().OnSignal.RemoveListeners(this); }

    void OnSignal(const Signal& signal) {
        if (signal.unit != AdSdk::Unit::Interstitial) return;
        if (signal.kind == Signal::Opened) OnShown();
        if (signal.kind == Signal::Closed) OnInterstitialClosed();
        if (signal.kind == Signal::Failed) {
            _logger.ErrorFormat("Interstitial error: {0}", signal.error);
            OnInterstitialFailure();
        }
    }
};

// Turns the SDK's signals into calls on the base class. The reward may come before or after the
// close, so a close without a success is held back for a while before it is reported.
class IronSourceRewardedAd : public AbstractRewardedAd {
    using AbstractRewardedAd::AbstractRewardedAd;

    void PresentAd() override {
        Sdk().OnSignal.AddListener(this, &IronSourceRewardedAd::OnSignal);
        Sdk().Show(AdSdk::Unit::RewardedVideo, PlacementName());
    }
    void Dispose() override { Sdk().OnSignal.RemoveListeners(this); }

    void OnSignal(const Signal& signal) {
        if (signal.unit != AdSdk::Unit::RewardedVideo) return;
        if (signal.kind == Signal::Opened) OnShown();
        // Not held back by `_adIsClosing`, so a reward still gets through while `Close` is
        // waiting.
        if (signal.kind == Signal::Rewarded) {
            OnRewardedAdSuccess({signal.placement, signal.rewardName, signal.rewardAmount});
        }
        // Whichever of close and failure comes first sets the flag, which is not cleared again. A
        // repeat or the other signal is then ignored, so the ad ends once.
        if (signal.kind == Signal::Closed && !std::exchange(_adIsClosing, true)) Close();
        if (signal.kind == Signal::Failed && !std::exchange(_adIsClosing, true)) {
            _logger.ErrorFormat("rewarded video ad show failed with error {0}, {1}", signal.errorCode, signal.error);
            OnRewardedAdFailure();
        }
    }

    // An ad already marked as a success closes at once. Otherwise a reward signalled 1.5 seconds
    // after the close still arrives before the close is reported, while one after 3 seconds comes
    // too late for that.
    Task<> Close() {
        if (_status != AdStatus::Success) co_await RealSeconds(CloseDelay);
        OnRewardedAdClosed();
    }

    bool _adIsClosing = false;
};

// Connects the ad manager to the SDK. It pushes the player's consent and age into the places that
// read them, times loading and display with two stopwatches, and passes impressions on. The
// outcome of a single ad goes through the ad objects instead.
class IronSourceAdManagerProvider : public BaseAdManagerProvider {
public:
    IronSourceAdManagerProvider(Log logger, IronSourceAdConfiguration* configuration)
        : BaseAdManagerProvider(std::move(logger)), _configuration(configuration) {}

    void Initialize(const AdUserData& user) override;
    void SetUserConsent(bool consentGiven) override;
    void SetMediationConsent() const;
    void SetFacebookLimitedDataUse() const;
    void SetAdColonyConsent() const;
    void ValidateIntegration() override { Sdk().ValidateIntegration(); }

    std::unique_ptr<BaseAdService> CreateService(AdUnit unit) override {
        if (unit == AdUnit::RewardedAd) return std::make_unique<IronSourceRewardedAdService>(_logger);
        return std::make_unique<IronSourceInterstitialAdService>(_logger);
    }
    int RequestTimeout(AdUnit unit) const override {
        return unit == AdUnit::RewardedAd ? _configuration->RewardedAdRequestTimeout
                                          : _configuration->InterstitialRequestTimeout;
    }
    // The SDK looks caps up by placement name alone, so the unit plays no part.
    bool IsCapped(AdUnit, const std::string& placementName) const override {
        return Sdk().IsPlacementCapped(placementName);
    }
    std::shared_ptr<AbstractRewardedAd> CreateRewardedAd(std::string placementName,
                                                         IRewardedAdListener* listener) override {
        return std::make_shared<IronSourceRewardedAd>(_logger, std::move(placementName), listener);
    }
    std::shared_ptr<AbstractInterstitial> CreateInterstitial(std::string placementName,
                                                             IInterstitialListener* listener) override {
        return std::make_shared<IronSourceInterstitial>(_logger, std::move(placementName), listener);
    }

private:
    void SetSegment() const;
    void SetChildDirected() const;
    void OnSignal(const Signal& signal);
    void OnAvailabilityChanged(bool isAvailable);

    Ref<IronSourceAdConfiguration> _configuration;
    // A copy, because later consent changes are written to it and the consent settings and segment
    // are then worked out from it again.
    AdUserData _user;
    // Runs while no rewarded video is available, so its running state also tells what the last
    // report was.
    Stopwatch _adLoadTimer;
    /// From the play of an ad to its impression; stopped when there is none.
    Stopwatch _adOpenedTimer;
};

void IronSourceAdManagerProvider::Initialize(const AdUserData& user) {
    _user = user;
    const std::string& appKey = _configuration->GetAppId(user.Age, user.ForceCOPPAOnlyConfiguration);
    // Throws before the SDK is touched or a listener is added, so a failed call leaves neither
    // half set up.
    if (appKey.empty()) {
        _logger.Error("App Key for IronSource cannot be empty.");
        throw std::invalid_argument("App Key for IronSource cannot be empty");
    }
    AdSdk& sdk = Sdk();
    // Facebook needs its switch before the mediation starts, AdColony its consent after.
    SetFacebookLimitedDataUse();
    Application::Current().OnPause.AddListener(this, [](bool paused) { Sdk().isPaused = paused; });
    SetMediationConsent();
    sdk.metaData["Facebook_IS_CacheFlag"] = "ALL";
    sdk.userId = user.UserId;
    SetSegment();

    AdManager& ads = AdManager::Instance();
    ads.OnAnyAdOpened.AddListener(this, [this] {
        if (!_adOpenedTimer.IsRunning()) _adOpenedTimer.Restart();
    });
    // Without this, an ad closed before any impression would leave the timer running, and the next
    // ad's time would be counted from the earlier opening.
    ads.OnAnyAdClosed.AddListener(this, [this] { _adOpenedTimer.Reset(); });
    sdk.OnSignal.AddListener(this, &IronSourceAdManagerProvider::OnSignal);
    sdk.OnRewardedVideoAvailabilityChanged.AddListener(this, &IronSourceAdManagerProvider::OnAvailabilityChanged);
    // Started just before `Init`, so the first loading time includes the SDK's start. The
    // listeners are added earlier, so an availability report made during `Init` finds both them
    // and a running timer.
    _adLoadTimer.Restart();
    sdk.Init(appKey, _configuration->AdUnits());
    sdk.adaptersDebug = _configuration->Debug;
    sdk.tracksNetworkState = _configuration->ShouldTrackNetworkState;
    SetChildDirected();
    sdk.metaData["g_device_model"] = Platform::Current().Device().model;
    sdk.metaData["g_idfv"] = Platform::Current().DeviceId();
    if (_configuration->Debug && _configuration->ValidateOnInitialize) ValidateIntegration();
    SetAdColonyConsent();
}

// Every place that holds the consent follows a later change, the networks' own switches included.
void IronSourceAdManagerProvider::SetUserConsent(bool consentGiven) {
    // Changes the explicit answer alone; `ConsentGiven` also requires an age of at least 13. A
    // player of 12 who agrees still yields false, so `do_not_sell` stays True.
    _user.ExplicitConsent = consentGiven;
    SetFacebookLimitedDataUse();
    SetMediationConsent();
    SetSegment();
    SetAdColonyConsent();
}

void IronSourceAdManagerProvider::SetMediationConsent() const {
    Sdk().consent = _user.ConsentGiven();
    Sdk().metaData["do_not_sell"] = Flag(!_user.ConsentGiven());
}

void IronSourceAdManagerProvider::SetFacebookLimitedDataUse() const {
    Sdk().EnableFacebookLimitedDataUse(!_user.ConsentGiven());
}

void IronSourceAdManagerProvider::SetAdColonyConsent() const {
    Sdk().SetAdColonyConsent(_user.ConsentGiven(), _user.Age < AdColonyAdultAge);
}

void IronSourceAdManagerProvider::SetSegment() const {
    // The assignment replaces the whole segment, dropping old keys, and `segment` then refers to
    // the SDK's own map. The fixed keys below are written last, so they win over client parameters
    // of the same name.
    AdUserData::Parameters& segment = Sdk().segment = _user.AllCustomParameters();
    segment["level"] = std::to_string(_user.Level);
    segment["userCreationDate"] = std::to_string(_user.UserCreationDateUnixTimestamp());
    segment["iapt"] = std::to_string(_user.NumberOfIAPs);
    segment["age"] = std::to_string(_user.Age);
    segment["isPaying"] = _user.IsPaying() ? "1" : "0";
    if (!_configuration->Debug) return;
    std::string line = "Setting user segment: ";
    for (const auto& [key, value] : segment) line += fmt::format("{}: {}, ", key, value);
    _logger.Info(line + ".");
}

// The networks read the same answer under different keys, so one loop sets them all and keeps them
// in step.
void IronSourceAdManagerProvider::SetChildDirected() const {
    for (const char* key : {"AdMob_TFCD", "AdMob_TFUA", "AppLovin_AgeRestrictedUser", "is_child_directed",
                            "AdColony_COPPA", "EngineAds_COPPA"}) {
        Sdk().metaData[key] = Flag(_configuration->IsChildDirected(_user.Age));
    }
}

void IronSourceAdManagerProvider::OnSignal(const Signal& signal) {
    if (signal.kind != Signal::Impression) return;
    // Zero stands for an unknown time, as when the ad was closed before its impression arrived.
    // Because of the reset below, a second impression without a new opening reports 0 too.
    const int64_t displayTime = _adOpenedTimer.IsRunning() ? _adOpenedTimer.ElapsedMilliseconds() : 0;
    _adOpenedTimer.Reset();
    const AdSdk::ImpressionRecord& record = signal.impression;
    OnImpressionSuccess.Raise({
        .AdDisplayTimeMS = displayTime,
        .AuctionId = record.auctionId,
        .AdUnit = record.adUnit,
        .AdNetwork = record.adNetwork,
        .InstanceName = record.instanceName,
        .InstanceId = record.instanceId,
        .Country = record.country,
        .Placement = record.placement,
        .Revenue = record.revenue,
        .Precision = record.precision,
        .Ab = record.ab,
        .SegmentName = record.segmentName,
        .LifetimeRevenue = record.lifetimeRevenue,
        .EncryptedCPM = record.encryptedCpm,
        .ConversionValue = record.conversionValue,
        .AllData = record.allData,
    });
}

void IronSourceAdManagerProvider::OnAvailabilityChanged(bool isAvailable) {
    // A running timer means that no video is available, so a report is news only when it matches
    // the timer. Available while stopped and unavailable while running are repeats, which must not
    // disturb the measurement.
    if (isAvailable != _adLoadTimer.IsRunning()) return;
    if (!isAvailable) return _adLoadTimer.Restart();
    _adLoadTimer.Stop();
    OnRewardedAdLoaded.Raise(_adLoadTimer.ElapsedMilliseconds());
}

}  // namespace

// Lists the fields by name for the reflection; a field added to the class needs its own entry here
// to be included.
QUARN_DESCRIBE(IronSourceAdConfiguration) {
    QUARN_FIELD(Debug);
    QUARN_FIELD(ValidateOnInitialize);
    QUARN_FIELD(RewardedVideo);
    QUARN_FIELD(Interstitials);
    QUARN_FIELD(Offerwall);
    QUARN_FIELD(Banner);
    QUARN_FIELD(RewardedAdRequestTimeout);
    QUARN_FIELD(InterstitialRequestTimeout);
    QUARN_FIELD(AdultAppAgeThreshold);
    QUARN_FIELD(ShouldTrackNetworkState);
    QUARN_FIELD(AdultAndroidAppKey);
    QUARN_FIELD(ChildAndroidAppKey);
    QUARN_FIELD(UserDataSets);
}

std::unique_ptr<BaseAdManagerProvider> IronSourceAdConfiguration::CreateProvider(const Log& logger) {
    return std::make_unique<IronSourceAdManagerProvider>(logger, this);
}

// Names the units to start in `Init`. With the defaults the result is rewardedvideo and
// interstitial; with all four switches off it is empty.
std::vector<std::string> IronSourceAdConfiguration::AdUnits() const {
    std::vector<std::string> units;
    if (RewardedVideo) units.emplace_back("rewardedvideo");
    if (Interstitials) units.emplace_back("interstitial");
    if (Offerwall) units.emplace_back("offerwall");
    if (Banner) units.emplace_back("banner");
    return units;
}

}  // namespace Quarn::Corvane
