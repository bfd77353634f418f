#pragma once

#include "meta/economy/item_identifiers.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {

class CharacterRenderImage;
class MultiplierUpgradeWidget;
class ProductWidget;
class PurchaseDisplay;
class SeasonHuntTokenImageLoader;
class UITimeUpdater;
struct ProductModifier;

/// A product that runs for a while. Listed until every one of its modifiers is the player's for good; the active look
/// counts down while one runs.
class TimeLimitedShopWidget : public ShopWidget {
    QUARN_OBJECT(TimeLimitedShopWidget, ShopWidget)

public:
    void InitializeElement() override;
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;

    /// Null without an entry, a product or a definition.
    static std::shared_ptr<ProductModifier> ModifierOf(const Corvane::ShopWidgetData& data);

protected:
    void RefreshWidget() override;
    virtual bool ShouldShowActiveState() const { return false; }
    /// Milliseconds; -1 for none.
    virtual int64_t GetRemainingActiveTime() const { return -1; }
    virtual void OnActiveStateChanged() {}
    void OnTimerExpired();
    void OnDestroy() override;

    Ref<QUARNButton> _mainButton;
    Ref<ProductWidget> _productWidget;
    Ref<UITimeUpdater> _uiTimer;
    Ref<Node> _activeState;
    Ref<Node> _normalState;
    Ref<PurchaseDisplay> _purchaseDisplay;
    bool showsActiveState = false;
};

/// The season's token multiplier: during the hunt only, with how long a purchase would run, and a tip while it runs.
class TokenMultiplierShopWidget : public TimeLimitedShopWidget {
    QUARN_OBJECT(TokenMultiplierShopWidget, TimeLimitedShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void HandleOnClickPurchaseButton() override;
    std::string GetRemainingTime() const;

protected:
    void RefreshWidget() override;
    bool ShouldShowActiveState() const override;
    int64_t GetRemainingActiveTime() const override;
    void OnActiveStateChanged() override;

private:
    Ref<MultiplierUpgradeWidget> _multiplierWidget;
    Ref<RichTextLocalized> _durationTimeField;
    Ref<SeasonHuntTokenImageLoader> _tokenLoader;
    Ref<Node> _tooltipAnchor;
};

/// The coin doubler, until the player has it.
class CoinDoublerShopWidget : public ShopWidget {
    QUARN_OBJECT(CoinDoublerShopWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;

protected:
    void RefreshWidget() override;

private:
    Ref<ProductWidget> _productWidget;
};

/// The character that comes with the first purchase, until the player has them.
class GizmoidShopWidget : public ShopWidget {
    QUARN_OBJECT(GizmoidShopWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void CleanupElement() override;

    static CharacterOutfitIdentifier CharacterID();

protected:
    void RefreshWidget() override;

private:
    Ref<CharacterRenderImage> _characterRenderImage;
};

}  // namespace Quarn::Corvane
