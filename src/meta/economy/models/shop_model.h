#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "meta/economy/currency.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct ProductData;
struct SalesData;
struct ScheduledPromotionData;

/// What a sale made of a template product.
struct DynamicProductContent {
    QUARN_VALUE(DynamicProductContent)

    int ItemAmount = 0;
    std::shared_ptr<Currency> Price;
};

struct ResolvedPromotionProduct {
    QUARN_VALUE(ResolvedPromotionProduct)

    bool IsDynamicProduct() const { return ProductContent.has_value(); }
    bool MatchesSale(const SalesData& sale) const;

    std::string Id;
    int PurchaseCount = 0;
    std::optional<DynamicProductContent> ProductContent;
};

/// What a promotion offered this player. It keeps a random offer the same across restarts, and counts purchases.
struct ResolvedPromotionInstance {
    QUARN_VALUE(ResolvedPromotionInstance)

    /// Does nothing when its id is offered already.
    void AddProduct(const ProductData& product);
    const ResolvedPromotionProduct* GetProduct(std::string_view id) const { return ProductsOffered.TryGet(id); }

    DateTime OfferTime;
    std::string TimeSlotId;
    OrderedMap<std::string, ResolvedPromotionProduct> ProductsOffered;
};

/// The free content that the player has collected, and the promotions resolved for them. Times are the client's.
class ShopModel : public ModelBase {
    QUARN_RECORD(ShopModel, ModelBase)

    std::string_view Identifier() const override { return "freeContent"; }
    std::string_view FileName() const override { return "free_content.json"; }

    /// Also gives back the boxes that can be had for ads.
    void UpdateLastCollectedFreeLootboxTime(DateTime time);
    void CollectAdLootBox();
    void SetFreeTokenClaimed();
    void SetLastWeekFacebookGiftWasCollected(int occurrence);
    void AddSocialMediaRewardsClaimed(std::string id);

    /// Null when there is none. Valid until the promotion is deleted.
    const ResolvedPromotionInstance* GetResolvedPromotion(std::string_view promotionId) const {
        return ResolvedPromotions.TryGet(promotionId);
    }
    /// Keeps a stored instance, and its purchase counts, while that is younger than the time slot is long, unless it
    /// was offered before `replaceBefore`.
    void SaveResolvedPromotion(const ScheduledPromotionData& promotion, DateTime resolutionTime,
                               DateTime replaceBefore = {});
    void AddProductToResolvedPromotion(const ScheduledPromotionData& promotion, const ProductData& product);
    /// False when there is no stored product to count on.
    bool IncrementPurchaseCount(const ScheduledPromotionData& promotion, const ProductData& product);
    int GetPurchaseCount(std::string_view promotionId, const ProductData& product) const;
    void DeleteResolvedPromotions(const std::vector<std::string>& promotionsToRemove);
    /// When a promotion of that time slot was offered; the minimum date when none was.
    DateTime GetResolvedPromotionTime(std::string_view timeSlotId) const;

    OrderedMap<std::string, ResolvedPromotionInstance> ResolvedPromotions;
    std::vector<std::string> SocialMediaRewardsClaimed;
    DateTime LastCollectedFreeLootboxTime;
    int AdLootBoxesClaimedCount = 0;
    int LastWeekFacebookGiftWasCollected = 0;  ///< An occurrence of the weekly gift's time slot.
    bool FreeTokenBoxClaimed = false;
    /// Store purchases that were granted on this device and that the store may still deliver again.
    std::vector<std::string> GrantedTransactions;
};

}  // namespace Quarn::Corvane
