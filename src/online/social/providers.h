/*
 * Declares the concrete sign-in providers behind the common `SocialProvider` interface, together
 * with the two helpers that log and throw when a sign-in goes wrong. Callers initialize a
 * provider, connect it and then ask for its credentials; the public overrides serve those steps,
 * and the protected `Request` methods are reached through the base class. Each provider keeps its
 * own user id and, where it needs them, its token or credentials, while the name and the connected
 * flag are inherited. They differ mainly in what survives a restart: Apple stores its user and
 * token, Game Center a count of failed attempts, and Play Games and Amazon store nothing
 * themselves.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "online/social/social_provider.h"
#include "platform/http_client.h"
#include "platform/standins/sign_in_sdks.h"

namespace Quarn::Corvane {

/// A provider's sign-in failed, other than by the player's cancelling it.
struct SignInException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Logs the message as an error, and throws it.
[[noreturn]] void FailSignIn(const Log& logger, const std::string& message);
/// Logs the message as an error, and throws `OperationCanceled`.
[[noreturn]] void CancelSignIn(const Log& logger, const std::string& message = "User has cancelled the login flow.");

/// Signs in, and reads names, friends and pictures through the graph API. Pictures are cached on disk until the
/// next initialization.
class FacebookSocialProvider : public SocialProvider {
public:
    FacebookSocialProvider(Log logger, HttpClient httpClient)
        : SocialProvider(std::move(logger)), _httpClient(httpClient) {}

    // The return type is qualified because inside the class the plain name `AuthProvider` means
    // this method.
    Corvane::AuthProvider AuthProvider() const override { return Corvane::AuthProvider::Facebook; }
    std::string PrettySocialProviderID() const override { return "Facebook"; }
    // No other class in this header overrides this or `ProvidesProfileImage`. The first decides
    // whether connecting also links friends, the second whether `GetValidLocalProvider` may choose
    // the provider.
    bool ProvidesFriends() const override { return true; }
    bool ProvidesProfileImage() const override { return true; }
    std::string UserID() const override;
    Task<bool> InitializeProviderAsync(bool consentGiven) override;
    Task<bool> ConnectToProvider() override;
    Task<> DisconnectFromProvider() override;
    Task<AuthProviderCredentials> GetAuthCredentials() override;
    Task<std::vector<SocialProfile>> GetFriendsAsync() override;

protected:
    // Reached from `GetNameAsync` only for users who are not among the cached friends.
    Task<std::string> RequestNameAsync(std::string userId) override;
    // `size` is in pixels, already translated from `ProfileImageSize` by `GetProfileImageAsync`.
    Task<Ref<Texture>> RequestProfileImageAsync(std::string userId, int size, CancellationToken token) override;

private:
    Task<bool> InitSdk(bool hasUserConsent);
    Task<std::string> RequestAccessToken();
    Task<GraphResult> QueryGraphAsync(std::string query, CancellationToken token = {}, bool addClientToken = false);

    HttpClient _httpClient;
    std::string _accessToken;
};

/// Only proves the player's identity, with a one-time code.
class PlayGamesSocialProvider : public SocialProvider {
public:
    using SocialProvider::SocialProvider;

    Corvane::AuthProvider AuthProvider() const override { return Corvane::AuthProvider::Play; }
    std::string PrettySocialProviderID() const override { return "Play Games"; }
    std::string UserID() const override { return _userID; }
    Task<bool> InitializeProviderAsync(bool consentGiven) override;
    Task<bool> ConnectToProvider() override;
    Task<> DisconnectFromProvider() override;
    Task<AuthProviderCredentials> GetAuthCredentials() override;

private:
    // Returns normally only with a signed-in user, and otherwise throws. It does not touch the
    // fields; `TakeUserFromSdk` does that afterwards.
    Task<> Login();
    void TakeUserFromSdk();

    std::string _userID;
    // Tells whether the SDK was configured, not whether anyone is signed in. `Login` throws while
    // it is false.
    bool _isInitialized = false;
};

// The providers below belong to other platforms, and are not registered on this one.

/// After one failed sign-in it is not offered until the next launch, and after two never again.
class GameCenterSocialProvider : public SocialProvider {
public:
    static constexpr const char* TimesCancelledKey = "gameCenterTimesCancelled";
    // The number of failed attempts, over all launches, at which the provider is no longer
    // offered.
    static constexpr int TimesAllowedCancel = 2;

    using SocialProvider::SocialProvider;

    Corvane::AuthProvider AuthProvider() const override { return Corvane::AuthProvider::Gamecenter; }
    std::string PrettySocialProviderID() const override { return "Game Center"; }
    bool IsAllowed() const override;
    std::string UserID() const override { return _userID; }
    Task<bool> InitializeProviderAsync(bool consentGiven) override;
    Task<bool> ConnectToProvider() override;
    // Leaves the connection and the cached credentials as they are, so a later `ConnectToProvider`
    // returns true at once.
    Task<> DisconnectFromProvider() override { return {}; }
    Task<AuthProviderCredentials> GetAuthCredentials() override;
    void ReportAchievementProgress(const std::string& achievementId, double progress,
                                   std::function<void(bool)> callback) override;

protected:
    Task<std::string> RequestNameAsync(std::string userId) override;

private:
    Task<> Login();

    std::string _userID;
    // Empty until a login succeeds; `GetAuthCredentials` throws until then.
    std::optional<AuthProviderCredentials> _cachedCredentials;
    // Loaded from the key-value store at initialization, and written back with each failure.
    int _timesCancelled = 0;
    // Never stored and never reset, so it blocks further offers just until the game restarts.
    bool _cancelledNow = false;
};

/// Remembers its user and token between launches, and has them validated at each.
class SignInWithAppleSocialProvider : public SocialProvider {
public:
    // Names an entry in the key-value store. Changing it would make the game forget players who
    // are signed in.
    static constexpr const char* UserIDKey = "SignInWithAppleUserID";
    // Used in two stores: the credential store, where the token lives, and the key-value store,
    // from which initialization moves an older entry.
    static constexpr const char* TokenKey = "SignInWithAppleUserToken";

    using SocialProvider::SocialProvider;

    Corvane::AuthProvider AuthProvider() const override { return Corvane::AuthProvider::Apple; }
    std::string PrettySocialProviderID() const override { return "Apple"; }
    std::string UserID() const override { return _userID; }
    Task<bool> InitializeProviderAsync(bool consentGiven) override;
    Task<bool> ConnectToProvider() override;
    Task<> DisconnectFromProvider() override { return {}; }
    Task<AuthProviderCredentials> GetAuthCredentials() override;

private:
    // Recomputes `_isConnected` from the fields, and clears everything if the SDK reports another
    // user.
    void ValidateCredentials();
    // The one place that writes both fields together with their stored copies, which keeps the two
    // in step.
    void SetUserIdAndToken(std::string userID, std::string token);

    std::string _userID;
    std::string _idToken;
};

// Keeps its user and token in memory only, so the player has to connect again after each launch.
// Unlike the Apple provider it has nothing to restore, and its initialization succeeds at once.
class AmazonSocialProvider : public SocialProvider {
public:
    using SocialProvider::SocialProvider;

    Corvane::AuthProvider AuthProvider() const override { return Corvane::AuthProvider::Amazon; }
    std::string PrettySocialProviderID() const override { return "Login with Amazon"; }
    std::string UserID() const override { return _userId; }
    Task<bool> InitializeProviderAsync(bool) override { return TaskFromResult(true); }
    Task<bool> ConnectToProvider() override;
    Task<> DisconnectFromProvider() override;
    Task<AuthProviderCredentials> GetAuthCredentials() override;

protected:
    Task<std::string> RequestNameAsync(std::string) override { return TaskFromResult(_name); }

private:
    std::string _userId;
    // Taken from the SDK at sign-in and handed out unchanged by `GetAuthCredentials`.
    std::string _authToken;
};

}  // namespace Quarn::Corvane
