#pragma once

#include <memory>
#include <string>
#include <vector>

#include "profile/model_base.h"
#include "profile/models/cloud_sync_model.h"

namespace Quarn::Corvane {

struct TimedEventLimits;

QUARN_ENUM(SeasonRewardStatus, None, Unlocked, Claimed, ClaimedAsFallback);

/// An unlocked tier. The tests on its statuses all hold for an empty list.
struct SeasonHuntRewardState : Record {
    QUARN_RECORD(SeasonHuntRewardState, Record)

    /// Waiting to be claimed.
    bool IsUnlocked() const { return StatusEqual(SeasonRewardStatus::Unlocked); }
    bool IsClaimed() const;
    /// A file or a server may hold numbers that are no status.
    bool HasKnownStatuses() const;
    bool StatusEqual(SeasonRewardStatus status) const;
    bool StatusEqual(const std::vector<SeasonRewardStatus>& statuses) const { return MainRewardsStatus == statuses; }
    void SetStatus(SeasonRewardStatus status);
    /// Pads the list to that many with its first status.
    void ValidateRewardsStatus(size_t count);

    int TierIndex = 0;
    std::vector<SeasonRewardStatus> MainRewardsStatus;  ///< One for each reward of the tier.
};

/// The player's progress in one season.
class SeasonHuntModel : public ModelBase {
    QUARN_RECORD(SeasonHuntModel, ModelBase)

    std::string_view Identifier() const override { return "seasonHunt"; }
    std::string_view FileName() const override { return "season_hunt.json"; }

    /// Starts that season from zero.
    void SetActiveSeasonHunt(std::string timeSlotId);
    void AddTokens(int count);

    int RewardCount() const { return static_cast<int>(Rewards.size()); }
    void AddReward(int tierIndex, SeasonRewardStatus status, size_t numRewards);
    void ModifyReward(int tierIndex, SeasonRewardStatus status);
    /// The lowest `int` when there is none.
    int GetLastRewardIndexWith(SeasonRewardStatus status) const;
    void SortRewards();
    /// Afterwards `Rewards[n]` is the one state of tier n, for the `tierCount` tiers of the progress's season. A state
    /// with a status that does not exist is dropped, and its tier waits to be claimed again.
    void EnsureRewardsConsistency(int tierCount);

    /// Keeps the time of an earlier unlock that still waits.
    void MarkRewardsAsUnlocked(DateTime now);
    void MarkAllRewardsAsClaimed();
    /// A minimum date that went through a time zone may have moved, so the year decides.
    bool HasUnlockedRewardTime() const { return UnlockedRewardTime.Year() > 1899; }
    void SetRewardClaimed();
    void SetNewSeasonPopupShown();
    void SetLastUnlockedTierSeen(int index);

    /// Joins the other copy's progress in the current season: the more tokens, and every tier as far on as either copy
    /// has it. Of the copy, tiers and statuses that the season lacks and tiers beyond its own tokens are left out, and
    /// its tokens are held to the season's. Marks nothing as changed.
    void MergeFrom(const SeasonHuntModel& other, std::string_view currentSeasonId, const TimedEventLimits& limits);

    int CollectedTokens = 0;
    std::string CurrentTimeSlotId;  ///< The season that the progress belongs to.
    std::vector<std::shared_ptr<SeasonHuntRewardState>> Rewards;
    bool ShownNewSeasonPopup = false;
    int LastUnlockedTierSeen = 0;  ///< The screen has played the unlocks up to here.
    bool HasClaimedFirstSeasonHuntReward = false;
    DateTime UnlockedRewardTime;  ///< Of the oldest tier that waits to be claimed.
    /// This device's part of the record of the counts above (`SharedCounts`).
    OwnTallyRecord OwnTallies;
};

}  // namespace Quarn::Corvane
