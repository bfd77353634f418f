#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/systems/singletons.h"

// Tells an install-attribution service about the player's first milestones, if the player consents, and hands the game
// the data that came with the install or with a link. The game starts it through AppUserAttribution.

namespace Quarn::Corvane {
namespace UserAttribution {

using Data = std::map<std::string, std::string>;

struct UserData {
    bool Validate() const { return !UserID.empty(); }

    std::string UserID;
    bool GDPRConsentGiven = false;
};

class UserAttributionInitException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProviderConfiguration : public Asset {
    QUARN_OBJECT(ProviderConfiguration, Asset)

public:
    static constexpr std::string_view ActiveProviderConfigurationPath =
        "GeneratedBuildResources/UserAttributionConfiguration";

    /// Null when the build has none.
    static ProviderConfiguration* ActiveConfiguration();

    bool Debug() const { return _debug; }
    const std::string& EventsPrefix() const { return _eventsPrefix; }

private:
    bool _debug = false;
    std::string _eventsPrefix;
};

/// Drives one service's SDK. Of all described subclasses exactly one must be valid.
class BaseProvider : public Reflected {
    QUARN_OBJECT(BaseProvider, Reflected)

public:
    /// Logs why, and gives null, unless there is exactly one.
    static std::unique_ptr<BaseProvider> FindValidInstance(const Log& logger);

    virtual bool IsValidInstance() const = 0;
    void Initialize(ProviderConfiguration& configuration, UserData user);
    bool IsInitialized() const { return _isInitialized; }

    virtual void SetGDPRConsent(bool consent) { _currentUser.GDPRConsentGiven = consent; }
    bool HasGDPRConsent() const { return _currentUser.GDPRConsentGiven; }
    virtual void TrackEvent(std::string_view eventName, const Data& eventData) = 0;
    virtual void SetServerUninstallToken(std::string_view token) = 0;

protected:
    /// Throws UserAttributionInitException.
    virtual void InitializeInternal() = 0;

    Log _logger;
    Ref<ProviderConfiguration> _configuration;
    UserData _currentUser;

private:
    bool _isInitialized = false;
};

class UserAttributionManager : public Singleton<UserAttributionManager> {
public:
    /// Logs and throws UserAttributionInitException for whatever goes wrong; it may then be tried again.
    void Initialize(Log logger, UserData user);
    bool IsInitialized() const { return _provider && _provider->IsInitialized(); }
    void SetGDPRConsent(bool consent);

    /// An event before initialization or without consent is dropped for good.
    void TrackEvent(std::string_view eventName, const Data& eventData = {});
    void TrackLogin() { TrackEvent("login"); }
    void TrackCompleteRegistration() { TrackEvent("complete_registration"); }
    void TrackTutorialStart() { TrackEvent("tutorial_started"); }
    void TrackTutorialEnd() { TrackEvent("tutorial_completion"); }
    void TrackFirstTimePurchase() { TrackEvent("first_time_purchase"); }

    /// From the link that started the game.
    const std::optional<Data>& ApplicationLaunchAttributionData() const { return _launchData; }
    /// The pairs of a link's query, not decoded; of a repeated key the last counts. Nothing without a query.
    static std::optional<Data> GetAttributionDataFromUrl(std::string_view url);

    Event<Data> OnReceivedConversionData;
    Event<Data> OnReceivedAttributionData;

protected:
    using Singleton::Initialize;

private:
    [[noreturn]] void FailInitialization(const std::string& message) const;
    void SetupDeepLinking();
    void OnDeepLink(const std::string& url) const;

    Log _logger;
    std::unique_ptr<BaseProvider> _provider;
    std::optional<Data> _launchData;
};

}  // namespace UserAttribution

using UserAttribution::UserAttributionManager;

}  // namespace Quarn::Corvane
