#pragma once

#include <array>
#include <map>
#include <optional>

#include "app/app_managers.h"
#include "content/data/promotion_data.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/shop/purchase_result.h"

namespace Quarn::Corvane {

struct CrewBonusEntryData;
struct ShopWidgetData;
struct SkinnableItemData;

struct ProductAcquiredEventData {
    ProductPtr ProductData;
    int CurrencyBalanceAfter = 0;  ///< Of the currency that was paid.
};

/// Sells the game data's products, decides what counts as owned, and answers for free content and promotions.
class ShopManager : public Tracked {
public:
    using PromotionPtr = std::shared_ptr<ScheduledPromotionData>;
    /// The id of the scheduled promotion, by product id.
    using PromotionMapping = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* DoubleCoinsProductId = "coin_doubler";
    static constexpr const char* FreeTokeBoxProductId = "free_token_box";
    /// The paid token box, whose first purchase uses up the free one.
    static constexpr const char* TokenBoxProductId = "token_box";
    /// Once a week of its time slot, and owned until the next.
    static constexpr const char* WeeklyGiftProductId = "free_weekly_gift";
    static constexpr std::array<const char*, 6> SocialMediaRewards = {
        "free_social_media_facebook",  "free_social_media_twitter", "free_social_media_youtube",
        "free_social_media_instagram", "free_social_media_tiktok",  "free_social_media_discord"};

    void Initialize();

    // Buying. Screens go through a `PurchaseFlowController`.

    /// Pays, grants and calls back: inside the call for a price in game currency, and later for a price in real money
    /// or a product that is null or owned.
    Task<> TryPurchaseProduct(ProductPtr product, PurchaseCallback purchaseCallback = {});
    /// Only pays.
    PurchaseEventData PurchaseWithCurrency(const ProductPtr& product);
    /// Grants a product that has been paid for, also by an ad, and counts the purchase.
    void ProcessPurchasedProduct(const ProductPtr& product);
    /// Only grants.
    void AddProductToProfile(const ProductData& product, RewardOrigin origin);

    /// Whether buying it would give nothing, or is no longer allowed.
    bool IsProductOwned(const ProductData& product) const;
    bool IsConsumableOwned(const ProductData& product) const;
    /// Looks past the consumables of which one cannot have enough, unless the product has nothing else.
    bool HasNotOwnedItems(const ProductData& product) const;
    bool IsProductItemOwned(const RewardItemData& item) const;
    /// Tokens and event coins, of which the player can only need so many.
    static bool IsLimitedConsumable(const RewardItemData& item);
    bool IsCurrencyOwned(CurrencyType currencyType) const;

    /// The group's products that sell any skin of the item, or that skin; one may be listed several times.
    ProductList GetProductsWithItemInGroup(const SkinnableItemData& itemData, std::string_view groupId) const;
    ProductList GetProductsWithItemInGroup(const SkinnableItemData& itemData, std::string_view skinId,
                                           std::string_view groupId) const;
    /// Both may give null.
    ProductPtr GetNextValuePackProduct() const;
    ProductPtr GetCoinDoublerProduct() const;

    // Free content.

    void HandleCollectFreeLootBox();
    void HandleCollectFreeAdLootBox();
    /// Seconds; 0 or less when it is there.
    int GetTimeToNextFreeLootBox() const;
    bool IsFreeLootBoxAvailable() const { return GetTimeToNextFreeLootBox() < 1; }
    bool CanGetFreeLootBoxFromAds() const;
    /// Done by the purchase of the free box.
    void SetFreeTokenBoxClaimed();
    bool HasCollectedFreeTokenBox() const;
    /// Whether a screen may offer the free token box: it has not been claimed, and some token is still wanted.
    bool IsFreeTokenBoxOffered() const;
    /// The occurrence of the weekly gift's time slot now.
    int WeeklyGiftOccurrence() const;
    bool IsFacebookWeeklyGiftAvailable() const;
    /// Done by the purchase of the gift.
    void CollectWeeklyFacebookGift();
    void SetSocialMediaRewardClaimed(std::string id);
    bool IsSocialMediaRewardClaimed(std::string_view id) const;
    bool AllSocialMediaRewardsClaimed() const;
    static RewardOrigin GetSourceFromSocialMediaLink(std::string_view url);

    // Promotions. A search that finds nothing gives null.

    /// Returns the stored mapping, for the caller to fill.
    PromotionMapping& SetNewProductPromotionMapping(PromotionMapping mapping = {}) {
        return _productPromotionMapping = std::move(mapping);
    }
    bool IsPromotionProduct(std::string_view productId) const { return _productPromotionMapping.contains(productId); }
    /// The promotion that offers the product.
    PromotionPtr GetPromotionOf(std::string_view productId) const;
    PromotionPtr GetPromotionOf(const ProductData& product) const;
    /// Forgets the stored resolutions of promotions that the game data no longer schedules.
    void CleanupResolvedPromotions();
    void ForceSavePurchaseCountForProduct(const ScheduledPromotionData& promotion, const ProductData& product);

    bool IsPromotionActive(const PromotionPtr& promotion) const;
    /// Active, and with a display of that type.
    bool IsValidPromotion(const PromotionPtr& promotion, DisplayInfoType displayType) const;
    std::vector<PromotionPtr> GetActivePromotions() const;
    std::shared_ptr<PromotionData> GetPromotionData(std::string_view promotionId) const;
    PromotionPtr GetScheduledPromotionData(std::string_view promotionId) const;
    /// These three see only promotions that are valid for a shop widget.
    std::vector<PromotionPtr> FindPromotionsByGroupId(std::string_view promotionGroupId) const;
    PromotionPtr FindValidPromotionForWidget(const ShopWidgetData& shopWidgetData) const;
    bool IsAnyPromotionShopWidgetActive(PromotionShopWidgetType subType) const;
    std::shared_ptr<ShopPromotionDisplayData> GetPromotionDisplayDataBySubtypeForProduct(
        PromotionShopWidgetType type, std::string_view productId, std::string_view replacedProductId) const;
    /// Whether an active promotion offers one of the product's characters or boards.
    bool AreProductItemsInPromotion(const ProductData& product) const;
    bool ArePromotionProductsOwned(std::string_view promotionId) const;
    bool ArePromotionProductsOwned(const PromotionData& promotion) const;
    bool AllPromotionsInGroupOwned(std::string_view promotionGroupId) const;
    /// The one of highest priority that still has something to sell; the later one wins a tie.
    PromotionPtr GetActivePromotionByDisplayType(DisplayInfoType displayType) const;
    /// The season's crew bonuses of the characters and boards that the widget promotes.
    std::vector<std::shared_ptr<CrewBonusEntryData>> BonusEntriesForWidgetData(const ShopWidgetData& widget) const;

    Event<ProductPtr> PurchaseComplete;
    /// Not for prices in real money or ads.
    Event<ProductAcquiredEventData> ProductAcquiredWithCurrency;
    Event<> OnAllSocialMediaClaimed;

private:
    void CountStorePurchase();
    void CountPromotionPurchase(const ProductData& product);

    Log _logger{LogChannels::Engine("ShopManager", LogLevel::Error | LogLevel::Info)};
    PromotionMapping _productPromotionMapping;
};

}  // namespace Quarn::Corvane
