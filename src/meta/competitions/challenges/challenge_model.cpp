#include "meta/competitions/challenges/challenge_model.h"

#include <algorithm>

#include "meta/events/timed_event_limits.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// A round whose numbers play can give: one of a challenge the game data has, begun by now and ending after its start,
/// with a score and a multiplier of at least 0, and no more tiers than the challenge's rounds have, each in a known
/// state and paying what some reward of the game data pays.
bool IsPlayable(const std::string& id, const ChallengeInstanceData& round, DateTime now,
                const TimedEventLimits& limits) {
    const auto tiers = limits.ChallengeTiers.find(id);
    return tiers != limits.ChallengeTiers.end() && round.ChallengeID == id && round.StartDate <= now &&
           round.StartDate <= round.EndDate && round.CurrentScore >= 0 && round.LastSeenScore >= 0 &&
           round.LastSubmittedScore >= 0 && round.MultiplierOnStart >= 0 &&
           std::ssize(round.RewardTiers) <= tiers->second &&
           std::ranges::all_of(round.RewardTiers, [&](const auto& tier) {
               return tier && IsEnumMember(tier->State) && tier->OptionalMultiplier >= 0 &&
                      tier->OptionalMultiplier <= limits.OptionalMultiplier && limits.CanPay(tier->Rewards);
           });
}

/// How far a player is in a round: the tiers reached, then those claimed, then the score.
auto Progress(const ChallengeInstanceData& round) {
    const auto reached = std::ranges::count_if(round.RewardTiers, [](const auto& tier) { return !tier->IsLocked(); });
    return std::tuple(reached, round.NumClaimedReward(), round.CurrentScore);
}

void JoinProgress(ChallengeInstanceData& local, const ChallengeInstanceData& other) {
    local.SetScore(other.CurrentScore);
    if (local.RewardTiers.size() != other.RewardTiers.size()) return;
    for (size_t index = 0; index < local.RewardTiers.size(); ++index) {
        RewardState& state = local.RewardTiers[index]->State;
        state = std::max(state, other.RewardTiers[index]->State);
    }
}

}  // namespace

ChallengeModel& ProfileModel::Challenge() const { return Get<ChallengeModel>(); }

QUARN_DESCRIBE(ChallengeModel) { QUARN_FIELD(ChallengeInstances, SerializedAs("challengeStates")); }

bool ChallengeModel::NotifyIf(bool changed) {
    if (changed) NotifyChanges();
    return changed;
}

void ChallengeModel::MarkAsSeen(ChallengeInstanceData& instance, bool seen) {
    instance.MarkAsSeen = seen;
    NotifyChanges();
}

void ChallengeModel::SetScore(ChallengeInstanceData& instance, int64_t score) { NotifyIf(instance.SetScore(score)); }

void ChallengeModel::UpdateLastSeenScore(ChallengeInstanceData& instance, int64_t score) {
    NotifyIf(std::exchange(instance.LastSeenScore, score) != score);
}

void ChallengeModel::UpdateLastSeenGroupId(ChallengeInstanceData& instance, int groupId) {
    instance.LastSeenGroupId = groupId;
    NotifyChanges();
}

void ChallengeModel::MarkAdTiersAsSeen(ChallengeInstanceData& instance) { NotifyIf(instance.MarkAdTiersAsSeen()); }

void ChallengeModel::SetRewardState(ChallengeInstanceData& instance, int tierIndex, RewardState state) {
    NotifyIf(instance.SetRewardState(tierIndex, state));
}

bool ChallengeModel::SetChallengeAccess(ChallengeInstanceData& instance, const Currency& payout,
                                        double timeExpiration) {
    return NotifyIf(instance.SetChallengeAccess(payout, timeExpiration));
}

bool ChallengeModel::ResetAccessTransaction(ChallengeInstanceData& instance) {
    return NotifyIf(instance.ResetAccessTransaction());
}

void ChallengeModel::PutItemOnCooldown(ChallengeInstanceData& instance, RewardType itemType, std::string_view itemId,
                                       DateTime start) {
    if (instance.Requirements) instance.Requirements->SetCooldownItem(itemType, itemId, start);
    NotifyChanges();
}

void ChallengeModel::RemoveCooldownItem(ChallengeInstanceData& instance, std::string_view itemId) {
    NotifyIf(instance.Requirements && instance.Requirements->RemoveCooldownItem(itemId));
}

void ChallengeModel::RemoveChallenge(std::string_view challengeId) {
    NotifyIf(ChallengeInstances.erase(challengeId) > 0);
}

void ChallengeModel::MergeFrom(const ChallengeModel& other, DateTime now, const TimedEventLimits& limits) {
    for (const auto& [id, theirs] : other.ChallengeInstances) {
        if (!theirs || !IsPlayable(id, *theirs, now, limits)) continue;
        ChallengePtr& ours = ChallengeInstances[id];
        if (!ours || theirs->StartDate > ours->StartDate) {
            ours = theirs->Clone();
        } else if (theirs->StartDate == ours->StartDate) {
            // The two began the same round. A ladder begun with another multiplier has other goals, so its states
            // do not fit this one.
            if (theirs->MultiplierOnStart == ours->MultiplierOnStart) {
                JoinProgress(*ours, *theirs);
            } else if (Progress(*theirs) > Progress(*ours)) {
                ours = theirs->Clone();
            }
        }
    }
}

}  // namespace Quarn::Corvane
