/*
 * Provides shop cards whose presence depends on what the player already has: running or permanent
 * modifiers, the state of the season hunt, or a character. ModifierOf leads from a product to the
 * modifiers it grants, and the visibility tests compare these with the profile's upgrades. The
 * time-limited base refreshes in a fixed order and leaves it to its subclass to say whether the
 * offer is active, how long it still runs and what changes with it. It refreshes again when the
 * timer runs out or the upgrades change, so the card follows the profile without being rebuilt.
 */
#include "ui/shop/timed_shop_widgets.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/season_token_loaders.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/promotion_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "presentation/menu/render_images.h"
#include "profile/profile_model.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/product_widget.h"
#include "ui/shop/purchase_popups/multiplier_upgrade.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TimeLimitedShopWidget) {
    // The parts not marked Required may be absent from a layout and are tested wherever they are
    // used.
    QUARN_FIELD(_mainButton);
    QUARN_FIELD(_productWidget, Required);
    QUARN_FIELD(_uiTimer);
    QUARN_FIELD(_activeState);
    QUARN_FIELD(_normalState);
    QUARN_FIELD(_purchaseDisplay);
}

// The modifiers are keyed by the ID of the product's main item, not by the product's own. The
// result is null without a product, items or a main item, or when the item grants no known
// modifier.
std::shared_ptr<ProductModifier> TimeLimitedShopWidget::ModifierOf(const Corvane::ShopWidgetData& data) {
    if (!data.Product || data.Product->Items.empty()) return nullptr;
    const RewardPtr item = data.Product->GetMainItem();
    if (!item) return nullptr;
    const auto* modifier = GameDataManager::Instance().Products()->Modifiers.TryGet(item->ID);
    return modifier ? *modifier : nullptr;
}

void TimeLimitedShopWidget::InitializeElement() {
    ShopWidget::InitializeElement();
    // The subscription sits on the profile and not on the widget, so OnDestroy has to take it off
    // again.
    CurrentProfile().Upgrades().OnUpgradesChanged.AddListener(this, &TimeLimitedShopWidget::Refresh);
    if (_mainButton) {
        // Initializing again must not leave two purchase handlers on one button.
        _mainButton->OnClick.RemoveListeners(this);
        _mainButton->OnClick.AddListener(this, &TimeLimitedShopWidget::HandleOnClickPurchaseButton);
    }
}

// Shows the card while there is still something to gain. It hides when no modifier is defined or
// when each one is already permanent; a modifier that is merely running does not hide it.
bool TimeLimitedShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    const auto definition = ModifierOf(data);
    if (!definition) return false;
    const UpgradesModel& upgrades = CurrentProfile().Upgrades();
    // Null entries count as permanent, so a list of null and one temporary modifier still shows
    // the card. An empty list satisfies all_of and hides it.
    const bool allPermanent = std::ranges::all_of(definition->Modifiers, [&](const auto& modifier) {
        return !modifier || upgrades.HasPermanentModifierFor(modifier->ID);
    });
    if (allPermanent) return false;
    // An entry outside any promotion group needs no active promotion.
    if (data.PromotionGroupId.empty()) return true;
    return GameDataManager::Instance().Promotions()->HasActivePromotion(data.PromotionGroupId);
}

// The product and the active flag are set before the hook and the state nodes, which depend on
// them.
void TimeLimitedShopWidget::RefreshWidget() {
    ProductData = ShopWidgetData->Product;
    showsActiveState = ShouldShowActiveState();
    OnActiveStateChanged();
    if (_activeState) _activeState->SetActive(showsActiveState);
    if (_normalState) _normalState->SetActive(!showsActiveState);
    if (showsActiveState && _uiTimer) {
        const int64_t remaining = GetRemainingActiveTime();
        // Zero or -1 means that nothing is running, and no timer is started. Otherwise the end is
        // the current client time plus the rest: 90000 milliseconds end it 90 seconds from now.
        if (remaining > 0) {
            _uiTimer->Init(AppCore::Time().ClientTime() + TimeSpan::FromMilliseconds(remaining), true, {}, true);
            // Removed before it is added, so repeated refreshes during one run leave a single
            // listener.
            _uiTimer->OnTimeExpired.RemoveListener(this, &TimeLimitedShopWidget::OnTimerExpired);
            _uiTimer->OnTimeExpired.AddListener(this, &TimeLimitedShopWidget::OnTimerExpired);
        }
    }
    _productWidget->SetData(ProductData);
    if (_purchaseDisplay && ProductData && ProductData->Cost) {
        _purchaseDisplay->Refresh(PurchaseDisplayState::Purchase, *ProductData->Cost,
                                  AppManagers::Shop().IsProductOwned(*ProductData));
    }
}

void TimeLimitedShopWidget::OnTimerExpired() {
    // Taken off before the refresh, which adds it again if another modifier still has time left.
    if (_uiTimer) _uiTimer->OnTimeExpired.RemoveListener(this, &TimeLimitedShopWidget::OnTimerExpired);
    RefreshWidget();
}

void TimeLimitedShopWidget::OnDestroy() {
    ShopWidget::OnDestroy();
    if (_uiTimer) _uiTimer->OnTimeExpired.RemoveListener(this, &TimeLimitedShopWidget::OnTimerExpired);
    CurrentProfile().Upgrades().OnUpgradesChanged.RemoveListener(this, &TimeLimitedShopWidget::Refresh);
    if (_mainButton) _mainButton->OnClick.RemoveListeners(this);
}

// The token multiplier.

QUARN_DESCRIBE(TokenMultiplierShopWidget) {
    QUARN_FIELD(_durationTimeField, Required);
    QUARN_FIELD(_tokenLoader);
    QUARN_FIELD(_tooltipAnchor, Required);
    QUARN_FIELD(_multiplierWidget);
}

// Without a hunt, or once it is complete or expired, the card is hidden whatever the modifiers
// say.
bool TokenMultiplierShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (!hunt || hunt->IsComplete() || hunt->IsExpired()) return false;
    return TimeLimitedShopWidget::ShouldShowWidget(data);
}

// The token needs none of the render elements; the call only serves as the moment to load it.
void TokenMultiplierShopWidget::SetRenderElements(Camera*, Node*, Camera*, ViewportCallback) {
    if (_tokenLoader) _tokenLoader->LoadToken();
}

void TokenMultiplierShopWidget::RefreshWidget() {
    // The base goes first because it sets ProductData.
    TimeLimitedShopWidget::RefreshWidget();
    if (_multiplierWidget && ProductData)
        _multiplierWidget->ForceShowProduct(ProductData->Id, ModifierSubType::SeasonToken);
}

// One running modifier is enough to be active, while ShouldShowWidget hides the card only when all
// are permanent. A temporary modifier therefore leaves the card visible in its active look.
bool TokenMultiplierShopWidget::ShouldShowActiveState() const {
    const auto definition = ModifierOf(*ShopWidgetData);
    if (!definition) return false;
    const UpgradesModel& upgrades = CurrentProfile().Upgrades();
    return std::ranges::any_of(definition->Modifiers,
                               [&](const auto& modifier) { return modifier && upgrades.HasModifierFor(modifier->ID); });
}

// The first modifier with time left decides, in the order of the definition and not by length.
// Remaining times of 0, 60000 and 90000 give 60000. The result is -1 when none is running, and the
// base then starts no timer.
int64_t TokenMultiplierShopWidget::GetRemainingActiveTime() const {
    const auto definition = ModifierOf(*ShopWidgetData);
    if (!definition) return -1;
    const int64_t now = AppCore::Time().ClientUnixTime();
    for (const auto& modifier : definition->Modifiers) {
        if (!modifier) continue;
        const int64_t remaining = CurrentProfile().Upgrades().GetRemainingTimeFor(now, modifier->ID);
        if (remaining > 0) return remaining;
    }
    return -1;
}

void TokenMultiplierShopWidget::OnActiveStateChanged() {
    _durationTimeField->SetText([this] { return GetRemainingTime(); });
}

// Gives the duration text of the definition, not the time still left, which is the timer's part.
// The entry is tested here because the text function may run outside a refresh.
std::string TokenMultiplierShopWidget::GetRemainingTime() const {
    const auto definition = ShopWidgetData ? ModifierOf(*ShopWidgetData) : nullptr;
    return definition ? MultiplierUpgradeSlice::DurationText(*definition) : std::string();
}

void TokenMultiplierShopWidget::HandleOnClickPurchaseButton() {
    // While the modifier runs, a click explains this in a tooltip and buys nothing.
    if (!showsActiveState) {
        TimeLimitedShopWidget::HandleOnClickPurchaseButton();
        return;
    }
    const auto locale = std::make_shared<TooltipLocalesRaw>("ui.tokenDoubler.popover");
    // Over the page that holds the list, not inside the card, so that the cards beside it do not cover the bubble.
    const ScrollRect* list = _tooltipAnchor->GetComponentInParent<ScrollRect>();
    // Without a scroll list above the anchor, or when the list has no parent, the anchor itself
    // holds the bubble.
    Node* container = list && list->GetNode()->Parent() ? list->GetNode()->Parent() : _tooltipAnchor.Get();
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::GenericDismissable, _tooltipAnchor, container,
                                             GenericTooltip::CreateData(locale, TooltipArrowAnchor::BottomCenter));
}

// The coin doubler and the first purchase's character.

QUARN_DESCRIBE(CoinDoublerShopWidget) { QUARN_FIELD(_productWidget, Required); }

bool CoinDoublerShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    if (!data.Product) return false;
    const UpgradesModel& upgrades = CurrentProfile().Upgrades();
    // Tested by product id first, which also covers a product without a modifier definition.
    if (upgrades.HasModifierFor(data.Product->Id)) return false;
    // The modifier that the product grants is named by its item, not by the product.
    const auto definition = TimeLimitedShopWidget::ModifierOf(data);
    // Without a definition the card is shown, unlike the time-limited cards, which need one. One
    // modifier already held is enough to hide it, and null entries are ignored.
    return !definition || std::ranges::none_of(definition->Modifiers, [&](const auto& modifier) {
        return modifier && upgrades.HasModifierFor(modifier->ID);
    });
}

// The entry's action buys what the widget sells.
void CoinDoublerShopWidget::RefreshWidget() {
    ProductData = ShopWidgetData->Product;
    _productWidget->SetData(ProductData);
}

QUARN_DESCRIBE(GizmoidShopWidget) { QUARN_FIELD(_characterRenderImage, Required); }

// Both the visibility test and the picture take the character from here, so they cannot disagree.
// Without default characters the identifier is made from an empty id.
CharacterOutfitIdentifier GizmoidShopWidget::CharacterID() {
    const auto& defaults = GameDataManager::Instance().Characters()->DefaultCharacters;
    return CharacterOutfitIdentifier::FromID(defaults ? defaults->FirstIAPCharacterID : std::string());
}

// The entry is ignored: owning this character in this outfit is what hides the card.
bool GizmoidShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    const CharacterOutfitIdentifier character = CharacterID();
    return !AppManagers::Characters().IsOwned(character.Character, character.Outfit);
}

void GizmoidShopWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                          ViewportCallback onViewportChange) {
    ShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, std::move(onViewportChange));
    // The picture needs its camera and model root before RefreshWidget shows the character.
    _characterRenderImage->SetRenderElements(renderCamera, modelRoot);
}

void GizmoidShopWidget::RefreshWidget() {
    _characterRenderImage->ShowCharacter(CharacterID(), OutfitVisualMode::Menu, true);
}

void GizmoidShopWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    // The picture holds the character that RefreshWidget showed, so it is cleaned up along with
    // the card.
    _characterRenderImage->Cleanup();
}

}  // namespace Quarn::Corvane
