#pragma once

#include "content/data/progression_data.h"
#include "meta/economy/economy_types.h"
#include "meta/events/hunts/reward_progress.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/scheduling/time_slot_status.h"

namespace Quarn::Corvane {

class SeasonHunt;

class ISeasonHuntProgress {
public:
    virtual ~ISeasonHuntProgress() = default;

    /// Every tier is unlocked.
    virtual bool IsComplete() const = 0;
    /// No season is running.
    virtual bool IsExpired() const = 0;
    /// The total has reached that of today's part.
    virtual bool IsTokenSpawningThrottled() const = 0;
    /// The same, and the next part has not begun.
    virtual bool ReachedTimeGate() const = 0;
    virtual int CurrentTokens() const = 0;
    /// The next tier to unlock, which is also how many are unlocked.
    virtual int CurrentTierIndex() const = 0;
};

/// One step of a season's ladder.
struct SeasonHuntTier {
    int TokensRequired() const { return MainRewardData->TokensRequired; }
    bool HasSpecialVisuals() const { return MainRewardData->HasSpecialVisuals; }
    bool IsGift() const { return TokensRequired() == 0; }
    bool IsUnlocked() const { return MainRewardState != nullptr; }
    bool IsMainRewardClaimed() const { return MainRewardState && MainRewardState->IsClaimed(); }
    /// One `None` while locked.
    std::vector<SeasonRewardStatus> GetMainRewardStatus() const;
    RewardList GetClaimedRewards() const;

    void RefreshRewardState(const SeasonHuntModel& model);
    void Refresh(const SeasonHunt& hunt);

    std::string SeasonId;
    int TierIndex = 0;
    std::shared_ptr<SeasonHuntRewardData> MainRewardData;
    std::shared_ptr<SeasonHuntRewardState> MainRewardState;  ///< The profile's own; null while locked.
    bool IsTimeGated = false;
    bool IsClaimable = false;  ///< Tiers are claimed in order, so only the lowest that waits is.
};

using SeasonTierPtr = std::shared_ptr<SeasonHuntTier>;

/// The running season, or the last one, over the player's progress. The manager replaces it at each rebuild.
class SeasonHunt : public ISeasonHuntProgress, public IRewardProgress {
public:
    static constexpr const char* DefaultTemplateId = "hunt_token_default";
    static constexpr const char* AssetPrefix = "hunt_token_";
    static constexpr const char* AssetPreview = "_preview";

    explicit SeasonHunt(std::shared_ptr<SeasonHuntModel> state) : _state(std::move(state)) {}

    /// Null when no season has ever started; the ids are then empty.
    const std::shared_ptr<SeasonHuntData>& Data() const { return _data; }
    const TimeSlotStatus& TimeSlot() const { return _timeSlot; }
    std::string ID() const { return _data ? _data->TimeSlot->ID : ""; }
    std::string TokenId() const { return _data ? _data->SeasonTokenId : ""; }
    std::string TokenPreviewId() const { return _data ? AssetPrefix + _data->SeasonTokenId + AssetPreview : ""; }

    bool IsComplete() const override;
    bool IsExpired() const override { return _isExpired; }
    bool IsTokenSpawningThrottled() const override;
    bool ReachedTimeGate() const override;
    int CurrentTokens() const override;
    int CurrentTierIndex() const override { return _currentTierIndex; }
    int64_t AbsoluteProgress() const override { return CurrentTokens(); }
    /// The two targets of a complete hunt frame its last tier.
    int PreviousRewardTarget() const override;
    int NextRewardTarget() const override;
    bool HasUnclaimedReward() const override;

    int MissingTokens() const { return NextRewardTarget() - CurrentTokens(); }
    /// Whether the profile's progress belongs to this season.
    bool HasSavedProgress() const { return _state->CurrentTimeSlotId == ID(); }
    bool ShouldReset() const { return !_isExpired && !HasSavedProgress(); }

    const std::vector<SeasonTierPtr>& Tiers() const { return _tiers; }
    /// The last tier once all are unlocked; null only without tiers.
    SeasonTierPtr CurrentTier() const;
    int LastUnlockedTierIndex() const;
    /// For finding the tier after another: null for 0 as well as beyond the last.
    SeasonTierPtr GetTierByIndex(int index) const;
    int GetIncrementalTokensRequired(const SeasonHuntTier& tier) const;
    /// As of the last `Refresh`.
    const SeasonTierPtr& NextClaimableTier() const { return _nextClaimableTier; }
    SeasonTierPtr GetNextClaimableTier() const;
    void Refresh();

    /// A season has one part for each day; the last lasts to its end.
    const std::shared_ptr<SeasonPartData>& CurrentPart() const { return _currentPart; }
    std::shared_ptr<SeasonPartData> GetCurrentPart(DateTime now) const;
    std::shared_ptr<SeasonPartData> RefreshCurrentPart(DateTime now) { return _currentPart = GetCurrentPart(now); }
    int CurrentPartIndex() const;
    DateTime CurrentPartEndTime() const { return _timeSlot.StartTime.AddDays(CurrentPartIndex() + 1); }
    bool IsCurrentPartExpired(DateTime now) const { return _isExpired || CurrentPartEndTime() < now; }

    /// The two numbers of the progress bar.
    int CurrentDisplayProgress() const { return CurrentTokens() - PreviousRewardTarget(); }
    int RelativeDisplayTarget() const;

private:
    friend class SeasonHuntManager;

    /// `progressTierCount` is the number of tiers of the season that the stored progress belongs to.
    void BuildTiers(int progressTierCount);
    /// 0 outside the ladder.
    int TokensRequiredAt(int tierIndex) const;

    std::shared_ptr<SeasonHuntModel> _state;
    std::shared_ptr<SeasonHuntData> _data;
    TimeSlotStatus _timeSlot;
    bool _isExpired = false;
    int _currentTierIndex = 0;
    std::shared_ptr<SeasonPartData> _currentPart;
    std::vector<SeasonTierPtr> _tiers;
    SeasonTierPtr _nextClaimableTier;
};

/// The progress as it stood when a run began.
class SeasonHuntProgressSnapshot : public ISeasonHuntProgress, public IRewardProgress {
public:
    explicit SeasonHuntProgressSnapshot(const SeasonHunt& hunt);

    bool IsComplete() const override { return _isComplete; }
    bool IsExpired() const override { return _isExpired; }
    bool IsTokenSpawningThrottled() const override { return _isTokenSpawningThrottled; }
    bool ReachedTimeGate() const override { return _reachedTimeGate; }
    int CurrentTokens() const override { return _currentTokens; }
    int CurrentTierIndex() const override { return _currentTierIndex; }
    int64_t AbsoluteProgress() const override { return _currentTokens; }
    int PreviousRewardTarget() const override { return _previousRewardTarget; }
    int NextRewardTarget() const override { return _nextRewardTarget; }
    bool HasUnclaimedReward() const override { return _hasUnclaimedReward; }

private:
    bool _isComplete;
    bool _isExpired;
    bool _isTokenSpawningThrottled;
    bool _reachedTimeGate;
    bool _hasUnclaimedReward;
    int _currentTokens;
    int _currentTierIndex;
    int _previousRewardTarget;
    int _nextRewardTarget;
};

}  // namespace Quarn::Corvane
