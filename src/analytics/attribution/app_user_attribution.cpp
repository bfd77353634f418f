/*
 * Ties the attribution library to the player's profile, the network state and a saved registration
 * flag. Startup subscribes to network and link events and makes a first attempt; whenever the
 * network comes back the attempt is repeated, until the library reports itself initialized. Data
 * from the launch link and from later links is merged into one map, which the lookups read, and
 * then the listeners are told. The bootstrap item holds all this back until a profile exists.
 */
#include "analytics/attribution/app_user_attribution.h"

#include "analytics/attribution/user_attribution.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/startup/firebase_init_helper.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/errors.h"
#include "online/connectivity/app_network.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view PlayerPrefsDidRegister = "did_register";

}  // namespace

AppUserAttribution& AppCore::UserAttribution() { return Service<AppUserAttribution>(); }

Task<> AppUserAttribution::Initialize() {
    // Both listeners are added before the first attempt, so a failure in it still leaves the
    // network retry in place.
    AppCore::Network().OnChanged.AddListener(this, &AppUserAttribution::OnNetworkChanged);
    UserAttributionManager::Instance().OnReceivedAttributionData.AddListener(
        this, &AppUserAttribution::OnUserAttributionDataReceived);
    TryToInitialize();
    co_return;
}

void AppUserAttribution::SetUserConsent(bool consent) {
    UserAttributionManager& library = UserAttributionManager::Instance();
    if (library.IsInitialized()) library.SetGDPRConsent(consent);
}

void AppUserAttribution::RegisterToAttributionReceived(const Delegate<>& callback) {
    OnAttributionReceived.AddListener(callback);
    // The callback stays registered too, so it runs again when later data is merged.
    if (_attributionData) callback();
}

bool AppUserAttribution::TryGetAttribution(const std::string& key, std::string& value) const {
    value = HasAttribution(key) ? _attributionData->at(key) : "";
    return HasAttribution(key);
}

void AppUserAttribution::TryToInitialize() {
    UserAttributionManager& library = UserAttributionManager::Instance();
    // Makes repeated network events harmless: login and launch data are handled once, on the
    // attempt that succeeds.
    if (library.IsInitialized()) return;
    try {
        const ProfileModel& profile = CurrentProfile();
        library.Initialize(_logger, {profile.Identity().ProfileID, profile.DataConsent().IsConsentGiven()});
        TrackStart();
    } catch (const UserAttribution::UserAttributionInitException& error) {
        _logger.ErrorFormat("There was an exception while initializing UserAttribution: {0}", error.what());
    }
    // The library keeps launch data without raising its event, so it has to be fetched here. After
    // a failed attempt there is none.
    if (const auto& launchData = library.ApplicationLaunchAttributionData()) OnUserAttributionDataReceived(*launchData);
}

void AppUserAttribution::TrackStart() {
    UserAttributionManager& library = UserAttributionManager::Instance();
    library.TrackLogin();

    KeyValueStore& store = Platform::Current().KeyValues();
    if (store.GetInt(PlayerPrefsDidRegister) == 1) {
        // Cleared and saved before the event is sent, so one registration is not reported again on
        // the next start.
        store.SetInt(PlayerPrefsDidRegister, 0);
        store.Save();
        library.TrackCompleteRegistration();
    }
    if (const DependencyStatus status = FirebaseInitHelper::FirebaseStatus(); status != DependencyStatus::Available) {
        library.TrackEvent("firebase_disabled", {{"status", EnumName(status)}});
    }
}

void AppUserAttribution::OnNetworkChanged(bool available) {
    if (available) TryToInitialize();
}

void AppUserAttribution::OnUserAttributionDataReceived(const Data& data) {
    if (!_attributionData) _attributionData.emplace();
    // Newer values win and other keys stay: {a:1, b:2} followed by {b:3} gives {a:1, b:3}.
    for (const auto& [key, value] : data) (*_attributionData)[key] = value;
    OnAttributionReceived.Raise();
}

void AppUserAttribution::LogParseFailure(const std::string& key) const {
    _logger.Exception(CorvaneException(fmt::format("Failed to parse attribution {0} - 0", key)));
}

QUARN_DESCRIBE(UserAttributionBootstrapItemAsync) {}

Task<> UserAttributionBootstrapItemAsync::RefreshImplementation() {
    // TryToInitialize reads the current profile's identity and consent, so it must not run
    // earlier.
    co_await WaitUntil([] { return AppManagers::Profiles().Current() != nullptr; });
    co_await AppCore::UserAttribution().Initialize();
}

}  // namespace Quarn::Corvane
