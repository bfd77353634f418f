#pragma once

#include "meta/competitions/challenges/challenge_instance.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct TimedEventLimits;

/// The player's current round of each challenge. These operations save what they change.
class ChallengeModel : public ModelBase {
    QUARN_RECORD(ChallengeModel, ModelBase)

    static constexpr std::string_view FilePath = "generic_challenges.json";

    std::string_view Identifier() const override { return "genericChallenges"; }
    std::string_view FileName() const override { return FilePath; }

    void MarkAsSeen(ChallengeInstanceData& instance, bool seen);
    void SetScore(ChallengeInstanceData& instance, int64_t score);
    void UpdateLastSeenScore(ChallengeInstanceData& instance, int64_t score);
    void UpdateLastSeenGroupId(ChallengeInstanceData& instance, int groupId);
    void MarkAdTiersAsSeen(ChallengeInstanceData& instance);
    void SetRewardState(ChallengeInstanceData& instance, int tierIndex, RewardState state);
    bool SetChallengeAccess(ChallengeInstanceData& instance, const Currency& payout, double timeExpiration);
    bool ResetAccessTransaction(ChallengeInstanceData& instance);
    /// `itemType` is `Character` or `Hoverboard`.
    void PutItemOnCooldown(ChallengeInstanceData& instance, RewardType itemType, std::string_view itemId,
                           DateTime start);
    void RemoveCooldownItem(ChallengeInstanceData& instance, std::string_view itemId);
    void RemoveChallenge(std::string_view challengeId);

    /// The later round that has begun wins. Two copies of one round (of one challenge, their periods overlapping) join:
    /// the higher score, and every tier as far on as either has it, on the goals of the copy begun with the higher
    /// multiplier. A copy of a challenge that the game data lacks, or one with more tiers, states or scores than it
    /// can hold, or a tier paying what no reward of the game data pays, is not taken; of a copy's tiers, only those
    /// that its own score reaches count, and of a claimed one the lowest goal that the game sets for it, which a device
    /// that began the round with a lower multiplier had to reach. Marks nothing as changed.
    void MergeFrom(const ChallengeModel& other, DateTime now, const TimedEventLimits& limits);

    OrderedMap<std::string, ChallengePtr> ChallengeInstances;

private:
    bool NotifyIf(bool changed);
};

}  // namespace Quarn::Corvane
