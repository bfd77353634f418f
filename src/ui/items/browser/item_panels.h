#pragma once

#include "meta/economy/item_identifiers.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn::Corvane {

class AvailableBoard;
class AvailableItem;
class SkinnableItemDetailsWidget;
class SkinnableItemGrid;
class SkinnableItemGridCell;

/// Opens the view ui/views/200_Me on an item. The tab is a `TabbedSliceStateInfo` of its own.
struct ItemPanelStateInfo : StateInfo {
    /// A `CharacterOutfitIdentifier` or a `BoardUpgradeIdentifier`. Only the panel of that kind heeds it.
    std::shared_ptr<IItemSkinIdentifier> AutoSelectItem;
};

/// A tab that keeps a grid's highlight, the details beside it and the player's selection in step. It opens on the item
/// that was asked for, else on one with a badge, else on the selected one; back from another view or tab, on the item
/// it showed last.
class SkinnableItemPanel : public TabbedPanel {
    QUARN_OBJECT(SkinnableItemPanel, TabbedPanel)

protected:
    /// Null when it is not listed.
    virtual std::shared_ptr<AvailableItem> GetItem(std::string_view itemId) const = 0;
    virtual bool IsItemAvailable(const IItemSkinIdentifier& item) const = 0;
    virtual void SelectItem(const AvailableItem& item) = 0;
    virtual bool ShouldApplySliceState(const ItemPanelStateInfo& stateInfo) const = 0;
    /// The item as its kind's own identifier, which the state of the screen tells apart.
    virtual std::shared_ptr<IItemSkinIdentifier> Identify(const IItemSkinIdentifier& item) const = 0;

    /// Unlike other tabs, it keeps its badge while it is open.
    void OnEnable() override;
    void OnDisable() override;

    void InitializeDetailsPanel(const IItemSkinIdentifier& itemToDisplay);
    void HandleItemsRefreshed();
    void UpdateTabNotification();

    Ref<SkinnableItemGrid> _itemGrid;
    Ref<SkinnableItemDetailsWidget> _itemDetails;

private:
    void SetAutoSelectFromNotification();
    void RememberHighlightedItem();
    void HandleCellClicked(SkinnableItemGridCell* gridCell);
    void HandleCellDoubleClicked(SkinnableItemGridCell* gridCell);

    Ref<Slice> _parentSlice;
    bool _parentHiding = false;
};

class CharactersPanel : public SkinnableItemPanel {
    QUARN_OBJECT(CharactersPanel, SkinnableItemPanel)

protected:
    std::shared_ptr<AvailableItem> GetItem(std::string_view itemId) const override;
    bool IsItemAvailable(const IItemSkinIdentifier& item) const override;
    void SelectItem(const AvailableItem& item) override;
    bool ShouldApplySliceState(const ItemPanelStateInfo& stateInfo) const override;
    std::shared_ptr<IItemSkinIdentifier> Identify(const IItemSkinIdentifier& item) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelectedCharacterChanged(CharacterOutfitIdentifier selected);
};

class BoardsPanel : public SkinnableItemPanel {
    QUARN_OBJECT(BoardsPanel, SkinnableItemPanel)

protected:
    std::shared_ptr<AvailableItem> GetItem(std::string_view itemId) const override;
    bool IsItemAvailable(const IItemSkinIdentifier& item) const override;
    void SelectItem(const AvailableItem& item) override;
    bool ShouldApplySliceState(const ItemPanelStateInfo& stateInfo) const override;
    std::shared_ptr<IItemSkinIdentifier> Identify(const IItemSkinIdentifier& item) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelectedBoardChanged(std::shared_ptr<AvailableBoard> board);
    void HandleSelectedCharacterChanged(CharacterOutfitIdentifier selected);
};

}  // namespace Quarn::Corvane
