#pragma once

#include "content/data/product_data.h"
#include "engine/scene/component.h"
#include "meta/economy/economy_types.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class AdsButtonWidget;
class ImageLoader;
class PriceDisplay;
class PromotionInfoWidget;
class QUARNButton;
class RichTextLocalized;
class ThumbnailsElasticRowWidget;
class UpgradeSystem;
struct AdPlacementData;
struct Currency;

/// The card of one product: name, description, icon, owned mark, price, and buttons to buy it or to watch an ad for it.
/// It buys nothing itself. A tap on buy hands the product to the host, and a watched ad grants the product, or the
/// placement's own reward, and then tells the host.
class ProductWidget : public Component {
    QUARN_OBJECT(ProductWidget, Component)

public:
    using PurchaseCallback = std::function<void(const ProductPtr&)>;
    using AdSuccessCallback = std::function<void(const RewardPtr&)>;
    using AdFailureCallback = std::function<void()>;

    /// Each callback may be empty. The card keeps them until the next call.
    virtual void SetData(ProductPtr product, PurchaseCallback onTryPurchase = {}, AdSuccessCallback onAdSuccess = {},
                         AdFailureCallback onAdFailure = {});
    /// Reads ownership again and redraws.
    virtual void Refresh();
    virtual void SetRenderElements(Camera* renderCamera, Node* modelRoot);
    virtual void Cleanup() {}

    void OnPurchaseButtonPressed();
    bool IsBuyableWithAds() const;
    /// The product's icon, or the current hunt's token for a hunt token; empty for none.
    static std::string GetIconID(const Corvane::ProductData& product);

    QUARNButton* PurchaseButton() const { return _purchaseButton; }
    AdsButtonWidget* WatchAdButton() const { return _watchAdButton; }

    ProductPtr ProductData;
    bool IsOwned = false;  ///< As at the last refresh.

protected:
    virtual void InitializeButtons();
    virtual void SetProductItemVisuals(const Corvane::ProductData& product);
    virtual void SetNameAndDescription(const Corvane::ProductData& product);
    virtual void SetPrice(const Corvane::ProductData& product);

    void HandleWatchAdSuccess();
    void HandleWatchAdFailure();

    Ref<RichTextLocalized> _productName;
    Ref<RichTextLocalized> _productDescription;
    Ref<PriceDisplay> _priceDisplay;
    Ref<ImageLoader> _productIconLoader;
    Ref<Node> _ownedGroup;
    Ref<QUARNButton> _purchaseButton;
    Ref<AdsButtonWidget> _watchAdButton;

    PurchaseCallback _onTryPurchaseCallback;
    AdSuccessCallback _onTryWatchAdSuccessCallback;
    AdFailureCallback _onTryWatchAdFailureCallback;
    std::shared_ptr<AdPlacementData> _adPlacementData;
};

/// A currency pack, with how much of that currency the player holds.
class CurrencyProductWidget : public ProductWidget {
    QUARN_OBJECT(CurrencyProductWidget, ProductWidget)

protected:
    void SetProductItemVisuals(const Corvane::ProductData& product) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCurrencyUpdated(const Currency& balance, int change, RewardOrigin origin);

    Ref<RichTextLocalized> _ownedCurrencyText;
    CurrencyType _currencyType = CurrencyType::None;
};

QUARN_ENUM(InfoButtonDisplayMode, AlwaysShow, ShowIfContainsNonConsumable);

/// A bundle, with a row of thumbnails of what it holds and an info button that lists it all.
class BundleWidget : public ProductWidget {
    QUARN_OBJECT(BundleWidget, ProductWidget)

public:
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    void Cleanup() override;
    /// Opens the list of the bundle's items beside the info button.
    void HandleInfoButtonClicked();

protected:
    void SetProductItemVisuals(const Corvane::ProductData& product) override;

private:
    void UpdateInfoButton(const Corvane::ProductData& product);

    bool _onlyShowConsumables = true;
    Ref<ThumbnailsElasticRowWidget> _thumbnailsElasticRowWidget;
    InfoButtonDisplayMode _infoButtonDisplayMode = InfoButtonDisplayMode::ShowIfContainsNonConsumable;
    Ref<PromotionInfoWidget> _infoWidget;
    Ref<QUARNButton> _infoButton;
};

/// One level of a power-up upgrade: owned, the next to buy with its duration, or the last.
class PowerupUpgradeLevelWidget : public Component {
    QUARN_OBJECT(PowerupUpgradeLevelWidget, Component)

public:
    void ShowOwnedLevel();
    /// Whole seconds.
    void ShowNextLevel(int duration);
    /// Whole seconds; below 1 hides the duration.
    void ShowMaxLevelVisuals(int duration);

private:
    Ref<Node> _ownedLevelVisuals;
    Ref<Node> _nextLevelVisuals;
    Ref<Node> _maxLevelVisuals;
    std::string _durationFormat = "ui.store.upgradeDurationFormat";
};

/// A power-up's next upgrade, with a pip per level.
class PowerupUpgradeProductWidget : public ProductWidget {
    QUARN_OBJECT(PowerupUpgradeProductWidget, ProductWidget)

public:
    /// Levels count from 1; the boosts tab has 6.
    void SetUpgradeData(int currentLevel, int maxLevel);
    const std::string& UpgradeId() const { return _upgradeId; }

protected:
    void SetProductItemVisuals(const Corvane::ProductData& product) override;

private:
    Ref<Node> _upgradeCompletedBanner;
    std::vector<Ref<PowerupUpgradeLevelWidget>> _levelWidgets;  ///< By level.
    Ref<UpgradeSystem> _upgradeSystem;
    std::string _upgradeId;
};

}  // namespace Quarn::Corvane
