#pragma once

#include "content/data/promotion_data.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Image;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class ImageLoader;
class QUARNButton;
class UIElementColorReceiver;
class UIItemVisualsSystem;
class UITimeIndicator;

/// One promotion on the home screen: a picture on a coloured back, and the time it has left. A tap does the
/// promotion's call to action.
class PromotionMenuButton : public Component {
    QUARN_OBJECT(PromotionMenuButton, Component)

public:
    void SetData(const std::shared_ptr<HomeButtonPromotionDisplayData>& displayData,
                 const std::shared_ptr<ScheduledPromotionData>& promotion);
    void OnAssetLoadSuccess(Sprite* sprite);
    void ApplyDefaultIcon();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

private:
    Ref<UITimeIndicator> _timeIndicator;
    Ref<UIElementColorReceiver> _timerColorReceiver;
    Ref<QUARNButton> _button;
    Ref<Image> _backgroundImage;
    Ref<Image> _iconImage;
    bool _debug = false;
    Ref<ImageLoader> _widgetIconLoader;
    Ref<UIItemVisualsSystem> _uiItemVisuals;
    Ref<Sprite> _defaultIcon;

    DateTime _endTime;
    PurchaseFlowController _purchaseFlowController;
};

/// The home screen's column of offers: a button for each running promotion that has one, as far as there are
/// buttons, then the first-purchase character and the free token box while they are to be had.
class PromotionsButtonWidget : public Component {
    QUARN_OBJECT(PromotionsButtonWidget, Component)

public:
    void ShowPromotions();

private:
    void ShowGenericPromotions();
    void ShowGizMoidPromotion();
    void ShowFreeTokenButton();

    std::vector<Ref<PromotionMenuButton>> _promotionButtons;
    Ref<Node> _gizMoidButton;
    Ref<Node> _freeTokenBoxButton;
};

/// Advertises the character that joins with the first purchase in real money; its button leads to where coins and
/// keys are sold, as the game data says.
class BuyGizmoidPopup : public Slice {
    QUARN_OBJECT(BuyGizmoidPopup, Slice)

public:
    static constexpr int OffersIndex = 0;
    static constexpr int StoreIndex = 1;

    void OnBuyPressed();

private:
    void OpenShop(int index);
    void OpenMiniStore();

    Ref<ViewConfig> _shopViewConfig;
    Ref<ViewConfig> _miniStoreViewConfig;
};

}  // namespace Quarn::Corvane
