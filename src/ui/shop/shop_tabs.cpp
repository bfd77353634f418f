/*
 * Fills the shop's offers and boosts tabs and the season widgets shown with them. The offers page
 * inherits its list from ShopScrollablePanel and adds a mini bar of event coins that stands in for
 * the season's top bar: the bar's viewport catcher reports through a callback that the page hands
 * to its widgets. Season widgets depend on an unexpired hunt and hide without one. The boosts tab
 * instead fills widgets placed in advance, pairing them with products by position, and sends
 * purchases through one PurchaseFlowController.
 */
#include "ui/shop/shop_tabs.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/game_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/scheduling/time_slot_status.h"
#include "profile/profile_model.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/controls/touch_areas.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_helpers.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/product_widget.h"

namespace Quarn::Corvane {
namespace {

/// The hunt whose event coins the shop shows; null outside one.
const SeasonHunt* RunningSeasonHunt() {
    // The raw pointer borrows from the manager's shared one, so use it at once and don't store it.
    // An expired hunt counts as none, even while the manager still holds it.
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    return hunt && !hunt->IsExpired() ? hunt.get() : nullptr;
}

}  // namespace

// The offers.

QUARN_DESCRIBE(OffersPanel) { QUARN_FIELD(_ecMiniBar, Required); }

const std::vector<std::shared_ptr<ShopLayoutData>>& OffersPanel::GetLayoutData() const {
    return GameDataManager::Instance().Shop()->GetOffersLayout();
}

void OffersPanel::OnCreate() {
    // The base call builds the page and restores its scroll offset; IsTopBarScrolledAway needs
    // both the slots and that offset, so it can't be asked earlier.
    ShopScrollablePanel::OnCreate();
    _ecMiniBar->Init();
    // Back where the player left the page with the season's bar scrolled away, the mini bar rests where they saw it.
    if (IsTopBarScrolledAway()) {
        _ecMiniBar->SetVisibleAtOnce(true);
    } else {
        _ecMiniBar->UpdateVisibility(false);
    }
    // Pooled widgets keep the callback, and may report after the page is gone.
    _onHandleViewportChange = [self = Ref<OffersPanel>(this)](bool inViewport) {
        if (self) self->HandleShowEventCoinsBar(inViewport);
    };
}

void OffersPanel::OnDestroy() {
    ShopScrollablePanel::OnDestroy();
    _onHandleViewportChange = nullptr;
}

// Exactly one of the two bars is wanted at a time: the top bar entering the viewport hides the
// mini bar, and its leaving shows it.
void OffersPanel::HandleShowEventCoinsBar(bool inViewport) { _ecMiniBar->UpdateVisibility(!inViewport); }

// Answers for the first top bar entry on the page. Without such an entry, as when no hunt is
// running, the result is false and the mini bar starts hidden.
bool OffersPanel::IsTopBarScrolledAway() {
    const auto& slots = RecycleScrolling()->RecycleScrollingSlots();
    for (size_t i = 0; i < WidgetInfo().size() && i < slots.size(); ++i) {
        // The type is checked on the template because a bar that is out of view may have no widget
        // of its own; its slot exists either way and gives the position.
        if (!slots[i] || !dynamic_cast<EventCoinsTopBarWidget*>(WidgetInfo()[i].WidgetTemplate.Get())) continue;
        // The slot's rectangle is only meaningful once pending layout has been applied.
        Layout::Flush();
        return !UIExtensions::IsInsideViewport(*RectTransform::Of(slots[i]->GetNode()), _orthoCamera, nullptr);
    }
    return false;
}

QUARN_DESCRIBE(EventCoinsTopBarWidget) {
    QUARN_FIELD(_ecMiniBar, Required);
    QUARN_FIELD(_infoButton);
    QUARN_FIELD(_infoPopup);
    QUARN_FIELD(_sectionTitle, Required);
    QUARN_FIELD(_expireInText, Required);
    QUARN_FIELD(_viewportCatcher, Required);
}

// The entry's data plays no part. The page asks this of the template when it builds or refreshes,
// and RefreshWidget asks it again of the live widget, since the hunt can expire in between.
bool EventCoinsTopBarWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    return RunningSeasonHunt() != nullptr;
}

void EventCoinsTopBarWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                               ViewportCallback onViewportChange) {
    ShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, onViewportChange);
    // The catcher gets the same callback as the base class. It is moved only here, after the base
    // call has taken its copy.
    _viewportCatcher->SetRenderElements(orthoCamera, std::move(onViewportChange));
}

void EventCoinsTopBarWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                          LayoutCallback onUpdateLayout) {
    // The end time and the city are stored before the base call, so that a refresh made from there
    // finds them. If the hunt has just ended, the earlier time stays, and RefreshWidget hides the
    // widget anyway.
    if (const SeasonHunt* hunt = RunningSeasonHunt()) _expirationTime = hunt->TimeSlot().EndTime;
    // Between two featured cities the season belongs to the city that ships with the game.
    _cityID = AppManagers::Cities().GetFeaturedOrBuiltIn();
    ShopWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
}

void EventCoinsTopBarWidget::RefreshWidget() {
    if (!ShouldShowWidget(*ShopWidgetData)) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    const std::string city = LocalizationHelper::GetCityName(_cityID);
    const std::string coins = AppManagers::Localization().GetString(EventCoinsKey);
    // The lambdas hold copies of the names, as the text may call them after this method has
    // returned. The format string is looked up at each call, whereas the city and coin names stay
    // as they were at this refresh.
    _sectionTitle->SetText([city] { return AppManagers::Localization().FormatString(CityKey, city); });
    _expireInText->SetText([coins] { return AppManagers::Localization().FormatString(ExpireInKey, coins); });
    _ecMiniBar->Init(_expirationTime);
}

void EventCoinsTopBarWidget::OnEnable() {
    ShopWidget::OnEnable();
    if (_infoButton) _infoButton->OnClick.AddListener(this, &EventCoinsTopBarWidget::OpenInfoPopup);
}

void EventCoinsTopBarWidget::OnDisable() {
    if (_infoButton) _infoButton->OnClick.RemoveListener(this, &EventCoinsTopBarWidget::OpenInfoPopup);
    ShopWidget::OnDisable();
}

void EventCoinsTopBarWidget::OpenInfoPopup() {
    if (_infoPopup) Navigator().NavigateTo(_infoPopup.Get());
}

QUARN_DESCRIBE(ShopSeasonHeaderWidget) {
    QUARN_FIELD(_seasonImageLoader, Required);
    QUARN_FIELD(_cityImageRoot, Required);
}

// The listener lives only while the widget is enabled. Game data processed in the meantime goes
// unheard, which the refresh on enabling makes up for.
void ShopSeasonHeaderWidget::OnEnable() {
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &ShopSeasonHeaderWidget::Refresh);
    Refresh();
}

void ShopSeasonHeaderWidget::OnDisable() {
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &ShopSeasonHeaderWidget::Refresh);
}

void ShopSeasonHeaderWidget::Refresh() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (!hunt || hunt->IsExpired()) {
        _cityImageRoot->SetActive(false);
        return;
    }
    _cityImageRoot->SetActive(true);
    // The image name is made from the city's id: an id of rome would request icon_city_rome_01.
    _seasonImageLoader->Request(fmt::format("icon_city_{0}_01", AppManagers::Cities().GetFeaturedOrBuiltIn()), nullptr);
}

// The boosts.

QUARN_DESCRIBE(BoostsPanel) {
    QUARN_FIELD(_sectionHeaders);
    QUARN_FIELD(_boostWidgets);
    QUARN_FIELD(_upgradeWidgets);
}

// Everything is filled again on each opening, so products and upgrade levels that changed while
// the tab was closed show up without a listener.
void BoostsPanel::OnEnable() {
    StorePanel::OnEnable();
    PopulateHeaders();
    PopulateBoostWidgets();
    PopulateUpgradeWidgets();
}

void BoostsPanel::OnDestroy() {
    // The purchase callback captures this panel, so the controller is shut down before the panel's
    // own teardown.
    _purchaseFlowController.OnDestroy();
    StorePanel::OnDestroy();
}

void BoostsPanel::PopulateHeaders() {
    const std::pair<const char*, const char*> sections[] = {
        {SingleUseBoostsSectionTextKey, SingleUseBoostsTooltipTextKey},
        {UpgradeBoostsSectionTextKey, UpgradeBoostsTooltipTextKey}};
    // Headers and sections are paired by position up to the shorter of the two: the first header
    // gets the single-use texts, the second the upgrade texts, and a third would be left
    // untouched.
    for (size_t i = 0; i < _sectionHeaders.size() && i < std::size(sections); ++i) {
        if (!_sectionHeaders[i]) continue;
        auto data = std::make_shared<ShopWidgetData>();
        data->Text = sections[i].first;
        data->Tooltip = sections[i].second;
        _sectionHeaders[i]->BuildElement(std::move(data), -1, {});
    }
}

void BoostsPanel::PopulateBoostWidgets() {
    const auto& boosts = GameDataManager::Instance().Shop()->Boosts;
    if (!boosts || !boosts->SingleUseGroup) return;
    const auto& products = boosts->SingleUseGroup->Products;
    // The number of placed widgets caps what is shown: of five products with three widgets, the
    // first three appear, in the group's order.
    for (size_t i = 0; i < products.size() && i < _boostWidgets.size(); ++i) {
        if (_boostWidgets[i])
            _boostWidgets[i]->SetData(products[i],
                                      [this](const ProductPtr& product) { HandleTryPurchaseProduct(product); });
    }
}

void BoostsPanel::PopulateUpgradeWidgets() {
    const ProductList products = AppManagers::Rewards().GetPurchasablePowerupUpgrades();
    for (size_t i = 0; i < products.size() && i < _upgradeWidgets.size(); ++i) {
        PowerupUpgradeProductWidget* widget = _upgradeWidgets[i];
        const RewardPtr item = products[i] ? products[i]->GetMainItem() : nullptr;
        // A product without a main item is skipped together with its widget; those after it keep
        // their positions and don't move up.
        if (!widget || !item) continue;
        // The level is read from the profile on every pass, so filling the widgets again after a
        // purchase is enough to show the new one.
        const int level = CurrentProfile().Upgrades().GetPowerupLevel(item->ID);
        widget->SetData(products[i], [this](const ProductPtr& product) { HandleTryPurchaseProduct(product); });
        widget->SetUpgradeData(level, HighestPowerupLevel);
    }
}

// Boosts and upgrades share this path. The callback refills only the upgrade widgets, whose
// products and levels depend on what the player owns; the single-use products come from the game
// data.
void BoostsPanel::HandleTryPurchaseProduct(const ProductPtr& product) {
    _purchaseFlowController.DoPurchase(
        product, [this] { PopulateUpgradeWidgets(); }, {}, RewardOrigin::Shop, RewardPlacement::Store, false);
}

}  // namespace Quarn::Corvane
