/*
 * Draws one product on a card and handles its two ways to get it, a purchase or a watched ad.
 * SetData stores the product, its ad placement and the callbacks, then Refresh reads ownership and
 * passes the product to the virtual steps for texts, visuals, price and buttons. Subclasses mainly
 * extend the visuals step, to add a wallet balance, a bundle's contents or the id of an upgrade. A
 * purchase click is only passed on to the caller, while a watched ad gives its reward here before
 * the caller hears of it.
 */
#include "ui/shop/product_widget.h"

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/ads_data.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/economy/upgrades.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "profile/profile_model.h"
#include "runner/session/powers/power.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/controls/button.h"
#include "ui/items/rewards/thumbnail_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/promotions/promotion_info.h"

namespace Quarn::Corvane {
namespace {

// An empty key hides the label, and a later product with a key shows it again. The function copies
// the key, so it does not depend on the product staying alive.
void BindLabel(RichTextLocalized* label, const std::string& key) {
    if (!label) return;
    label->GetNode()->SetActive(!key.empty());
    label->SetText([key] { return AppManagers::Localization().GetString(key); });
}

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

QUARN_DESCRIBE(ProductWidget) {
    QUARN_FIELD(_productName);
    QUARN_FIELD(_productDescription);
    QUARN_FIELD(_priceDisplay);
    QUARN_FIELD(_productIconLoader);
    QUARN_FIELD(_ownedGroup);
    QUARN_FIELD(_purchaseButton);
    QUARN_FIELD(_watchAdButton);
}

// Everything that Refresh and the button handlers read is stored before Refresh is called, so no
// step sees the new product with the callbacks of the last one.
void ProductWidget::SetData(ProductPtr product, PurchaseCallback onTryPurchase, AdSuccessCallback onAdSuccess,
                            AdFailureCallback onAdFailure) {
    ProductData = std::move(product);
    // Cleared first so that a product without a valid placement does not inherit the ad of the
    // previous one.
    _adPlacementData = nullptr;
    if (ProductData) {
        const AdPlacementOptionsId option = ProductData->GetAdPlacement();
        if (option.IsValid()) _adPlacementData = AppManagers::AdPlacements().GetAdPlacementData(option);
    }
    _onTryPurchaseCallback = std::move(onTryPurchase);
    _onTryWatchAdSuccessCallback = std::move(onAdSuccess);
    _onTryWatchAdFailureCallback = std::move(onAdFailure);
    Refresh();
}

// Can be called again for the same product, for example after its ownership has changed.
void ProductWidget::Refresh() {
    if (!ProductData) return;
    // Ownership comes first because both the visuals and the choice of buttons read it.
    IsOwned = AppManagers::Shop().IsProductOwned(*ProductData);
    SetNameAndDescription(*ProductData);
    SetProductItemVisuals(*ProductData);
    SetPrice(*ProductData);
    InitializeButtons();
}

void ProductWidget::SetRenderElements(Camera*, Node*) {}

void ProductWidget::SetNameAndDescription(const Corvane::ProductData& product) {
    BindLabel(_productName, product.Name);
    BindLabel(_productDescription, product.Description);
}

// Subclasses call this first and add their own parts. An empty icon id sends no request to the
// loader.
void ProductWidget::SetProductItemVisuals(const Corvane::ProductData& product) {
    SetActive(_ownedGroup ? _ownedGroup.Get() : nullptr, IsOwned);
    const std::string icon = GetIconID(product);
    if (_productIconLoader && !icon.empty()) _productIconLoader->Request(icon, nullptr);
}

void ProductWidget::SetPrice(const Corvane::ProductData& product) {
    // The false asks for the full amount, so 1500 is not shortened to "1.5k".
    if (_priceDisplay && product.Cost) _priceDisplay->SetPrice(*product.Cost, false);
}

// The product's own icon wins. Only a season hunt token has a fallback, the preview of the current
// hunt, and with no hunt running the result is empty.
std::string ProductWidget::GetIconID(const Corvane::ProductData& product) {
    if (!product.Icon.empty()) return product.Icon;
    if (product.ProductType == ProductType::SeasonHuntToken) {
        if (const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt()) return hunt->TokenPreviewId();
    }
    return {};
}

// Needs a placement, one that has not reached its cap, and a product not yet owned.
bool ProductWidget::IsBuyableWithAds() const {
    if (!_adPlacementData) return false;
    if (AppManagers::AdPlacements().IsAdPlacementCapped(_adPlacementData.get())) return false;
    return !IsOwned;
}

void ProductWidget::InitializeButtons() {
    if (!ProductData) {
        if (_purchaseButton) _purchaseButton->GetNode()->SetActive(false);
        if (_watchAdButton) _watchAdButton->GetNode()->SetActive(false);
        return;
    }
    // The ad button is given its placement only when the ad can be used, and is hidden otherwise.
    if (IsBuyableWithAds() && _watchAdButton) {
        if (_purchaseButton && !ProductData->IsBuyableWithoutAds()) _purchaseButton->GetNode()->SetActive(false);
        _watchAdButton->GetNode()->SetActive(true);
        _watchAdButton->Initialize(_adPlacementData, RequestType::Single);
    } else if (_watchAdButton) {
        _watchAdButton->GetNode()->SetActive(false);
    }
    if (_watchAdButton) {
        // Removing before adding keeps one registration for each handler. Every Refresh comes
        // through here, and without the removal a second one could make a single ad pay out twice.
        _watchAdButton->OnWatchedAdFailure.RemoveListener(this, &ProductWidget::HandleWatchAdFailure);
        _watchAdButton->OnWatchedAdSuccess.RemoveListener(this, &ProductWidget::HandleWatchAdSuccess);
        _watchAdButton->OnWatchedAdFailure.AddListener(this, &ProductWidget::HandleWatchAdFailure);
        _watchAdButton->OnWatchedAdSuccess.AddListener(this, &ProductWidget::HandleWatchAdSuccess);
    }
    if (_purchaseButton) {
        _purchaseButton->OnClick.RemoveListener(this, &ProductWidget::OnPurchaseButtonPressed);
        _purchaseButton->OnClick.AddListener(this, &ProductWidget::OnPurchaseButtonPressed);
    }
}

void ProductWidget::OnPurchaseButtonPressed() {
    // The card does not buy anything itself. With no callback the click has no effect.
    if (_onTryPurchaseCallback) _onTryPurchaseCallback(ProductData);
}

// Gives the reward before it calls back, so the caller can rely on the reward having been handed
// over.
void ProductWidget::HandleWatchAdSuccess() {
    if (!ProductData || !_adPlacementData) return;
    RewardPtr reward;
    // A placement with its own reward gives that in place of the product. Otherwise the ad stands
    // for the payment and the product is processed as purchased.
    if (_adPlacementData->Reward) {
        reward = _adPlacementData->Reward;
        AppManagers::AdPlacements().AddRewardFromAd(reward);
    } else {
        // The callback gets just the first item, even though the whole product is processed, and
        // gets null when the product has no items.
        reward = ProductData->Items.empty() ? nullptr : ProductData->Items.front();
        AppManagers::Shop().ProcessPurchasedProduct(ProductData);
    }
    if (_onTryWatchAdSuccessCallback) _onTryWatchAdSuccessCallback(reward);
}

// The button is set up again with the same placement before the caller is told.
void ProductWidget::HandleWatchAdFailure() {
    if (_watchAdButton) _watchAdButton->Initialize(_adPlacementData, RequestType::Single);
    if (_onTryWatchAdFailureCallback) _onTryWatchAdFailureCallback();
}

// Subclasses.

QUARN_DESCRIBE(CurrencyProductWidget) { QUARN_FIELD(_ownedCurrencyText); }

// Reads the balance once for the first display. Later changes come through HandleCurrencyUpdated,
// which needs the currency type stored here.
void CurrencyProductWidget::SetProductItemVisuals(const Corvane::ProductData& product) {
    ProductWidget::SetProductItemVisuals(product);
    if (!_ownedCurrencyText) return;
    const RewardPtr item = product.GetMainItem();
    // A product without a main item gets None.
    _currencyType = item ? Currency::ToCurrency(item->ID) : CurrencyType::None;
    const int held = CurrentProfile().Wallet().GetCurrency(_currencyType);
    _ownedCurrencyText->SetText([held] { return AppManagers::Localization().FormatNumber(held); });
}

void CurrencyProductWidget::OnEnable() {
    ProductWidget::OnEnable();
    if (_ownedCurrencyText) {
        CurrentProfile().Wallet().OnCurrencyUpdated.AddListener(this, &CurrencyProductWidget::HandleCurrencyUpdated);
    }
}

void CurrencyProductWidget::OnDisable() {
    CurrentProfile().Wallet().OnCurrencyUpdated.RemoveListener(this, &CurrencyProductWidget::HandleCurrencyUpdated);
    ProductWidget::OnDisable();
}

// The wallet reports changes of other currencies too, so the type is compared first. The new
// balance comes with the event and the wallet is not read again.
void CurrencyProductWidget::HandleCurrencyUpdated(const Currency& balance, int, RewardOrigin) {
    if (balance.CurrencyType != _currencyType || !_ownedCurrencyText) return;
    const int held = balance.Value;
    _ownedCurrencyText->SetText([held] { return AppManagers::Localization().FormatNumber(held); });
}

QUARN_DESCRIBE(BundleWidget) {
    QUARN_FIELD(_onlyShowConsumables);
    QUARN_FIELD(_thumbnailsElasticRowWidget);
    QUARN_FIELD(_infoButtonDisplayMode);
    QUARN_FIELD(_infoWidget);
    QUARN_FIELD(_infoButton);
}

// The bundle draws nothing with the camera itself and passes it on to the row of thumbnails.
void BundleWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    if (_thumbnailsElasticRowWidget) _thumbnailsElasticRowWidget->SetRenderElements(renderCamera, modelRoot);
}

void BundleWidget::Cleanup() {
    if (_thumbnailsElasticRowWidget) _thumbnailsElasticRowWidget->Cleanup();
}

// The base call comes first, then the row gets either the whole bundle or only its consumables.
void BundleWidget::SetProductItemVisuals(const Corvane::ProductData& product) {
    ProductWidget::SetProductItemVisuals(product);
    if (_thumbnailsElasticRowWidget) {
        if (_onlyShowConsumables) {
            // A bundle without consumables gives an empty list, which replaces whatever the row
            // held before.
            _thumbnailsElasticRowWidget->SetData(product.GetConsumablesInBundle().value_or(RewardList{}));
        } else {
            _thumbnailsElasticRowWidget->SetData(product.Items);
        }
    }
    UpdateInfoButton(product);
}

// The button shows for a bundle that is not owned and either contains something non-consumable or
// is set to AlwaysShow. Ownership outweighs that setting: an owned bundle hides the button in each
// mode.
void BundleWidget::UpdateInfoButton(const Corvane::ProductData& product) {
    if (!_infoWidget || !_infoButton) return;
    _infoButton->OnClick.RemoveListener(this, &BundleWidget::HandleInfoButtonClicked);
    const bool show =
        !IsOwned && (product.ContainsNonConsumable() || _infoButtonDisplayMode == InfoButtonDisplayMode::AlwaysShow);
    _infoButton->GetNode()->SetActive(show);
    // A refresh may bring another product, so an open panel is closed before it could show the
    // contents of the last one.
    _infoWidget->Close();
    if (show) _infoButton->OnClick.AddListener(this, &BundleWidget::HandleInfoButtonClicked);
}

// The pointer made here shares ownership with the product but points at its item list, so the list
// stays valid for as long as the panel holds it, without a copy.
void BundleWidget::HandleInfoButtonClicked() {
    if (!ProductData || !_infoWidget || !_infoButton) return;
    // The list is the product's own, so the panel knows it again while the card shows the same bundle.
    _infoWidget->SetData(std::shared_ptr<const RewardList>(ProductData, &ProductData->Items), _infoButton->GetNode());
}

QUARN_DESCRIBE(PowerupUpgradeLevelWidget) {
    QUARN_FIELD(_ownedLevelVisuals, Required);
    QUARN_FIELD(_nextLevelVisuals, Required);
    QUARN_FIELD(_maxLevelVisuals, Required);
    QUARN_FIELD(_durationFormat);
}

// This and the two methods after it each set all three nodes, so exactly one is on, whatever the
// level showed before.
void PowerupUpgradeLevelWidget::ShowOwnedLevel() {
    _ownedLevelVisuals->SetActive(true);
    _nextLevelVisuals->SetActive(false);
    _maxLevelVisuals->SetActive(false);
}

void PowerupUpgradeLevelWidget::ShowNextLevel(int duration) {
    _ownedLevelVisuals->SetActive(false);
    _nextLevelVisuals->SetActive(true);
    _maxLevelVisuals->SetActive(false);
    if (auto* label = _nextLevelVisuals->GetComponentInChildren<RichTextLocalized>(false)) {
        // Copied to a local so that the label's function holds the format itself and not this
        // widget.
        const std::string format = _durationFormat;
        label->SetText([format, duration] { return AppManagers::Localization().FormatString(format, duration); });
    }
}

// A duration below 1 means that this level shows no number. SetUpgradeData passes -1 for that.
void PowerupUpgradeLevelWidget::ShowMaxLevelVisuals(int duration) {
    _ownedLevelVisuals->SetActive(false);
    _nextLevelVisuals->SetActive(false);
    _maxLevelVisuals->SetActive(true);
    auto* label = _maxLevelVisuals->GetComponentInChildren<RichTextLocalized>(true);
    if (!label) return;
    // Switched both ways, so a label hidden by an earlier call returns when a duration is given.
    label->GetNode()->SetActive(duration >= 1);
    if (duration < 1) return;
    const std::string format = _durationFormat;
    label->SetText([format, duration] { return AppManagers::Localization().FormatString(format, duration); });
}

QUARN_DESCRIBE(PowerupUpgradeProductWidget) {
    QUARN_FIELD(_upgradeCompletedBanner);
    QUARN_FIELD(_levelWidgets);
    QUARN_FIELD(_upgradeSystem, Required);
}

// Stores the id by which SetUpgradeData finds the power's settings, so the product must be set
// before the levels are.
void PowerupUpgradeProductWidget::SetProductItemVisuals(const Corvane::ProductData& product) {
    ProductWidget::SetProductItemVisuals(product);
    const RewardPtr item = product.GetMainItem();
    _upgradeId = item ? item->ID : std::string();
}

// With five level widgets, a current level of 2 and a maximum of 5, indexes 0 and 1 show as owned,
// index 2 shows the next level with the duration of level 3, and 3 and 4 are hidden.
void PowerupUpgradeProductWidget::SetUpgradeData(int currentLevel, int maxLevel) {
    const PowerConfigSet* set = _upgradeSystem->GetPowerConfigSet(_upgradeId);
    // Rounds up to whole seconds of display, so 7.2 becomes 8. Missing settings give 0.
    const auto duration = [set](int level) {
        const PowerConfig* power = set ? set->GetPowerAtLevel(level) : nullptr;
        return power ? static_cast<int>(std::ceil(power->BaseDuration)) : 0;
    };
    const int count = static_cast<int>(_levelWidgets.size());
    for (int i = 0; i < count; ++i) {
        PowerupUpgradeLevelWidget* level = _levelWidgets[i];
        if (!level) continue;
        // Turned on before the choice, because an earlier call may have hidden a level that has
        // now been reached.
        level->GetNode()->SetActive(true);
        if (currentLevel == maxLevel) {
            // At the maximum every level takes the finished look, but only the last one gets the
            // duration. With five widgets that is index 4, and the others get -1.
            level->ShowMaxLevelVisuals(i == count - 1 ? duration(currentLevel) : -1);
        } else if (i < currentLevel) {
            level->ShowOwnedLevel();
        } else if (i == currentLevel) {
            level->ShowNextLevel(duration(currentLevel + 1));
        } else {
            level->GetNode()->SetActive(false);
        }
    }
    // The banner uses the same test as the finished look of the levels, so the two appear
    // together.
    SetActive(_upgradeCompletedBanner ? _upgradeCompletedBanner.Get() : nullptr, currentLevel == maxLevel);
}

}  // namespace Quarn::Corvane
