/*
 * Finds the one usable provider, initializes it with the build's configuration and the user, and
 * routes events and link data through it. The manager checks its preconditions first, then
 * subscribes to its own data events, starts the provider and lastly turns to deep links. Failures
 * surface as exceptions, and since a provider counts as initialized only after its setup returned,
 * the caller can try again. Links that arrive later are parsed and raised to the manager's own
 * listener and to the game's.
 */
#include "analytics/attribution/user_attribution.h"

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "foundation/reflection/type_search.h"
#include "foundation/text/strings.h"
#include "platform/deep_links.h"
#include "platform/platform.h"

namespace Quarn::Corvane::UserAttribution {

QUARN_DESCRIBE(ProviderConfiguration) {
    QUARN_FIELD(_debug);
    QUARN_FIELD(_eventsPrefix);
}

ProviderConfiguration* ProviderConfiguration::ActiveConfiguration() {
    return Resources::TryLoad<ProviderConfiguration>(ActiveProviderConfigurationPath);
}

QUARN_DESCRIBE(BaseProvider) {}

// Creates an object of every described subclass and asks each whether it is valid. A type that
// throws is logged and passed over, so it does not spoil the search for the others. Rejected
// candidates are destroyed on return.
std::unique_ptr<BaseProvider> BaseProvider::FindValidInstance(const Log& logger) {
    std::vector<std::unique_ptr<BaseProvider>> valid;
    for (const TypeInfo* type : SubTypeReflector::GetSubTypes(StaticType())) {
        try {
            std::unique_ptr<BaseProvider> provider(static_cast<BaseProvider*>(type->Create().release()));
            // Set before the validity check, so a provider can already log from there.
            provider->_logger = logger;
            if (provider->IsValidInstance()) valid.push_back(std::move(provider));
        } catch (const std::exception& error) {
            logger.ErrorFormat("Exception while creating instance of type {0}. {1}", type->FullName(), error.what());
        }
    }
    if (valid.size() == 1) return std::move(valid.front());

    logger.Error(valid.empty() ? "Could not find any valid provider!"
                               : "We found multiple valid providers. This should not happen. The found types are:");
    for (const auto& provider : valid) logger.Error(provider->GetType().FullName());
    return nullptr;
}

void BaseProvider::Initialize(ProviderConfiguration& configuration, UserData user) {
    _configuration = &configuration;
    _currentUser = std::move(user);
    InitializeInternal();
    // Not reached when InitializeInternal throws, which leaves the provider uninitialized and the
    // manager open to another attempt.
    _isInitialized = true;
}

void UserAttributionManager::Initialize(Log logger, UserData user) {
    // Taken first because the failure paths below log through it.
    _logger = std::move(logger);
    if (IsInitialized()) {
        const std::string message = "The UserAttributionManager is already initialized.";
        _logger.Warning(message);
        throw UserAttributionInitException(message);
    }
    _provider = BaseProvider::FindValidInstance(_logger);
    if (!_provider) FailInitialization("No provider found. Abort!");
    ProviderConfiguration* configuration = ProviderConfiguration::ActiveConfiguration();
    if (!configuration) FailInitialization("Could not find active configuration. Abort!");
    if (!user.Validate()) FailInitialization("User Id passed is empty. Abort!");

    // An earlier attempt may have failed after subscribing.
    OnReceivedConversionData.RemoveListeners(this);
    OnReceivedAttributionData.RemoveListeners(this);
    OnReceivedConversionData.AddListener(this, [this](const Data& data) { TrackEvent("user_conversion", data); });
    OnReceivedAttributionData.AddListener(this, [this](const Data& data) { TrackEvent("user_attribution", data); });

    _provider->Initialize(*configuration, std::move(user));
    // Comes last because the launch event is dropped unless the provider is initialized. A failed
    // provider start also leaves no deep link listener behind.
    SetupDeepLinking();
}

void UserAttributionManager::SetGDPRConsent(bool consent) {
    if (_provider) {
        _provider->SetGDPRConsent(consent);
    } else {
        _logger.Error("No provider found. Can't set user's GDPR choice.");
    }
}

void UserAttributionManager::TrackEvent(std::string_view eventName, const Data& eventData) {
    if (IsInitialized()) _provider->TrackEvent(eventName, eventData);
}

std::optional<Data> UserAttributionManager::GetAttributionDataFromUrl(std::string_view url) {
    if (url.find('?') == std::string_view::npos || url.find('=') == std::string_view::npos) return std::nullopt;
    // Turning "?" into "&" lets one split do: "open?a=1&b=2" gives "open", "a=1" and "b=2", and
    // the first piece, the part before the query, is skipped.
    const auto pieces = StringUtility::Split(StringUtility::ReplaceAll(std::string(url), "?", "&"), '&');
    Data data;
    for (const std::string& piece : std::span(pieces).subspan(1)) {
        const std::vector<std::string> pair = StringUtility::Split(piece, '=');
        // A piece with a second "=", such as "a=1=2", is left out. The result can therefore be an
        // empty map, which callers still treat as data.
        if (pair.size() == 2) data[pair[0]] = pair[1];
    }
    return data;
}

void UserAttributionManager::FailInitialization(const std::string& message) const {
    _logger.Error(message);
    throw UserAttributionInitException(message);
}

void UserAttributionManager::SetupDeepLinking() {
    _launchData = GetAttributionDataFromUrl(Platform::Current().Options().launchUrl);
    Service<DeepLinks>().OnActivated.AddListener(this, &UserAttributionManager::OnDeepLink);
    // Sent under its own name and not raised as received data, so AppUserAttribution picks it up
    // from ApplicationLaunchAttributionData.
    if (_launchData) TrackEvent("user_launch_attribution", *_launchData);
}

void UserAttributionManager::OnDeepLink(const std::string& url) const {
    if (const auto data = GetAttributionDataFromUrl(url)) OnReceivedAttributionData.Raise(*data);
}

}  // namespace Quarn::Corvane::UserAttribution
