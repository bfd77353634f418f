#include "content/data/ads_data.h"

#include "content/data/describing.h"
#include "content/data/loot_data.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/math/random.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RewardedPopupData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(ViewId, SerializedAs("viewId"), RequiredAttribute());
    QUARN_FIELD(AdPlacementID, SerializedAs("adPlacementId"), RequiredAttribute());
}

QUARN_DESCRIBE(TimedRichesRewardedPopupData) {
    QUARN_FIELD(Countdown, SerializedAs("countdown"), MinimumValueAttribute(0));
    QUARN_FIELD(LootTableFirstReward, SerializedAs("lootTableFirstReward"),
                TypedKeyReferenceAttribute(&LootTableData::StaticType));
    QUARN_FIELD(LootTableSecondReward, SerializedAs("lootTableSecondReward"),
                TypedKeyReferenceAttribute(&LootTableData::StaticType));
}

QUARN_DESCRIBE(OfflineEarningsRewardedPopupData) {
    QUARN_FIELD(CoinCooldownHours, SerializedAs("coinCooldownHours"), MinimumValueAttribute(1));
    QUARN_FIELD(CoinsPerCooldown, SerializedAs("coinsPerCooldown"), MinimumValueAttribute(0));
    QUARN_FIELD(MaxEarnings, SerializedAs("maxEarnings"), MinimumValueAttribute(0));
    QUARN_FIELD(Multiplier, SerializedAs("multiplier"), MinimumValueAttribute(2));
}

QUARN_DESCRIBE(SurpriseGiftRewardedPopupData) {
    QUARN_FIELD(LootBoxType, SerializedAs("lootBoxType"), TypedKeyReferenceAttribute(&LootBoxData::StaticType));
}

QUARN_DESCRIBE(TryItemPoolEntry) {
    QUARN_FIELD(ReferenceProductId, SerializedAs("referenceProductId"), RequiredAttribute());
    QUARN_FIELD(ProductId, SerializedAs("productsId"), RequiredAttribute());
    QUARN_FIELD(Weight, SerializedAs("weight"), MinimumValueAttribute(0));
}

QUARN_DESCRIBE(TryItemPopupData) {
    QUARN_FIELD(MinRunsCooldown, SerializedAs("minRunsCooldown"));
    QUARN_FIELD(MaxRunsCooldown, SerializedAs("maxRunsCooldown"));
    QUARN_FIELD(AvailableProducts, SerializedAs("availableProducts"), ArrayMinItemsAttribute(1));
    QUARN_FIELD(ItemExpirationType, SerializedAs("itemExpirationType"), EnumAsString());
    QUARN_FIELD(ItemExpirationValue, SerializedAs("itemExpirationValue"));
}

QUARN_DESCRIBE(RewardedPopupDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(TimedRichesPopup, SerializedAs("timedRichesPopup"), RequiredAttribute());
    QUARN_FIELD(OfflineEarningsPopup, SerializedAs("offlineEarningsPopup"), RequiredAttribute());
    QUARN_FIELD(SurpriseGiftPopup, SerializedAs("surpriseGiftPopup"), RequiredAttribute());
    QUARN_FIELD(TryItemPopups, SerializedAs("tryItemPopups"), RequiredAttribute());
}

QUARN_DESCRIBE(BaseAdPlacementData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(AdPlacementID, SerializedAs("adPlacementId"), RequiredAttribute());
    QUARN_FIELD(DailyCap, SerializedAs("dailyCap"), MinimumValueAttribute(-1));
    QUARN_FIELD(SessionCap, SerializedAs("sessionCap"), MinimumValueAttribute(-1));
}

QUARN_DESCRIBE(AdPlacementData) {
    QUARN_FIELD(RewardLootTable, SerializedAs("rewardLootTable"),
                TypedKeyReferenceAttribute(&LootTableData::StaticType));
    QUARN_FIELD(Reward, SerializedAs("reward"));
    QUARN_FIELD(RviPlacementId, SerializedAs("rviPlacementId"));
    QUARN_FIELD(RviEnabled, SerializedAs("rviEnabled"));
    QUARN_FIELD(RviRequirements, SerializedAs("rviRequirements"));
}

QUARN_DESCRIBE(DailyVideoPlacement) {
    QUARN_FIELD(EndRunSessionCap, SerializedAs("endRunSessionCap"), RequiredAttribute(), MinimumValueAttribute(-1));
}

QUARN_DESCRIBE(InterstitialPlacementData) {
    QUARN_FIELD(InterstitialRequirements, SerializedAs("interstitialRequirements"), RequiredAttribute());
}

QUARN_DESCRIBE(InterstitialsData) {
    QUARN_FIELD(SessionCap, SerializedAs("sessionCap"), RequiredAttribute());
    QUARN_FIELD(DailyCap, SerializedAs("dailyCap"), RequiredAttribute());
    QUARN_FIELD(MinInterval, SerializedAs("minInterval"), RequiredAttribute());
    QUARN_FIELD(InterstitialPlacements, SerializedAs("interstitials"));
}

QUARN_DESCRIBE(AdPlacementsDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(AdPlacements, SerializedAs("adPlacements"));
    QUARN_FIELD(DailyVideoPlacement, SerializedAs("dailyVideo"));
    QUARN_FIELD(InterstitialsData, SerializedAs("interstitialsData"), RequiredAttribute());
}

int OfflineEarningsRewardedPopupData::GetCoinsEarned(int hoursSinceLast) const {
    if (CoinCooldownHours <= 0 || hoursSinceLast <= 0) return 0;
    const int64_t coins = int64_t{CoinsPerCooldown} * (hoursSinceLast / CoinCooldownHours);
    return static_cast<int>(std::min<int64_t>(coins, MaxEarnings));
}

int OfflineEarningsRewardedPopupData::GetCoinsEarned(DateTime since, DateTime now) const {
    return GetCoinsEarned(Math::TruncateToInt((now - since).TotalHours()));
}

int TryItemPopupData::GetRandomCooldown() const { return Quarn::Random::Range(MinRunsCooldown, MaxRunsCooldown); }

std::string TryItemPopupData::GetNextProductId(const std::vector<std::string>& lastOfferedProducts) const {
    auto pool = AvailableProducts;
    std::erase_if(pool,
                  [&](const auto& entry) { return std::ranges::count(lastOfferedProducts, entry->ProductId) > 0; });
    const auto picked = QuarnRandomContainer::Instance().Random.WeightedElement(pool);
    return picked ? picked->ProductId : "";
}

std::string TryItemPopupData::GetReferenceProductId(std::string_view productId) const {
    const auto entry = FindRecord(AvailableProducts, &TryItemPoolEntry::ProductId, productId);
    return entry ? entry->ReferenceProductId : "";
}

std::vector<std::shared_ptr<RewardedPopupData>> RewardedPopupDataCollection::GetAllPopups() const {
    std::vector<std::shared_ptr<RewardedPopupData>> popups{TimedRichesPopup, OfflineEarningsPopup, SurpriseGiftPopup};
    popups.insert(popups.end(), TryItemPopups.begin(), TryItemPopups.end());
    std::erase(popups, nullptr);
    return popups;
}

std::shared_ptr<RewardedPopupData> RewardedPopupDataCollection::GetRewardedPopupData(std::string_view id) const {
    return FindRecord(GetAllPopups(), &RewardedPopupData::ID, id);
}

}  // namespace Quarn::Corvane
