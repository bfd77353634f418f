#pragma once

#include "app/app_managers.h"
#include "engine/core/event.h"
#include "meta/competitions/meta_player.h"
#include "meta/economy/economy_types.h"

namespace Quarn::Corvane {

struct Milestone;

/// The all-time high scores of the player and their friends, and the coins that friends' runs earn the player.
class LeaderboardsManager : public Tracked {
public:
    using Players = std::vector<std::shared_ptr<LeaderboardMetaPlayer>>;

    void Initialize();

    /// After a run: fetches the friends' scores, if that is due.
    Task<> RefreshLeaderboards();
    Task<> DoLeaderboardDataUpdate();

    /// The friends, or without any the game data's rows, and the local player. Sorted, the best come first.
    Players GetLeaderboardsPlayers(bool sorted) const;
    Players GetDefaultLeaderboardEntries() const;
    std::shared_ptr<FriendMetaPlayer> GetMe() const;
    /// The one with the lowest high score above that, or null.
    std::shared_ptr<LeaderboardMetaPlayer> GetNextMilestone(int64_t runScore) const;
    /// Appends those who are ahead of both that score and the player's high score.
    void GetRunMilestones(std::vector<std::shared_ptr<Milestone>>& milestones, int64_t currentScore) const;

    /// Always pays: ask `IsReadyToCollect` first.
    void CollectFriendRun(FriendMetaPlayer& player);
    RewardPtr GetCollectReward() const;

    /// With the number of coins.
    Event<int> CollectedCoinsFromFriend;

private:
    void RefreshUpdateTime();

    DateTime _nextUpdateTime;  ///< Client time.
};

}  // namespace Quarn::Corvane
