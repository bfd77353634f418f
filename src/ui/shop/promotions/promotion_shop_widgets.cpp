/*
 * Builds the shop entries for promotions and the header that counts down for a group of them. Each
 * refresh looks up the valid promotion for the entry, validates it, fills the shared parts and
 * then lets the derived widget fill its products. Validation also stores the display data, so the
 * steps after it can use both promotion and display without null checks. Clicks go through one
 * handler that asks for the action at that moment. The group header works apart from this: it
 * follows the earliest end time in its group and switches between timer and expired view.
 */
#include "ui/shop/promotions/promotion_shop_widgets.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/shop_data.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/rewards/reward_widgets.h"
#include "ui/shop/price_display.h"
#include "ui/shop/product_widget.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

/// An empty key hides the label; a missing label is skipped.
void SetLabel(RichTextLocalized* label, const std::string& key) {
    if (!label) return;
    // Setting the active state both ways matters when a widget is refreshed: a label hidden for
    // one promotion comes back for the next one that has a key.
    label->GetNode()->SetActive(!key.empty());
    if (!key.empty()) label->SetText([key] { return AppManagers::Localization().GetString(key); });
}

}  // namespace

QUARN_DESCRIBE(BasePromotionShopWidget) {
    QUARN_FIELD(_promotionHeaderText);
    QUARN_FIELD(_promotionBodyText);
    QUARN_FIELD(_backgroundImage);
    QUARN_FIELD(_backgroundImageLoader);
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_badgeRoot);
    QUARN_FIELD(_badgeText);
    QUARN_FIELD(_widgetButton);
    QUARN_FIELD(_purchaseDisplay);
    QUARN_FIELD(_colorSchemaReceiver);
    QUARN_METHOD(HandleOnClickPromotionButton);
}

bool BasePromotionShopWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    // The entry may name the promotion's group, so ownership is asked of the promotion that was found.
    const auto found = FindValidPromotionData(data);
    // The entry stays hidden when no valid promotion is found, when the schedule entry carries no
    // promotion, or when the player already owns its products.
    return found && found->PromotionData && !AppManagers::Shop().ArePromotionProductsOwned(*found->PromotionData);
}

void BasePromotionShopWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                           LayoutCallback onUpdateLayout) {
    ShopWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
    // An element can be built more than once, hence the binding that happens only once. OnDestroy
    // unbinds with the same object and method, so the two delegates have to stay in step.
    BindClickOnce(_widgetButton, Delegate<>(this, &BasePromotionShopWidget::HandleOnClickPromotionButton));
}

void BasePromotionShopWidget::OnDestroy() {
    UnbindClick(_widgetButton, Delegate<>(this, &BasePromotionShopWidget::HandleOnClickPromotionButton));
    ShopWidget::OnDestroy();
}

// The old data is cleared first, so if no promotion is found now, a click finds no display data
// and does nothing instead of opening the earlier promotion.
void BasePromotionShopWidget::RefreshWidget() {
    PromotionData = nullptr;
    PromotionDisplayData = nullptr;
    BuildPromotion();
}

void BasePromotionShopWidget::HandleOnClickPromotionButton() {
    if (!PromotionDisplayData) return;
    if (auto action = PromotionsHelper::GetAction(&_purchaseFlowController, PromotionDisplayData,
                                                  ScheduledPromotionData, false)) {
        action();
    }
}

// Stops early when there is no promotion or validation fails, leaving the visuals as they were.
// The order matters: TryValidatePromotion sets PromotionDisplayData, which is dereferenced right
// after it.
void BasePromotionShopWidget::BuildPromotion() {
    ScheduledPromotionData = ShopWidgetData ? FindValidPromotionData(*ShopWidgetData) : nullptr;
    PromotionData = ScheduledPromotionData ? ScheduledPromotionData->PromotionData : nullptr;
    if (!PromotionData || !TryValidatePromotion()) return;

    const auto& shared = PromotionDisplayData->SharedDisplayData;
    SetLabel(_promotionHeaderText, shared ? shared->HeadlineTextKey : std::string());
    SetLabel(_promotionBodyText, shared ? shared->DescriptionTextKey : std::string());
    if (_purchaseDisplay && PromotionData->ProductsData.empty()) {
        UILog().WarningFormat("Promotion {0} has no product to show a price for", PromotionData->ID);
    } else if (_purchaseDisplay) {
        // The first product stands for the whole promotion in the price display: its cost and its
        // ownership are shown. A product without a cost leaves the display unchanged.
        const Corvane::ProductData& first = *PromotionData->ProductsData.front();
        if (first.Cost) {
            _purchaseDisplay->Refresh(PromotionsHelper::GetButtonVisualState(*PromotionDisplayData, *PromotionData),
                                      *first.Cost, AppManagers::Shop().IsProductOwned(first));
        }
    }
    if (_backgroundImage) {
        const std::string& background = PromotionDisplayData->BackgroundImageId;
        // The image is switched off when there is no background, so a picture from an earlier
        // promotion doesn't stay visible.
        _backgroundImage->SetEnabled(!background.empty());
        if (!background.empty() && _backgroundImageLoader) _backgroundImageLoader->Request(background);
    }
    SetBadge();
    if (_colorSchemaReceiver) {
        // Unlike in the popups, the receiver is called even when there is no schema, with an empty
        // string. The warning below is for a schema that has no receiver to go to.
        _colorSchemaReceiver->ApplySchema(shared ? shared->ColorSchema : std::string());
    } else if (shared && !shared->ColorSchema.empty()) {
        UILog().Warning(
            "[BasePromotionShopWidget] Missing reference for the ColorSchemaReceiver. Please, check the widget and fix "
            "the null ref in case you want to apply color schemas!");
    }
    if (_timeIndicator) {
        // ScheduledPromotionData can't be null here, because PromotionData was taken from it and
        // has been checked.
        _timeIndicator->SetTargetTime(
            AppManagers::Scheduler().GetTimeSlotStatus(ScheduledPromotionData->TimeSlotData).EndTime);
    }
    BuildProducts();
}

// Has three outcomes: no added value hides the badge, an added value without a text key logs a
// warning and leaves the badge as it is, and otherwise the badge is shown with the amount. An
// amount of 0 hides it; 20 is formatted into the text.
void BasePromotionShopWidget::SetBadge() {
    if (!_badgeRoot) return;
    if (!ShouldShowAddedValueLabel()) return _badgeRoot->SetActive(false);
    const auto& shared = PromotionDisplayData->SharedDisplayData;
    if (!shared || shared->AddedValueTextKey.empty()) {
        return UILog().Warning(
            "You are trying to refresh the text of the badge but the config doesn't contain a localization key");
    }
    _badgeRoot->SetActive(true);
    if (_badgeText) {
        _badgeText->SetText([key = shared->AddedValueTextKey, amount = PromotionData->AdvertisedAddedValueAmount] {
            return AppManagers::Localization().FormatString(key, ToFormattedNumber(amount));
        });
    }
}

// Expects PromotionData to be set. The cast gives null both when the promotion has no shop display
// and when the display is of another type, so either case ends in the same error. An override
// should end in this call, or the display data stays null.
bool BasePromotionShopWidget::TryValidatePromotion() {
    PromotionDisplayData = std::dynamic_pointer_cast<ShopPromotionDisplayData>(
        PromotionData->GetDisplayOfType(DisplayInfoType::ShopWidget));
    if (PromotionDisplayData) return true;
    UILog().ErrorFormat("There is not a valid display of type SHOP for {0}", PromotionData->ID);
    return false;
}

bool BasePromotionShopWidget::ShouldShowAddedValueLabel() const {
    return PromotionData && PromotionData->AdvertisedAddedValueAmount > 0;
}

QUARN_DESCRIBE(DefaultPromotionShopWidget) { QUARN_FIELD(_productWidget); }

std::string DefaultPromotionShopWidget::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const {
    return InGameNotificationsHelper::StoreLimitedTimeProducts(data.Promotion);
}

void DefaultPromotionShopWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                                   ViewportCallback onViewportChange) {
    ShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, std::move(onViewportChange));
    // The product widget gets the same camera and model root as the base, but not the orthographic
    // camera or the viewport callback.
    if (_productWidget) _productWidget->SetRenderElements(renderCamera, modelRoot);
}

void DefaultPromotionShopWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    if (_productWidget) _productWidget->Cleanup();
}

// Rejecting an empty promotion here is what allows BuildProducts to take the first product without
// checking the list.
bool DefaultPromotionShopWidget::TryValidatePromotion() {
    if (PromotionData->ProductsData.empty()) {
        UILog().ErrorFormat("Promotion {0} has no products! It that's intended, it shouldn't use widget {1}",
                            PromotionData->ID, GetNode()->Name());
        return false;
    }
    return BasePromotionShopWidget::TryValidatePromotion();
}

// The product passed to the callback is ignored: a click on the product widget does the same as a
// click on the whole entry.
void DefaultPromotionShopWidget::BuildProducts() {
    if (!_productWidget) return;
    _productWidget->SetData(PromotionData->ProductsData.front(),
                            [this](const ProductPtr&) { HandleOnClickPromotionButton(); });
}

QUARN_DESCRIBE(BundleWithHighlightPromotionWidget) { QUARN_FIELD(_highlightedItemWidget); }

void BundleWithHighlightPromotionWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot, Camera* orthoCamera,
                                                           ViewportCallback onViewportChange) {
    DefaultPromotionShopWidget::SetRenderElements(renderCamera, modelRoot, orthoCamera, std::move(onViewportChange));
    if (_highlightedItemWidget) _highlightedItemWidget->SetRenderElements(renderCamera, modelRoot);
}

void BundleWithHighlightPromotionWidget::CleanupElement() {
    DefaultPromotionShopWidget::CleanupElement();
    if (_highlightedItemWidget) _highlightedItemWidget->Cleanup();
}

// The base fills the normal product widget first, so it is still shown when the product has no
// item to highlight.
void BundleWithHighlightPromotionWidget::BuildProducts() {
    DefaultPromotionShopWidget::BuildProducts();
    if (PromotionData->ProductsData.empty()) {
        return UILog().Warning(
            "BundleWithHighlightPromotionWidget - Promotion contains no products or haven't been initialized.");
    }
    const Corvane::ProductData& first = *PromotionData->ProductsData.front();
    if (first.Items.empty()) {
        return UILog().Warning("BundleWithHighlightPromotionWidget - Promotion product needs at least 1 item!");
    }
    if (_highlightedItemWidget) _highlightedItemWidget->SetData(first.Items.front(), false, true);
}

QUARN_DESCRIBE(MultipleBundlesPromotionShopWidget) {
    QUARN_FIELD(_productWidgets);
    QUARN_FIELD(_mustMatchProductCount);
    QUARN_FIELD(_moreValueBundleIndex);
}

// Calls the shop widget's cleanup directly and then releases each product widget, skipping empty
// slots in the template.
void MultipleBundlesPromotionShopWidget::CleanupElement() {
    ShopWidget::CleanupElement();
    for (ProductWidget* widget : _productWidgets) {
        if (widget) widget->Cleanup();
    }
}

// A wrong number of products fails validation, so BuildPromotion stops before it changes any text
// or picture. The check is skipped when _mustMatchProductCount is off.
bool MultipleBundlesPromotionShopWidget::TryValidatePromotion() {
    if (_mustMatchProductCount && PromotionData->ProductsData.size() != _productWidgets.size()) {
        UILog().ErrorFormat("Promotion {0} should have {1} products for popup: {2}.", PromotionData->ID,
                            _productWidgets.size(), GetNode()->Name());
        return false;
    }
    return BasePromotionShopWidget::TryValidatePromotion();
}

// Pairs products and widgets by position. If the counts may differ, two products on three widgets
// hide the third, and products beyond the last widget aren't shown. No click callback is passed to
// the widgets here.
void MultipleBundlesPromotionShopWidget::BuildProducts() {
    const auto& products = PromotionData->ProductsData;
    for (size_t i = 0; i < _productWidgets.size(); ++i) {
        ProductWidget* widget = _productWidgets[i];
        if (!widget) continue;
        const bool shown = i < products.size();
        widget->GetNode()->SetActive(shown);
        if (shown) widget->SetData(products[i]);
    }
}

// Uses PromotionData without a null check, which holds because SetBadge is reached only after
// BuildPromotion has set it. An invalid index or an owned bundle hides the badge, whatever the
// advertised amount.
bool MultipleBundlesPromotionShopWidget::ShouldShowAddedValueLabel() const {
    const auto& products = PromotionData->ProductsData;
    if (_moreValueBundleIndex < 0 || _moreValueBundleIndex >= std::ssize(products)) return false;
    if (AppManagers::Shop().IsProductOwned(*products[_moreValueBundleIndex])) return false;
    return BasePromotionShopWidget::ShouldShowAddedValueLabel();
}

QUARN_DESCRIBE(PromotionGroupSectionHeaderWidget) {
    // These three are used without null checks in the methods below, so they rely on being
    // Required.
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_timerContainerRoot, Required);
    QUARN_FIELD(_expiredOffersRoot, Required);
    QUARN_FIELD(_showExpiredWhenAllAreOwned);
}

void PromotionGroupSectionHeaderWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                                     LayoutCallback onUpdateLayout) {
    // The last end time stands in only while the same group has nothing running; another group's would count down
    // to the wrong time.
    if (data != ShopWidgetData) {
        // A default DateTime means that no end time is known yet; UpdateExpirationTime tests for
        // it. The comparison above has to come before the base call, since data is moved away
        // there.
        _currentExpirationTime = DateTime();
        _counting = false;
    }
    SectionHeaderWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
}

void PromotionGroupSectionHeaderWidget::RefreshWidget() {
    SectionHeaderWidget::RefreshWidget();
    const std::string groupId = ShopWidgetData ? ShopWidgetData->PromotionGroupId : std::string();
    if (groupId.empty()) {
        UILog().Error(
            "[PromotionGroupSectionHeaderWidget] Attempt to use a groupHeaderWidget without a 'promotionGroupId' set "
            "in ShopWidgetData! Check game data!");
        return ShowExpired(true);
    }
    // With the option on, a group whose promotions are all owned shows the expired view even if
    // its time hasn't run out.
    if (_showExpiredWhenAllAreOwned && AppManagers::Shop().AllPromotionsInGroupOwned(groupId)) {
        return ShowExpired(true);
    }
    UpdateExpirationTime();
}

// Takes the earliest end time in the group: promotions ending at 10:00 and 12:00 give 10:00. When
// none is found, the stored time is kept, so a countdown still in the future goes on, and one that
// has passed or was never set shows the expired view.
void PromotionGroupSectionHeaderWidget::UpdateExpirationTime() {
    const auto promotions = AppManagers::Shop().FindPromotionsByGroupId(ShopWidgetData->PromotionGroupId);
    if (!promotions.empty()) {
        // Starting from the largest value lets the first promotion's end time replace it.
        DateTime earliest = DateTime::MaxValue();
        for (const auto& promotion : promotions) {
            earliest = std::min(earliest, AppManagers::Scheduler().GetTimeSlotStatus(promotion->TimeSlotData).EndTime);
        }
        _currentExpirationTime = earliest;
    }
    if (_currentExpirationTime == DateTime() || _currentExpirationTime < AppCore::Time().ClientTime()) {
        // Turning this off stops OnUpdate from searching the group again on each update after the
        // last promotion has ended.
        _counting = false;
        return ShowExpired(true);
    }
    ShowExpired(false);
    _timeIndicator->Init(_currentExpirationTime, false, std::string(CountDownTextKey), true);
    _counting = true;
}

void PromotionGroupSectionHeaderWidget::OnUpdate() {
    SectionHeaderWidget::OnUpdate();
    // When the first promotion runs out, the next takes over.
    if (_counting && _currentExpirationTime <= AppCore::Time().ClientTime()) UpdateExpirationTime();
}

// Switches both roots together, so the timer and the expired view are never active at the same
// time through this method.
void PromotionGroupSectionHeaderWidget::ShowExpired(bool expired) {
    _timerContainerRoot->SetActive(!expired);
    _expiredOffersRoot->SetActive(expired);
}

}  // namespace Quarn::Corvane
