#pragma once

#include "app/app_managers.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/shop/purchase_result.h"
#include "meta/events/hunts/season_hunt.h"

namespace Quarn::Corvane {

class ISeasonHuntManager {
public:
    virtual ~ISeasonHuntManager() = default;

    /// Buys the tokens that the current tier misses, and fails when it misses none. The callback may be empty.
    virtual void SkipCurrentTier(const PurchaseCallback& purchaseCallback) = 0;
};

/// Runs the season hunt: counts tokens, unlocks tiers as the total and the day allow, grants their rewards, and
/// closes a season that has ended.
class SeasonHuntManager : public Tracked, public ISeasonHuntManager {
public:
    void Initialize();
    void InitializeIfNotSet();
    /// Catches up with the clock: a new day, a new season or its end.
    void Refresh();
    /// The same on a newly built hunt.
    void ForceRefresh();

    /// Null until first built.
    const std::shared_ptr<SeasonHunt>& CurrentSeasonHunt() const { return _currentSeasonHunt; }
    std::optional<std::string> GetSeasonIdIfExists() const;
    bool IsWithinActiveSeason() const;
    std::shared_ptr<SeasonHuntData> GetLastActiveSeasonHunt() const;
    std::shared_ptr<SeasonHuntData> GetPastSeasonData(std::string_view timeSlotId) const;

    /// Not while a gift tier waits and nothing of the season has been claimed.
    bool ShouldSpawnToken() const { return _shouldSpawnTokens; }
    bool AllowLootTableSeasonTokens() const;
    void SeasonTokenPickedUp();
    /// Counts them even after the season's end.
    void AddSeasonTokens(int count);

    /// Null when the hunt is complete or expired.
    std::shared_ptr<SeasonHuntRewardData> GetNextUnlockableRewardData() const;
    bool IsRewardTimeGated(const std::shared_ptr<SeasonHuntRewardData>& data) const;
    /// Null stands for the current tier.
    bool IsNextRewardTimeGated(const SeasonTierPtr& tier) const;

    /// What the tier would grant now, and which of those are fallbacks.
    RewardList GetActualSeasonHuntRewards(const SeasonHuntRewardData& data, std::vector<bool>& isFallback) const;
    RewardList GetDisplayedTierRewards(int tierIndex) const;
    /// Of the tier that was unlocked last.
    const RewardList& NewSeasonHuntRewards() const { return _newSeasonHuntRewards; }
    /// Returns what was granted: nothing for a tier that is locked, claimed or of another season.
    RewardList ClaimTierRewards(SeasonTierPtr tier, bool skipConsumables);
    /// Claims all that waits in the season that the profile's progress belongs to.
    RewardList ClaimPastUnclaimedRewards(bool skipConsumables);

    Currency GetSkipTierPrice() const;
    void SkipCurrentTier(const PurchaseCallback& purchaseCallback) override;

    void TakeProgressSnapshot();
    /// Null before the first run.
    const std::shared_ptr<SeasonHuntProgressSnapshot>& LastSeasonHuntProgressSnapshot() const { return _lastSnapshot; }

    void MarkUnlockedSeasonTierAsSeen(int tierIndex);
    int GetLastUnlockedSeasonTierSeen() const;
    bool ShouldShowNewSeasonHuntPopup() const;
    void NewSeasonHuntPopupShown();

    /// Turns all event coins into coins.
    void ExchangeEventCoins();
    /// The season's end in the client's unix milliseconds; 0 outside a season.
    int64_t GetEventCoinsExpirationValue() const;

    /// Null unless the item is a reward of this season.
    RewardPtr FindSeasonHuntItemReward(const IItemSkinIdentifier& identifier) const;
    RewardPtr FindSeasonHuntCharacterReward(const CharacterOutfitIdentifier& characterOutfit) const;
    RewardPtr FindSeasonHuntBoardReward(const BoardUpgradeIdentifier& boardUpgrade) const;

    /// A token that was picked up completed the hunt.
    Event<> SeasonHuntOutOfTokens;
    Event<SeasonTierPtr> OnSeasonHuntRewardClaimed;
    Event<SeasonTierPtr> OnSeasonHuntRewardUnlocked;
    /// With the price paid.
    Event<SeasonTierPtr, Currency> OnCurrentTierSkipped;
    /// The hunt was rebuilt, or a new season or day began.
    Event<> OnSeasonHuntRefreshed;

private:
    void UpdateActiveSeasonData();
    void SetNewActiveSeason();
    void ResetSeason();
    bool RefreshCurrentSeasonPart();
    void TryToUnlockRewards();
    void UnlockNextReward(const SeasonHuntRewardData& data);
    bool ShouldSpawnTokens();
    RewardList ClaimSeasonRewards(int tierIndex, const SeasonHuntRewardData& data, bool skipConsumables);
    PurchaseEventData BuyMissingTokens();
    RewardPtr FindReward(const std::function<bool(const RewardItemData&)>& matches) const;

    std::shared_ptr<SeasonHunt> _currentSeasonHunt;
    std::shared_ptr<SeasonHuntProgressSnapshot> _lastSnapshot;
    RewardList _newSeasonHuntRewards;
    bool _shouldSpawnTokens = false;
    Log _logger{LogChannels::Engine("SeasonHuntManager", LogLevel::Error | LogLevel::Info)};
};

}  // namespace Quarn::Corvane
