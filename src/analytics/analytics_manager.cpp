/*
 * Brings the analytics service up and forwards events to the implementation that decides on
 * sending. Startup waits for Firebase, then for the content's version file, then for the
 * advertising identifier, and only then sets the switch. It runs again whenever the network
 * becomes available. Most other methods hand their call straight to the implementation, which owns
 * the sample and the identifiers.
 */
#include "analytics/analytics_manager.h"

#include "analytics/analytics_implementation.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "app/startup/firebase_init_helper.h"
#include "content/bastion_helper.h"
#include "content/client/records.h"
#include "online/connectivity/app_network.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

void LogUnresolvedDependencies(std::string_view reason) {
    EngineLog::Error("Analytics", "Could not resolve all Firebase dependencies: {0}", reason);
}

}  // namespace

AnalyticsManager& AppManagers::Analytics() { return AppManager<AnalyticsManager>(); }

AnalyticsManager::AnalyticsManager() : _implementation(std::make_unique<FirebaseAnalyticsImplementation>()) {}

// Defined here because the header only declares the implementation's class, and `unique_ptr` needs
// the complete type to delete it.
AnalyticsManager::~AnalyticsManager() = default;

Task<> AnalyticsManager::Initialize() {
    // Has to precede the startup below, which reads the sample and the paid flag on both its
    // paths.
    _implementation->Initialize();
    AppCore::Network().OnChanged.AddListener(this, &AnalyticsManager::OnNetworkChanged);
    co_await TryToInitialize();
}

Task<> AnalyticsManager::TryToInitialize() {
    co_await WaitUntil(&FirebaseInitHelper::Initialized);
    if (const DependencyStatus status = FirebaseInitHelper::FirebaseStatus(); status != DependencyStatus::Available) {
        // The sample and the paid flag are published and stored even though sending stays off.
        // Returning normally lets whoever awaits `Initialize` go on without analytics.
        Configure(false, GetSample(), GetIapConverted());
        Telemetry::Current().analytics->SetCollectionEnabled(false);
        LogUnresolvedDependencies(EnumName(status));
        co_return;
    }
    try {
        co_await InitializeAnalytics();
    } catch (const AnalyticsServiceException& error) {
        LogUnresolvedDependencies(error.what());
    }
}

Task<> AnalyticsManager::InitializeAnalytics() {
    const BastionHelperAsync& content = BastionHelperAsync::Instance();
    // The threshold set below comes from the manifest, so it cannot be read before this file is
    // loaded.
    co_await WaitUntil([&] { return content.DataVersionFileLoaded(); });
    co_await GetIDFAsync();
    _implementation->SetIDFV(Platform::Current().DeviceId());
    _implementation->SetSampleValue(ManifestExtensions::GetMetadata(
        content.Manifest(), "analytics_sample", AbstractAnalyticsImplementation::DefaultSampleValue));
    // Collection is on for unsampled players too. The switch set by `Configure` holds back their
    // ordinary events, while forced ones still go out.
    Telemetry::Current().analytics->SetCollectionEnabled(true);
    // Needs the threshold from above. With 25, samples 0 to 25 are heard, which is 26 of 99, and
    // 26 to 98 are not, unless the player has paid.
    Configure(IsSampled(), GetSample(), GetIapConverted());
}

bool AnalyticsManager::IsEnabled() const { return _implementation->IsEnabled(); }

void AnalyticsManager::LogEvent(const AnalyticsDataEvent& evt, bool force) {
    // Raised ahead of the switch, so listeners also get the events that are then dropped.
    OnEvent.Raise(evt);
    _implementation->LogEvent(evt, force);
}

void AnalyticsManager::Configure(bool enabled, int sampledValue, bool iapConverted) {
    _implementation->Configure(enabled, sampledValue, iapConverted);
}

void AnalyticsManager::SetExperimentProperties(std::string_view experiment, std::string_view variant) {
    _implementation->SetExperimentProperties(experiment, variant);
}

int AnalyticsManager::GetSample() { return _implementation->GetSample(); }

bool AnalyticsManager::IsSampled(int sampledValue) const { return _implementation->IsSampled(sampledValue); }

bool AnalyticsManager::GetIapConverted() const { return _implementation->IsIAPConverted(); }

void AnalyticsManager::ClearSample() { _implementation->ClearSample(); }

const std::string& AnalyticsManager::GetIDFA() const { return _implementation->GetIDFA(); }

const std::string& AnalyticsManager::GetIDFV() const { return _implementation->GetIDFV(); }

Task<> AnalyticsManager::GetIDFAsync() {
    // Set before the request, because an answer that arrived during the call would otherwise be
    // overwritten and the wait below would not end.
    _idfaRequestPending = true;
    const Delegate<std::string, bool, std::string> onResponse(this, &AnalyticsManager::OnIDFARequestResponse);
    if (Telemetry::Current().analytics->RequestAdvertisingId(onResponse)) {
        co_await WaitUntil([this] { return !_idfaRequestPending; });
    } else {
        co_await NextFrame();
    }
}

void AnalyticsManager::OnIDFARequestResponse(const std::string& advertisingId, bool /*trackingEnabled*/,
                                             const std::string& error) {
    if (!advertisingId.empty() && error.empty()) _implementation->SetIDFA(advertisingId);
    // Cleared on a failed answer too, since startup waits for it and can go on without the
    // identifier.
    _idfaRequestPending = false;
}

void AnalyticsManager::OnNetworkChanged(bool available) {
    // The task is not awaited, so the listener does not wait for its outcome.
    if (available) TryToInitialize();
}

}  // namespace Quarn::Corvane
