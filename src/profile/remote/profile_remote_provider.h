#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/ordered_map.h"
#include "profile/local/model_streamer.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

/// The copy of the profile on the game server. Only an account that is linked to a provider has one.
class ProfileRemoteProvider : public ProfileProvider {
public:
    /// Of the payload that this build writes. Those before it are in the form of the game's older version.
    static constexpr int CurrentVersion = 2;

    /// An answer with the server's copy that is longer than `longestAnswer` bytes, if given, is refused before it is
    /// read.
    ProfileRemoteProvider(std::shared_ptr<const ModelStreamers> streamers, Log logger, size_t longestAnswer = 0)
        : _streamers(std::move(streamers)), _logger(std::move(logger)), _longestAnswer(longestAnswer) {}

    /// True after the first `Load`, also without a copy on the server.
    bool IsPrepared() const { return _isPrepared; }
    Task<bool> Load(CancellationToken token) override;
    /// Hands over what `Load` read, once. Null without a copy, and for one that is damaged.
    Task<ProfilePtr> Migrate(CancellationToken token) override;
    /// The copy that `Migrate` handed over last is in the current profile now, so writing over it loses nothing.
    void ConfirmMerged();
    /// Whether the last `Load` refused the server's copy unread, as longer than any honest profile can be: no
    /// device can read it, so writing over it loses nothing that another device could take. Asked once.
    bool TakeRefusedCopy() { return std::exchange(_isRefused, false); }

    /// False also until this account's copy has been found absent, or read in full and merged: a write would
    /// destroy it.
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

    using StoredModels = OrderedMap<std::string, ModelStoredData>;

    Payload Read(int version, std::string_view data) const;
    Payload ReadModels(std::string_view data) const;
    StoredModels GetStoredModels(const ProfileModel& profile) const;

    std::shared_ptr<const ModelStreamers> _streamers;
    Log _logger;
    size_t _longestAnswer;
    std::function<ProfilePtr()> _prepared;
    std::optional<std::string> _knownAccount;      ///< The user whose copy holds nothing that has not been merged.
    std::optional<std::string> _preparedAccount;   ///< Whose whole copy `_prepared` gives.
    std::optional<std::string> _handedOutAccount;  ///< Whose whole copy `Migrate` gave last.
    bool _isPrepared = false;
    bool _isRefused = false;
};

}  // namespace Quarn::Corvane
