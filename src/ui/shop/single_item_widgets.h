#pragma once

#include "engine/reflection/enum.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {

class BreadcrumbNotificationNode;
class CrewMultiplierWidget;
class ModularRewardWidget;
class PriceDisplay;
class PromotionSingleItemColorReceiver;
struct PromotionData;

QUARN_ENUM(OwnedTooltipMode, None, ShowForConsumables, ShowForNonConsumables, AlwaysShow);

/// What the single-item widgets share: a card that runs its promotion's call to action, switches looks when owned and
/// carries the item's badge.
class SingleItemShopWidgetBase : public ShopWidget {
    QUARN_OBJECT(SingleItemShopWidgetBase, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    virtual void HandleOnClickButton();

    bool IsAlreadyOwned(const Corvane::ProductData& product) const;
    /// Empty without an entry or a product.
    std::string GetNotificationPath() const;

protected:
    /// The promotion's call to action for the product; empty without one.
    std::function<void()> BuildAction();
    void ShowOwnedState();
    void RefreshBadge();
    void ApplyColors(Node* rewardContainer);
    void OnEnable() override;
    void OnDisable() override;

    bool _showWhenOwned = true;
    std::vector<Ref<Node>> _objectsToActivateOnOwned;
    std::vector<Ref<Node>> _objectsToDeactivateOnOwned;
    Ref<QUARNButton> _button;
    Ref<BreadcrumbNotificationNode> _notificationNode;
    Ref<PromotionSingleItemColorReceiver> _colorReceiver;
    Ref<PriceDisplay> _priceDisplay;
    std::shared_ptr<Corvane::PromotionData> _promotionData;
};

/// One product of a promotion, shown by its main item, with its price or a note that the season hunt gives it.
class SingleItemProductShopWidget : public SingleItemShopWidgetBase {
    QUARN_OBJECT(SingleItemProductShopWidget, SingleItemShopWidgetBase)

public:
    static constexpr const char* OwnedTooltipText = "ui.store.alreadyPurchased";

    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;
    void HandleOnClickButton() override;
    bool ShouldShowTooltip() const;
    void ShowTooltip();

protected:
    void RefreshWidget() override;

private:
    Ref<ModularRewardWidget> _rewardWidget;
    Ref<Node> _viewTextRoot;
    Ref<RichTextLocalized> _ownedText;
    std::string _ownedTextConsumables;
    std::string _ownedTextNonConsumables;
    OwnedTooltipMode _ownedTooltipMode = OwnedTooltipMode::None;
    Ref<Node> _ownedTooltipAnchor;
    Ref<CrewMultiplierWidget> _crewMultiplierWidget;
    std::string _ownedBannerTextKey;
};

/// A product that is bought once, with its name and price.
class SingleNonConsumableShopWidget : public SingleItemShopWidgetBase {
    QUARN_OBJECT(SingleNonConsumableShopWidget, SingleItemShopWidgetBase)

protected:
    void RefreshWidget() override;

private:
    Ref<RichTextLocalized> _nonConsumableName;
};

/// Every product of a promotion, in rows of slots, each a shop widget of its own.
class SingleItemSlotsShopWidget : public ShopWidget {
    QUARN_OBJECT(SingleItemSlotsShopWidget, ShopWidget)

public:
    static constexpr const char* LayoutGroupRowName = "widget_rowLayoutGroup";

    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    void CleanupElement() override;
    int NumRows() const;

protected:
    void RefreshWidget() override;

private:
    void CleanupContent();
    void BuildRow(int row);
    void BuildSlot(const ProductPtr& product, Node* row);

    Ref<ShopWidget> _slotTemplate;
    Ref<ShopLayoutGroupCollection> _layoutGroupCollection;
    Ref<Node> _rootTransform;
    std::vector<Ref<ShopWidget>> _slots;  ///< Built by the last refresh.
    std::vector<ProductPtr> _products;
    std::string _promotionId;
    int _numItemsPerRow = 1;
    Ref<Camera> _renderCamera;
    Ref<Camera> _orthoCamera;
    Ref<Node> _modelRoot;
};

}  // namespace Quarn::Corvane
