#include "online/auth/auth_backend.h"

#include "engine/reflection/describe.h"
#include "online/auth/auth_json.h"
#include "platform/codecs.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

using namespace HttpRequestMessageExtensions;

struct RefreshRequest {
    QUARN_VALUE(RefreshRequest)
    std::string RefreshToken;
};

struct LinkResponse : Record {
    QUARN_RECORD(LinkResponse, Record)
    std::string Type = "invalid";
    std::string ID;
};

struct UserResponse : Record {
    QUARN_RECORD(UserResponse, Record)
    std::string ID;
    std::vector<std::shared_ptr<LinkResponse>> Links;
};

struct StateResponse : Record {
    QUARN_RECORD(StateResponse, Record)
    std::string IdentityToken;
    int IdentityTokenTTL = 0;  ///< Seconds.
    std::string RefreshToken;
    std::shared_ptr<UserResponse> User;
};

QUARN_DESCRIBE_VALUE(RefreshRequest) { QUARN_FIELD(RefreshToken, SerializedAs("refreshToken")); }

QUARN_DESCRIBE(LinkResponse) {
    QUARN_FIELD(Type, SerializedAs("type"));
    QUARN_FIELD(ID, SerializedAs("id"));
}

QUARN_DESCRIBE(UserResponse) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(Links, SerializedAs("links"));
}

QUARN_DESCRIBE(StateResponse) {
    QUARN_FIELD(IdentityToken, SerializedAs("idToken"));
    QUARN_FIELD(IdentityTokenTTL, SerializedAs("idTokenTtl"));
    QUARN_FIELD(RefreshToken, SerializedAs("refreshToken"));
    QUARN_FIELD(User, SerializedAs("user"));
}

enum class Operation { Register, Refresh, Login, Connect, Disconnect };

[[noreturn]] void ThrowForStatus(Operation operation, const AuthProvider& provider, const HttpRequest& request,
                                 const HttpResponse& response) {
    using enum Operation;
    const std::string& reason = response.reasonPhrase;
    const std::string detail = fmt::format("{0}: {1}", provider.ToString(), reason);
    const auto is = [&](Operation wanted, int status) { return operation == wanted && response.statusCode == status; };

    if (is(Refresh, 400)) throw InvalidRefreshTokenException("Invalid refresh token: " + reason);
    if (is(Refresh, 404)) throw InvalidUserException("User not found: " + reason);
    if (is(Login, 404)) throw InvalidUserException("User not found for token: " + reason);
    if (is(Login, 400) || is(Connect, 400)) {
        throw ProviderCredentialsException(provider, "Invalid credentials for provider " + detail);
    }
    if (is(Connect, 401) || is(Disconnect, 401)) {
        throw InvalidIdentityTokenException("Invalid or expired identity token: " + reason);
    }
    if (is(Connect, 409)) throw ProviderConflictException(provider, "Provider account is already linked " + detail);
    if (is(Connect, 412))
        throw ProviderAlreadyLinkedException(provider, "User is already linked to provider " + detail);
    if (is(Disconnect, 400)) throw ProviderNotLinkedException(provider, "User is not linked to provider " + detail);
    throw InvalidResponseException(fmt::format("Failed {0} {1}, reason: {2}", request.method, request.url, reason));
}

AuthUser ExtractUser(const StateResponse* state) {
    if (!state || !state->User) throw InvalidResponseException("No user in backend response");
    AuthUser user{state->User->ID};
    for (const auto& link : state->User->Links) {
        if (link) user.Links.push_back({AuthProvider(link->Type), link->ID});
    }
    if (!user.IsValid()) throw InvalidResponseException("Invalid user in backend response");
    return user;
}

class HttpBackend : public IAuthBackend, public Tracked {
public:
    HttpBackend(std::shared_ptr<IAuthClock> clock, std::shared_ptr<IHttpRequester> requester, std::string baseUri)
        : _clock(std::move(clock)), _requester(std::move(requester)), _baseURI(std::move(baseUri)) {}

    Task<AuthStoredIdentity> Register(CancellationToken ct) override {
        return Exchange(Operation::Register, {}, Post("register"), ct);
    }

    Task<AuthStoredIdentity> Refresh(AuthRefreshToken refreshToken, CancellationToken ct) override {
        HttpRequest request = Post("refresh");
        WriteJson(request, AuthJson::Serialize(RefreshRequest{refreshToken.Token}));
        return Exchange(Operation::Refresh, {}, std::move(request), ct);
    }

    Task<AuthStoredIdentity> Login(AuthProviderCredentials credentials, CancellationToken ct) override {
        return Exchange(Operation::Login, credentials.Provider, Post(credentials, "login"), ct);
    }

    Task<AuthStoredIdentity> Connect(AuthIdentityToken identityToken, AuthProviderCredentials credentials,
                                     CancellationToken ct) override {
        HttpRequest request = Post(credentials, "connect");
        Bearer(request, identityToken.Token);
        return Exchange(Operation::Connect, credentials.Provider, std::move(request), ct);
    }

    Task<AuthStoredIdentity> Disconnect(AuthIdentityToken identityToken, AuthProvider provider,
                                        CancellationToken ct) override {
        HttpRequest request = Post(PercentEncoding::Encode(provider.ID) + "/disconnect");
        Bearer(request, identityToken.Token);
        return Exchange(Operation::Disconnect, provider, std::move(request), ct);
    }

private:
    HttpRequest Post(const std::string& path) const {
        return {.method = "POST", .url = Url::Resolve(_baseURI, "/v1.0/auth/" + path)};
    }

    HttpRequest Post(const AuthProviderCredentials& credentials, const char* action) const {
        HttpRequest request = Post(PercentEncoding::Encode(credentials.Provider.ID) + "/" + action);
        WriteJson(request, credentials.Parameters ? WireJson::Format(credentials.Parameters) : "{}");
        return request;
    }

    Task<AuthStoredIdentity> Exchange(Operation operation, AuthProvider provider, HttpRequest request,
                                      CancellationToken ct) {
        const HttpResponse response = co_await _requester->Request(request, ct);
        if (!response.IsSuccess()) ThrowForStatus(operation, provider, request, response);

        const auto state = AuthJson::Deserialize<StateResponse>(response.body);
        AuthStoredIdentity identity{ExtractUser(state.get())};
        if (operation != Operation::Connect && operation != Operation::Disconnect) {
            if (state->RefreshToken.empty()) throw InvalidResponseException("Invalid refresh token in response");
            identity.RefreshToken = {state->RefreshToken};
        }
        if (state->IdentityToken.empty()) throw InvalidResponseException("Invalid identity token in response");
        identity.IdentityToken = {state->IdentityToken, _clock->NowUTC().AddSeconds(state->IdentityTokenTTL)};
        co_return identity;
    }

    std::shared_ptr<IAuthClock> _clock;
    std::shared_ptr<IHttpRequester> _requester;
    std::string _baseURI;
};

class NullBackend : public IAuthBackend {
public:
    using Result = Task<AuthStoredIdentity>;

    Result Register(CancellationToken) override { Refuse("Register"); }
    Result Refresh(AuthRefreshToken, CancellationToken) override { Refuse("Refresh"); }
    Result Login(AuthProviderCredentials, CancellationToken) override { Refuse("Login"); }
    Result Connect(AuthIdentityToken, AuthProviderCredentials, CancellationToken) override { Refuse("Connect"); }
    Result Disconnect(AuthIdentityToken, AuthProvider, CancellationToken) override { Refuse("Disconnect"); }

private:
    [[noreturn]] static void Refuse(const std::string& operation) {
        throw std::logic_error("NullBackend does not provide " + operation);
    }
};

}  // namespace

std::unique_ptr<IAuthBackend> HttpBackendBuilder::Build(const Log& logger, std::shared_ptr<IAuthClock> clock) const {
    if (Endpoint.empty()) {
        throw std::invalid_argument("Invalid endpoint uri in HttpBackendBuilder, please specificy a valid URI");
    }
    return std::make_unique<HttpBackend>(std::move(clock),
                                         Requester ? Requester : std::make_shared<HttpRequester>(logger), Endpoint);
}

std::unique_ptr<IAuthBackend> NullBackendBuilder::Build(const Log&, std::shared_ptr<IAuthClock>) const {
    return std::make_unique<NullBackend>();
}

}  // namespace Quarn::Corvane
