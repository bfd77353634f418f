#pragma once

#include "content/data/requirements.h"
#include "content/data/reward_data.h"
#include "engine/core/date_time.h"
#include "profile/expiration_type.h"

namespace Quarn::Corvane {

struct RewardedPopupData : Record {
    QUARN_RECORD(RewardedPopupData, Record)

    std::string ID;
    std::string ViewId;
    std::string AdPlacementID;
};

struct TimedRichesRewardedPopupData : RewardedPopupData {
    QUARN_RECORD(TimedRichesRewardedPopupData, RewardedPopupData)

    float Countdown = 0.0f;
    std::string LootTableFirstReward;
    std::string LootTableSecondReward;
};

struct OfflineEarningsRewardedPopupData : RewardedPopupData {
    QUARN_RECORD(OfflineEarningsRewardedPopupData, RewardedPopupData)

    int CoinCooldownHours = 0;
    int CoinsPerCooldown = 0;
    int MaxEarnings = 0;
    int Multiplier = 0;

    /// Counts whole cooldowns only; 0 without a cooldown, and for time that ran backwards.
    int GetCoinsEarned(int hoursSinceLast) const;
    /// What the popup offers and pays: whole hours from `since` to `now`.
    int GetCoinsEarned(DateTime since, DateTime now) const;
};

struct SurpriseGiftRewardedPopupData : RewardedPopupData {
    QUARN_RECORD(SurpriseGiftRewardedPopupData, RewardedPopupData)

    std::string LootBoxType;
};

struct TryItemPoolEntry : Record {
    QUARN_RECORD(TryItemPoolEntry, Record)

    std::string ReferenceProductId;
    std::string ProductId;
    int Weight = 0;
};

struct TryItemPopupData : RewardedPopupData {
    QUARN_RECORD(TryItemPopupData, RewardedPopupData)

    int MinRunsCooldown = 0;
    int MaxRunsCooldown = 0;
    std::vector<std::shared_ptr<TryItemPoolEntry>> AvailableProducts;
    ExpirationType ItemExpirationType = {};
    int64_t ItemExpirationValue = 0;

    /// The maximum is excluded.
    int GetRandomCooldown() const;
    /// A weighted pick among the others; empty when there is none.
    std::string GetNextProductId(const std::vector<std::string>& lastOfferedProducts) const;
    std::string GetReferenceProductId(std::string_view productId) const;
};

struct RewardedPopupDataCollection : Record {
    QUARN_RECORD(RewardedPopupDataCollection, Record)

    std::shared_ptr<TimedRichesRewardedPopupData> TimedRichesPopup;
    std::shared_ptr<OfflineEarningsRewardedPopupData> OfflineEarningsPopup;
    std::shared_ptr<SurpriseGiftRewardedPopupData> SurpriseGiftPopup;
    std::vector<std::shared_ptr<TryItemPopupData>> TryItemPopups;

    std::vector<std::shared_ptr<RewardedPopupData>> GetAllPopups() const;
    std::shared_ptr<RewardedPopupData> GetRewardedPopupData(std::string_view id) const;
};

/// A cap of -1 is none, and one of 0 allows no ad.
struct BaseAdPlacementData : Record {
    QUARN_RECORD(BaseAdPlacementData, Record)

    std::string ID;
    std::string AdPlacementID;  ///< The name that the ad network knows.
    int DailyCap = 0;
    int SessionCap = 0;
};

struct AdPlacementData : BaseAdPlacementData {
    QUARN_RECORD(AdPlacementData, BaseAdPlacementData)

    std::string RewardLootTable;
    std::shared_ptr<RewardItemData> Reward;
    std::string RviPlacementId;
    bool RviEnabled = false;
    std::shared_ptr<RequirementsCollection> RviRequirements;
};

struct DailyVideoPlacement : AdPlacementData {
    QUARN_RECORD(DailyVideoPlacement, AdPlacementData)

    int EndRunSessionCap = 0;
};

struct InterstitialPlacementData : BaseAdPlacementData {
    QUARN_RECORD(InterstitialPlacementData, BaseAdPlacementData)

    std::shared_ptr<RequirementsCollection> InterstitialRequirements;
};

struct InterstitialsData : Record {
    QUARN_RECORD(InterstitialsData, Record)

    int SessionCap = 0;
    int DailyCap = 0;
    int MinInterval = 0;  ///< Seconds.
    std::vector<std::shared_ptr<InterstitialPlacementData>> InterstitialPlacements;
};

struct AdPlacementsDataCollection : Record {
    QUARN_RECORD(AdPlacementsDataCollection, Record)

    std::vector<std::shared_ptr<AdPlacementData>> AdPlacements;
    std::shared_ptr<Corvane::DailyVideoPlacement> DailyVideoPlacement;
    std::shared_ptr<Corvane::InterstitialsData> InterstitialsData;
};

}  // namespace Quarn::Corvane
