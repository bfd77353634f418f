/*
 * Sends HTTP requests through a limited number of slots and sorts what goes wrong. `Request` waits
 * for a slot, sends under a time limit and gives the slot back; failures of either step go to
 * `Fail`, which logs them and always throws. `Masked` takes the secret out of the address and the
 * reason first.
 */
#include "online/http/http_requester.h"

#include "foundation/diagnostics/errors.h"
#include "platform/codecs.h"

namespace Quarn::Corvane {
namespace {

std::string Masked(std::string text, const std::string& secret) {
    // An empty text is found at every position, so the loop below would never finish.
    if (secret.empty()) return text;
    // In an address the secret may stand percent-encoded, with a space as `%20`, so both forms are
    // replaced.
    for (const std::string& form : {secret, PercentEncoding::Encode(secret)}) {
        // Moving on by 3 steps over the asterisks just written, so a secret made of asterisks is
        // not found in them again.
        for (size_t at = 0; (at = text.find(form, at)) != std::string::npos; at += 3)
            text.replace(at, form.size(), "***");
    }
    return text;
}

}  // namespace

HttpRequester::HttpRequester(Log logger, HttpClient client, Configuration config)
    : _log(std::move(logger)), _client(client), _timeout(config.Timeout), _semaphore(config.Concurrency) {
    if (config.Timeout <= TimeSpan()) throw std::out_of_range("Timeout must be positive value");
    if (config.Concurrency <= 0) throw std::out_of_range("Concurrency must be positive value");
}

Task<HttpResponse> HttpRequester::Request(HttpRequest request, CancellationToken ct) {
    try {
        co_await _semaphore.WaitAsync(ct);
    } catch (...) {
        // No slot was obtained, so none is released.
        Fail(request, std::current_exception());
    }
    // Made after the wait, so time spent queueing is bounded only by the caller's `ct`, not by
    // `_timeout`.
    CancellationSource limit = CancellationSource::Linked({ct});
    limit.CancelAfter(_timeout);
    HttpResponse response;
    try {
        response = co_await _client.Send(request, limit.Token());
    } catch (...) {
        // Must come before `Fail`, which does not return; otherwise the slot would be lost, and
        // after four such failures, by default, nothing more could be sent.
        _semaphore.Release();
        Fail(request, std::current_exception());
    }
    _semaphore.Release();
    co_return response;
}

void HttpRequester::Fail(const HttpRequest& request, const std::exception_ptr& error) const {
    const std::string failed = fmt::format("Failed: {0} {1}", request.method, Masked(request.url, _secret));
    const std::string reason = Masked(MessageOf(error), _secret);
    try {
        // Thrown again just to sort it by type. The catch for `std::exception` has to stay last,
        // or it would take the others' cases.
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        // The time limit and a cancellation by the caller both end up here, and look the same to
        // whoever catches the result.
        _log.WarningFormat("{}, error: {}", failed, reason);
        throw TimeoutException(failed, error);
    } catch (const HttpTransportException& transport) {
        _log.WarningFormat("{}, error: {}", failed, reason);
        if (transport.IsOffline()) {
            throw OfflineException(fmt::format("{}, status: {}, message: {}", failed, transport.FailureName(), reason),
                                   error);
        }
        if (transport.Failure() == HttpFailure::Timeout) throw TimeoutException(failed, error);
        throw NetworkException(failed, error);
    } catch (const std::exception& other) {
        _log.ErrorFormat("{}, type: {}, message: {}", failed, Demangle(typeid(other)), reason);
        // The full exception is logged only if masking changed nothing in its text.
        if (reason == other.what()) _log.Exception(other);
        throw;
    }
}

void HttpRequestMessageExtensions::Bearer(HttpRequest& message, const std::string& token) {
    message.headers.Set("Authorization", "Bearer " + token);
}

void HttpRequestMessageExtensions::WriteJson(HttpRequest& message, std::string json) {
    // Tested before anything is set, so a refused request stays unchanged.
    for (const char* method : {"GET", "HEAD", "OPTIONS", "TRACE"}) {
        if (message.method == method)
            throw std::logic_error(fmt::format("Method {0} does not allow content body", method));
    }
    message.headers.Set("Content-Type", "application/json; charset=utf-8");
    message.body = std::move(json);
}

}  // namespace Quarn::Corvane
