#pragma once

#include <memory>
#include <mutex>

#include "engine/core/date_time.h"

namespace Quarn::Corvane {

class IDateTimeClock;

/// The device's local time.
class AppClientTime {
public:
    AppClientTime();

    DateTime Now() const;
    DateTime Today() const { return Now().Date(); }
    const std::shared_ptr<IDateTimeClock>& Clock() const { return _clock; }
    void SetClock(std::shared_ptr<IDateTimeClock> clock) { _clock = std::move(clock); }

private:
    std::shared_ptr<IDateTimeClock> _clock;
};

/// The last time that the server gave, carried forward by the client's clock. Safe on any thread.
class AppServerTime {
public:
    /// Until the first reply, server time is client time.
    void Initialize(const AppClientTime& clientTime);
    void SetServerTime(DateTime serverTime);
    DateTime ServerTime() const;

private:
    const AppClientTime* _clientTime = nullptr;
    mutable std::mutex _mutex;
    DateTime _lastServerTime;
    DateTime _lastSyncTime;
};

/// Where every timed feature reads the time. Dates are local, and unix times are in milliseconds.
class AppTime {
public:
    AppTime();

    AppClientTime& Client() { return _client; }
    /// May lag by up to a second.
    DateTime ClientTime() const { return _client.Now(); }
    DateTime ClientToday() const { return _client.Today(); }
    int64_t ClientUnixTime() const;
    int64_t ClientUnixToday() const;
    /// Milliseconds since the application started.
    int64_t GetAppElapsedTime() const { return ClientUnixTime() - _startTime; }

    DateTime ServerTime() const { return _server.ServerTime(); }
    void SetServerTime(DateTime serverTime) { _server.SetServerTime(serverTime); }

private:
    AppServerTime _server;
    AppClientTime _client;
    int64_t _startTime;
};

}  // namespace Quarn::Corvane
