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

std::shared_ptr<SeasonHuntRewardState> MakeState(int tierIndex, SeasonRewardStatus status, size_t count) {
    auto state = std::make_shared<SeasonHuntRewardState>();
    state->TierIndex = tierIndex;
    state->MainRewardsStatus.assign(count, status);
    return state;
}

/// The other copy's states that name a tier of the current season once, each with statuses that exist and no more of
/// them than the tier has rewards.
std::vector<std::shared_ptr<SeasonHuntRewardState>> KnownRewards(
    const std::vector<std::shared_ptr<SeasonHuntRewardState>>& states, const std::vector<int>& tierRewards) {
    std::vector<bool> isTaken(tierRewards.size());
    std::vector<std::shared_ptr<SeasonHuntRewardState>> known;
    for (const auto& state : states) {
        if (!state || state->TierIndex < 0 || state->TierIndex >= std::ssize(tierRewards)) continue;
        const auto& statuses = state->MainRewardsStatus;
        if (isTaken[state->TierIndex] || std::ssize(statuses) > tierRewards[state->TierIndex] ||
            !state->HasKnownStatuses()) {
            continue;
        }
        isTaken[state->TierIndex] = true;
        known.push_back(state);
    }
    return known;
}

}  // namespace

QUARN_DESCRIBE(SeasonHuntRewardState) {
    QUARN_FIELD(TierIndex, SerializedAs("tierIndex"));
    QUARN_FIELD(MainRewardsStatus, SerializedAs("mainRewardStatus"));
}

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
    const SeasonRewardStatus first = MainRewardsStatus.empty() ? SeasonRewardStatus::None : MainRewardsStatus.front();
    if (MainRewardsStatus.size() < count) MainRewardsStatus.resize(count, first);
}

SeasonHuntModel& ProfileModel::SeasonHunt() const { return Get<SeasonHuntModel>(); }

QUARN_DESCRIBE(SeasonHuntModel) {
    QUARN_FIELD(CollectedTokens, SerializedAs("collectedTokens"));
    QUARN_FIELD(CurrentTimeSlotId, SerializedAs("currentTimeSlotId"));
    QUARN_FIELD(Rewards, SerializedAs("rewardsThisSeason"));
    QUARN_FIELD(ShownNewSeasonPopup, SerializedAs("shownNewSeasonPopup"));
    QUARN_FIELD(LastUnlockedTierSeen, SerializedAs("lastUnlockedTierSeen"));
    QUARN_FIELD(HasClaimedFirstSeasonHuntReward, SerializedAs("hasClaimedSeasonHuntReward"));
    QUARN_FIELD(UnlockedRewardTime, SerializedAs("unlockedRewardTime"));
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
    CollectedTokens = MathUtils::SaturatedAdd(CollectedTokens, count);
    NotifyChanges();
}

void SeasonHuntModel::AddReward(int tierIndex, SeasonRewardStatus status, size_t numRewards) {
    Rewards.push_back(MakeState(tierIndex, status, numRewards));
    NotifyChanges();
}

void SeasonHuntModel::ModifyReward(int tierIndex, SeasonRewardStatus status) {
    if (tierIndex >= RewardCount()) return;
    for (const auto& state : Rewards) {
        if (state->TierIndex == tierIndex) state->SetStatus(status);
    }
    NotifyChanges();
}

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
        SeasonHuntRewardState& kept = *byTier.try_emplace(state->TierIndex, state).first->second;
        if (!kept.IsClaimed() && state->IsClaimed()) kept.MainRewardsStatus = state->MainRewardsStatus;
    }
    Rewards.clear();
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
    UnlockedRewardTime = DateTime::MinValue();
    NotifyChanges();
}

void SeasonHuntModel::SetRewardClaimed() {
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
    if (currentSeasonId.empty() || other.CurrentTimeSlotId != currentSeasonId) return;
    SeasonHuntModel known;
    known.CollectedTokens = std::clamp(other.CollectedTokens, 0, limits.SeasonTokens);
    known.Rewards = KnownRewards(other.Rewards, limits.SeasonTierRewards);
    known.SortRewards();
    const auto rank = [](const SeasonHuntModel& model) {
        return std::pair(model.CollectedTokens, model.GetLastRewardIndexWith(SeasonRewardStatus::Claimed));
    };
    if (CurrentTimeSlotId == currentSeasonId && rank(known) <= rank(*this)) return;

    CollectedTokens = known.CollectedTokens;
    Rewards = std::move(known.Rewards);
    ShownNewSeasonPopup = other.ShownNewSeasonPopup;
    CurrentTimeSlotId = other.CurrentTimeSlotId;
    LastUnlockedTierSeen = std::clamp(other.LastUnlockedTierSeen, 0, static_cast<int>(limits.SeasonTierRewards.size()));
    HasClaimedFirstSeasonHuntReward = other.HasClaimedFirstSeasonHuntReward;
}

}  // namespace Quarn::Corvane
