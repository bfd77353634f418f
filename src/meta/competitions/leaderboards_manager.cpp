/*
 * Builds the high score table from the friends and the local player, picks the rivals a run can
 * still overtake, and pays coins for friends' runs. The table is put together anew on each call
 * from the friends manager, the game data and the profile; the only state kept here is
 * `_nextUpdateTime`, which limits how often friends' metrics are fetched. Loading or merging a
 * profile and processing game data each restart that wait.
 */
#include "meta/competitions/leaderboards_manager.h"

#include <algorithm>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "engine/core/random.h"
#include "localization/localization_helper.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/rewards_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/friends_manager.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "runner/session/goals/milestones.h"

namespace Quarn::Corvane {
namespace {

constexpr int MinFriendCoins = 250;
constexpr int MaxFriendCoins = 350;  ///< Excluded.

}  // namespace

LeaderboardsManager& AppManagers::Leaderboards() { return AppManager<LeaderboardsManager>(); }

void LeaderboardsManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &LeaderboardsManager::RefreshUpdateTime);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &LeaderboardsManager::RefreshUpdateTime);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &LeaderboardsManager::RefreshUpdateTime);
}

void LeaderboardsManager::RefreshUpdateTime() {
    // Without leaderboard data the old time stays. With an `UpdateFrequency` of 600, a call at
    // 12:00:00 sets 12:10:00.
    if (const auto data = GameDataManager::Instance().Leaderboards()) {
        _nextUpdateTime = AppCore::Time().ClientTime().AddSeconds(data->UpdateFrequency);
    }
}

Task<> LeaderboardsManager::RefreshLeaderboards() {
    if (AppCore::Time().ClientTime() < _nextUpdateTime || !AppManagers::Auth().IsConnectedToAnyProvider()) return {};
    // The wait restarts before the fetch begins, so a second call during the fetch is held back
    // too. The early return above leaves the time alone, so a player who signs in late need not
    // wait again.
    RefreshUpdateTime();
    return DoLeaderboardDataUpdate();
}

Task<> LeaderboardsManager::DoLeaderboardDataUpdate() { return AppManagers::Friends().UpdateFriendsMetrics(); }

LeaderboardsManager::Players LeaderboardsManager::GetLeaderboardsPlayers(bool sorted) const {
    const auto friends = AppManagers::Friends().GetFriendsForLeaderboards();
    Players players = friends.empty() ? GetDefaultLeaderboardEntries() : Players(friends.begin(), friends.end());
    players.push_back(GetMe());
    // The local player was added last and the sort is stable, so a friend with the same high score
    // stays ahead of them.
    if (sorted) std::ranges::stable_sort(players, std::greater(), &LeaderboardMetaPlayer::Highscore);
    return players;
}

LeaderboardsManager::Players LeaderboardsManager::GetDefaultLeaderboardEntries() const {
    const auto data = GameDataManager::Instance().Leaderboards();
    if (!data) return {};
    Players players;
    for (const auto& entry : data->DefaultLeaderboards) {
        const auto& player = players.emplace_back(std::make_shared<DefaultLeaderboardMetaPlayer>());
        player->Name = entry->Name;
        player->Highscore = entry->Score;
    }
    return players;
}

std::shared_ptr<FriendMetaPlayer> LeaderboardsManager::GetMe() const {
    auto me = std::make_shared<FriendMetaPlayer>();
    me->SocialIds = AppManagers::Auth().SocialIntegration().PackSocialIds();
    me->Highscore = CurrentProfile().Stats().Highscore;
    me->IsMe = true;
    return me;
}

std::shared_ptr<LeaderboardMetaPlayer> LeaderboardsManager::GetNextMilestone(int64_t runScore) const {
    std::shared_ptr<LeaderboardMetaPlayer> next;
    for (const auto& player : GetLeaderboardsPlayers(true)) {
        // The best come first, so each match replaces a higher one and the last match is the
        // closest rival. For scores 900, 700 and 400 and a run of 500, `next` becomes 900, then
        // 700, and stays there.
        if (!player->IsMe && player->Highscore > runScore) next = player;
    }
    return next;
}

void LeaderboardsManager::GetRunMilestones(std::vector<MilestonePtr>& milestones, int64_t currentScore) const {
    // The local player's own row carries this same high score, so it can't pass the threshold and
    // needs no `IsMe` check. With a high score of 800 and a current score of 600, a friend at 900
    // is added and one at 700 is not.
    const int64_t threshold = std::max(CurrentProfile().Stats().Highscore, currentScore);
    for (const auto& player : GetLeaderboardsPlayers(false)) {
        if (player->Highscore <= threshold) continue;
        milestones.push_back(Milestone::ForRival(player, player->Highscore, MilestoneType::Leaderboard,
                                                 LocalizationHelper::GetMilestoneLeaderboardKey()));
    }
}

void LeaderboardsManager::CollectFriendRun(FriendMetaPlayer& player) {
    const RewardPtr reward = GetCollectReward();
    // Listeners hear of the coins before the wallet receives them.
    CollectedCoinsFromFriend.Raise(reward->Value);
    AppManagers::Rewards().AddRewardToWallet(reward, RewardOrigin::FacebookConnect);
    // Brings `RunsSinceLastCollect` back to 0, and has to come before the player is handed to the
    // profile below.
    player.LastClaimedRuns = player.Runs;
    CurrentProfile().TopRun().SetFriendRun(player);
}

// Draws a new amount from 250 to 349 on each call, so the amount announced and the amount paid
// must come from one and the same reward.
RewardPtr LeaderboardsManager::GetCollectReward() const {
    return std::make_shared<RewardItemData>(RewardType::Currency, EnumName(CurrencyType::Coins),
                                            Random::Range(MinFriendCoins, MaxFriendCoins));
}

}  // namespace Quarn::Corvane
