/*
 * Drives two purchase popups that close themselves after a purchase. The consumable one gives its
 * product to a product widget and gets the purchase or the watched ad back through callbacks. The
 * skinnable one shows its item in one of two details panels and learns of the purchase from the
 * character and board managers. Closing is tied to the popup's view config instead of the popup
 * object, because reward views take its place in between. Both switch the event coin bar according
 * to the product on show.
 */
#include "ui/shop/purchase_popups/item_purchase_popups.h"

#include "app/app_managers.h"
#include "content/data/product_data.h"
#include "engine/reflection/describe.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/browser/item_details.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/items/rewards/reward_widgets.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/product_widget.h"
#include "ui/shop/promotions/promotions_helper.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {

// The reward and product widgets may be absent and are checked before use; the coin bar and the
// timer are used unchecked, hence Required.
QUARN_DESCRIBE(ConsumableItemPurchasePopup) {
    QUARN_FIELD(_rewardWidget);
    QUARN_FIELD(_productWidget);
    QUARN_FIELD(_rewardViewSystem);
    QUARN_FIELD(_eventCoinsMiniBar, Required);
    QUARN_FIELD(_offerTimer, Required);
    QUARN_FIELD(_autoCloseOnPurchase);
}

void ConsumableItemPurchasePopup::PrepareShow() {
    Slice::PrepareShow();
    // Comes before the state is checked, so the bar is initialised even when there is no product
    // to show.
    _eventCoinsMiniBar->Init();
    const auto state = TryGetState<ConsumableItemPurchasePopupStateInfo>();
    if (!state || !state->Product) return;
    const ProductPtr& product = state->Product;
    if (_rewardWidget) _rewardWidget->SetData(product->GetMainItem());
    if (_productWidget) {
        _productWidget->SetData(
            product, [this](const ProductPtr& bought) { OnTryToPurchase(bought); },
            [this](const RewardPtr& reward) { OnAdWatchSuccess(reward); });
    }
    if (const auto promotion = AppManagers::Shop().GetPromotionOf(*product)) {
        ShowOfferTimer(promotion->TimeSlot);
    } else {
        _offerTimer->GetNode()->SetActive(false);
    }
    SetupEventCoinsMiniBar(*product);
}

void ConsumableItemPurchasePopup::ShowOfferTimer(std::string_view timeSlotId) {
    const TimeSlotStatus status = AppManagers::Scheduler().GetTimeSlotStatus(timeSlotId);
    if (!status.Happening) return;
    _offerTimer->GetNode()->SetActive(true);
    _offerTimer->SetTargetTime(status.EndTime);
}

void ConsumableItemPurchasePopup::SetupEventCoinsMiniBar(const ProductData& product) {
    const auto item = product.GetMainItem();
    // Besides products paid for with event coins, a currency pack that contains them shows the
    // bar. A pack of event coins sold for money therefore shows it, and a pack of another currency
    // sold for money does not.
    const bool eventCoinPack = product.ProductType == ProductType::CurrencyPack && item &&
                               Currency::ToCurrency(item->ID) == CurrencyType::EventCoins;
    _eventCoinsMiniBar->UpdateVisibility(product.IsBuyableWith(CurrencyType::EventCoins) || eventCoinPack);
}

void ConsumableItemPurchasePopup::OnTryToPurchase(const ProductPtr& product) {
    // The reward views replace this popup, so the closing is left to a flow that outlasts it.
    const Ref<ViewConfig> view =
        _autoCloseOnPurchase && NavigationContext() ? NavigationContext()->ViewConfig() : nullptr;
    // The callback holds the view and not the popup. It goes back only if that view is the current
    // one, so a player who has moved on is not thrown out of another screen. With auto-close off
    // the view is null and the purchase runs without closing anything.
    DoLastingPurchase(product, [view] {
        if (view && Navigator().CurrentView() == view.Get()) Navigator().GoBack();
    });
}

void ConsumableItemPurchasePopup::OnAdWatchSuccess(const RewardPtr& reward) {
    // Subscribes before the reward is queued, so that the end of its views cannot come while
    // nobody is listening.
    if (_autoCloseOnPurchase && NavigationContext()) CloseAfterRewardViews(NavigationContext()->ViewConfig());
    // A watched ad passes through no purchase flow here, so its reward view has to be queued by
    // hand.
    if (auto* rewards = SystemProvider::GetSystem<RewardViewSystem>()) {
        rewards->QueueRewardView(reward, RewardPlacement::Store);
    }
}

void ConsumableItemPurchasePopup::PrepareHide() { Slice::PrepareHide(); }

QUARN_DESCRIBE(SkinnableItemPurchasePopup) {
    QUARN_FIELD(_characterWidget, Required);
    QUARN_FIELD(_boardWidget, Required);
    QUARN_FIELD(_rewardViewSystem);
    QUARN_FIELD(_eventCoinsMiniBar, Required);
    QUARN_FIELD(_autoCloseOnPurchase);
}

void SkinnableItemPurchasePopup::PrepareShow() {
    Slice::PrepareShow();
    _eventCoinsMiniBar->Init();
    if (const auto state = TryGetState<SkinnableItemPurchasePopupStateInfo>()) {
        HideAll();
        _currentItem = state->Item;
        _selectedSkin = state->SelectedSkinId;
        // Without a chosen skin the item's first one stands in, and OnItemAdded then waits for
        // that one.
        if (_selectedSkin.empty() && _currentItem) _selectedSkin = _currentItem->GetSkinId(0);
        // This and the other unsupported case leave with both panels hidden and before the
        // listeners below are added.
        if (!_currentItem) return UILog().Error("Item not supported ");
        if (std::dynamic_pointer_cast<AvailableBoard>(_currentItem)) {
            ShowItem(*_boardWidget);
        } else if (std::dynamic_pointer_cast<AvailableCharacter>(_currentItem)) {
            ShowItem(*_characterWidget);
        } else {
            return UILog().Error("Item not supported " + _currentItem->ItemData()->ItemId());
        }
    }
    // The listeners share one scope, so a single Reset in PrepareHide removes them. Each one also
    // checks the kind of the current item, so a character event is not compared with a board that
    // happens to have the same id, nor the other way round.
    AppManagers::Characters().OnCharacterAdded.AddListener(
        &_listening, [this](const CharacterOutfitIdentifier& id, RewardOrigin) {
            if (std::dynamic_pointer_cast<AvailableCharacter>(_currentItem)) OnItemAdded(id);
        });
    AppManagers::Characters().OnOutfitAdded.AddListener(
        &_listening, [this](const CharacterOutfitIdentifier& id, RewardOrigin) {
            if (std::dynamic_pointer_cast<AvailableCharacter>(_currentItem)) OnItemAdded(id);
        });
    AppManagers::Boards().OnBoardAdded.AddListener(&_listening, [this](const BoardUpgradeIdentifier& id, RewardOrigin) {
        if (std::dynamic_pointer_cast<AvailableBoard>(_currentItem)) OnItemAdded(id);
    });
    AppManagers::Boards().OnBoardUpgradeAdded.AddListener(
        &_listening, [this](const BoardUpgradeIdentifier& id, RewardOrigin) {
            if (std::dynamic_pointer_cast<AvailableBoard>(_currentItem)) OnItemAdded(id);
        });
    // Both panels are heard, though at most one was made visible above; the handler works from the
    // current item and not from the panel.
    for (SkinnableItemDetailsWidget* panel : {_characterWidget.Get(), _boardWidget.Get()}) {
        panel->OnSelectionSkinChanged.AddListener(&_listening,
                                                  [this](const std::string& skin) { OnSelectedItemChanged(skin); });
    }
}

void SkinnableItemPurchasePopup::HideAll() {
    _characterWidget->SetVisible(false);
    _boardWidget->SetVisible(false);
}

void SkinnableItemPurchasePopup::ShowItem(SkinnableItemDetailsWidget& panel) {
    panel.SetVisible(true);
    panel.DisplayItem(std::dynamic_pointer_cast<AvailableItem>(_currentItem), _selectedSkin, false);
    // The panels' selection listeners are added after this when the popup opens, so the first
    // selection is passed on directly to set the coin bar.
    OnSelectedItemChanged(_selectedSkin);
}

// Adjusts the coin bar and leaves _selectedSkin alone, as OnItemAdded compares with it. If the
// popup opened on skin A and the player browses to B and buys that, it stays open. A skin without
// a product or a cost hides the bar.
void SkinnableItemPurchasePopup::OnSelectedItemChanged(const std::string& skin) {
    const ProductPtr product = _currentItem ? _currentItem->GetProduct(skin) : nullptr;
    const bool costsEventCoins = product && product->Cost && product->Cost->CurrencyType == CurrencyType::EventCoins;
    _eventCoinsMiniBar->UpdateVisibility(costsEventCoins);
}

void SkinnableItemPurchasePopup::OnItemAdded(const IItemSkinIdentifier& identifier) {
    if (!_autoCloseOnPurchase || !_currentItem) return;
    // Both ids have to match, since the managers also report other items and other skins of this
    // item.
    if (identifier.ItemId() != _currentItem->ItemData()->ItemId() || identifier.SkinId() != _selectedSkin) return;
    // The reward views replace this screen, so the closing is left to what outlasts it.
    if (const auto& context = NavigationContext()) CloseAfterRewardViews(context->ViewConfig());
}

void SkinnableItemPurchasePopup::PrepareHide() {
    // The listeners capture this popup, so they must not stay subscribed once it is hidden.
    _listening.Reset();
    Slice::PrepareHide();
}

}  // namespace Quarn::Corvane
