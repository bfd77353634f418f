/*
 * Runs the character and board tabs. The base panel picks the item to start on, shows it in the
 * details widget, builds the grid and then answers clicks, while the two subclasses supply lookup,
 * selection and the identifier type for their kind. Changes made elsewhere arrive as events from
 * the managers, and the subclasses turn them into calls to the base's methods. The highlight is
 * written to the parent slice's state on the way out and read back from it on the way in. Both
 * subclasses run the base's `OnEnable` and `OnDisable` before they touch their own listeners.
 */
#include "ui/items/browser/item_panels.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/badges/in_game_notifications_model.h"
#include "meta/events/badges/notification_paths.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/ui_log.h"
#include "ui/items/browser/item_details.h"
#include "ui/items/browser/item_grid.h"
#include "ui/items/browser/item_grid_cells.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SkinnableItemPanel) {
    QUARN_FIELD(_itemGrid, Required);
    QUARN_FIELD(_itemDetails, Required);
}

void SkinnableItemPanel::OnEnable() {
    _parentSlice = GetComponentInParent<Slice>();
    if (_parentSlice) {
        _parentSlice->OnPrepareHide.AddListener(this, [this] {
            // Stored here, before `OnDisable` runs. The flag then tells `OnDisable` neither to
            // store the highlight again nor to clean up the grid.
            _parentHiding = true;
            RememberHighlightedItem();
        });
    }
    _itemGrid->OnCellClicked.AddListener(this, &SkinnableItemPanel::HandleCellClicked);
    _itemGrid->OnCellDoubleClicked.AddListener(this, &SkinnableItemPanel::HandleCellDoubleClicked);

    // Three sources set the highlight in rising priority, and the last to apply wins: the selected
    // item, then one with a notification, then the one in the slice's state. All of this comes
    // before `InitializeDetailsPanel` and `BuildGrid`, which work from the result.
    _itemGrid->HighlightSelectedItem();
    SetAutoSelectFromNotification();
    if (_parentSlice) {
        const auto state = _parentSlice->TryGetState<ItemPanelStateInfo>();
        if (state && ShouldApplySliceState(*state)) _itemGrid->SetHighlightedItem(*state->AutoSelectItem, false);
    }
    InitializeDetailsPanel(_itemGrid->HighlightedItem());
    _itemGrid->BuildGrid(true);
    UpdateTabNotification();
}

void SkinnableItemPanel::OnDisable() {
    if (_parentSlice) _parentSlice->OnPrepareHide.RemoveListeners(this);
    // Either reference may be gone by now, and everything below needs both.
    if (!_itemGrid || !_itemDetails) return;
    // Reads the highlight from the grid, so it comes before `CleanupGrid`.
    if (!_parentHiding) RememberHighlightedItem();
    _itemGrid->OnCellClicked.RemoveListeners(this);
    _itemGrid->OnCellDoubleClicked.RemoveListeners(this);
    if (!_parentHiding) _itemGrid->CleanupGrid();
    _itemDetails->SetVisible(false);
}

void SkinnableItemPanel::InitializeDetailsPanel(const IItemSkinIdentifier& itemToDisplay) {
    // An unknown id leaves the details as they were, hidden or showing the previous item. The skin
    // is passed on only for an item that the player owns.
    const auto item = GetItem(itemToDisplay.ItemId());
    if (!item) {
        UILog().Warning("Attempting to navigate to non-availabe item " + itemToDisplay.ItemId());
        return;
    }
    _itemDetails->SetVisible(true);
    _itemDetails->DisplayItem(item, item->IsOwned() ? itemToDisplay.SkinId() : "");
}

void SkinnableItemPanel::HandleItemsRefreshed() {
    // Moves the highlight back to the selected item, even if the player was looking at another
    // one. The details and the rebuilt grid then both follow that highlight.
    _itemGrid->HighlightSelectedItem();
    InitializeDetailsPanel(_itemGrid->HighlightedItem());
    _itemGrid->RebuildGrid();
}

void SkinnableItemPanel::UpdateTabNotification() {
    if (_ingameNotificationNode) _ingameNotificationNode->CheckForNotifications();
}

void SkinnableItemPanel::SetAutoSelectFromNotification() {
    // Brings the node up to date first, since the notification it displays is what gets read
    // below.
    UpdateTabNotification();
    if (!_ingameNotificationNode || !_ingameNotificationNode->DisplayedNotificationInstance) return;
    // What remains of the notification's path below this tab's own node path is read as the item's
    // identifier. If that item is not available, the highlight stays on the selected item.
    const auto item = ItemSkinIdentifier::FromId(InGameNotificationsHelper::GetRelativePath(
        _ingameNotificationNode->DisplayedNotificationInstance->Path, _ingameNotificationNode->NodePath()));
    if (IsItemAvailable(item)) _itemGrid->SetHighlightedItem(item, false);
}

/// Kept in the screen's state, which outlives this panel when the screen is rebuilt behind a view on top of it.
void SkinnableItemPanel::RememberHighlightedItem() {
    // With an empty highlight nothing is written, so an item stored earlier is kept.
    if (!_parentSlice || !_parentSlice->NavigationContext() || _itemGrid->HighlightedItem().ItemId().empty()) return;
    auto state = _parentSlice->TryGetState<ItemPanelStateInfo>();
    if (!state) {
        state = std::make_shared<ItemPanelStateInfo>();
        _parentSlice->NavigationContext()->Set(state);
    }
    // `Identify` wraps the item in its kind's own type, because `ShouldApplySliceState` goes by
    // that type. After the boards tab has stored a `BoardUpgradeIdentifier`, for example, the
    // characters tab's cast yields null and it keeps the highlight it already had.
    state->AutoSelectItem = Identify(_itemGrid->HighlightedItem());
}

// Only moves the highlight and the details; the player's selection stays as it is. The badge is
// checked again because the item now on show may have had one.
void SkinnableItemPanel::HandleCellClicked(SkinnableItemGridCell* gridCell) {
    _itemGrid->SetHighlightedItem(gridCell->DisplayedItemIdentifier(), true);
    _itemDetails->SetVisible(true);
    _itemDetails->DisplayItem(gridCell->Item(), gridCell->DisplayedSkinId());
    UpdateTabNotification();
}

void SkinnableItemPanel::HandleCellDoubleClicked(SkinnableItemGridCell* gridCell) {
    // Selecting takes an owned item and details that have finished loading; otherwise the double
    // click does nothing.
    if (_itemDetails->IsLoaded() && gridCell->Item()->IsOwned()) SelectItem(*gridCell->Item());
}

QUARN_DESCRIBE(CharactersPanel) {}

std::shared_ptr<AvailableItem> CharactersPanel::GetItem(std::string_view itemId) const {
    return AppManagers::Characters().GetCharacter(itemId);
}

bool CharactersPanel::IsItemAvailable(const IItemSkinIdentifier& item) const {
    return AppManagers::Characters().IsAvailable(item.ItemId(), item.SkinId());
}

void CharactersPanel::SelectItem(const AvailableItem& item) {
    // The cast to a reference throws `std::bad_cast` for an item of another kind, so only
    // characters may be passed in.
    AppManagers::Characters().SelectCharacter(dynamic_cast<const AvailableCharacter&>(item));
}

bool CharactersPanel::ShouldApplySliceState(const ItemPanelStateInfo& stateInfo) const {
    // Casting a null pointer gives null, so a state without an item is refused as well. `OnEnable`
    // relies on this when it dereferences `AutoSelectItem`.
    return dynamic_cast<const CharacterOutfitIdentifier*>(stateInfo.AutoSelectItem.get()) != nullptr;
}

std::shared_ptr<IItemSkinIdentifier> CharactersPanel::Identify(const IItemSkinIdentifier& item) const {
    return std::make_shared<CharacterOutfitIdentifier>(item.ItemId(), item.SkinId());
}

void CharactersPanel::OnEnable() {
    Base::OnEnable();
    CharactersManager& characters = AppManagers::Characters();
    characters.OnSelectedCharacterChanged.AddListener(this, &CharactersPanel::HandleSelectedCharacterChanged);
    characters.OnAvailableCharactersRefreshed.AddListener(this, [this] { HandleItemsRefreshed(); });
}

void CharactersPanel::OnDisable() {
    Base::OnDisable();
    AppManagers::Characters().OnSelectedCharacterChanged.RemoveListeners(this);
    AppManagers::Characters().OnAvailableCharactersRefreshed.RemoveListeners(this);
}

void CharactersPanel::HandleSelectedCharacterChanged(CharacterOutfitIdentifier selected) {
    // A new outfit for the character already on show changes neither details nor highlight. Only a
    // different character moves them.
    if (_itemDetails->Item() && _itemDetails->Item()->ID() == selected.Character) return;
    InitializeDetailsPanel(selected);
    _itemGrid->SetHighlightedItem(selected, true);
}

QUARN_DESCRIBE(BoardsPanel) {}

std::shared_ptr<AvailableItem> BoardsPanel::GetItem(std::string_view itemId) const {
    return AppManagers::Boards().GetBoard(itemId);
}

bool BoardsPanel::IsItemAvailable(const IItemSkinIdentifier& item) const {
    return AppManagers::Boards().IsAvailable(item.ItemId(), item.SkinId());
}

void BoardsPanel::SelectItem(const AvailableItem& item) { AppManagers::Boards().SelectBoard(item.ID()); }

bool BoardsPanel::ShouldApplySliceState(const ItemPanelStateInfo& stateInfo) const {
    return dynamic_cast<const BoardUpgradeIdentifier*>(stateInfo.AutoSelectItem.get()) != nullptr;
}

std::shared_ptr<IItemSkinIdentifier> BoardsPanel::Identify(const IItemSkinIdentifier& item) const {
    return std::make_shared<BoardUpgradeIdentifier>(item.ItemId(), item.SkinId());
}

void BoardsPanel::OnEnable() {
    Base::OnEnable();
    BoardsManager& boards = AppManagers::Boards();
    boards.OnSelectedBoardChanged.AddListener(this, &BoardsPanel::HandleSelectedBoardChanged);
    // A changed upgrade only has the tab's badge checked again; the grid and the details are not
    // touched from here.
    boards.OnBoardUpgradeStateChanged.AddListener(this, [this](const auto&) { UpdateTabNotification(); });
    boards.OnAvailableBoardsRefreshed.AddListener(this, [this] { HandleItemsRefreshed(); });
    AppManagers::Characters().OnSelectedCharacterChanged.AddListener(this,
                                                                     &BoardsPanel::HandleSelectedCharacterChanged);
}

void BoardsPanel::OnDisable() {
    Base::OnDisable();
    BoardsManager& boards = AppManagers::Boards();
    boards.OnSelectedBoardChanged.RemoveListeners(this);
    boards.OnBoardUpgradeStateChanged.RemoveListeners(this);
    boards.OnAvailableBoardsRefreshed.RemoveListeners(this);
    AppManagers::Characters().OnSelectedCharacterChanged.RemoveListeners(this);
}

// Unlike its counterpart for characters, this does not stop when the board is already on show. The
// identifier is built from the board's id alone, without naming an upgrade.
void BoardsPanel::HandleSelectedBoardChanged(std::shared_ptr<AvailableBoard> board) {
    if (!board) return;
    const BoardUpgradeIdentifier selected(board->ID());
    InitializeDetailsPanel(selected);
    _itemGrid->SetHighlightedItem(selected, true);
    UpdateTabNotification();
}

void BoardsPanel::HandleSelectedCharacterChanged(CharacterOutfitIdentifier /*selected*/) {
    // The board stays the same: its item and chosen skin are handed back to the widget so that it
    // is displayed anew for the new character.
    if (_itemDetails->Item()) _itemDetails->DisplayItem(_itemDetails->Item(), _itemDetails->SelectedSkin(), true);
}

}  // namespace Quarn::Corvane
