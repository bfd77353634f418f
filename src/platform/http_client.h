#pragma once

#include <memory>

#include "engine/core/task.h"
#include "platform/http_message.h"

namespace Quarn {

/// Carries a request to a server. A stand-in server or a test can take the network's place. Main thread only.
class HttpTransport {
public:
    /// The longest response body that any request reads, in bytes.
    static constexpr size_t LargestBody = 256 << 20;

    virtual ~HttpTransport() = default;

    /// Completes with the whole response, whatever its status. Fails with HttpTransportException when none arrives,
    /// and with OperationCanceled once the token is cancelled.
    virtual Task<HttpResponse> Send(HttpRequest request, CancellationToken token) = 0;
    /// Whether a request is waiting on the outside world, which a simulated clock must not run ahead of.
    virtual bool IsBusy() const { return false; }

    /// The real network: http and https only, also after redirects; peer and host verified; no proxy; and no
    /// "Authorization" header sent on to another host. A PEM file, if given, names authorities to trust.
    static std::shared_ptr<HttpTransport> Network(std::string certificateFile = {});
    /// Fails every request with ConnectFailure.
    static std::shared_ptr<HttpTransport> Offline();
};

/// The longest response body that a transport reads for the request: the request's bound, within the transport's own.
size_t LongestBodyOf(const HttpRequest& request);
/// The failure of a response that is longer than `LongestBodyOf` the request.
HttpTransportException TooLargeFailure(const HttpRequest& request);
/// The failures of a response whose body ended after `received` of the `declared` bytes, or ran on past them.
HttpTransportException CutShortFailure(size_t declared, size_t received);
HttpTransportException OverranFailure(size_t declared);

/// Sends through the platform's transport, with a time limit.
class HttpClient {
public:
    explicit HttpClient(TimeSpan timeout = TimeSpan(0, 0, 100)) : _timeout(timeout) {}

    /// Fails as the transport does. Running out of time counts as cancellation.
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {}) const;
    Task<HttpResponse> Get(std::string url, CancellationToken token = {}) const {
        return Send({.url = std::move(url)}, std::move(token));
    }

private:
    TimeSpan _timeout;
};

}  // namespace Quarn
