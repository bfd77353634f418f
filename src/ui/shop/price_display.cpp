/*
 * Shows what something costs and, through `PurchaseDisplay`, decides whether that cost is shown at
 * all. `SetPrice` sends a price to one of three faces: a store price, an ad or a game currency.
 * The store may answer late, so `_currentCurrency` remembers a store price and `RefreshIAPPrice`
 * writes its text when the answer comes. The other faces clear that field when they are set, so
 * that the answer cannot overwrite their text.
 */
#include "ui/shop/price_display.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/text/composite_format.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/shop/iap_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/shop/currency_displays.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PriceDisplay) {
    QUARN_FIELD(_priceText, Required);
    QUARN_FIELD(_priceTextLocalized);
    QUARN_FIELD(_currencyIcon);
    QUARN_FIELD(_currencyImage);
    QUARN_FIELD(_itemVisualsSystem);
    QUARN_FIELD(_buyWithAdsRoot);
}

void PriceDisplay::OnEnable() {
    AppManagers::IAP().OnProductFetched.AddListener(this, &PriceDisplay::RefreshIAPPrice);
    RefreshIAPPrice();  // The store may have answered while this was hidden.
}

void PriceDisplay::OnDisable() { AppManagers::IAP().OnProductFetched.RemoveListeners(this); }

std::string PriceDisplay::GetFreeText() { return LocalizationHelper::GetStoreText(FreeTextId); }

std::string PriceDisplay::GetBuyText() { return AppManagers::Localization().GetString(BuyKey); }

void PriceDisplay::SetPrice(const Currency& price, bool shortenValue) {
    if (price.IsIAP()) {
        SetPriceIAP(price);
    } else if (price.IsAdCost()) {
        SetPriceAds();
    } else {
        SetPriceGameCurrency(price, shortenValue);
    }
}

// The format's first argument is the tokens held and its second is the price.
void PriceDisplay::SetTokenPrice(const Currency& price, int currentTokens, std::string_view priceTextFormat) {
    _currentCurrency.reset();
    SetTextUnlocalized(AppManagers::Localization().FormatText(priceTextFormat, ToFormattedNumber(currentTokens),
                                                              ToFormattedNumber(price.Value)));
    SetCurrencyIcon(price);
}

void PriceDisplay::ForcePriceText(TextFunction text, bool showIcon) {
    _currentCurrency.reset();
    HideAdFace();
    SetTextLocalized(std::move(text));
    // No picture is chosen here, so a visible icon shows the one set last.
    SetIconVisible(showIcon);
}

void PriceDisplay::HidePrice() {
    _currentCurrency.reset();
    SetTextUnlocalized({});
    SetIconVisible(false);
}

void PriceDisplay::SetPriceIAP(const Currency& price) {
    HideAdFace();
    // The order matters: `RefreshIAPPrice` returns at once without a currency, and the word for
    // buying must already stand there in case the store has no price yet.
    _currentCurrency = price;
    SetTextLocalized(GetBuyText);
    RefreshIAPPrice();
    SetIconVisible(false);
}

void PriceDisplay::SetPriceAds() {
    if (!_buyWithAdsRoot) {
        UILog().Error("Trying to show an ads price, but not visual root has been assigned");
        return;
    }
    _buyWithAdsRoot->SetActive(true);
    HidePrice();
}

void PriceDisplay::SetPriceGameCurrency(const Currency& price, bool shortenValue) {
    _currentCurrency.reset();
    HideAdFace();
    // A price of 0 reads as free, and `SetCurrencyIcon` hides the icon for it.
    if (price.Value == 0) {
        SetTextLocalized(GetFreeText);
    } else {
        SetTextUnlocalized(shortenValue ? ToShortenNumber(price.Value) : ToFormattedNumber(price.Value));
    }
    SetCurrencyIcon(price);
}

void PriceDisplay::RefreshIAPPrice() {
    if (!_currentCurrency) return;
    std::string text = AppManagers::IAP().GetPriceText(*_currentCurrency);
    // An empty text means there is no price to show, so what stands there is kept.
    if (!text.empty()) SetTextUnlocalized(std::move(text));
}

void PriceDisplay::SetTextUnlocalized(std::string text) {
    SetTextLocalized([text = std::move(text)] { return text; });
}

// With `_priceTextLocalized` the function itself is handed on. Without it the function is run
// once, and its text stays as it is until the next call.
void PriceDisplay::SetTextLocalized(TextFunction text) {
    if (_priceTextLocalized) {
        _priceTextLocalized->SetText(std::move(text));
    } else {
        _priceText->SetText(text());
    }
}

// The image widget is preferred to the plain icon when both are assigned, as in `SetIconVisible`.
// A value of 0 sets no picture and hides the icon.
void PriceDisplay::SetCurrencyIcon(const Currency& price) {
    const bool visible = price.Value != 0;
    if (_currencyImage) {
        _currencyImage->Cleanup();
        if (visible) _currencyImage->SetCurrency(price.CurrencyType);
    } else if (_currencyIcon) {
        const bool hasSprite = visible && _itemVisualsSystem;
        _currencyIcon->SetSprite(hasSprite ? _itemVisualsSystem->GetCurrencyIcon(price.CurrencyType) : nullptr);
    }
    SetIconVisible(visible);
}

void PriceDisplay::SetIconVisible(bool visible) {
    if (_currencyImage) {
        _currencyImage->GetNode()->SetActive(visible);
    } else if (_currencyIcon) {
        _currencyIcon->GetNode()->SetActive(visible);
    }
}

void PriceDisplay::HideAdFace() {
    if (_buyWithAdsRoot) _buyWithAdsRoot->SetActive(false);
}

QUARN_DESCRIBE(PurchaseDisplay) {
    QUARN_FIELD(_priceDisplay, Required);
    QUARN_FIELD(_viewLabelRoot, Required);
    QUARN_FIELD(_costRoot, Required);
    QUARN_FIELD(_ownedGroup);
}

// `None` leaves the choice to ownership: an owned item shows the owned group if there is one, and
// its cost if not. `View` shows just its label, and `Purchase` shows the cost even for an owned
// item. A hidden cost is not updated and keeps its former content.
void PurchaseDisplay::Refresh(PurchaseDisplayState state, const Currency& cost, bool isOwned) {
    const bool showOwned = state == PurchaseDisplayState::None && isOwned && _ownedGroup;
    const bool showCost =
        state == PurchaseDisplayState::Purchase || (state == PurchaseDisplayState::None && !showOwned);
    _viewLabelRoot->SetActive(state == PurchaseDisplayState::View);
    if (_ownedGroup) _ownedGroup->SetActive(showOwned);
    _costRoot->SetActive(showCost);
    if (showCost) _priceDisplay->SetPrice(cost);
}

}  // namespace Quarn::Corvane
