/*
 * Shows how far an upgrade multiplies the run, and offers such an upgrade for sale. The widget has
 * two modes: it follows the profile's upgrades through a listener, or it is pinned to one product
 * and stops listening. The slice uses the pinned mode for the product in its state, picks icon and
 * duration text by what that product multiplies, and closes when it has been bought. Both find a
 * product's modifier through the same lookup, by the id of its main item.
 */
#include "ui/shop/purchase_popups/multiplier_upgrade.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "assets/season_token_loaders.h"
#include "content/data/game_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {
namespace {

// Gives null when the product, its main item, the product data or the entry is missing, so callers
// need just one check.
std::shared_ptr<ProductModifier> ModifierOf(const ProductData* product) {
    const auto item = product ? product->GetMainItem() : nullptr;
    const auto products = GameDataManager::Instance().Products();
    if (!item || !products) return nullptr;
    const auto found = products->Modifiers.find(item->ID);
    return found == products->Modifiers.end() ? nullptr : found->second;
}

std::string Localized(std::string_view key) { return AppManagers::Localization().GetString(key); }

}  // namespace

QUARN_DESCRIBE(MultiplierUpgradeWidget) {
    QUARN_FIELD(_textLocalized, Required);
    QUARN_FIELD(_graphics, Required);
    QUARN_FIELD(_background);
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_autoShow);
    QUARN_FIELD(_forceEnabled);
    QUARN_FIELD(_modifierSubType);
}

void MultiplierUpgradeWidget::OnCreate() {
    if (_autoShow) Show();
}

void MultiplierUpgradeWidget::OnEnable() {
    // Catches up with the upgrades when the widget is enabled again. A pinned product is left out,
    // because the profile's state could hide it.
    if (_autoShow && !_overrideProduct) OnUpgradesChanged();
}

void MultiplierUpgradeWidget::OnDisable() {
    // The background is switched separately from the widget's node, here and in SetState.
    if (_background) _background->SetActive(false);
}

void MultiplierUpgradeWidget::Show() {
    UpgradesModel& upgrades = CurrentProfile().Upgrades();
    // Removed first, so that calling Show again does not leave the widget subscribed twice.
    upgrades.OnUpgradesChanged.RemoveListeners(this);
    upgrades.OnUpgradesChanged.AddListener(this, &MultiplierUpgradeWidget::OnUpgradesChanged);
    OnUpgradesChanged();
}

void MultiplierUpgradeWidget::ForceShowProduct(std::string_view productId, ModifierSubType subType) {
    // While subscribed, the next change of the upgrades could hide the pinned product, so
    // listening stops first.
    CurrentProfile().Upgrades().OnUpgradesChanged.RemoveListeners(this);
    _modifierSubType = subType;
    const auto products = GameDataManager::Instance().Products();
    // Set before SetState, since the text reads it. If the product is not found this is null, and
    // GetShownValue falls back to the profile's total.
    _overrideProduct = products ? products->GetProduct(productId) : nullptr;
    SetState(true);
}

void MultiplierUpgradeWidget::OnUpgradesChanged() {
    SetState(CurrentProfile().Upgrades().HasModifierFor(ModifierType::RunMultiplier, _modifierSubType));
}

void MultiplierUpgradeWidget::SetState(bool active) {
    const bool shown = active || _forceEnabled;
    _textLocalized->GetNode()->SetActive(shown);
    _graphics->SetActive(shown);
    // Follows the node's own active flag too, so updating a switched-off widget does not bring up
    // its background alone.
    if (_background) _background->SetActive(shown && GetNode()->ActiveSelf());
    if (!shown) return;
    // Passed as a function, so each evaluation reads the value of that moment.
    _textLocalized->SetText([this] { return GetMultiplierText(); });
    if (_timeIndicator) {
        AppTime& time = AppCore::Time();
        const int64_t remaining = CurrentProfile().Upgrades().GetRemainingTimeFor(
            time.ClientUnixTime(), ModifierType::RunMultiplier, _modifierSubType);
        // The remaining time is in milliseconds and is added to the client's clock: 90000 left at
        // 12:00:00 gives a target of 12:01:30.
        _timeIndicator->SetTargetTime(time.ClientTime().AddMilliseconds(static_cast<double>(remaining)));
    }
}

// A pinned product shows the value from its own modifier, owned or not, and 0 if it has none.
// Otherwise the total of the player's active upgrades counts.
int MultiplierUpgradeWidget::GetShownValue() const {
    if (!_overrideProduct) {
        return static_cast<int>(
            CurrentProfile().Upgrades().GetTotalModifierFor(ModifierType::RunMultiplier, _modifierSubType));
    }
    const auto modifier = ModifierOf(_overrideProduct.get());
    return modifier ? static_cast<int>(modifier->GetTotalMultipliedModifier(_modifierSubType, false)) : 0;
}

std::string MultiplierUpgradeWidget::GetMultiplierText() const {
    return AppManagers::Localization().FormatString("ui.tokenDoubler.xFactor", GetShownValue());
}

QUARN_DESCRIBE(MultiplierUpgradeSlice) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_priceDisplay, Required);
    QUARN_FIELD(_multiplierWidget, Required);
    QUARN_FIELD(_tokenLoader, Required);
    QUARN_FIELD(_durationTimeField, Required);
    QUARN_FIELD(_iconContainer, Required);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_METHOD(OnPurchasedClicked);
}

void MultiplierUpgradeSlice::PrepareShow() {
    Slice::PrepareShow();
    AppManagers::Shop().PurchaseComplete.AddListener(
        &_listening, [this](const ProductPtr& product) { HandlePurchaseCompleted(product); });
    _info = TryGetState<MultiplierUpgradeStateInfo>();
    if (!_info || !_info->Product) return;

    // Header and description are looked up once and captured as finished text, while the duration
    // below is worked out anew whenever its function is called.
    _headerText->SetText([text = Localized(_info->Text)] { return text; });
    _descriptionText->SetText([text = Localized(_info->Description)] { return text; });
    const ModifierSubType subType = GetMultipliedType();
    if (subType == ModifierSubType::SeasonToken) {
        _tokenLoader->GetNode()->SetActive(true);
        _tokenLoader->LoadToken();
        _durationTimeField->GetNode()->SetActive(true);
        _durationTimeField->SetText([this] { return GetRemainingTime(); });
    } else if (subType == ModifierSubType::Coin) {
        _iconContainer->SetActive(true);
        _iconLoader->Request(_info->Product->Icon);
        _durationTimeField->GetNode()->SetActive(false);
    }
    // The subtype goes along because the widget uses it to pick the value out of the product's
    // modifier.
    _multiplierWidget->ForceShowProduct(_info->Product->Id, subType);
    if (_info->Product->Cost) _priceDisplay->SetPrice(*_info->Product->Cost, false);
}

std::shared_ptr<ProductModifier> MultiplierUpgradeSlice::Modifier() const {
    return ModifierOf(_info ? _info->Product.get() : nullptr);
}

ModifierSubType MultiplierUpgradeSlice::GetMultipliedType() const {
    const auto modifier = Modifier();
    // Without a modifier the slice falls back to the coin presentation. With several, the first
    // one decides.
    if (!modifier || modifier->Modifiers.empty()) return ModifierSubType::Coin;
    return modifier->Modifiers.front()->ModifierSubType;
}

std::string MultiplierUpgradeSlice::GetRemainingTime() const {
    const auto modifier = Modifier();
    return modifier ? DurationText(*modifier) : std::string();
}

// Names the duration in hours, or says that it lasts until the season ends when the expiry comes
// before the full duration would be over. With a duration of 7200 seconds, an expiry 5000000 ms
// away is short of 7200000 and gives the season text; one 7200000 ms away gives 2 hours.
std::string MultiplierUpgradeSlice::DurationText(const ProductModifier& modifier) {
    const LocalizationManager& texts = AppManagers::Localization();
    const int64_t expiry = AppManagers::Rewards().GetProductExpiration(modifier);
    // Seconds to milliseconds. The cast comes before the multiplication, as a 32-bit product would
    // overflow beyond 2147483 seconds, a little under 25 days.
    const int64_t fullDuration = static_cast<int64_t>(modifier.Duration) * 1000;
    if (expiry < AppCore::Time().ClientUnixTime() + fullDuration) {
        return texts.GetString("ui.tokenDoubler.durationEndOfSeason");
    }
    // Whole hours, rounded down: 5400 seconds read as 1. The number also selects the plural form.
    const int hours = modifier.Duration / 3600;
    return texts.FormatText(texts.GetPluralForm("ui.tokenDoubler.duration", hours), texts.FormatNumber(hours));
}

void MultiplierUpgradeSlice::OnPurchasedClicked() {
    if (_info && _info->Product) _purchaseFlowController.DoPurchase(_info->Product);
}

void MultiplierUpgradeSlice::HandlePurchaseCompleted(const ProductPtr& product) {
    // Compares the pointers, so the slice closes for the very product object it was opened with
    // and ignores other purchases.
    if (_info && product == _info->Product) Navigator().GoBack();
}

void MultiplierUpgradeSlice::PrepareHide() {
    // The purchase listener captures this slice, so a later purchase must not reach it and
    // navigate back from another screen.
    _listening.Reset();
    Slice::PrepareHide();
}

}  // namespace Quarn::Corvane
