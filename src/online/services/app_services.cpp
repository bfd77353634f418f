/*
 * Carries calls from the service clients to the game server and turns each outcome into a record
 * of the class the caller wants. `AppServiceBase::CallAsync` builds the request and hands it to
 * the service's resolver, which either sends it or answers from registered factories. HTTP and
 * transport failures come back as status codes in the record rather than as exceptions.
 * `AppServices` owns the clients and gives each new one the shared HTTP client and endpoint.
 */
#include "online/services/app_services.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "online/auth/auth_manager.h"
#include "online/http/http_requester.h"
#include "online/services/app_services_settings.h"
#include "serialization/json/json_api.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

constexpr int BadGateway = 502;
constexpr int ServiceUnavailable = 503;

// Creates the record as the wanted class, so that the cast in `AppServiceBase::As` succeeds for
// failures too. `IsSuccess` keeps its default of false.
std::shared_ptr<RestResponse> Failure(const TypeInfo& type, int statusCode) {
    auto response = type.CreateShared<RestResponse>();
    response->StatusCode = statusCode;
    return response;
}

}  // namespace

// No fields are described, so the status, headers and raw text are not taken from the JSON body;
// the code here fills them in.
QUARN_DESCRIBE(RestResponse) {}

QUARN_DESCRIBE(BaseResponse) {
    QUARN_FIELD(ts);
    QUARN_FIELD(error);
    QUARN_FIELD(kind);
}

Task<std::shared_ptr<RestResponse>> DefaultRequestResolver::SendRequest(const TypeInfo* responseType,
                                                                        HttpRequest request, bool addAuthToken) {
    const AuthIdentityToken token = co_await AppManagers::Auth().ProvideIdentityToken();
    // Without a valid token nothing is sent.
    if (!token.IsValid()) co_return Failure(*responseType, ServiceUnavailable);

    HttpResponse response;
    try {
        if (addAuthToken) HttpRequestMessageExtensions::Bearer(request, token.Token);
        request.headers.Set(AppServices::ClientVersionHeader, AppCore::Version());
        response = co_await _httpClient.Send(std::move(request));
    } catch (const HttpTransportException& error) {
        _logger.ErrorFormat("Failed\n{}", error.what());
        auto failure = Failure(*responseType, BadGateway);
        // Lets the caller tell an answer that was too large from other transport failures, which
        // all share the 502. The handler below has no such detail to give.
        failure->TransportFailure = error.Failure();
        co_return failure;
    } catch (const std::exception& error) {
        _logger.ErrorFormat("Failed\n{}", error.what());
        co_return Failure(*responseType, BadGateway);
    }
    if (const std::optional<DateTime> date = response.Date()) AppCore::Time().SetServerTime(date->ToLocalTime());
    co_return ReadResponse(*responseType, std::move(response));
}

// Fills the record from the body if it can be parsed, and then from the response itself. An empty
// body is not an error: the record just keeps its defaults.
std::shared_ptr<RestResponse> DefaultRequestResolver::ReadResponse(const TypeInfo& responseType,
                                                                   HttpResponse response) const {
    std::shared_ptr<RestResponse> record;
    bool isReadable = true;
    // The body of a server error is not parsed, but is still kept in `RawResponse`.
    if (response.statusCode < InternalHttpStatusCode::INTERNAL_SERVER_ERROR && !response.body.empty()) {
        try {
            record = std::dynamic_pointer_cast<RestResponse>(JsonApi::Deserialize(response.body, responseType));
            // Decoding can fail without an exception, so the outcome has to be asked for right
            // after the call.
            isReadable = JsonApi::LastDecodeSuccessful();
        } catch (const std::exception& error) {
            _logger.ErrorFormat("Failed to parse Json Response\n{}", error.what());
            isReadable = false;
        }
    }
    // A partly decoded record is dropped for a fresh one, so no half-filled fields reach the
    // caller.
    if (!record || !isReadable) record = responseType.CreateShared<RestResponse>();
    // A body that was cut off must not pass for an empty mailbox or an absent profile.
    const bool lacksItsFields =
        !isReadable && responseType.Fields().size() > 0 && &responseType != &BaseResponse::StaticType();
    record->StatusCode = response.IsSuccess() && lacksItsFields ? BadGateway : response.statusCode;
    record->IsSuccess = InternalHttpStatusCode::IsSuccess(record->StatusCode);
    // The headers and body are moved out last, once nothing else needs the response.
    record->Headers = std::move(response.headers);
    record->RawResponse = std::move(response.body);
    return record;
}

void MockRequestResolver::RegisterResolver(const std::string& method, const std::string& name, Factory factory) {
    // `try_emplace` leaves the existing factory in place when the pair is taken.
    if (!_resolvers.try_emplace({method, name}, std::move(factory)).second) {
        throw std::invalid_argument(fmt::format("{} {} has a resolver already.", method, name));
    }
}

// The pointer leads into the map and stays valid when more pairs are registered, since a
// `std::map` does not move its entries.
const MockRequestResolver::Factory* MockRequestResolver::Get(const std::string& method, const std::string& name) const {
    const auto found = _resolvers.find({method, name});
    return found != _resolvers.end() ? &found->second : nullptr;
}

Task<std::shared_ptr<RestResponse>> MockRequestResolver::SendRequest(const TypeInfo* responseType, HttpRequest request,
                                                                     bool) {
    // A GET for an address ending in `/v1.0/mail` looks up the pair "GET" and "mail"; `mail.json`
    // would find the same one.
    const Factory* factory = Get(request.method, std::filesystem::path(request.url).stem());
    auto response = factory ? (*factory)() : Failure(*responseType, InternalHttpStatusCode::NOT_FOUND);
    const auto settings = Settings::Fetch<AppServicesSettings>(true)->Get(_id);
    if (settings && settings->DelayInMS > 0) co_await Delay(TimeSpan::FromMilliseconds(settings->DelayInMS));
    // Even with no delay set, the answer arrives in a later frame, so callers cannot come to
    // depend on an immediate one.
    co_await NextFrame();
    co_return response;
}

void AppServiceBase::Setup(const Log& logger, const HttpClient& httpClient) {
    if (!_resolver) _resolver = std::make_unique<DefaultRequestResolver>(logger, httpClient);
}

Task<std::shared_ptr<RestResponse>> AppServiceBase::CallAsync(const TypeInfo* responseType, std::string method,
                                                              std::string path, std::optional<std::string> json,
                                                              size_t longestAnswer) {
    HttpRequest request{.method = std::move(method),
                        .url = fmt::format("{0}{1}/{2}", _endpoint, ServiceVersion(), path),
                        .longestBody = longestAnswer};
    if (json) HttpRequestMessageExtensions::WriteJson(request, std::move(*json));

    // Passes a copy, because the same request may be needed again below. The resolver adds the
    // token to its own copy, so the second attempt asks for the token afresh.
    auto response = co_await _resolver->SendRequest(responseType, request, true);
    if (response->StatusCode != InternalHttpStatusCode::UNAUTHORIZED) co_return response;
    co_await AppManagers::Auth().RefreshIdentityToken();
    // The second answer is final, even if it is another 401, so a rejected token cannot cause an
    // endless loop.
    co_return co_await _resolver->SendRequest(responseType, request, true);
}

AppServices::AppServices() : _logger(LogChannels::Engine("AppServices", LogLevel::Error)) {}

AppServices& AppServices::Instance() { return Service<AppServices>(); }

void AppServices::SetupEndpoint(const std::string& endpoint) {
    // Kept for clients that are made later; those that exist already are updated at once.
    _endpoint = endpoint;
    for (const auto& service : _services) service->Setup(endpoint);
}

AppServiceBase& AppServices::Add(std::unique_ptr<AppServiceBase> service) {
    // A default resolver is built here from the HTTP client held at this moment, which is why
    // `Initialize` has to come before the first use of a service.
    service->Setup(_logger, _httpClient);
    service->Setup(_endpoint);
    // The reference outlasts growth of the vector, since only the owning pointers move and not the
    // services.
    return *_services.emplace_back(std::move(service));
}

}  // namespace Quarn::Corvane
