#pragma once

#include <memory>
#include <string>

#include "online/connectivity/app_network.h"
#include "platform/http_client.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

struct NCListenerSettings : Record, ISettingsMergable<NCListenerSettings> {
    QUARN_RECORD(NCListenerSettings, Record)

    void MergeSettings(const NCListenerSettings& other) override;

    std::string PingHost;  ///< Empty for the game server's own host and port.
    int PingPort = 443;
    float PingTimeoutInSeconds = 2.0f;
    float CheckIntervalInSeconds_NoConnection = 3.0f;
    /// While online the interval grows by the first, up to the second.
    float MinCheckIntervalInSeconds_WithConnection = 3.0f;
    float MaxCheckIntervalInSeconds_WithConnection = 30.0f;
    float CheckInternetTaskDelayInSeconds = 0.5f;
    bool UserRequestedCheckResetsSystem = true;
    float Offline_SecondInternetCheckDelaySeconds = 0.1f;
};

/// Probes the ping host whenever a check is due. The loop is a task of the main thread; only probes leave it.
class NetworkConnectionListener : public Tracked {
public:
    /// Throws when called twice.
    void Initialize(Log logger);
    bool IsInitialized() const { return _settings != nullptr; }
    bool IsInternetAvailable() const { return _isInternetAvailable; }
    NetworkStatus CurrentNetworkStatus() const { return _status; }
    /// The availability after the next check. Once polling has ended it is the last one known.
    Task<bool> ScheduleInternetConnectionCheck(CancellationToken ct = {});

    /// No probe runs while this is set.
    bool AppInPause = false;
    Event<bool> InternetAvailabilityChanged;
    Event<NetworkStatus> NetworkStatusChanged;

private:
    Task<> PollNetworkReachability();
    Task<> CheckInternet();
    Task<bool> Probe();
    void ReadNetworkStatus();
    void SetInternetAvailable(bool available);

    Log _logger;
    std::shared_ptr<NCListenerSettings> _settings;
    CancellationSource _cancellation;
    Task<> _polling;
    double _nextCheckTime = 0.0;  ///< Real seconds since start-up.
    int _backOff = 1;
    bool _isCheckRequested = false;
    bool _isInternetAvailable = false;
    NetworkStatus _status = NetworkStatus::Invalid;
};

/// The check that the game uses.
class NativeNetworkCheck : public AbstractNetworkCheck {
public:
    void Initialize(Log log) override;
    bool IsAvailable() override;
    /// Whether `IsAvailable` ever said so.
    bool WasEverAvailable() const override { return _wasEverAvailable; }
    NetworkStatus CurrentNetworkStatus() const override { return _listener.CurrentNetworkStatus(); }
    Task<bool> ScheduleInternetConnectionCheck() override { return _listener.ScheduleInternetConnectionCheck(); }

private:
    NetworkConnectionListener _listener;
    bool _wasEverAvailable = false;
};

/// An alternative that asks the backend's root for anything below status 500, and sets the server clock as it does.
class HttpClientNetworkCheck : public AbstractNetworkCheck {
public:
    static constexpr int PollTimeDelayMilliseconds = 15000;
    static constexpr int NoNetworkRecovery = 3000;
    static constexpr int HttpClientTimeout = 10000;

    explicit HttpClientNetworkCheck(std::string pollingSite) : _pollingSite(std::move(pollingSite)) {}

    void Initialize(Log log) override;
    bool IsAvailable() override { return _isAvailable; }
    bool WasEverAvailable() const override { return _wasEverAvailable; }
    NetworkStatus CurrentNetworkStatus() const override;
    Task<bool> ScheduleInternetConnectionCheck() override { return UpdateNetworkReachability({}); }

private:
    Task<> PollNetworkReachability();
    Task<bool> UpdateNetworkReachability(CancellationToken token);
    void SetAvailableAs(bool available);
    void HandleApplicationPause(bool onFocus);
    void HandleApplicationQuit();

    std::string _pollingSite;
    Log _log;
    std::optional<HttpClient> _httpClient;
    CancellationSource _cancellation;
    CancellationSource _focusCancellation;
    bool _isAvailable = false;
    bool _wasEverAvailable = false;
    bool _isPaused = false;
};

}  // namespace Quarn::Corvane
