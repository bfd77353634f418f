#include "online/auth/auth_manager.h"

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "online/auth/auth_errors.h"
#include "online/auth/auth_service.h"
#include "online/connectivity/app_network.h"
#include "online/social/friends_manager.h"
#include "online/social/social_integration.h"
#include "profile/models/data_consent_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* Workspace = "corvane-prod";

/// The exception that the task ends with, if any. A handler cannot await, so what follows a failure is done after it.
template <class T>
Task<std::exception_ptr> FailureOf(Task<T> task) {
    try {
        co_await task;
    } catch (...) {
        co_return std::current_exception();
    }
    co_return nullptr;
}

std::string ShortName(const std::type_info& type) {
    const std::string name = Demangle(type);
    return name.substr(name.rfind(':') + 1);
}

}  // namespace

AuthManager& AppManagers::Auth() { return AppManager<AuthManager>(); }

AuthManager::AuthManager()
    : _logger(LogChannels::Engine("AuthManager", LogLevel::Error | LogLevel::Warning | LogLevel::Info)),
      _socialIntegration(std::make_unique<AuthSocialIntegration>(
          _logger, HttpClient(TimeSpan::FromMilliseconds(HttpClientTimeout)))) {}

AuthManager::~AuthManager() = default;

/// An expected exception goes by its name alone, any other by its text.
template <class... Expected>
void AuthManager::LogFailure(std::string_view operation, const std::exception_ptr& error,
                             std::string_view colon) const {
    std::string kind = fmt::format("Exception{} {}", colon, DescribeException(error));
    (void)((Is<Expected>(error) && (kind = ShortName(typeid(Expected)), true)) || ...);
    _logger.ErrorFormat("{} {}", operation, kind);
}

void AuthManager::Setup(const std::string& endpoint) {
    _service = DefaultAuthServiceBuilder::Build(_logger, [&](DefaultAuthServiceBuilder& builder) {
        builder.WithHttpBackend(endpoint).Requester = std::make_shared<HttpRequester>(_logger);
        builder.WithMigrationFromStorage(std::make_shared<LegacyAuthMigrationStorage>());
        builder.WithPersistentStorage().Workspace = Workspace;
    });
}

void AuthManager::Initialize() { AppCore::Network().OnChanged.AddListener(this, &AuthManager::OnNetworkChanged); }

Task<> AuthManager::InitializeUser() {
    AuthService();
    co_await LoadLocalIdentityToken({});
    // What the device stored of its account may be out of date, however long its token still lives: a copy of this
    // data folder, or the folder that this one was copied from, holds the same account and may have linked it since.
    // Asked once per launch, the server also gives a copy a token of its own to call with.
    if (AuthService().State() == AuthState::Loaded && AppCore::Network().IsAvailable()) {
        co_await RefreshIdentityToken({});
    } else {
        co_await ProvideIdentityToken();
    }
    FirebaseCrashlyticsWrapper::SetAuthID(GetUserId());
    _hasBeenInitialized = true;
}

const AuthUser& AuthManager::User() const {
    static const AuthUser nobody;
    return _service ? _service->User() : nobody;
}

DefaultAuthService& AuthManager::AuthService() const {
    if (!_service) throw std::logic_error("AuthManager.Setup has not been called.");
    return *_service;
}

bool AuthManager::IsAllowToSyncToCloud() const {
    return AppCore::Network().IsAvailable() && User().IsValid() && !User().IsAnonymous();
}

bool AuthManager::IsConnectedToProvider(const AuthProvider& id) const {
    const SocialProvider* provider = _socialIntegration->GetSocialProvider(id);
    return provider && IsConnectedToProvider(*provider);
}

bool AuthManager::IsConnectedToProvider(const SocialProvider& provider) const {
    return User().HasProvider(provider.AuthProvider()) && (!provider.ProvidesFriends() || provider.IsConnected());
}

bool AuthManager::IsConnectedToAnyProvider() const {
    return std::ranges::any_of(_socialIntegration->GetAllowedProviders(),
                               [this](const SocialProvider* provider) { return IsConnectedToProvider(*provider); });
}

Task<> AuthManager::LoadLocalIdentityToken(CancellationToken ct) {
    const std::exception_ptr error = co_await FailureOf(AuthService().Load(ct));
    if (!error) co_return;
    // The first two are no failures: a regained network, and a first launch.
    if (Is<IdentityAlreadyLoadedException>(error)) {
        _logger.Info("LoadLocalIdentityToken IdentityAlreadyLoadedException");
    } else if (Is<IdentityNotAvailableException>(error)) {
        _logger.Info("LoadLocalIdentityToken IdentityNotAvailableException");
        co_await Register(ct);
    } else {
        LogFailure("LoadLocalIdentityToken", error);
    }
}

Task<> AuthManager::Register(CancellationToken ct) {
    try {
        co_await AuthService().Register(ct);
    } catch (...) {
        LogFailure<IdentityAlreadyLoadedException>("Register", std::current_exception());
    }
}

Task<AuthIdentityToken> AuthManager::ProvideIdentityToken(CancellationToken ct) {
    try {
        co_return co_await AuthService().ProvideIdentityToken(ct);
    } catch (...) {
        LogFailure<IdentityNotAvailableException, InvalidRefreshTokenException, InvalidUserException>(
            "ProvideIdentityToken", std::current_exception());
    }
    co_return {};
}

Task<> AuthManager::RefreshIdentityToken(CancellationToken ct) {
    try {
        co_await AuthService().RefreshIdentityToken(ct);
    } catch (...) {
        LogFailure<IdentityNotAvailableException, InvalidRefreshTokenException, InvalidUserException>(
            "RefreshIdentityToken", std::current_exception(), "");
    }
}

Task<AuthConnectionResult> AuthManager::ConnectSocialProvider(AuthProvider id, CancellationToken ct) {
    auto result = AuthConnectionResult::Failed;
    if (SocialProvider* provider = _socialIntegration->GetSocialProvider(id)) {
        co_await provider->DisconnectFromProvider();
        if (co_await provider->ConnectToProvider()) {
            const AuthProviderCredentials credentials = co_await provider->GetAuthCredentials();
            result = co_await ConnectProvider(credentials, provider, ct);
        }
    } else {
        co_await NextFrame();
    }
    (result == AuthConnectionResult::Failed ? OnProviderFailed : OnProviderConnected).Raise(id);
    co_return result;
}

Task<AuthConnectionResult> AuthManager::ConnectProvider(AuthProviderCredentials credentials, SocialProvider* provider,
                                                        CancellationToken ct) {
    std::exception_ptr error = co_await FailureOf(AuthService().ConnectProvider(credentials, ct));
    if (Is<InvalidIdentityTokenException>(error)) {
        // A token is still handed out a little past its expiry, which the server may already refuse: refresh it
        // and ask once more, as every other call to the server does.
        co_await RefreshIdentityToken(ct);
        const AuthProviderCredentials fresh = co_await provider->GetAuthCredentials();
        error = co_await FailureOf(AuthService().ConnectProvider(fresh, ct));
    }
    if (!error) co_return AuthConnectionResult::Success;
    if (Is<ProviderConflictException>(error)) {
        _logger.WarningFormat("ConnectProvider ProviderConflictException: {0}", MessageOf(error));
        // The first credentials were spent on the attempt to connect.
        const AuthProviderCredentials fresh = co_await provider->GetAuthCredentials();
        co_return co_await ResolveProvidersConflict(fresh, ct);
    }
    if (Is<ProviderAlreadyLinkedException>(error)) {
        // Linked on another device since this one last heard from the server: the account has it, as a relaunch
        // would show.
        co_await RefreshIdentityToken(ct);
        if (User().HasProvider(credentials.Provider)) co_return AuthConnectionResult::Success;
    }
    LogFailure<ProviderAlreadyLinkedException, ProviderCredentialsException, InvalidIdentityTokenException,
               InvalidUserException>("ConnectProvider", error);
    if (Is<InvalidIdentityTokenException>(error)) co_await RefreshIdentityToken(ct);
    co_return AuthConnectionResult::Failed;
}

Task<AuthConnectionResult> AuthManager::ResolveProvidersConflict(AuthProviderCredentials credentials,
                                                                 CancellationToken ct) {
    try {
        co_await AuthService().Unload(ct);
        co_await AuthService().LoginWithProvider(credentials, ct);
        co_return AuthConnectionResult::ConflictResolved;
    } catch (...) {
        LogFailure<IdentityAlreadyLoadedException, ProviderCredentialsException, InvalidUserException>(
            "UnloadAndLoginWithProvider", std::current_exception());
    }
    co_return AuthConnectionResult::Failed;
}

Task<> AuthManager::DisconnectProvider(AuthProvider id, CancellationToken ct) {
    SocialProvider* provider = _socialIntegration->GetSocialProvider(id);
    if (!provider) co_return;
    co_await provider->DisconnectFromProvider();
    std::exception_ptr error = co_await FailureOf(AuthService().DisconnectProvider(id, ct));
    if (Is<InvalidIdentityTokenException>(error)) {
        co_await RefreshIdentityToken(ct);
        error = co_await FailureOf(AuthService().DisconnectProvider(id, ct));
    }
    if (!error) {
        OnProviderDisconnected.Raise(id);
        co_return;
    }
    LogFailure<InvalidIdentityTokenException, ProviderNotLinkedException>("DisconnectProvider", error);
    if (Is<InvalidIdentityTokenException>(error)) co_await RefreshIdentityToken(ct);
}

Task<> AuthManager::DisconnectFromAllProviders(CancellationToken ct) {
    std::vector<Task<>> running;
    for (const AuthUserLink& link : GetLinks()) running.push_back(DisconnectProvider(link.Provider, ct));
    return WhenAll(std::move(running));
}

Task<> AuthManager::Delete(CancellationToken ct) {
    if (!_service) {
        _service = DefaultAuthServiceBuilder::Build(
            _logger, [](DefaultAuthServiceBuilder& builder) { builder.WithPersistentStorage().Workspace = Workspace; });
    }
    return _service->Delete(ct);
}

Task<> AuthManager::OnNetworkChanged(bool available) {
    if (!available || !_hasBeenInitialized || !AppManagers::Profiles().Current()) co_return;
    const bool consent = CurrentProfile().DataConsent().IsConsentGiven();
    co_await InitializeUser();
    co_await _socialIntegration->InitializeProviders(consent);
    if (IsConnectedToAnyProvider()) co_await AppManagers::Friends().FetchAndCacheFriendsAsync();
}

}  // namespace Quarn::Corvane
