#pragma once

#include "meta/economy/currency.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class EventChannel;
class EventCoinsMiniBar;
class MeshPreviewController;
class NotEnoughCurrencySystem;
class PriceDisplay;
class RichTextLocalized;
class UITimeIndicator;
struct NotEnoughCurrencyStateInfo;

/// Offers the event coins that a season item lacks for keys, and then buys the item at once. It reports to its
/// state's callback when it closes, with whether the item was bought.
class NotEnoughEventCoinsSlice : public Slice {
    QUARN_OBJECT(NotEnoughEventCoinsSlice, Slice)

public:
    static constexpr std::string_view ConversionProductId = "EventCoinsForKeys";

    void PrepareShow() override;
    void PrepareHide() override;

    void OnBuyMissingEventCoins();
    void Close();

    int KeyCost() const { return _keyCost; }

protected:
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

private:
    void OnEventCoinsBought();

    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    Ref<EventChannel> _androidBackButtonEvent;
    Ref<MeshPreviewController> _previewController;
    Ref<PriceDisplay> _priceDisplay;
    Ref<RichTextLocalized> _missingCoinsLocalized;
    Ref<EventCoinsMiniBar> _eventCoinsTopBar;
    Ref<UITimeIndicator> _timeIndicator;

    std::shared_ptr<NotEnoughCurrencyStateInfo> _stateInfo;
    bool _boughtCurrency = false;
    int _keyCost = 0;
    int _missingEventCoins = 0;
    Currency _currency;
    PurchaseFlowController _purchaseFlowController;
    Scope _listening;
};

}  // namespace Quarn::Corvane
