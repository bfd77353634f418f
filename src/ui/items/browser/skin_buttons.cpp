/*
 * Fills the buttons with which a player picks an outfit or a board upgrade. The base holds the
 * skin id, callback, frame, lock and badge, and each subclass has its own `SetData` that passes id
 * and callback to the base and then works out the icon. `SetData` has to come before
 * `UpdateButtonNotifications`, which builds the badge's path from the stored skin id.
 */
#include "ui/items/browser/skin_buttons.h"

#include "assets/image_loaders.h"
#include "content/data/item_data.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "foundation/text/color_helper.h"
#include "meta/events/badges/notification_paths.h"
#include "runner/session/boards/hoverboard_system.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(NonConsumableItemSkinButton) {
    QUARN_FIELD(_iconBackground, Required);
    QUARN_FIELD(_iconForeground, Required);
    QUARN_FIELD(_defaultIconColor);
    QUARN_FIELD(_selectedOutfitFrame, Required);
    QUARN_FIELD(_lockedOutfitIndicator, Required);
    QUARN_FIELD(_notificationNode);
    QUARN_METHOD(OnButtonSelected);
}

BreadcrumbNotificationNode* NonConsumableItemSkinButton::NotificationNode() const { return _notificationNode; }

void NonConsumableItemSkinButton::SetSelectionState(bool selected) { _selectedOutfitFrame->SetEnabled(selected); }

void NonConsumableItemSkinButton::UpdateButtonNotifications(std::string_view itemId, bool isOwned) {
    if (!_notificationNode) return;
    // Choosing a skin clears its node, so a path that was left over would clear another skin's badge.
    _notificationNode->SetPath(isOwned ? "" : GetNotificationPath(itemId, _skinId));
    // Drops what was found under the previous path, so the check below starts afresh with the new
    // one.
    _notificationNode->DisplayedNotificationInstance = nullptr;
    _notificationNode->GetNode()->SetActive(!isOwned);
    _notificationNode->CheckForNotifications();
}

void NonConsumableItemSkinButton::OnButtonSelected() {
    // Calling an empty `std::function` would throw. The button passes itself, so the receiver can
    // read its skin id and notification node.
    if (_selectedCallback) _selectedCallback(*this);
}

void NonConsumableItemSkinButton::SetData(std::string skinId, SelectedCallback selectedCallback) {
    _skinId = std::move(skinId);
    // Uses the member, as the parameter has just been moved from.
    GetNode()->SetName(_skinId);
    _selectedCallback = std::move(selectedCallback);
    // New data always starts without the frame, so the chosen skin has to be marked after this
    // call. Lock and badge are not reset here.
    SetSelectionState(false);
}

void NonConsumableItemSkinButton::SetIcon(Color background, Color foreground, Sprite* sprite) {
    _iconBackground->SetColor(background);
    _iconForeground->SetColor(foreground);
    if (sprite) _iconForeground->SetSprite(sprite);
}

Color NonConsumableItemSkinButton::ParseIconColor(std::string_view color) const {
    return ColorHelper::ParseHTMLColor(color, _defaultIconColor);
}

QUARN_DESCRIBE(OutfitButtonWidget) {}

void OutfitButtonWidget::SetData(const OutfitData& outfitData, SelectedCallback selectedCallback) {
    // The qualified name is needed because this class's own `SetData` hides the base's. No sprite
    // is passed below, so outfits differ only in their two tints.
    NonConsumableItemSkinButton::SetData(outfitData.ID, std::move(selectedCallback));
    SetIcon(ParseIconColor(outfitData.IconBackgroundColor), ParseIconColor(outfitData.IconForegroundColor));
}

std::string OutfitButtonWidget::GetNotificationPath(std::string_view itemId, std::string_view skinId) const {
    return InGameNotificationsHelper::OutfitNotification(itemId, skinId);
}

QUARN_DESCRIBE(BoardUpgradeButtonWidget) {
    QUARN_FIELD(_defaultIcon, Required);
    QUARN_FIELD(_imageLoader, Required);
    QUARN_FIELD(_upgradeOwnedIndicator);
    QUARN_FIELD(_upgradeOnIndicator);
    QUARN_FIELD(_hoverboardSystem, Required);
    QUARN_FIELD(_button, Required);
}

void BoardUpgradeButtonWidget::SetData(std::string id, const BoardVariationData* variationData,
                                       SelectedCallback selectedCallback) {
    NonConsumableItemSkinButton::SetData(std::move(id), std::move(selectedCallback));
    // A null look becomes a default-constructed one, so `UpdateIcon` needs no separate case for
    // it.
    UpdateIcon(variationData ? *variationData : BoardVariationData());
}

void BoardUpgradeButtonWidget::SetUpgradePurchaseState(bool isOwned) {
    if (_upgradeOwnedIndicator) _upgradeOwnedIndicator->SetActive(isOwned);
}

void BoardUpgradeButtonWidget::SetUpgradeOn(bool isOn) {
    if (_upgradeOnIndicator) _upgradeOnIndicator->SetActive(isOn);
}

// Switches the button's whole node on or off.
void BoardUpgradeButtonWidget::SetClickable(bool clickable) { _button->GetNode()->SetActive(clickable); }

std::string BoardUpgradeButtonWidget::GetNotificationPath(std::string_view itemId, std::string_view skinId) const {
    return InGameNotificationsHelper::BoardUpgradeNotification(itemId, skinId);
}

void BoardUpgradeButtonWidget::UpdateIcon(const BoardVariationData& look) {
    // Drops the request made for the previous look before the new icon is worked out.
    if (_imageLoader->HasRequest()) _imageLoader->Clean();

    Color background = ParseIconColor(look.IconBackgroundColor);
    Color foreground = ParseIconColor(look.IconForegroundColor);
    Sprite* icon = _defaultIcon;
    // Each part is settled by itself: the look's own value, else the power's, else the default. A
    // look with only a background colour keeps that and takes foreground and icon from the power.
    // A colour text that is present but cannot be parsed gives the default colour, not the
    // power's, because only an empty text counts as missing.
    if (const HoverboardPowerUIVisuals* power = _hoverboardSystem->GetDefaultVisualsForPower(look.PowerType)) {
        if (look.IconBackgroundColor.empty()) background = power->BackgroundIconColor;
        if (look.IconForegroundColor.empty()) foreground = power->ForegroundIconColor;
        if (look.OverrideIcon.empty()) icon = power->Icon;
    }
    SetIcon(background, foreground, icon);
    // With an override, `icon` is still the default sprite, which `SetIcon` has put in place
    // before the image is requested.
    if (!look.OverrideIcon.empty()) _imageLoader->Request(look.OverrideIcon);
}

}  // namespace Quarn::Corvane
