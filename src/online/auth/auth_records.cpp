#include "online/auth/auth_records.h"

#include <fmt/ranges.h>

#include "engine/reflection/describe.h"
#include "engine/text/parsing.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/wire_json.h"

namespace Quarn::Corvane {
namespace {

constexpr size_t ShownCharacters = 10;

std::string Abridged(const std::string& token) {
    if (token.size() <= 3 * ShownCharacters) return "..";
    return token.substr(0, ShownCharacters) + ".." + token.substr(token.size() - ShownCharacters);
}

const std::string& NotBlank(const std::string& text, const char* message) {
    if (IsBlank(text)) throw std::invalid_argument(message);
    return text;
}

AuthProviderCredentials WithProof(const AuthProvider& provider, std::string key, std::string proof) {
    auto parameters = std::make_shared<JsonDict>();
    parameters->Set(key, std::move(proof));
    return {provider, std::move(parameters)};
}

}  // namespace

const AuthProvider AuthProvider::Facebook("facebook");
const AuthProvider AuthProvider::Gamecenter("gamecenter");
const AuthProvider AuthProvider::Play("play");
const AuthProvider AuthProvider::Apple("apple");
const AuthProvider AuthProvider::Amazon("amazon");

QUARN_DESCRIBE_VALUE(AuthProvider) {
    QUARN_FIELD(ID);
    type.Attribute(WireForm::Of<AuthProvider>(
        [](const AuthProvider& provider) { return JsonValue(provider.ID); },
        [](const JsonValue& json) { return json.IsNull() ? AuthProvider() : AuthProvider(json.ToString()); }));
}

AuthProvider::AuthProvider(std::string_view id) : ID(AsciiLower(id)) {}

QUARN_DESCRIBE_VALUE(AuthUserLink) {
    QUARN_FIELD(Provider, SerializedAs("provider"));
    QUARN_FIELD(ID, SerializedAs("id"));
}

std::string AuthUserLink::ToString() const { return fmt::format(R"(Link("{}","{}"))", Provider.ID, ID); }

QUARN_DESCRIBE_VALUE(AuthUser) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(Links, SerializedAs("links"));
}

std::optional<AuthUserLink> AuthUser::GetProviderLink(const AuthProvider& provider) const {
    const auto found = std::ranges::find(Links, provider, &AuthUserLink::Provider);
    return found == Links.end() ? std::nullopt : std::optional(*found);
}

bool AuthUser::operator==(const AuthUser& other) const {
    return ID == other.ID && std::ranges::is_permutation(Links, other.Links);
}

std::string AuthUser::ToString() const {
    if (!IsValid()) return "User(invalid)";
    if (Links.empty()) return fmt::format(R"(User("{}"))", ID);
    std::vector<std::string> links;
    for (const AuthUserLink& link : Links) links.push_back(link.ToString());
    return fmt::format(R"(User("{}",[{}]))", ID, fmt::join(links, ","));
}

QUARN_DESCRIBE_VALUE(AuthIdentityToken) {
    QUARN_FIELD(Token, SerializedAs("token"));
    QUARN_FIELD(ExpiresAt, SerializedAs("expiresAt"));
}

std::string AuthIdentityToken::ToString() const {
    return IsValid() ? fmt::format(R"(Identity("{}", {}))", Abridged(Token), ExpiresAt.ToString())
                     : "Identity(invalid)";
}

QUARN_DESCRIBE_VALUE(AuthRefreshToken) { QUARN_FIELD(Token, SerializedAs("token")); }

std::string AuthRefreshToken::ToString() const {
    return IsValid() ? fmt::format(R"(Refresh("{}"))", Abridged(Token)) : "Refresh(invalid)";
}

QUARN_DESCRIBE_VALUE(AuthStoredIdentity) {
    QUARN_FIELD(User, SerializedAs("user"));
    QUARN_FIELD(RefreshToken, SerializedAs("refreshToken"));
    QUARN_FIELD(IdentityToken, SerializedAs("identityToken"));
}

std::string AuthStoredIdentity::ToString() const {
    return IsValid() ? fmt::format("Stored({0},{1})", User.ToString(), RefreshToken.ToString()) : "Stored(invalid)";
}

AuthProviderCredentials AuthProviderCredentials::ForFacebook(const std::string& accessToken) {
    return WithProof(AuthProvider::Facebook, "token", NotBlank(accessToken, "Facebook access token must not be empty"));
}

AuthProviderCredentials AuthProviderCredentials::ForGamecenter(const std::string& playerId,
                                                               const std::string& signature,
                                                               const std::string& publicKeyUrl, const std::string& salt,
                                                               uint64_t timestamp) {
    AuthProviderCredentials credentials =
        WithProof(AuthProvider::Gamecenter, "playerId", NotBlank(playerId, "Gamecenter player id is empty"));
    const auto verification = std::make_shared<JsonDict>();
    verification->Set("signature", NotBlank(signature, "Gamecenter signature is empty"));
    verification->Set("publicKeyUrl", NotBlank(publicKeyUrl, "Gamecenter public key url is empty"));
    verification->Set("salt", NotBlank(salt, "Gamecenter salt is empty"));
    verification->Set("timestamp", static_cast<int64_t>(timestamp));
    credentials.Parameters->Set("verification", verification);
    return credentials;
}

AuthProviderCredentials AuthProviderCredentials::ForPlay(const std::string& authCode) {
    return WithProof(AuthProvider::Play, "authcode", NotBlank(authCode, "Play authcode is empty"));
}

AuthProviderCredentials AuthProviderCredentials::ForApple(const std::string& token) {
    return WithProof(AuthProvider::Apple, "token", NotBlank(token, "Apple identity token is empty"));
}

AuthProviderCredentials AuthProviderCredentials::ForAmazon(const std::string& token) {
    return WithProof(AuthProvider::Amazon, "token", NotBlank(token, "Amazon identity token is empty"));
}

}  // namespace Quarn::Corvane
