/*
 * Picks what the end-run banner offers and runs purchases from it, and shows the coin doubler's
 * state beside the run's coins. EndRunBanner hides everything and then turns on the first choice
 * that applies; finished ads and purchases lead back to Refresh, so the choice is made again from
 * current data. A promotion is drawn by a widget made from a template for its type. Both coin
 * doubler offers use the same shop product, and ownership is read from the profile.
 */
#include "ui/run/end_run/end_run_banner.h"

#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/product_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "online/connectivity/app_network.h"
#include "profile/profile_model.h"
#include "ui/ads/ad_watching_controls.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/thumbnail_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
QUARN_DESCRIBE(EndRunSingleProductPromoWidget) {
    QUARN_FIELD(_headlineText);
    QUARN_FIELD(_button);
    QUARN_FIELD(_priceDisplay);
    QUARN_FIELD(_badgeRoot);
    QUARN_FIELD(_badgeText);
    QUARN_FIELD(_promoImageLoader);
    QUARN_FIELD(_thumbnailsElasticRowWidget);
    QUARN_FIELD(_colorSchemaReceiver);
}

void EndRunSingleProductPromoWidget::SetData(std::shared_ptr<BasePromotionDisplayData> displayData,
                                             std::shared_ptr<ScheduledPromotionData> data) {
    // The three members are set before any refresh, because the badge, the button and the
    // thumbnails read them rather than the parameters.
    _displayData = std::move(displayData);
    _scheduledPromotionData = std::move(data);
    _data = _scheduledPromotionData->PromotionData;

    // Headline, badge and colours come from the shared part and keep their present look when it is
    // null. The image, button and thumbnails do not depend on it.
    if (const auto& shared = _displayData->SharedDisplayData) {
        if (_headlineText) _headlineText->SetKey(shared->HeadlineTextKey);
        RefreshBadge(*shared);
        ApplyColorSchema(*shared);
    }
    if (_promoImageLoader && !_displayData->BackgroundImageId.empty()) {
        _promoImageLoader->Request(_displayData->BackgroundImageId);
    }
    RefreshAction();
    UpdateThumbnails();
}

void EndRunSingleProductPromoWidget::RefreshBadge(const SharedPromotionDisplayData& shared) {
    if (!_badgeRoot) return;
    const int amount = _data->AdvertisedAddedValueAmount;
    // An amount of 0 or less hides the badge. From 1 upwards it shows, and its text is replaced
    // only if there is a text widget and a key.
    _badgeRoot->SetActive(amount >= 1);
    if (amount < 1 || !_badgeText || shared.AddedValueTextKey.empty()) return;
    // The key and amount are captured by value, so the text can be built later without the display
    // data.
    _badgeText->SetText([key = shared.AddedValueTextKey, amount] {
        return AppManagers::Localization().FormatString(key, ToFormattedNumber(amount));
    });
}

void EndRunSingleProductPromoWidget::RefreshAction() {
    if (!_button) return;
    const PurchaseDisplayState state = PromotionsHelper::GetButtonVisualState(*_displayData, *_data);
    auto action = PromotionsHelper::GetAction(&_purchaseFlowController, _displayData, _scheduledPromotionData, false);
    // The button needs both a visual state other than None and an action to run; without either
    // one it is hidden and gets no listener.
    _button->GetNode()->SetActive(state != PurchaseDisplayState::None && action);
    // SetData can run again on the same widget. Without this, one click would also run the action
    // of the earlier promotion.
    _button->OnClick.RemoveListeners(this);
    if (state == PurchaseDisplayState::None || !action) return;

    if (_priceDisplay) {
        // The first product gives the price, so a promotion that reaches this point must have at
        // least one.
        const ProductPtr& product = _data->ProductsData.front();
        // A price appears only for a direct purchase with a known cost. All other visible states
        // show the "view" text instead.
        if (state == PurchaseDisplayState::Purchase && product->Cost) {
            _priceDisplay->SetPrice(*product->Cost);
        } else {
            _priceDisplay->ForcePriceText([] { return AppManagers::Localization().GetString("ui.promotions.view"); },
                                          false);
        }
    }
    _button->OnClick.AddListener(this, std::move(action));
}

void EndRunSingleProductPromoWidget::ApplyColorSchema(const SharedPromotionDisplayData& shared) {
    // An empty schema means the widget keeps its own colours, so a missing receiver is worth a
    // warning only after this check.
    if (shared.ColorSchema.empty()) return;
    if (_colorSchemaReceiver) return _colorSchemaReceiver->ApplySchema(shared.ColorSchema);
    UILog().Warning(
        "[BasePromotionShopWidget] Missing reference for the ColorSchemaReceiver. Please, check the widget and fix the "
        "null ref in case you want to apply color schemas!");
}

void EndRunSingleProductPromoWidget::UpdateThumbnails() {
    if (!_thumbnailsElasticRowWidget) {
        UILog().Warning("Missing reference to _thumbnailsElasticRowWidget for promotion " +
                        _scheduledPromotionData->ID);
        return;
    }
    if (!PromotionsHelper::ShouldShowThumbnails(*_data)) return;
    const auto consumables = _data->GetConsumablesFromPromoBundle();
    // A missing or empty bundle leaves the row as it was.
    if (consumables && !consumables->empty()) _thumbnailsElasticRowWidget->SetData(*consumables);
}

QUARN_DESCRIBE_VALUE(EndRunPromotionBannerMapping) {
    type.Field("type", &EndRunPromotionBannerMapping::type);
    QUARN_FIELD(widgetTemplate, Required);
}

QUARN_DESCRIBE(EndRunBanner) {
    QUARN_FIELD(_adsBanner, Required);
    QUARN_FIELD(_coinDoublerBanner, Required);
    QUARN_FIELD(_gotoShopBanner, Required);
    QUARN_FIELD(_dailyVideoControl, Required);
    QUARN_FIELD(_promotionBannerRoot, Required);
    QUARN_FIELD(_buyDoubleCoinsPriceDisplay, Required);
    QUARN_FIELD(_coinDoublerButton, Required);
    QUARN_FIELD(_endRunPromotionBannerCollection);
}

void EndRunBanner::Initialize(bool doRefresh) {
    // The shop banner is put up first, so something is visible even when doRefresh is false and
    // the caller refreshes later.
    ForceVisualFallback();
    _doubleCoinsProduct = AppManagers::Shop().GetCoinDoublerProduct();
    _dailyVideoEndRunCap = AppManagers::AdPlacements().GetDailyVideoEndRunCap();
    // The coin doubler can also be bought beside the run's coins.
    AppManagers::Shop().PurchaseComplete.AddListener(this, [this] {
        // Purchases made while another banner is up do not disturb it.
        if (_coinDoublerBanner->ActiveSelf()) Refresh();
    });
    if (doRefresh) Refresh();
}

void EndRunBanner::HideAllVisuals() {
    // Null until the first promotion has been shown. The promotion root itself stays active; only
    // the widget below it is switched off.
    if (_currentPromoWidget) _currentPromoWidget->GetNode()->SetActive(false);
    for (Node* banner : {_coinDoublerBanner, _gotoShopBanner, _adsBanner}) banner->SetActive(false);
}

void EndRunBanner::ForceVisualFallback() {
    HideAllVisuals();
    _gotoShopBanner->SetActive(true);
}

void EndRunBanner::Refresh() {
    HideAllVisuals();
    // The order of these branches is the priority. Ads come before promotions, and the coin
    // doubler is offered only when it has a product and is not owned yet.
    if (ShouldShowAds()) {
        RefreshAds();
    } else if (const auto promotion =
                   AppManagers::Shop().GetActivePromotionByDisplayType(DisplayInfoType::EndRunBanner)) {
        RefreshPromotion(promotion);
    } else if (EndRunCoinDoubler::IsOwned() || !_doubleCoinsProduct) {
        ForceVisualFallback();
    } else {
        RefreshCoinDoubler();
    }
}

bool EndRunBanner::ShouldShowAds() const {
    const AdPlacementsManager& placements = AppManagers::AdPlacements();
    if (!AppCore::Network().IsAvailable() || placements.IsRewardedAdCapped(AdPlacementOptionsId::DailyVideoID)) {
        return false;
    }
    // A cap below 1 sets no limit here. With a cap of 2, the ad is offered after 0 or 1 views and
    // no longer after the second.
    return _dailyVideoEndRunCap < 1 ||
           placements.GetSessionViews(AdPlacementsManager::EndRunAdPlacementID) < _dailyVideoEndRunCap;
}

void EndRunBanner::RefreshAds() {
    DailyVideoAdWatchingControl& video = *_dailyVideoControl;
    _adsBanner->SetActive(true);
    video.InitializeOwnPlacement();
    // Refresh comes back here after every ad, so the three listeners are added only the first
    // time. Adding them again would count one watched ad several times.
    if (video.OnAdWatchedSuccess.HasListeners()) return;
    video.OnAdWatchedSuccess.AddListener(this, &EndRunBanner::HandleAdWatchedSuccess);
    video.OnAdWatchedFailed.AddListener(this, &EndRunBanner::Refresh);
    video.OnAdRequestFailed.AddListener(this, &EndRunBanner::Refresh);
}

void EndRunBanner::HandleAdWatchedSuccess() {
    // The view is counted before the refresh, because ShouldShowAds compares this count with the
    // cap. With a cap of 1, the refresh then moves on to the next kind of banner.
    AppManagers::AdPlacements().AddSessionVisualization(AdPlacementsManager::EndRunAdPlacementID);
    Refresh();
}

void EndRunBanner::RefreshPromotion(const std::shared_ptr<ScheduledPromotionData>& scheduled) {
    const PromotionData& promotion = *scheduled->PromotionData;
    // Widgets of earlier promotions go first, so repeated refreshes do not pile them up under the
    // root.
    for (Node* child : _promotionBannerRoot->Children()) Destroy(child);
    _currentPromoWidget =
        Instantiate(TryGetPromotionWidget(PromotionsHelper::GetEndRunBannerTypeByPromotionProduct(promotion)),
                    _promotionBannerRoot);
    _currentPromoWidget->SetData(promotion.EndRunBannerDisplayData, scheduled);
}

EndRunSingleProductPromoWidget* EndRunBanner::TryGetPromotionWidget(PromotionEndRunBannerWidgetType type) const {
    const auto found = std::ranges::find(_endRunPromotionBannerCollection, type, &EndRunPromotionBannerMapping::type);
    if (found != _endRunPromotionBannerCollection.end()) return found->widgetTemplate;
    UILog().Warning(fmt::format("[EndRunBanner] Invalid PromotionEndRunBannerWidgetType {}", EnumName(type)));
    // Needs at least one mapping: at(0) throws std::out_of_range on an empty collection.
    return _endRunPromotionBannerCollection.at(0).widgetTemplate;
}

void EndRunBanner::RefreshCoinDoubler() {
    _coinDoublerBanner->SetActive(true);
    // Reads the product without a check, relying on Refresh to come here only when there is one.
    _buyDoubleCoinsPriceDisplay->SetPrice(*_doubleCoinsProduct->Cost);
    _coinDoublerButton->OnClick.RemoveListeners(this);
    _coinDoublerButton->OnClick.AddListener(this, &EndRunBanner::HandleCoinDoublerClicked);
}

void EndRunBanner::HandleCoinDoublerClicked() {
    // Success makes the whole choice again, while failure goes straight to the shop banner without
    // looking for another offer.
    _purchaseFlowController.DoPurchase(_doubleCoinsProduct, [this] { Refresh(); }, [this] { ForceVisualFallback(); });
}

QUARN_DESCRIBE(EndRunCoinDoubler) {
    QUARN_FIELD(_purchaseCoinDoublerGroup, Required);
    QUARN_FIELD(_buyDoubleCoinsPriceDisplay, Required);
    QUARN_FIELD(_activeVisuals, Required);
    QUARN_FIELD(_loadingVisuals, Required);
    QUARN_FIELD(_coinDoublerOwnedGroup, Required);
    QUARN_METHOD(DoubleCoinsButton_Clicked);
}

bool EndRunCoinDoubler::IsOwned() { return CurrentProfile().Upgrades().HasModifierFor("doubleCoins"); }

void EndRunCoinDoubler::Initialize(bool ownsCoinDoubler) {
    _doubleCoinsProduct = AppManagers::Shop().GetCoinDoublerProduct();
    // Without a product there is no price to set, and ShowOwned keeps the purchase group hidden.
    if (_doubleCoinsProduct) _buyDoubleCoinsPriceDisplay->SetPrice(*_doubleCoinsProduct->Cost);
    ShowOwned(ownsCoinDoubler);
}

void EndRunCoinDoubler::DoubleCoinsButton_Clicked() {
    // Set before the purchase starts, so a failure reported at once still ends with the loading
    // visuals off.
    ShowLoading(true);
    _purchaseFlowController.DoPurchase(
        _doubleCoinsProduct, [this] { ShowOwned(true); }, [this] { ShowLoading(false); });
}

void EndRunCoinDoubler::ShowOwned(bool isOwned) {
    // Neither group shows when the doubler is not owned and has no product.
    _purchaseCoinDoublerGroup->SetActive(!isOwned && _doubleCoinsProduct);
    _coinDoublerOwnedGroup->SetActive(isOwned);
}

void EndRunCoinDoubler::ShowLoading(bool isLoading) {
    _activeVisuals->SetActive(!isLoading);
    _loadingVisuals->SetActive(isLoading);
}

}  // namespace Quarn::Corvane
