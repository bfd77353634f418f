/*
 * Connects the game to Facebook: sign-in, the player's name, friends and profile pictures.
 * Start-up prunes the picture cache, sets up the SDK and takes over a session that it still holds;
 * otherwise connecting asks the player to sign in. `_isConnected` and `_accessToken` carry that
 * state between the methods, and `UserID` and `GetFriendsAsync` come back empty while the flag is
 * off. Names, friends and picture addresses go through `QueryGraphAsync`, and their JSON is read
 * with helpers that tolerate missing parts.
 */
#include "app/app_core.h"
#include "engine/core/services.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "online/social/providers.h"
#include "platform/codecs.h"
#include "serialization/json/wire_json.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "social";
// Ends the paging in `GetFriendsAsync` even if the answers keep naming a next page.
constexpr int MostFriendPages = 1000;

FacebookSdk& Sdk() { return Service<FacebookSdk>(); }
FileStorage PictureCache() { return FileStorage(AppCore::TempCachePath() / "facebook_profile_images"); }

// Text that is not JSON gives null, which `Member` accepts, so callers need no check of their own
// before looking up a key.
JsonDictPtr ReadAnswer(const GraphResult& result) {
    try {
        return WireJson::Parse(result.rawResult).AsDict();
    } catch (const JsonParsingException&) {
        return nullptr;
    }
}

// The result refers into `object` or to the static value, so it must not be used after the object
// is gone. A null object counts as one without the key, which lets lookups be nested.
const JsonValue& Member(const JsonDictPtr& object, std::string_view key) {
    static const JsonValue absent;
    return object ? (*object)[key] : absent;
}

void Report(const std::string& message) {
    NonFatalErrors::Report(CorvaneException(message));
    EngineLog::Write(Severity::Error, LogTag, message);
}

// Bytes that cannot be decoded give null instead of an exception. For a cached picture that means
// it is downloaded again.
Texture* ReadTexture(const std::string& bytes) {
    try {
        return Texture::Create(Bitmap::Decode(bytes, Bitmap::MaxDownloadedSide));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace

std::string FacebookSocialProvider::UserID() const { return _isConnected ? Sdk().UserId() : ""; }

Task<bool> FacebookSocialProvider::InitSdk(bool hasUserConsent) {
    if (Sdk().IsInitialized()) {
        _logger.Warning("Init called but Facebook SDK already initialized. Setting consent only.");
    } else {
        co_await Sdk().Init();
    }
    // Limited Data Use, for country 1 and state 1000.
    Sdk().dataProcessing =
        hasUserConsent ? FacebookSdk::DataProcessing() : FacebookSdk::DataProcessing{{"LDU"}, 1, 1000};
    // A session kept from an earlier run yields its token here, so `RequestAccessToken` can answer
    // later without a sign-in dialog.
    if (Sdk().IsInitialized() && Sdk().IsSignedIn()) _accessToken = Sdk().IssueProof();
    co_return Sdk().IsInitialized();
}

Task<bool> FacebookSocialProvider::InitializeProviderAsync(bool consentGiven) {
    try {
        // Pruning is housekeeping: if it throws, that is logged and the start-up goes on.
        co_await PictureCache().Prune({}, {});
    } catch (...) {
        _logger.Exception(CorvaneException("FacebookSocialProvider InitializeProviderAsync", std::current_exception()));
    }
    if (!co_await InitSdk(consentGiven)) {
        _logger.WarningFormat("Attempt to init Facebook failed. ConsentGiven: {0}", consentGiven ? "True" : "False");
        co_return false;
    }
    // True means that the SDK is ready, not that a player is connected.
    if (!Sdk().IsSignedIn()) co_return true;
    try {
        // The flag comes first because `UserID` returns an empty string without it, and the name
        // would be requested for nobody.
        _isConnected = true;
        _name = co_await RequestNameAsync(UserID());
    } catch (...) {
        _logger.Exception(
            CorvaneException("FacebookSocialProvider Initial RequestNameAsync", std::current_exception()));
        // An exception takes the connection back but not the success of the start-up. A mere Graph
        // error does not get here, since `RequestNameAsync` then returns the id as the name.
        _isConnected = false;
    }
    co_return true;
}

Task<std::string> FacebookSocialProvider::RequestAccessToken() {
    // A token at hand is returned before the SDK is looked at, so signing out has to clear it.
    if (!_accessToken.empty()) co_return _accessToken;
    if (!Sdk().IsInitialized())
        FailSignIn(_logger, "Facebook SDK is not initialized. Please call the async Init function.");
    if (!Sdk().IsSignedIn()) {
        const std::vector<std::string> permissions = {"public_profile", "user_friends"};
        const SignInStatus status = co_await Sdk().LogInWithReadPermissions(permissions);
        if (status == SignInStatus::Canceled) CancelSignIn(_logger, "Facebook Login Canceled: ");
        if (status == SignInStatus::Failed) FailSignIn(_logger, "Facebook SDK Error: Failed");
    }
    // Asks the SDK itself once more, whatever status the dialog gave, before a proof is issued.
    if (!Sdk().IsSignedIn()) FailSignIn(_logger, "There was an error in the Facebook SDK login call.");
    _accessToken = Sdk().IssueProof();
    co_return _accessToken;
}

Task<bool> FacebookSocialProvider::ConnectToProvider() {
    _isConnected = Sdk().IsInitialized() && Sdk().IsSignedIn();
    // With a session already there this returns at once, without a dialog or a request for the
    // name. Without an initialized SDK it returns false.
    if (_isConnected || !Sdk().IsInitialized()) co_return _isConnected;
    try {
        co_await RequestAccessToken();
        _isConnected = true;
        // The name is part of connecting: an exception here ends in false as well, although the
        // sign-in itself has succeeded.
        _name = co_await RequestNameAsync(UserID());
    } catch (const OperationCanceled&) {
        // A cancelled sign-in is the player's choice, so unlike other exceptions it is not logged
        // here.
        _isConnected = false;
    } catch (...) {
        _logger.Exception(CorvaneException("FacebookSocialProvider ConnectToProvider", std::current_exception()));
        _isConnected = false;
    }
    co_return _isConnected;
}

Task<> FacebookSocialProvider::DisconnectFromProvider() {
    if (!Sdk().IsInitialized() || !Sdk().IsSignedIn() || !_isConnected) co_return;
    _accessToken.clear();
    _isConnected = false;
    Sdk().SignOut();
}

Task<AuthProviderCredentials> FacebookSocialProvider::GetAuthCredentials() {
    co_return AuthProviderCredentials::ForFacebook(co_await RequestAccessToken());
}

// The strings are taken by value, as the coroutine still needs them after it has been suspended.
Task<GraphResult> FacebookSocialProvider::QueryGraphAsync(std::string query, CancellationToken token,
                                                          bool addClientToken) {
    if (addClientToken) {
        // The separator depends on whether there are parameters yet: "/42/picture?redirect=0"
        // continues with "&access_token=", a bare "/42" with "?access_token=".
        query += fmt::format("{}access_token={}", query.find('?') == std::string::npos ? '?' : '&', _accessToken);
    }
    const GraphResult result = co_await Sdk().Graph(query);
    // The token is checked only once the answer is there: cancelling discards the result but does
    // not stop the request.
    token.ThrowIfCancellationRequested();
    co_return result;
}

Task<std::string> FacebookSocialProvider::RequestNameAsync(std::string userId) {
    const GraphResult result =
        co_await QueryGraphAsync(fmt::format("/{0}?fields=first_name", PercentEncoding::Encode(userId)));
    if (!result.error.empty()) {
        EngineLog::Warning(LogTag, "[FacebookSocialProvider] Failed to get name.\n{0}", result.error);
        // The id stands in for the name, so a failed request still leaves something to show.
        co_return userId;
    }
    const JsonDictPtr answer = ReadAnswer(result);
    if (!answer) Report("[FacebookSocialProvider] Failed to deserialize friend name.\n");
    co_return Member(answer, "first_name").ToString();
}

Task<std::vector<SocialProfile>> FacebookSocialProvider::GetFriendsAsync() {
    std::vector<SocialProfile> friends;
    // Without a connection the query is empty, so the loop never starts and the list comes back
    // empty.
    std::string query = _isConnected ? "/me/friends?fields=first_name" : "";
    for (int page = 0; !query.empty() && page < MostFriendPages; ++page) {
        const GraphResult result = co_await QueryGraphAsync(query);
        if (!result.error.empty()) {
            Report("[FacebookSocialProvider] Failed to fetch friends. Error: " + result.error + ".\n");
            // Friends from the pages before this one are kept and returned.
            break;
        }
        const JsonDictPtr answer = ReadAnswer(result);
        const JsonListPtr entries = Member(answer, "data").AsList();
        if (!entries) {
            Report("[FacebookSocialProvider] failed to deserialize friends data.\n");
            break;
        }
        for (const JsonValue& entry : *entries) {
            const SocialProfile profile{Member(entry.AsDict(), "id").ToString(),
                                        Member(entry.AsDict(), "first_name").ToString()};
            // The cache holds one profile per id, the latest, while the returned list takes an
            // entry for each one received.
            _cachedFriends[profile.UserID] = profile;
            friends.push_back(profile);
        }
        // The last page names no next one, which leaves the query empty and ends the loop.
        query = Member(Member(answer, "paging").AsDict(), "next").ToString();
    }
    co_return friends;
}

Task<Ref<Texture>> FacebookSocialProvider::RequestProfileImageAsync(std::string userId, int size,
                                                                    CancellationToken token) {
    // The id comes from the server, and goes into a file name and a path.
    const std::string safeId = PercentEncoding::Encode(userId);
    // The size is part of the key, so each size is cached on its own: id 42 at 128 gives "42_128".
    const std::string key = fmt::format("{0}_{1}", safeId, size);
    FileStorage cache = PictureCache();
    if (cache.Exists(key)) {
        // An unreadable picture falls through to the download, which then overwrites it under the
        // same key.
        if (Texture* texture = ReadTexture(Convert::ToBytes(co_await cache.ReadStream(key, token)))) co_return texture;
    }

    const GraphResult result = co_await QueryGraphAsync(
        fmt::format("/{0}/picture?redirect=0&width={1}&height={1}", safeId, size), token, true);
    if (!result.error.empty()) {
        EngineLog::Warning(LogTag, "[FacebookSocialProvider] Failed to fetch profile image for: {0}\n{1}", userId,
                           result.error);
        co_return nullptr;
    }
    const JsonDictPtr picture = Member(ReadAnswer(result), "data").AsDict();
    const std::string url = Member(picture, "url").ToString();
    // A silhouette is Facebook's placeholder for a missing picture. Null lets the caller show its
    // own, and as nothing is cached, the next call asks again.
    if (url.empty() || Member(picture, "is_silhouette") == JsonValue(true)) co_return nullptr;

    const HttpResponse response = co_await _httpClient.Get(url, token);
    if (!response.IsSuccess() || response.body.empty()) co_return nullptr;
    co_await cache.WriteTransactional(key, Convert::ToStream(response.body), token);
    co_return ReadTexture(response.body);
}

}  // namespace Quarn::Corvane
