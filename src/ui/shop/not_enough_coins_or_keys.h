#pragma once

#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class EventChannel;
class RewardedAdWatchingControl;
class ShopWidgetCollection;
struct NotEnoughCurrencyStateInfo;
struct ShopWidgetData;

/// Says how many coins or keys are missing, and offers the packs nearest to that and a video. It never closes itself:
/// it reports to its state's callback after every purchase, on closing, and when videos have covered the need.
class NotEnoughCoinsOrKeysSlice : public Slice {
    QUARN_OBJECT(NotEnoughCoinsOrKeysSlice, Slice)

public:
    static constexpr const char* NotEnoughKey = "ui.noCurrency.notEnoughOf";
    /// Whole sentences, since many languages change the currency's word after "not enough".
    static constexpr const char* NotEnoughCoinsKey = "ui.noCurrency.notEnoughCoins";
    static constexpr const char* NotEnoughKeysKey = "ui.noCurrency.notEnoughKeys";
    static constexpr const char* AmountNeededKey = "ui.flow.amountNeeded";
    static constexpr const char* CoinsNeededKey = "ui.flow.coinsNeeded";
    static constexpr const char* KeysNeededKey = "ui.flow.keysNeeded";
    static constexpr int WidgetCount = 3;  ///< The video included.

    void PrepareShow() override;
    void PrepareHide() override { _listening.Reset(); }

    void CloseButtonClicked() { Report(); }

private:
    void UpdateCurrencyNeeded();
    void SetValidWidgets(const std::vector<std::shared_ptr<ShopWidgetData>>& widgets);
    /// How much of the needed currency the product gives.
    int AmountIn(const ProductData& product) const;

    void ShowRelevantWidgets();
    /// False when there is none to offer.
    bool AddAdEntry();
    void AddShopWidget(int index);

    void OnPurchaseSucceeded(const ProductPtr& product);
    void HandleVideoAdWatchedSuccess(const RewardPtr& reward);
    void Report() const;

    Ref<Node> _coinsHeaderIcon;
    Ref<Node> _keysHeaderIcon;
    Ref<Node> _gizmoidWidget;  ///< Advertises the character that comes with the first purchase.
    Ref<RewardedAdWatchingControl> _freeCoinsAdWathingControlTemplate;
    Ref<RewardedAdWatchingControl> _freeKeysAdWathingControlTemplate;
    Ref<Text> _currencyTypeText;
    Ref<Text> _currencyNeededText;
    Ref<ShopWidgetCollection> _shopWidgetCollection;
    Ref<Node> _layoutRoot;
    Ref<EventChannel> _androidBackButtonEvent;

    std::vector<std::shared_ptr<ShopWidgetData>> _widgets;  ///< Smallest first.
    std::shared_ptr<NotEnoughCurrencyStateInfo> _stateInfo;
    bool _hasOfferedKeyVideo = false;
    Scope _listening;
};

}  // namespace Quarn::Corvane
