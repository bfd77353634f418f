#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/social/social_provider.h"
#include "platform/http_client.h"

namespace Quarn::Corvane {

class MetaPlayer;

/// A provider's number in player data and on the wire.
QUARN_ENUM(SocialProviderID, None, Facebook, PlayGames, GameCenter, SignInWithApple, Amazon);

/// A player's account at one provider.
struct MetaPlayerSocialID {
    QUARN_VALUE(MetaPlayerSocialID)
    bool operator==(const MetaPlayerSocialID&) const = default;

    SocialProviderID provider = SocialProviderID::None;
    std::string id;
};

namespace AuthProviderExtensions {
AuthProvider ToAuthProvider(SocialProviderID id);
SocialProviderID ToLegacySocialProviderId(const AuthProvider& provider);
}  // namespace AuthProviderExtensions

/// The sign-in providers of this platform. "The first" always means in order of registration.
class AuthSocialIntegration : public Tracked {
public:
    AuthSocialIntegration(const Log& logger, const HttpClient& httpClient);

    /// Null when this platform does not have it.
    SocialProvider* GetSocialProvider(const AuthProvider& id) const;
    bool IsProviderAllowed(const AuthProvider& id) const;
    std::vector<SocialProvider*> GetAllowedProviders() const;

    Task<> InitializeProviders(bool consentGiven);
    void SetUserConsent(bool consent) { InitializeProviders(consent); }

    /// The player's name at the first connected provider that has one.
    std::string GetLocalProviderName() const;
    std::string GetLocalProviderName(const AuthProvider& id) const;
    /// `socialIds` maps provider ids to a player's user ids.
    Task<std::string> GetUserName(std::map<std::string, std::string> socialIds);
    /// The social id under which a player's picture can be shown.
    std::optional<MetaPlayerSocialID> GetValidProvider(const MetaPlayer& player) const;
    std::optional<MetaPlayerSocialID> GetValidProvider(std::span<const MetaPlayerSocialID> socialIds) const;
    std::optional<MetaPlayerSocialID> GetValidLocalProvider() const;
    /// The player's ids at all connected providers.
    std::vector<MetaPlayerSocialID> PackSocialIds() const;

private:
    std::vector<std::unique_ptr<SocialProvider>> _providers;
};

}  // namespace Quarn::Corvane
