#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Quarn {
class Image;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class BreadcrumbNotificationNode;
class HoverboardSystem;
class ImageLoader;
class QUARNButton;
struct BoardVariationData;
struct OutfitData;

/// One of an item's skins in its details: an icon of two tinted layers, with a frame while it is the chosen one.
class NonConsumableItemSkinButton : public Component {
    QUARN_OBJECT(NonConsumableItemSkinButton, Component)

public:
    using SelectedCallback = std::function<void(NonConsumableItemSkinButton&)>;

    const std::string& SkinId() const { return _skinId; }
    /// May be null.
    BreadcrumbNotificationNode* NotificationNode() const;

    void SetSelectionState(bool selected);
    void SetLocked(bool isLocked) { _lockedOutfitIndicator->SetActive(isLocked); }
    /// A skin that is owned has no badge.
    void UpdateButtonNotifications(std::string_view itemId, bool isOwned);
    void OnButtonSelected();

protected:
    virtual std::string GetNotificationPath(std::string_view itemId, std::string_view skinId) const = 0;

    void SetData(std::string skinId, SelectedCallback selectedCallback);
    /// Keeps the foreground's sprite when given none.
    void SetIcon(Color background, Color foreground, Sprite* sprite = nullptr);
    /// The default colour for a text that is empty or no HTML colour.
    Color ParseIconColor(std::string_view color) const;

private:
    Ref<Image> _iconBackground;
    Ref<Image> _iconForeground;
    Color _defaultIconColor = Color::White;
    Ref<Image> _selectedOutfitFrame;
    Ref<Node> _lockedOutfitIndicator;
    Ref<BreadcrumbNotificationNode> _notificationNode;

    std::string _skinId;
    SelectedCallback _selectedCallback;
};

class OutfitButtonWidget : public NonConsumableItemSkinButton {
    QUARN_OBJECT(OutfitButtonWidget, NonConsumableItemSkinButton)

public:
    void SetData(const OutfitData& outfitData, SelectedCallback selectedCallback);

protected:
    std::string GetNotificationPath(std::string_view itemId, std::string_view skinId) const override;
};

/// A board's plain look or one of its upgrades. What the look does not say about its icon comes from its power.
class BoardUpgradeButtonWidget : public NonConsumableItemSkinButton {
    QUARN_OBJECT(BoardUpgradeButtonWidget, NonConsumableItemSkinButton)

public:
    /// The look may be null.
    void SetData(std::string id, const BoardVariationData* variationData, SelectedCallback selectedCallback);
    void SetUpgradePurchaseState(bool isOwned);
    void SetUpgradeOn(bool isOn);
    void SetClickable(bool clickable);

protected:
    std::string GetNotificationPath(std::string_view itemId, std::string_view skinId) const override;

private:
    void UpdateIcon(const BoardVariationData& look);

    Ref<Sprite> _defaultIcon;
    Ref<ImageLoader> _imageLoader;
    Ref<Node> _upgradeOwnedIndicator;
    Ref<Node> _upgradeOnIndicator;
    Ref<HoverboardSystem> _hoverboardSystem;
    Ref<QUARNButton> _button;
};

}  // namespace Quarn::Corvane
