/*
 * Fills a scroll view with the currency packs from one section of the shop layout. Showing the
 * slice finds that section, and SelectValidWidgets splits its widgets into coin and key lists,
 * sorts each by value and instantiates them one list after the other. A purchase listener lives
 * from show to hide.
 */
#include "ui/shop/purchase_popups/mini_store.h"

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
#include "content/data/shop_data.h"
#include "engine/reflection/describe.h"
#include "meta/economy/currency.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {
namespace {

// Needs a widget with a product, which SelectValidWidgets ensures before it fills the lists. A
// product without a main item counts as 0 and so comes first.
int MainValue(const ShopWidgetData& widget) {
    const auto item = widget.Product->GetMainItem();
    return item ? item->Value : 0;
}

}  // namespace

QUARN_DESCRIBE(MiniStoreSlice) {
    QUARN_FIELD(_scrollViewContent, Required);
    QUARN_FIELD(_shopWidgetCollection, Required);
    QUARN_FIELD(_gizmoidWidget, Required);
}

void MiniStoreSlice::PrepareShow() {
    Slice::PrepareShow();
    AppManagers::Shop().PurchaseComplete.AddListener(&_listening, [this] { _gizmoidWidget->SetActive(false); });
    const GameDataManager& data = GameDataManager::Instance();
    _gizmoidWidget->SetActive(
        !AppManagers::Characters().IsOwned(data.Characters()->DefaultCharacters->FirstIAPCharacterID));

    const auto& layout = data.Shop()->GetShopLayout();
    if (layout.empty()) return UILog().Info("no shop data");
    for (const auto& section : layout) {
        if (section->Identifier != SingleCurrencyItemId) continue;
        if (section->Widgets.empty())
            return UILog().Warning("Mini store View was unable to fetch proper Shop Layout Data");
        SelectValidWidgets(section->Widgets);
    }
}

void MiniStoreSlice::SelectValidWidgets(const std::vector<std::shared_ptr<ShopWidgetData>>& widgets) {
    for (const auto& widget : widgets) {
        if (!widget->Product) continue;
        // The contents decide the list, so a product that holds both coins and keys is entered in
        // both.
        for (const RewardPtr& item : widget->Product->Items) {
            if (item->Type != RewardType::Currency) continue;
            const CurrencyType currency = Currency::ToCurrency(item->ID);
            if (currency == CurrencyType::Coins) _coinWidgets.push_back(widget);
            if (currency == CurrencyType::Keys) _keyWidgets.push_back(widget);
        }
    }
    const auto byValue = [](const auto& widget) { return MainValue(*widget); };
    // Stable, so packs of equal value keep their order from the layout: 500, 100, 500 becomes 100,
    // then the first 500, then the second.
    std::ranges::stable_sort(_coinWidgets, {}, byValue);
    std::ranges::stable_sort(_keyWidgets, {}, byValue);

    // Whatever the scroll view held before goes first, so the new widgets are not added behind old
    // ones.
    for (Node* child : _scrollViewContent->Children()) Destroy(child);
    const bool keysFirst =
        GameDataManager::Instance().General()->GizmoidPopupGroup == GeneralData::GizmoidGroupMiniStoreKeysFirst;
    // The index runs on across both lists: with three coin packs and two key packs the second list
    // gets 3 and 4.
    int index = 0;
    for (const auto* list :
         keysFirst ? std::array{&_keyWidgets, &_coinWidgets} : std::array{&_coinWidgets, &_keyWidgets}) {
        for (const auto& record : *list) {
            ShopWidget* original = nullptr;
            if (!_shopWidgetCollection->TryGetAsset(record->Widget, original)) {
                UILog().Warning("No ShopWidget found for Widget Type '" + record->Widget + "'");
                return;
            }
            Instantiate(original, _scrollViewContent.Get())->BuildElement(record, index++);
        }
    }
}

void MiniStoreSlice::PrepareHide() {
    Slice::PrepareHide();
    // The purchase listener captures this slice, so it is dropped on hiding.
    _listening.Reset();
}

}  // namespace Quarn::Corvane
