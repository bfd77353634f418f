#pragma once

#include <map>
#include <memory>
#include <string>

#include "online/services/app_services.h"
#include "platform/http_client.h"

namespace Quarn::Corvane {

/// Answers each request of one service from a JSON file named after the service, the path of the request and its
/// method: "Test/ServicesMockData/<service><path>/get/response.json" (or "post"). A missing file is a 404; other
/// methods get a 200 without a body. The service's stand-in settings may force a status and add a delay; an answer
/// always comes a frame later.
class MockHttpClientPackagedFiles : public HttpTransport {
public:
    static constexpr const char* MockDataFolder = "Test/ServicesMockData/";

    explicit MockHttpClientPackagedFiles(std::string serviceName) : _serviceName(std::move(serviceName)) {}
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) override;

protected:
    /// The text of the answer file, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadAnswer(const std::string& folder) const;

    std::string _serviceName;
};

/// The same, from the data folder on disk rather than from the files that ship with the game.
class MockHttpClientEditor : public MockHttpClientPackagedFiles {
public:
    using MockHttpClientPackagedFiles::MockHttpClientPackagedFiles;

protected:
    std::optional<std::string> ReadAnswer(const std::string& folder) const override;
};

/// One mail of 100 coins, and its claim.
class MockMailBoxServiceResolver : public MockRequestResolver {
public:
    explicit MockMailBoxServiceResolver(std::string id);
};

/// Puts the game's server behind answers from packaged files: every request to the game server goes to the
/// `MockHttpClientPackagedFiles` of its service, picked by the first part of its path.
class MockServicesTransport : public HttpTransport {
public:
    /// The service of a path such as "/v1.0/mail/claim"; its first part when no service is known for it.
    static std::string ServiceOf(const std::string& path);

    explicit MockServicesTransport(std::shared_ptr<HttpTransport> next) : _next(std::move(next)) {}
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) override;
    bool IsBusy() const override { return _next->IsBusy(); }

    /// In front of the platform's transport.
    static void Install();

private:
    std::shared_ptr<HttpTransport> _next;
    std::map<std::string, std::shared_ptr<MockHttpClientPackagedFiles>> _clients;
};

}  // namespace Quarn::Corvane
