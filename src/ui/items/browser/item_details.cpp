/*
 * Drives the panel for one item, from the moment it is handed in to the name, timer and button
 * that fit the chosen skin. DisplayItem stores the item, starts the load and lets Populate build
 * the skin buttons; the button that matches the stored skin is selected through the same method
 * that SkinButtonCallback binds. A selection runs HandleSkinButtonSelected and then
 * ShowSkinDetails, which redraws what depends on the skin and tells the listeners. The load
 * reports separately, through NotifyLoadingStarted and NotifyLoadingCompleted, and these decide
 * what is visible.
 */
#include "ui/items/browser/item_details.h"

#include "app/app_managers.h"
#include "content/data/item_data.h"
#include "content/data/live_event_data.h"
#include "content/data/product_data.h"
#include "content/data/promotion_data.h"
#include "engine/reflection/describe.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/available_item.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/browser/action_buttons.h"
#include "ui/items/rewards/event_widgets.h"
#include "ui/items/rewards/multiplier_widgets.h"

namespace Quarn::Corvane {

// Pointers without Required may be unset, so the code checks them before use; an empty list merely
// gives its loop nothing to do.
QUARN_DESCRIBE(SkinnableItemDetailsWidget) {
    QUARN_FIELD(_itemNameText, Required);
    QUARN_FIELD(_skinNameText, Required);
    QUARN_FIELD(_skinButtonsRoot, Required);
    QUARN_FIELD(_skinButtonsTemplate, Required);
    QUARN_FIELD(_uiElementSpawner, Required);
    QUARN_FIELD(_actionButton, Required);
    QUARN_FIELD(_eventBanner, Required);
    QUARN_FIELD(_eventName, Required);
    QUARN_FIELD(_scoreMultiplierGroup);
    QUARN_FIELD(_multiplierWidget, Required);
    QUARN_FIELD(_offerTimer);
    QUARN_FIELD(_frontCanvasRoot, Required);
    QUARN_FIELD(_frontElements);
    QUARN_FIELD(_loadingState, Required);
    QUARN_FIELD(_loadingCompletedStateElements);
    QUARN_FIELD(_loadingFailedState, Required);
    QUARN_FIELD(_crewMultiplierWidget);
}

// The moved elements no longer hang where they were placed, so OnEnable and OnDisable have to
// switch them by hand.
void SkinnableItemDetailsWidget::OnStart() {
    for (Node* element : _frontElements) element->SetParent(_frontCanvasRoot, false);
}

// With the item forgotten, the next DisplayItem takes the full path of load and Populate, even for
// the same item. The texts are cleaned first because the callbacks they were given refer to this
// widget's state.
void SkinnableItemDetailsWidget::OnDisable() {
    SetFrontElementsActive(false);
    if (_itemNameText) _itemNameText->Clean();
    if (_skinNameText) _skinNameText->Clean();
    _item = nullptr;
    _isLoaded = false;
}

void SkinnableItemDetailsWidget::DisplayItem(std::shared_ptr<AvailableItem> item, std::string selectedSkinId,
                                             bool forceRebuild) {
    // Stored before the early return, so that Refresh already finds the new skin in place.
    _selectedSkin = selectedSkinId.empty() ? item->GetSkinId(0) : std::move(selectedSkinId);
    if (!forceRebuild && _item && _item->ID() == item->ID()) {
        Refresh();
        return;
    }
    // Set before the load starts: NotifyLoadingCompleted reads the item, and so does Populate.
    _item = std::move(item);
    LoadAndShowItem();
    Populate();
}

void SkinnableItemDetailsWidget::Populate() {
    _itemNameText->SetText([this] { return GetLocalizedItemName(); });
    _actionButton->Initialize(_item);
    if (_crewMultiplierWidget) _crewMultiplierWidget->ShowStars(GetCrewMultiplierForItem());

    // Cleared before the old buttons are despawned; otherwise the next selection would switch off
    // a button that has gone back to the spawner.
    _selectedSkinButton = nullptr;
    // The exchange leaves the member empty, so the new buttons are added from index 0 and stay in
    // step with the skins.
    for (SkinButton* button : std::exchange(_skinButtons, {})) _uiElementSpawner->Despawn(button->GetNode());
    const int skinCount = _item->SkinCount();
    _skinButtonsRoot->SetActive(skinCount > 1);
    for (int i = 0; i < skinCount; ++i) {
        SkinButton& button = *_skinButtons.emplace_back(_uiElementSpawner->Spawn(_skinButtonsTemplate));
        BuildSkinButton(button, i);
        // A lone skin is selected whatever id was asked for, and its own id then replaces the
        // stored one. With three skins and the third one stored, only the pass with i = 2 selects.
        if (skinCount == 1 || button.SkinId() == _selectedSkin) HandleSkinButtonSelected(button);
    }
}

void SkinnableItemDetailsWidget::HandleSkinButtonSelected(SkinButton& button) {
    if (_selectedSkinButton) _selectedSkinButton->SetSelectionState(false);
    button.SetSelectionState(true);
    _selectedSkinButton = &button;
    _selectedSkin = button.SkinId();
    ShowSkinDetails();
    // Comes after ShowSkinDetails, because UpdateActionButton syncs the action button's badge to
    // this one and would otherwise find it already cleared.
    if (BreadcrumbNotificationNode* badge = button.NotificationNode()) badge->ClearNotification();
}

void SkinnableItemDetailsWidget::ShowSkinDetails() {
    _skinNameText->GetNode()->SetActive(ShouldShowSkinName());
    if (ShouldShowSkinName()) _skinNameText->SetText([this] { return GetLocalizedSkinName(); });

    // Of these three, the last that sets the timer wins.
    if (_offerTimer) _offerTimer->GetNode()->SetActive(false);
    ShowEventElements();
    ShowPromotionElements();
    ShowAvailabilityTimer();

    UpdateActionButton();
    OnSelectionSkinChanged.Raise(_selectedSkin);
}

void SkinnableItemDetailsWidget::UpdateActionButton() {
    _actionButton->SetSelectedSkin(_selectedSkin);
    if (const BreadcrumbNotificationNode* badge = _selectedSkinButton->NotificationNode()) {
        _actionButton->ButtonNotificationNode()->SyncToNode(*badge);
    }
}

NonConsumableItemSkinButton::SelectedCallback SkinnableItemDetailsWidget::SkinButtonCallback() {
    return [this](SkinButton& button) { HandleSkinButtonSelected(button); };
}

// Hides the action button and the completed elements for the whole load; only a successful
// NotifyLoadingCompleted brings them back, so after a failure they stay hidden.
void SkinnableItemDetailsWidget::NotifyLoadingStarted() {
    _isLoaded = false;
    _loadingState->SetActive(true);
    _loadingFailedState->SetActive(false);
    for (Node* element : _loadingCompletedStateElements) element->SetActive(false);
    _actionButton->Hide();
}

void SkinnableItemDetailsWidget::NotifyLoadingCompleted(bool success) {
    _isLoaded = success;
    _loadingState->SetActive(false);
    _loadingFailedState->SetActive(!success);
    if (!success) return;
    for (Node* element : _loadingCompletedStateElements) element->SetActive(true);
    _actionButton->Show();
    // Done after the loop, so that the number of skins has the last word even if the root is among
    // the elements just shown.
    _skinButtonsRoot->SetActive(_item->SkinCount() > 1);
}

void SkinnableItemDetailsWidget::ShowEventElements() {
    const std::string eventId = GetCurrentEventId();
    _multiplierWidget->Hide();
    _eventBanner->SetActive(!eventId.empty());
    if (eventId.empty()) return;

    _eventName->ShowItemEventName(_item.get());
    if (_scoreMultiplierGroup) _multiplierWidget->SetItemMultipliers(_item->ID(), MultiplierType());
    // An Event item counts down with its event in any case, a GlyphyWeekend item only while the
    // player does not own it. SetOfferTimer still refuses either one when the selected skin is
    // owned.
    const bool lastsForEvent = _item->Availability() == ItemAvailability::Event ||
                               (_item->Availability() == ItemAvailability::GlyphyWeekend && !_item->IsOwned());
    const auto event = AppManagers::LiveEvents().GetEventData(eventId);
    if (lastsForEvent && event) SetOfferTimer(event->TimeSlot);
}

// The first product that has a promotion ends the search, so at most one promotion can set the
// timer.
void SkinnableItemDetailsWidget::ShowPromotionElements() {
    const ShopManager& shop = AppManagers::Shop();
    for (const auto& product : shop.GetProductsWithItemInGroup(*_item->ItemData(), _selectedSkin, ProductGroupId())) {
        if (const auto promotion = shop.GetPromotionOf(*product)) {
            SetOfferTimer(promotion->TimeSlot);
            return;
        }
    }
}

// Covers only season hunt rewards and challenge items. Since it runs last, its end time replaces
// one set by the event or a promotion; for other items that earlier time stands.
void SkinnableItemDetailsWidget::ShowAvailabilityTimer() {
    if (_item->Availability() == ItemAvailability::SeasonHuntReward) {
        const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
        if (hunt && hunt->Data() && SchedulerManager::IsHappening(hunt->TimeSlot())) {
            SetOfferTimer(hunt->TimeSlot().EndTime);
        }
    } else if (_item->Availability() == ItemAvailability::Challenge) {
        const auto challenge = AppManagers::Challenges().GetChallengeRequiring(*_item->ItemData());
        if (challenge) SetOfferTimer(challenge->EndDate);
    }
}

// A slot that is not happening now leaves the timer as it was, either hidden or with the time of
// an earlier step.
void SkinnableItemDetailsWidget::SetOfferTimer(std::string_view timeSlotId) {
    const TimeSlotStatus status = AppManagers::Scheduler().GetTimeSlotStatus(timeSlotId);
    if (status.Happening) SetOfferTimer(status.EndTime);
}

// Each timer source ends up here, so this one check keeps the countdown away from owned skins. The
// timer is made visible here and hidden again at the start of ShowSkinDetails.
void SkinnableItemDetailsWidget::SetOfferTimer(DateTime endTime) {
    if (!_offerTimer || _item->IsSkinOwned(_selectedSkin)) return;
    _offerTimer->GetNode()->SetActive(true);
    _offerTimer->SetTargetTime(endTime);
}

void SkinnableItemDetailsWidget::SetFrontElementsActive(bool active) {
    for (Node* element : _frontElements) {
        if (element) element->SetActive(active);
    }
}

}  // namespace Quarn::Corvane
