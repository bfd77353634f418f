/*
 * Turns a shortage of event coins into two purchases in a row. PrepareShow works out the missing
 * coins and their price in keys, OnBuyMissingEventCoins sells exactly that amount through a
 * product made on the spot, and its success starts the purchase of the item itself. The price in
 * _currency and the amount in _missingEventCoins link these steps, so PrepareShow has to run
 * before a buy or a close. The back button listener lasts from PrepareShow to PrepareHide.
 */
#include "ui/shop/shortage/not_enough_event_coins.h"

#include "ads/ad_manager.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "content/data/progression_data.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "presentation/menu/mesh_previews.h"
#include "profile/profile_model.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/price_display.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {
QUARN_DESCRIBE(NotEnoughEventCoinsSlice) {
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_FIELD(_androidBackButtonEvent, Required);
    QUARN_FIELD(_previewController, Required);
    QUARN_FIELD(_priceDisplay, Required);
    QUARN_FIELD(_missingCoinsLocalized, Required);
    QUARN_FIELD(_eventCoinsTopBar, Required);
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_METHOD(OnBuyMissingEventCoins);
    QUARN_METHOD(Close);
}

void NotEnoughEventCoinsSlice::PrepareShow() {
    Slice::PrepareShow();
    _eventCoinsTopBar->Init();
    _androidBackButtonEvent->AddListener(&_listening, [this] {
        // Back closes the screen only when it is in the current view and no ad is running, so a
        // press meant for something on top does not close it underneath.
        if (IsInCurrentView() && !AdManager::Instance().IsAdActive()) Close();
    });
    if (const auto& season = AppManagers::SeasonHunt().CurrentSeasonHunt()) {
        _timeIndicator->SetTargetTime(season->TimeSlot().EndTime);
    }

    _stateInfo = TryGetState<NotEnoughCurrencyStateInfo>();
    // Close dereferences _stateInfo, so a screen opened without a state gets an empty one. It has
    // no product, and the setup then stops at the product check below.
    if (!_stateInfo) {
        _stateInfo = std::make_shared<NotEnoughCurrencyStateInfo>();
        _stateInfo->CurrencyType = CurrencyType::EventCoins;
    }
    // Clears the price of an earlier show, since the early returns below would otherwise leave it
    // in place.
    _currency = {};
    _keyCost = 0;
    const ProductPtr& product = _stateInfo->Product;
    if (!product || product->Items.empty() || !product->Cost) return;

    _previewController->ShowFromRewardItem(*product);
    // An item that costs 500 with 320 in the wallet leaves 180 missing.
    _missingEventCoins = product->Cost->Value - CurrentProfile().Wallet().GetCurrency(product->Cost->CurrencyType);
    _missingCoinsLocalized->SetText([missing = _missingEventCoins] {
        return AppManagers::Localization().FormatString("ui.eventCoins.eventCoinsNeeded", ToFormattedNumber(missing));
    });
    const auto hunts = GameDataManager::Instance().Hunts();
    const auto& conversion =
        hunts && hunts->SeasonHuntConfiguration ? hunts->SeasonHuntConfiguration->KeysToEventCoins : nullptr;
    // Without a conversion the coins have no price in keys, and are not offered for nothing.
    const int keyCost = conversion ? conversion->Convert(_missingEventCoins) : 0;
    // Leaving here keeps _currency at its cleared value and KeyCost at 0.
    if (keyCost <= 0) {
        _priceDisplay->HidePrice();
        return;
    }
    _keyCost = keyCost;
    _currency = Currency(CurrencyType::Keys, _keyCost);
    _currency.IAPType = IAPType::Consumable;
    _priceDisplay->SetPrice(_currency, false);
}

void NotEnoughEventCoinsSlice::OnBuyMissingEventCoins() {
    // Without a season item there is no price to pay.
    if (!_stateInfo || _currency.CurrencyType != CurrencyType::Keys || _missingEventCoins <= 0) return;
    auto product = std::make_shared<ProductData>();
    product->Id = ConversionProductId;
    product->CanOnlyBeBoughtOnce = false;
    product->Cost = std::make_shared<Currency>(_currency);
    // The whole shortfall is the amount of a single item and the multiplier is 1, so 180 missing
    // coins are granted as 180.
    auto coins = std::make_shared<RewardItemData>(RewardType::Currency, "EventCoins", _missingEventCoins);
    coins->Multiplier = 1;
    product->Items.push_back(std::move(coins));
    // The last argument turns the reward view off for the coins, as the item's purchase follows
    // directly. No failure callback is given, so the item is bought only after the coins have
    // been.
    _purchaseFlowController.DoPurchase(
        product, [this] { OnEventCoinsBought(); }, {}, RewardOrigin::Default, RewardPlacement::Store, false);
}

void NotEnoughEventCoinsSlice::OnEventCoinsBought() {
    // This screen is gone while the item's reward views show, and a new one is back afterwards.
    DoLastingPurchase(_stateInfo->Product,
                      [state = _stateInfo, system = _notEnoughCurrencySystem] { system->Close(*state, true); });
}

void NotEnoughEventCoinsSlice::Close() { _notEnoughCurrencySystem->Close(*_stateInfo, _boughtCurrency); }

void NotEnoughEventCoinsSlice::PrepareHide() {
    // Releases the back button listener, whose function captures this screen, before the base
    // class hides it.
    _listening.Reset();
    Slice::PrepareHide();
}

}  // namespace Quarn::Corvane
