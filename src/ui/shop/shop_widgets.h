#pragma once

#include "engine/scene/component.h"
#include "foundation/systems/asset_collection.h"
#include "meta/economy/shop/purchase_flow_controller.h"

namespace Quarn::Corvane {

class CurrencyImage;
class PurchaseDisplay;
class RichTextLocalized;
struct ShopWidgetData;

/// The base of components with a buy button.
class PurchasingWidget : public Component {
    QUARN_OBJECT(PurchasingWidget, Component)

protected:
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

    PurchaseFlowController _purchaseFlowController;
};

/// Shows and sells one entry of the shop's layout.
class ShopWidget : public PurchasingWidget {
    QUARN_OBJECT(ShopWidget, PurchasingWidget)

public:
    /// The entry needs a product.
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index);
    void HandleOnClickPurchaseButton();

    int Index = -1;
    std::shared_ptr<Corvane::ShopWidgetData> ShopWidgetData;

protected:
    virtual void RefreshWidget() = 0;

private:
    bool _isPurchaseInProgress = false;
};

/// A pack of coins or keys.
class CurrencyShopWidget : public ShopWidget {
    QUARN_OBJECT(CurrencyShopWidget, ShopWidget)

protected:
    void RefreshWidget() override;

private:
    Ref<CurrencyImage> _packImage;
    Ref<RichTextLocalized> _currentProductName;
    Ref<PurchaseDisplay> _purchaseDisplay;
};

/// The widgets' templates, by the names that the shop's layout uses.
class ShopWidgetCollection : public AssetCollection<ShopWidget> {
    QUARN_OBJECT(ShopWidgetCollection, AssetCollection<ShopWidget>)
};

}  // namespace Quarn::Corvane
