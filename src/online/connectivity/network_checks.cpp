/*
 * Finds out whether the internet can be reached, and tells listeners when the answer changes.
 * `AppNetwork` passes calls and change events through to one check, which is either
 * `NativeNetworkCheck` or one given to `Initialize`. The native check rests on
 * `NetworkConnectionListener`, whose polling loop probes a host when a check is due or requested,
 * then sets the time of the next one. `HttpClientNetworkCheck` runs a loop of its own that judges
 * by HTTP answers. In both, the loop shares its state with event handlers for the application's
 * life cycle, and quitting cancels it.
 */
#include "online/connectivity/network_checks.h"

#include "app/app_core.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/text/parsing.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "platform/connectivity.h"

namespace Quarn::Corvane {
namespace {

// Anything other than a local network or mobile data counts as no connection. `Invalid` is never
// returned, which `ReadNetworkStatus` relies on.
NetworkStatus DeviceNetworkStatus() {
    switch (Connectivity::Current().Type()) {
        case ConnectionType::LocalNetwork:
            return NetworkStatus::ConnectedToWIFI;
        case ConnectionType::MobileData:
            return NetworkStatus::ConnectedToData;
        default:
            return NetworkStatus::NoConnection;
    }
}

}  // namespace

AppNetwork& AppCore::Network() { return Service<AppNetwork>(); }

void AppNetwork::Initialize(std::unique_ptr<AbstractNetworkCheck> check) {
    // A null `check` selects the native one.
    _check = check ? std::move(check) : std::make_unique<NativeNetworkCheck>();
    // The listener is attached before the check starts, so that its first change is passed on too.
    _check->OnChanged.AddListener(this, [this](bool available) { OnChanged.RaiseGuarded(available); });
    _check->Initialize(Log(LogChannels::Engine("network_listener", LogLevel::Error)));
}

Task<bool> AppNetwork::ScheduleInternetConnectionCheck() const {
    return _check ? _check->ScheduleInternetConnectionCheck() : TaskFromResult(false);
}

QUARN_DESCRIBE(NCListenerSettings) {
    type.Attribute(SettingsAttribute("quarn.network"));
    QUARN_FIELD(PingHost);
    QUARN_FIELD(PingPort);
    QUARN_FIELD(PingTimeoutInSeconds);
    QUARN_FIELD(CheckIntervalInSeconds_NoConnection);
    QUARN_FIELD(MinCheckIntervalInSeconds_WithConnection);
    QUARN_FIELD(MaxCheckIntervalInSeconds_WithConnection);
    QUARN_FIELD(CheckInternetTaskDelayInSeconds);
    QUARN_FIELD(UserRequestedCheckResetsSystem, DefaultValue(true));
    QUARN_FIELD(Offline_SecondInternetCheckDelaySeconds, DefaultValue(0.1));
}

// Blank text and numbers of zero or less mean "not set" and keep the present value: a port of 0
// leaves 443 in place, while a timeout of 5 replaces 2. The last two fields have no such mark and
// are copied whatever they hold, so a second-check delay of 0 can be set.
void NCListenerSettings::MergeSettings(const NCListenerSettings& other) {
    if (!IsBlank(other.PingHost)) PingHost = other.PingHost;
    if (other.PingPort > 0) PingPort = other.PingPort;
    for (const auto seconds :
         {&Self::PingTimeoutInSeconds, &Self::CheckIntervalInSeconds_NoConnection,
          &Self::MinCheckIntervalInSeconds_WithConnection, &Self::MaxCheckIntervalInSeconds_WithConnection,
          &Self::CheckInternetTaskDelayInSeconds}) {
        if (other.*seconds > 0.0f) this->*seconds = other.*seconds;
    }
    UserRequestedCheckResetsSystem = other.UserRequestedCheckResetsSystem;
    Offline_SecondInternetCheckDelaySeconds = other.Offline_SecondInternetCheckDelaySeconds;
}

void NetworkConnectionListener::Initialize(Log logger) {
    if (IsInitialized()) throw std::logic_error("Already initialized");
    _logger = std::move(logger);
    // From here on `IsInitialized` is true, as it tests this pointer.
    _settings = Settings::Fetch<NCListenerSettings>();
    AppCore::LifeCycle().OnApplicationPauseEvent.AddListener(this, [this](bool paused) { AppInPause = paused; });
    AppCore::LifeCycle().OnApplicationQuitEvent.AddListener(this, [this] { _cancellation.Cancel(); });
    Connectivity::Current().OnTypeChanged.AddListener(this, &NetworkConnectionListener::ReadNetworkStatus);
    ReadNetworkStatus();
    _polling = PollNetworkReachability();
}

void NetworkConnectionListener::ReadNetworkStatus() {
    const NetworkStatus status = DeviceNetworkStatus();
    // `_status` starts as `Invalid`, so the first reading always counts as a change and raises the
    // event.
    if (std::exchange(_status, status) == status) return;
    // Zero lies in the past, so the loop finds a check due as soon as it looks again, rather than
    // after a wait of up to 30 s by default.
    _nextCheckTime = 0.0;
    NetworkStatusChanged.RaiseGuarded(status);
}

// Only raises a flag and waits for the polling loop to lower it, so several callers at once are
// answered by the same check.
Task<bool> NetworkConnectionListener::ScheduleInternetConnectionCheck(CancellationToken ct) {
    _isCheckRequested = true;
    // Brings the online interval back to its shortest. `_settings` is null before `Initialize`,
    // hence the test.
    if (IsInitialized() && _settings->UserRequestedCheckResetsSystem) _backOff = 1;
    // Nothing lowers the flag once polling has ended, so without the test of `_polling` a late
    // caller would wait for ever.
    co_await WaitUntil([&] { return !_isCheckRequested || _polling.IsCompleted() || ct.IsCancellationRequested(); });
    ct.ThrowIfCancellationRequested();
    co_return _isInternetAvailable;
}

Task<> NetworkConnectionListener::PollNetworkReachability() {
    // The `try` encloses the whole loop: an exception that gets here ends polling for good, and
    // callers waiting for a check then get the last known answer.
    try {
        while (!_cancellation.IsCancellationRequested()) {
            // A requested check also runs in a pause, since start-up waits for one.
            if (_isCheckRequested || (!AppInPause && Time::RealtimeSinceStartup() >= _nextCheckTime)) {
                co_await CheckInternet();
            }
            // A due check is noticed only at these ticks, by default half a second apart, but a
            // request cuts the wait short.
            const double tick = Time::RealtimeSinceStartup() + _settings->CheckInternetTaskDelayInSeconds;
            co_await WaitUntil([this, tick] { return _isCheckRequested || Time::RealtimeSinceStartup() >= tick; });
        }
    } catch (const std::exception& error) {
        _logger.ErrorFormat("PollNetworkReachability - Exception: {0}", error.what());
    }
}

Task<bool> NetworkConnectionListener::Probe() {
    co_await NextFrame();
    if (_status == NetworkStatus::NoConnection) co_return false;
    const bool reached = co_await Connectivity::Current().Probe(_settings->PingHost, _settings->PingPort,
                                                                _settings->PingTimeoutInSeconds);
    // The device may have lost its connection while the probe was under way, so the status is
    // tested again.
    co_return reached&& _status != NetworkStatus::NoConnection;
}

Task<> NetworkConnectionListener::CheckInternet() {
    bool isOnline = co_await Probe();
    // One lost probe does not turn online into offline: a second one, a moment later, has to fail
    // as well. When already offline, a single probe decides.
    if (!isOnline && _isInternetAvailable) {
        co_await RealSeconds(_settings->Offline_SecondInternetCheckDelaySeconds);
        isOnline = co_await Probe();
    }
    // With the defaults of 3 s and 30 s, successive online results wait 3, 6, 9 s and so on,
    // reaching the limit at the tenth. Offline the wait stays at 3 s, and the count starts again
    // at 1.
    const float whileOnline =
        std::min(_settings->MinCheckIntervalInSeconds_WithConnection * static_cast<float>(_backOff),
                 _settings->MaxCheckIntervalInSeconds_WithConnection);
    _nextCheckTime =
        Time::RealtimeSinceStartup() + (isOnline ? whileOnline : _settings->CheckIntervalInSeconds_NoConnection);
    _backOff = isOnline ? _backOff + 1 : 1;
    // Lowered before listeners are told, so that a check requested by one of them is not lost.
    _isCheckRequested = false;
    SetInternetAvailable(isOnline);
}

void NetworkConnectionListener::SetInternetAvailable(bool available) {
    // The new value is stored even after quitting; only the event is held back.
    if (std::exchange(_isInternetAvailable, available) == available || _cancellation.IsCancellationRequested()) return;
    // An exception from a listener is caught here, as it would otherwise end the polling loop.
    try {
        InternetAvailabilityChanged.Raise(available);
    } catch (const std::exception& error) {
        _logger.ErrorFormat("NotifyInternetAvailabilityChanged - Exception: {0}", error.what());
    }
}

void NativeNetworkCheck::Initialize(Log log) {
    _listener.InternetAvailabilityChanged.AddListener(this, &NativeNetworkCheck::NotifyChange);
    _listener.Initialize(std::move(log));
}

bool NativeNetworkCheck::IsAvailable() {
    // Noted only when somebody asks, whereas `HttpClientNetworkCheck` notes it with each result.
    _wasEverAvailable |= _listener.IsInternetAvailable();
    return _listener.IsInternetAvailable();
}

void HttpClientNetworkCheck::Initialize(Log log) {
    _log = std::move(log);
    AppCore::LifeCycle().OnApplicationFocusEvent.AddListener(this, &HttpClientNetworkCheck::HandleApplicationPause);
    AppCore::LifeCycle().OnApplicationQuitEvent.AddListener(this, &HttpClientNetworkCheck::HandleApplicationQuit);
    // The client must exist before polling starts, because the loop runs only while there is one.
    _httpClient.emplace(TimeSpan::FromMilliseconds(HttpClientTimeout));
    PollNetworkReachability();
}

NetworkStatus HttpClientNetworkCheck::CurrentNetworkStatus() const { return DeviceNetworkStatus(); }

Task<> HttpClientNetworkCheck::PollNetworkReachability() {
    for (int64_t backOff = 1; _httpClient;) {
        const bool isOnline = co_await UpdateNetworkReachability(_cancellation.Token());
        // Waits 15 s, then 30 s, then 45 s after successive online results, and 3 s after an
        // offline one.
        const int64_t delay = isOnline ? backOff++ * PollTimeDelayMilliseconds : NoNetworkRecovery;
        co_await Delay(TimeSpan::FromMilliseconds(static_cast<double>(delay)), _cancellation.Token());
    }
}

// Makes one request and settles the availability from it. An exception is logged and leaves
// `response` empty, which counts as offline.
Task<bool> HttpClientNetworkCheck::UpdateNetworkReachability(CancellationToken token) {
    std::optional<HttpResponse> response;
    try {
        if (_httpClient) response = co_await _httpClient->Get(_pollingSite);
    } catch (const std::exception& error) {
        _log.Info(error.what());
    }
    if (response) {
        co_await WaitUntil([&] { return !_isPaused || token.IsCancellationRequested(); });
        // Still paused here means that the wait ended by cancellation. The availability and the
        // server clock are then left as they were.
        if (_isPaused) co_return false;
        if (const std::optional<DateTime> date = response->Date()) AppCore::Time().SetServerTime(date->ToLocalTime());
    }
    // Any answer below 500 proves that the backend was reached, so a 404 is online and a 503 is
    // offline.
    SetAvailableAs(response && response->statusCode < 500);
    co_return _isAvailable;
}

void HttpClientNetworkCheck::SetAvailableAs(bool available) {
    _wasEverAvailable |= available;
    if (std::exchange(_isAvailable, available) == available || _cancellation.IsCancellationRequested()) return;
    // A failing listener is logged and reported, but does not stop the polling that led here.
    try {
        NotifyChange(available);
    } catch (const std::exception& error) {
        _log.ErrorFormat("OnNetworkStatusChanged - Exception: {0}", error.what());
        NonFatalErrors::Report(
            CorvaneException(fmt::format("OnlineStateHelperAsync::OnNetworkStatusChanged Exception: {}", error.what()),
                             std::current_exception()));
    }
}

// The argument is true when focus is gained. Each change of focus cancels the check that an
// earlier one started, and a fresh source takes its place for the next.
void HttpClientNetworkCheck::HandleApplicationPause(bool onFocus) {
    std::exchange(_focusCancellation, {}).Cancel();
    _isPaused = !onFocus;
    // Coming back while offline checks at once instead of waiting for the loop's next turn.
    if (onFocus && !_isAvailable && _httpClient) UpdateNetworkReachability(_focusCancellation.Token());
}

void HttpClientNetworkCheck::HandleApplicationQuit() {
    // Cancelling ends the waits and silences change events; removing the client makes the loop's
    // condition false.
    _cancellation.Cancel();
    _httpClient.reset();
}

}  // namespace Quarn::Corvane
