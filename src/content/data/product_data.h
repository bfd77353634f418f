#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_placement_options_id.h"
#include "content/data/reward_data.h"
#include "engine/core/ordered_map.h"

namespace Quarn::Corvane {

struct LootBoxData;
struct ProductData;
struct SalesData;
struct ScheduledPromotionData;

QUARN_ENUM(ProductType, CurrencyPack, LootBox, Character, Hoverboard, City, Upgrade, Bundle, Powerup, SeasonHuntToken);
QUARN_ENUM(ProductOrigin, Default, Promotion, PromotionBundle, Event);
QUARN_ENUM(DiscountType, NoDiscount, DiscountPercentage, DiscountPrice);

/// What a running sale has done to a product.
struct ProductSalesInfo {
    std::string SaleTimeSlotID;
    std::shared_ptr<ProductData> ReplacedProduct;
    std::shared_ptr<Currency> ReplacedPrice;
    float Discount = 0.0f;  ///< The share that is paid, or the amount of the replaced price.
    Corvane::DiscountType DiscountType = {};
};

struct ProductData : Record {
    QUARN_RECORD(ProductData, Record)

    std::string Id;
    Corvane::ProductType ProductType = {};
    std::string Name;
    std::string Description;
    std::string Icon;
    bool IsDynamic = false;  ///< A template, whose price and amount a promotion supplies.
    std::shared_ptr<Currency> Cost;
    std::shared_ptr<Currency> AlternativeCost;
    bool CanOnlyBeBoughtOnce = false;
    std::vector<std::shared_ptr<RewardItemData>> Items;
    std::shared_ptr<Corvane::ProductSalesInfo> ProductSalesInfo;  ///< Set while a sale applies.
    ProductOrigin Origin = {};

    /// A bundle's first item, else the first that matches the product's type; may be null.
    std::shared_ptr<RewardItemData> GetMainItem() const;
    bool MatchesProductType(RewardType rewardType) const;
    /// At least 1, or 0 without a main item.
    int GetMainQuantity() const;
    bool IsFree() const;
    bool IsConsumableType() const;
    bool ContainsNonConsumable() const;
    bool ContainsItemOfType(RewardType type) const;
    bool ContainsItem(const RewardItemData& item) const;
    /// Nothing unless this is a bundle.
    std::optional<std::vector<std::shared_ptr<RewardItemData>>> GetConsumablesInBundle() const;
    std::shared_ptr<LootBoxData> GetAssociatedLootBox() const;
    bool IsBuyableWith(CurrencyType currencyType) const;
    bool IsBuyableWithoutAds() const;
    AdPlacementOptionsId GetAdPlacement() const;
    bool IsCharacterTokenPack() const;
    /// Takes the other's type, id, texts, icon, cost and items; the cost and the items are then shared.
    void OverwriteProductContent(const ProductData& other);
    virtual bool MatchesSale(const SalesData& sale) const;
};

/// A promotion's own copy of a template product.
struct DynamicProductData : ProductData {
    QUARN_RECORD(DynamicProductData, ProductData)

    DynamicProductData() = default;
    /// Shares the template's prices and clones its items.
    explicit DynamicProductData(const ProductData& product);

    /// Weak, because the promotion owns its products.
    std::weak_ptr<ScheduledPromotionData> ContainerPromotion;

    bool MatchesSale(const SalesData& sale) const override;
};

QUARN_ENUM(ModifierExpirationStrategy, None, Time, CurrentSeason, CurrentSeasonOrTime);
QUARN_ENUM(ModifierType, RunMultiplier, GlobalMultiplier, RunAdder, GlobalAdder);
QUARN_ENUM(ModifierSubType, Coin, Key, SeasonToken, ScoreMultiplier);

struct ModifierData : Record {
    QUARN_RECORD(ModifierData, Record)

    std::string ID;
    Corvane::ModifierType ModifierType = {};
    Corvane::ModifierSubType ModifierSubType = {};
    float Value = 0.0f;
};

struct ProductModifier : Record {
    QUARN_RECORD(ProductModifier, Record)

    std::string ID;
    ModifierExpirationStrategy ExpirationStrategy = {};
    int Duration = 0;
    std::vector<std::shared_ptr<ModifierData>> Modifiers;

    /// Both are sums, and 0 without such a modifier.
    float GetTotalMultipliedModifier(ModifierSubType subType, bool alsoGlobal) const;
    float GetTotalAddedModifier(ModifierSubType subType, bool alsoGlobal) const;
};

/// The look of a pack whose amount lies between `Min` and `Max`.
struct CurrencyPackVisualData : Record {
    QUARN_RECORD(CurrencyPackVisualData, Record)

    std::string IconId;
    std::string ModelId;
    int Min = 0;
    int Max = 0;
};

struct CurrencyPackVisualsCollection : Record {
    QUARN_RECORD(CurrencyPackVisualsCollection, Record)

    std::string ID;
    std::string IconId;
    std::vector<std::shared_ptr<CurrencyPackVisualData>> Packs;
};

struct ProductDataCollection : Record {
    QUARN_RECORD(ProductDataCollection, Record)

    OrderedMap<std::string, std::shared_ptr<ProductData>> Products;
    OrderedMap<std::string, std::shared_ptr<ProductModifier>> Modifiers;
    OrderedMap<std::string, std::shared_ptr<CurrencyPackVisualsCollection>> CurrencyPackVisuals;

    std::shared_ptr<ProductData> GetProduct(std::string_view id) const;
    /// Leaves products that are present as they are.
    void AddProductsData(const std::vector<std::shared_ptr<ProductData>>& products);
};

}  // namespace Quarn::Corvane
