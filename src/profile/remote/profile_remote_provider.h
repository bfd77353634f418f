#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "profile/local/model_streamer.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

/// The copy of the profile on the game server. Only an account that is linked to a provider has one.
class ProfileRemoteProvider : public ProfileProvider {
public:
    /// Of the payload that this build writes. Those before it are in the form of the game's older version.
    static constexpr int CurrentVersion = 2;

    ProfileRemoteProvider(std::shared_ptr<const ModelStreamers> streamers, Log logger)
        : _streamers(std::move(streamers)), _logger(std::move(logger)) {}

    /// True after the first `Load`, also without a copy on the server.
    bool IsPrepared() const { return _isPrepared; }
    Task<bool> Load(CancellationToken token) override;
    /// Hands over what `Load` read, once. Null without a copy, and for one that is damaged.
    Task<ProfilePtr> Migrate(CancellationToken token) override;

    /// False also until this account's copy has been read in full or found absent: a write would destroy it.
    bool CanWrite() const;
    using ProfileProvider::Write;
    /// Throws when the server does not take it.
    Task<> Write(ProfilePtr profile, CancellationToken token, ProfileOrigin origin) override;

    std::string GenerateRemoteData(const ProfileModel& profile) const;
    /// Null for an unknown version.
    ProfilePtr GenerateRemoteProfile(int version, std::string_view data) const;

private:
    struct Payload {
        std::function<ProfilePtr()> migrate;  ///< Empty when nothing could be read. It may need the game data.
        bool isFromNewerBuild = false;
    };

    Payload Read(int version, std::string_view data) const;
    Payload ReadModels(std::string_view data) const;

    std::shared_ptr<const ModelStreamers> _streamers;
    Log _logger;
    std::function<ProfilePtr()> _prepared;
    std::optional<std::string> _knownAccount;  ///< The user whose copy holds nothing that has not been read.
    bool _isPrepared = false;
};

}  // namespace Quarn::Corvane
