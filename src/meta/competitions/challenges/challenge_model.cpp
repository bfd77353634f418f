#include "meta/competitions/challenges/challenge_model.h"

#include <algorithm>

#include "meta/events/merge_times.h"
#include "meta/events/timed_event_limits.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// A score that runs can make: a round takes no more than the record that one run can set.
bool IsScore(int64_t score) { return score >= 0 && score <= UserStatsModel::HighestRecord; }

/// Whether the round lasts as long as one of its challenge's rounds does. One that never ended would keep every later
/// round away, and one that ended early would end the challenge's round on every device.
bool HasRoundLength(const std::string& id, const ChallengeInstanceData& round, const TimedEventLimits& limits) {
    const auto hours = limits.ChallengeRoundHours.find(id);
    if (hours == limits.ChallengeRoundHours.end()) return false;
    const TimeSpan length = round.EndDate - round.StartDate;
    return std::ranges::any_of(hours->second, [&](int known) { return length == TimeSpan::FromHours(known); });
}

/// A round whose numbers play can give: one of a challenge the game data has, begun by now and as long as the
/// challenge's rounds, with scores that runs can make and a multiplier of at least 0, and no more tiers than the
/// challenge's rounds have, each in a known state, at a goal no lower than the game sets, and paying what some reward
/// of the game data pays.
bool IsPlayable(const std::string& id, const ChallengeInstanceData& round, DateTime now,
                const TimedEventLimits& limits) {
    const auto tiers = limits.ChallengeTiers.find(id);
    const auto goals = limits.ChallengeTierGoals.find(id);
    if (tiers == limits.ChallengeTiers.end() || round.ChallengeID != id || round.StartDate > now ||
        !HasRoundLength(id, round, limits) || !IsScore(round.CurrentScore) || !IsScore(round.LastSeenScore) ||
        !IsScore(round.LastSubmittedScore) || round.MultiplierOnStart < 0 ||
        std::ssize(round.RewardTiers) > tiers->second) {
        return false;
    }
    for (size_t index = 0; index < round.RewardTiers.size(); ++index) {
        const auto& tier = round.RewardTiers[index];
        const bool isKnown = tier && IsEnumMember(tier->State) && tier->OptionalMultiplier >= 0 &&
                             tier->OptionalMultiplier <= limits.OptionalMultiplier;
        if (!isKnown) return false;
        const int lowest =
            goals != limits.ChallengeTierGoals.end() && index < goals->second.size() ? goals->second[index] : 0;
        const bool isPayable =
            limits.CanPay(tier->Rewards) || (tier->MayHoldMultipliedRewards() && limits.CanPay(tier->DividedRewards()));
        if (tier->RequiredScore < lowest || !isPayable) return false;
    }
    return true;
}

/// A copy of the other's round in which a tier that its own score does not reach is locked: only a tier that it
/// reached can it have unlocked or claimed. A claim stands at a score that reaches the lowest goal that the game sets a
/// player for the tier (`lowestGoals`, by tier): the device that claimed it may have begun the round with a lower
/// multiplier, whose goals are lower than those that the copy took from a join.
ChallengePtr ReachedPart(const ChallengeInstanceData& round, const std::vector<int>& lowestGoals) {
    ChallengePtr kept = round.Clone();
    for (size_t index = 0; index < kept->RewardTiers.size(); ++index) {
        RewardTierData& tier = *kept->RewardTiers[index];
        const int lowest = index < lowestGoals.size() ? lowestGoals[index] : 0;
        const bool isReached = kept->CurrentScore >= (tier.IsClaimed() ? lowest : tier.RequiredScore);
        if (isReached) continue;
        tier.State = RewardState::Locked;
        tier.ClaimedWithOptionalMultiplier = false;
    }
    return kept;
}

/// Of two copies of one round, the one whose goals hold: the one begun with the higher multiplier, whose goals are
/// the higher and whose score the other's never overstates; of two alike the one that began first.
bool HasTheGoals(const ChallengeInstanceData& round, const ChallengeInstanceData& other) {
    return std::pair(round.MultiplierOnStart, other.StartDate) > std::pair(other.MultiplierOnStart, round.StartDate);
}

/// Adds what `other` earned in the round to `kept`: the higher score, and each tier as far on as either has it, a
/// claim with its video kept as such, so that a tier claimed on either device is claimed on both. `other`'s states must
/// be those that its score reaches. A tier claimed on both devices while they were apart was paid on each, and so was
/// a reached tier paid at the round's end on each device that ended the round before the other's copy came: what each
/// device paid while apart is its own, and the join takes nothing back.
void JoinProgress(ChallengeInstanceData& kept, const ChallengeInstanceData& other) {
    kept.SetScore(other.CurrentScore);
    kept.LastSeenScore = std::max(kept.LastSeenScore, other.LastSeenScore);
    kept.LastSubmittedScore = std::max(kept.LastSubmittedScore, other.LastSubmittedScore);
    kept.MarkAsSeen |= other.MarkAsSeen;
    const double end = static_cast<double>(kept.EndDate.ToUniversalTime().ToUnixMilliseconds());
    if (other.EndAccessTs > kept.EndAccessTs) kept.EndAccessTs = std::min(other.EndAccessTs, end);
    const size_t shared = std::min(kept.RewardTiers.size(), other.RewardTiers.size());
    for (size_t index = 0; index < shared; ++index) {
        RewardTierData& tier = *kept.RewardTiers[index];
        const RewardTierData& theirs = *other.RewardTiers[index];
        if (theirs.IsClaimed()) tier.ClaimedWithOptionalMultiplier |= theirs.ClaimedWithOptionalMultiplier;
        tier.State = std::max(tier.State, theirs.State);
    }
    // The joined score may reach a tier that neither copy had reached.
    for (const auto& tier : kept.RewardTiers) {
        if (tier->IsLocked() && kept.CurrentScore >= tier->RequiredScore) tier->State = RewardState::Unclaimed;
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
    for (const auto& [id, copy] : other.ChallengeInstances) {
        if (!copy || !IsPlayable(id, *copy, now, limits)) continue;
        const auto goals = limits.ChallengeClaimGoals.find(id);
        const ChallengePtr theirs =
            ReachedPart(*copy, goals == limits.ChallengeClaimGoals.end() ? std::vector<int>() : goals->second);
        ChallengePtr& ours = ChallengeInstances[id];
        if (!ours) {
            ours = theirs;
        } else if (!IsOneOccurrence(ours->StartDate, ours->EndDate, theirs->StartDate, theirs->EndDate)) {
            if (theirs->StartDate > ours->StartDate) ours = theirs;
        } else if (HasTheGoals(*theirs, *ours)) {
            JoinProgress(*theirs, *ours);
            ours = theirs;
        } else {
            JoinProgress(*ours, *theirs);
        }
    }
}

}  // namespace Quarn::Corvane
