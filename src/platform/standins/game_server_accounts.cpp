/*
 * Holds the account routes: sign-in, provider links, profile, mail, promo codes, friends and
 * metrics. Each handler works directly on the JSON state in its Call and returns the body of the
 * answer, or throws a Refusal with the status to send. Sign-in rests on two tables keyed by token
 * digest: Session fills the identity tokens that Authenticate looks up, and SessionForNewDevice
 * the refresh tokens that Refresh looks up. Register creates the tables in a user's record that
 * the other handlers expect to find.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/guid.h"
#include "platform/codecs.h"
#include "platform/crypto.h"
#include "platform/standins/game_server.h"
#include "platform/standins/game_server_routes.h"

namespace Quarn::ServerRoutes {
namespace {

constexpr size_t TokenBytes = 32;
constexpr size_t MostFriendMetrics = 150;

// Used for token keys and for the profile's hash. GameServer::ChangeProfile computes the same
// SHA-256 itself, so the two must change together; another algorithm would also orphan the tokens
// already stored.
std::string Digest(const std::string& text) { return Crypto::HashText(HashAlgorithm::Sha256, text); }
std::string NewToken() { return Hex::Encode(Crypto::RandomBytes(TokenBytes)); }

/// A sign-in answer with a new identity token.
Json Session(Json& state, const std::string& userId) {
    Json& tokens = state["identityTokens"];
    const int64_t now = DateTime::UtcNow().ToUnixSeconds();
    // Each new session sweeps out the expired tokens of all users, which keeps the table from
    // growing without end. erase() returns the next element, so the iterator advances just once
    // either way.
    for (auto token = tokens.begin(); token != tokens.end();) {
        token = token->at("expires") < now ? tokens.erase(token) : std::next(token);
    }
    const std::string token = NewToken();
    tokens[Digest(token)] = {{"user", userId}, {"expires", now + GameServer::IdentityTokenSeconds}};

    Json links = Json::array();
    for (const auto& [type, id] : state["users"][userId]["links"].items())
        links.push_back({{"type", type}, {"id", id}});
    return {{"idToken", token},
            {"idTokenTtl", GameServer::IdentityTokenSeconds},
            {"user", {{"id", userId}, {"links", links}}}};
}

// Adds a refresh token beside those the user has, so signing in on a second device leaves the
// first signed in. The token itself goes out in the answer, while the state keeps its digest.
Json SessionForNewDevice(Json& state, const std::string& userId) {
    Json session = Session(state, userId);
    const std::string refreshToken = NewToken();
    state["refreshTokens"][Digest(refreshToken)] = userId;
    session["refreshToken"] = refreshToken;
    return session;
}

/// The stand-in SDKs put the account's id before a colon.
std::string ProviderAccount(const Call& call) {
    const std::string& provider = call.argument;
    if (provider != "facebook" && provider != "play" && provider != "gamecenter" && provider != "apple" &&
        provider != "amazon") {
        throw Refusal{400, "No such provider."};
    }
    // The proof sits in a different field for each kind of provider. A missing field throws a Json
    // exception, which Handle answers with 400.
    const std::string proof = provider == "gamecenter" ? call.body.at("verification").at("signature")
                                                       : call.body.at(provider == "play" ? "authcode" : "token");
    const size_t colon = proof.find(':');
    // "42:abc" gives the account "42". A colon in first place would give an empty account, and
    // OwnerOf would take that for a match with any user who lacks the provider, since a missing
    // entry reads as "".
    if (colon == 0 || colon == std::string::npos) throw Refusal{400, "Bad credentials."};
    return proof.substr(0, colon);
}

/// The user whose `table` ("links" or "socialIds") has that entry, or nothing.
std::string OwnerOf(Json& state, const char* table, const std::string& key, const std::string& account) {
    // Returns the first match. Connect and LinkSocialId keep matches unique by refusing what
    // another user already holds.
    for (const auto& [userId, user] : state["users"].items()) {
        if (user.at(table).value(key, "") == account) return userId;
    }
    return {};
}

Json Register(Call& call) {
    const std::string userId = Guid::NewGuid().ToString();
    // These tables must exist from the start: OwnerOf, for one, reads "links" or "socialIds" of
    // the users it scans with at(), which throws if they are missing. "profile" is left out, as
    // GetProfile has an answer for its absence.
    call.state["users"][userId] = {{"links", Json::object()},    {"mail", Json::array()},
                                   {"redeemed", Json::object()}, {"socialIds", Json::object()},
                                   {"friends", Json::object()},  {"metrics", Json::object()}};
    return SessionForNewDevice(call.state, userId);
}

Json Refresh(Call& call) {
    const std::string refreshToken = call.body.at("refreshToken");
    // For an unknown digest, operator[] inserts a null. The refusal that follows makes Handle drop
    // its copy of the state, so that entry is not stored.
    const Json userId = call.state["refreshTokens"][Digest(refreshToken)];
    if (!userId.is_string()) throw Refusal{400, "Unknown refresh token."};
    if (!call.state["users"].contains(userId)) throw Refusal{404, "Unknown user."};
    Json session = Session(call.state, userId);
    // The same refresh token goes back unchanged, so a client that lost this answer can simply ask
    // again.
    session["refreshToken"] = refreshToken;
    return session;
}

Json Login(Call& call) {
    const std::string userId = OwnerOf(call.state, "links", call.argument, ProviderAccount(call));
    if (userId.empty()) throw Refusal{404, "No user has that account."};
    return SessionForNewDevice(call.state, userId);
}

Json Connect(Call& call) {
    const std::string account = ProviderAccount(call);
    const std::string owner = OwnerOf(call.state, "links", call.argument, account);
    // An account held by someone else gives 409, and this test comes first. A provider that the
    // user has linked already gives 412, even for the same account, so changing accounts takes a
    // Disconnect before the Connect.
    if (!owner.empty() && owner != call.userId) throw Refusal{409, "Another user has that account."};
    if (call.User()["links"].contains(call.argument)) throw Refusal{412, "The user has that provider already."};
    call.User()["links"][call.argument] = account;
    return Session(call.state, call.userId);
}

Json Disconnect(Call& call) {
    if (call.User()["links"].erase(call.argument) == 0) throw Refusal{400, "The user does not have that provider."};
    return Session(call.state, call.userId);
}

Json GetProfile(Call& call) { return call.User().value("profile", Json{{"profile", ""}}); }

Json StoreProfile(Call& call) {
    const std::string text = call.body.at("profile");
    // The new profile replaces the old one whatever their versions: the number is recorded, not
    // compared. The text is stored and hashed as sent, without being parsed.
    call.User()["profile"] = {
        {"profile", text}, {"version", call.body.value("version", 1)}, {"hash", Digest(text)}, {"updated", Now()}};
    return Json::object();
}

// The result refers into the state, so ReadMail and ClaimMail change the stored mail through it.
Json& FindMail(Call& call) {
    for (Json& mail : call.User()["mail"]) {
        if (mail.at("id") == call.body.at("id")) return mail;
    }
    throw Refusal{404, "No such mail."};
}

/// The game takes every mail that it fetches for unread.
Json GetMail(Call& call) {
    Json unread = Json::array();
    for (const Json& mail : call.User()["mail"]) {
        if (!mail.value("read", false) && !mail.value("claimed", false)) unread.push_back(mail);
    }
    return {{"mail", unread}};
}

Json ReadMail(Call& call) {
    FindMail(call)["read"] = true;
    return Json::object();
}

/// A claim that names the key of the claim that took the mail is answered again, as the first was: its answer may have
/// been lost on the way. Any other claim of a claimed mail is refused.
Json ClaimMail(Call& call) {
    Json& mail = FindMail(call);
    const std::string key = call.body.value("claimId", "");
    // After a claim with key "k1", another with "k1" passes and gets the attachments again, while
    // "k2" gets 409. An empty key is refused separately: a mail claimed without a key also reads
    // as "", so two claims without keys would look like a repeat.
    if (mail.value("claimed", false) && (key.empty() || mail.value("claimId", "") != key)) {
        throw Refusal{409, "Claimed already."};
    }
    mail["claimed"] = true;
    if (!key.empty()) mail["claimId"] = key;
    return {{"attachments", mail.value("attachments", Json::array())}};
}

Json RedeemPromoCode(Call& call) {
    const std::string code = call.body.at("code");
    if (code.empty()) throw Refusal{400, "No code."};
    if (!call.state["promoCodes"].contains(code)) throw Refusal{404, "Unknown code."};
    // Redemption is recorded with the user, not the code, so many users can redeem one code, once
    // each.
    if (call.User()["redeemed"].contains(code)) throw Refusal{409, "Redeemed already."};
    call.User()["redeemed"][code] = true;
    return {{"attachments", call.state["promoCodes"][code]}};
}

// The provider arrives as a number but serves as a JSON object key, which must be text: 3 becomes
// "3". GetFriends turns it back into a number.
std::string ProviderNumber(const Call& call) { return std::to_string(call.body.at("provider").get<int>()); }

// Stored ids are resolved to users on each call, so a friend who links an id later turns up
// without another Befriend. Only the caller's lists are read, so friendship can be one-sided. The
// set merges a friend known through two providers.
std::set<std::string> FriendsOf(Call& call) {
    std::set<std::string> friends;
    for (const auto& [provider, accounts] : call.User()["friends"].items()) {
        for (const Json& account : accounts) friends.insert(OwnerOf(call.state, "socialIds", provider, account));
    }
    // OwnerOf returns "" for an id that no user has, and the caller's own id may be among those
    // listed.
    friends.erase("");
    friends.erase(call.userId);
    return friends;
}

Json GetFriends(Call& call) {
    Json friends = Json::array();
    for (const std::string& userId : FriendsOf(call)) {
        const Json& user = call.state["users"][userId];
        Json socialIds = Json::array();
        for (const auto& [provider, id] : user.at("socialIds").items()) {
            socialIds.push_back({{"provider", std::stoi(provider)}, {"id", id}});
        }
        friends.push_back(
            {{"uid", userId}, {"socialIds", socialIds}, {"metadata", user.value("metadata", Json::array())}});
    }
    return {{"friends", friends}, {"total", friends.size()}};
}

Json Befriend(Call& call) {
    // Replaces the list for this provider rather than adding to it: sending "a" after "a" and "b"
    // drops "b". Lists of other providers stay.
    call.User()["friends"][ProviderNumber(call)] = call.body.at("ids").get<std::vector<std::string>>();
    return Json::object();
}

Json LinkSocialId(Call& call) {
    const std::string account = call.body.at("id");
    if (account.empty()) throw Refusal{400, "No id."};
    const std::string owner = OwnerOf(call.state, "socialIds", ProviderNumber(call), account);
    // A user may link the same id again or put a new one in place of the old; only an id held by
    // another user is refused.
    if (!owner.empty() && owner != call.userId) throw Refusal{409, "Another user has that id."};
    call.User()["socialIds"][ProviderNumber(call)] = account;
    return Json::object();
}

Json UnlinkSocialId(Call& call) {
    // Erasing an absent key does nothing, so unlinking twice succeeds.
    call.User()["socialIds"].erase(ProviderNumber(call));
    return Json::object();
}

Json PostMetrics(Call& call) {
    // Merges by key: a stored a=1, b=2 updated with b=3 becomes a=1, b=3. Metrics that are not an
    // object throw, which ends in a 400.
    call.User()["metrics"].update(call.body.at("metrics"));
    return Json::object();
}

Json GetFriendMetrics(Call& call) {
    const auto userIds = call.body.at("uids").get<std::vector<std::string>>();
    // Exactly 150 ids pass and 151 are refused, with repeats counted.
    if (userIds.size() > MostFriendMetrics) throw Refusal{400, "Too many users."};
    const std::set<std::string> friends = FriendsOf(call);
    Json metrics = Json::array();
    for (const std::string& userId : userIds) {
        // Ids of users who are not friends are left out silently, so the answer can be shorter
        // than the request.
        if (friends.contains(userId))
            metrics.push_back({{"uid", userId}, {"entries", call.state["users"][userId]["metrics"]}});
    }
    return {{"metrics", metrics}};
}

// The three rows marked false hand out a session to a caller who may have no valid identity token.
// Their handlers must not use call.User(), because userId is set only after a bearer is checked.
constexpr Route Routes[] = {
    {"POST", "/v1.0/auth/register", Register, false},
    {"POST", "/v1.0/auth/refresh", Refresh, false},
    {"POST", "/v1.0/auth/*/login", Login, false},
    {"POST", "/v1.0/auth/*/connect", Connect},
    {"POST", "/v1.0/auth/*/disconnect", Disconnect},
    {"GET", "/v1.0/profile", GetProfile},
    {"POST", "/v1.0/profile", StoreProfile},
    {"GET", "/v1.0/mail", GetMail},
    {"POST", "/v1.0/mail/read", ReadMail},
    {"POST", "/v1.0/mail/claim", ClaimMail},
    {"POST", "/v1.0/promocode/redeem", RedeemPromoCode},
    {"GET", "/v1.0/friends", GetFriends},
    {"POST", "/v1.0/friends/social/befriend", Befriend},
    {"POST", "/v1.0/friends/social/link", LinkSocialId},
    {"POST", "/v1.0/friends/social/unlink", UnlinkSocialId},
    {"POST", "/v1.0/metrics", PostMetrics},
    {"POST", "/v1.0/metrics/friends", GetFriendMetrics},
};

}  // namespace

// Throws for an empty or unknown id, where operator[] would quietly create a user.
Json& Call::User() const { return state["users"].at(userId); }

// The final Z is fixed text, so the time passed in must already be universal.
std::string TimeText(DateTime time) { return time.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'"); }

std::span<const Route> AccountRoutes() { return Routes; }

std::string Authenticate(Json& state, const std::string& identityToken) {
    const Json& token = state["identityTokens"][Digest(identityToken)];
    // A token issued at second 1000 expires at 4600: it is still taken during that second and
    // refused from 4601 on.
    if (token.is_null() || token.at("expires") < DateTime::UtcNow().ToUnixSeconds()) throw Refusal{401, "Stale token."};
    return token.at("user");
}

}  // namespace Quarn::ServerRoutes
