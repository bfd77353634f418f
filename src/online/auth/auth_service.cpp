#include "online/auth/auth_service.h"

#include "foundation/diagnostics/errors.h"
#include "online/auth/auth_errors.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* InvalidUserWarning =
    "Backend reported our stored refresh token to be associated with an invalid user";
constexpr const char* InvalidIdentityWarning = "Backend reported our identity token invalid";

template <class Builder, class Interface, class... Args>
Builder& Install(std::unique_ptr<Interface>& slot, Args... args) {
    slot = std::make_unique<Builder>(std::move(args)...);
    return static_cast<Builder&>(*slot);
}

}  // namespace

DefaultAuthService::DefaultAuthService(Log log, std::shared_ptr<IAuthClock> clock,
                                       std::shared_ptr<IAuthStorage> storage, std::unique_ptr<IAuthBackend> backend,
                                       TimeSpan identityTTLMargin)
    : _log(std::move(log)),
      _clock(std::move(clock)),
      _storage(std::move(storage)),
      _backend(std::move(backend)),
      _identityTTLMargin(identityTTLMargin > TimeSpan() ? identityTTLMargin : TimeSpan(0, 0, 10)) {}

Task<> DefaultAuthService::Load(CancellationToken ct) {
    if (_state != AuthState::None) throw IdentityAlreadyLoadedException("Identity is already loaded");
    AuthStoredIdentity stored = co_await _storage->FetchIdentity(ct);
    if (_state != AuthState::None) throw IdentityAlreadyLoadedException("Identity is already loaded");
    if (!stored.User.IsValid() && !stored.RefreshToken.IsValid()) {
        throw IdentityNotAvailableException("Failed to load stored identity, please register");
    }
    Replace(AuthState::Loaded, std::move(stored));
}

Task<> DefaultAuthService::Unload(CancellationToken) {
    if (_state == AuthState::None) throw IdentityNotAvailableException("No identity loaded");
    Replace(AuthState::None);
    return {};
}

Task<> DefaultAuthService::Delete(CancellationToken ct) {
    Replace(AuthState::None);
    return _storage->Clear(ct);
}

Task<AuthIdentityToken> DefaultAuthService::ProvideIdentityToken(CancellationToken ct) {
    RequireIdentity();
    const auto isCurrent = [this] {
        return _identity.IdentityToken.IsValidAndNotExpiredAt(_clock->NowUTC() - _identityTTLMargin);
    };
    if (!isCurrent()) co_return co_await RefreshIdentityToken(ct);
    co_await NextFrame();
    // A device that slept through that frame, for an hour or a month, would send a token that the server refuses.
    if (_state != AuthState::None && !isCurrent()) co_return co_await RefreshIdentityToken(ct);
    co_return _identity.IdentityToken;
}

Task<AuthIdentityToken> DefaultAuthService::RefreshIdentityToken(CancellationToken ct) {
    RequireIdentity();
    const Task<AuthIdentityToken> refresh = _refreshing.IsCompleted() ? Refresh(ct) : _refreshing;
    _refreshing = refresh;
    co_return co_await refresh;
}

Task<AuthIdentityToken> DefaultAuthService::Refresh(CancellationToken ct) {
    const int session = _session;
    try {
        const AuthStoredIdentity identity = co_await AskForFreshIdentity(session, ct);
        co_await Verify(identity, ct);
        co_return identity.IdentityToken;
    } catch (const InvalidRefreshTokenException&) {
        Warn("Backend reported our stored refresh token to be invalid");
        if (session == _session) Replace(AuthState::None);
        throw;
    } catch (const InvalidUserException&) {
        Warn(InvalidUserWarning);
        if (session == _session) Replace(AuthState::None);
        throw;
    } catch (...) {
        Warn("Error while refreshing identity");
        throw;
    }
}

// The backend reckons a token's expiry from the answer's arrival. An answer that was longer on its way than its token
// lives (the device slept, or its clock was set forward, before it came in) holds a token that the server counts as
// expired although its expiry seems ahead, and a call repeated with it would be refused again.
Task<AuthStoredIdentity> DefaultAuthService::AskForFreshIdentity(int session, CancellationToken ct) {
    const DateTime asked = _clock->NowUTC();
    AuthStoredIdentity identity = co_await _backend->Refresh(_identity.RefreshToken, ct);
    RequireSession(session);
    const DateTime arrived = _clock->NowUTC();
    const TimeSpan onTheWay = arrived - asked;
    if (onTheWay > TimeSpan() && identity.IdentityToken.ExpiresAt - onTheWay < arrived) {
        identity = co_await _backend->Refresh(identity.RefreshToken, ct);
        RequireSession(session);
    }
    co_return identity;
}

Task<> DefaultAuthService::Register(CancellationToken ct) {
    if (_state != AuthState::None) {
        throw IdentityAlreadyLoadedException(
            "Unable to register while an identity is loaded, please clear or delete first");
    }
    try {
        const int session = _session;
        const AuthStoredIdentity identity = co_await _backend->Register(ct);
        RequireSession(session);
        Replace(AuthState::Verified);
        co_await Verify(identity, ct);
    } catch (...) {
        Warn("Error while registering new user");
        throw;
    }
}

Task<> DefaultAuthService::LoginWithProvider(AuthProviderCredentials credentials, CancellationToken ct) {
    if (_state != AuthState::None) {
        throw IdentityAlreadyLoadedException(
            "Unable to login while an identity is loaded, please clear or delete first");
    }
    try {
        const AuthStoredIdentity identity = co_await _backend->Login(credentials, ct);
        Replace(AuthState::Verified);
        co_await Verify(identity, ct);
    } catch (const ProviderCredentialsException&) {
        Replace(AuthState::None);
        throw;
    } catch (const InvalidUserException&) {
        Warn(InvalidUserWarning);
        Replace(AuthState::None);
        throw;
    } catch (...) {
        Warn("Error logging in with provider");
        throw;
    }
}

Task<> DefaultAuthService::ConnectProvider(AuthProviderCredentials credentials, CancellationToken ct) {
    const AuthIdentityToken token = co_await ProvideIdentityToken(ct);
    try {
        co_await VerifyLinks(_backend->Connect(token, credentials, ct), ct);
    } catch (const ProviderException&) {
        throw;
    } catch (const InvalidIdentityTokenException&) {
        Warn(InvalidIdentityWarning);
        throw;
    } catch (const InvalidUserException&) {
        Warn("Backend reported our identity token is associated with an invalid user");
        throw;
    } catch (...) {
        Warn("Error while connecting provider");
        throw;
    }
}

Task<> DefaultAuthService::DisconnectProvider(AuthProvider provider, CancellationToken ct) {
    const AuthIdentityToken token = co_await ProvideIdentityToken(ct);
    try {
        co_await VerifyLinks(_backend->Disconnect(token, provider, ct), ct);
    } catch (const InvalidIdentityTokenException&) {
        Warn(InvalidIdentityWarning);
        throw;
    } catch (const ProviderNotLinkedException&) {
        Warn("Backend reported that the user was not linked");
        throw;
    } catch (...) {
        Warn("Error while disconnecting provider");
        throw;
    }
}

Task<> DefaultAuthService::VerifyLinks(Task<AuthStoredIdentity> answer, CancellationToken ct) {
    const int session = _session;
    AuthStoredIdentity identity = co_await answer;
    RequireSession(session);
    identity.RefreshToken = _identity.RefreshToken;
    co_await Verify(std::move(identity), ct);
}

Task<> DefaultAuthService::Verify(AuthStoredIdentity identity, CancellationToken ct) {
    _state = AuthState::Verified;
    _identity = identity;
    return _storage->StoreIdentity(std::move(identity), ct);
}

void DefaultAuthService::Replace(AuthState state, AuthStoredIdentity identity) {
    _state = state;
    _identity = std::move(identity);
    _refreshing = {};
    ++_session;
}

void DefaultAuthService::RequireIdentity() const {
    if (_state == AuthState::None) {
        throw IdentityNotAvailableException("No identity available, please load or register first");
    }
}

void DefaultAuthService::RequireSession(int session) const {
    if (session != _session) throw IdentityNotAvailableException("The identity changed during the request");
}

// Only called while an exception is being handled.
void DefaultAuthService::Warn(std::string_view description) const {
    _log.Warning(description);
    _log.Warning("-- message: " + MessageOf(std::current_exception()));
}

std::unique_ptr<DefaultAuthService> DefaultAuthServiceBuilder::Build(
    Log logger, const std::function<void(DefaultAuthServiceBuilder&)>& configure) {
    DefaultAuthServiceBuilder builder;
    builder.Logger = std::move(logger);
    configure(builder);
    return builder.Build();
}

std::unique_ptr<DefaultAuthService> DefaultAuthServiceBuilder::Build() const {
    if (RefreshIdentityMargin <= TimeSpan()) {
        throw std::invalid_argument(
            "Invalid RefreshIdentityMargin in DefaultAuthServiceBuilder, please specificy a non zero or negative "
            "value");
    }
    std::shared_ptr<IAuthStorage> storage = _storageBuilder->Build(Logger);
    if (_storageBuilderForMigration) {
        storage = std::make_shared<AuthMigratingStorage>(storage, _storageBuilderForMigration->Build(Logger));
    }
    if (WithStorageCacheEnabled) storage = std::make_shared<AuthCachingStorage>(storage);
    const auto clock = std::make_shared<WallClock>();
    return std::make_unique<DefaultAuthService>(Logger, clock, storage, _backendBuilder->Build(Logger, clock),
                                                RefreshIdentityMargin);
}

HttpBackendBuilder& DefaultAuthServiceBuilder::WithHttpBackend(std::string endpoint) {
    return Install<HttpBackendBuilder>(_backendBuilder, std::move(endpoint));
}

PersistentStorageBuilder& DefaultAuthServiceBuilder::WithPersistentStorage() {
    return Install<PersistentStorageBuilder>(_storageBuilder);
}

StaticStorageBuilder& DefaultAuthServiceBuilder::WithMigrationFromStorage(std::shared_ptr<IAuthStorage> storage) {
    return Install<StaticStorageBuilder>(_storageBuilderForMigration, std::move(storage));
}

}  // namespace Quarn::Corvane
