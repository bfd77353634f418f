/*
 * Puts a GameServer behind a real HTTP listener on 127.0.0.1. Each request is turned into the
 * game's own type, handled, shown to `tamper` and turned back, leaving as a chunked body, a body
 * under a false length or a plain one. The constructor returns only once the listener runs, and
 * the destructor stops it before joining its thread.
 */
#include "support/game/loopback_server.h"

#include <httplib.h>

namespace Quarn {

LoopbackServer::LoopbackServer() : _http(std::make_unique<httplib::Server>()) {
    // Binding comes before the thread starts, so `_url` already holds the port when the first
    // request reads it.
    _url = fmt::format("http://127.0.0.1:{}", _http->bind_to_any_port("127.0.0.1"));
    const auto answer = [this](const httplib::Request& incoming, httplib::Response& outgoing) {
        HttpRequest request{.method = incoming.method, .url = _url + incoming.target, .body = incoming.body};
        for (const auto& [name, value] : incoming.headers) request.headers.Set(name, value);
        HttpResponse response = _server.Handle(request);
        if (tamper) tamper(request, response);
        outgoing.status = response.statusCode;
        if (response.headers.Get("Transfer-Encoding") == "chunked") {
            // httplib writes this header itself for a chunked provider; left in place, it would be
            // copied over a second time below.
            response.headers.Remove("Transfer-Encoding");
            outgoing.set_chunked_content_provider(
                "application/json", [body = std::move(response.body)](size_t offset, httplib::DataSink& sink) {
                    // At most 65536 bytes go out per call: a body of 150000 leaves as 65536, 65536
                    // and 18928. An empty body goes straight to done().
                    const size_t length = std::min<size_t>(body.size() - offset, 1 << 16);
                    if (length > 0 && !sink.write(body.data() + offset, length)) return false;
                    if (offset + length == body.size()) sink.done();
                    return true;
                });
        } else if (const std::optional<std::string> declared = response.headers.Get("Content-Length");
                   declared && std::stoul(*declared) != response.body.size()) {
            // The whole body under the length declared, whether shorter or longer, and the connection closed.
            response.headers.Remove("Content-Length");
            // A provider is given its length apart from the data, which lets the two differ. With
            // 100 declared and 40 sent, the client is still waiting for 60 bytes when the
            // connection closes.
            outgoing.set_content_provider(std::stoul(*declared), "application/json",
                                          [body = std::move(response.body)](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(body.data(), body.size());
                                              return false;
                                          });
        } else {
            outgoing.body = response.body;
        }
        for (const auto& [name, value] : response.headers) outgoing.set_header(name, value);
    };
    _http->Get(".*", answer).Post(".*", answer).set_keep_alive_max_count(1);
    _thread = std::thread([this] { _http->listen_after_bind(); });
    while (!_http->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    // Makes listen_after_bind return; without it the join would never end.
    _http->stop();
    _thread.join();
}

}  // namespace Quarn
