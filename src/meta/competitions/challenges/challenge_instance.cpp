/*
 * Holds the state of one running challenge: its score, its reward tiers and their claims, and the
 * player's access to it. `AddRewards` builds the tiers from the content's definition, scaled for
 * this instance, and the queries then walk that list, several of them relying on ascending
 * required scores. Tiers and rewards are held by pointer, so they are copied wherever a change
 * must not reach the definition or another instance. Methods that return a bool after a change say
 * whether anything did change.
 */
#include "meta/competitions/challenges/challenge_instance.h"

#include <algorithm>

#include "app/app_managers.h"
#include "content/data/describing.h"
#include "foundation/math/math_utils.h"
#include "localization/localization_helper.h"

namespace Quarn::Corvane {
namespace {

using Rewards = std::vector<std::shared_ptr<RewardWithFallback>>;

// Makes new entries and clones both rewards of each, so that values can be changed in the copy
// alone. A missing reward stays null.
Rewards CopyOf(const Rewards& rewards) {
    Rewards copies;
    for (const auto& entry : rewards) {
        const auto& copy = copies.emplace_back(std::make_shared<RewardWithFallback>());
        if (entry->Reward) copy->Reward = entry->Reward->Clone();
        if (entry->FallbackReward) copy->FallbackReward = entry->FallbackReward->Clone();
    }
    return copies;
}

}  // namespace

QUARN_DESCRIBE(RewardTierData) {
    QUARN_FIELD(State, IgnoreIfDefault());
    QUARN_FIELD(RequiredScore, IgnoreIfDefault());
    QUARN_FIELD(AdRequired, IgnoreIfDefault());
    QUARN_FIELD(OptionalMultiplier, SerializedAs("optionalMultiplier"), IgnoreIfDefault());
    QUARN_FIELD(ClaimedWithOptionalMultiplier, SerializedAs("claimedWithOptionalMultiplier"), IgnoreIfDefault());
    QUARN_FIELD(GroupId, IgnoreIfDefault());
    QUARN_FIELD(Rewards);
}

// The quoted names are those in the stored data and can differ from the members, as with
// `RewardTiers` and `rewardStates`. `EntryTimeSlot` and `PendingAccessTransaction` are not listed;
// `BuildTimeSlot` can make the slot again from the dates.
QUARN_DESCRIBE(ChallengeInstanceData) {
    QUARN_FIELD(ChallengeID, SerializedAs("challengeId"));
    QUARN_FIELD(CurrentSetEntryID, SerializedAs("currentSetEntryID"));
    QUARN_FIELD(Default, SerializedAs("default"));
    QUARN_FIELD(CurrentScore, SerializedAs("currentScore"), IgnoreIfDefault());
    QUARN_FIELD(LastSeenScore, SerializedAs("lastSeenScore"), IgnoreIfDefault());
    QUARN_FIELD(LastSeenGroupId, SerializedAs("lastSeenGroupId"), IgnoreIfDefault());
    QUARN_FIELD(StartDate, SerializedAs("startDate"));
    QUARN_FIELD(EndDate, SerializedAs("endDate"));
    QUARN_FIELD(SunsetPeriodInSeconds, SerializedAs("sunsetPeriodInSeconds"));
    QUARN_FIELD(MultiplierOnStart, SerializedAs("multiplierOnStart"), IgnoreIfDefault());
    QUARN_FIELD(RewardTiers, SerializedAs("rewardStates"));
    QUARN_FIELD(RequirementsMultiplier, SerializedAs("requirementsMultiplier"));
    QUARN_FIELD(RoundingValue, SerializedAs("roundingValue"), IgnoreIfDefault());
    QUARN_FIELD(SuccessParameter, SerializedAs("successParameter"), IgnoreIfDefault());
    QUARN_FIELD(SuccessBehaviour, SerializedAs("successBehaviour"), IgnoreIfDefault());
    QUARN_FIELD(MatchmakingId, SerializedAs("matchmakingId"), IgnoreIfDefault());
    QUARN_FIELD(RuleSetId, SerializedAs("ruleSetId"));
    QUARN_FIELD(RelatedChallenge, SerializedAs("relatedChallenge"), IgnoreIfDefault());
    QUARN_FIELD(LastSubmittedScore, SerializedAs("lastSubmittedScore"), IgnoreIfDefault());
    QUARN_FIELD(EndAccessTs, SerializedAs("endAccess"));
    QUARN_FIELD(Requirements, SerializedAs("requirements"));
    QUARN_FIELD(Kind, SerializedAs("kind"));
    QUARN_FIELD(TargetCity, SerializedAs("targetCity"), IgnoreIfDefault());
    QUARN_FIELD(ParticipationCost, SerializedAs("participationCost"), IgnoreIfDefault());
    QUARN_FIELD(MarkAsSeen, SerializedAs("markAsSeen"), IgnoreIfDefault());
}

Rewards RewardTierData::PaidRewards() const {
    // This returns the tier's own entries by pointer, while the path below returns copies. Callers
    // should not change the values they get.
    if (!ClaimedWithOptionalMultiplier || OptionalMultiplier <= 0) return Rewards;
    auto paid = CopyOf(Rewards);
    for (const auto& entry : paid) {
        for (const std::shared_ptr<RewardItemData>& reward : {entry->Reward, entry->FallbackReward}) {
            // 50 with a multiplier of 2 pays 100. A product that is too large stops at the limit
            // instead of wrapping round.
            if (reward) reward->Value = MathUtils::SaturatedMultiply(reward->Value, OptionalMultiplier);
        }
    }
    return paid;
}

// The reverse of the multiplication, on a copy: 100 with a multiplier of 2 gives 50. Unlike
// `PaidRewards`, it does not ask whether the tier was claimed with the multiplier.
Rewards RewardTierData::DividedRewards() const {
    auto divided = CopyOf(Rewards);
    for (const auto& entry : divided) {
        for (const std::shared_ptr<RewardItemData>& reward : {entry->Reward, entry->FallbackReward}) {
            // A multiplier of zero or less leaves the value alone, which also avoids a division by
            // zero.
            if (reward && OptionalMultiplier > 0) reward->Value /= OptionalMultiplier;
        }
    }
    return divided;
}

int ChallengeInstanceData::PreviousRewardTarget() const {
    int target = 0;
    for (const auto& tier : RewardTiers) {
        // Stops at the first tier not yet passed, so the tiers must be in ascending order. With
        // tiers at 100, 200 and 300, a score of 250 gives 200, but a score of exactly 200 still
        // gives 100.
        if (tier->RequiredScore >= CurrentScore) break;
        target = tier->RequiredScore;
    }
    return target;
}

int ChallengeInstanceData::NextRewardTarget() const {
    for (const auto& tier : RewardTiers) {
        // A tier that is reached exactly is behind the player: with the same tiers, 200 gives 300.
        if (tier->RequiredScore > CurrentScore) return tier->RequiredScore;
    }
    // Past the last tier the target stays at the highest requirement.
    return GetHighestRequirement();
}

bool ChallengeInstanceData::HasNonAdsUnclaimedReward() const {
    return std::ranges::any_of(RewardTiers, &RewardTierData::IsNonAdsUnclaimed);
}

bool ChallengeInstanceData::CanRewardTierBeClaimed(int index) const {
    const auto tier = RecordAt(RewardTiers, index);
    return tier && tier->IsUnclaimed();
}

int ChallengeInstanceData::NumUnclaimedReward() const {
    return static_cast<int>(std::ranges::count_if(RewardTiers, &RewardTierData::IsUnclaimed));
}

int ChallengeInstanceData::NumClaimedReward() const {
    return static_cast<int>(std::ranges::count_if(RewardTiers, &RewardTierData::IsClaimed));
}

// The positions are those in the whole list, as `CanRewardTierBeClaimed` and `SetRewardState`
// expect.
std::vector<int> ChallengeInstanceData::GetUnclaimedTierIndex() const {
    std::vector<int> indices;
    for (int index = 0; index < std::ssize(RewardTiers); ++index) {
        if (RewardTiers[index]->IsUnclaimed()) indices.push_back(index);
    }
    return indices;
}

std::shared_ptr<RewardTierData> ChallengeInstanceData::GetNextLockedRewardTier() const {
    return FindRecord(RewardTiers, &RewardTierData::IsLocked);
}

RewardTierList ChallengeInstanceData::GetLockedRewardTiers() const {
    RewardTierList locked;
    std::ranges::copy_if(RewardTiers, std::back_inserter(locked), &RewardTierData::IsLocked);
    return locked;
}

int ChallengeInstanceData::GetHighestGroupId() const {
    int highest = 0;
    for (const auto& tier : RewardTiers) highest = std::max(highest, tier->GroupId);
    return highest;
}

// The list is new but the tiers in it are the instance's own, so a change to one of them is a
// change here.
RewardTierList ChallengeInstanceData::GetRewardTiersByGroup(int groupId) const {
    RewardTierList tiers = RewardTiers;
    std::erase_if(tiers, [groupId](const auto& tier) { return tier->GroupId != groupId; });
    return tiers;
}

int ChallengeInstanceData::GetGroupHighestRequirement(int groupId) const {
    const RewardTierList tiers = GetRewardTiersByGroup(groupId);
    // Takes the group's last tier as its highest, which holds while the tiers ascend.
    return tiers.empty() ? 0 : tiers.back()->RequiredScore;
}

// Added to a position within the group, this gives the position in the whole list, provided that
// the group's tiers are adjacent. With groups 0, 0, 1, 1 the offset of group 1 is 2. An unknown
// group gives 0, just like the first.
int ChallengeInstanceData::GetIndexOffsetByGroup(int groupId) const {
    const auto first = std::ranges::find(RewardTiers, groupId, &RewardTierData::GroupId);
    return first == RewardTiers.end() ? 0 : static_cast<int>(first - RewardTiers.begin());
}

// A group without tiers counts as claimed.
bool ChallengeInstanceData::IsAllRewardsClaimedInGroup(int groupId) const {
    return std::ranges::all_of(GetRewardTiersByGroup(groupId), &RewardTierData::IsClaimed);
}

int ChallengeInstanceData::GetRequiredScore(int requiredScore) const {
    return ChallengeData::ScaledGoal(requiredScore, RequirementsMultiplier, RoundingValue);
}

// Replaces all tiers, and with them any state they had. `RequirementsMultiplier` and
// `RoundingValue` must be set before, since the required scores are worked out here once.
void ChallengeInstanceData::AddRewards(const std::vector<std::shared_ptr<RewardTier>>& tiers) {
    RewardTiers.clear();
    for (const auto& source : tiers) {
        const auto& tier = RewardTiers.emplace_back(std::make_shared<RewardTierData>());
        tier->RequiredScore = GetRequiredScore(source->RequiredScore);
        tier->AdRequired = source->AdRequired;
        tier->OptionalMultiplier = source->OptionalMultiplier;
        tier->GroupId = source->GroupId;
        // Copied because `RestorePlainRewards` changes values in place, which must not reach the
        // definition.
        tier->Rewards = CopyOf(source->Rewards);
    }
}

bool ChallengeInstanceData::SetScore(int64_t score) {
    // The score only rises here; an equal one is no change.
    if (score <= CurrentScore) return false;
    CurrentScore = score;
    return true;
}

bool ChallengeInstanceData::SetRewardState(int tierIndex, RewardState state) {
    // `at` throws for an index outside the list. `exchange` gives the old state, so setting the
    // same state again returns false.
    return std::exchange(RewardTiers.at(tierIndex)->State, state) != state;
}

bool ChallengeInstanceData::MarkAdTiersAsSeen() {
    bool changed = false;
    for (const auto& tier : RewardTiers) {
        // Tiers in another state, or that need no ad, are left alone, so a second call in a row
        // returns false.
        if (tier->State != RewardState::Unclaimed || !tier->MustWatchAdToClaim()) continue;
        tier->State = RewardState::Unclaimed_AdSeen;
        changed = true;
    }
    return changed;
}

void ChallengeInstanceData::SetLastSeenScoreFromRewards() {
    for (const auto& tier : RewardTiers) {
        // A claimed tier shows that its score was reached. With 50 as last seen and tiers 100 and
        // 200 claimed, the result is 200; a higher value is not lowered.
        if (tier->IsClaimed()) LastSeenScore = std::max<int64_t>(LastSeenScore, tier->RequiredScore);
    }
}

// Brings stored rewards that were already multiplied back to the plain values of the entry, so
// that `PaidRewards` does not multiply them twice. Tiers and rewards are paired by position.
void ChallengeInstanceData::RestorePlainRewards(const ChallengeSetEntry& entry) {
    for (size_t index = 0; index < std::min(RewardTiers.size(), entry.RewardTiers.size()); ++index) {
        RewardTierData& tier = *RewardTiers[index];
        const auto& plain = entry.RewardTiers[index]->Rewards;
        // With a different number of rewards the positions cannot be trusted to match, so the tier
        // is left as it is.
        if (!tier.MayHoldMultipliedRewards() || tier.Rewards.size() != plain.size()) continue;
        for (size_t reward = 0; reward < plain.size(); ++reward) {
            const auto& held = tier.Rewards[reward];
            const auto& given = plain[reward];
            if (!held || !given) continue;
            for (const auto& [own, data] :
                 {std::pair(held->Reward, given->Reward), std::pair(held->FallbackReward, given->FallbackReward)}) {
                // With a plain value of 50 and a multiplier of 2, a held 100 goes back to 50. A
                // held 50 or 70 does not match and stays, so running this again does no harm.
                if (own && data && own->Value == MathUtils::SaturatedMultiply(data->Value, tier.OptionalMultiplier)) {
                    own->Value = data->Value;
                }
            }
        }
    }
}

void ChallengeInstanceData::BuildTimeSlot() {
    EntryTimeSlot = std::make_shared<TimeSlotData>();
    EntryTimeSlot->ID = ChallengeID;
    // The scheduler takes a slot's universal time as the reading of the wall clock.
    EntryTimeSlot->StartTime = StartDate.WithKind(DateTimeKind::Utc);
    // The length in whole seconds: one day gives 86400.
    EntryTimeSlot->DurationInSeconds = static_cast<int>((EndDate - StartDate).TotalSeconds());
}

bool ChallengeInstanceData::SetChallengeAccess(const Currency& payout, double endTimeTs) {
    // The first access stands, and a second call changes neither its end nor its transaction.
    if (EndAccessTs > 0) return false;
    PendingAccessTransaction = payout.Clone();
    EndAccessTs = endTimeTs;
    return true;
}

// Takes back access whose transaction is still pending. Without one, the access is left as it is.
bool ChallengeInstanceData::ResetAccessTransaction() {
    if (!PendingAccessTransaction) return false;
    PendingAccessTransaction = nullptr;
    EndAccessTs = NoAccess;
    return true;
}

ChallengePtr ChallengeInstanceData::Clone() const {
    // Copies the pointers as well, so the tiers, their rewards and the requirements are replaced
    // below by copies of their own. `EntryTimeSlot` stays shared with the original.
    auto clone = std::make_shared<ChallengeInstanceData>(*this);
    for (auto& tier : clone->RewardTiers) {
        tier = std::make_shared<RewardTierData>(*tier);
        tier->Rewards = CopyOf(tier->Rewards);
    }
    if (Requirements) clone->Requirements = std::make_shared<ChallengeRequirements>(*Requirements);
    return clone;
}

std::string GetChallengeTitle(const ChallengeUIData* ui, std::string_view targetCity) {
    const LocalizationManager& texts = AppManagers::Localization();
    // A title set for the challenge comes first, then the name of its city, then the general daily
    // title. `ui` may be null.
    if (ui && !ui->HeaderTitleKey.empty()) return texts.GetString(ui->HeaderTitleKey);
    const bool hasCity = !targetCity.empty() && targetCity != ChallengeInstanceData::DefaultCity;
    return hasCity ? LocalizationHelper::GetCityName(targetCity)
                   : texts.GetString(ChallengeInstanceData::DailyChallengeDefaultTitle);
}

// Takes plain values, so the snapshot stays as it was when the instance moves on and the two can
// be compared.
ChallengeProgressSnapshot::ChallengeProgressSnapshot(const ChallengeInstanceData& instance)
    : _hasUnclaimedReward(instance.HasUnclaimedReward()),
      _isComplete(instance.IsComplete()),
      _currentScore(instance.CurrentScore),
      _previousRewardTarget(instance.PreviousRewardTarget()),
      _nextRewardTarget(instance.NextRewardTarget()) {}

}  // namespace Quarn::Corvane
