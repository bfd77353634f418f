// The clocks, the life cycle and the plain facts: the part of the core that needs no other service.

#include "app/app_core.h"
#include "engine/scene/application.h"
#include "foundation/time/date_time_clocks.h"
#include "platform/packaged_files.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "AppLifeCycle";

}  // namespace

// There is a clock from the start, so Now works before anyone calls SetClock. The clock must never
// be set to null, as Now uses it unchecked.
AppClientTime::AppClientTime() : _clock(std::make_shared<CurrentDateTimeClock>()) {}

DateTime AppClientTime::Now() const { return _clock->Now(); }

// Has to run before the other methods, which use the pointer unchecked, and before other threads
// see the object, as it takes no lock. The client time must outlive this object. With both stamps
// equal, ServerTime works out to the client's own time.
void AppServerTime::Initialize(const AppClientTime& clientTime) {
    _clientTime = &clientTime;
    _lastServerTime = _lastSyncTime = clientTime.Now();
}

// Both stamps change under one lock, so a reader never pairs a new server time with an old sync
// time.
void AppServerTime::SetServerTime(DateTime serverTime) {
    const std::lock_guard lock(_mutex);
    _lastServerTime = serverTime;
    _lastSyncTime = _clientTime->Now();
}

// Only the time passed on the client counts, so a constant offset between the clocks cancels out.
// If the server said 12:00 when the client showed 12:05, then at a client time of 12:07 the result
// is 12:02.
DateTime AppServerTime::ServerTime() const {
    const std::lock_guard lock(_mutex);
    return _lastServerTime + (_clientTime->Now() - _lastSyncTime);
}

// The start time reads _client, which works because _client is declared before _startTime.
// Swapping those members would read a clock that is not yet constructed.
AppTime::AppTime() : _startTime(ClientUnixTime()) { _server.Initialize(_client); }

int64_t AppTime::ClientUnixTime() const { return ClientTime().ToUniversalTime().ToUnixMilliseconds(); }
// Local midnight expressed in UTC: at UTC+2 this is 22:00 UTC of the day before.
int64_t AppTime::ClientUnixToday() const { return ClientToday().ToUniversalTime().ToUnixMilliseconds(); }

AppLifeCycle::AppLifeCycle() {
    Application& application = Application::Current();
    application.OnQuit.AddListener(this, &AppLifeCycle::OnApplicationQuit);
    application.OnFocus.AddListener(this, &AppLifeCycle::OnApplicationFocus);
    application.OnPause.AddListener(this, &AppLifeCycle::OnApplicationPause);
    Platform::Current().Ui().SetNeverSleep(true);
}

// A listener that fails must not keep a later one from saving the profile.

void AppLifeCycle::OnApplicationQuit() {
    EngineLog::Info(LogTag, "[AppLifeCycle] - OnApplicationQuit");
    OnApplicationQuitEvent.RaiseGuarded();
}

void AppLifeCycle::OnApplicationFocus(bool focus) {
    EngineLog::Info(LogTag, "[AppLifeCycle] - OnApplicationFocus ({0})", focus ? "True" : "False");
    OnApplicationFocusEvent.RaiseGuarded(focus);
}

void AppLifeCycle::OnApplicationPause(bool pause) {
    EngineLog::Info(LogTag, "[AppLifeCycle] - OnApplicationPause ({0})", pause ? "True" : "False");
    OnApplicationPauseEvent.RaiseGuarded(pause);
}

// Platform is qualified in these methods because inside AppCore the plain name finds the static
// method AppCore::Platform.
const std::string& AppCore::DeviceName() { return Quarn::Platform::Current().Device().name; }
std::string AppCore::Version() { return std::string(Quarn::Platform::AppVersion()); }
const std::filesystem::path& AppCore::PersistentPath() { return Quarn::Platform::Current().DataFolder(); }
const std::filesystem::path& AppCore::TempCachePath() { return Quarn::Platform::Current().CacheFolder(); }
std::filesystem::path AppCore::DataPath() { return PackagedFiles::Root(); }
AppTime& AppCore::Time() { return Service<AppTime>(); }
AppLifeCycle& AppCore::LifeCycle() { return Service<AppLifeCycle>(); }

}  // namespace Quarn::Corvane
