/*
 * Describes the shop as data: groups of products, layouts made of widgets, boosts and free gifts,
 * all reached from one root record. Products are shared by pointer, so one product can stand in
 * several groups and widgets at once. Groups can still gain products after reading, when live
 * events and promotions are applied.
 */
#pragma once

#include "content/data/product_data.h"
#include "content/data/scheduler_data.h"

namespace Quarn::Corvane {

struct ProductGroupData : Record {
    QUARN_RECORD(ProductGroupData, Record)

    std::string Id;
    std::string Name;
    std::string Subtitle;
    std::vector<std::shared_ptr<ProductData>> Products;

    /// Looks for that very object, not for its id.
    bool ContainsProduct(const std::shared_ptr<ProductData>& product) const;
};

QUARN_ENUM(ShopWidgetAction, Purchase, MultiplierPopup);

struct ShopWidgetData : Record {
    QUARN_RECORD(ShopWidgetData, Record)

    std::string Widget;
    std::string Text;
    std::string Description;
    std::string Tooltip;
    std::string Url;
    // The data need not give a product, so test for null before use.
    std::shared_ptr<ProductData> Product;
    std::string Promotion;
    std::string PromotionGroupId;
    // The default is Purchase, the first enumerator.
    ShopWidgetAction Action = {};
};

struct ShopLayoutData : Record {
    QUARN_RECORD(ShopLayoutData, Record)

    std::string Layout;
    std::string Identifier;
    std::vector<std::shared_ptr<ShopWidgetData>> Widgets;
};

struct BoostsData : Record {
    QUARN_RECORD(BoostsData, Record)

    std::shared_ptr<ProductGroupData> SingleUseGroup;
    // Each text key leads to its own list of products.
    OrderedMap<std::string, std::vector<std::shared_ptr<ProductData>>> Upgrades;
};

struct FreeStuffData : Record {
    QUARN_RECORD(FreeStuffData, Record)

    std::shared_ptr<TimeSlotData> WeeklyFacebookGiftTimeSlot;
    int FreeLootBoxTime = 0;
    int MaxAdLootBoxes = 0;
    std::vector<std::shared_ptr<RewardItemData>> AdditionalFacebookConnectRewards;
};

struct ShopData : Record {
    QUARN_RECORD(ShopData, Record)

    std::string ValuePacksGroupId;
    std::vector<std::shared_ptr<ProductGroupData>> Groups;
    std::vector<std::shared_ptr<ShopLayoutData>> ShopLayout;
    std::vector<std::shared_ptr<ShopLayoutData>> OffersLayout;
    std::shared_ptr<BoostsData> Boosts;
    std::shared_ptr<FreeStuffData> FreeStuff;

    // The getters for lists return references into this record, so they stay valid only as long as
    // it lives, and show later edits to it.
    const std::vector<std::shared_ptr<ProductGroupData>>& GetProductGroups() const { return Groups; }
    const std::vector<std::shared_ptr<ShopLayoutData>>& GetShopLayout() const { return ShopLayout; }
    const std::vector<std::shared_ptr<ShopLayoutData>>& GetOffersLayout() const { return OffersLayout; }
    std::shared_ptr<ProductGroupData> GetProductGroup(std::string_view id) const;
    // Looks the group up anew on each call, and gives what GetProductGroup gives when the id
    // matches no group.
    std::shared_ptr<ProductGroupData> GetValuePacksProductsGroup() const { return GetProductGroup(ValuePacksGroupId); }
};

}  // namespace Quarn::Corvane
