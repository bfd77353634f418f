#include "ui/shop/purchase_popups/item_purchase_popups.h"

#include "app/app_managers.h"
#include "content/data/product_data.h"
#include "engine/reflection/describe.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/items/browser/item_details.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/promotions/promotions_helper.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {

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
        if (_selectedSkin.empty() && _currentItem) _selectedSkin = _currentItem->GetSkinId(0);
        if (!_currentItem) return UILog().Error("Item not supported ");
        if (std::dynamic_pointer_cast<AvailableBoard>(_currentItem)) {
            ShowItem(*_boardWidget);
        } else if (std::dynamic_pointer_cast<AvailableCharacter>(_currentItem)) {
            ShowItem(*_characterWidget);
        } else {
            return UILog().Error("Item not supported " + _currentItem->ItemData()->ItemId());
        }
    }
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
    OnSelectedItemChanged(_selectedSkin);
}

void SkinnableItemPurchasePopup::OnSelectedItemChanged(const std::string& skin) {
    const ProductPtr product = _currentItem ? _currentItem->GetProduct(skin) : nullptr;
    const bool costsEventCoins = product && product->Cost && product->Cost->CurrencyType == CurrencyType::EventCoins;
    _eventCoinsMiniBar->UpdateVisibility(costsEventCoins);
}

void SkinnableItemPurchasePopup::OnItemAdded(const IItemSkinIdentifier& identifier) {
    if (!_autoCloseOnPurchase || !_currentItem) return;
    if (identifier.ItemId() != _currentItem->ItemData()->ItemId() || identifier.SkinId() != _selectedSkin) return;
    // The reward views replace this screen, so the closing is left to what outlasts it.
    if (const auto& context = NavigationContext()) CloseAfterRewardViews(context->ViewConfig());
}

void SkinnableItemPurchasePopup::PrepareHide() {
    _listening.Reset();
    Slice::PrepareHide();
}

}  // namespace Quarn::Corvane
