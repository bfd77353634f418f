/*
 * Turns a missing amount of a currency into a short offer of shop packs and a rewarded video, and
 * tracks the shortfall while the player buys or watches. `PrepareShow` reads the state, sets the
 * texts and icons, and gathers from the shop layout the packs that give the needed currency.
 * `ShowRelevantWidgets` then picks by index, so `_widgets` has to be filled and sorted first.
 * Purchases and videos both lower `_stateInfo->AmountNeeded`, and `Report` judges success by what
 * is left of it.
 */
#include "ui/shop/not_enough_coins_or_keys.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"
#include "ui/ads/ad_watching_controls.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {
namespace {

bool IsUsedUp(const ProductData& product) {
    return product.CanOnlyBeBoughtOnce && (CurrentProfile().Wallet().OwnsProduct(product.Id) ||
                                           AppManagers::Shop().IsSocialMediaRewardClaimed(product.Id));
}

// A key video is worth offering only if the next daily video pays keys. Missing placement data or
// no next reward counts as no.
bool IsKeyVideoNext() {
    AdPlacementsManager& placements = AppManagers::AdPlacements();
    const auto daily = placements.GetAdPlacementData(AdPlacementOptionsId::DailyVideoID);
    const RewardPtr next = daily ? placements.GetNextVideoReward(*daily) : nullptr;
    return next && next->ID == "Keys";
}

}  // namespace

QUARN_DESCRIBE(NotEnoughCoinsOrKeysSlice) {
    QUARN_FIELD(_coinsHeaderIcon, Required);
    QUARN_FIELD(_keysHeaderIcon, Required);
    QUARN_FIELD(_gizmoidWidget, Required);
    QUARN_FIELD(_freeCoinsAdWathingControlTemplate, Required);
    QUARN_FIELD(_freeKeysAdWathingControlTemplate, Required);
    QUARN_FIELD(_currencyTypeText, Required);
    QUARN_FIELD(_currencyNeededText, Required);
    QUARN_FIELD(_shopWidgetCollection, Required);
    QUARN_FIELD(_layoutRoot, Required);
    QUARN_FIELD(_androidBackButtonEvent, Required);
    QUARN_METHOD(CloseButtonClicked);
}

void NotEnoughCoinsOrKeysSlice::PrepareShow() {
    AppManagers::Shop().PurchaseComplete.AddListener(
        &_listening, [this](const ProductPtr& product) { OnPurchaseSucceeded(product); });
    // The back key acts as the close button only while this screen is in the current view and no
    // ad is active.
    _androidBackButtonEvent->AddListener(&_listening, [this] {
        if (IsInCurrentView() && !AdManager::Instance().IsAdActive()) CloseButtonClicked();
    });

    _stateInfo = TryGetState<NotEnoughCurrencyStateInfo>();
    // `Report` reads `_stateInfo` without a check, so an empty state is made here. Its flag lets
    // the close button go back when there is no callback to call.
    if (!_stateInfo) {
        _stateInfo = std::make_shared<NotEnoughCurrencyStateInfo>();
        _stateInfo->DismissWhenClosing = true;
        UILog().Warning("Not Enough Currency View did not recieve a valid stateInfo");
        return;
    }
    UpdateCurrencyNeeded();

    const GameDataManager& gameData = GameDataManager::Instance();
    const std::string& firstPurchaseGift = gameData.Characters()->DefaultCharacters->FirstIAPCharacterID;
    _gizmoidWidget->SetActive(!AppManagers::Characters().IsOwned(firstPurchaseGift));
    _coinsHeaderIcon->SetActive(_stateInfo->CurrencyType == CurrencyType::Coins);
    _keysHeaderIcon->SetActive(_stateInfo->CurrencyType != CurrencyType::Coins);

    for (const auto& section : gameData.Shop()->GetShopLayout()) {
        if (section->Widgets.empty()) {
            UILog().Warning("Not Enough Currency View was unable to fetch proper Shop Layout Data");
            return;
        }
        SetValidWidgets(section->Widgets);
    }
    ShowRelevantWidgets();
}

void NotEnoughCoinsOrKeysSlice::UpdateCurrencyNeeded() {
    const std::string name = LocalizationHelper::GetCurrencyName(_stateInfo->CurrencyType);
    const LocalizationManager& texts = AppManagers::Localization();
    const bool coins = _stateInfo->CurrencyType == CurrencyType::Coins;
    const bool keys = _stateInfo->CurrencyType == CurrencyType::Keys;
    _currencyTypeText->SetText(coins  ? texts.GetString(NotEnoughCoinsKey)
                               : keys ? texts.GetString(NotEnoughKeysKey)
                                      : texts.FormatString(NotEnoughKey, name));
    const int amount = _stateInfo->AmountNeeded;
    const char* amountKey = coins ? CoinsNeededKey : keys ? KeysNeededKey : nullptr;
    // Coins and keys take the plural of the amount; any other currency is named by its own word. The amount is grouped
    // as every other amount of the language is.
    const std::string shown = ToFormattedNumber(amount);
    _currencyNeededText->SetText(amountKey ? texts.FormatText(texts.GetPluralForm(amountKey, amount), shown)
                                           : texts.FormatString(AmountNeededKey, shown, name));
}

// Sums every matching item: a product with 50 coins and 20 keys gives 20 when keys are needed, and
// 0 when neither is.
int NotEnoughCoinsOrKeysSlice::AmountIn(const ProductData& product) const {
    int amount = 0;
    for (const RewardPtr& item : product.Items) {
        if (item->IsCurrency() && Currency::ToCurrency(item->ID) == _stateInfo->CurrencyType) amount += item->Value;
    }
    return amount;
}

void NotEnoughCoinsOrKeysSlice::SetValidWidgets(const std::vector<std::shared_ptr<ShopWidgetData>>& widgets) {
    for (const auto& widget : widgets) {
        const ProductData* product = widget->Product.get();
        if (product && product->ProductType == ProductType::CurrencyPack && !IsUsedUp(*product) &&
            AmountIn(*product) > 0) {
            _widgets.push_back(widget);
        }
    }
    // Ascending order makes the first match in `ShowRelevantWidgets` the smallest pack that
    // suffices. Equal amounts keep the order of the layout. The filter above has ruled out null
    // products, so the projection may dereference them.
    std::ranges::stable_sort(_widgets, {}, [this](const auto& widget) { return AmountIn(*widget->Product); });
}

void NotEnoughCoinsOrKeysSlice::ShowRelevantWidgets() {
    for (Node* child : _layoutRoot->Children()) Destroy(child);

    // A pack without a cost in some currency cannot be the one the offer starts from, though it
    // can still fill a place beside it.
    const auto covering = std::ranges::find_if(_widgets, [this](const auto& widget) {
        const ProductData& product = *widget->Product;
        return product.Cost && product.Cost->CurrencyType != CurrencyType::None &&
               AmountIn(product) >= _stateInfo->AmountNeeded;
    });
    const bool hasAdEntry = AddAdEntry();
    const int count = static_cast<int>(_widgets.size());
    int start = static_cast<int>(covering - _widgets.begin());
    // No single pack suffices, so the offer starts near the large end. For keys with five packs,
    // `start` is 5 - 3 = 2 without a video and 3 with one, as the video takes a place. `max` keeps
    // it at 0 when there are fewer packs than places.
    if (covering == _widgets.end()) {
        const bool skipsSmallest = hasAdEntry && _stateInfo->CurrencyType == CurrencyType::Keys;
        start = std::max(0, count - WidgetCount + skipsSmallest);
    }

    int places = WidgetCount - hasAdEntry;
    // Larger packs come first, then smaller ones fill what is left. With four packs, the last one
    // covering and no video, index 3 is added, then 2 and 1.
    for (int index = start; index < count && places > 0; ++index, --places) AddShopWidget(index);
    for (int index = start - 1; index >= 0 && places > 0; --index, --places) AddShopWidget(index);
}

// Coins get a video each time. Other currencies get the key video once in the life of this object,
// so the call after a watched key video returns false and leaves all places to packs.
bool NotEnoughCoinsOrKeysSlice::AddAdEntry() {
    const bool isCoins = _stateInfo->CurrencyType == CurrencyType::Coins;
    if (!isCoins) {
        if (_hasOfferedKeyVideo || !GameDataManager::Instance().General()->EnableNotEnoughKeysAds ||
            !IsKeyVideoNext()) {
            return false;
        }
        _hasOfferedKeyVideo = true;
    }
    auto* entry =
        Instantiate(isCoins ? _freeCoinsAdWathingControlTemplate : _freeKeysAdWathingControlTemplate, _layoutRoot);
    entry->InitializeOwnPlacement();
    entry->OnAdWatchedSuccess.AddListener(&_listening,
                                          [this](const RewardPtr& reward) { HandleVideoAdWatchedSuccess(reward); });
    return true;
}

void NotEnoughCoinsOrKeysSlice::AddShopWidget(int index) {
    const auto& record = _widgets[index];
    ShopWidget* original = nullptr;
    if (!_shopWidgetCollection->TryGetAsset(record->Widget, original)) {
        UILog().Warning("No ShopWidget found for Widget Type '" + record->Widget + "'");
        return;
    }
    Instantiate(original, _layoutRoot)->BuildElement(record, index);
}

// The need may go below zero: a pack of 120 against a need of 100 leaves -20, which `Report`
// counts as covered. A product without the needed currency changes nothing but is still reported.
void NotEnoughCoinsOrKeysSlice::OnPurchaseSucceeded(const ProductPtr& product) {
    _stateInfo->AmountNeeded -= AmountIn(*product);
    Report();
}

// Unlike a purchase, a video reports only once the need is gone. With 30 missing, a reward of 10
// leaves 20 and renews the text, while a reward of 40 is clamped to 0 and reported.
void NotEnoughCoinsOrKeysSlice::HandleVideoAdWatchedSuccess(const RewardPtr& reward) {
    _stateInfo->AmountNeeded = std::max(0, _stateInfo->AmountNeeded - reward->Value);
    if (_stateInfo->AmountNeeded == 0) return Report();

    UpdateCurrencyNeeded();
    // The next daily video need not bring keys, so a third pack takes its place.
    if (_stateInfo->CurrencyType == CurrencyType::Keys) ShowRelevantWidgets();
}

// The local copy of the pointer keeps the state, and with it the running callback, alive even if
// the screen lets go of its own. A callback takes precedence over going back.
void NotEnoughCoinsOrKeysSlice::Report() const {
    const auto state = _stateInfo;  // The callback closes this screen.
    if (state->Callback) {
        state->Callback(state->AmountNeeded < 1);
    } else if (state->DismissWhenClosing) {
        Navigator().GoBack();
    }
}

}  // namespace Quarn::Corvane
