/*
 * Shows a shortage screen in one of two layouts and turns a purchase, a free box or a watched
 * video into more of the missing currency. PrepareShow reads the navigation state and picks the
 * token box or the booster layout, which fills in texts, prices and _buyableProduct for the
 * purchase handlers to use. Success in the booster layout sets _boughtCurrency, which Close hands
 * to the currency system together with the state. Listeners put in _listening are dropped by both
 * Close and PrepareHide, while button handlers are bound to the slice itself and replaced when a
 * layout is shown again.
 */
#include "ui/shop/shortage/not_enough_other_currency.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/shop/price_display.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {
namespace {

// One row of the booster table. Picture is a pointer to a member, so a single static table serves
// each instance and is resolved with this->* when used. The string views refer to static constants
// and literals, so they stay valid for as long as the table does.
struct Booster {
    CurrencyType Currency;
    std::string_view Title;
    std::string_view Footer;
    std::string_view Product;
    Ref<Node> NotEnoughOtherCurrencySlice::* Picture;
    std::string_view AdOption;
};

// A missing product table gives null, so callers need to test only the returned pointer.
ProductPtr FindProduct(std::string_view id) {
    const auto products = GameDataManager::Instance().Products();
    return products ? products->GetProduct(id) : nullptr;
}

}  // namespace

QUARN_DESCRIBE(NotEnoughOtherCurrencySlice) {
    QUARN_FIELD(_titleText, Required);
    QUARN_FIELD(_youHaveText, Required);
    QUARN_FIELD(_footerText, Required);
    QUARN_FIELD(_tokenBoxPriceDisplay, Required);
    QUARN_FIELD(_currencyPriceDisplay, Required);
    QUARN_FIELD(_adWatchButtonText, Required);
    QUARN_FIELD(_purchaseTokenBoxButton, Required);
    QUARN_FIELD(_purchaseButton, Required);
    QUARN_FIELD(_adWatchWidget, Required);
    QUARN_FIELD(_regularWidget, Required);
    QUARN_FIELD(_tokenBoxWidget, Required);
    QUARN_FIELD(_hoverboardModel, Required);
    QUARN_FIELD(_scoreBoosterModel, Required);
    QUARN_FIELD(_headStartModel, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_FIELD(_boostersOpenWindowEvent, Required);
    QUARN_FIELD(_androidBackButtonEvent, Required);
    QUARN_METHOD(Close);
}

void NotEnoughOtherCurrencySlice::PrepareShow() {
    // The back button is heard through a shared event channel, so the listener checks that this
    // screen is the current view. It also ignores the button while an ad is active, so that a
    // press meant for the ad does not close the screen beneath it.
    _androidBackButtonEvent->AddListener(&_listening, [this] {
        if (IsInCurrentView() && !AdManager::Instance().IsAdActive()) Close();
    });
    _stateInfo = TryGetState<NotEnoughCurrencyStateInfo>();
    // A screen opened without a state falls back to head starts. ShowBooster, UpdateYouHave and
    // Close dereference _stateInfo without a test, so it must be set before any of them runs.
    if (!_stateInfo) {
        _stateInfo = std::make_shared<NotEnoughCurrencyStateInfo>();
        _stateInfo->CurrencyType = CurrencyType::HeadStarts;
    }
    _purchaseFlowController.ShouldUnpauseAfterFlow = false;
    if (Currency::IsTokenType(_stateInfo->CurrencyType)) {
        ShowTokenBox();
    } else {
        ShowBooster();
    }
}

void NotEnoughOtherCurrencySlice::ShowTokenBox() {
    _regularWidget->SetActive(false);
    _tokenBoxWidget->SetActive(true);
    // Old handlers go first, because the button may carry the paid or the free handler from an
    // earlier showing. Without this, one click could run both, or the same one twice.
    _purchaseTokenBoxButton->OnClick.RemoveListeners(this);
    if (!AppManagers::Shop().IsFreeTokenBoxOffered()) {
        _purchaseTokenBoxButton->OnClick.AddListener(this, &NotEnoughOtherCurrencySlice::HandleTryPurchaseTokenBox);
        // Only the paid offer uses _buyableProduct. The free one has its product looked up in its
        // own handler.
        _buyableProduct = FindProduct(TokenBoxProductId);
        if (_buyableProduct && _buyableProduct->Cost) _tokenBoxPriceDisplay->SetPrice(*_buyableProduct->Cost, false);
    } else {
        _purchaseTokenBoxButton->OnClick.AddListener(this, &NotEnoughOtherCurrencySlice::HandleCollectFreeTokenBox);
        _tokenBoxPriceDisplay->ForcePriceText([] { return AppManagers::Localization().GetString(FreePurchaseKey); },
                                              false);
    }
}

// Fills the regular layout from the table row whose currency matches the state. For HeadStarts the
// second row matches: the head start picture goes on, the other two go off, and the title, footer,
// product and ad option all come from that row.
void NotEnoughOtherCurrencySlice::ShowBooster() {
    static const Booster boosters[] = {
        {CurrencyType::Hoverboards, NeedHoverboardTitle, NeedHoverboardDescription, HoverboardProductId,
         &NotEnoughOtherCurrencySlice::_hoverboardModel, "needHoverBoards"},
        {CurrencyType::HeadStarts, NeedHeadStartTitle, NeedHeadStartDescription, HeadstartProductId,
         &NotEnoughOtherCurrencySlice::_headStartModel, "needHeadStart"},
        {CurrencyType::ScoreBoosters, NeedScoreBoosterTitle, NeedScoreBoosterDescription, ScoreboosterProductId,
         &NotEnoughOtherCurrencySlice::_scoreBoosterModel, "needScoreBooster"},
    };
    _regularWidget->SetActive(true);
    _tokenBoxWidget->SetActive(false);
    UpdateYouHave();
    _purchaseButton->OnClick.RemoveListeners(this);
    _purchaseButton->OnClick.AddListener(this, &NotEnoughOtherCurrencySlice::HandleTryPurchaseProduct);
    _adWatchWidget->OnWatchedAdSuccess.AddListener(&_listening, [this] { OnRewardedAdSuccessful(); });

    // The picture is set before the currency test, so that rows that do not match still switch
    // theirs off. A currency with no row passes through the loop with all three pictures off and
    // no texts set.
    for (const Booster& booster : boosters) {
        (this->*booster.Picture)->SetActive(booster.Currency == _stateInfo->CurrencyType);
        if (booster.Currency != _stateInfo->CurrencyType) continue;
        // The lambda keeps only a string view, which is sound because the title keys have static
        // storage.
        _titleText->SetText([id = booster.Title] { return LocalizationHelper::GetNotEnoughOtherCurrencyText(id); });
        _footerText->SetText([id = booster.Footer] { return LocalizationHelper::GetNotEnoughOtherCurrencyText(id); });
        _buyableProduct = FindProduct(booster.Product);
        SetupAdWidget(booster.AdOption);
    }
    // Tickets and the like are sold nowhere: the screen only says how many there are.
    if (_buyableProduct && _buyableProduct->Cost) {
        _currencyPriceDisplay->SetPrice(*_buyableProduct->Cost, false);
    } else {
        _currencyPriceDisplay->HidePrice();
        _purchaseButton->GetNode()->SetActive(false);
    }
}

// Puts the video offer on screen when the placement exists and carries a reward. Either early
// return leaves _reward and the widget's active flag as they were.
void NotEnoughOtherCurrencySlice::SetupAdWidget(std::string_view optionId) {
    const auto placement = AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId(std::string(optionId)));
    if (!placement) {
        UILog().WarningFormat("[NotEnoughOtherCurrencySlice] Error trying to fetch AdPlacementData. Id {0} not valid",
                              optionId);
        return;
    }
    if (!placement->Reward) return;
    _adWatchWidget->GetNode()->SetActive(true);
    // Kept for OnRewardedAdSuccessful, which pays out this very reward, so it is set before the
    // widget can start a video.
    _reward = placement->Reward;
    // The amount is copied into the lambda, so the button text does not depend on _reward
    // afterwards.
    _adWatchButtonText->SetText([value = _reward->Value] {
        return AppManagers::Localization().FormatText("{0} {1}", ToFormattedNumber(value),
                                                      LocalizationHelper::GetStoreText(FreeExclaimationMark));
    });
    _adWatchWidget->Initialize(placement, RequestType::Multiple);
}

// The wallet is read inside the text function, not before it, so each evaluation shows the current
// balance. It is called again after a purchase or a video to set the text anew.
void NotEnoughOtherCurrencySlice::UpdateYouHave() {
    _youHaveText->SetText([type = _stateInfo->CurrencyType] {
        // The text owns its colon, which French sets after a space.
        return AppManagers::Localization().FormatString(YouHaveKey,
                                                        ToFormattedNumber(CurrentProfile().Wallet().GetCurrency(type)));
    });
}

void NotEnoughOtherCurrencySlice::HandleTryPurchaseProduct() {
    if (!_buyableProduct) return;
    _purchaseFlowController.ShouldUnpauseAfterFlow = false;
    _purchaseFlowController.DoPurchase(
        _buyableProduct, [this] { OnProductPurchaseSucceeded(); }, {}, RewardOrigin::Default, RewardPlacement::Store,
        false);
}

// The screen stays open after a booster purchase, so more can be bought. The success is reported
// when Close runs.
void NotEnoughOtherCurrencySlice::OnProductPurchaseSucceeded() {
    _boughtCurrency = true;
    UpdateYouHave();
}

void NotEnoughOtherCurrencySlice::HandleTryPurchaseTokenBox() {
    if (!_buyableProduct) return;
    // The box's screen replaces this one, and a new one is back afterwards.
    DoLastingPurchase(
        _buyableProduct, [state = _stateInfo, system = _notEnoughCurrencySystem] { system->Close(*state, true); }, {},
        RewardOrigin::Default, RewardPlacement::Store, true, false);
}

void NotEnoughOtherCurrencySlice::HandleCollectFreeTokenBox() {
    Navigator().GoBack();
    if (const ProductPtr product = FindProduct(FreeTokenBoxProductId)) {
        _purchaseFlowController.DoPurchase(product, {}, {}, RewardOrigin::FreeUnlock);
    }
    _boughtCurrency = true;
}

void NotEnoughOtherCurrencySlice::OnRewardedAdSuccessful() {
    // A reward that the wallet did not take changes nothing: the count, the flag and the
    // remembered currency stay as they were.
    if (!AppManagers::Rewards().AddRewardToWallet(_reward, RewardOrigin::RewardedVideo)) return;
    UpdateYouHave();
    _boughtCurrency = true;
    _freeCurrencyWithAds = _reward->GetCurrencyType();
}

void NotEnoughOtherCurrencySlice::Close() {
    // Listeners are dropped before the system is told, so a back press during closing cannot call
    // Close a second time.
    _listening.Reset();
    _notEnoughCurrencySystem->Close(*_stateInfo, _boughtCurrency);
}

// Covers the ways of leaving that do not pass through Close, such as going back after collecting
// the free box.
void NotEnoughOtherCurrencySlice::PrepareHide() { _listening.Reset(); }

void NotEnoughOtherCurrencySlice::Hide() {
    Slice::Hide();
    // Only head starts and score boosters earned by video raise the event; a hoverboard does not.
    // The field is cleared before raising, so hiding again does not raise it twice.
    if (_freeCurrencyWithAds == CurrencyType::HeadStarts || _freeCurrencyWithAds == CurrencyType::ScoreBoosters) {
        _freeCurrencyWithAds = CurrencyType::None;
        _boostersOpenWindowEvent->Raise();
    }
}

}  // namespace Quarn::Corvane
