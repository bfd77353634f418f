#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/standins/game_server.h"

namespace httplib {
class Server;
}

namespace Quarn {

/// The stand-in game server on a loopback port, to be reached through the real network stack. It outlives a test's
/// `Restart`, so several devices can meet on it.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    const std::string& Url() const { return _url; }
    GameServer& Server() { return _server; }
    std::filesystem::path StateFile() const { return _folder.Path() / "state.json"; }

    /// Sees each answer before it is sent, on the server's thread. Set it while no request is under way. An answer
    /// that it gives the header "Transfer-Encoding: chunked" is sent in chunks, with no length declared; one that it
    /// gives a "Content-Length" other than its body's declares that length, sends the whole body and hangs up.
    std::function<void(const HttpRequest& request, HttpResponse& response)> tamper;

private:
    TemporaryFolder _folder;
    GameServer _server{StateFile()};
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    std::string _url;
};

}  // namespace Quarn
