/*
 * Holds the platform's sign-in providers and answers questions about them: which are allowed,
 * which are connected, and under which name or id the player is known there. It also supplies the
 * default behaviour of `SocialProvider` and the mapping between `AuthProvider` and the numbered
 * `SocialProviderID`. The lookups walk `_providers`, which is filled once in the constructor, so
 * registration order settles most choices between several connected providers. Providers must be
 * initialized through `InitializeProviders` before their connection state means much.
 */
#include "online/social/social_integration.h"

#include "app/app_managers.h"
#include "app/data_protection.h"
#include "engine/reflection/describe.h"
#include "online/social/providers.h"

namespace Quarn::Corvane {
namespace {

using namespace AuthProviderExtensions;

MetaPlayerSocialID SocialIdAt(const SocialProvider& provider) {
    return {ToLegacySocialProviderId(provider.AuthProvider()), provider.UserID()};
}

}  // namespace

QUARN_DESCRIBE_VALUE(MetaPlayerSocialID) {
    QUARN_FIELD(provider);
    QUARN_FIELD(id);
}

AuthProvider AuthProviderExtensions::ToAuthProvider(SocialProviderID id) {
    switch (id) {
        case SocialProviderID::Facebook:
            return AuthProvider::Facebook;
        case SocialProviderID::PlayGames:
            return AuthProvider::Play;
        case SocialProviderID::GameCenter:
            return AuthProvider::Gamecenter;
        case SocialProviderID::SignInWithApple:
            return AuthProvider::Apple;
        case SocialProviderID::Amazon:
            return AuthProvider::Amazon;
        default:
            // `None` gives an empty `AuthProvider`.
            return {};
    }
}

// Inverts `ToAuthProvider` by trying each enumerator, so the switch above stays the single table
// and a new provider needs a case only there. A provider without a match gives `None`.
SocialProviderID AuthProviderExtensions::ToLegacySocialProviderId(const AuthProvider& provider) {
    for (const SocialProviderID id : EnumValues<SocialProviderID>()) {
        if (ToAuthProvider(id) == provider) return id;
    }
    return SocialProviderID::None;
}

// The rule common to all providers; an override such as Game Center's adds its own conditions to
// it.
bool SocialProvider::IsAllowed() const { return AppManagers::DataProtection().AreSocialProvidersAllowed(); }

// These defaults let a provider without friends, names or pictures leave the methods out: callers
// get an empty list, an empty name or a null texture.
Task<std::vector<SocialProfile>> SocialProvider::GetFriendsAsync() { co_return {}; }
Task<std::string> SocialProvider::RequestNameAsync(std::string) { co_return {}; }

Task<Ref<Texture>> SocialProvider::RequestProfileImageAsync(std::string, int, CancellationToken token) {
    // Cancellation is honoured even though there is nothing to load, so callers see the same
    // outcome as with a provider that does load.
    token.ThrowIfCancellationRequested();
    co_return nullptr;
}

void SocialProvider::ReportAchievementProgress(const std::string&, double, std::function<void(bool)> callback) {
    // Reports success without doing anything, so a caller waiting for the callback is not left
    // hanging.
    if (callback) callback(true);
}

Task<std::string> SocialProvider::GetNameAsync(std::string userId) {
    const auto cached = _cachedFriends.find(userId);
    // A cached friend is answered without a request. Otherwise the id is moved into the provider's
    // own lookup.
    return cached != _cachedFriends.end() ? TaskFromResult(cached->second.Name) : RequestNameAsync(std::move(userId));
}

Task<Ref<Texture>> SocialProvider::GetProfileImageAsync(std::string userId, ProfileImageSize size,
                                                        CancellationToken token) {
    // Any size other than `Big` gets the small picture.
    const int pixels = size == ProfileImageSize::Big ? BigProfilePictureSize : SmallProfilePictureSize;
    return RequestProfileImageAsync(std::move(userId), pixels, std::move(token));
}

AuthSocialIntegration::AuthSocialIntegration(const Log& logger, const HttpClient& httpClient) {
    // The order matters: with both connected and named, `GetLocalProviderName` gives the Facebook
    // name.
    _providers.push_back(std::make_unique<FacebookSocialProvider>(logger, httpClient));
    _providers.push_back(std::make_unique<PlayGamesSocialProvider>(logger));
}

SocialProvider* AuthSocialIntegration::GetSocialProvider(const AuthProvider& id) const {
    const auto found = std::ranges::find(_providers, id, &SocialProvider::AuthProvider);
    // The pointer stays owned by this object, and callers must not delete it.
    return found == _providers.end() ? nullptr : found->get();
}

bool AuthSocialIntegration::IsProviderAllowed(const AuthProvider& id) const {
    const SocialProvider* provider = GetSocialProvider(id);
    return provider && provider->IsAllowed();
}

std::vector<SocialProvider*> AuthSocialIntegration::GetAllowedProviders() const {
    std::vector<SocialProvider*> allowed;
    for (const auto& provider : _providers) {
        if (provider->IsAllowed()) allowed.push_back(provider.get());
    }
    return allowed;
}

Task<> AuthSocialIntegration::InitializeProviders(bool consentGiven) {
    std::vector<Task<bool>> running;
    // All initializations are collected first and then awaited together, not one by one.
    for (const auto& provider : _providers) running.push_back(provider->InitializeProviderAsync(consentGiven));
    co_await WhenAll(std::move(running));
}

std::string AuthSocialIntegration::GetLocalProviderName() const {
    for (const auto& provider : _providers) {
        // A connected provider with an empty name is passed over in favour of the next one.
        if (provider->IsConnected() && !provider->Name().empty()) return provider->Name();
    }
    return {};
}

std::string AuthSocialIntegration::GetLocalProviderName(const AuthProvider& id) const {
    const SocialProvider* provider = GetSocialProvider(id);
    // Empty for an unknown provider as well as for one that is not connected.
    return provider && provider->IsConnected() ? provider->Name() : "";
}

Task<std::string> AuthSocialIntegration::GetUserName(std::map<std::string, std::string> socialIds) {
    for (const auto& provider : _providers) {
        const auto userId = socialIds.find(provider->AuthProvider().ID);
        // The first connected provider with an entry in `socialIds` settles it. If its name turns
        // out empty, no other provider is asked.
        if (provider->IsConnected() && userId != socialIds.end()) return provider->GetNameAsync(userId->second);
    }
    return TaskFromResult(std::string());
}

std::optional<MetaPlayerSocialID> AuthSocialIntegration::GetValidProvider(
    std::span<const MetaPlayerSocialID> socialIds) const {
    // Here the order of `socialIds` decides, not that of registration: for Play Games followed by
    // Facebook, both connected, the Play Games id is returned.
    for (const MetaPlayerSocialID& socialId : socialIds) {
        const SocialProvider* provider = GetSocialProvider(ToAuthProvider(socialId.provider));
        if (provider && provider->IsConnected()) return socialId;
    }
    return std::nullopt;
}

std::optional<MetaPlayerSocialID> AuthSocialIntegration::GetValidLocalProvider() const {
    for (const auto& provider : _providers) {
        // Stricter than `GetValidProvider`, which accepts any connected provider: this one must
        // also offer pictures.
        if (provider->IsConnected() && provider->ProvidesProfileImage()) return SocialIdAt(*provider);
    }
    return std::nullopt;
}

std::vector<MetaPlayerSocialID> AuthSocialIntegration::PackSocialIds() const {
    std::vector<MetaPlayerSocialID> socialIds;
    for (const auto& provider : _providers) {
        // Providers that are not connected are left out, so the result may be empty.
        if (provider->IsConnected()) socialIds.push_back(SocialIdAt(*provider));
    }
    return socialIds;
}

}  // namespace Quarn::Corvane
