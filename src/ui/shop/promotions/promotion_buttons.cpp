/*
 * Fills the home screen's promotion buttons and sends the player on from the character popup. The
 * column hides its generic buttons, then hands them out in list order to the promotions that are
 * valid for the home screen and not yet owned. Each button then loads its own pictures, binds its
 * tap to the promotion's action and switches itself off when its time runs out. The character and
 * free token buttons are shown or hidden by separate checks. The popup chooses its destination by
 * the group set in the general game data.
 */
#include "ui/shop/promotions/promotion_buttons.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "assets/item_visuals_system.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "ui/framework/colours/color_receiver.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PromotionMenuButton) {
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_timerColorReceiver);
    QUARN_FIELD(_button, Required);
    QUARN_FIELD(_backgroundImage, Required);
    QUARN_FIELD(_iconImage, Required);
    QUARN_FIELD(_debug);
    QUARN_FIELD(_widgetIconLoader, Required);
    QUARN_FIELD(_uiItemVisuals, Required);
    QUARN_FIELD(_defaultIcon, Required);
    QUARN_METHOD(OnAssetLoadSuccess);
    QUARN_METHOD(ApplyDefaultIcon);
}

// SetData shows the timer but never hides it, so this is where one left by an earlier promotion
// goes away. Activate the button before calling SetData, or the timer it shows would be hidden
// again.
void PromotionMenuButton::OnEnable() { _timeIndicator->GetNode()->SetActive(false); }

void PromotionMenuButton::SetData(const std::shared_ptr<HomeButtonPromotionDisplayData>& displayData,
                                  const std::shared_ptr<ScheduledPromotionData>& promotion) {
    if (!displayData || !promotion) return;
    std::string background = displayData->BackgroundImageId;
    // The lookup uses the lower-case id, so "Blue" and "blue" find the same background. The
    // unsigned char matters, as tolower is undefined for negative values.
    std::ranges::transform(background, background.begin(), [](unsigned char c) { return std::tolower(c); });
    if (Sprite* sprite = _uiItemVisuals->GetBackground(background)) _backgroundImage->SetSprite(sprite);

    // The action works on this button's own purchase flow, which OnUpdate keeps running. Old
    // listeners go first, or a reused button would also start the action of its last promotion.
    if (auto action = PromotionsHelper::GetAction(&_purchaseFlowController, displayData, promotion, false)) {
        _button->OnClick.RemoveAllListeners();
        _button->OnClick.AddListener(this, std::move(action));
    }
    if (displayData->ShowTimer) {
        _endTime = AppManagers::Scheduler().GetTimeSlotStatus(promotion->TimeSlotData).EndTime;
        if (_debug) EngineLog::Info("PromotionMenuButton", "Set end time {0}", _endTime.ToString());
        _timeIndicator->GetNode()->SetActive(true);
    }
    // The fallback is registered first so that it is in place when the request is made.
    _widgetIconLoader->RegisterAssetFallback(displayData->IconId, _defaultIcon->AssetId());
    _widgetIconLoader->Request(displayData->IconId);
    const auto& shared = displayData->SharedDisplayData;
    if (_timerColorReceiver && shared) _timerColorReceiver->ApplySchema(shared->ColorSchema);
}

void PromotionMenuButton::OnUpdate() {
    // Comes before the timer check, so that a purchase also moves on when the button shows no
    // timer.
    _purchaseFlowController.Update();
    if (!_timeIndicator->GetNode()->ActiveSelf()) return;
    const TimeSpan left = _endTime - AppCore::Time().ClientTime();
    // With an end time of 12:00:00, the button shows 30 seconds at 11:59:30 and switches off at
    // 12:00:00, since zero counts as over.
    if (left.TotalMilliseconds() <= 0) {
        if (_debug)
            EngineLog::Info("PromotionMenuButton", "Turning button off 'cause time left is {0}", left.ToString());
        GetNode()->SetActive(false);
        return;
    }
    _timeIndicator->SetTimeSpan(left);
}

void PromotionMenuButton::OnAssetLoadSuccess(Sprite* sprite) { _iconImage->SetSprite(sprite); }

void PromotionMenuButton::ApplyDefaultIcon() { _iconImage->SetSprite(_defaultIcon); }

QUARN_DESCRIBE(PromotionsButtonWidget) {
    QUARN_FIELD(_promotionButtons);
    QUARN_FIELD(_gizMoidButton, Required);
    QUARN_FIELD(_freeTokenBoxButton, Required);
    QUARN_METHOD(ShowPromotions);
}

void PromotionsButtonWidget::ShowPromotions() {
    ShowGenericPromotions();
    ShowGizMoidPromotion();
    ShowFreeTokenButton();
}

void PromotionsButtonWidget::ShowGenericPromotions() {
    // All buttons go off first, so those left over when there are fewer promotions than before
    // don't keep an old offer.
    for (PromotionMenuButton* button : _promotionButtons) button->GetNode()->SetActive(false);
    const auto promotions = GameDataManager::Instance().Promotions();
    if (!promotions) return;
    const ShopManager& shop = AppManagers::Shop();
    // Counts the buttons used, not the promotions looked at. With three buttons and five
    // promotions of which the second is invalid, the buttons show the first, third and fourth, and
    // the loop stops at the fifth.
    size_t next = 0;
    for (const auto& scheduled : promotions->AllPromotions) {
        if (next >= _promotionButtons.size()) break;
        if (!shop.IsValidPromotion(scheduled, DisplayInfoType::HomeButton)) continue;
        if (shop.ArePromotionProductsOwned(*scheduled->PromotionData)) continue;
        PromotionMenuButton& button = *_promotionButtons[next++];
        button.GetNode()->SetActive(true);
        button.SetData(scheduled->PromotionData->HomeButtonPromotionDisplayData, scheduled);
    }
}

void PromotionsButtonWidget::ShowGizMoidPromotion() {
    const GameDataManager& data = GameDataManager::Instance();
    const std::string& character = data.Characters()->DefaultCharacters->FirstIAPCharacterID;
    const auto available = AppManagers::Characters().GetCharacter(character);
    // A character that can't be found counts as owned, which hides the button.
    const bool owned = !available || available->IsOwned();
    _gizMoidButton->SetActive(!owned && data.General()->GizmoidPopupGroup != GeneralData::GizmoidGroupNone);
}

void PromotionsButtonWidget::ShowFreeTokenButton() {
    _freeTokenBoxButton->SetActive(AppManagers::Shop().IsFreeTokenBoxOffered());
}

QUARN_DESCRIBE(BuyGizmoidPopup) {
    QUARN_FIELD(_shopViewConfig, Required);
    QUARN_FIELD(_miniStoreViewConfig, Required);
    QUARN_METHOD(OnBuyPressed);
}

void BuyGizmoidPopup::OnBuyPressed() {
    switch (GameDataManager::Instance().General()->GizmoidPopupGroup) {
        case GeneralData::GizmoidGroupStore:
            return OpenShop(StoreIndex);
        case GeneralData::GizmoidGroupOffers:
            return OpenShop(OffersIndex);
        // Any group other than the two above leads to the mini store.
        default:
            return OpenMiniStore();
    }
}

// The tab to open travels in the navigation context as a slice state, so it must be set before the
// context is queued.
void BuyGizmoidPopup::OpenShop(int index) {
    const auto context = std::make_shared<Corvane::NavigationContext>(_shopViewConfig);
    const auto state = std::make_shared<TabbedSliceStateInfo>();
    state->SelectedIndex = index;
    context->Set(state);
    Navigator().QueueNavigation(context);
}

void BuyGizmoidPopup::OpenMiniStore() {
    Navigator().QueueNavigation(std::make_shared<Corvane::NavigationContext>(_miniStoreViewConfig));
}

}  // namespace Quarn::Corvane
