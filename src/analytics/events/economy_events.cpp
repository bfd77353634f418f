/*
 * Builds the events for currency, unlocked items, boxes, promo codes and trial offers. Simple
 * events turn their arguments into parameters after Clear(), and the product form of
 * CurrencySpentEvent takes a product apart before calling the general form. Trial offers share one
 * Configure, which asks the subclass for the offered item and popup id and the shop for the local
 * price. Products without a cost or main item are handled by two helpers that supply default
 * values.
 */
#include "analytics/events/economy_events.h"

#include "app/app_managers.h"
#include "content/data/product_data.h"
#include "meta/economy/shop/iap_manager.h"

namespace Quarn::Corvane {
namespace {

// How many earlier screens to ask for, to show what led the player to spend.
constexpr int ScreensBeforeSpending = 3;

// Gives a default Currency when the product has no cost, so callers can read its fields without a
// check.
Currency CostOf(const ProductData& product) { return product.Cost ? *product.Cost : Currency(); }

// Gives a default item when there is no main item; the id taken from it is then whatever a default
// item yields.
RewardItemData MainItemOf(const ProductData& product) {
    const auto item = product.GetMainItem();
    return item ? *item : RewardItemData();
}

}  // namespace

// The balance is sent as currency_balance_after, so callers must take the cost off before they
// pass it. Nothing is subtracted here: from 500 coins, a cost of 200 needs a balance of 300.
AnalyticsDataEvent& CurrencySpentEvent::Configure(CurrencyType currencyType, int cost, int currentBalance,
                                                  std::string_view productType, std::string_view productId,
                                                  int quantity) {
    return Clear()
        .AddParameter("currency_type", GetCurrencyTypeDescription(currencyType))
        .AddParameter("currency_spent", cost)
        .AddParameter("currency_balance_after", currentBalance)
        .AddParameter("screens_before", GetScreenNumbersBefore(ScreensBeforeSpending))
        .AddParameter("product_type", productType)
        .AddParameter("product_id", productId)
        .AddParameter("item_quantity", quantity);
}

// Reads the currency and amount from one copy of the cost, so they belong together. The same rule
// for the balance applies.
AnalyticsDataEvent& CurrencySpentEvent::Configure(const ProductData& productData, int currentBalance) {
    const Currency cost = CostOf(productData);
    return Configure(cost.CurrencyType, cost.Value, currentBalance, GetAnalyticsProductTypeDescription(productData),
                     productData.Id, productData.GetMainQuantity());
}

// The total must already include the amount, since it too is sent as the balance afterwards.
AnalyticsDataEvent& CurrencyReceivedEvent::Configure(CurrencyType currency, int amount, RewardOrigin source,
                                                     int ownedTotal) {
    return Clear()
        .AddParameter("currency_type", GetCurrencyTypeDescription(currency))
        .AddParameter("currency_received", amount)
        .AddParameter("currency_balance_after", ownedTotal)
        .AddParameter("source", source);
}

AnalyticsDataEvent& PermanentlyUnlockedEvent::Configure(AnalyticsProductType type, std::string_view itemId,
                                                        RewardOrigin origin) {
    return Clear().AddParameter("item_type", type).AddParameter("item_id", itemId).AddParameter("source", origin);
}

// Pickup is reported as Run, so boxes from either origin are counted under one source; other
// origins pass unchanged.
AnalyticsDataEvent& BoxOpenedEvent::Configure(std::string_view id, RewardOrigin origin) {
    if (origin == RewardOrigin::Pickup) origin = RewardOrigin::Run;
    return Clear().AddParameter("box_type", id).AddParameter("source", origin);
}

AnalyticsDataEvent& PromoCodeRedeemedEvent::Configure(std::string_view promoCode) {
    return Clear().AddParameter("promocode", promoCode);
}

// The two extra names become parameter keys in Configure, which lets boards and characters share
// its code.
TryItemEvent::TryItemEvent(std::string name, std::string offeredEventName, std::string claimedEventName)
    : AnalyticsDataEvent(std::move(name)),
      _offeredEventName(std::move(offeredEventName)),
      _claimedEventName(std::move(claimedEventName)) {}

// For a declined board offer in the advert popup this gives popup_id "Board_trial_ad", the board's
// id under board_offered and false under board_claimed.
AnalyticsDataEvent& TryItemEvent::Configure(bool isPurchasePopup, bool didAccept, const ProductData& referenceProduct,
                                            const ProductData& discountProduct) {
    Clear()
        .AddParameter("game_no", TotalRuns())
        .AddParameter("popup_id", GetPopupId(isPurchasePopup))
        .AddParameter(_offeredEventName, GetOfferedItem(discountProduct))
        .AddParameter(_claimedEventName, didAccept);
    // The discounted price comes from the shop's entry for the product's IAPId. If the shop
    // returns none, both keys are still sent, as "N/A", so the event keeps the same set of
    // parameters.
    if (const StoreProduct* offer = AppManagers::IAP().GetProduct(CostOf(discountProduct).IAPId)) {
        AddParameter("purchase_discounted_currency", offer->isoCurrencyCode);
        AddParameter("purchase_discounted_value_local", offer->localizedPrice);
    } else {
        AddParameter("purchase_discounted_currency", "N/A");
        AddParameter("purchase_discounted_value_local", "N/A");
    }
    // The full price comes from the product data and not from the shop, so it is in the product's
    // own currency type.
    const Currency fullPrice = CostOf(referenceProduct);
    return AddParameter("purchase_full_type", GetCurrencyTypeDescription(fullPrice.CurrencyType))
        .AddParameter("purchase_full_price", fullPrice.Value);
}

std::string TryBoardEvent::GetOfferedItem(const ProductData& product) const {
    return MainItemOf(product).GetBoardUpgradeId().ToString();
}

// Tells the purchase popup from the advert popup; the texts are part of the recorded data.
std::string_view TryBoardEvent::GetPopupId(bool isPurchasePopup) const {
    return isPurchasePopup ? "Board_trial_iap" : "Board_trial_ad";
}

// Differs from the board version in reading the outfit id from the main item.
std::string TryCharacterEvent::GetOfferedItem(const ProductData& product) const {
    return MainItemOf(product).GetCharacterOutfitId().ToString();
}

std::string_view TryCharacterEvent::GetPopupId(bool isPurchasePopup) const {
    return isPurchasePopup ? "Character_trial_iap" : "Character_trial_ad";
}

}  // namespace Quarn::Corvane
