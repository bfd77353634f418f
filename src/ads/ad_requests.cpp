/*
 * Works through a queue of ad requests, with just the head being out at a time. An update delivers
 * a finished answer, drops cancelled requests and sends the next head, which is then polled until
 * it is ready, cancelled or out of time. A timed-out request with retries left goes to the back.
 */
#include "ads/ad_requests.h"

namespace Quarn::Corvane {
namespace {

constexpr double PollInterval = 0.5;  ///< Seconds.

}  // namespace

void BaseAdService::EnqueueRequest(AdRequest request) {
    request.Id = ++_idCounter;
    request.Timeout = std::max(request.Timeout, AdRequest::MinTimeout);
    _requestQueue.push_back(std::move(request));
}

void BaseAdService::Update() {
    // The flag flips on each call, so every second one returns here. An empty task has to count as
    // completed, or the first request would never go out.
    if (std::exchange(_skip, !_skip) || !_pending.IsCompleted()) return;
    if (_pending.IsValid()) {
        AdRequest answered = std::move(_requestQueue.front());
        _requestQueue.pop_front();
        Deliver(std::move(answered), std::exchange(_pending, {}).Result());
    }
    // Runs only while nothing is pending, because the pop above takes the head to be the request
    // that was sent.
    std::erase_if(_requestQueue, [](const AdRequest& request) { return request.Token.IsCancellationRequested(); });
    if (!_requestQueue.empty()) _pending = SendAsync(_requestQueue.front().Token, _requestQueue.front().Timeout);
}

Task<ResponseStatus> BaseAdService::SendAsync(CancellationToken token, int timeout) {
    _watch.Restart();
    try {
        OnStartRequest();
        while (!IsRequestCompleted()) {
            co_await RealSeconds(PollInterval);
            if (token.IsCancellationRequested()) co_return ResponseStatus::Cancel;
            // Tested only after a wait: with a timeout of 1200 the polls at about 500 and 1000 go
            // on, and the one at 1500 ends it.
            if (_watch.ElapsedMilliseconds() >= timeout) co_return ResponseStatus::Timeout;
        }
        co_return FinalStatus(ResponseStatus::Success);
    } catch (const std::exception& error) {
        _logger.Exception(error);
    }
    co_return ResponseStatus::Cancel;
}

// A `Cancel` that the caller did not ask for is passed on too, so that nobody waits for an ad that will not come.
void BaseAdService::Deliver(AdRequest request, ResponseStatus status) {
    if (request.Token.IsCancellationRequested()) return;
    if (status == ResponseStatus::Timeout && request.Retries > 0) {
        --request.Retries;
        // Keeps its id and waits behind the others; with `Retries` at 2 it is sent at most three
        // times.
        _requestQueue.push_back(std::move(request));
        return;
    }
    try {
        request.ResponseCallback({status, request.Id, _watch.ElapsedMilliseconds()});
    } catch (const std::exception& error) {
        _logger.ErrorFormat("Exception in BaseService.Update function {0}, {1}", error.what(), Demangle(typeid(error)));
    }
}

}  // namespace Quarn::Corvane
