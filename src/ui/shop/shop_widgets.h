#pragma once

#include "content/data/product_data.h"
#include "engine/scene/component.h"
#include "foundation/systems/asset_collection.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class InGameNotificationsManager;
class QUARNButton;
class RichTextLocalized;
class ShopWidget;
struct ScheduledPromotionData;
struct ShopWidgetData;

/// Opens the screen that sells the next level of a multiplier.
struct MultiplierUpgradeStateInfo : StateInfo {
    ProductPtr Product;
    std::string Text;         ///< The header's text key.
    std::string Description;  ///< The description's text key.
};

/// The base of components with a buy button.
class PurchasingWidget : public Component {
    QUARN_OBJECT(PurchasingWidget, Component)

protected:
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

    PurchaseFlowController _purchaseFlowController;
};

/// How many cells of a shop layout a widget takes.
struct LayoutCellSize {
    QUARN_VALUE(LayoutCellSize)

    bool Equals(const LayoutCellSize& other) const { return SizeX == other.SizeX && SizeY == other.SizeY; }

    static const LayoutCellSize Size3x1;
    static const LayoutCellSize Size1x1;

    int SizeX = 1;
    int SizeY = 1;
};

/// Shows and sells one entry of a shop page. One instance shows many entries in its life: it is built for an entry,
/// refreshed while it keeps its slot, and pooled when the slot goes. Pooled ones still follow purchases, on the entry
/// they showed last.
class ShopWidget : public UIRecycleScrollingElement {
    QUARN_OBJECT(ShopWidget, UIRecycleScrollingElement)

public:
    using LayoutCallback = std::function<void(ShopWidget&)>;
    using ViewportCallback = std::function<void(bool)>;

    /// Asked of the template, which is never built: it decides from the entry, the data and its own settings.
    virtual bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const;
    /// The badge that marks the entry as new; empty for none.
    virtual std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const;
    /// Asked of the template: the height of the entry's slot, for a widget whose height follows what it shows; below
    /// 0, the template's own.
    virtual float GetSlotHeight(const Corvane::ShopWidgetData&) const { return -1.0f; }
    virtual void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                   ViewportCallback onViewportChange);
    /// Takes the slot's index and the page's callback for a widget that hides itself.
    virtual void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout);
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index) { BuildElement(data, index, {}); }
    void Refresh() { RefreshWidget(); }

    /// The entry's action: buy, or open the multiplier screen.
    virtual void HandleOnClickPurchaseButton();
    /// Ignored while a purchase of this widget runs.
    void TryToPurchase(ProductPtr product, RewardOrigin origin);
    bool IsPurchaseInProgress() const { return _isPurchaseInProgress; }

    /// Whether the purchase may change what the widget shows.
    virtual bool InterestedInProduct(const Corvane::ProductData& bought) const;
    /// A non-default skin counts when its item is owned; any other item does not.
    static bool CompareBaseSkinnables(const RewardItemData& item, const Corvane::ProductData& product);

    static InGameNotificationsManager& InGameNotificationsManager();

    LayoutCellSize WidgetLayoutCellSize;
    int Index = -1;  ///< In the page; -1 outside one.
    std::shared_ptr<Corvane::ShopWidgetData> ShopWidgetData;
    ProductPtr ProductData;  ///< What it sells now.

protected:
    virtual void RefreshWidget() = 0;
    /// Only while the widget is switched on to show an entry.
    virtual void HandlePurchaseCompleted(const ProductPtr& bought);
    virtual std::shared_ptr<ScheduledPromotionData> FindValidPromotionData(const Corvane::ShopWidgetData& data) const;
    /// Deactivates the widget and tells the page.
    void HideAndUpdateLayout();
    /// Leaves exactly one binding of the call on the button, however often the widget is built. Null does nothing.
    static void BindClickOnce(QUARNButton* button, const Delegate<>& call);
    static void UnbindClick(QUARNButton* button, const Delegate<>& call);

    void OnCreate() override;
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override;

    LayoutCallback _onUpdateLayout;
    PurchaseFlowController _purchaseFlowController;

private:
    void OnPurchaseCompleted(const ProductPtr& bought);

    bool _isPurchaseInProgress = false;
};

/// A header above a section of the shop, with an optional info button.
class SectionHeaderWidget : public ShopWidget {
    QUARN_OBJECT(SectionHeaderWidget, ShopWidget)

public:
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    void HandleInfoClick();

    std::string LocalizedHeadline() const;
    std::string LocalizedDescription() const;

protected:
    void RefreshWidget() override;
    virtual void UpdateHeader();
    void OnDestroy() override;

    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<QUARNButton> _infoButton;
    Ref<Node> _tooltipAnchor;
    Ref<Node> _cooltipContainer;  ///< The anchor when empty.
    std::string _headlineTextKey;
    std::string _descriptionTextKey;
    std::string _tooltipTextKey;
    bool _showInfo = false;
};

/// How much of the season's crew bonus the deals of a promotion group hold, and how much of it the player owns.
class SeasonSubheaderWidget : public ShopWidget {
    QUARN_OBJECT(SeasonSubheaderWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void RefreshSubBanner();
    /// A character, or else a board, of that id.
    static bool IsProductOwned(std::string_view id);

protected:
    void RefreshWidget() override { RefreshSubBanner(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Node> _subBannerRoot;
    Ref<RichTextLocalized> _ownedMultiplier;
    Ref<RichTextLocalized> _totalMultiplier;
};

/// A line of text between sections.
class BannerShopWidget : public ShopWidget {
    QUARN_OBJECT(BannerShopWidget, ShopWidget)

protected:
    void RefreshWidget() override;

    Ref<RichTextLocalized> _bannerText;
};

/// Shown while a limited deal is on.
class LimitedDealsBannerWiget : public BannerShopWidget {
    QUARN_OBJECT(LimitedDealsBannerWiget, BannerShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
};

/// The widgets' templates, by the names that the shop's layout uses.
class ShopWidgetCollection : public AssetCollection<ShopWidget> {
    QUARN_OBJECT(ShopWidgetCollection, AssetCollection<ShopWidget>)
};

/// The rows and grids that hold a page's widgets, by the names that the layout uses.
class ShopLayoutGroupCollection : public AssetCollection<Node> {
    QUARN_OBJECT(ShopLayoutGroupCollection, AssetCollection<Node>)
};

}  // namespace Quarn::Corvane
