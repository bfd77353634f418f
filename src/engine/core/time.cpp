/*
 * Advances the frame clocks, decides when a wait is over, and keeps the state behind cancellation
 * tokens. Waits take their deadline and frame number from the clocks when they are made and are
 * compared with them later. Cancelling notifies nobody: a source sets a flag or a deadline, and
 * its tokens find out when they are asked.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/wait.h"

namespace Quarn {
namespace {

// Sixty steps of 1/60 s must count as a whole second, whichever way they were rounded.
constexpr double DeadlineTolerance = 1e-5;

}  // namespace

Time::State Time::_state;

double Time::RealtimeSinceStartup() { return Clock::Current().Monotonic().TotalSeconds() - _state.startedAt; }

// The fields not named return to their defaults, so the time scale is 1 again.
void Time::Reset() { _state = {.startedAt = Clock::Current().Monotonic().TotalSeconds()}; }

void Time::BeginFrame(float seconds) {
    _state.unscaledDeltaTime = seconds;
    // A frame of 0.25 s at time scale 0.5 adds 0.1 * 0.5 = 0.05 s of scaled time, but 0.25 s of
    // unscaled time.
    _state.deltaTime = std::min(seconds, MaximumDeltaTime) * _state.timeScale;
    _state.unscaledElapsed += _state.unscaledDeltaTime;
    _state.elapsed += _state.deltaTime;
    ++_state.frameCount;
}

Wait::Wait(Kind kind, double deadline, std::function<bool()> condition)
    : _kind(kind), _frame(Time::FrameCount()), _deadline(deadline), _condition(std::move(condition)) {}

bool Wait::IsOver(bool atEndOfFrame) const {
    // End-of-frame waits end only in the end-of-frame pass, even in the frame that made them, and
    // the other kinds only in the normal pass.
    if (atEndOfFrame || _kind == Kind::EndOfFrame) return atEndOfFrame && _kind == Kind::EndOfFrame;
    // Keeps a task that waits again right after resuming from going on twice in one frame.
    if (Time::FrameCount() == _frame) return false;
    switch (_kind) {
        case Kind::ScaledTime:
            return Time::Elapsed() + DeadlineTolerance >= _deadline;
        case Kind::RealTime:
            return Time::RealtimeSinceStartup() + DeadlineTolerance >= _deadline;
        default:
            // `Kind::Frame` also lands here and is over, as the frame number has changed.
            return !IsUnmetCondition();
    }
}

Wait NextFrame() { return Wait(Wait::Kind::Frame); }
Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
Wait Seconds(double seconds) { return Wait(Wait::Kind::ScaledTime, Time::Elapsed() + seconds); }
Wait RealSeconds(double seconds) { return Wait(Wait::Kind::RealTime, Time::RealtimeSinceStartup() + seconds); }
Wait WaitUntil(std::function<bool()> condition) { return Wait(Wait::Kind::Condition, 0.0, std::move(condition)); }

struct Detail::CancellationState {
    static constexpr int64_t Never = std::numeric_limits<int64_t>::max();

    std::atomic<bool> canceled = false;
    std::atomic<int64_t> deadlineTicks = Never;
    std::vector<CancellationToken> linked;
};

bool CancellationToken::IsCancellationRequested() const {
    if (!_state) return false;
    if (_state->canceled) return true;
    const int64_t deadline = _state->deadlineTicks;
    if (deadline != Detail::CancellationState::Never && Clock::Current().Monotonic().Ticks() >= deadline) {
        // Stores the expiry, so that once it has been noticed a later `CancelAfter` cannot take it
        // back.
        return _state->canceled = true;
    }
    return std::ranges::any_of(_state->linked, &CancellationToken::IsCancellationRequested);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationSource::CancellationSource() { _token._state = std::make_shared<Detail::CancellationState>(); }

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    source._token._state->linked = tokens;
    return source;
}

void CancellationSource::Cancel() { _token._state->canceled = true; }

void CancellationSource::CancelAfter(TimeSpan delay) {
    // Replaces an earlier deadline, whether that was sooner or later.
    _token._state->deadlineTicks = (Clock::Current().Monotonic() + delay).Ticks();
}

}  // namespace Quarn
