#pragma once

#include <string>
#include <vector>

#include "app/app_managers.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "meta/economy/shop/purchase_result.h"
#include "platform/store.h"

namespace Quarn::Corvane {

class ModelBase;

/// Purchases for real money. The store keeps delivering a payment until its grant has been saved, and the profile
/// remembers what it has granted, so that no kill loses a purchase or grants it twice.
class IAPManager : public Tracked {
public:
    /// `ShopManager` calls this.
    void Initialize();

    bool AreProductsLoaded() const { return !_products.empty(); }
    /// Null when the store does not know it, or has not answered yet.
    const StoreProduct* GetProduct(std::string_view iapId) const;
    /// Such as "$1.99"; empty when there is no such product.
    std::string GetPriceText(const Currency& price) const;

    /// Asks the store for payment, and grants the product on success. Buy through `ShopManager`.
    Task<PurchaseEventData> Purchase(ProductPtr product);
    /// Grants what the store says is owned for good and the profile lacks. Runs by itself at every start.
    void RestorePurchases();

    /// The prices have arrived.
    Event<> OnProductFetched;
    /// A payment that was deferred or interrupted has been granted.
    Event<ProductPtr> OnDeferredPurchaseArrived;

private:
    Task<> Connect();
    void GrantUnfinished();
    bool Grant(const StoreTransaction& transaction, const ProductPtr& product);
    void OnModelSaved(const ModelBase* model, bool isSaved);

    std::vector<StoreProduct> _products;
};

}  // namespace Quarn::Corvane
