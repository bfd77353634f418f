#include "meta/competitions/challenges/challenge_model.h"

#include <algorithm>

#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

bool Supersedes(const ChallengeInstanceData& other, const ChallengeInstanceData& local, DateTime now) {
    if (other.MultiplierOnStart != local.MultiplierOnStart) return other.MultiplierOnStart > local.MultiplierOnStart;
    return other.StartDate > local.StartDate && other.StartDate < now;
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

void ChallengeModel::MergeFrom(const ChallengeModel& other, DateTime now) {
    for (const auto& [id, theirs] : other.ChallengeInstances) {
        if (!theirs) continue;
        ChallengePtr& ours = ChallengeInstances[id];
        if (!ours || Supersedes(*theirs, *ours, now)) {
            ours = theirs->Clone();
        } else if (theirs->MultiplierOnStart == ours->MultiplierOnStart && theirs->StartDate == ours->StartDate) {
            JoinProgress(*ours, *theirs);
        }
    }
}

}  // namespace Quarn::Corvane
