#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/date_time.h"

namespace Quarn {

namespace Detail {
struct CancellationState;
}

/// Asks whether work should stop. A default one is never cancelled. Safe to read from any thread.
class CancellationToken {
public:
    bool IsCancellationRequested() const;
    /// Throws `OperationCanceled`.
    void ThrowIfCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }

private:
    friend class CancellationSource;
    std::shared_ptr<Detail::CancellationState> _state;
};

/// Cancels its tokens. Copies share one state; assign a new source to start afresh. Waits notice within a frame.
class CancellationSource {
public:
    CancellationSource();
    /// A source that is also cancelled when any of the tokens is.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    const CancellationToken& Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    void Cancel();
    /// Counts on the monotonic clock, and replaces an earlier delay.
    void CancelAfter(TimeSpan delay);

private:
    CancellationToken _token;
};

}  // namespace Quarn
