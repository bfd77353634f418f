/*
 * Reads wall and monotonic time from the operating system, and lets another clock stand in through
 * one atomic pointer. `Clock::Current` follows that pointer, which a ScopedClock swaps for its
 * lifetime, and a Stopwatch asks whichever clock is current at each reading.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace Quarn {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

template <class ChronoClock>
TimeSpan SinceEpoch() {
    return TimeSpan(std::chrono::duration_cast<Ticks>(ChronoClock::now().time_since_epoch()).count());
}

// `localtime_r` fills the caller's own struct, so threads do not share a result as they would with
// `localtime`.
std::tm LocalFields(DateTime utc) {
    const std::time_t seconds = utc.ToUnixSeconds();
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return fields;
}

class SystemClock : public Clock {
public:
    DateTime UtcNow() const override { return DateTime::UnixEpoch() + SinceEpoch<std::chrono::system_clock>(); }
    TimeSpan Monotonic() const override { return SinceEpoch<std::chrono::steady_clock>(); }

    TimeSpan UtcOffset(DateTime utc) const override {
        // Whole minutes: before the railways, zones were off by odd seconds that ISO text cannot carry.
        return TimeSpan(LocalFields(utc).tm_gmtoff / 60 * TimeSpan::TicksPerMinute);
    }

    std::string TimeZoneName() const override {
        const char* name = LocalFields(UtcNow()).tm_zone;
        return name ? name : "UTC";
    }
};

// Both are initialised at compile time, so `Clock::Current` works even from the constructors of
// other static objects.
constinit SystemClock systemClock;
constinit std::atomic<Clock*> currentClock = &systemClock;

}  // namespace

Clock& Clock::Current() { return *currentClock; }

SimulatedClock::SimulatedClock(DateTime utcStart, TimeSpan utcOffset)
    : _utcTicks(utcStart.Ticks()), _offsetTicks(utcOffset.Ticks()) {}

void SimulatedClock::Advance(TimeSpan span) {
    _utcTicks += span.Ticks();
    _monotonicTicks += span.Ticks();
}

std::string SimulatedClock::TimeZoneName() const {
    return _offsetTicks == 0 ? "UTC" : UtcNow().ToLocalTime().ToString("'UTC'zzz");
}

// Nested ones must end in reverse order, since each puts back the clock that it found.
ScopedClock::ScopedClock(Clock& clock) : _previous(currentClock.exchange(&clock)) {}
ScopedClock::~ScopedClock() { currentClock = _previous; }

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start() {
    // A second start is ignored, as a new `_startedAt` would lose the time since the first.
    if (!_running) {
        _startedAt = Clock::Current().Monotonic();
        _running = true;
    }
}

void Stopwatch::Stop() {
    // Banked while `_running` is still true, or `Elapsed` would leave out the current stretch.
    // Stopping twice changes nothing.
    _banked = Elapsed();
    _running = false;
}

TimeSpan Stopwatch::Elapsed() const {
    return _running ? _banked + (Clock::Current().Monotonic() - _startedAt) : _banked;
}

}  // namespace Quarn
