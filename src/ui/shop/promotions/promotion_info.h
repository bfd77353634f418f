#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "meta/economy/economy_types.h"

namespace Quarn {
class Image;
}

namespace Quarn::Corvane {

class RichTextLocalized;
class UIElementSpawner;
class UIItemVisualsSystem;

/// One row of the panel: what an item is, with its icon for an amount and a mark when the player owns it.
class PromotionInfoItem : public Component {
    QUARN_OBJECT(PromotionInfoItem, Component)

public:
    /// Starts from the look of the row's template, whatever the row showed before.
    void SetData(const RewardItemData& item);

private:
    void ShowOwned();

    Ref<RichTextLocalized> _text;
    Ref<Image> _icon;
    Ref<Node> _ownedIndicator;
    Ref<Image> _backgroundImage;
    Ref<UIItemVisualsSystem> _itemVisualsSystem;
    Color _ownedTextColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color _ownedBGColor{0.0f, 0.0f, 0.0f, 0.0f};

    /// As the template has them, taken at the first fill.
    Color _templateTextColor{1.0f};
    Color _templateBGColor{1.0f};
    bool _templateLookTaken = false;
};

/// Lists what a bundle holds, a row an item, beside the button that opened it.
class PromotionInfoWidget : public Component {
    QUARN_OBJECT(PromotionInfoWidget, Component)

public:
    /// The same list as last time keeps its rows; the reference may be null.
    void SetData(std::shared_ptr<const RewardList> items, Node* reference);
    void Close();
    void Cleanup();

    bool IsOpen() const;
    const std::vector<Ref<PromotionInfoItem>>& Rows() const { return _instantiatedRows; }

private:
    Ref<PromotionInfoItem> _productInfoItemTemplate;
    Ref<Node> _positionRoot;
    Ref<Node> _canvasRootObject;
    Ref<UIElementSpawner> _spawner;

    std::vector<Ref<PromotionInfoItem>> _instantiatedRows;
    std::shared_ptr<const RewardList> _lastDisplayedProducts;
};

}  // namespace Quarn::Corvane
