/*
 * Signs the player in through the Play Games, Game Center, Apple and Amazon SDKs and turns the
 * outcome into `AuthProviderCredentials`. Initialization configures an SDK or loads what an
 * earlier launch stored; `ConnectToProvider` then runs the interactive sign-in and copies the user
 * into the provider. Failures travel as exceptions from `FailSignIn` and `CancelSignIn` up to
 * `ConnectToProvider`, which catches them and answers with a bool. `GetAuthCredentials` has no
 * such net: for Play Games and Game Center it throws to its caller when there is no signed-in
 * player.
 */
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/errors.h"
#include "online/social/providers.h"
#include "platform/platform.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

struct GameInfoSettings {
    QUARN_VALUE(GameInfoSettings)

    std::string ApplicationID = "__APP_ID__";
    std::string WebClientId = "__WEB_CLIENTID__";
    std::string NearbyConnectionServiceId = "__NEARBY_SERVICE_ID__";
};

QUARN_DESCRIBE_VALUE(GameInfoSettings) {
    type.Attribute(SettingsAttribute("quarn.playgames"));
    QUARN_FIELD(ApplicationID);
    QUARN_FIELD(WebClientId);
    QUARN_FIELD(NearbyConnectionServiceId);
}

KeyValueStore& KeyValues() { return Platform::Current().KeyValues(); }

/// The interactive sign-in of Apple and Amazon.
Task<> StartLoginFlow(SignInSdk* sdk, Log logger) {
    // Returns normally only if the status is neither `Canceled` nor `Failed`, so callers may read
    // the user from the SDK right after awaiting this.
    const SignInStatus status = co_await sdk->SignIn();
    if (status == SignInStatus::Canceled) CancelSignIn(logger);
    if (status == SignInStatus::Failed) FailSignIn(logger, "StartLoginFlow Error: Failed");
}

}  // namespace

void FailSignIn(const Log& logger, const std::string& message) {
    logger.Error(message);
    throw SignInException(message);
}

// Throws another type than `FailSignIn`, so that a connect method can tell the player's choice
// from an error and reset its state without logging a second time.
void CancelSignIn(const Log& logger, const std::string& message) {
    logger.Error(message);
    throw OperationCanceled();
}

Task<bool> PlayGamesSocialProvider::InitializeProviderAsync(bool) {
    try {
        const auto info = Settings::Fetch<GameInfoSettings>();
        Service<PlayGamesSdk>().configuration = {info->ApplicationID, info->WebClientId,
                                                 info->NearbyConnectionServiceId};
        // Set only once the configuration is in place, because `Login` refuses to run without it.
        _isInitialized = true;
        // A session the SDK already holds connects the player here, with no sign-in prompt.
        if (Service<PlayGamesSdk>().IsSignedIn()) TakeUserFromSdk();
    } catch (...) {
        // A failure ends here as a log entry and does not reach `InitializeProviders`, which
        // awaits all providers together.
        _logger.Exception(
            CorvaneException("PlayGamesSocialProvider InitializeProviderAsync", std::current_exception()));
    }
    co_return _isInitialized;
}

void PlayGamesSocialProvider::TakeUserFromSdk() {
    _name = Service<PlayGamesSdk>().UserName();
    _userID = Service<PlayGamesSdk>().UserId();
    // The user id decides: with a name but an empty id the provider still counts as not connected.
    _isConnected = !_userID.empty();
}

Task<> PlayGamesSocialProvider::Login() {
    // `ConnectToProvider` catches and logs this, so its caller just sees false.
    if (!_isInitialized) throw SignInException("Play Games is not initialized.");
    PlayGamesSdk& sdk = Service<PlayGamesSdk>();
    if (sdk.IsSignedIn()) co_return;
    const SignInStatus status = co_await sdk.SignIn();
    if (status == SignInStatus::Canceled) CancelSignIn(_logger);
    if (status == SignInStatus::Failed) FailSignIn(_logger, "Login has failed with error: Failed");
    // A successful status is not taken as proof; the SDK must also report a signed-in user before
    // `TakeUserFromSdk` reads it.
    if (!sdk.IsSignedIn()) {
        FailSignIn(
            _logger,
            "The authenticate call was successful but the localUser is not authenticated. This should not happen");
    }
}

Task<bool> PlayGamesSocialProvider::ConnectToProvider() {
    if (_isConnected) co_return true;
    try {
        co_await Login();
        TakeUserFromSdk();
    } catch (const OperationCanceled&) {
        // Cancelling was already logged by `CancelSignIn`, so only the user is reset.
        // `_isConnected` is still false from the check at the top.
        _userID.clear();
        _name.clear();
    } catch (...) {
        _logger.Exception(CorvaneException("PlayGamesSocialProvider ConnectToProvider", std::current_exception()));
    }
    co_return _isConnected;
}

Task<> PlayGamesSocialProvider::DisconnectFromProvider() {
    // The exchange clears the flag and tests its old value in one step, so a second call does not
    // sign out again.
    if (std::exchange(_isConnected, false)) Service<PlayGamesSdk>().SignOut();
    co_return;
}

Task<AuthProviderCredentials> PlayGamesSocialProvider::GetAuthCredentials() {
    PlayGamesSdk& sdk = Service<PlayGamesSdk>();
    // The returned status is ignored, since the check that follows covers cancelling and failing
    // alike.
    if (_isInitialized && !sdk.IsSignedIn()) co_await sdk.SignIn();
    if (!sdk.IsSignedIn()) FailSignIn(_logger, "User not logged in. Can't fetch credentials.");
    co_return AuthProviderCredentials::ForPlay(sdk.IssueProof());
}

bool GameCenterSocialProvider::IsAllowed() const {
    // The first two conditions apply to this launch, the count to all launches. With a stored
    // count of 1 sign-in is offered, as 1 < 2; one more failure makes it 2, and later launches no
    // longer offer it.
    return SocialProvider::IsAllowed() && !_cancelledNow && _timesCancelled < TimesAllowedCancel;
}

Task<bool> GameCenterSocialProvider::InitializeProviderAsync(bool) {
    _timesCancelled = KeyValues().GetInt(TimesCancelledKey);
    co_return true;
}

Task<> GameCenterSocialProvider::Login() {
    GameCenterSdk& sdk = Service<GameCenterSdk>();
    // `SignIn` is called only without an existing session. Here cancelling is not told apart from
    // failing.
    if (!sdk.IsSignedIn() && co_await sdk.SignIn() != SignInStatus::Success) {
        FailSignIn(_logger, "StartLoginFlow Error: Could not authenticate the local player!");
    }
    if (sdk.UserId().empty())
        FailSignIn(_logger, "Failed to get GameCenter identity verification signature: Invalid data.");
    // Built once per login, with the time of that login; `GetAuthCredentials` returns this same
    // value and does not ask the SDK again.
    _cachedCredentials =
        AuthProviderCredentials::ForGamecenter(sdk.UserId(), sdk.IssueProof(), "https://quarn.example/key",
                                               sdk.IssueProof(), DateTime::UtcNow().ToUnixMilliseconds());
    _userID = sdk.UserId();
    _name = sdk.UserName();
}

Task<bool> GameCenterSocialProvider::ConnectToProvider() {
    if (_isConnected) co_return true;
    try {
        if (Service<GameCenterSdk>().IsAvailable()) co_await Login();
    } catch (const std::exception& error) {
        _logger.ErrorFormat("We had an exception in the GameCenter login flow: {0}", error.what());
    }
    // `_userID` is filled at the very end of `Login`, so it is empty after an exception and also
    // when Game Center is unavailable. Both count as a failed attempt below.
    _isConnected = !_userID.empty();
    if (!_isConnected) {
        _cancelledNow = true;
        KeyValues().SetInt(TimesCancelledKey, ++_timesCancelled);
        // Saved at once, so that the count outlives the game being closed right after the failure.
        KeyValues().Save();
    }
    co_return _isConnected;
}

Task<AuthProviderCredentials> GameCenterSocialProvider::GetAuthCredentials() {
    if (!_cachedCredentials) throw std::invalid_argument("Gamecenter player id is empty");
    co_return *_cachedCredentials;
}

Task<std::string> GameCenterSocialProvider::RequestNameAsync(std::string userId) {
    // Knows only the local player: another user's id, or a call while not connected, gives an
    // empty name.
    co_return _isConnected&& userId == _userID ? _name : "";
}

void GameCenterSocialProvider::ReportAchievementProgress(const std::string&, double,
                                                         std::function<void(bool)> callback) {
    if (callback) callback(_isConnected);
}

Task<bool> SignInWithAppleSocialProvider::InitializeProviderAsync(bool) {
    _userID = KeyValues().GetString(UserIDKey);
    // Moves a token found in the key-value store to the credential store. It is written to the new
    // place before it is deleted from the old one, so an interruption between the steps does not
    // lose it. Later launches find no key and skip this.
    if (KeyValues().HasKey(TokenKey)) {
        Platform::Current().Credentials().Set(TokenKey, KeyValues().GetString(TokenKey));
        KeyValues().DeleteKey(TokenKey);
        KeyValues().Save();
    }
    _idToken = Platform::Current().Credentials().Get(TokenKey).value_or("");
    ValidateCredentials();
    co_return true;
}

void SignInWithAppleSocialProvider::ValidateCredentials() {
    _isConnected = !_userID.empty() && !_idToken.empty();
    // Stored credentials hold only for the user the SDK now reports. On a mismatch both are wiped,
    // in memory and on the device.
    if (_isConnected && Service<AppleSignInSdk>().UserId() != _userID) SetUserIdAndToken({}, {});
}

void SignInWithAppleSocialProvider::SetUserIdAndToken(std::string userID, std::string token) {
    _userID = std::move(userID);
    _idToken = std::move(token);
    // Both parts are needed: an id with an empty token is not a connection. Passing two empty
    // strings is how the other methods sign the user out, since the stored values are overwritten
    // too.
    _isConnected = !_userID.empty() && !_idToken.empty();
    Platform::Current().Credentials().Set(TokenKey, _idToken);
    KeyValues().SetString(UserIDKey, _userID);
    KeyValues().Save();
}

Task<bool> SignInWithAppleSocialProvider::ConnectToProvider() {
    // Checked again here because the SDK's user may have changed since initialization.
    ValidateCredentials();
    AppleSignInSdk& sdk = Service<AppleSignInSdk>();
    if (_isConnected || !sdk.IsAvailable()) co_return _isConnected;
    try {
        co_await StartLoginFlow(&sdk, _logger);
        if (sdk.UserId().empty()) FailSignIn(_logger, "Failed to get Apple UserId: Invalid data.");
        _name = sdk.UserName();
        // Stores id and token for the next launch and sets `_isConnected`; the name is kept in
        // memory only.
        SetUserIdAndToken(sdk.UserId(), sdk.IssueProof());
    } catch (const OperationCanceled&) {
        // Cancelling wipes the stored credentials, while the failures handled below leave them as
        // they were.
        SetUserIdAndToken({}, {});
    } catch (const std::exception& error) {
        _logger.ErrorFormat("We had an exception in the AppleSignIn login flow: {0}", error.what());
        _logger.Exception(error);
    }
    co_return _isConnected;
}

Task<AuthProviderCredentials> SignInWithAppleSocialProvider::GetAuthCredentials() {
    co_return AuthProviderCredentials::ForApple(_idToken);
}

Task<bool> AmazonSocialProvider::ConnectToProvider() {
    if (_isConnected) co_return true;
    try {
        AmazonSignInSdk& sdk = Service<AmazonSignInSdk>();
        // Thrown inside the try block, so an unavailable SDK is logged and gives false like other
        // failures.
        if (!sdk.IsAvailable()) FailSignIn(_logger, "RequestCredentials called but Amazon Login is not available");
        co_await StartLoginFlow(&sdk, _logger);
        _userId = sdk.UserId();
        _name = sdk.UserName();
        _authToken = sdk.IssueProof();
        // Set last, so that a failure in an earlier step leaves the provider unconnected.
        _isConnected = true;
    } catch (const OperationCanceled&) {
        _isConnected = false;
    } catch (const std::exception& error) {
        _logger.ErrorFormat("We had an exception in the amazon login flow: {0}", error.what());
    }
    co_return _isConnected;
}

Task<> AmazonSocialProvider::DisconnectFromProvider() {
    if (std::exchange(_isConnected, false)) Service<AmazonSignInSdk>().SignOut();
    co_return;
}

Task<AuthProviderCredentials> AmazonSocialProvider::GetAuthCredentials() {
    co_return AuthProviderCredentials::ForAmazon(_authToken);
}

}  // namespace Quarn::Corvane
