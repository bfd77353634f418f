#pragma once

#include "meta/economy/item_identifiers.h"
#include "ui/framework/lists/recycle_scrolling.h"

namespace Quarn {
class Animator;
class Camera;
class Image;
}  // namespace Quarn

namespace Quarn::Corvane {

class AddedMultiplierWidget;
class AvailableBoard;
class AvailableItem;
class BreadcrumbNotificationNode;
class HoverboardLoader;
class ISkinnableItemGrid;
class ImageLoader;
class QUARNButton;
class RenderImage;
enum class TemporaryMultiplierType : int32_t;

/// One item of a grid. It marks whether the item is highlighted, owned and the player's choice.
class SkinnableItemGridCell : public UIRecycleScrollingElement {
    QUARN_OBJECT(SkinnableItemGridCell, UIRecycleScrollingElement)

public:
    virtual void SetData(std::shared_ptr<AvailableItem> item, ISkinnableItemGrid* itemGrid, bool isSelectedItem);
    void CleanupElement() override;
    virtual void SetHighlightState(bool selected);

    /// Null while the cell is out of its slot.
    const std::shared_ptr<AvailableItem>& Item() const { return _item; }
    /// Ignores letter case.
    bool Shows(std::string_view itemId) const;
    const std::string& DisplayedSkinId() const { return _displayedSkinId; }
    virtual ItemSkinIdentifier DisplayedItemIdentifier() const = 0;
    BreadcrumbNotificationNode* NotificationNode() const;

protected:
    virtual TemporaryMultiplierType MultiplierType() const = 0;
    virtual std::string GetNotificationPath() const = 0;
    virtual void UpdateVisuals() { UpdateBadge(); }
    /// The cell's item has become the player's choice, in that skin.
    virtual void RefreshSelected(const std::string& displayedSkin);

    void OnCreate() override;
    void HandleSelectedItemChanged(const IItemSkinIdentifier& identifier);
    void UpdateBadge();

    std::string _displayedSkinId;

private:
    void OnGridCellSelected();
    void HandleHighlightedItemChanged(ItemSkinIdentifier identifier) { SetHighlightState(Shows(identifier.ItemId())); }
    void SetSelectedState(bool selected);
    void LeaveGrid();

    Ref<Image> _selectedCellFrame;
    Ref<Animator> _cellAnimator;  ///< With the bool "Selected", which is the highlight.
    Ref<Node> _ownedIndicator;
    Ref<Node> _selectedItemIndicator;
    Ref<QUARNButton> _cellButton;
    Ref<BreadcrumbNotificationNode> _notificationNode;
    Ref<AddedMultiplierWidget> _multiplierWidget;

    Ref<ISkinnableItemGrid> _itemGrid;
    std::shared_ptr<AvailableItem> _item;
};

/// A character's portrait, in the outfit that it last wore.
class CharacterGridCell : public SkinnableItemGridCell {
    QUARN_OBJECT(CharacterGridCell, SkinnableItemGridCell)

public:
    static constexpr const char* FallbackImage = "kestin_silhouette";

    void CleanupElement() override;
    ItemSkinIdentifier DisplayedItemIdentifier() const override;

protected:
    TemporaryMultiplierType MultiplierType() const override;
    std::string GetNotificationPath() const override;
    void UpdateVisuals() override;
    void RefreshSelected(const std::string& displayedSkin) override;
    void OnCreate() override;

private:
    Ref<ImageLoader> _imageLoader;
};

/// A board's model with the upgrades that are switched on. Only the highlighted one is drawn in every frame.
class BoardGridCell : public SkinnableItemGridCell {
    QUARN_OBJECT(BoardGridCell, SkinnableItemGridCell)

public:
    /// Before `SetData`: the camera of the picture, and where the model stands for it.
    void SetRenderElements(Camera* renderCamera, Node* modelRoot);
    void SetData(std::shared_ptr<AvailableItem> item, ISkinnableItemGrid* itemGrid, bool isSelectedItem) override;
    void CleanupElement() override;
    void SetHighlightState(bool selected) override;
    ItemSkinIdentifier DisplayedItemIdentifier() const override;

protected:
    TemporaryMultiplierType MultiplierType() const override;
    std::string GetNotificationPath() const override;
    void UpdateVisuals() override;
    void RefreshSelected(const std::string& displayedSkin) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleBoardLoaded();
    void HandleBoardFailed();
    void HandleSelectedBoardChanged(std::shared_ptr<AvailableBoard> board);
    void HandleBoardUpgradeStateChanged(std::shared_ptr<AvailableBoard> upgradedBoard);
    void ClearPicture();

    Ref<RenderImage> _renderImage;
    Ref<Node> _boardRenderRoot;  ///< All that is in the picture,
    Ref<Node> _boardModelRoot;   ///< and inside it the model's parent.
    Ref<Node> _loadingState;
    Ref<Node> _loadingFailedState;

    Ref<Node> _displayedBoard;
    std::shared_ptr<HoverboardLoader> _loader;
};

}  // namespace Quarn::Corvane
