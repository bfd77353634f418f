#pragma once

#include <memory>
#include <string>

#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "platform/http_client.h"

namespace Quarn::Corvane {

/// A request got no response.
class NetworkException : public std::runtime_error {
public:
    explicit NetworkException(const std::string& message, std::exception_ptr inner = {})
        : runtime_error(message), _inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

/// It ran out of time, or was cancelled.
class TimeoutException : public NetworkException {
public:
    using NetworkException::NetworkException;
};

/// The host could not be found or reached.
class OfflineException : public NetworkException {
public:
    using NetworkException::NetworkException;
};

class IHttpRequester {
public:
    virtual ~IHttpRequester() = default;
    /// Completes with the response, whatever its status; else fails with a `NetworkException`.
    virtual Task<HttpResponse> Request(HttpRequest request, CancellationToken ct) = 0;
};

/// Sends a limited number of requests at a time, each with a time limit that starts when its turn comes.
class HttpRequester : public IHttpRequester, public Tracked {
public:
    struct Configuration {
        TimeSpan Timeout = TimeSpan(0, 0, 5);
        int Concurrency = 4;
    };

    explicit HttpRequester(Log logger, HttpClient client = HttpClient())
        : HttpRequester(std::move(logger), client, Configuration()) {}
    /// Throws std::out_of_range unless both limits are positive.
    HttpRequester(Log logger, HttpClient client, Configuration config);

    Task<HttpResponse> Request(HttpRequest request, CancellationToken ct) override;
    /// Keeps a text that addresses hold out of the log and out of error messages.
    void MaskSecret(std::string secret) { _secret = std::move(secret); }

private:
    [[noreturn]] void Fail(const HttpRequest& request, const std::exception_ptr& error) const;

    Log _log;
    HttpClient _client;
    TimeSpan _timeout;
    AsyncSemaphore _semaphore;
    std::string _secret;
};

namespace HttpRequestMessageExtensions {

void Bearer(HttpRequest& message, const std::string& token);
/// Throws std::logic_error for a method that takes no body.
void WriteJson(HttpRequest& message, std::string json);

}  // namespace HttpRequestMessageExtensions
}  // namespace Quarn::Corvane
