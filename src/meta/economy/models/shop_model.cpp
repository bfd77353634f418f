/*
 * Keeps what each promotion offered the player, how often its products were bought, and which free
 * rewards have been collected. SaveResolvedPromotion has to store an instance first;
 * AddProductToResolvedPromotion and IncrementPurchaseCount then work on that instance until it is
 * replaced or deleted. A change to the model ends in NotifyChanges, and several methods return
 * before it when they have nothing to change.
 */
#include "meta/economy/models/shop_model.h"

#include <algorithm>

#include "content/data/promotion_data.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

ShopModel& ProfileModel::Shop() const { return Get<ShopModel>(); }

QUARN_DESCRIBE_VALUE(DynamicProductContent) {
    QUARN_FIELD(ItemAmount, SerializedAs("itemAmount"));
    QUARN_FIELD(Price, SerializedAs("price"));
}

QUARN_DESCRIBE_VALUE(ResolvedPromotionProduct) {
    QUARN_FIELD(Id, SerializedAs("id"));
    QUARN_FIELD(PurchaseCount, SerializedAs("purchaseCount"));
    QUARN_FIELD(ProductContent, SerializedAs("productContent"));
}

// A product without stored content matches on its id alone. A dynamic one must also agree in
// amount and price: stored with 5 items, it does not match a sale of 10 under the same id. A price
// missing on either side is no match.
bool ResolvedPromotionProduct::MatchesSale(const SalesData& sale) const {
    if (sale.ProductID != Id) return false;
    if (!ProductContent) return true;
    const std::shared_ptr<Currency>& price = ProductContent->Price;
    return sale.ItemAmount == ProductContent->ItemAmount && sale.DiscountPrice && price &&
           sale.DiscountPrice->Equals(*price);
}

QUARN_DESCRIBE_VALUE(ResolvedPromotionInstance) {
    QUARN_FIELD(OfferTime, SerializedAs("offerTime"));
    QUARN_FIELD(TimeSlotId, SerializedAs("timeSlotId"));
    QUARN_FIELD(ProductsOffered, SerializedAs("productsOffered"));
}

void ResolvedPromotionInstance::AddProduct(const ProductData& product) {
    ResolvedPromotionProduct resolved{.Id = product.Id};
    // Only a dynamic product gets content, copied now so that later sales are compared with what
    // was offered. For other products it stays empty, which is what IsDynamicProduct goes by.
    if (product.IsDynamic) resolved.ProductContent = DynamicProductContent{product.GetMainQuantity(), product.Cost};
    ProductsOffered.emplace(product.Id, std::move(resolved));
}

QUARN_DESCRIBE(ShopModel) {
    QUARN_FIELD(ResolvedPromotions, SerializedAs("resolvedPromotions"));
    QUARN_FIELD(SocialMediaRewardsClaimed, SerializedAs("socialMediaLinksClicked"));
    QUARN_FIELD(LastCollectedFreeLootboxTime, SerializedAs("lastCollectedFreeLootboxTime"));
    QUARN_FIELD(AdLootBoxesClaimedCount, SerializedAs("adLootBoxesClaimedCount"));
    QUARN_FIELD(LastWeekFacebookGiftWasCollected, SerializedAs("lastWeekFacebookGiftWasCollected"));
    QUARN_FIELD(FreeTokenBoxClaimed, SerializedAs("freeTokenBoxClaimed"));
    QUARN_FIELD(GrantedTransactions, SerializedAs("grantedTransactions"));
}

void ShopModel::UpdateLastCollectedFreeLootboxTime(DateTime time) {
    LastCollectedFreeLootboxTime = time;
    AdLootBoxesClaimedCount = 0;
    NotifyChanges();
}

void ShopModel::CollectAdLootBox() {
    ++AdLootBoxesClaimedCount;
    NotifyChanges();
}

void ShopModel::SetFreeTokenClaimed() {
    FreeTokenBoxClaimed = true;
    NotifyChanges();
}

void ShopModel::SetLastWeekFacebookGiftWasCollected(int occurrence) {
    LastWeekFacebookGiftWasCollected = occurrence;
    NotifyChanges();
}

void ShopModel::AddSocialMediaRewardsClaimed(std::string id) {
    // A repeated id is dropped without a notification.
    if (std::ranges::count(SocialMediaRewardsClaimed, id) > 0) return;
    SocialMediaRewardsClaimed.push_back(std::move(id));
    NotifyChanges();
}

void ShopModel::SaveResolvedPromotion(const ScheduledPromotionData& promotion, DateTime resolutionTime,
                                      DateTime replaceBefore) {
    if (const ResolvedPromotionInstance* stored = GetResolvedPromotion(promotion.ID)) {
        // An offer time later than resolutionTime can come from a client clock that was set back.
        // Such an instance is replaced, since its negative age would otherwise pass the duration
        // test below.
        const bool isCurrent = stored->OfferTime >= replaceBefore && stored->OfferTime <= resolutionTime;
        // With a 24-hour slot, an instance offered 23 hours ago is kept, and one offered exactly
        // 24 hours ago is replaced.
        if (isCurrent && resolutionTime - stored->OfferTime < promotion.TimeSlotData->Duration()) return;
    }
    ResolvedPromotionInstance instance{.OfferTime = resolutionTime, .TimeSlotId = promotion.TimeSlot};
    for (const auto& product : promotion.PromotionData->ProductsData) instance.AddProduct(*product);
    // This replaces the old instance as a whole, so its purchase counts start again from zero.
    ResolvedPromotions[promotion.ID] = std::move(instance);
    NotifyChanges();
}

void ShopModel::AddProductToResolvedPromotion(const ScheduledPromotionData& promotion, const ProductData& product) {
    ResolvedPromotionInstance* instance = ResolvedPromotions.TryGet(promotion.ID);
    // A product that is already offered keeps its content and purchase count.
    if (!instance || instance->GetProduct(product.Id)) return;
    instance->AddProduct(product);
    NotifyChanges();
}

bool ShopModel::IncrementPurchaseCount(const ScheduledPromotionData& promotion, const ProductData& product) {
    ResolvedPromotionInstance* instance = ResolvedPromotions.TryGet(promotion.ID);
    ResolvedPromotionProduct* resolved = instance ? instance->ProductsOffered.TryGet(product.Id) : nullptr;
    if (!resolved) return false;
    ++resolved->PurchaseCount;
    NotifyChanges();
    return true;
}

int ShopModel::GetPurchaseCount(std::string_view promotionId, const ProductData& product) const {
    const ResolvedPromotionInstance* instance = GetResolvedPromotion(promotionId);
    const ResolvedPromotionProduct* resolved = instance ? instance->GetProduct(product.Id) : nullptr;
    return resolved ? resolved->PurchaseCount : 0;
}

void ShopModel::DeleteResolvedPromotions(const std::vector<std::string>& promotionsToRemove) {
    size_t removed = 0;
    for (const std::string& id : promotionsToRemove) removed += ResolvedPromotions.erase(id);
    // Ids that are not stored erase nothing, so a list made up only of those causes no
    // notification.
    if (removed > 0) NotifyChanges();
}

DateTime ShopModel::GetResolvedPromotionTime(std::string_view timeSlotId) const {
    // If several promotions share the time slot, the first in the map's order decides the result.
    for (const auto& [id, instance] : ResolvedPromotions) {
        if (instance.TimeSlotId == timeSlotId) return instance.OfferTime;
    }
    return DateTime::MinValue();
}

}  // namespace Quarn::Corvane
