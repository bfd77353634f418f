/*
 * Runs the shop cards for loot boxes: a common card with badge, glow and contents popup, and on
 * top of it the free box and the token box. The free box shows one of three faces, to collect, to
 * watch a video or to wait, which RefreshWidget picks from the shop manager's timer and the ad
 * limits. OnUpdate counts the timer down and refreshes when a face has to change. Collecting
 * clears the badge and goes through TryToPurchase, and HandlePurchaseCompleted then redraws the
 * card. Taps bound in RefreshWidget are released in CleanupElement.
 */
#include "ui/shop/loot_box_widgets.h"

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/animation/animation.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_helpers.h"
#include "ui/items/rewards/reward_states.h"

namespace Quarn::Corvane {
namespace {

// Optional parts may be missing from a layout, so these helpers take null and do nothing.
void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetActive(const Ref<QUARNButton>& button, bool active) {
    if (button) button->GetNode()->SetActive(active);
}

void PlayAnimation(Animation* animation, bool play) {
    if (!animation) return;
    if (play) {
        animation->Play();
    } else {
        animation->Stop();
    }
}

}  // namespace

QUARN_DESCRIBE(LootBoxProductShopWidget) {
    QUARN_FIELD(_notificationNode);
    QUARN_FIELD(_lootBoxContentPopupView);
    QUARN_FIELD(_fxs);
    QUARN_METHOD(HandleOnClickInfoButton);
}

// Keeps the product card's path. The badge methods below ask through this virtual method, so a
// derived box changes its badge just by returning another path.
std::string LootBoxProductShopWidget::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData& data) const {
    return ProductShopWidget::GetBreadcrumbNotificationPath(data);
}

void LootBoxProductShopWidget::RefreshWidget() {
    ProductShopWidget::RefreshWidget();
    UpdateFX();
    UpdateInGameNotification();
}

void LootBoxProductShopWidget::UpdateFX() {
    for (Node* fx : _fxs) {
        // The list can hold empty slots, and a glow need not have an animation; PlayAnimation
        // accepts null for that case.
        if (!fx) continue;
        fx->SetActive(_isNotification);
        PlayAnimation(fx->GetComponent<Animation>(), _isNotification);
    }
}

// Without a badge node it returns before _isNotification is touched, so the flag keeps its value.
void LootBoxProductShopWidget::UpdateInGameNotification() {
    if (!_notificationNode) return;
    _isNotification = IsActiveNotification();
    _notificationNode->GetNode()->SetActive(_isNotification);
    if (!_isNotification) return;
    // The path is set before the check, so that the node looks for this entry's badge and not for
    // that of an earlier entry in the same slot.
    _notificationNode->SetPath(GetBreadcrumbNotificationPath(*ShopWidgetData));
    _notificationNode->CheckForNotifications();
}

// Only the first notification on the path counts. If it was seen, the answer is false even when a
// later one is unseen; an empty path or an empty list also gives false.
bool LootBoxProductShopWidget::IsActiveNotification() const {
    const std::string path = GetBreadcrumbNotificationPath(*ShopWidgetData);
    if (path.empty()) return false;
    const auto notifications = InGameNotificationsManager().GetNotifications(path, false);
    return !notifications.empty() && notifications.front() && !notifications.front()->Seen();
}

void LootBoxProductShopWidget::ClearNotification() {
    if (_notificationNode) _notificationNode->ClearNotification();
}

// Opens the popup that lists the prizes. The box travels in the navigation context as a
// LootTableContentPopupStateInfo, which the popup reads when it prepares to show. If the view, the
// product or its box is missing, the tap has no effect.
void LootBoxProductShopWidget::HandleOnClickInfoButton() {
    if (!_lootBoxContentPopupView || !ProductData) return;
    auto box = ProductData->GetAssociatedLootBox();
    if (!box) return;
    const auto context = std::make_shared<NavigationContext>(_lootBoxContentPopupView.Get());
    context->Set(std::make_shared<LootTableContentPopupStateInfo>(std::move(box)));
    Navigator().QueueNavigation(context);
}

// The free box.

QUARN_DESCRIBE(FreeLootBoxShopWidget) {
    QUARN_FIELD(_adsContainer, Required);
    QUARN_FIELD(_collectButton, Required);
    QUARN_FIELD(_collectedCheckmark, Required);
    QUARN_FIELD(_nameText, Required);
    QUARN_FIELD(_timerRoot, Required);
    QUARN_FIELD(_adsButton, Required);
    QUARN_FIELD(_starsFX);
    QUARN_FIELD(_maskGroup);
    QUARN_FIELD(_groupFX);
    QUARN_FIELD(_shiningStar);
}

std::string FreeLootBoxShopWidget::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData&) const {
    return InGameNotificationsHelper::FreeLootboxNotification();
}

void FreeLootBoxShopWidget::OnCreate() {
    LootBoxProductShopWidget::OnCreate();
    _adsButton->Initialize(AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::FreeLootBoxID),
                           RequestType::Single);
}

void FreeLootBoxShopWidget::RefreshWidget() {
    // A slot that is filled again with the same entry is only refreshed, after its cleanup let go of both taps.
    _adsButton->OnWatchedAdSuccess.RemoveListener(this, &FreeLootBoxShopWidget::HandleOnAdWatched);
    _adsButton->OnWatchedAdSuccess.AddListener(this, &FreeLootBoxShopWidget::HandleOnAdWatched);
    // CleanupElement must unbind with the same button and method, so change both places together.
    BindClickOnce(_collectButton, Delegate<>(this, &FreeLootBoxShopWidget::HandleCollectButtonClicked));

    const ShopManager& shop = AppManagers::Shop();
    // This override does not call the base refresh, so it takes the product from the entry itself.
    // Both collect handlers and HandlePurchaseCompleted rely on it.
    ProductData = ShopWidgetData->Product;
    _timeLeft = shop.GetTimeToNextFreeLootBox();
    // While the videos are capped, for the day or for the moments after one, the card says when the next box comes,
    // where its hidden video button left it empty.
    _waitingForVideo = shop.CanGetFreeLootBoxFromAds() &&
                       AppManagers::AdPlacements().IsRewardedAdCapped(AdPlacementOptionsId::FreeLootBoxID);
    // With 3600 seconds left and a video claim open, canAd is true and the video button shows. If
    // videos are capped at that moment, _waitingForVideo is true instead and the timer shows. At 0
    // seconds the collect button wins whatever the ads say.
    const bool canAd = shop.CanGetFreeLootBoxFromAds() && !_waitingForVideo;

    // Everything is hidden first and the branches below switch on one face only, so nothing
    // remains from the face shown before.
    _adsContainer->SetActive(false);
    _timerRoot->SetActive(false);
    _collectedCheckmark->SetActive(false);
    SetActive(_collectButton, false);
    if (_timeLeft <= 0 || canAd) {
        // The box is named while there is a way to get it, by its button or by a video.
        const std::string key = ShopWidgetData->Text;
        _nameText->SetText([key] { return AppManagers::Localization().GetString(key); });
    }
    if (_timeLeft <= 0) {
        SetActive(_collectButton, true);
    } else if (canAd) {
        _adsContainer->SetActive(true);
        _adsButton->Initialize(AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::FreeLootBoxID),
                               RequestType::Single);
    } else {
        _timerRoot->SetActive(true);
        _collectedCheckmark->SetActive(true);
        _nameText->SetText([] { return AppManagers::Localization().GetString(CollectedKey); });
    }
    UpdateInGameNotification();
    // FormatTimeLeft stores no time below zero, so this value differs from any time it has shown,
    // and the label is compared afresh after a refresh.
    _prevTimeLeft = TimeSpan::MinValue();
    FormatTimeLeft();
    UpdateOwnFX();
}

void FreeLootBoxShopWidget::CleanupElement() {
    LootBoxProductShopWidget::CleanupElement();
    _adsButton->OnWatchedAdSuccess.RemoveListener(this, &FreeLootBoxShopWidget::HandleOnAdWatched);
    UnbindClick(_collectButton, Delegate<>(this, &FreeLootBoxShopWidget::HandleCollectButtonClicked));
}

// These effects follow the shop manager's answer on whether a free box is available, not the badge
// flag that drives the common glows.
void FreeLootBoxShopWidget::UpdateOwnFX() {
    const bool available = AppManagers::Shop().IsFreeLootBoxAvailable();
    SetActive(_maskGroup ? _maskGroup.Get() : nullptr, available);
    SetActive(_starsFX ? _starsFX->GetNode() : nullptr, available);
    PlayAnimation(_starsFX, available);
    PlayAnimation(_groupFX, available);
    if (_shiningStar) _shiningStar->GetNode()->SetActive(available);
}

void FreeLootBoxShopWidget::FormatTimeLeft() {
    if (!_timeLeftText) return;
    // The last frame can take the timer below zero, for example to -0.01, and the label should
    // then read as zero.
    const TimeSpan current = TimeSpan::FromSeconds(std::max(0.0, _timeLeft));
    std::string text;
    if (UIHelper::TryFormatTime(_prevTimeLeft, current, text, 2)) {
        _timeLeftText->SetText([text] { return text; });
    }
    _prevTimeLeft = current;
}

void FreeLootBoxShopWidget::OnUpdate() {
    ShopWidget::OnUpdate();
    if (_timeLeft <= 0 || !ShopWidgetData) return;
    // Looks at the cap in each frame while the card waits, so the video button appears as soon as
    // videos are allowed again, long before the timer ends.
    if (_waitingForVideo && !AppManagers::AdPlacements().IsRewardedAdCapped(AdPlacementOptionsId::FreeLootBoxID)) {
        RefreshWidget();
        return;
    }
    // Unscaled time keeps the countdown true when the game's time is slowed or paused. The value
    // is only a local estimate: at zero, RefreshWidget reads the real one again, and if the shop
    // still reports half a second, the countdown goes on from there.
    _timeLeft -= Time::UnscaledDeltaTime();
    if (_timeLeft <= 0) {
        RefreshWidget();
    } else {
        FormatTimeLeft();
    }
}

void FreeLootBoxShopWidget::HandleCollectButtonClicked() {
    ClearNotification();
    TryToPurchase(ProductData, RewardOrigin::Default);
}

// Buys the same product as the collect button. Which kind of claim it was is settled in
// HandlePurchaseCompleted.
void FreeLootBoxShopWidget::HandleOnAdWatched() {
    ClearNotification();
    TryToPurchase(ProductData, RewardOrigin::Default);
}

void FreeLootBoxShopWidget::HandlePurchaseCompleted(const ProductPtr& bought) {
    if (!bought || !ProductData || bought->Id != ProductData->Id) return;
    ShopManager& shop = AppManagers::Shop();
    _timeLeft = shop.GetTimeToNextFreeLootBox();
    // The timer tells the two claims apart. With 0 or 0.4 seconds left the timed box was due and
    // is booked as such; with 3600 left the box can only have come from a video. The shop is told
    // before the refresh, because RefreshWidget reads its timer and claims.
    if (_timeLeft < 1) {
        shop.HandleCollectFreeLootBox();
    } else {
        shop.HandleCollectFreeAdLootBox();
    }
    RefreshWidget();
}

// The token box.

QUARN_DESCRIBE(TokenBoxShopWidget) { QUARN_FIELD(_freePurchaseButton, Required); }

std::string TokenBoxShopWidget::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData&) const {
    return InGameNotificationsHelper::FreeTokenBoxGift();
}

void TokenBoxShopWidget::RefreshWidget() {
    BindClickOnce(_freePurchaseButton, Delegate<>(this, &TokenBoxShopWidget::GiveFreeTokenBox));
    LootBoxProductShopWidget::RefreshWidget();
    const bool allOwned = AppManagers::Characters().AreAllRequiredTokensOwned();
    const bool isFree = AppManagers::Shop().IsFreeTokenBoxOffered();
    // Set after the base refresh, so that these values have the last word on the shared buttons. A
    // free box is offered even to a player who owns all tokens: then the owned mark and the free
    // button both show, and the purchase button stays hidden.
    SetActive(_alreadyOwned, allOwned);
    SetActive(_freePurchaseButton, isFree);
    SetActive(_purchaseButton, !allOwned && !isFree);
}

void TokenBoxShopWidget::CleanupElement() {
    LootBoxProductShopWidget::CleanupElement();
    UnbindClick(_freePurchaseButton, Delegate<>(this, &TokenBoxShopWidget::GiveFreeTokenBox));
}

// The free copy is a product of its own with a fixed id, so this card answers to two ids. Without
// the second one it would not refresh after the free box was given.
bool TokenBoxShopWidget::InterestedInProduct(const Corvane::ProductData& bought) const {
    return (ProductData && bought.Id == ProductData->Id) || bought.Id == ShopManager::FreeTokeBoxProductId;
}

void TokenBoxShopWidget::GiveFreeTokenBox() {
    ClearNotification();
    // The free box has a second badge on another path, which ClearNotification does not reach.
    InGameNotificationsManager().ClearNotifications(InGameNotificationsHelper::FreeTokenBoxMain());
    TryToPurchase(GameDataManager::Instance().Products()->GetProduct(ShopManager::FreeTokeBoxProductId),
                  RewardOrigin::Shop);
}

// The shop manager marks the free box claimed as it gives it, and only that box.
void TokenBoxShopWidget::HandlePurchaseCompleted(const ProductPtr& bought) {
    if (bought && InterestedInProduct(*bought)) RefreshWidget();
}

}  // namespace Quarn::Corvane
