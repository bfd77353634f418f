#pragma once

#include "content/data/promotion_data.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "meta/events/scheduling/time_slot_status.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Camera;
class Image;
}  // namespace Quarn

namespace Quarn::Corvane {

class AddedMultiplierWidget;
class ImageLoader;
class PriceDisplay;
class ProductWidget;
class PromotionColorSchemaReceiver;
class QUARNButton;
class RewardItemWidget;
class RewardViewSystem;
class RichTextLocalized;
class UITimeIndicator;
struct ProductPromotionStateInfo;

/// A small piece that a promotion popup may show under its picture. This one says only what its template says.
class PromotionPopupBanner : public Component {
    QUARN_OBJECT(PromotionPopupBanner, Component)

public:
    virtual void SetData(const PromotionData& /*promotion*/) {}
    virtual void Hide() { GetNode()->SetActive(false); }
};

/// The score bonus of the live event that the promotion belongs to, with the time that the event has left.
class ScoreBonusEventBanner : public PromotionPopupBanner {
    QUARN_OBJECT(ScoreBonusEventBanner, PromotionPopupBanner)

public:
    void SetData(const PromotionData& promotion) override;

private:
    Ref<UITimeIndicator> _timeIndicator;
    Ref<RichTextLocalized> _eventNameLabel;
    Ref<RichTextLocalized> _eventDescriptionLabel;
    std::string _defaultNameKey;
    std::string _defaultDescriptionKey;
    std::string _eventName;
    std::string _eventDescription;
};

/// One scheduled promotion, full size: texts, picture, time left, its products and how to get them.
class PromotionPopup : public Slice {
    QUARN_OBJECT(PromotionPopup, Slice)

public:
    void PrepareShow() override;
    void UpdateSlice() override;

    void CloseView();

protected:
    virtual void ApplyStateInfo(const ProductPromotionStateInfo& info);
    virtual void ApplyColorSchema();
    virtual void Refresh();
    virtual void SetTexts();
    virtual bool ShouldShowAddedValueLabel() const;
    virtual void SetBanner();

    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

    const std::vector<ProductPtr>& Products() const;

    Ref<UITimeIndicator> _timeIndicator;
    Ref<RichTextLocalized> _headlineText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<RichTextLocalized> _additionalText;
    Ref<Node> _saleLabelRoot;
    Ref<RichTextLocalized> _saleText;
    Ref<Node> _bannerRoot;
    std::vector<Ref<PromotionPopupBanner>> _availableBanners;
    Ref<PromotionColorSchemaReceiver> _colorSchemaReceiver;
    Ref<QUARNButton> _purchaseButton;
    Ref<RewardViewSystem> _rewardViewSystem;
    bool _debug = false;

    std::shared_ptr<ScheduledPromotionData> _scheduledPromotionData;
    std::shared_ptr<PromotionData> _promotionData;
    std::shared_ptr<PopupPromotionDisplayData> _promotionDisplayData;
    std::shared_ptr<SharedPromotionDisplayData> _commonDisplayData;
    TimeSlotStatus _timeSlotStatus;
    PurchaseFlowController _purchaseFlowController;
    Ref<PromotionPopupBanner> _shownBanner;
};

/// One product with its buy or view button.
class SingleProductPromotionPopup : public PromotionPopup {
    QUARN_OBJECT(SingleProductPromotionPopup, PromotionPopup)

public:
    void PrepareShow() override;
    void Hide() override;

protected:
    void ApplyStateInfo(const ProductPromotionStateInfo& info) override;
    virtual void SetProducts();

    Ref<ProductWidget> _productWidget;

private:
    void UpdateButtons();
    void OnPurchaseComplete(const ProductPtr& product);

    Ref<Image> _promotionIcon;
    Ref<ImageLoader> _promotionIconLoader;
    Ref<Image> _promotionWidgetImage;
    Ref<ImageLoader> _promotionImageLoader;
    Ref<PriceDisplay> _priceDisplay;
    Ref<QUARNButton> _viewButton;
    Scope _listening;
};

/// One bundle, with its first item shown large beside it.
class BundleWithHighlightPopup : public SingleProductPromotionPopup {
    QUARN_OBJECT(BundleWithHighlightPopup, SingleProductPromotionPopup)

protected:
    void SetProducts() override;

private:
    Ref<RewardItemWidget> _highlightedItemWidget;
    Ref<Node> _3dModelRoot;
    Ref<Camera> _3dRenderCamera;
};

/// Bundles side by side, each with its own buy button.
class MultipleBundlesPromotionPopup : public PromotionPopup {
    QUARN_OBJECT(MultipleBundlesPromotionPopup, PromotionPopup)

protected:
    void ApplyStateInfo(const ProductPromotionStateInfo& info) override;
    bool ShouldShowAddedValueLabel() const override;
    virtual void SetProducts();

private:
    void OnBundleBought();

    std::vector<Ref<ProductWidget>> _productWidgets;
    bool _mustMatchProductCount = true;
    int _moreValueBundleIndex = 0;
};

/// Three separate characters, boards or packs, each to buy or, once owned, to look at.
class ThreeSeparateProductsPromotionsPopup : public PromotionPopup {
    QUARN_OBJECT(ThreeSeparateProductsPromotionsPopup, PromotionPopup)

public:
    void PrepareShow() override;
    void UpdateContext() override;
    void Hide() override;

protected:
    void ApplyStateInfo(const ProductPromotionStateInfo& info) override;

private:
    void SetProducts();
    void SetButtons();
    void UnbindButtons();
    void SetEventMultiplier(size_t index, const RewardItemData& item);

    std::vector<Ref<QUARNButton>> _purchaseButtons;
    std::vector<Ref<QUARNButton>> _viewButtons;
    std::vector<Ref<RewardItemWidget>> _rewardItemWidgets;
    std::vector<Ref<AddedMultiplierWidget>> _eventMultipliers;
    Ref<ImageLoader> _promotionImageLoader;
    std::string _defaultPromotionImage;
    Ref<Node> _rewardItemRoot;
    Ref<Camera> _3dCamera;
};

}  // namespace Quarn::Corvane
