#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace httplib {
class SSLServer;
}

namespace Quarn::Corvane {

/// A content service on loopback, over HTTPS, with a certificate made for the occasion.
class ContentServer {
public:
    ContentServer();
    ~ContentServer();

    /// With the port.
    const std::string& Host() const { return _host; }
    std::string CertificateFile() const { return _folder.Path() / "certificate.pem"; }

    /// Paths are below "/v1.0/". One that was not put answers 404.
    void Put(const std::string& path, std::string body, int status = 200);
    /// While this is on, requests get no answer.
    void SetStalling(bool stalling) { _stalling = stalling; }
    /// The paths that were asked for since the last call, as they were sent.
    std::vector<std::string> TakeRequests();

private:
    TemporaryFolder _folder;
    std::unique_ptr<httplib::SSLServer> _server;
    std::string _host;
    std::mutex _mutex;
    std::map<std::string, std::pair<int, std::string>> _answers;
    std::vector<std::string> _requests;
    std::atomic<bool> _stalling = false;
    std::thread _thread;
};

}  // namespace Quarn::Corvane
