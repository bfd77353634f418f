/*
 * Runs real-money purchases between the platform store and the profile. Once a profile loads, it
 * fetches prices for the store ids in the game data, grants payments that the store still holds
 * unfinished, and restores what is owned for good. A new payment and a late one both pass through
 * `Grant`, which records the transaction id in the shop model and hands the product to
 * `ShopManager`. Only after a save of that model does `OnModelSaved` tell the store to finish the
 * recorded transactions, so recording, saving and finishing have to stay in this order.
 */
#include "meta/economy/shop/iap_manager.h"

#include <algorithm>

#include "content/data/game_data.h"
#include "engine/core/services.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/shop/promotion_strategies.h"
#include "meta/economy/shop/shop_manager.h"
#include "platform/standins/stand_in_store.h"
#include "profile/profile_manager.h"
#include "ui/framework/navigation/view_config_library.h"

namespace Quarn::Corvane {
namespace {

// Gathers the ids from both product costs and sale prices, because a dynamic product is paid for
// under the id of its sale. An id shared by several of them is asked for once.
std::vector<std::string> StoreIdsInGameData() {
    std::vector<std::string> ids;
    const auto add = [&ids](const std::shared_ptr<Currency>& price) {
        if (price && !price->IAPId.empty() && std::ranges::count(ids, price->IAPId) == 0) ids.push_back(price->IAPId);
    };
    const GameDataManager& data = GameDataManager::Instance();
    for (const auto& [id, product] : data.Products()->Products) add(product->Cost);
    for (const auto& promotion : data.Promotions()->Promotions) {
        for (const auto& sale : promotion->ProductSales) add(sale->DiscountPrice);
    }
    return ids;
}

/// The game data's product that a payment was for, priced as it was paid; null when there is none any more.
ProductPtr ProductOf(const StoreTransaction& transaction) {
    // The payload is the product id that `Purchase` sent along with the payment, whereas
    // `productId` is the store's id of the price.
    const ProductPtr product = GameDataManager::Instance().Products()->GetProduct(transaction.payload);
    // A template has no price or amount of its own sale, so the sale has to be found again by the
    // store id that was paid and by the template's id. With any other product, the id alone is
    // enough.
    if (!product || !product->IsDynamic) return product;
    for (const auto& promotion : GameDataManager::Instance().Promotions()->Promotions) {
        for (const auto& sale : promotion->ProductSales) {
            const bool hasPrice = sale->DiscountPrice && sale->DiscountPrice->IAPId == transaction.productId;
            if (hasPrice && sale->ProductID == product->Id) return FillTemplateProduct(*product, *sale);
        }
    }
    return nullptr;
}

/// Puts the stand-in's question into one of the game's dialogs. Closing that in any other way declines.
Task<bool> AskInDialog(std::string title, std::string message) {
    const std::optional<UIDialogWindowResult> answer = co_await ViewConfigLibrary::AskInDialog(
        UIDialogWindowStateInfo::AsChoice(std::move(title), std::move(message), UIDialogWindowHelper::DefaultYesText(),
                                          UIDialogWindowHelper::DefaultNoText(), true, UIDialogWindowResult::Negative));
    co_return answer == UIDialogWindowResult::Positive;
}

}  // namespace

IAPManager& AppManagers::IAP() { return Service<IAPManager>(); }

void IAPManager::Initialize() {
    auto* standIn = dynamic_cast<StandInStore*>(&Store::Current());
    if (standIn && !standIn->confirm) standIn->confirm = AskInDialog;
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &IAPManager::Connect);
}

Task<> IAPManager::Connect() {
    _products = co_await Store::Current().FetchProducts(StoreIdsInGameData());
    Store::Current().OnDeferredPaid.AddListener(this, &IAPManager::GrantUnfinished);
    AppManagers::Profiles().OnModelSaved.AddListener(this, &IAPManager::OnModelSaved);
    // Unfinished payments go first. One that is also listed as owned then gets the full purchase
    // handling, and `RestorePurchases` finds it owned and skips it. The other way round, the
    // product would already be in the wallet when its payment is granted.
    GrantUnfinished();
    RestorePurchases();
    OnProductFetched.Raise();
}

const StoreProduct* IAPManager::GetProduct(std::string_view iapId) const {
    // The result points into `_products`, so it must not be kept across a `Connect`, which
    // replaces the list.
    const auto found = std::ranges::find(_products, iapId, &StoreProduct::id);
    return found == _products.end() ? nullptr : &*found;
}

std::string IAPManager::GetPriceText(const Currency& price) const {
    const StoreProduct* product = GetProduct(price.IAPId);
    return product ? product->priceText : std::string();
}

Task<PurchaseEventData> IAPManager::Purchase(ProductPtr product) {
    const Currency& price = *product->Cost;
    if (!AreProductsLoaded()) co_return PurchaseEventData::BuildFailure(product, PurchaseError::StoreUnavailable);
    if (!GetProduct(price.IAPId)) co_return PurchaseEventData::BuildFailure(product, PurchaseError::ProductNotFound);

    const StoreReply reply = co_await Store::Current().Purchase({
        .productId = price.IAPId,
        .title = AppManagers::Localization().GetString(product->Name),
        .payload = product->Id,
        .isConsumable = price.IAPType != IAPType::NonConsumable,
    });
    switch (reply.outcome) {
        case StoreOutcome::Paid:
            // The return value is not needed here: if this transaction was granted before, the
            // player has still paid and is shown a success.
            Grant(reply.transaction, product);
            co_return PurchaseEventData::BuildSuccess(product);
        // Nothing is granted yet. When the payment comes through, `OnDeferredPaid` leads to
        // `GrantUnfinished`.
        case StoreOutcome::Deferred:
            co_return PurchaseEventData::BuildDeferred(product);
        case StoreOutcome::Cancelled:
            co_return PurchaseEventData::BuildFailure(product, PurchaseError::UserCancelled);
        default:
            co_return PurchaseEventData::BuildFailure(product, PurchaseError::PaymentFailed);
    }
}

// Returns false for a payment that had been granted before.
bool IAPManager::Grant(const StoreTransaction& transaction, const ProductPtr& product) {
    ShopModel& shop = CurrentProfile().Shop();
    // Also for one that was granted: its next save lets the transaction be finished.
    shop.NotifyChanges();
    if (std::ranges::count(shop.GrantedTransactions, transaction.id) > 0) return false;
    // Noted before the product is processed, so that a call arriving here again with the same
    // transaction during that processing finds it granted.
    shop.GrantedTransactions.push_back(transaction.id);
    AppManagers::Shop().ProcessPurchasedProduct(product);
    return true;
}

void IAPManager::GrantUnfinished() {
    for (const StoreTransaction& transaction : Store::Current().Unfinished()) {
        // A payment for an unknown product stays with the store, for game data that knows it again.
        const ProductPtr product = ProductOf(transaction);
        // The event is raised for a first grant only, so a payment that the store delivers again
        // is not announced twice.
        if (product && Grant(transaction, product)) OnDeferredPurchaseArrived.RaiseGuarded(product);
    }
}

// Adds the rewards directly instead of through `ProcessPurchasedProduct`, so a restored product
// raises no purchase count, statistic or purchase event. The ownership check makes repeated runs
// harmless.
void IAPManager::RestorePurchases() {
    for (const StoreTransaction& transaction : Store::Current().Owned()) {
        const ProductPtr product = ProductOf(transaction);
        if (!product || AppManagers::Shop().IsProductOwned(*product)) continue;
        AppManagers::Shop().AddProductToProfile(*product, RewardOrigin::PurchaseRestored);
        AppManagers::Characters().TryGetSpecialCharacter(SpecialCharacterType::FirstIAP, RewardOrigin::FreeUnlock);
    }
}

void IAPManager::OnModelSaved(const ModelBase* model, bool isSaved) {
    ShopModel& shop = CurrentProfile().Shop();
    // A model that is dirty again may hold a grant made after the saved state was taken, so
    // finishing waits for the next save. An empty list ends the cycle that the clearing below
    // starts.
    if (model != &shop || !isSaved || shop.Dirty || shop.GrantedTransactions.empty()) return;
    // For example, a save with one id in the list finishes that transaction, empties the list and
    // marks the model dirty. The next save stores the empty list and stops at the check above. If
    // the game ends in between, the saved profile still has the id and recognises the payment.
    for (const std::string& id : shop.GrantedTransactions) Store::Current().Finish(id);
    shop.GrantedTransactions.clear();
    shop.MarkAsDirty();
}

}  // namespace Quarn::Corvane
