#pragma once

#include <memory>
#include <string>

#include "profile/local/model_streamer.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

/// The copy of the profile on the game server.
class ProfileRemoteProvider : public ProfileProvider {
public:
    /// Of the payload that this build writes.
    static constexpr int CurrentVersion = 2;

    ProfileRemoteProvider(std::shared_ptr<const ModelStreamers> streamers, Log logger);
    ~ProfileRemoteProvider() override;

    /// Whether the player is online, signed in and linked to a provider.
    static bool CanSync();

    /// True after the first `Load`, also without a copy on the server.
    bool IsPrepared() const;
    Task<bool> Load(CancellationToken token) override;
    /// Null without a copy.
    Task<ProfilePtr> Migrate(CancellationToken token) override;
    using ProfileProvider::Write;
    /// Throws when the server does not take it.
    Task<> Write(ProfilePtr profile, CancellationToken token, ProfileOrigin origin) override;

    Task<std::string> GenerateRemoteData(ProfilePtr profile, CancellationToken token);
    /// Null for an unknown version.
    Task<ProfilePtr> GenerateRemoteProfile(int version, std::string data, CancellationToken token);

private:
    std::shared_ptr<const ModelStreamers> _streamers;
    Log _logger;
};

}  // namespace Quarn::Corvane
