#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "online/auth/auth_records.h"
#include "online/social/profile_image_size.h"

namespace Quarn {
class Texture;
}

namespace Quarn::Corvane {

struct SocialProfile {
    std::string UserID;
    std::string Name;
};

/// One user's picture in both sizes.
struct CachedProfileImage {
    Ref<Texture> GetProfileImage(ProfileImageSize size) const {
        return size == ProfileImageSize::Big ? BigProfileImage : SmallProfileImage;
    }
    void SetProfileImage(ProfileImageSize size, Ref<Texture> image) {
        (size == ProfileImageSize::Big ? BigProfileImage : SmallProfileImage) = image;
    }

    Ref<Texture> BigProfileImage;
    Ref<Texture> SmallProfileImage;
};

/// A way to sign in, over that provider's SDK. Unless it says otherwise it has no friends, names or pictures.
class SocialProvider : public Tracked {
public:
    static constexpr int SmallProfilePictureSize = 64;  ///< Pixels.
    static constexpr int BigProfilePictureSize = 256;

    explicit SocialProvider(Log logger) : _logger(std::move(logger)) {}
    virtual ~SocialProvider() = default;

    /// Whether the SDK has a signed-in user, linked to the account or not.
    bool IsConnected() const { return _isConnected; }
    const std::string& Name() const { return _name; }

    virtual Corvane::AuthProvider AuthProvider() const = 0;
    /// The provider's name for the player.
    virtual std::string PrettySocialProviderID() const = 0;
    /// By the rules on age and consent, and the platform.
    virtual bool IsAllowed() const;
    virtual bool ProvidesFriends() const { return false; }
    virtual bool ProvidesProfileImage() const { return false; }
    virtual std::string UserID() const = 0;

    /// Prepares the SDK, and picks up a user whom it has signed in already.
    virtual Task<bool> InitializeProviderAsync(bool consentGiven) = 0;
    /// The interactive sign-in.
    virtual Task<bool> ConnectToProvider() = 0;
    virtual Task<> DisconnectFromProvider() = 0;
    /// Fresh ones each time.
    virtual Task<AuthProviderCredentials> GetAuthCredentials() = 0;
    virtual Task<std::vector<SocialProfile>> GetFriendsAsync();
    virtual void ReportAchievementProgress(const std::string& achievementId, double progress,
                                           std::function<void(bool)> callback);

    /// A friend's name needs no request.
    Task<std::string> GetNameAsync(std::string userId);
    /// Null when there is none.
    Task<Ref<Texture>> GetProfileImageAsync(std::string userId, ProfileImageSize size, CancellationToken token = {});

protected:
    virtual Task<std::string> RequestNameAsync(std::string userId);
    virtual Task<Ref<Texture>> RequestProfileImageAsync(std::string userId, int size, CancellationToken token);

    Log _logger;
    bool _isConnected = false;
    std::string _name;
    std::unordered_map<std::string, SocialProfile> _cachedFriends;
};

}  // namespace Quarn::Corvane
