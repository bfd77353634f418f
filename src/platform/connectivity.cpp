/*
 * Answers whether the game is online and whether a host accepts TCP connections. The type follows
 * from the offline option alone, without asking the system. A probe settles the host and port
 * first, then resolves the name and tries its addresses in turn on a worker, because both steps
 * can block.
 */
#include "platform/connectivity.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/services.h"
#include "platform/http_message.h"
#include "platform/platform.h"

namespace Quarn {
namespace {

bool CanConnect(const addrinfo& address, int timeoutMilliseconds) {
    // Non-blocking, so that connect returns at once and poll can enforce the timeout.
    const int descriptor = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    int error = connect(descriptor, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    pollfd waiting{descriptor, POLLOUT, 0};
    if (error == EINPROGRESS && poll(&waiting, 1, timeoutMilliseconds) == 1) {
        // A socket also becomes writable when connecting fails, so the real outcome is read here.
        // On a timeout `error` stays EINPROGRESS, which counts as failure.
        socklen_t size = sizeof error;
        getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
    }
    close(descriptor);
    return error == 0;
}

bool CanReach(const std::string& host, int port, int timeoutMilliseconds) {
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) return false;
    bool reached = false;
    // The timeout applies to each address: three silent ones at 2000 ms take about 6 seconds.
    for (const addrinfo* address = addresses; address && !reached; address = address->ai_next) {
        reached = CanConnect(*address, timeoutMilliseconds);
    }
    freeaddrinfo(addresses);
    return reached;
}

}  // namespace

Connectivity& Connectivity::Current() { return Service<Connectivity>(); }

ConnectionType Connectivity::Type() const {
    return Platform::Current().Options().offline ? ConnectionType::None : ConnectionType::LocalNetwork;
}

Task<bool> Connectivity::Probe(std::string host, int port, float timeoutSeconds) {
    if (host.empty()) {
        const std::string& serverUrl = Platform::Current().Options().serverUrl;
        const std::optional<Url> server = Url::TryParse(serverUrl);
        if (!server) return TaskFromResult(serverUrl.empty());
        // The resolver wants IPv6 addresses without brackets, so "[::1]" becomes "::1".
        host = server->host.starts_with('[') ? server->host.substr(1, server->host.size() - 2) : server->host;
        port = server->port;
    }
    return RunOnWorker([=] { return CanReach(host, port, static_cast<int>(timeoutSeconds * 1000)); });
}

}  // namespace Quarn
