#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/reflection/enum.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

/// `Multiple` is tried again after a time-out.
QUARN_ENUM(RequestType, Single, Multiple);

enum class ResponseStatus { Timeout, Success, Cancel };

struct AdResponse {
    ResponseStatus Status = ResponseStatus::Timeout;
    int Id = 0;
    int64_t ElapsedTimeMS = 0;  ///< Since the request was last sent.
};

struct AdRequest {
    using Callback = std::function<void(const AdResponse&)>;
    static constexpr int MinTimeout = 500;  ///< Milliseconds.

    std::string Placement;
    /// Called once, unless the request is cancelled.
    Callback ResponseCallback;
    CancellationToken Token;
    int Retries = 0;
    int Timeout = MinTimeout;  ///< Milliseconds.
    int Id = 0;
};

/// Serves the requests for one kind of ad, one at a time and in order, by polling its provider.
class BaseAdService : public Tracked {
public:
    explicit BaseAdService(Log logger) : _logger(std::move(logger)) {}
    virtual ~BaseAdService() = default;

    void EnqueueRequest(AdRequest request);
    /// Call it every frame; it works in every other.
    void Update();

protected:
    virtual void OnStartRequest() {}
    virtual bool IsRequestCompleted() const = 0;
    /// Lets a simulation decide on the outcome.
    virtual ResponseStatus FinalStatus(ResponseStatus status) const { return status; }
    TimeSpan TimeSinceSent() const { return _watch.Elapsed(); }

private:
    Task<ResponseStatus> SendAsync(CancellationToken token, int timeout);
    void Deliver(AdRequest request, ResponseStatus status);

    Log _logger;
    std::deque<AdRequest> _requestQueue;
    Task<ResponseStatus> _pending;  ///< Of the head of the queue.
    Stopwatch _watch;
    int _idCounter = 0;
    bool _skip = false;
};

}  // namespace Quarn::Corvane
