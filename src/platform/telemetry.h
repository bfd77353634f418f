#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/task.h"
#include "engine/reflection/enum.h"

namespace Quarn {

struct AnalyticsParameter {
    /// `nullptr` is a text without a value.
    using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;

    std::string key;
    Value value;

    bool operator==(const AnalyticsParameter&) const = default;
};

/// The analytics service refused a call.
class AnalyticsServiceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Safe on any thread.
class IAnalyticsService {
public:
    using AdvertisingIdCallback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    virtual ~IAnalyticsService() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    /// False when the device has no such identifier. Otherwise the answer comes on the main thread.
    virtual bool RequestAdvertisingId(AdvertisingIdCallback callback) = 0;
};

/// Safe on any thread.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    /// A line that goes with the next reports.
    virtual void Log(std::string_view message) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void ReportNonFatal(std::string_view description, std::string_view stackTrace) = 0;
};

/// Whether the device has what the analytics, crash and configuration services need.
QUARN_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther);
QUARN_ENUM(FetchStatus, Success, Failure, Pending);

/// Main thread only. Its tasks always end with a status.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    virtual Task<DependencyStatus> CheckDependencies() = 0;
    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
    /// Asks the server unless what it said last is younger than `cacheExpiry`.
    virtual Task<FetchStatus> FetchAndActivate(TimeSpan cacheExpiry) = 0;
    /// Empty for a key that has neither a value nor a default.
    virtual std::string GetString(const std::string& key) const = 0;
};

/// What the attribution service tells the game, on the main thread.
class IAttributionReceiver {
public:
    virtual ~IAttributionReceiver() = default;

    /// The data is a JSON object.
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
    virtual void onInviteLinkGenerated(const std::string& link) = 0;
    virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
    virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
    virtual void didFinishValidateReceipt(const std::string& result) = 0;
    virtual void didFinishValidateReceiptWithError(const std::string& error) = 0;
};

/// Main thread only.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void SetDebug(bool debug) = 0;
    virtual void SetCustomerUserId(std::string_view userId) = 0;
    /// The receiver is `Tracked`.
    virtual void Initialize(std::string_view devKey, std::string_view appId, IAttributionReceiver* receiver) = 0;
    /// Does nothing while it is stopped.
    virtual void Start() = 0;
    virtual void SetStopped(bool stopped) = 0;
    virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& data) = 0;
    virtual void UpdateServerUninstallToken(std::string_view token) = 0;
};

/// The services that learn how the game is played and how it fails. They are stand-ins that write to `telemetry/`
/// in the data folder until a program or a test puts others here.
struct Telemetry {
    static Telemetry& Current();
    Telemetry();

    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<ICrashReporter> crashes;
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::shared_ptr<IAttributionService> attribution;
};

}  // namespace Quarn
