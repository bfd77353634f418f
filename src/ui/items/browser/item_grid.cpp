/*
 * Turns a list of items into cells and keeps track of which one has the highlight. BuildItemList
 * fetches, filters and sorts the items, and the scrolling controller then asks BuildElement for a
 * cell by its index in that list. Two ideas run side by side: the selected item is the one the
 * managers report as in use, while the highlighted one is what the player is looking at. Clicks
 * arrive from the cells through HandleCellSelected, and a changed highlight goes back to them
 * through an event.
 */
#include "ui/items/browser/item_grid.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/text/strings.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/lists/scrolling_grid.h"
#include "ui/items/browser/item_grid_cells.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SkinnableItemGrid) {
    QUARN_FIELD(_gridController, Required);
    QUARN_FIELD(_gridCellTemplate, Required);
}

// Has to run before RebuildGrid, which hands the controller a new count but no template or
// callback.
void SkinnableItemGrid::BuildGrid(bool autoScroll) {
    BuildItemList();
    _gridController->Setup(ItemCount(), _gridCellTemplate, [this](UIRecycleScrollingElement& element, int index) {
        BuildElement(dynamic_cast<SkinnableItemGridCell&>(element), index);
    });
    if (autoScroll) _gridController->ScrollToSlot(GetHighlightedItemIndex());
}

void SkinnableItemGrid::RebuildGrid() {
    BuildItemList();
    // With an unchanged count the list would keep its cells, and they their old items.
    CleanupGrid();
    _gridController->RebuildGrid(ItemCount());
}

void SkinnableItemGrid::CleanupGrid() { _gridController->CleanupSlots(); }

void SkinnableItemGrid::SetHighlightedItem(const IItemSkinIdentifier& identifier, bool notify) {
    _highlightedItem = {identifier.ItemId(), identifier.SkinId()};
    // A cell that shows another item loses its role, so the next click on it counts as a first
    // click and not as a double click.
    if (_selectedCell && !_selectedCell->Shows(_highlightedItem.ItemId())) _selectedCell = nullptr;
    if (notify) OnHighlightedItemChanged.Raise(_highlightedItem);
}

int SkinnableItemGrid::GetHighlightedItemIndex() const {
    for (int i = 0; i < ItemCount(); ++i) {
        if (IsEqualsIgnoreCasing(_itemList[i]->ID(), _highlightedItem.ItemId())) return i;
    }
    return -1;
}

SkinnableItemGrid::ItemPtr SkinnableItemGrid::GetHighlightedItem() const {
    const int index = GetHighlightedItemIndex();
    return index < 0 ? nullptr : _itemList[index];
}

// Marks the cell but leaves _highlightedItem alone; that changes only through SetHighlightedItem
// or HighlightSelectedItem.
void SkinnableItemGrid::HandleCellSelected(SkinnableItemGridCell& gridCell) {
    if (_selectedCell.Get() == &gridCell) {
        OnCellDoubleClicked.Raise(&gridCell);
        return;
    }
    SelectCell(gridCell);
    OnCellClicked.Raise(&gridCell);
}

// Cells are reused for other items. Were the pointer kept, a first click on the reused cell would
// pass for a double click.
void SkinnableItemGrid::HandleCellCleanedUp(const SkinnableItemGridCell& gridCell) {
    if (_selectedCell.Get() == &gridCell) _selectedCell = nullptr;
}

void SkinnableItemGrid::BuildElement(SkinnableItemGridCell& cell, int index) {
    const ItemPtr& item = GetItem(index);
    cell.SetData(item, this, item->ID() == SelectedItemIdentifier().ItemId());
    // Must follow SetData, which switches the highlight off and, for a reused cell, also makes the
    // grid forget it.
    if (item->ID() == _highlightedItem.ItemId()) SelectCell(cell);
}

void SkinnableItemGrid::BuildItemList() {
    _itemList = GetItems();
    if (_itemFilter) std::erase_if(_itemList, [this](const ItemPtr& item) { return !_itemFilter(*item); });
    if (_itemSorter) {
        // Items that tie keep the order of GetItems. The sorter must be a strict ordering and
        // return false for two equal items.
        std::ranges::stable_sort(_itemList, [this](const ItemPtr& a, const ItemPtr& b) { return _itemSorter(*a, *b); });
    }
}

void SkinnableItemGrid::SelectCell(SkinnableItemGridCell& cell) {
    _selectedCell = &cell;
    cell.SetHighlightState(true);
    cell.NotificationNode()->ClearNotification();
}

QUARN_DESCRIBE(CharacterGrid) {}

ItemSkinIdentifier CharacterGrid::SelectedItemIdentifier() const {
    const CharacterOutfitIdentifier selected = AppManagers::Characters().SelectedCharacter();
    return {selected.Character, selected.Outfit};
}

std::vector<SkinnableItemGrid::ItemPtr> CharacterGrid::GetItems() const {
    const auto& characters = AppManagers::Characters().GetAvailableCharacters();
    // Copies the pointers, so filtering and sorting leave the manager's own list untouched while
    // the items stay shared.
    return {characters.begin(), characters.end()};
}

QUARN_DESCRIBE(BoardGrid) {
    QUARN_FIELD(_gridCamera, Required);
    QUARN_FIELD(_grid3DElementsRoot, Required);
}

ItemSkinIdentifier BoardGrid::SelectedItemIdentifier() const {
    return ItemSkinIdentifier::FromId(AppManagers::Boards().SelectedBoard());
}

std::vector<SkinnableItemGrid::ItemPtr> BoardGrid::GetItems() const {
    const auto& boards = AppManagers::Boards().GetAvailableBoards();
    return {boards.begin(), boards.end()};
}

void BoardGrid::BuildElement(SkinnableItemGridCell& cell, int index) {
    // Comes first because the base call starts loading the model, which needs its camera and root
    // once it arrives.
    dynamic_cast<BoardGridCell&>(cell).SetRenderElements(_gridCamera, _grid3DElementsRoot);
    SkinnableItemGrid::BuildElement(cell, index);
}

}  // namespace Quarn::Corvane
