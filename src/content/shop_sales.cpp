/*
 * Edits the shop's products and groups in place: it lists promoted products in their groups and
 * applies sales to prices or contents. ProcessShopSales finds the products of each sale, and
 * ApplyIndividualSale picks one kind of discount for each. The ProductSalesInfo that a sale leaves
 * on a product also marks it as taken, so the order of the sales decides which one wins.
 */
#include "content/shop_sales.h"

#include <algorithm>
#include <cmath>

#include "content/data/game_data.h"
#include "content/data/promotion_data.h"
#include "engine/core/log.h"

namespace Quarn::Corvane {
namespace {

ProductSalesInfo& MarkOnSale(ProductData& product, const SalesData& sale) {
    product.ProductSalesInfo = std::make_shared<ProductSalesInfo>();
    // A sale without a time slot leaves the slot's id at its default.
    if (sale.TimeSlot) product.ProductSalesInfo->SaleTimeSlotID = sale.TimeSlot->ID;
    return *product.ProductSalesInfo;
}

void ApplyDiscountPrice(ProductData& product, const SalesData& sale) {
    // Each product of a group has a store id of its own, so it needs a price of its own.
    const auto price = std::make_shared<Currency>(*sale.DiscountPrice);
    // A price without a store id borrows the product's. If it is a store price and the product has
    // no id either, the sale is dropped before the product is marked, so a later sale can still
    // apply.
    if (price->IAPId.empty()) {
        const bool hasStoreId = !product.Cost->IAPId.empty();
        if (price->IsIAP() && !hasStoreId) return;
        price->IAPId = product.Cost->IAPId;
        if (hasStoreId && !price->IsIAP()) price->IAPType = product.Cost->IAPType;
    }
    ProductSalesInfo& info = MarkOnSale(product, sale);
    info.DiscountType = DiscountType::DiscountPrice;
    // The old value must be read before the exchange below puts the new price in its place.
    info.Discount = static_cast<float>(product.Cost->Value);
    info.ReplacedPrice = std::exchange(product.Cost, price);
}

void ApplyPercentage(ProductData& product, const SalesData& sale) {
    ProductSalesInfo& info = MarkOnSale(product, sale);
    info.DiscountType = DiscountType::DiscountPercentage;
    info.Discount = sale.DiscountPercentage;
    info.ReplacedPrice = product.Cost;
    // The percentage is the share of the price that stays, rounded down: 0.75 of 99 is 74.25, so
    // the price becomes 74.
    product.Cost->Value =
        static_cast<int>(std::floor(sale.DiscountPercentage * static_cast<float>(product.Cost->Value)));
}

void ApplyReplacement(ProductData& product, const SalesData& sale) {
    // The old content is copied first, because the overwrite at the end replaces it.
    const auto replaced = std::make_shared<ProductData>();
    replaced->OverwriteProductContent(product);
    MarkOnSale(product, sale).ReplacedProduct = replaced;
    product.OverwriteProductContent(*sale.ReplacementProduct);
}

void ApplyIndividualSale(const std::shared_ptr<ProductData>& product, const SalesData& sale) {
    // A product that already has sales info keeps its first sale. Null is accepted, so callers can
    // pass on a failed lookup.
    if (!product || !product->Cost || product->ProductSalesInfo || product->IsDynamic) return;
    if (sale.DiscountPrice) {
        ApplyDiscountPrice(*product, sale);
    } else if (sale.DiscountPercentage > 0.0f && !product->Cost->IsIAP()) {
        ApplyPercentage(*product, sale);
    } else if (sale.ReplacementProduct) {
        ApplyReplacement(*product, sale);
    }
}

}  // namespace

void ShopSales::AddProductToGroup(const std::shared_ptr<ProductData>& product, ProductGroupData& group,
                                  ProductOrigin origin) {
    if (group.ContainsProduct(product)) {
        EngineLog::Warning(
            "GameData",
            "DataProcessing - Promotions - attempting to add product {} but it's already added to group {}!!",
            product->Id, group.Id);
        return;
    }
    group.Products.push_back(product);
    product->Origin = origin;
}

void ShopSales::AddPromotedProduct(const std::shared_ptr<ProductData>& product, const ShopData& shop) {
    const bool isBundle = product->ProductType == ProductType::Bundle;
    const auto addTo = [&](const char* groupId, RewardType type) {
        // A bundle with both a character and a board passes both calls and is listed in both
        // groups.
        if (isBundle ? !product->ContainsItemOfType(type) : !product->MatchesProductType(type)) return;
        if (const auto group = shop.GetProductGroup(groupId)) {
            AddProductToGroup(product, *group, isBundle ? ProductOrigin::PromotionBundle : ProductOrigin::Promotion);
        } else if (isBundle) {
            EngineLog::Error("GameData", "The shop has no group {} for the promoted bundle {}.", groupId, product->Id);
        }
    };
    addTo("characters", RewardType::Character);
    addTo("boards", RewardType::Hoverboard);
}

void ShopSales::ProcessShopSales(const CorvaneGameData& gameData, std::vector<std::shared_ptr<SalesData>> sales) {
    // The partition keeps the order within both halves: group A, product P, product Q becomes P,
    // Q, A. As the first sale wins, P keeps its own sale even if it is in group A.
    std::ranges::stable_partition(sales, &SalesData::IsProductSale);
    for (const auto& sale : sales) {
        if (sale->IsProductSale()) {
            sale->ReplacementProduct = gameData.Products->GetProduct(sale->ReplacementProductID);
            ApplyIndividualSale(gameData.Products->GetProduct(sale->ProductID), *sale);
        } else if (const auto group =
                       sale->IsGroupSale() ? gameData.Shop->GetProductGroup(sale->ProductGroupID) : nullptr) {
            for (const auto& product : group->Products) ApplyIndividualSale(product, *sale);
        }
    }
}

}  // namespace Quarn::Corvane
