#pragma once

#include <functional>
#include <memory>

#include "online/auth/auth_backend.h"
#include "online/auth/auth_storage.h"

namespace Quarn::Corvane {

enum class AuthState {
    None,
    Loaded,    ///< Read from storage.
    Verified,  ///< Returned by the backend since the launch.
};

/// Owns the player's identity on the device, and stores it whenever the backend has confirmed it. Failures reach the
/// caller through the task.
class DefaultAuthService : public Tracked {
public:
    /// A token is handed out until `identityTTLMargin` after its expiry.
    DefaultAuthService(Log log, std::shared_ptr<IAuthClock> clock, std::shared_ptr<IAuthStorage> storage,
                       std::unique_ptr<IAuthBackend> backend, TimeSpan identityTTLMargin);

    AuthState State() const { return _state; }
    const AuthUser& User() const { return _identity.User; }

    Task<> Load(CancellationToken ct);
    /// Leaves the stored identity. Throws from the call itself when none is loaded.
    Task<> Unload(CancellationToken ct);
    /// Forgets the identity on this device; the account stays on the server.
    Task<> Delete(CancellationToken ct);
    Task<AuthIdentityToken> ProvideIdentityToken(CancellationToken ct);
    /// Callers that overlap share one request.
    Task<AuthIdentityToken> RefreshIdentityToken(CancellationToken ct);
    Task<> Register(CancellationToken ct);
    Task<> LoginWithProvider(AuthProviderCredentials credentials, CancellationToken ct);
    Task<> ConnectProvider(AuthProviderCredentials credentials, CancellationToken ct);
    Task<> DisconnectProvider(AuthProvider provider, CancellationToken ct);

private:
    Task<AuthIdentityToken> Refresh(CancellationToken ct);
    /// Asks once more for a token that expired on its way.
    Task<AuthStoredIdentity> AskForFreshIdentity(int session, CancellationToken ct);
    Task<> Verify(AuthStoredIdentity identity, CancellationToken ct);
    Task<> VerifyLinks(Task<AuthStoredIdentity> answer, CancellationToken ct);
    void Replace(AuthState state, AuthStoredIdentity identity = {});
    void RequireIdentity() const;
    void RequireSession(int session) const;
    void Warn(std::string_view description) const;

    Log _log;
    std::shared_ptr<IAuthClock> _clock;
    std::shared_ptr<IAuthStorage> _storage;
    std::unique_ptr<IAuthBackend> _backend;
    TimeSpan _identityTTLMargin;
    AuthState _state = AuthState::None;
    AuthStoredIdentity _identity;
    /// Counts the changes of account, so that an answer for an earlier one is not installed.
    int _session = 0;
    Task<AuthIdentityToken> _refreshing;
};

class DefaultAuthServiceBuilder {
public:
    static std::unique_ptr<DefaultAuthService> Build(Log logger,
                                                     const std::function<void(DefaultAuthServiceBuilder&)>& configure);
    std::unique_ptr<DefaultAuthService> Build() const;

    HttpBackendBuilder& WithHttpBackend(std::string endpoint);
    PersistentStorageBuilder& WithPersistentStorage();
    StaticStorageBuilder& WithMigrationFromStorage(std::shared_ptr<IAuthStorage> storage);

    Log Logger;
    TimeSpan RefreshIdentityMargin = TimeSpan(0, 0, 10);
    bool WithStorageCacheEnabled = true;

private:
    std::unique_ptr<IBackendBuilder> _backendBuilder = std::make_unique<NullBackendBuilder>();
    std::unique_ptr<IStorageBuilder> _storageBuilder = std::make_unique<PersistentStorageBuilder>();
    std::unique_ptr<IStorageBuilder> _storageBuilderForMigration;
};

}  // namespace Quarn::Corvane
