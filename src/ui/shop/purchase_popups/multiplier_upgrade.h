#pragma once

#include "content/data/product_data.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class ImageLoader;
class PriceDisplay;
class RichTextLocalized;
class SeasonHuntTokenImageLoader;
class UITimeIndicator;
struct MultiplierUpgradeStateInfo;

/// The factor of a run multiplier, such as x2, and the time that the player's has left. Unless told otherwise it
/// follows the player's active upgrades.
class MultiplierUpgradeWidget : public Component {
    QUARN_OBJECT(MultiplierUpgradeWidget, Component)

public:
    void Show();
    /// Shows that product's factor from now on, in place of the player's.
    void ForceShowProduct(std::string_view productId, ModifierSubType subType);

    int GetShownValue() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetState(bool active);
    void OnUpgradesChanged();
    std::string GetMultiplierText() const;

    Ref<RichTextLocalized> _textLocalized;
    Ref<Node> _graphics;
    Ref<Node> _background;
    Ref<UITimeIndicator> _timeIndicator;
    bool _autoShow = true;
    bool _forceEnabled = false;
    ModifierSubType _modifierSubType = {};
    ProductPtr _overrideProduct;
};

/// Explains a timed multiplier that the shop sells, and sells it. It closes once its product has been bought.
class MultiplierUpgradeSlice : public Slice {
    QUARN_OBJECT(MultiplierUpgradeSlice, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;

    void OnPurchasedClicked();

    ModifierSubType GetMultipliedType() const;
    std::string GetRemainingTime() const;
    /// How long a purchase of the modifier would run, in whole hours, or that it ends with the season.
    static std::string DurationText(const ProductModifier& modifier);

protected:
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

private:
    void HandlePurchaseCompleted(const ProductPtr& product);
    std::shared_ptr<ProductModifier> Modifier() const;

    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<PriceDisplay> _priceDisplay;
    Ref<MultiplierUpgradeWidget> _multiplierWidget;
    Ref<SeasonHuntTokenImageLoader> _tokenLoader;
    Ref<RichTextLocalized> _durationTimeField;
    Ref<Node> _iconContainer;
    Ref<ImageLoader> _iconLoader;

    PurchaseFlowController _purchaseFlowController;
    std::shared_ptr<MultiplierUpgradeStateInfo> _info;
    Scope _listening;
};

}  // namespace Quarn::Corvane
