#pragma once

#include "ui/shop/product_shop_widgets.h"

namespace Quarn {
class Animation;
}

namespace Quarn::Corvane {

class AdsButtonWidget;
class BreadcrumbNotificationNode;
class ViewConfig;

/// A box that is bought like any product. It glows while its badge is new, and its info button lists what it holds.
class LootBoxProductShopWidget : public ProductShopWidget {
    QUARN_OBJECT(LootBoxProductShopWidget, ProductShopWidget)

public:
    std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const override;
    void HandleOnClickInfoButton();

protected:
    void RefreshWidget() override;
    bool IsActiveNotification() const;
    void UpdateInGameNotification();
    void ClearNotification();
    void UpdateFX();

    Ref<BreadcrumbNotificationNode> _notificationNode;
    Ref<ViewConfig> _lootBoxContentPopupView;
    std::vector<Ref<Node>> _fxs;  ///< Glows, each with an animation or not.
    bool _isNotification = false;
};

/// The box that comes back on a timer, and a few more times for a video.
class FreeLootBoxShopWidget : public LootBoxProductShopWidget {
    QUARN_OBJECT(FreeLootBoxShopWidget, LootBoxProductShopWidget)

public:
    static constexpr const char* CollectedKey = "ui.flow.collected";

    std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const override;
    void CleanupElement() override;
    void HandleCollectButtonClicked();
    void HandleOnAdWatched();

protected:
    void RefreshWidget() override;
    void HandlePurchaseCompleted(const ProductPtr& bought) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateOwnFX();
    void FormatTimeLeft();

    Ref<Node> _adsContainer;
    Ref<QUARNButton> _collectButton;
    Ref<Node> _collectedCheckmark;
    Ref<RichTextLocalized> _nameText;
    Ref<Node> _timerRoot;
    Ref<AdsButtonWidget> _adsButton;
    Ref<Animation> _starsFX;
    Ref<Node> _maskGroup;
    Ref<Animation> _groupFX;
    Ref<Image> _shiningStar;
    TimeSpan _prevTimeLeft = TimeSpan::MinValue();
    bool _waitingForVideo = false;  ///< Ad claims are left, but no video may be shown now.
};

/// The box of character tokens, whose first copy is free.
class TokenBoxShopWidget : public LootBoxProductShopWidget {
    QUARN_OBJECT(TokenBoxShopWidget, LootBoxProductShopWidget)

public:
    std::string GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const override;
    void CleanupElement() override;
    bool InterestedInProduct(const Corvane::ProductData& bought) const override;
    void GiveFreeTokenBox();

protected:
    void RefreshWidget() override;
    void HandlePurchaseCompleted(const ProductPtr& bought) override;

private:
    Ref<QUARNButton> _freePurchaseButton;
};

}  // namespace Quarn::Corvane
