#pragma once

#include "content/data/challenge_data.h"
#include "meta/events/hunts/reward_progress.h"

namespace Quarn::Corvane {

/// Profiles store these numbers, and a merge keeps the larger.
QUARN_ENUM(RewardState, Locked = 0, Unclaimed = 1, Unclaimed_AdSeen = 2, Claimed = 10);

/// One step of a challenge's ladder of rewards.
struct RewardTierData : Record {
    QUARN_RECORD(RewardTierData, Record)

    bool IsLocked() const { return State == RewardState::Locked; }
    bool IsUnclaimed() const { return State == RewardState::Unclaimed || State == RewardState::Unclaimed_AdSeen; }
    /// It can be claimed without a video.
    bool IsNonAdsUnclaimed() const { return State == RewardState::Unclaimed && !MustWatchAdToClaim(); }
    bool IsClaimed() const { return State == RewardState::Claimed; }
    bool MustWatchAdToClaim() const { return AdRequired && OptionalMultiplier == 0; }
    bool HasOptionalAd() const { return AdRequired && OptionalMultiplier > 0; }
    /// What the tier pays: its rewards, multiplied when it is claimed with its optional video. The rewards that it
    /// holds stay the plain ones.
    std::vector<std::shared_ptr<RewardWithFallback>> PaidRewards() const;
    /// Whether the tier was claimed with its video by an older version of the game, which multiplied the rewards that
    /// it holds: the plain ones are then these divided by the multiplier.
    bool MayHoldMultipliedRewards() const {
        return IsClaimed() && ClaimedWithOptionalMultiplier && OptionalMultiplier > 1;
    }
    /// The rewards divided by the tier's multiplier, as an older version's claim with the video left them.
    std::vector<std::shared_ptr<RewardWithFallback>> DividedRewards() const;

    RewardState State = RewardState::Locked;
    int RequiredScore = 0;  ///< Scaled for this player.
    bool AdRequired = false;
    int OptionalMultiplier = 0;                  ///< Above 0, the video is optional and multiplies the rewards.
    bool ClaimedWithOptionalMultiplier = false;  ///< The video was watched for this claim.
    int GroupId = 0;                             ///< The page on which a meter shows the tier.
    std::vector<std::shared_ptr<RewardWithFallback>> Rewards;  ///< The tier's own copies.
};

using RewardTierList = std::vector<std::shared_ptr<RewardTierData>>;

class IChallengeProgress {
public:
    virtual ~IChallengeProgress() = default;
    /// No tier is locked, claimed or not.
    virtual bool IsComplete() const = 0;
};

/// The player's state in one round of a challenge. Change it through the `ChallengeModel`, which then saves it.
class ChallengeInstanceData : public Record, public IChallengeProgress, public IRewardProgress {
    QUARN_RECORD(ChallengeInstanceData, Record)

    static constexpr const char* DailyChallengeDefaultTitle = "ui.dailyChallenge.header_01";
    /// As a target, this stands for the featured or built-in city.
    static constexpr const char* DefaultCity = "default";
    static constexpr double NoAccess = -1.0;

    bool IsComplete() const override { return !GetNextLockedRewardTier(); }
    int64_t AbsoluteProgress() const override { return CurrentScore; }
    /// The last goal below the score, or 0.
    int PreviousRewardTarget() const override;
    /// The first goal above the score, or else the last.
    int NextRewardTarget() const override;
    bool HasUnclaimedReward() const override { return NumUnclaimedReward() > 0; }

    bool IsRunning(DateTime time) const { return StartDate <= time && time < EndDate; }
    bool HasClaimableRewards() const { return HasUnclaimedReward(); }
    bool HasNonAdsUnclaimedReward() const;
    bool CanRewardTierBeClaimed(int index) const;
    int NumUnclaimedReward() const;
    int NumClaimedReward() const;
    std::vector<int> GetUnclaimedTierIndex() const;
    std::shared_ptr<RewardTierData> GetNextLockedRewardTier() const;
    RewardTierList GetLockedRewardTiers() const;
    int GetHighestRequirement() const { return RewardTiers.empty() ? 0 : RewardTiers.back()->RequiredScore; }

    // Pages of tiers. One without tiers gives 0, and counts as claimed.
    int GetHighestGroupId() const;
    RewardTierList GetRewardTiersByGroup(int groupId) const;
    int GetGroupHighestRequirement(int groupId) const;
    int GetPrevGroupHighestRequirement(int groupId) const { return GetGroupHighestRequirement(groupId - 1); }
    int GetIndexOffsetByGroup(int groupId) const;
    bool IsAllRewardsClaimedInGroup(int groupId) const;

    bool HasProgressRequirements() const { return Requirements && Requirements->Progress; }
    bool AccessRequirementsMet() const { return !Requirements || RequirementsFactory::Validate(Requirements->Access); }
    bool ProgressRequirementsMet() const {
        return !Requirements || RequirementsFactory::Validate(Requirements->Progress);
    }

    /// A goal of the game data, scaled and rounded for this player.
    int GetRequiredScore(int requiredScore) const;
    /// Replaces the tiers. Set `RequirementsMultiplier` and `RoundingValue` first.
    void AddRewards(const std::vector<std::shared_ptr<RewardTier>>& tiers);

    // Those that return a bool say whether they changed anything.
    /// Never lowers it.
    bool SetScore(int64_t score);
    bool SetRewardState(int tierIndex, RewardState state);
    bool MarkAdTiersAsSeen();
    /// Raises `LastSeenScore` to the highest goal that has been claimed.
    void SetLastSeenScoreFromRewards();
    /// Puts back the plain rewards of the game data's round into tiers that an older version multiplied on a claim
    /// with the video.
    void RestorePlainRewards(const ChallengeSetEntry& entry);
    void BuildTimeSlot();
    void ForceExpire(DateTime now) { EndDate = now.AddHours(-1); }

    /// Access is sold once for each round. Times are in unix milliseconds.
    bool SetChallengeAccess(const Currency& payout, double endTimeTs);
    /// Undoes a purchase that is still pending.
    bool ResetAccessTransaction();
    /// Makes the purchase final.
    void ResetPendingTransactions() { PendingAccessTransaction = nullptr; }
    double GetTimeLeftSeconds(int64_t nowTime) const { return (EndAccessTs - static_cast<double>(nowTime)) / 1000.0; }

    /// Shares nothing that can change.
    std::shared_ptr<ChallengeInstanceData> Clone() const;

    std::string ChallengeID;
    std::string CurrentSetEntryID;
    bool Default = false;  ///< It progresses in ordinary runs.
    int64_t CurrentScore = 0;
    int64_t LastSeenScore = 0;
    int LastSeenGroupId = 0;
    DateTime StartDate;
    DateTime EndDate;
    int SunsetPeriodInSeconds = 0;  ///< How long rewards wait after the end; 0 is for ever.
    int MultiplierOnStart = 1;
    RewardTierList RewardTiers;  ///< By rising goal.
    float RequirementsMultiplier = 1.0f;
    int RoundingValue = 0;
    ChallengeSuccessParameter SuccessParameter = ChallengeSuccessParameter::Score;
    ChallengeSuccessBehaviour SuccessBehaviour = ChallengeSuccessBehaviour::SingleRun;
    std::string MatchmakingId;  ///< Empty for a challenge that the server knows nothing of.
    std::string RuleSetId;
    std::string RelatedChallenge;
    int64_t LastSubmittedScore = 0;
    double EndAccessTs = NoAccess;  ///< Unix milliseconds.
    std::shared_ptr<ChallengeRequirements> Requirements;
    ChallengeKind Kind = {};
    std::string TargetCity;
    std::shared_ptr<Corvane::ParticipationCost> ParticipationCost;  ///< Null when access is free.
    bool MarkAsSeen = false;

    // These are not stored.
    std::shared_ptr<Currency> PendingAccessTransaction;
    std::shared_ptr<TimeSlotData> EntryTimeSlot;
};

using ChallengePtr = std::shared_ptr<ChallengeInstanceData>;
using ChallengeList = std::vector<ChallengePtr>;

/// Localized: the challenge's own, or else its city's name. `ui` may be null.
std::string GetChallengeTitle(const ChallengeUIData* ui, std::string_view targetCity);

/// A challenge as it stood when a run began.
class ChallengeProgressSnapshot : public IChallengeProgress, public IRewardProgress {
public:
    explicit ChallengeProgressSnapshot(const ChallengeInstanceData& instance);

    bool IsComplete() const override { return _isComplete; }
    int64_t AbsoluteProgress() const override { return _currentScore; }
    int PreviousRewardTarget() const override { return _previousRewardTarget; }
    int NextRewardTarget() const override { return _nextRewardTarget; }
    bool HasUnclaimedReward() const override { return _hasUnclaimedReward; }
    int64_t CurrentScore() const { return _currentScore; }

private:
    bool _hasUnclaimedReward;
    bool _isComplete;
    int64_t _currentScore;
    int _previousRewardTarget;
    int _nextRewardTarget;
};

}  // namespace Quarn::Corvane
