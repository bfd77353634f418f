#pragma once

#include "engine/core/date_time.h"
#include "ui/shop/shop_page.h"

namespace Quarn::Corvane {

class EventCoinsMiniBar;
class ImageLoader;
class PowerupUpgradeProductWidget;
class ProductWidget;
class SeasonHunt;
class SectionHeaderWidget;
class ViewConfig;

/// The offers tab: a page like the store's, with a bar of event coins that drops in once the page's own event-coins
/// bar has scrolled away.
class OffersPanel : public ShopScrollablePanel {
    QUARN_OBJECT(OffersPanel, ShopScrollablePanel)

public:
    void HandleShowEventCoinsBar(bool inViewport);

protected:
    const std::vector<std::shared_ptr<ShopLayoutData>>& GetLayoutData() const override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Whether the page lists the season's own bar and it lies out of view.
    bool IsTopBarScrolledAway();

    Ref<EventCoinsMiniBar> _ecMiniBar;
};

/// The season's event coins at the top of the offers, with the time they have left.
class EventCoinsTopBarWidget : public ShopWidget {
    QUARN_OBJECT(EventCoinsTopBarWidget, ShopWidget)

public:
    static constexpr const char* CityKey = "ui.hunts.citySeason";
    static constexpr const char* EventCoinsKey = "ui.eventCoins.name";
    static constexpr const char* ExpireInKey = "ui.eventCoins.expireIn";

    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                           ViewportCallback onViewportChange) override;
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    void OpenInfoPopup();

protected:
    void RefreshWidget() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<EventCoinsMiniBar> _ecMiniBar;
    Ref<QUARNButton> _infoButton;
    Ref<ViewConfig> _infoPopup;
    Ref<RichTextLocalized> _sectionTitle;
    Ref<RichTextLocalized> _expireInText;
    Ref<ViewportCatcher> _viewportCatcher;
    DateTime _expirationTime = DateTime::MinValue();
    std::string _cityID;
};

/// The city of the season, over a shop page.
class ShopSeasonHeaderWidget : public Component {
    QUARN_OBJECT(ShopSeasonHeaderWidget, Component)

public:
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<ImageLoader> _seasonImageLoader;
    Ref<Node> _cityImageRoot;
};

/// The boosts tab, laid out by hand: the single-use boosts and the power-up upgrades, filled each time it shows.
class BoostsPanel : public StorePanel {
    QUARN_OBJECT(BoostsPanel, StorePanel)

public:
    static constexpr const char* SingleUseBoostsSectionTextKey = "ui.store.singleUse";
    static constexpr const char* UpgradeBoostsSectionTextKey = "ui.store.upgrades";
    static constexpr const char* SingleUseBoostsTooltipTextKey = "ui.store.singleUseBoostTooltip";
    static constexpr const char* UpgradeBoostsTooltipTextKey = "ui.store.upgradeBoostTooltip";
    static constexpr int HighestPowerupLevel = 6;

    void PopulateHeaders();
    void PopulateBoostWidgets();
    void PopulateUpgradeWidgets();

protected:
    void OnEnable() override;
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override;

private:
    void HandleTryPurchaseProduct(const ProductPtr& product);

    std::vector<Ref<SectionHeaderWidget>> _sectionHeaders;
    std::vector<Ref<ProductWidget>> _boostWidgets;
    std::vector<Ref<PowerupUpgradeProductWidget>> _upgradeWidgets;
    PurchaseFlowController _purchaseFlowController;
};

}  // namespace Quarn::Corvane
