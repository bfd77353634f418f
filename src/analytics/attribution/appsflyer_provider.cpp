/*
 * Adapts the AppsFlyer SDK to the provider interface. Initialization checks the configuration
 * asset, creates a scene component to hear the SDK's reports, sets up the SDK and then applies the
 * player's consent. Outgoing events pass a consent check and get their names and keys prefixed.
 * Incoming conversion data is parsed into text pairs and raised on the manager, whose own listener
 * sends it back out as an event.
 */
#include "analytics/attribution/user_attribution.h"
#include "engine/reflection/describe.h"
#include "platform/platform.h"
#include "platform/telemetry.h"
#include "serialization/json/wire_json.h"

// The manager finds this provider by its description, so nothing needs a header of it.

namespace Quarn::Corvane::UserAttribution {

// The active configuration asset must be of this type, or the provider refuses to initialize.
class AppsFlyerConfiguration : public ProviderConfiguration {
    QUARN_OBJECT(AppsFlyerConfiguration, ProviderConfiguration)

public:
    std::string DevKey;
    std::string IOSAppId;
};

/// Hears the SDK's reports.
class AppsFlyerCallbackHandler : public Component, public IAttributionReceiver {
    QUARN_OBJECT(AppsFlyerCallbackHandler, Component)

public:
    // Called before the handler is given to the SDK, so that the first report already has its
    // logger.
    void Initialize(Log logger) { _logger = std::move(logger); }

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override {
        _logger.ErrorFormat("got conversion data error {0}", error);
    }
    // Only logged. The game's link data comes from the manager, which listens to deep links
    // itself.
    void onAppOpenAttribution(const std::string& attributionData) override {
        _logger.InfoFormat("got onAppOpenAttribution {0}", attributionData);
    }
    void onAppOpenAttributionFailure(const std::string& error) override {
        _logger.ErrorFormat("got onAppOpenAttributionFailure error {0}", error);
    }
    void onInviteLinkGenerated(const std::string& link) override {
        _logger.InfoFormat("generated userInviteLink {0}", link);
    }
    void onInviteLinkGeneratedFailure(const std::string& error) override {
        _logger.ErrorFormat("userInviteLink generate error: {0}", error);
    }
    void onOpenStoreLinkGenerated(const std::string& link) override {
        _logger.InfoFormat("generated store link {0}", link);
        Platform::Current().Ui().OpenUrl(link);
    }
    void didFinishValidateReceipt(const std::string& result) override {
        _logger.InfoFormat("got didFinishValidateReceipt {0}", result);
    }
    void didFinishValidateReceiptWithError(const std::string& error) override {
        _logger.ErrorFormat("got didFinishValidateReceiptWithError error {0}", error);
    }

private:
    // The last accepted report, kept to recognize an empty one that follows real data.
    std::string _conversionData;
    Log _logger;
};

class AppsFlyerProvider : public BaseProvider {
    QUARN_OBJECT(AppsFlyerProvider, BaseProvider)

public:
    // Always a candidate. FindValidInstance accepts exactly one valid provider, so a second
    // subclass that also answers true would leave the game with none.
    bool IsValidInstance() const override { return true; }
    void SetGDPRConsent(bool consent) override;
    void TrackEvent(std::string_view eventName, const Data& eventData) override;
    void SetServerUninstallToken(std::string_view token) override { Sdk().UpdateServerUninstallToken(token); }

protected:
    void InitializeInternal() override;

private:
    static IAttributionService& Sdk() { return *Telemetry::Current().attribution; }

    Ref<AppsFlyerCallbackHandler> _callbackHandler;
};

namespace {

constexpr std::string_view ProviderPrefix = "af_";
constexpr std::string_view AppIdentifier = "com.quarn.corvane";

// Adds the prefix once: "login" becomes "af_login", while "af_login" stays as it is.
std::string Prefixed(std::string_view name) {
    return fmt::format("{}{}", name.starts_with(ProviderPrefix) ? "" : ProviderPrefix, name);
}

// Flattens the top level of a JSON object, each value turned into text. Empty input is answered
// before the parser sees it, and a document that is no object also gives an empty map.
Data ParseConversionData(const std::string& json) {
    Data data;
    if (json.empty()) return data;
    const JsonValue document = WireJson::Parse(json);
    if (const JsonDictPtr members = document.AsDict()) {
        for (const auto& [key, value] : *members) data[key] = value.ToString();
    }
    return data;
}

}  // namespace

QUARN_DESCRIBE(AppsFlyerConfiguration) {
    QUARN_FIELD(DevKey);
    QUARN_FIELD(IOSAppId);
}

QUARN_DESCRIBE(AppsFlyerCallbackHandler) {}

void AppsFlyerCallbackHandler::onConversionDataSuccess(const std::string& conversionData) {
    _logger.InfoFormat("got conversion data {0}", conversionData);
    // An empty report must not replace real data. If nothing came before, it passes and raises an
    // empty map; a repeated report with content is raised again.
    if (conversionData.empty() && !_conversionData.empty()) return;
    _conversionData = conversionData;
    UserAttributionManager::Instance().OnReceivedConversionData.Raise(ParseConversionData(conversionData));
}

QUARN_DESCRIBE(AppsFlyerProvider) {}

void AppsFlyerProvider::InitializeInternal() {
    // Null both when no configuration is set and when the asset belongs to another provider type.
    const auto* configuration = dynamic_cast<AppsFlyerConfiguration*>(_configuration.Get());
    if (!configuration) {
        const std::string message = "No configuration found!";
        _logger.Error(message);
        throw UserAttributionInitException(message);
    }
    if (!_callbackHandler) {
        _logger.Info("Creating the AppsFlyerCallbackHandler instance in the scene.");
        Node* node = Node::Create(AppsFlyerCallbackHandler::StaticType().FullName());
        // The SDK is handed this component below and reports to it later, so its node has to
        // outlive the current scene.
        Scenes::KeepAcrossScenes(node);
        _callbackHandler = node->AddComponent<AppsFlyerCallbackHandler>();
        _callbackHandler->Initialize(_logger);
    }
    Sdk().SetDebug(configuration->Debug());
    Sdk().SetCustomerUserId(_currentUser.UserID);
    Sdk().Initialize(configuration->DevKey, AppIdentifier, _callbackHandler);
    // Writes back the consent the user data already holds; the point is the effect on the SDK,
    // which is started or stopped only after its setup above.
    SetGDPRConsent(HasGDPRConsent());
}

void AppsFlyerProvider::SetGDPRConsent(bool consent) {
    // Stores the choice that TrackEvent checks, so events are dropped here as well as stopped in
    // the SDK.
    BaseProvider::SetGDPRConsent(consent);
    Sdk().SetStopped(!consent);
    if (consent) Sdk().Start();
}

void AppsFlyerProvider::TrackEvent(std::string_view eventName, const Data& eventData) {
    if (!HasGDPRConsent()) {
        _logger.Info("AppsFlyer SDK can not send events because GDPR was not accepted. Ignoring!");
        return;
    }
    Data data;
    for (const auto& [key, value] : eventData) data[Prefixed(key)] = value;
    const std::string& buildPrefix = _configuration->EventsPrefix();
    // The build prefix goes in front of the event name but not of the keys: with "test", the event
    // "login" is sent as "test_af_login" and its key "id" as "af_id".
    Sdk().SendEvent(buildPrefix.empty() ? Prefixed(eventName) : buildPrefix + "_" + Prefixed(eventName), data);
}

}  // namespace Quarn::Corvane::UserAttribution
