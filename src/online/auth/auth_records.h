#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class JsonDict;

/// A sign-in provider, by its lower-case id.
struct AuthProvider {
    QUARN_VALUE(AuthProvider)

    AuthProvider() = default;
    explicit AuthProvider(std::string_view id);
    static const AuthProvider Facebook, Gamecenter, Play, Apple, Amazon;

    std::string ToString() const { return "Provider(" + ID + ")"; }
    bool operator==(const AuthProvider&) const = default;

    std::string ID = "invalid";
};

struct AuthUserLink {
    QUARN_VALUE(AuthUserLink)

    std::string ToString() const;
    bool operator==(const AuthUserLink&) const = default;

    AuthProvider Provider;
    std::string ID;  ///< The user's id at that provider.
};

// A record that was made with no arguments is the invalid one.

struct AuthUser {
    QUARN_VALUE(AuthUser)

    bool IsValid() const { return !ID.empty(); }
    bool IsAnonymous() const { return Links.empty(); }
    std::optional<AuthUserLink> GetProviderLink(const AuthProvider& provider) const;
    bool HasProvider(const AuthProvider& provider) const { return GetProviderLink(provider).has_value(); }
    std::string ToString() const;
    /// The order of the links does not matter.
    bool operator==(const AuthUser& other) const;

    std::string ID;
    std::vector<AuthUserLink> Links;
};

/// The short-lived bearer token.
struct AuthIdentityToken {
    QUARN_VALUE(AuthIdentityToken)

    bool IsValid() const { return !Token.empty(); }
    bool IsValidAndNotExpiredAt(DateTime utcNow) const { return IsValid() && ExpiresAt >= utcNow; }
    /// Never shows the whole token.
    std::string ToString() const;
    bool operator==(const AuthIdentityToken&) const = default;

    std::string Token;
    DateTime ExpiresAt;  ///< Universal time.
};

/// The long-lived token that obtains identity tokens.
struct AuthRefreshToken {
    QUARN_VALUE(AuthRefreshToken)

    bool IsValid() const { return !Token.empty(); }
    /// Never shows the whole token.
    std::string ToString() const;
    bool operator==(const AuthRefreshToken&) const = default;

    std::string Token;
};

/// What the device keeps of an account.
struct AuthStoredIdentity {
    QUARN_VALUE(AuthStoredIdentity)

    bool IsValid() const { return User.IsValid() && RefreshToken.IsValid(); }
    std::string ToString() const;
    bool operator==(const AuthStoredIdentity&) const = default;

    AuthUser User;
    AuthRefreshToken RefreshToken;
    AuthIdentityToken IdentityToken;
};

/// What a provider hands over to prove an account. The factories throw std::invalid_argument for a blank text.
struct AuthProviderCredentials {
    static AuthProviderCredentials ForFacebook(const std::string& accessToken);
    static AuthProviderCredentials ForGamecenter(const std::string& playerId, const std::string& signature,
                                                 const std::string& publicKeyUrl, const std::string& salt,
                                                 uint64_t timestamp);
    static AuthProviderCredentials ForPlay(const std::string& authCode);
    static AuthProviderCredentials ForApple(const std::string& token);
    static AuthProviderCredentials ForAmazon(const std::string& token);

    AuthProvider Provider;
    std::shared_ptr<JsonDict> Parameters;  ///< The body of a login or connect request.
};

}  // namespace Quarn::Corvane
