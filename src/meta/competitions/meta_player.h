#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "online/social/social_integration.h"

// The players of leaderboards, tournaments and challenge groups, the local one among them. Hold them by
// `std::shared_ptr`.

namespace Quarn::Corvane {

/// One fact that the game server stores with a score.
struct PlayerMetaData {
    QUARN_VALUE(PlayerMetaData)
    bool operator==(const PlayerMetaData&) const = default;

    std::string key;
    std::string value;
};

using PlayerMetaDataList = std::vector<PlayerMetaData>;

QUARN_ENUM(Metric, Highscore, NumOfRuns);

struct MetricData {
    QUARN_VALUE(MetricData)

    Metric id = {};
    int64_t value = 0;
};

struct FriendMetrics {
    QUARN_VALUE(FriendMetrics)

    /// 0 for one that is missing.
    int64_t TryGetMetric(Metric metric) const;

    std::string uid;
    OrderedMap<Metric, MetricData> entries;
};

/// What a top-run score was made with.
struct TopRunScoreMetadata {
    int Multiplier = 0;
    std::string Board;
    std::string Character;
};

struct TournamentScoreSet {
    QUARN_VALUE(TournamentScoreSet)

    int64_t current = 0;
    int64_t past = 0;  ///< Of the week before.
};

/// Social identities and metadata. Keys are compared exactly, and the first entry of a key counts.
class BaseMetaPlayer : public Record {
    QUARN_RECORD(BaseMetaPlayer, Record)

    static constexpr const char* NameKey = "name";
    static constexpr const char* ScoreKey = "score";

    /// Null when there is none. Adding an entry moves the others.
    const PlayerMetaData* FindDataEntry(std::string_view key) const;
    PlayerMetaData& GetOrCreateDataEntry(std::string_view key);
    /// Empty when there is none.
    std::string GetData(std::string_view key) const;
    void SetData(std::string_view key, std::string value) { GetOrCreateDataEntry(key).value = std::move(value); }
    void SetNameInMetaData(std::string name) { SetData(NameKey, std::move(name)); }

    virtual void SetScore(int64_t score) { SetData(ScoreKey, std::to_string(score)); }
    /// 0 when it is missing or no number.
    virtual int64_t GetScore() const;

    std::vector<MetaPlayerSocialID> SocialIds;
    PlayerMetaDataList Metadata;
};

class MetaPlayer : public BaseMetaPlayer {
    QUARN_RECORD(MetaPlayer, BaseMetaPlayer)

    static constexpr const char* MeKey = "ui.common.me";
    static constexpr const char* MeFormattedKey = "ui.common.leaderboardMe";
    static constexpr const char* MultiplierKey = "multiplier";
    static constexpr const char* CharacterKey = "character";
    static constexpr const char* BoardKey = "board";

    /// Fills `Name`, and gives this record.
    Task<std::shared_ptr<MetaPlayer>> GetName();
    Task<std::string> GetSocialName() const;
    /// From the id of a sign-in provider to the player's id there.
    std::map<std::string, std::string> MappedSocialIDs() const;
    void RemoveSocialProvider(const AuthProvider& provider);
    /// Whether both this player and the local one have that provider.
    bool IsStillConnectedToFacebook() const { return IsStillConnectedTo(AuthProvider::Facebook); }
    bool IsStillConnectedToAnySocialProvider() const;

    std::string uid;  ///< The user id on the game server.

    // These are set on the device.
    std::string Name;
    bool IsMe = false;
    int FallbackProfileImageIndex = 0;  ///< The placeholder that stands in for a social picture.

protected:
    virtual std::string FetchMyName() const { return {}; }
    virtual Task<> FetchName() = 0;

private:
    bool IsStillConnectedTo(const AuthProvider& provider) const;
};

/// A row of the friends' leaderboard.
class LeaderboardMetaPlayer : public MetaPlayer {
    QUARN_RECORD(LeaderboardMetaPlayer, MetaPlayer)

    int64_t GetScore() const override { return Highscore; }

    int64_t Highscore = 0;
};

class FriendMetaPlayer : public LeaderboardMetaPlayer {
    QUARN_RECORD(FriendMetaPlayer, LeaderboardMetaPlayer)

    void SetMetrics(const FriendMetrics& metrics);
    void SetDummyName(std::string name) { Name = std::move(name); }
    int64_t RunsSinceLastCollect() const { return Runs - LastClaimedRuns; }
    bool IsReadyToCollect(int runsNeeded) const { return !IsMe && RunsSinceLastCollect() >= runsNeeded; }

    int Runs = 0;
    int64_t LastClaimedRuns = 0;  ///< `Runs` when the reward for this friend was last collected.

protected:
    std::string FetchMyName() const override;
    Task<> FetchName() override;
};

/// A row from the game data, for a player without friends.
class DefaultLeaderboardMetaPlayer : public LeaderboardMetaPlayer {
    QUARN_RECORD(DefaultLeaderboardMetaPlayer, LeaderboardMetaPlayer)

protected:
    Task<> FetchName() override { return {}; }
};

/// A competitor in the weekly top run. The score that counts is in `scores`.
class TournamentMetaPlayer : public MetaPlayer {
    QUARN_RECORD(TournamentMetaPlayer, MetaPlayer)

    static PlayerMetaDataList ConvertToMetadataArray(const TopRunScoreMetadata& scoreMetadata);

    std::string GetTopRunName() const { return GetData(NameKey); }
    int GetMultiplier() const;
    std::string GetCharacterId() const { return GetData(CharacterKey); }
    std::string GetBoardId() const { return GetData(BoardKey); }
    void SetScoreMetadata(const TopRunScoreMetadata& scoreMetadata);

    TournamentScoreSet scores;
    std::string CurrentBracket;
    std::string PastBracket;

protected:
    std::string FetchMyName() const override;
    Task<> FetchName() override;
};

/// A competitor in a challenge group.
class ChallengeMetaPlayer : public MetaPlayer {
    QUARN_RECORD(ChallengeMetaPlayer, MetaPlayer)

    void SetScore(int64_t score) override;
    void CacheScore() { Score = GetScore(); }
    std::string GetChallengeName() const { return GetData(NameKey); }

    int MatchmakingValue = 0;
    int64_t Score = 0;

protected:
    Task<> FetchName() override;
};

/// One score on its way to the server, of a challenge or of the top run.
class ChallengeScore : public BaseMetaPlayer {
    QUARN_RECORD(ChallengeScore, BaseMetaPlayer)

    std::string TournamentId;
    int64_t MatchmakingValue = 0;  ///< For the top run, the score itself.
};

using ChallengeScores = std::vector<std::shared_ptr<ChallengeScore>>;

/// Gives all but the local player the placeholder pictures 0, 1, 2 and so on.
template <class Player>
void NumberFallbackImages(const std::vector<std::shared_ptr<Player>>& players, const std::shared_ptr<Player>& me) {
    int index = 0;
    for (const auto& player : players) {
        if (player != me) player->FallbackProfileImageIndex = index++;
    }
}

}  // namespace Quarn::Corvane
