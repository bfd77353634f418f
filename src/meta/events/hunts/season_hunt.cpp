/*
 * Lays the player's stored reward states over a season's ladder of tiers and answers from the two
 * what is unlocked, claimable, time-gated or shown on the progress bar. BuildTiers makes the tiers
 * from the season's parts, after which the current part must be set before Refresh, because the
 * time gates depend on it. The stored model is shared rather than copied, while the tier index and
 * the tiers' flags are cached and have to be kept in step with it. The snapshot copies the answers
 * out, free of later changes.
 */
#include "meta/events/hunts/season_hunt.h"

#include <algorithm>

#include "app/app_core.h"

namespace Quarn::Corvane {

std::vector<SeasonRewardStatus> SeasonHuntTier::GetMainRewardStatus() const {
    return MainRewardState ? MainRewardState->MainRewardsStatus : std::vector{SeasonRewardStatus::None};
}

RewardList SeasonHuntTier::GetClaimedRewards() const {
    const std::vector<SeasonRewardStatus> statuses = GetMainRewardStatus();
    const RewardList& fallbacks = MainRewardData->FallbackRewards;
    RewardList rewards = MainRewardData->TierRewards;
    // Statuses may be fewer than rewards, as with the single None of a locked tier; cutting the
    // list keeps the index below valid for both.
    rewards.resize(std::min(rewards.size(), statuses.size()));
    for (size_t index = 0; index < std::min(rewards.size(), fallbacks.size()); ++index) {
        if (statuses[index] == SeasonRewardStatus::ClaimedAsFallback) rewards[index] = fallbacks[index];
    }
    return rewards;
}

void SeasonHuntTier::RefreshRewardState(const SeasonHuntModel& model) {
    const auto state = std::ranges::find(model.Rewards, TierIndex, &SeasonHuntRewardState::TierIndex);
    // Shares the model's own state object, so later status changes need no second call. With no
    // entry the tier keeps what it had.
    if (state != model.Rewards.end()) MainRewardState = *state;
}

void SeasonHuntTier::Refresh(const SeasonHunt& hunt) {
    IsTimeGated = hunt.ReachedTimeGate();
    IsClaimable = hunt.NextClaimableTier().get() == this;
}

void SeasonHunt::BuildTiers(int progressTierCount) {
    _tiers.clear();
    if (!_data) return;
    _state->EnsureRewardsConsistency(progressTierCount);
    // Rewards stored for another season unlock nothing here, and the ladder starts at 0.
    _currentTierIndex = HasSavedProgress() ? _state->RewardCount() : 0;
    for (int day = 0; day < std::ssize(_data->SeasonParts); ++day) {
        for (const auto& definition : _data->SeasonParts[day]->Rewards) {
            definition->AvailableOnDay = day;
            auto tier = std::make_shared<SeasonHuntTier>();
            tier->SeasonId = ID();
            // Numbering runs on across the parts: with 3 and 2 rewards, the second part holds
            // tiers 3 and 4. Stored rewards are looked up by the same number.
            tier->TierIndex = static_cast<int>(_tiers.size());
            tier->MainRewardData = definition;
            if (tier->TierIndex < _currentTierIndex) {
                tier->MainRewardState = _state->Rewards[tier->TierIndex];
                tier->MainRewardState->ValidateRewardsStatus(definition->TierRewards.size());
            }
            _tiers.push_back(std::move(tier));
        }
    }
}

void SeasonHunt::Refresh() {
    // Chosen first, because each tier compares itself with this pointer to set IsClaimable.
    _nextClaimableTier = GetNextClaimableTier();
    for (const SeasonTierPtr& tier : _tiers) tier->Refresh(*this);
}

bool SeasonHunt::IsComplete() const { return _data && _currentTierIndex >= std::ssize(_tiers); }

bool SeasonHunt::IsTokenSpawningThrottled() const {
    return !_currentPart || _state->CollectedTokens >= _currentPart->TotalTokens;
}

bool SeasonHunt::ReachedTimeGate() const {
    return !_data || (IsTokenSpawningThrottled() && AppCore::Time().ClientTime() < CurrentPartEndTime());
}

// While a season runs, the stored count is returned whichever season it belongs to; after its end,
// only if it is this one's.
int SeasonHunt::CurrentTokens() const { return !_isExpired || HasSavedProgress() ? _state->CollectedTokens : 0; }

int SeasonHunt::TokensRequiredAt(int tierIndex) const {
    return tierIndex >= 0 && tierIndex < std::ssize(_tiers) ? _tiers[tierIndex]->TokensRequired() : 0;
}

// With targets 10, 30 and 60 and one tier unlocked, the previous target is 10 and the next 30. For
// the first tier, index -1 reads as 0.
int SeasonHunt::PreviousRewardTarget() const {
    const SeasonTierPtr tier = CurrentTier();
    return tier ? TokensRequiredAt(tier->TierIndex - 1) : 0;
}

int SeasonHunt::NextRewardTarget() const {
    const SeasonTierPtr tier = CurrentTier();
    return tier ? tier->TokensRequired() : 0;
}

bool SeasonHunt::HasUnclaimedReward() const {
    // Reads the stored rewards and not the tiers, so it also answers for progress that belongs to
    // another season.
    return std::ranges::any_of(_state->Rewards, &SeasonHuntRewardState::IsUnlocked);
}

SeasonTierPtr SeasonHunt::CurrentTier() const {
    if (_tiers.empty()) return nullptr;
    return _currentTierIndex < std::ssize(_tiers) ? _tiers[_currentTierIndex] : _tiers.back();
}

int SeasonHunt::LastUnlockedTierIndex() const { return _data ? std::max(_currentTierIndex - 1, 0) : 0; }

SeasonTierPtr SeasonHunt::GetTierByIndex(int index) const {
    return index >= 1 && index < std::ssize(_tiers) ? _tiers[index] : nullptr;
}

int SeasonHunt::GetIncrementalTokensRequired(const SeasonHuntTier& tier) const {
    return tier.TokensRequired() - TokensRequiredAt(tier.TierIndex - 1);
}

SeasonTierPtr SeasonHunt::GetNextClaimableTier() const {
    if (_isExpired) return nullptr;
    for (const SeasonTierPtr& tier : _tiers) {
        if (tier->IsUnlocked() && tier->MainRewardState->IsUnlocked()) return tier;
    }
    return nullptr;
}

std::shared_ptr<SeasonPartData> SeasonHunt::GetCurrentPart(DateTime now) const {
    if (!_data || _data->SeasonParts.empty()) return nullptr;
    const int lastDay = static_cast<int>(_data->SeasonParts.size()) - 1;
    // In a season of 3 parts, day 5 is held to part 2, and a time before the start to part 0.
    return _data->SeasonParts[std::clamp((now - _timeSlot.StartTime).Days(), 0, lastDay)];
}

int SeasonHunt::CurrentPartIndex() const {
    if (!_data) return -1;
    const auto part = std::ranges::find(_data->SeasonParts, _currentPart);
    return part == _data->SeasonParts.end() ? -1 : static_cast<int>(part - _data->SeasonParts.begin());
}

int SeasonHunt::RelativeDisplayTarget() const {
    // The target equals the progress, so the bar is full.
    if (IsComplete()) return CurrentDisplayProgress();
    if (_currentTierIndex == 0) return 0;
    // A segment that has just been filled stays on show until the next token.
    const int shown = CurrentDisplayProgress() == 0 ? _currentTierIndex - 1 : _currentTierIndex;
    // With targets 0, 10 and 30 and two tiers unlocked, 10 tokens give the length of the filled
    // segment, 10, and 15 tokens give 30 - 10 = 20.
    return TokensRequiredAt(shown) - (_currentTierIndex == 1 ? 0 : TokensRequiredAt(shown - 1));
}

SeasonHuntProgressSnapshot::SeasonHuntProgressSnapshot(const SeasonHunt& hunt)
    : _isComplete(hunt.IsComplete()),
      _isExpired(hunt.IsExpired()),
      _isTokenSpawningThrottled(hunt.IsTokenSpawningThrottled()),
      _reachedTimeGate(hunt.ReachedTimeGate()),
      _hasUnclaimedReward(hunt.HasUnclaimedReward()),
      _currentTokens(hunt.CurrentTokens()),
      _currentTierIndex(hunt.CurrentTierIndex()),
      _previousRewardTarget(hunt.PreviousRewardTarget()),
      _nextRewardTarget(hunt.NextRewardTarget()) {}

}  // namespace Quarn::Corvane
