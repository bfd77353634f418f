/*
 * Sends HTTP requests through libcurl and delivers each answer, or the reason for its absence,
 * through a task. HttpClient adds a time limit and hands the request to the platform's transport.
 * The network transport starts a thread that builds a Transfer and runs it; libcurl then calls
 * back into the Transfer, which gathers headers and body and stops an answer that grows too long.
 * Run turns the outcome into a response or an exception, and the thread passes that on to the
 * task. The offline transport fails every request instead.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <list>
#include <optional>
#include <thread>

#include "platform/platform.h"

namespace Quarn {
namespace {

// The longest wait between two looks at the cancellation, so an idle connection is given up after
// about this long.
constexpr int CancellationPollMilliseconds = 20;

// Run deals with cancellation and oversized answers before it asks here; otherwise they would come
// out as UnknownError.
HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return HttpFailure::NameResolutionFailure;
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::ConnectFailure;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
            return HttpFailure::TrustFailure;
        default:
            return HttpFailure::UnknownError;
    }
}

/// One request through libcurl, on the calling thread.
class Transfer {
public:
    // Libcurl is given `this` for its callbacks, so the object must stay where it is until Run has
    // finished.
    Transfer(const HttpRequest& request, const std::string& certificateFile)
        : _longestBody(LongestBodyOf(request)), _tooLarge(TooLargeFailure(request)) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure request is never sent on in the clear.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("http:") ? "http,https" : "https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        // An eleventh redirect fails the request, as an UnknownError.
        Set(CURLOPT_MAXREDIRS, 10L);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!certificateFile.empty()) Set(CURLOPT_CAINFO, certificateFile.c_str());
        Set(CURLOPT_PROXY, "");
        // Requests run on several threads, where libcurl must not use signals for its timeouts.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_WRITEFUNCTION, &Transfer::ReceiveBody);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
        Set(CURLOPT_HEADERDATA, this);
        // The body is read to the end of the connection and held to its declared length here, so that one which runs
        // on past it is told from an honest one. The connection serves this one request in any case.
        Set(CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        SetMethodAndBody(request);
        SetHeaders(request.headers);
    }

    // Drives the transfer in small steps, because a single blocking call would leave no place to
    // ask about cancellation. Call it once: the response is moved out.
    HttpResponse Run(const std::function<bool()>& isCancelled) {
        const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> driver(curl_multi_init(), curl_multi_cleanup);
        curl_multi_add_handle(driver.get(), _handle.get());
        int running = 1;
        // Cancellation is asked about first, so a request that was cancelled before it began sends
        // nothing.
        while (!isCancelled() && curl_multi_perform(driver.get(), &running) == CURLM_OK && running > 0) {
            curl_multi_poll(driver.get(), nullptr, 0, CancellationPollMilliseconds, nullptr);
        }
        int queued = 0;
        const CURLMsg* outcome = curl_multi_info_read(driver.get(), &queued);
        // No message means that the loop ended before the transfer did. The code is copied out
        // here because the message does not outlive the handle's removal below.
        const CURLcode code = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(driver.get(), _handle.get());
        // Libcurl was told to ignore the declared length, so it reports success whatever the size.
        // With 100 bytes declared, 60 received are cut short and 120 have overrun.
        if (code == CURLE_OK && _declared && HasBody() && _response.body.size() != *_declared) {
            if (_response.body.size() < *_declared) throw CutShortFailure(*_declared, _response.body.size());
            throw OverranFailure(*_declared);
        }
        // A complete answer is returned even if the cancellation came just as it finished.
        if (code == CURLE_OK) return std::move(_response);
        // Stopping the loop early also leaves a failure code, so cancellation has to be ruled out
        // before the code is taken for a network fault.
        if (isCancelled()) throw OperationCanceled();
        if (_isTooLarge) throw _tooLarge;
        if (code == CURLE_PARTIAL_FILE && _declared) throw CutShortFailure(*_declared, _response.body.size());
        throw HttpTransportException(FailureOf(code), curl_easy_strerror(code));
    }

private:
    // curl_easy_setopt takes variable arguments and cannot convert them, so the caller must pass
    // the exact type that the option expects, such as 1L and not 1.
    template <class Value>
    void Set(CURLoption option, Value value) {
        if (const CURLcode code = curl_easy_setopt(_handle.get(), option, value); code != CURLE_OK) {
            throw HttpTransportException(HttpFailure::UnknownError, curl_easy_strerror(code));
        }
    }

    void SetMethodAndBody(const HttpRequest& request) {
        // GET is libcurl's default. A body set on a GET or HEAD request is not sent.
        if (request.method == "GET") return;
        _isHead = request.method == "HEAD";
        if (_isHead) return Set(CURLOPT_NOBODY, 1L);
        // The size has to be set before the body is copied. Otherwise libcurl would measure the
        // body as a C string and stop at its first null byte.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, request.body.data());
        // The post fields already make this a POST; this changes only the method's name.
        if (request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    void SetHeaders(const HttpHeaders& headers) {
        const auto add = [this](const std::string& line) {
            // Appending returns the head of the same list, so the pointer is released first; a
            // plain reset would free the list that it is about to hold.
            _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
        };
        for (const auto& [name, value] : headers) add(name + ": " + value);
        // An empty value keeps libcurl from adding a header of its own.
        if (!headers.Get("Content-Type")) add("Content-Type:");
        // The end of the connection ends the body.
        if (!headers.Get("Connection")) add("Connection: close");
        // Drops the "Expect: 100-continue" that libcurl may add to a larger body, which would make
        // it wait for the server's go-ahead.
        add("Expect:");
        Set(CURLOPT_HTTPHEADER, _headers.get());
    }

    /// Less than `count` ends the transfer.
    static size_t ReceiveBody(char* bytes, size_t, size_t count, Transfer* transfer) {
        std::string& body = transfer->_response.body;
        // Checked before appending, so the body never grows past the bound: with 90 bytes held and
        // 100 allowed, a piece of 20 is refused whole.
        if (body.size() + count > transfer->_longestBody) return transfer->RefuseAsTooLarge();
        body.append(bytes, count);
        return count;
    }

    // Libcurl calls this once for each header line, the status line and the closing blank line
    // included.
    static size_t ReceiveHeader(char* bytes, size_t, size_t count, Transfer* transfer) {
        HttpResponse* response = &transfer->_response;
        std::string line(bytes, count);
        std::erase_if(line, [](char character) { return character == '\r' || character == '\n'; });
        const auto after = [&](size_t position) {
            // When only blanks are left, the search finds nothing and the minimum turns that into
            // the line's end, which gives an empty text.
            return line.substr(std::min(line.find_first_not_of(" \t", position), line.size()));
        };
        if (line.starts_with("HTTP/") && line.find(' ') != std::string::npos) {
            // "HTTP/1.1 404 Not Found" starts each answer of a chain of redirects. HTTP/2 sends no phrase.
            const size_t code = line.find(' ') + 1;
            *response = HttpResponse::WithStatus(std::atoi(line.c_str() + code));
            // A length declared by an earlier redirect must not be held against this answer.
            transfer->_declared.reset();
            // Skips the three digits: in "HTTP/1.1 404 Not Found" the code starts at 9, and the
            // phrase is looked for from 12. Without a phrase, the usual one from WithStatus stays.
            if (!after(code + 3).empty()) response->reasonPhrase = after(code + 3);
        } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
            // Splits at the first colon, so a time such as 10:30:00 stays whole in the value. A
            // repeated field keeps its last value.
            response->headers.Set(line.substr(0, colon), after(colon + 1));
            // A length that is declared is refused before any of the body comes.
            const std::optional<std::string> length = response->headers.Get("Content-Length");
            // The length of a redirect belongs to a body that is not the one asked for, so it is
            // not recorded.
            const bool isRedirect = response->statusCode >= 300 && response->statusCode < 400;
            if (length && !isRedirect) transfer->_declared = std::strtoull(length->c_str(), nullptr, 10);
            // An empty optional compares as less than any number, so an answer without a length
            // passes.
            if (transfer->_declared > transfer->_longestBody) return transfer->RefuseAsTooLarge();
        }
        return count;
    }

    /// Whether the answer carries a body of the length that it declares, not one in chunks.
    bool HasBody() const {
        // Some answers may declare a length yet carry no body: one to HEAD with a length of 5000
        // and no bytes is complete, not cut short.
        const int status = _response.statusCode;
        return !_isHead && status >= 200 && status != 204 && status != 304 &&
               !_response.headers.Get("Transfer-Encoding");
    }

    // Returning 0 makes libcurl stop with a general write error; the flag is what tells Run the
    // real reason.
    size_t RefuseAsTooLarge() {
        _isTooLarge = true;
        return 0;
    }

    // Libcurl does not copy this list. Declared before the handle, it is destroyed after it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{curl_easy_init(), curl_easy_cleanup};
    HttpResponse _response;
    size_t _longestBody;
    HttpTransportException _tooLarge;
    bool _isTooLarge = false;
    std::optional<size_t> _declared;  ///< The final answer's Content-Length.
    bool _isHead = false;
};

/// Gives each request a thread of its own, so that a slow server never holds up the workers that save the game.
class NetworkTransport : public HttpTransport {
public:
    explicit NetworkTransport(std::string certificateFile) : _certificateFile(std::move(certificateFile)) {}

    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) override {
        // Runs once, before the first request thread starts.
        [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
        // Removing a request joins its thread, which for a completed task is about to end, so the
        // caller hardly waits.
        _requests.remove_if(IsDone);
        const TaskSource<HttpResponse> source;
        std::jthread thread(
            [source, request = std::move(request), token, trusted = _certificateFile](const std::stop_token& stop) {
                try {
                    source.TrySetResult(Transfer(request, trusted).Run([&] {
                        return stop.stop_requested() || token.IsCancellationRequested();
                    }));
                } catch (...) {
                    // A stop request comes from the destruction of the transport, and the task is
                    // then left incomplete rather than failed.
                    if (!stop.stop_requested()) source.TrySetException(std::current_exception());
                }
            });
        _requests.push_back({source.GetTask(), std::move(thread)});
        return source.GetTask();
    }

    bool IsBusy() const override { return !std::ranges::all_of(_requests, IsDone); }

private:
    struct Request {
        Task<HttpResponse> task;
        std::jthread thread;
    };

    static bool IsDone(const Request& request) { return request.task.IsCompleted(); }

    std::string _certificateFile;
    // Destroying the list stops and joins each thread in turn, so no request outlives the
    // transport.
    std::list<Request> _requests;
};

class OfflineTransport : public HttpTransport {
public:
    Task<HttpResponse> Send(HttpRequest, CancellationToken token) override {
        // The failure comes after this wait and not within the call itself, and a token cancelled
        // by then takes precedence over it.
        co_await NextFrame();
        token.ThrowIfCancellationRequested();
        throw HttpTransportException(HttpFailure::ConnectFailure, "The game is offline.");
    }
};

}  // namespace

std::shared_ptr<HttpTransport> HttpTransport::Network(std::string certificateFile) {
    return std::make_shared<NetworkTransport>(std::move(certificateFile));
}
std::shared_ptr<HttpTransport> HttpTransport::Offline() { return std::make_shared<OfflineTransport>(); }

// A bound of 0 gives the full 268,435,456 bytes, 1000 gives 1000, and a larger bound than the
// transport's is lowered to it.
size_t LongestBodyOf(const HttpRequest& request) {
    return request.longestBody > 0 ? std::min(request.longestBody, HttpTransport::LargestBody)
                                   : HttpTransport::LargestBody;
}

HttpTransportException TooLargeFailure(const HttpRequest& request) {
    return {HttpFailure::TooLarge,
            fmt::format("The answer is longer than the {} bytes that were allowed, and was not read.",
                        LongestBodyOf(request))};
}

HttpTransportException CutShortFailure(size_t declared, size_t received) {
    return {HttpFailure::CutShort,
            fmt::format("The answer was cut short after {} of the {} bytes that it declared, and was not read.",
                        received, declared)};
}

HttpTransportException OverranFailure(size_t declared) {
    return {HttpFailure::Overran,
            fmt::format("The answer ran on past the {} bytes that it declared, and was not read.", declared)};
}

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) const {
    CancellationSource limit = CancellationSource::Linked({token});
    // The limit works by cancelling, so running out of time ends in OperationCanceled and not in
    // HttpFailure::Timeout.
    limit.CancelAfter(_timeout);
    return Platform::Current().Http().Send(std::move(request), limit.Token());
}

}  // namespace Quarn
