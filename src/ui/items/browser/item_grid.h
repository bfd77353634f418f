#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "meta/economy/item_identifiers.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class AvailableItem;
class ScrollingGridController;
class SkinnableItemGridCell;

/// What a cell knows of its grid.
class ISkinnableItemGrid {
public:
    virtual ~ISkinnableItemGrid() = default;

    virtual void HandleCellSelected(SkinnableItemGridCell& gridCell) = 0;
    virtual void HandleCellCleanedUp(const SkinnableItemGridCell& gridCell) = 0;

    Event<ItemSkinIdentifier> OnHighlightedItemChanged;
};

/// The characters or the boards as a scrolling grid, in which one item is highlighted.
class SkinnableItemGrid : public Component, public ISkinnableItemGrid {
    QUARN_OBJECT(SkinnableItemGrid, Component)

public:
    using ItemPtr = std::shared_ptr<AvailableItem>;
    using Filter = std::function<bool(const AvailableItem&)>;
    /// Whether the first comes before the second.
    using Sorter = std::function<bool(const AvailableItem&, const AvailableItem&)>;

    /// Both count from the next build.
    void SetFilter(Filter itemFilter) { _itemFilter = std::move(itemFilter); }
    void SetSorter(Sorter itemSorter) { _itemSorter = std::move(itemSorter); }

    /// `autoScroll` brings the highlighted item into view.
    void BuildGrid(bool autoScroll);
    /// Keeps the scroll position.
    void RebuildGrid();
    void CleanupGrid();

    int ItemCount() const { return static_cast<int>(_itemList.size()); }
    const ItemPtr& GetItem(int index) const { return _itemList.at(index); }
    /// The one that the player runs with.
    virtual ItemSkinIdentifier SelectedItemIdentifier() const = 0;

    /// It need not be in the list.
    const ItemSkinIdentifier& HighlightedItem() const { return _highlightedItem; }
    /// The cells that are shown follow only with `notify`.
    void SetHighlightedItem(const IItemSkinIdentifier& identifier, bool notify);
    void HighlightSelectedItem() { _highlightedItem = SelectedItemIdentifier(); }
    /// -1 and null when it is not in the list.
    int GetHighlightedItemIndex() const;
    ItemPtr GetHighlightedItem() const;

    void HandleCellSelected(SkinnableItemGridCell& gridCell) override;
    void HandleCellCleanedUp(const SkinnableItemGridCell& gridCell) override;

    Event<SkinnableItemGridCell*> OnCellClicked;
    /// A click on the cell that has the highlight, however late.
    Event<SkinnableItemGridCell*> OnCellDoubleClicked;

protected:
    virtual std::vector<ItemPtr> GetItems() const = 0;
    virtual void BuildElement(SkinnableItemGridCell& cell, int index);

private:
    void BuildItemList();
    void SelectCell(SkinnableItemGridCell& cell);

    Ref<ScrollingGridController> _gridController;
    Ref<SkinnableItemGridCell> _gridCellTemplate;

    Ref<SkinnableItemGridCell> _selectedCell;  ///< The one with the highlight.
    std::vector<ItemPtr> _itemList;
    Filter _itemFilter;
    Sorter _itemSorter;
    ItemSkinIdentifier _highlightedItem;
};

class CharacterGrid : public SkinnableItemGrid {
    QUARN_OBJECT(CharacterGrid, SkinnableItemGrid)

public:
    ItemSkinIdentifier SelectedItemIdentifier() const override;

protected:
    std::vector<ItemPtr> GetItems() const override;
};

class BoardGrid : public SkinnableItemGrid {
    QUARN_OBJECT(BoardGrid, SkinnableItemGrid)

public:
    ItemSkinIdentifier SelectedItemIdentifier() const override;

protected:
    std::vector<ItemPtr> GetItems() const override;
    void BuildElement(SkinnableItemGridCell& cell, int index) override;

private:
    Ref<Camera> _gridCamera;
    Ref<Node> _grid3DElementsRoot;  ///< In front of that camera. The cells' models all stand there.
};

}  // namespace Quarn::Corvane
