/*
 * Holds the saved progress of one season hunt and joins it with another copy of the same progress.
 * The methods that change a single value call NotifyChanges so that the change is noticed, while
 * MergeFrom leaves that out. Rewards is the state they share: other methods treat a position in it
 * as a tier index, which holds once EnsureRewardsConsistency has run on loaded data. A merge first
 * filters the other copy through KnownRewards, then joins what is left status by status, and last
 * works out the unlock time from the joined result.
 */
#include "meta/events/hunts/season_hunt_model.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/reflection/describe.h"
#include "foundation/math/math_utils.h"
#include "meta/events/timed_event_limits.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

// A count of 0 gives an empty status list, which KnownRewards then fills with the copied statuses.
std::shared_ptr<SeasonHuntRewardState> MakeState(int tierIndex, SeasonRewardStatus status, size_t count) {
    auto state = std::make_shared<SeasonHuntRewardState>();
    state->TierIndex = tierIndex;
    state->MainRewardsStatus.assign(count, status);
    return state;
}

/// The other copy's states that name a tier of the current season once, each with statuses that exist and no more of
/// them than the tier has rewards, and only those of tiers that the copy's own tokens reach: copies, sorted by tier.
std::vector<std::shared_ptr<SeasonHuntRewardState>> KnownRewards(const SeasonHuntModel& other, int tokens,
                                                                 const TimedEventLimits& limits) {
    const std::vector<int>& tierRewards = limits.SeasonTierRewards;
    std::vector<bool> isTaken(tierRewards.size());
    std::vector<std::shared_ptr<SeasonHuntRewardState>> known;
    for (const auto& state : other.Rewards) {
        // The range is tested while the index is still signed, since a negative one would turn
        // into a huge value in the cast below.
        if (!state || state->TierIndex < 0 || state->TierIndex >= std::ssize(tierRewards)) continue;
        const auto tier = static_cast<size_t>(state->TierIndex);
        // With tier thresholds of 10, 20 and 30 and 25 tokens, tiers 0 and 1 are kept and tier 2
        // is left out. A tier without a threshold counts as reached.
        const bool isReached = tier >= limits.SeasonTierTokens.size() || limits.SeasonTierTokens[tier] <= tokens;
        if (isTaken[tier] || !isReached || std::ssize(state->MainRewardsStatus) > tierRewards[tier] ||
            !state->HasKnownStatuses()) {
            continue;
        }
        // Set after the tests have passed, so a rejected state does not block a later good one for
        // the same tier.
        isTaken[tier] = true;
        // A new object is built because MergeFrom puts these states into its own list, and a
        // shared one would let later changes here reach the other copy.
        known.push_back(MakeState(state->TierIndex, SeasonRewardStatus::None, 0));
        known.back()->MainRewardsStatus = state->MainRewardsStatus;
    }
    std::ranges::stable_sort(known, {}, &SeasonHuntRewardState::TierIndex);
    return known;
}

/// Each reward of a tier as far on as either copy has it: unlocked, then claimed.
void JoinStatuses(std::vector<SeasonRewardStatus>& statuses, const std::vector<SeasonRewardStatus>& others) {
    // The larger enum value wins, so the order in which SeasonRewardStatus declares its members
    // matters. Joining Unlocked, Claimed with a single Claimed gives Claimed, Claimed: entries
    // beyond the other list keep their own status.
    if (statuses.size() < others.size()) statuses.resize(others.size(), SeasonRewardStatus::None);
    for (size_t index = 0; index < others.size(); ++index) statuses[index] = std::max(statuses[index], others[index]);
}

}  // namespace

QUARN_DESCRIBE(SeasonHuntRewardState) {
    QUARN_FIELD(TierIndex, SerializedAs("tierIndex"));
    QUARN_FIELD(MainRewardsStatus, SerializedAs("mainRewardStatus"));
}

// A tier with one reward Claimed and another ClaimedAsFallback passes here, while StatusEqual
// fails for either status.
bool SeasonHuntRewardState::IsClaimed() const {
    return std::ranges::all_of(MainRewardsStatus, [](SeasonRewardStatus status) {
        return status == SeasonRewardStatus::Claimed || status == SeasonRewardStatus::ClaimedAsFallback;
    });
}

bool SeasonHuntRewardState::HasKnownStatuses() const {
    return std::ranges::all_of(MainRewardsStatus, IsEnumMember<SeasonRewardStatus>);
}

bool SeasonHuntRewardState::StatusEqual(SeasonRewardStatus status) const {
    return std::ranges::all_of(MainRewardsStatus, [status](SeasonRewardStatus own) { return own == status; });
}

void SeasonHuntRewardState::SetStatus(SeasonRewardStatus status) { std::ranges::fill(MainRewardsStatus, status); }

void SeasonHuntRewardState::ValidateRewardsStatus(size_t count) {
    // One Unlocked padded to three gives three Unlocked, and an empty list padded to two gives two
    // None. A list that is already longer is not cut.
    const SeasonRewardStatus first = MainRewardsStatus.empty() ? SeasonRewardStatus::None : MainRewardsStatus.front();
    if (MainRewardsStatus.size() < count) MainRewardsStatus.resize(count, first);
}

SeasonHuntModel& ProfileModel::SeasonHunt() const { return Get<SeasonHuntModel>(); }

// The stored names are separate from the field names, such as rewardsThisSeason for Rewards, so a
// field can be renamed freely while a changed stored name would no longer match data saved before.
QUARN_DESCRIBE(SeasonHuntModel) {
    QUARN_FIELD(CollectedTokens, SerializedAs("collectedTokens"));
    QUARN_FIELD(CurrentTimeSlotId, SerializedAs("currentTimeSlotId"));
    QUARN_FIELD(Rewards, SerializedAs("rewardsThisSeason"));
    QUARN_FIELD(ShownNewSeasonPopup, SerializedAs("shownNewSeasonPopup"));
    QUARN_FIELD(LastUnlockedTierSeen, SerializedAs("lastUnlockedTierSeen"));
    QUARN_FIELD(HasClaimedFirstSeasonHuntReward, SerializedAs("hasClaimedSeasonHuntReward"));
    QUARN_FIELD(UnlockedRewardTime, SerializedAs("unlockedRewardTime"));
    QUARN_FIELD(OwnTallies, SerializedAs("ownTallies"));
}

void SeasonHuntModel::SetActiveSeasonHunt(std::string timeSlotId) {
    CollectedTokens = 0;
    Rewards.clear();
    ShownNewSeasonPopup = false;
    CurrentTimeSlotId = std::move(timeSlotId);
    HasClaimedFirstSeasonHuntReward = false;
    NotifyChanges();
}

void SeasonHuntModel::AddTokens(int count) {
    // A plain sum past the int range would be undefined behaviour, hence the saturating one.
    CollectedTokens = MathUtils::SaturatedAdd(CollectedTokens, count);
    NotifyChanges();
}

void SeasonHuntModel::AddReward(int tierIndex, SeasonRewardStatus status, size_t numRewards) {
    // Appends without looking for a state of the same tier or for the order, so the caller has to
    // add tiers in turn or sort afterwards.
    Rewards.push_back(MakeState(tierIndex, status, numRewards));
    NotifyChanges();
}

void SeasonHuntModel::ModifyReward(int tierIndex, SeasonRewardStatus status) {
    // Comparing a tier index with the number of states relies on tier n standing at position n.
    if (tierIndex >= RewardCount()) return;
    for (const auto& state : Rewards) {
        if (state->TierIndex == tierIndex) state->SetStatus(status);
    }
    NotifyChanges();
}

// Searches from the end: for Claimed, Unlocked, Unlocked, asking for Unlocked gives 2. A tier
// whose rewards differ in status matches none. The result is a position in Rewards.
int SeasonHuntModel::GetLastRewardIndexWith(SeasonRewardStatus status) const {
    for (int index = RewardCount() - 1; index >= 0; --index) {
        if (Rewards[index]->StatusEqual(status)) return index;
    }
    return std::numeric_limits<int>::min();
}

void SeasonHuntModel::SortRewards() { std::ranges::stable_sort(Rewards, {}, &SeasonHuntRewardState::TierIndex); }

void SeasonHuntModel::EnsureRewardsConsistency(int tierCount) {
    std::map<int, std::shared_ptr<SeasonHuntRewardState>> byTier;
    for (const auto& state : Rewards) {
        if (!state || state->TierIndex < 0 || state->TierIndex >= tierCount || !state->HasKnownStatuses()) continue;
        // The first state of a tier is kept. A later duplicate hands over its statuses only if it
        // is claimed and the kept one is not, so a claimed tier does not become claimable again.
        SeasonHuntRewardState& kept = *byTier.try_emplace(state->TierIndex, state).first->second;
        if (!kept.IsClaimed() && state->IsClaimed()) kept.MainRewardsStatus = state->MainRewardsStatus;
    }
    // The map shares ownership of the kept states, so clearing the list does not destroy them.
    Rewards.clear();
    // The map runs in tier order, and gaps below a kept tier are filled on the way. With tiers 0
    // and 3 kept, 1 and 2 are added as Unlocked with one status each, and 3 then lands at position
    // 3.
    for (const auto& [tierIndex, state] : byTier) {
        while (RewardCount() < tierIndex) Rewards.push_back(MakeState(RewardCount(), SeasonRewardStatus::Unlocked, 1));
        Rewards.push_back(state);
    }
    NotifyChanges();
}

void SeasonHuntModel::MarkRewardsAsUnlocked(DateTime now) {
    if (HasUnlockedRewardTime()) return;
    UnlockedRewardTime = now;
    NotifyChanges();
}

void SeasonHuntModel::MarkAllRewardsAsClaimed() {
    if (!HasUnlockedRewardTime()) return;
    // The minimum date stands for "nothing waits", as HasUnlockedRewardTime reads it. The statuses
    // in Rewards are not touched here.
    UnlockedRewardTime = DateTime::MinValue();
    NotifyChanges();
}

void SeasonHuntModel::SetRewardClaimed() {
    // The exchange returns the old flag, so a repeated call changes nothing and sends no notice.
    if (!std::exchange(HasClaimedFirstSeasonHuntReward, true)) NotifyChanges();
}

void SeasonHuntModel::SetNewSeasonPopupShown() {
    ShownNewSeasonPopup = true;
    NotifyChanges();
}

void SeasonHuntModel::SetLastUnlockedTierSeen(int index) {
    LastUnlockedTierSeen = index;
    NotifyChanges();
}

void SeasonHuntModel::MergeFrom(const SeasonHuntModel& other, std::string_view currentSeasonId,
                                const TimedEventLimits& limits) {
    // Without a current season, or with a copy from another one, this progress stays as it is.
    if (currentSeasonId.empty() || other.CurrentTimeSlotId != currentSeasonId) return;
    // Held to the range before KnownRewards uses it to decide which tiers are reached: with a
    // season of 100 tokens, a copy that says 500 counts as 100.
    const int tokens = std::clamp(other.CollectedTokens, 0, limits.SeasonTokens);
    std::vector<std::shared_ptr<SeasonHuntRewardState>> theirs = KnownRewards(other, tokens, limits);
    const int lastTierSeen =
        std::clamp(other.LastUnlockedTierSeen, 0, static_cast<int>(limits.SeasonTierRewards.size()));
    // Progress of another season has nothing to join with, so the other copy's filtered values
    // replace it.
    if (CurrentTimeSlotId != currentSeasonId) {
        CollectedTokens = tokens;
        Rewards = std::move(theirs);
        ShownNewSeasonPopup = other.ShownNewSeasonPopup;
        CurrentTimeSlotId = other.CurrentTimeSlotId;
        LastUnlockedTierSeen = lastTierSeen;
        HasClaimedFirstSeasonHuntReward = other.HasClaimedFirstSeasonHuntReward;
        return;
    }

    // Both play this season: a tier that either device unlocked or claimed stays so, whoever has more tokens.
    CollectedTokens = std::max(CollectedTokens, tokens);
    for (const auto& state : theirs) {
        const auto own = std::ranges::find(Rewards, state->TierIndex, &SeasonHuntRewardState::TierIndex);
        if (own == Rewards.end()) {
            // The state is already a private copy and can be taken over as it is.
            Rewards.push_back(state);
        } else if (*own) {
            JoinStatuses((*own)->MainRewardsStatus, state->MainRewardsStatus);
        }
    }
    // Tiers taken from the other copy were appended at the end, so the order has to be restored.
    SortRewards();
    // The oldest unlock that waits to be claimed, of either.
    if (std::ranges::none_of(Rewards, &SeasonHuntRewardState::IsUnlocked)) {
        // Tested after the join, because a tier that waits here may turn out to be claimed on the
        // other device, which leaves nothing waiting.
        UnlockedRewardTime = DateTime::MinValue();
    } else if (other.HasUnlockedRewardTime() &&
               (!HasUnlockedRewardTime() || other.UnlockedRewardTime < UnlockedRewardTime)) {
        // With 12:00 here and 10:00 in the copy, 10:00 is kept. A copy without a time does not
        // replace one that is set.
        UnlockedRewardTime = other.UnlockedRewardTime;
    }
    ShownNewSeasonPopup |= other.ShownNewSeasonPopup;
    LastUnlockedTierSeen = std::max(LastUnlockedTierSeen, lastTierSeen);
    HasClaimedFirstSeasonHuntReward |= other.HasClaimedFirstSeasonHuntReward;
}

}  // namespace Quarn::Corvane
