#include "ui/shop/shop_widgets.h"

#include "app/app_managers.h"
#include "content/data/shop_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "runner/session/core_runner_manager.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PurchasingWidget) {}

QUARN_DESCRIBE(ShopWidget) { QUARN_METHOD(HandleOnClickPurchaseButton); }

void ShopWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index) {
    ShopWidgetData = std::move(data);
    Index = index;
    RefreshWidget();
}

void ShopWidget::HandleOnClickPurchaseButton() {
    if (std::exchange(_isPurchaseInProgress, true)) return;
    const auto ended = [this] { _isPurchaseInProgress = false; };
    // Keys for a revive resume the run, which a reward's view would then cover.
    const bool showRewardView = !AppManagers::CoreRunner().IsInActiveRun();
    _purchaseFlowController.DoPurchase(ShopWidgetData->Product, ended, ended, RewardOrigin::Default,
                                       RewardPlacement::Store, showRewardView);
}

QUARN_DESCRIBE(CurrencyShopWidget) {
    QUARN_FIELD(_packImage, Required);
    QUARN_FIELD(_currentProductName, Required);
    QUARN_FIELD(_purchaseDisplay, Required);
}

void CurrencyShopWidget::RefreshWidget() {
    const ProductData& product = *ShopWidgetData->Product;
    const RewardPtr item = product.GetMainItem();
    _packImage->SetCurrencyAsPack(Currency::ToCurrency(item->ID), item->Value);
    _currentProductName->SetText([item] { return LocalizationHelper::GetShortenCurrencyValue(*item); });
    _purchaseDisplay->Refresh(PurchaseDisplayState::Purchase, *product.Cost, false);
}

QUARN_DESCRIBE(ShopWidgetCollection) {}

}  // namespace Quarn::Corvane
