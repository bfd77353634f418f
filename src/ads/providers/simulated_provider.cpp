// Ads with waits and failures that can be set, for trying out the screens. To use them, give the active ad
// configuration the type EditorAdConfiguration.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "ads/providers/ad_provider.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"

namespace Quarn::Corvane {

QUARN_ENUM(AdAvailability, Always, Never, Sometimes);
// Decides what follows a failed watch. ForceClose closes the ad in the same update, while
// ManualClose leaves the failure on screen until the close key is pressed.
QUARN_ENUM(WatchFailureType, ForceClose, ManualClose);

/// How one kind of ad behaves. Times are in seconds, and chances from 0 to 1.
struct SimulatedAdSettings {
    QUARN_VALUE(SimulatedAdSettings)

    bool IsAdPlacementCapped(const std::string& placement) const {
        // The name must match in full and in case, and only one can be given. "None" is ruled out
        // before the name is compared, so a placement called "None" cannot be capped alone.
        return CappedAdPlacement != "None" && (CappedAdPlacement == "All" || CappedAdPlacement == placement);
    }

    int RequestTimeout = 20;
    int RequestWaitTime = 3;
    Corvane::AdAvailability AdAvailability = AdAvailability::Always;
    // Added to RequestWaitTime for rewarded ads unless they are set to `Never`. With a wait of 3
    // and a delay of 10 the answer comes after 13 seconds, or after 3 with `Never`.
    int AvailabilityChangeDelay = 0;
    float RequestTimeoutProbability = 0.5f;  ///< With `Sometimes`.
    /// Interstitials have no availability setting; this share of their requests fails.
    float RequestFailureRate = 0.0f;
    float AdOpenDelay = 0.0f;
    int WatchDuration = 5;
    float WatchFailureRate = 0.0f;
    Corvane::WatchFailureType WatchFailureType = WatchFailureType::ManualClose;
    std::string CappedAdPlacement = "None";  ///< "None", "All" or a placement's name.
};

/// Covers the screen with a coloured panel, counts the watch down, succeeds or fails at random, and closes on the
/// left Control key only.
class EditorAd : public Component {
    QUARN_OBJECT(EditorAd, Component)

public:
    struct Options {
        std::string name;
        float duration = 5.0f;  ///< Seconds of real time.
        float failureRate = 0.0f;
        Corvane::WatchFailureType failureType = WatchFailureType::ManualClose;
        Color backgroundColor;
        int canvasSortOrder = 0;
    };

    static EditorAd* Show(Options options);

    /// Watched to the end.
    Event<> OnSuccess;
    // Raised once for an ad, whether it was watched, failed or closed early, so it says nothing
    // about the outcome.
    Event<> OnClosed;

private:
    void OnUpdate() override;
    static bool CloseButtonHit() { return Input::KeyDown(Key::LeftControl); }
    void ShowAdSuccess();
    void ShowAdFailure();
    void CloseAd();

    Ref<Image> _panel;
    Ref<Text> _hint;
    Ref<Text> _timer;
    Options _options;
    float _elapsed = 0.0f;
    bool _isFinished = false;
};

class EditorAdConfiguration : public AdConfiguration {
    QUARN_RECORD(EditorAdConfiguration, AdConfiguration)

    std::unique_ptr<BaseAdManagerProvider> CreateProvider(const Log& logger) override;

    SimulatedAdSettings RewardedAdRequestConfig;
    SimulatedAdSettings InterstitialRequestConfig{.RequestTimeout = 5};
    int EditorAdCanvasSortOrder = 0;
};

namespace {

// Simulates the answer to an ad request: IsRequestCompleted decides when it arrives and
// FinalStatus what it says. It keeps its own copy of the settings, so later changes to the
// configuration reach only services created afterwards.
class EditorAdService : public BaseAdService {
public:
    EditorAdService(Log logger, BaseAdManagerProvider::AdUnit unit, SimulatedAdSettings settings)
        : BaseAdService(std::move(logger)),
          _isRewarded(unit == BaseAdManagerProvider::AdUnit::RewardedAd),
          _settings(std::move(settings)) {}

private:
    bool IsRequestCompleted() const override {
        const bool waitsForChange = _isRewarded && _settings.AdAvailability != AdAvailability::Never;
        return TimeSinceSent().TotalSeconds() >=
               _settings.RequestWaitTime + (waitsForChange ? _settings.AvailabilityChangeDelay : 0);
    }

    ResponseStatus FinalStatus(ResponseStatus status) const override {
        if (!_isRewarded) {
            return Random::Value() < _settings.RequestFailureRate ? ResponseStatus::Timeout : ResponseStatus::Success;
        }
        // `Sometimes` draws again with each call: at 0.5, a draw of 0.3 gives a timeout and 0.7
        // keeps the status passed in. The other two settings need no draw.
        const bool fails = _settings.AdAvailability == AdAvailability::Sometimes
                               ? Random::Value() < _settings.RequestTimeoutProbability
                               : _settings.AdAvailability == AdAvailability::Never;
        return fails ? ResponseStatus::Timeout : status;
    }

    bool _isRewarded;
    SimulatedAdSettings _settings;
};

// Opens the panel for both kinds of ad. The settings are copied into options before the wait, so a
// change made during the delay has no effect on this ad.
Task<Ref<EditorAd>> ShowPlaceholder(std::string name, const SimulatedAdSettings& settings, Color color,
                                    int sortingOrder) {
    const EditorAd::Options options{.name = std::move(name),
                                    .duration = static_cast<float>(settings.WatchDuration),
                                    .failureRate = settings.WatchFailureRate,
                                    .failureType = settings.WatchFailureType,
                                    .backgroundColor = color,
                                    .canvasSortOrder = sortingOrder};
    co_await RealSeconds(settings.AdOpenDelay);
    co_return EditorAd::Show(options);
}

class EditorRewardedAd : public AbstractRewardedAd {
public:
    using AbstractRewardedAd::AbstractRewardedAd;
    Ref<EditorAdConfiguration> configuration;

private:
    void PresentAd() override { Present(); }

    // PresentAd does not wait for this task. The ad counts as shown only when OnShown is called,
    // after AdOpenDelay has passed and the listeners are in place.
    Task<> Present() {
        const Ref<EditorAd> ad = co_await ShowPlaceholder("RewardedVideo", configuration->RewardedAdRequestConfig,
                                                          {0, 0, 1, 0.8f}, configuration->EditorAdCanvasSortOrder);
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
        // An interstitial opens at once and always waits for the close key.
        SimulatedAdSettings settings = configuration->InterstitialRequestConfig;
        // These change the local copy, not the configuration. The duration and the failure rate
        // still apply, so an interstitial can show a failure too.
        settings.AdOpenDelay = 0;
        settings.WatchFailureType = WatchFailureType::ManualClose;
        const Ref<EditorAd> ad =
            co_await ShowPlaceholder("Interstitial", settings, {1, 0, 1, 0.8f}, configuration->EditorAdCanvasSortOrder);
        ad->OnClosed.AddListener(this, &EditorInterstitial::OnInterstitialClosed);
        OnShown();
    }
};

// Connects the base manager to the simulation: it builds the service that answers requests and the
// ads that open the panel, all from one configuration. User data and consent are only logged.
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
        return std::make_unique<EditorAdService>(_logger, unit, SettingsOf(unit));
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
        // The constructor does not take the configuration, so it is set here before the ad is
        // handed out; Present reads it without a check.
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

QUARN_DESCRIBE(EditorAd) {
    QUARN_FIELD(_panel, Required);
    QUARN_FIELD(_hint, Required);
    QUARN_FIELD(_timer, Required);
}

// Builds the ad from a resource whose node must also carry a Canvas, as that is used unchecked.
// The countdown starts with the first OnUpdate, not here.
EditorAd* EditorAd::Show(Options options) {
    EditorAd* ad = Instantiate(Resources::Load<EditorAd>("ads/simulated"));
    // Without this a scene change could remove the ad without CloseAd, and OnClosed would not be
    // raised.
    Scenes::KeepAcrossScenes(ad->GetNode());
    ad->GetComponent<Canvas>()->SetSortingOrder(options.canvasSortOrder);
    ad->_panel->SetColor(options.backgroundColor);
    std::string title = options.name;
    // Works on a copy, as the timer texts use the name in its own case. The lambda takes unsigned
    // char because std::toupper is undefined for most negative values, which a plain char can
    // hold.
    std::ranges::transform(title, title.begin(), [](unsigned char c) { return std::toupper(c); });
    ad->_hint->SetText(fmt::format("SHOWING {0}\n\nTap LeftCtrl\n to close", title));
    ad->_options = std::move(options);
    return ad;
}

// Each frame the ad either counts down or, once finished, waits for the key. Pressing it during
// the countdown closes the ad with neither success nor failure, and only OnClosed is raised.
void EditorAd::OnUpdate() {
    if (_isFinished) {
        if (CloseButtonHit()) CloseAd();
        return;
    }
    if (CloseButtonHit()) return CloseAd();
    _timer->SetText(fmt::format("{0} will finish in {1:.1f}", _options.name, _options.duration - _elapsed));
    // Added after the text is set, so a five second ad starts at 5.0. Unscaled time keeps the
    // countdown going while the game itself is slowed or paused.
    _elapsed += Time::UnscaledDeltaTime();
    if (_elapsed < _options.duration) return;

    _isFinished = true;
    // A rate of 0.25 fails on a draw of 0.1 and succeeds on 0.6. At 0 the first test stops before
    // a number is drawn.
    if (_options.failureRate > 0 && _options.failureRate > Random::Value()) {
        ShowAdFailure();
        if (_options.failureType == WatchFailureType::ForceClose) CloseAd();
        return;
    }
    ShowAdSuccess();
    OnSuccess.Raise();
}

void EditorAd::ShowAdSuccess() {
    _timer->SetText(fmt::format("{0} is finished", _options.name));
    _timer->SetColor(Color::Green);
}

void EditorAd::ShowAdFailure() {
    _timer->SetText(fmt::format("{0} has failed", _options.name));
    _timer->SetColor(Color::Red);
}

void EditorAd::CloseAd() {
    // A doomed node has been through here before, so OnClosed is not raised twice.
    if (GetNode()->IsDoomed()) return;
    Destroy(GetNode());
    // Hides the ad before the listeners run. The node can still be used at this point, although
    // Destroy has been called.
    GetNode()->SetActive(false);
    OnClosed.Raise();
}

QUARN_DESCRIBE_VALUE(SimulatedAdSettings) {
    QUARN_FIELD(RequestTimeout);
    QUARN_FIELD(RequestWaitTime);
    QUARN_FIELD(AdAvailability);
    QUARN_FIELD(AvailabilityChangeDelay);
    QUARN_FIELD(RequestTimeoutProbability);
    QUARN_FIELD(RequestFailureRate);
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
