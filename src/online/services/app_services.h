#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/reflection/reflected.h"
#include "foundation/diagnostics/logging.h"
#include "platform/http_client.h"

namespace Quarn::Corvane {

class ChallengesService;
class FriendsService;
class MailBoxService;
class ProfileService;
class PromoCodeService;
class TopRunService;

namespace InternalHttpStatusCode {

constexpr int OK = 200;
constexpr int CREATED = 201;
constexpr int ACCEPTED = 202;
constexpr int BAD_REQUEST = 400;
constexpr int UNAUTHORIZED = 401;
constexpr int UNSUPPORTED_VERSION = 403;
constexpr int NOT_FOUND = 404;
constexpr int CONFLICT = 409;
constexpr int TOO_MANY_REQUESTS = 429;
constexpr int INTERNAL_SERVER_ERROR = 500;

constexpr bool IsSuccess(int64_t code) { return code >= 200 && code < 300; }

}  // namespace InternalHttpStatusCode

/// What every call of the game server ends with. A subclass describes the fields of the body.
struct RestResponse : Record {
    QUARN_RECORD(RestResponse, Record)

    std::string TryGetHeader(std::string_view header, std::string fallback = {}) const {
        return Headers.Get(header).value_or(std::move(fallback));
    }

    /// Such as "NotFound".
    std::string StatusName() const { return HttpResponse::WithStatus(StatusCode).StatusName(); }

    bool IsSuccess = false;
    /// Also 503 when there was no identity token, and 502 when no response or only a broken one arrived.
    int StatusCode = 0;
    /// Why no answer that could be read arrived, where the transport tells: longer than the call allowed, or a body
    /// that ended before its declared length or ran on past it. None of it was read: 502.
    std::optional<HttpFailure> TransportFailure;
    bool IsTooLarge() const { return TransportFailure == HttpFailure::TooLarge; }
    HttpHeaders Headers;
    std::string RawResponse;
};

struct BaseResponse : RestResponse {
    QUARN_RECORD(BaseResponse, RestResponse)

    DateTime ts;
    std::string error;
    int kind = 0;
};

/// Carries out one exchange, and gives a record of the wanted class.
class RequestResolver : public Tracked {
public:
    virtual ~RequestResolver() = default;
    virtual Task<std::shared_ptr<RestResponse>> SendRequest(const TypeInfo* responseType, HttpRequest request,
                                                            bool addAuthToken) = 0;
};

/// Sends over the network, and sets the server clock from each answer.
class DefaultRequestResolver : public RequestResolver {
public:
    DefaultRequestResolver(Log logger, HttpClient httpClient) : _logger(std::move(logger)), _httpClient(httpClient) {}
    Task<std::shared_ptr<RestResponse>> SendRequest(const TypeInfo* responseType, HttpRequest request,
                                                    bool addAuthToken) override;

private:
    std::shared_ptr<RestResponse> ReadResponse(const TypeInfo& responseType, HttpResponse response) const;

    Log _logger;
    HttpClient _httpClient;
};

/// Answers from canned responses, by method and the last segment of the path without its extension; 404 for anything
/// else. Each answer waits as long as the stand-in settings of the service `id` say.
class MockRequestResolver : public RequestResolver {
public:
    using Factory = std::function<std::shared_ptr<RestResponse>()>;

    explicit MockRequestResolver(std::string id = {}) : _id(std::move(id)) {}
    /// Throws when the pair has a factory already.
    void RegisterResolver(const std::string& method, const std::string& name, Factory factory);
    /// Null when the pair has none.
    const Factory* Get(const std::string& method, const std::string& name) const;
    Task<std::shared_ptr<RestResponse>> SendRequest(const TypeInfo* responseType, HttpRequest request,
                                                    bool addAuthToken) override;

private:
    std::string _id;
    std::map<std::pair<std::string, std::string>, Factory> _resolvers;
};

/// A client of one service of the game server. An operation is one line, and never fails for HTTP reasons:
///
///     Task<std::shared_ptr<MailResponse>> GetMail() { return Get<MailResponse>("mail"); }
class AppServiceBase : public Tracked {
public:
    virtual ~AppServiceBase() = default;

    void Setup(std::string endpoint) { _endpoint = std::move(endpoint); }
    /// Keeps a resolver that is there already.
    void Setup(const Log& logger, const HttpClient& httpClient);
    void SetResolver(std::unique_ptr<RequestResolver> resolver) { _resolver = std::move(resolver); }
    const std::string& Id() const { return _id; }

protected:
    explicit AppServiceBase(std::string id) : _id(std::move(id)) {}
    virtual std::string ServiceVersion() const { return "/v1.0"; }

    // These two send the bearer token, and on a 401 refresh it and send once more.
    /// An answer longer than `longestAnswer` bytes, if given, is refused unread.
    template <class T>
    Task<std::shared_ptr<T>> Get(std::string path, std::string query = {}, size_t longestAnswer = 0) {
        return As<T>(
            CallAsync(&T::StaticType(), "GET", query.empty() ? path : path + "?" + query, std::nullopt, longestAnswer));
    }
    /// `json` is usually `JsonApi::Serialize(request)`.
    template <class T>
    Task<std::shared_ptr<T>> Post(std::string path, std::optional<std::string> json) {
        return As<T>(CallAsync(&T::StaticType(), "POST", std::move(path), std::move(json)));
    }
    /// One exchange with a whole address, without the token.
    template <class T>
    Task<std::shared_ptr<T>> GetNoAuth(std::string url) {
        return As<T>(_resolver->SendRequest(&T::StaticType(), {.url = std::move(url)}, false));
    }

    std::string _endpoint;

private:
    template <class T>
    static Task<std::shared_ptr<T>> As(Task<std::shared_ptr<RestResponse>> call) {
        auto response = std::dynamic_pointer_cast<T>(co_await call);
        if (!response) throw std::bad_cast();
        co_return response;
    }
    Task<std::shared_ptr<RestResponse>> CallAsync(const TypeInfo* responseType, std::string method, std::string path,
                                                  std::optional<std::string> json, size_t longestAnswer = 0);

    std::string _id;
    std::unique_ptr<RequestResolver> _resolver;
};

/// Holds one client per service. Each is made on first use, and its accessor is defined beside it:
///
///     MailBoxService& AppServices::MailBox() { return Client<MailBoxService>(); }
class AppServices {
public:
    static constexpr const char* ClientVersionHeader = "Client-Version";

    AppServices();
    static AppServices& Instance();

    /// Before the first call.
    void Initialize(const HttpClient& httpClient) { _httpClient = httpClient; }
    void SetupEndpoint(const std::string& endpoint);

    MailBoxService& MailBox();
    ProfileService& Profile();
    PromoCodeService& PromoCodes();
    TopRunService& TopRun();
    FriendsService& Friends();
    ChallengesService& Challenges();

private:
    template <class T>
    T& Client() {
        for (const auto& service : _services) {
            if (auto* found = dynamic_cast<T*>(service.get())) return *found;
        }
        return static_cast<T&>(Add(std::make_unique<T>()));
    }
    AppServiceBase& Add(std::unique_ptr<AppServiceBase> service);

    Log _logger;
    HttpClient _httpClient;
    std::string _endpoint;
    std::vector<std::unique_ptr<AppServiceBase>> _services;
};

}  // namespace Quarn::Corvane
