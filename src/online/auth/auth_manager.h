#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "online/auth/auth_records.h"

namespace Quarn::Corvane {

class AuthSocialIntegration;
class DefaultAuthService;
class SocialProvider;

enum class AuthConnectionResult {
    Failed,
    Success,           ///< The provider is now linked to the current account.
    ConflictResolved,  ///< It belonged to another account, and the device has switched to that one.
};

/// The game's one way to the player's account. It logs failures of the account service and gives a neutral result;
/// only those of a provider's own sign-in fail a task.
class AuthManager : public Tracked {
public:
    static constexpr int HttpClientTimeout = 10000;  ///< Milliseconds.

    AuthManager();
    ~AuthManager();

    void Setup(const std::string& endpoint);
    /// From here on a regained network signs the user in again.
    void Initialize();
    /// Loads the stored identity, or registers an anonymous account, and makes sure of a token. Online, a stored
    /// identity is renewed at once, so that the account's links are as the server has them.
    Task<> InitializeUser();

    AuthSocialIntegration& SocialIntegration() const { return *_socialIntegration; }
    /// Empty without an identity.
    std::string GetUserId() const { return User().ID; }
    std::vector<AuthUserLink> GetLinks() const { return User().Links; }
    /// Only an account with a link is saved to the server, and only while online.
    bool IsAllowToSyncToCloud() const;
    bool IsConnectedToProvider(const AuthProvider& provider) const;
    bool IsConnectedToProvider(const SocialProvider& provider) const;
    bool IsConnectedToAnyProvider() const;

    /// The invalid token on any failure.
    Task<AuthIdentityToken> ProvideIdentityToken(CancellationToken ct = {});
    Task<> RefreshIdentityToken(CancellationToken ct = {});
    Task<> Register(CancellationToken ct = {});
    Task<AuthConnectionResult> ConnectSocialProvider(AuthProvider id, CancellationToken ct = {});
    Task<> DisconnectProvider(AuthProvider id, CancellationToken ct = {});
    Task<> DisconnectFromAllProviders(CancellationToken ct = {});
    Task<> Delete(CancellationToken ct = {});

    Event<AuthProvider> OnProviderConnected;
    Event<AuthProvider> OnProviderDisconnected;
    Event<AuthProvider> OnProviderFailed;

private:
    const AuthUser& User() const;
    DefaultAuthService& AuthService() const;
    Task<> LoadLocalIdentityToken(CancellationToken ct);
    Task<AuthConnectionResult> ConnectProvider(AuthProviderCredentials credentials, SocialProvider* provider,
                                               CancellationToken ct);
    Task<AuthConnectionResult> ResolveProvidersConflict(AuthProviderCredentials credentials, CancellationToken ct);
    Task<> OnNetworkChanged(bool available);
    template <class... Expected>
    void LogFailure(std::string_view operation, const std::exception_ptr& error, std::string_view colon = ":") const;

    Log _logger;
    std::unique_ptr<DefaultAuthService> _service;
    std::unique_ptr<AuthSocialIntegration> _socialIntegration;
    bool _hasBeenInitialized = false;
};

}  // namespace Quarn::Corvane
