#pragma once

#include "content/data/promotion_data.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn {
class Image;
}

namespace Quarn::Corvane {

class ImageLoader;
class ProductWidget;
class PromotionColorSchemaReceiver;
class PurchaseDisplay;
class RewardItemWidget;
class UITimeIndicator;
class UITimeUpdater;

/// A scheduled promotion as a tile of a shop page. A tap does the promotion's call to action.
class BasePromotionShopWidget : public ShopWidget {
    QUARN_OBJECT(BasePromotionShopWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    void HandleOnClickPromotionButton();

    std::shared_ptr<Corvane::ScheduledPromotionData> ScheduledPromotionData;
    std::shared_ptr<Corvane::PromotionData> PromotionData;
    std::shared_ptr<ShopPromotionDisplayData> PromotionDisplayData;

protected:
    void RefreshWidget() override;
    virtual void BuildPromotion();
    virtual bool TryValidatePromotion();
    virtual void BuildProducts() = 0;
    virtual bool ShouldShowAddedValueLabel() const;

    void OnDestroy() override;

    Ref<RichTextLocalized> _promotionHeaderText;
    Ref<RichTextLocalized> _promotionBodyText;
    Ref<Image> _backgroundImage;
    Ref<ImageLoader> _backgroundImageLoader;
    Ref<UITimeIndicator> _timeIndicator;
    Ref<Node> _badgeRoot;
    Ref<RichTextLocalized> _badgeText;
    Ref<QUARNButton> _widgetButton;
    Ref<PurchaseDisplay> _purchaseDisplay;
    Ref<PromotionColorSchemaReceiver> _colorSchemaReceiver;

private:
    void SetBadge();
};

/// The promotion's first product.
class DefaultPromotionShopWidget : public BasePromotionShopWidget {
    QUARN_OBJECT(DefaultPromotionShopWidget, BasePromotionShopWidget)

public:
    std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;

protected:
    bool TryValidatePromotion() override;
    void BuildProducts() override;

    Ref<ProductWidget> _productWidget;
};

/// The promotion's first bundle, with its first item shown large.
class BundleWithHighlightPromotionWidget : public DefaultPromotionShopWidget {
    QUARN_OBJECT(BundleWithHighlightPromotionWidget, DefaultPromotionShopWidget)

public:
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;

protected:
    void BuildProducts() override;

private:
    Ref<RewardItemWidget> _highlightedItemWidget;
};

/// Each of the promotion's bundles beside the others; the tile's button does the call to action.
class MultipleBundlesPromotionShopWidget : public BasePromotionShopWidget {
    QUARN_OBJECT(MultipleBundlesPromotionShopWidget, BasePromotionShopWidget)

public:
    void CleanupElement() override;

protected:
    bool TryValidatePromotion() override;
    void BuildProducts() override;
    bool ShouldShowAddedValueLabel() const override;

private:
    std::vector<Ref<ProductWidget>> _productWidgets;
    bool _mustMatchProductCount = true;
    int _moreValueBundleIndex = 0;
};

/// Heads a promotion group with the time left until its first promotion ends, or says that its offers are over.
class PromotionGroupSectionHeaderWidget : public SectionHeaderWidget {
    QUARN_OBJECT(PromotionGroupSectionHeaderWidget, SectionHeaderWidget)

public:
    static constexpr std::string_view CountDownTextKey = "ui.eventShop.endsIn";

    bool ShouldShowWidget(const Corvane::ShopWidgetData&) const override { return true; }
    /// A header built for another group forgets the end time of the last one.
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;

protected:
    void RefreshWidget() override;
    void OnUpdate() override;

private:
    void UpdateExpirationTime();
    void ShowExpired(bool expired);

    Ref<UITimeUpdater> _timeIndicator;
    Ref<Node> _timerContainerRoot;
    Ref<Node> _expiredOffersRoot;
    bool _showExpiredWhenAllAreOwned = false;
    DateTime _currentExpirationTime;
    bool _counting = false;
};

}  // namespace Quarn::Corvane
