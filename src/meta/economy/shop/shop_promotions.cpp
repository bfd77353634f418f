/*
 * Finds the promotions that are running, judges whether they still have something to sell, and
 * counts purchases against them. Searches walk the game data's scheduled list and ask the current
 * progression link whether a time slot is happening, so each call works out its result afresh.
 * Counts live in the profile's shop model: a purchase first tries a plain increment, and if that
 * fails for a capped product, the stored record is created. The ownership check reads those counts
 * back, and the search by display type uses it to pass over sold-out promotions.
 */
#include <algorithm>

#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "content/data/shop_data.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/progression_link.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

using PromotionPtr = ShopManager::PromotionPtr;

std::shared_ptr<PromotionDataCollection> Promotions() { return GameDataManager::Instance().Promotions(); }

TimeSlotStatus StatusOf(const ScheduledPromotionData& promotion) {
    return ProgressionLink::Current().GetTimeSlotStatus(promotion.TimeSlotData);
}

// Keeps the order of the game data's list, which matters to callers that take the first match.
template <class Predicate>
std::vector<PromotionPtr> PromotionsWhere(Predicate predicate) {
    std::vector<PromotionPtr> found;
    std::ranges::copy_if(Promotions()->AllPromotions, std::back_inserter(found), predicate);
    return found;
}

}  // namespace

PromotionPtr ShopManager::GetPromotionOf(std::string_view productId) const {
    const auto mapped = _productPromotionMapping.find(productId);
    return mapped == _productPromotionMapping.end() ? nullptr
                                                    : Promotions()->GetScheduledDataPromotion(mapped->second, true);
}

PromotionPtr ShopManager::GetPromotionOf(const ProductData& product) const {
    const auto* copy = dynamic_cast<const DynamicProductData*>(&product);
    // The link to the container is weak and may have expired; then, as for products that are not
    // dynamic copies, the id mapping decides.
    const PromotionPtr container = copy ? copy->ContainerPromotion.lock() : nullptr;
    return container ? container : GetPromotionOf(product.Id);
}

void ShopManager::CleanupResolvedPromotions() {
    ShopModel& shop = CurrentProfile().Shop();
    std::vector<std::string> ids = shop.ResolvedPromotions.Keys();
    // The ids left after the erase are the ones to delete. Being scheduled is enough to stay, so a
    // promotion whose time slot is not happening keeps its stored counts.
    std::erase_if(ids, [this](const std::string& id) { return GetScheduledPromotionData(id) != nullptr; });
    shop.DeleteResolvedPromotions(ids);
}

void ShopManager::CountPromotionPurchase(const ProductData& product) {
    const PromotionPtr promotion = GetPromotionOf(product);
    // If the increment fails, a record is made for capped products alone, since
    // ArePromotionProductsOwned compares counts with positive caps and does not read them
    // otherwise.
    if (!promotion || CurrentProfile().Shop().IncrementPurchaseCount(*promotion, product)) return;
    if (promotion->PromotionData->GetPurchaseCapForProduct(product) > 0) {
        ForceSavePurchaseCountForProduct(*promotion, product);
    }
}

void ShopManager::ForceSavePurchaseCountForProduct(const ScheduledPromotionData& promotion,
                                                   const ProductData& product) {
    ShopModel& shop = CurrentProfile().Shop();
    // A stored instance is newer than the start of its occurrence, so saving again would drop its counts.
    if (!shop.GetResolvedPromotion(promotion.ID)) shop.SaveResolvedPromotion(promotion, StatusOf(promotion).StartTime);
    shop.AddProductToResolvedPromotion(promotion, product);
    shop.IncrementPurchaseCount(promotion, product);
}

// The null checks must come before the time slot is read. They also let users of
// GetActivePromotions and FindPromotionsByGroupId reach PromotionData without testing it again.
bool ShopManager::IsPromotionActive(const PromotionPtr& promotion) const {
    return promotion && promotion->PromotionData && StatusOf(*promotion).Happening;
}

bool ShopManager::IsValidPromotion(const PromotionPtr& promotion, DisplayInfoType displayType) const {
    return IsPromotionActive(promotion) && promotion->PromotionData->GetDisplayOfType(displayType);
}

std::vector<PromotionPtr> ShopManager::GetActivePromotions() const {
    return PromotionsWhere([this](const PromotionPtr& promotion) { return IsPromotionActive(promotion); });
}

std::shared_ptr<PromotionData> ShopManager::GetPromotionData(std::string_view promotionId) const {
    return Promotions()->GetPromotionData(promotionId);
}

PromotionPtr ShopManager::GetScheduledPromotionData(std::string_view promotionId) const {
    return Promotions()->GetScheduledDataPromotion(promotionId);
}

std::vector<PromotionPtr> ShopManager::FindPromotionsByGroupId(std::string_view promotionGroupId) const {
    return PromotionsWhere([&](const PromotionPtr& promotion) {
        return IsValidPromotion(promotion, DisplayInfoType::ShopWidget) &&
               promotion->PromotionGroupID == promotionGroupId;
    });
}

PromotionPtr ShopManager::FindValidPromotionForWidget(const ShopWidgetData& shopWidgetData) const {
    for (const PromotionPtr& promotion : Promotions()->AllPromotions) {
        const bool isValid = IsValidPromotion(promotion, DisplayInfoType::ShopWidget);
        // The first match in list order wins; Priority plays no part here, unlike in
        // GetActivePromotionByDisplayType.
        if (isValid && promotion->MatchesId(shopWidgetData.Promotion)) return promotion;
    }
    return nullptr;
}

bool ShopManager::IsAnyPromotionShopWidgetActive(PromotionShopWidgetType subType) const {
    return std::ranges::any_of(GetActivePromotions(), [subType](const PromotionPtr& promotion) {
        return promotion->PromotionData->GetShopDisplayDataBySubtype(subType) != nullptr;
    });
}

std::shared_ptr<ShopPromotionDisplayData> ShopManager::GetPromotionDisplayDataBySubtypeForProduct(
    PromotionShopWidgetType type, std::string_view productId, std::string_view replacedProductId) const {
    const auto isOfProduct = [&](const std::shared_ptr<SalesData>& sale) {
        return sale->ProductID == productId && sale->ReplacementProductID == replacedProductId;
    };
    for (const PromotionPtr& promotion : GetActivePromotions()) {
        auto display = promotion->PromotionData->GetShopDisplayDataBySubtype(type);
        // Display and sale must belong to the same promotion, and one sale must match both ids.
        if (display && std::ranges::any_of(promotion->PromotionData->ProductSales, isOfProduct)) return display;
    }
    return nullptr;
}

bool ShopManager::AreProductItemsInPromotion(const ProductData& product) const {
    return std::ranges::any_of(GetActivePromotions(), [&](const PromotionPtr& promotion) {
        return promotion->IsPromotingAnyNonConsumables(product.Items);
    });
}

bool ShopManager::ArePromotionProductsOwned(std::string_view promotionId) const {
    const std::shared_ptr<PromotionData> promotion = GetPromotionData(promotionId);
    return promotion && ArePromotionProductsOwned(*promotion);
}

bool ShopManager::ArePromotionProductsOwned(const PromotionData& promotion) const {
    if (promotion.ProductSales.empty()) return false;
    if (promotion.ProductsData.empty()) {
        _logger.ErrorFormat("None product added to Promotion {}", promotion.ID);
        return false;
    }
    // Once a capped product is sold out, the uncapped ones after it no longer keep the promotion on show.
    bool isCapReached = false;
    for (const ProductPtr& product : promotion.ProductsData) {
        const bool isSingleBundle = product->ProductType == ProductType::Bundle && product->CanOnlyBeBoughtOnce;
        if (isSingleBundle && CurrentProfile().Wallet().OwnsProduct(product->Id)) continue;
        // A product with a non-consumable is judged by ownership, whatever its cap; the cap counts
        // for purely consumable ones.
        const int cap = product->ContainsNonConsumable() ? 0 : promotion.GetPurchaseCapForProduct(*product);
        if (cap > 0) {
            // With a cap of 3, a count of 2 returns false at once, while a count of 3 sets the
            // flag. List order matters: an uncapped product with unowned items gives false when it
            // stands before the sold-out one, but is passed over when it stands after.
            if (CurrentProfile().Shop().GetPurchaseCount(promotion.ID, *product) < cap) return false;
            isCapReached = true;
        } else if (!isCapReached && HasNotOwnedItems(*product)) {
            return false;
        }
    }
    return true;
}

// A group without a valid shop widget promotion gives true, because all_of holds for an empty
// list.
bool ShopManager::AllPromotionsInGroupOwned(std::string_view promotionGroupId) const {
    return std::ranges::all_of(FindPromotionsByGroupId(promotionGroupId), [this](const PromotionPtr& promotion) {
        return ArePromotionProductsOwned(*promotion->PromotionData);
    });
}

PromotionPtr ShopManager::GetActivePromotionByDisplayType(DisplayInfoType displayType) const {
    PromotionPtr best;
    int bestPriority = 0;
    for (const PromotionPtr& promotion : Promotions()->AllPromotions) {
        // Data found by id serves the checks but is not stored in the promotion, so the one
        // returned can still have a null PromotionData.
        const auto data = promotion->PromotionData ? promotion->PromotionData : GetPromotionData(promotion->ID);
        // Only a lower priority is rejected, so an equal one goes on to replace the best. As
        // bestPriority starts at 0, a negative priority is never chosen.
        if (!data || data->Priority < bestPriority || !data->GetDisplayOfType(displayType)) continue;
        if (!RequirementsFactory::Validate(data->Requirements) || !StatusOf(*promotion).Happening) continue;
        if (ArePromotionProductsOwned(*data)) continue;
        best = promotion;
        // Raised after the other checks have passed, so a sold-out promotion of priority 5 does
        // not hide one of priority 3 that still sells.
        bestPriority = data->Priority;
    }
    return best;
}

std::vector<std::shared_ptr<CrewBonusEntryData>> ShopManager::BonusEntriesForWidgetData(
    const ShopWidgetData& widget) const {
    std::vector<std::shared_ptr<CrewBonusEntryData>> entries;
    const std::shared_ptr<CrewBonusData> crew = ProgressionLink::Current().GetSeason().crewBonus;
    if (!crew) return entries;
    for (const PromotionPtr& promotion : FindPromotionsByGroupId(widget.PromotionGroupId)) {
        for (const ProductPtr& product : promotion->PromotionData->ProductsData) {
            const RewardPtr item = product->GetMainItem();
            std::shared_ptr<CrewBonusEntryData> entry;
            // The product's type picks the lookup, so a bundle adds nothing even if its main item
            // is a character. Duplicates are not removed: an item promoted twice is looked up
            // twice and can be listed twice.
            if (item && product->ProductType == ProductType::Character) entry = crew->BonusEntryForCharacter(item->ID);
            if (item && product->ProductType == ProductType::Hoverboard) entry = crew->BonusEntryForBoard(item->ID);
            if (entry && entry->Bonus >= 1) entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace Quarn::Corvane
