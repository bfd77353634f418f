/*
 * Puts a transport in front of the platform's current one and sorts requests by URL: those that
 * the serves callback takes go to the handle callback on a worker, the rest to the transport that
 * was there before. Each further install stacks on the last, so the newest host is asked first.
 */
#include "platform/standins/in_process_host.h"

#include "platform/http_client.h"
#include "platform/platform.h"

namespace Quarn {
namespace {

class InProcessTransport : public HttpTransport {
public:
    InProcessTransport(std::function<bool(const std::string&)> serves,
                       std::function<HttpResponse(const HttpRequest&)> handle)
        : _serves(std::move(serves)), _handle(std::move(handle)) {}

    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) override {
        if (!_serves(request.url)) return next->Send(std::move(request), token);
        // The lambda owns copies of the handler and the request, so the worker needs nothing of
        // this object while it runs.
        return WithCancellation(RunOnWorker([handle = _handle, request] {
                                    HttpResponse response = handle(request);
                                    // Handed over whole, the body is refused before the game reads any of it.
                                    if (response.body.size() > LongestBodyOf(request)) throw TooLargeFailure(request);
                                    return response;
                                }),
                                token);
    }
    // Requests answered by the handler on a worker are not counted.
    bool IsBusy() const override { return next->IsBusy(); }

    std::shared_ptr<HttpTransport> next;

private:
    std::function<bool(const std::string&)> _serves;
    std::function<HttpResponse(const HttpRequest&)> _handle;
};

}  // namespace

void InstallInProcessHost(std::function<bool(const std::string& url)> serves,
                          std::function<HttpResponse(const HttpRequest&)> handle) {
    const auto transport = std::make_shared<InProcessTransport>(std::move(serves), std::move(handle));
    transport->next = Platform::Current().SetHttp(transport);
}

}  // namespace Quarn
