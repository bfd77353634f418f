#pragma once

#include "engine/reflection/enum.h"
#include "engine/scene/component.h"
#include "meta/economy/currency.h"

namespace Quarn {
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class CurrencyImage;
class RichTextLocalized;
class UIItemVisualsSystem;

/// The label of a buy button: the store's price text, a watch-an-ad face, "Free", or an amount beside its currency's
/// icon. It can be set while it is inactive.
class PriceDisplay : public Component {
    QUARN_OBJECT(PriceDisplay, Component)

public:
    using TextFunction = std::function<std::string()>;

    static constexpr std::string_view FreeTextId = "free";
    /// Shown for a price in real money until the store has answered.
    static constexpr std::string_view BuyKey = "ui.city.buy";

    /// `shortenValue` shows 1500 as "1.5k".
    void SetPrice(const Currency& price, bool shortenValue = false);
    /// The format gets the tokens held and the tokens needed, as in "{0}/{1}".
    void SetTokenPrice(const Currency& price, int currentTokens, std::string_view priceTextFormat);
    /// The function is called again when the language changes.
    void ForcePriceText(TextFunction text, bool showIcon);
    /// Leaves the watch-an-ad face as it is.
    void HidePrice();

    static std::string GetFreeText();
    static std::string GetBuyText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPriceIAP(const Currency& price);
    void SetPriceAds();
    void SetPriceGameCurrency(const Currency& price, bool shortenValue);
    void RefreshIAPPrice();

    void SetTextUnlocalized(std::string text);
    void SetTextLocalized(TextFunction text);
    void SetCurrencyIcon(const Currency& price);
    void SetIconVisible(bool visible);
    void HideAdFace();

    Ref<Text> _priceText;
    Ref<RichTextLocalized> _priceTextLocalized;
    Ref<Image> _currencyIcon;
    Ref<CurrencyImage> _currencyImage;  ///< Used instead of the plain icon when it is set.
    Ref<UIItemVisualsSystem> _itemVisualsSystem;
    Ref<Node> _buyWithAdsRoot;

    std::optional<Currency> _currentCurrency;  ///< Only while a price in real money is shown.
};

QUARN_ENUM(PurchaseDisplayState, None, View, Purchase);

/// The foot of a product's card: its price, a "View" label, or the mark that it is owned.
class PurchaseDisplay : public Component {
    QUARN_OBJECT(PurchaseDisplay, Component)

public:
    void Refresh(PurchaseDisplayState state, const Currency& cost, bool isOwned);

private:
    Ref<PriceDisplay> _priceDisplay;
    Ref<Node> _viewLabelRoot;
    Ref<Node> _costRoot;
    Ref<Node> _ownedGroup;
};

}  // namespace Quarn::Corvane
