/*
 * Works out which sales of a scheduled promotion this player sees, with one strategy for each way
 * of choosing: all of them, one by occurrence, or one at random among things not yet owned. Each
 * pass empties the promotion's `ProductsData` and refills it through `TryAdd`, which also appends
 * valid sales to the shared list of active ones. Choices that must outlast the pass are stored in
 * the profile's shop model as a resolved instance, and later passes read it back to decide whether
 * to keep the offer or write a new one.
 */
#include "meta/economy/shop/promotion_strategies.h"

#include <algorithm>

#include "app/app_core.h"
#include "content/data/game_data.h"
#include "foundation/math/random.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/scheduling/time_slot_status.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

/// Seconds by which an offer may lie in the future and still hold, for a clock that was corrected a little.
constexpr double ClockTolerance = 60.0;

const Log& MetaLog() { return AppLegacyLoggers::Instance().Meta; }

const ResolvedPromotionInstance* StoredInstanceOf(const ScheduledPromotionData& promotion) {
    return CurrentProfile().Shop().GetResolvedPromotion(promotion.ID);
}

// The strategies differ in `replaceBefore`: the default one leaves it unset, the recurring one
// passes the start of the current occurrence, and the random one passes the latest possible time.
void SaveToProfile(const ScheduledPromotionData& promotion, DateTime replaceBefore = {}) {
    CurrentProfile().Shop().SaveResolvedPromotion(promotion, AppCore::Time().ClientTime(), replaceBefore);
}

/// The first stored product that one of the promotion's sales still matches, or null.
const ResolvedPromotionProduct* FindPreviousProduct(const ScheduledPromotionData& promotion) {
    const ResolvedPromotionInstance* stored = StoredInstanceOf(promotion);
    if (!stored) return nullptr;
    // The returned pointer leads into the stored instance, so callers have to be done with it
    // before they save a new choice for the promotion.
    for (const auto& [id, product] : stored->ProductsOffered) {
        if (promotion.PromotionData->FindSalesFromResolvedProduct(product)) return &product;
    }
    return nullptr;
}

// Needs a stored instance, which a non-null result of `FindPreviousProduct` guarantees. Only
// user-catered promotions expire here. With an `OfferFrequency` of 3600, ages of -30 and 3600
// seconds keep the offer, while -61 and 3601 end it.
bool IsOfferStillOpen(const ScheduledPromotionData& promotion) {
    const auto* catered = dynamic_cast<const UserCateredPromotionData*>(&promotion);
    if (!catered) return true;
    const double age = (AppCore::Time().ClientTime() - StoredInstanceOf(promotion)->OfferTime).TotalSeconds();
    return age >= -ClockTolerance && age <= catered->OfferFrequency;
}

void LinkNestedPromotion(SalesData& sale, const std::string& promotionId) {
    if (sale.NestedPromotionID.empty()) {
        return MetaLog().ErrorFormat(
            "Sales in {} should have a importFromPromotionID defined to use a RandomNotOwnedNestedPromotionStrategy "
            "type.",
            promotionId);
    }
    // The link is written into the sale itself, so later passes find it done and leave the sale
    // alone.
    if (sale.NestedPromotion) return;
    const auto nested = GameDataManager::Instance().Promotions()->GetPromotionData(sale.NestedPromotionID);
    if (!nested) {
        MetaLog().ErrorFormat("No promotion with id {} found to import for sales in {}.", sale.NestedPromotionID,
                              promotionId);
    } else if (nested->ProductSales.empty()) {
        MetaLog().ErrorFormat("Nested promotion {} has no product sales to import inside {}.", sale.NestedPromotionID,
                              promotionId);
    } else {
        sale.NestedPromotion = nested;
        // The sale takes over the product of the nested promotion's first sale. From here on it
        // can be looked up, tested for ownership and matched against the stored choice like an
        // ordinary sale.
        sale.ProductID = nested->ProductSales[0]->ProductID;
    }
}

}  // namespace

std::shared_ptr<DynamicProductData> FillTemplateProduct(const ProductData& product, const SalesData& sale) {
    auto copy = std::make_shared<DynamicProductData>(product);
    copy->Cost = sale.DiscountPrice;
    // Only the first item takes the sale's amount; further items keep the template's values, and a
    // template without items gets just the price.
    if (!copy->Items.empty()) copy->Items[0]->Value = sale.ItemAmount;
    return copy;
}

// Fills two lists under separate conditions. The product is listed whenever it exists, even if its
// sale is then turned down as invalid or is already among the active ones.
void AbstractPromotionStrategy::TryAdd(const std::shared_ptr<SalesData>& sale, ScheduledPromotionData& promotion,
                                       SalesList& activeSales) {
    const auto product = GetProduct(sale->ProductID);
    if (product && product->IsDynamic) {
        const auto copy = FillTemplateProduct(*product, *sale);
        // Ties the filled copy to the promotion it was made for, since the template alone does not
        // say which one that is.
        copy->ContainerPromotion = Shared(&promotion);
        promotion.PromotionData->ProductsData.push_back(copy);
    } else if (product) {
        promotion.PromotionData->ProductsData.push_back(product);
    } else if (sale->IsProductSale()) {
        MetaLog().ErrorFormat(" Trying to retrieve a ProductData from an unexisting/non-valid productId: {}",
                              sale->ProductID);
    }
    if (!sale->IsValidSale() || std::ranges::count(activeSales, sale) > 0) return;
    sale->TimeSlot = promotion.TimeSlotData;
    activeSales.push_back(sale);
}

bool AbstractPromotionStrategy::IsInstanceActive(const ScheduledPromotionData& promotion,
                                                 const ResolvedPromotionInstance* instance,
                                                 const TimeSlotStatus&) const {
    return instance && instance->TimeSlotId == promotion.TimeSlot;
}

// Storing is needed only if some sale has a purchase cap or an item amount; a promotion where both
// are 0 throughout is not written. While the stored instance is active it is left alone, which
// keeps its original offer time.
bool AbstractPromotionStrategy::ShouldSaveToProfile(const ScheduledPromotionData& promotion,
                                                    const TimeSlotStatus& status) const {
    const auto needsMemory = [](const auto& sale) { return sale->PurchaseCap > 0 || sale->ItemAmount > 0; };
    return std::ranges::any_of(promotion.PromotionData->ProductSales, needsMemory) &&
           !IsInstanceActive(promotion, StoredInstanceOf(promotion), status);
}

void DefaultPromotionStrategy::ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                                                   const TimeSlotStatus& status) {
    // Without this, every pass would add the same products once more.
    promotion.PromotionData->ProductsData.clear();
    for (const auto& sale : promotion.PromotionData->ProductSales) TryAdd(sale, promotion, activeSales);
    if (ShouldSaveToProfile(promotion, status)) SaveToProfile(promotion);
}

void RecurringPromotionStrategy::ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                                                     const TimeSlotStatus& status) {
    const SalesList& sales = promotion.PromotionData->ProductSales;
    // Has to come before the modulo below, which would otherwise divide by zero.
    if (sales.empty()) return;
    promotion.PromotionData->ProductsData.clear();
    // Goes round the sales in order. With three sales, occurrence 4 gives 4 % 3 = 1, the second
    // sale. A negative occurrence is raised to 0 first, because it would turn into a huge unsigned
    // number in the modulo with `size()`.
    TryAdd(sales[std::max(status.Occurrence, 0) % sales.size()], promotion, activeSales);
    if (ShouldSaveToProfile(promotion, status)) SaveToProfile(promotion, status.StartTime);
}

// The slot id stays the same from one occurrence to the next, so the offer time must also lie
// within the current one. Otherwise last time's instance would pass as active and the new one
// would not be saved.
bool RecurringPromotionStrategy::IsInstanceActive(const ScheduledPromotionData& promotion,
                                                  const ResolvedPromotionInstance* instance,
                                                  const TimeSlotStatus& status) const {
    return AbstractPromotionStrategy::IsInstanceActive(promotion, instance, status) &&
           status.Contains(instance->OfferTime);
}

// Keeps the stored choice while it is open and still matches a sale; otherwise it draws a new one
// and stores it. If the draw yields nothing, `ProductsData` stays empty and the stored choice is
// not touched.
void RandomNotOwnedPromotionStrategy::ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                                                          const TimeSlotStatus&) {
    promotion.PromotionData->ProductsData.clear();
    const ResolvedPromotionProduct* previous = FindPreviousProduct(promotion);
    if (previous && IsOfferStillOpen(promotion)) {
        // The lookup finds a sale, because `FindPreviousProduct` returns only a product for which
        // the same search succeeded.
        TryAdd(promotion.PromotionData->FindSalesFromResolvedProduct(*previous), promotion, activeSales);
    } else if (const std::shared_ptr<SalesData> sale = ChooseRandomNotOwned(promotion, previous)) {
        TryAdd(sale, promotion, activeSales);
        // A new choice always replaces the old one, or the next pass would draw yet another.
        SaveToProfile(promotion, DateTime::MaxValue());
    }
}

// Narrows the sales in three steps before the draw: those whose product offers something not
// owned, then those whose items are not in a promotion already, then without the previous choice.
std::shared_ptr<SalesData> RandomNotOwnedPromotionStrategy::ChooseRandomNotOwned(
    const ScheduledPromotionData& promotion, const ResolvedPromotionProduct* previous) const {
    const ShopManager& shop = AppManagers::Shop();
    SalesList candidates;
    SalesList preferred;
    for (const auto& sale : promotion.PromotionData->ProductSales) {
        if (!sale->IsProductSale()) MetaLog().Error("Empty product id found on sales for " + promotion.ID);
        const auto product = GetProduct(sale->ProductID);
        if (!product || !shop.HasNotOwnedItems(*product)) continue;
        candidates.push_back(sale);
        if (!shop.AreProductItemsInPromotion(*product)) preferred.push_back(sale);
    }
    // The second condition is only a preference. If every candidate's items are in some promotion,
    // all candidates stay in the draw rather than leaving the promotion empty.
    if (!preferred.empty()) candidates = std::move(preferred);

    // Avoids offering the same thing twice running, but only if another candidate remains: of two,
    // the other one is certain, while a single one may repeat. The test comes after the narrowing,
    // so a lone preferred sale is kept even if it was the previous one. A dynamic previous product
    // is not excluded.
    if (previous && !previous->IsDynamicProduct() && candidates.size() >= 2) {
        const auto repeat =
            std::ranges::find_if(candidates, [&](const auto& sale) { return previous->MatchesSale(*sale); });
        if (repeat != candidates.end()) candidates.erase(repeat);
    }
    return _random.WeightedElement(candidates);
}

void RandomNotOwnedNestedPromotionStrategy::ResolveProductSales(ScheduledPromotionData& promotion,
                                                                SalesList& activeSales, const TimeSlotStatus& status) {
    // All sales are linked before the base class runs, because both the match with the stored
    // choice and the draw depend on the product ids that linking fills in.
    for (const auto& sale : promotion.PromotionData->ProductSales) LinkNestedPromotion(*sale, promotion.ID);
    RandomNotOwnedPromotionStrategy::ResolveProductSales(promotion, activeSales, status);
}

void RandomNotOwnedNestedPromotionStrategy::TryAdd(const std::shared_ptr<SalesData>& sale,
                                                   ScheduledPromotionData& promotion, SalesList& activeSales) {
    // The base class's `ResolveProductSales` reaches this override through the virtual call, and
    // only for the sale it settled on. So just that sale's nested promotion lends its visuals.
    RandomNotOwnedPromotionStrategy::TryAdd(sale, promotion, activeSales);
    if (sale->NestedPromotion) promotion.PromotionData->ImportVisuals(*sale->NestedPromotion);
}

}  // namespace Quarn::Corvane
