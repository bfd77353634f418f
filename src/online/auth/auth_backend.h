#pragma once

#include <memory>
#include <string>

#include "online/auth/auth_records.h"
#include "online/http/http_requester.h"

namespace Quarn::Corvane {

class IAuthClock {
public:
    virtual ~IAuthClock() = default;
    virtual DateTime NowUTC() const = 0;
};

class WallClock : public IAuthClock {
public:
    DateTime NowUTC() const override { return DateTime::UtcNow(); }
};

/// The way to the authentication server. It keeps no state and retries nothing; failures are those of
/// auth_errors.h and of the requester. `Connect` and `Disconnect` give no refresh token.
class IAuthBackend {
public:
    virtual ~IAuthBackend() = default;

    virtual Task<AuthStoredIdentity> Register(CancellationToken ct) = 0;
    virtual Task<AuthStoredIdentity> Refresh(AuthRefreshToken refreshToken, CancellationToken ct) = 0;
    virtual Task<AuthStoredIdentity> Login(AuthProviderCredentials credentials, CancellationToken ct) = 0;
    virtual Task<AuthStoredIdentity> Connect(AuthIdentityToken identityToken, AuthProviderCredentials credentials,
                                             CancellationToken ct) = 0;
    virtual Task<AuthStoredIdentity> Disconnect(AuthIdentityToken identityToken, AuthProvider provider,
                                                CancellationToken ct) = 0;
};

class IBackendBuilder {
public:
    virtual ~IBackendBuilder() = default;
    virtual std::unique_ptr<IAuthBackend> Build(const Log& logger, std::shared_ptr<IAuthClock> clock) const = 0;
};

/// Builds a backend that posts JSON to /v1.0/auth/ at the root of the endpoint's host.
class HttpBackendBuilder : public IBackendBuilder {
public:
    explicit HttpBackendBuilder(std::string endpoint) : Endpoint(std::move(endpoint)) {}
    std::unique_ptr<IAuthBackend> Build(const Log& logger, std::shared_ptr<IAuthClock> clock) const override;

    std::string Endpoint;
    std::shared_ptr<IHttpRequester> Requester;  ///< Optional.
};

/// Builds a backend that refuses every operation.
class NullBackendBuilder : public IBackendBuilder {
public:
    std::unique_ptr<IAuthBackend> Build(const Log& logger, std::shared_ptr<IAuthClock> clock) const override;
};

}  // namespace Quarn::Corvane
