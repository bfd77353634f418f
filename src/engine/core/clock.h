#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/date_time.h"

namespace Quarn {

/// The one source of time. Safe to read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    /// The operating system's clock, unless a ScopedClock has replaced it.
    static Clock& Current();

    /// Wall time, which may jump when the device's date is changed.
    virtual DateTime UtcNow() const = 0;
    /// Time since some fixed moment; never goes back.
    virtual TimeSpan Monotonic() const = 0;
    /// Local time minus universal time, at the given universal time.
    virtual TimeSpan UtcOffset(DateTime utc) const = 0;
    /// The local zone's abbreviation, such as "CET".
    virtual std::string TimeZoneName() const = 0;
};

/// A clock that moves only when told to.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(DateTime utcStart = DateTime(2025, 1, 15, 12), TimeSpan utcOffset = {});

    /// Lets time pass: moves both wall and monotonic time.
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
    /// Changes the date as a user would; monotonic time stays.
    void SetUtcNow(DateTime utc) { _utcTicks = utc.Ticks(); }
    void SetUtcOffset(TimeSpan offset) { _offsetTicks = offset.Ticks(); }

    DateTime UtcNow() const override { return DateTime(_utcTicks, DateTimeKind::Utc); }
    TimeSpan Monotonic() const override { return TimeSpan(_monotonicTicks); }
    TimeSpan UtcOffset(DateTime) const override { return TimeSpan(_offsetTicks); }
    std::string TimeZoneName() const override;

private:
    std::atomic<int64_t> _utcTicks;
    std::atomic<int64_t> _offsetTicks;
    std::atomic<int64_t> _monotonicTicks = 0;
};

/// Makes a clock the current one for as long as this object lives.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* _previous;
};

/// Adds up the current clock's monotonic time while it runs.
class Stopwatch {
public:
    static Stopwatch StartNew();

    void Start();
    void Stop();
    /// Stops at zero.
    void Reset() { *this = {}; }
    /// Runs from zero.
    void Restart() { *this = StartNew(); }

    bool IsRunning() const { return _running; }
    TimeSpan Elapsed() const;
    int64_t ElapsedMilliseconds() const { return Elapsed().Ticks() / TimeSpan::TicksPerMillisecond; }

private:
    TimeSpan _banked;
    TimeSpan _startedAt;
    bool _running = false;
};

}  // namespace Quarn
