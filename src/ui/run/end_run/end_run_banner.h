#pragma once

#include "content/data/promotion_data.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {

class DailyVideoAdWatchingControl;
class ImageLoader;
class PriceDisplay;
class PromotionColorSchemaReceiver;
class QUARNButton;
class ThumbnailsElasticRowWidget;

/// A promotion on the end-run banner. All its parts are optional.
class EndRunSingleProductPromoWidget : public PurchasingWidget {
    QUARN_OBJECT(EndRunSingleProductPromoWidget, PurchasingWidget)

public:
    void SetData(std::shared_ptr<BasePromotionDisplayData> displayData, std::shared_ptr<ScheduledPromotionData> data);

private:
    void RefreshBadge(const SharedPromotionDisplayData& shared);
    void RefreshAction();
    void ApplyColorSchema(const SharedPromotionDisplayData& shared);
    void UpdateThumbnails();

    Ref<RichTextLocalized> _headlineText;
    Ref<QUARNButton> _button;
    Ref<PriceDisplay> _priceDisplay;
    Ref<Node> _badgeRoot;
    Ref<RichTextLocalized> _badgeText;
    Ref<ImageLoader> _promoImageLoader;
    Ref<ThumbnailsElasticRowWidget> _thumbnailsElasticRowWidget;
    Ref<PromotionColorSchemaReceiver> _colorSchemaReceiver;

    std::shared_ptr<ScheduledPromotionData> _scheduledPromotionData;
    std::shared_ptr<PromotionData> _data;
    std::shared_ptr<BasePromotionDisplayData> _displayData;
};

struct EndRunPromotionBannerMapping {
    QUARN_VALUE(EndRunPromotionBannerMapping)

    PromotionEndRunBannerWidgetType type = {};
    Ref<EndRunSingleProductPromoWidget> widgetTemplate;
};

/// Shows the first of these that applies: the daily video, a promotion, the coin doubler for sale, the way to the shop.
class EndRunBanner : public PurchasingWidget {
    QUARN_OBJECT(EndRunBanner, PurchasingWidget)

public:
    void Initialize(bool doRefresh);
    void Refresh();

private:
    void HideAllVisuals();
    void ForceVisualFallback();

    bool ShouldShowAds() const;
    void RefreshAds();
    void HandleAdWatchedSuccess();

    void RefreshPromotion(const std::shared_ptr<ScheduledPromotionData>& scheduled);
    /// The first mapping stands in for a type without one.
    EndRunSingleProductPromoWidget* TryGetPromotionWidget(PromotionEndRunBannerWidgetType type) const;

    void RefreshCoinDoubler();
    void HandleCoinDoublerClicked();

    Ref<Node> _adsBanner;
    Ref<Node> _coinDoublerBanner;
    Ref<Node> _gotoShopBanner;
    Ref<DailyVideoAdWatchingControl> _dailyVideoControl;
    Ref<Node> _promotionBannerRoot;
    Ref<PriceDisplay> _buyDoubleCoinsPriceDisplay;
    Ref<QUARNButton> _coinDoublerButton;
    std::vector<EndRunPromotionBannerMapping> _endRunPromotionBannerCollection;

    ProductPtr _doubleCoinsProduct;
    int _dailyVideoEndRunCap = 0;  ///< For each run; none when it is 0 or less.
    Ref<EndRunSingleProductPromoWidget> _currentPromoWidget;
};

/// The coin doubler beside the run's coins: for sale, being bought, or owned.
class EndRunCoinDoubler : public PurchasingWidget {
    QUARN_OBJECT(EndRunCoinDoubler, PurchasingWidget)

public:
    static bool IsOwned();

    void Initialize(bool ownsCoinDoubler);
    void DoubleCoinsButton_Clicked();

private:
    void ShowOwned(bool isOwned);
    void ShowLoading(bool isLoading);

    Ref<Node> _purchaseCoinDoublerGroup;
    Ref<PriceDisplay> _buyDoubleCoinsPriceDisplay;
    Ref<Node> _activeVisuals;
    Ref<Node> _loadingVisuals;
    Ref<Node> _coinDoublerOwnedGroup;

    ProductPtr _doubleCoinsProduct;
};

}  // namespace Quarn::Corvane
