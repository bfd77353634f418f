#pragma once

#include "engine/core/time.h"
#include "meta/economy/item_identifiers.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn {
class Image;
}

namespace Quarn::Corvane {

class BaseRewardWidget;
class CharacterRenderImage;
class CurrencyImage;
class ImageLoader;
class ProductWidget;
class PurchaseDisplay;
class UIElementColorReceiver;
class UITimeIndicator;
struct PromotionData;
struct ShopPromotionDisplayData;

/// Sells one product on a shop page: the entry's own, or the first of the running promotion that it names, with the
/// promotion's texts and a countdown to its end.
class ProductShopWidget : public ShopWidget {
    QUARN_OBJECT(ProductShopWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    void CleanupElement() override;

    virtual bool IsAlreadyOwned() const { return false; }
    /// Runs the promotion's call to action.
    virtual void HandleOnClickViewButton();

    std::shared_ptr<Corvane::ScheduledPromotionData> ScheduledPromotionData;
    std::shared_ptr<Corvane::PromotionData> PromotionData;
    std::shared_ptr<ShopPromotionDisplayData> PromotionDisplayData;

protected:
    void RefreshWidget() override;
    virtual void BuildPromotion();
    virtual void BuildProduct();
    void UpdatePromotionInfo();
    void SetLowerPanelButtons();
    void UpdateTimeLeftText();
    void CleanupPreviousProduct();

    void OnUpdate() override;
    void OnDestroy() override;

    Ref<ProductWidget> _productWidget;
    Ref<Node> _alreadyOwned;
    Ref<RichTextLocalized> _promotionHeaderText;
    Ref<RichTextLocalized> _promotionBodyText;
    Ref<RichTextLocalized> _timeLeftText;
    Ref<QUARNButton> _purchaseButton;
    Ref<QUARNButton> _viewButton;
    double _timeLeft = 0.0;  ///< Seconds.

private:
    TimeSpan _previousTimeLeft = TimeSpan::MinValue();
    std::string _lastTimeLeftText;
};

/// A pack of coins or keys; on sale, also the amount of the pack that it replaces, in the sale's colours.
class CurrencyShopWidget : public ProductShopWidget {
    QUARN_OBJECT(CurrencyShopWidget, ProductShopWidget)

public:
    std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const override;

protected:
    void RefreshWidget() override;
    void BuildProduct() override;

private:
    void ApplyColorSchema(const std::string& schemaId);

    Ref<CurrencyImage> _packImage;
    Ref<RichTextLocalized> _previousProductName;
    Ref<RichTextLocalized> _currentProductName;
    Ref<PurchaseDisplay> _purchaseDisplay;
    Ref<Node> _bannerGroup;
    Ref<RichTextLocalized> _bannerText;
    Ref<UIElementColorReceiver> _colorSchemaReceiver;
};

/// A character, shown as a model; owned when the shown outfit is.
class CharacterShopWidget : public ProductShopWidget {
    QUARN_OBJECT(CharacterShopWidget, ProductShopWidget)

public:
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;
    bool IsAlreadyOwned() const override;

protected:
    void BuildProduct() override;

private:
    Ref<CharacterRenderImage> _characterRenderImage;
    CharacterOutfitIdentifier _currentCharacter = CharacterOutfitIdentifier::None;
};

/// The next value pack that the player does not own, whatever its entry names.
class DynamicBundleShopWidget : public ProductShopWidget {
    QUARN_OBJECT(DynamicBundleShopWidget, ProductShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void CleanupElement() override;

protected:
    void RefreshWidget() override;
    void HandlePurchaseCompleted(const ProductPtr& bought) override;

private:
    Ref<PurchaseDisplay> _purchaseDisplay;
    Ref<QUARNButton> _purchaseFlowButton;
};

/// A bundle. As a value pack it shows only while it is the next one to buy.
class BundleShopWidget : public ProductShopWidget {
    QUARN_OBJECT(BundleShopWidget, ProductShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;

private:
    bool _isValuePack = false;
};

/// A promotion of several products, one reward each, or one picture of them all.
class ThreeSeparateItemsShopWidget : public ProductShopWidget {
    QUARN_OBJECT(ThreeSeparateItemsShopWidget, ProductShopWidget)

public:
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;

protected:
    void BuildPromotion() override;

private:
    void RefreshBadge();

    Ref<Node> _productsRoot;
    std::vector<Ref<BaseRewardWidget>> _rewardItemWidgets;  ///< By product.
    Ref<Image> _promotedImage;
    Ref<ImageLoader> _promotedImageLoader;
    Ref<UITimeIndicator> _timeIndicator;
    Ref<Node> _badgeRoot;
    Ref<RichTextLocalized> _badgeText;
    std::string _currentPromotionSprite;
};

}  // namespace Quarn::Corvane
