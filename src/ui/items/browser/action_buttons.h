#pragma once

#include "engine/core/color.h"
#include "meta/economy/item_identifiers.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/controls/multi_state_button.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class AvailableBoard;
class AvailableCharacter;
class AvailableItem;
class BreadcrumbNotificationNode;
class HoverboardSystem;
class PriceDisplay;

/// Says what can be done with the shown item in the shown skin, and does it. It has a face for each of its states.
class SkinnableItemActionButton : public MultiStateButton<std::string> {
    QUARN_OBJECT(SkinnableItemActionButton, MultiStateButton<std::string>)

public:
    struct ActionButtonType {
        static constexpr const char* Select = "Select";
        static constexpr const char* Selected = "Selected";
        static constexpr const char* Purchase = "Purchase";
        static constexpr const char* Locked = "Locked";                  ///< Something else must be unlocked first.
        static constexpr const char* ViewSeasonHunt = "ViewSeasonHunt";  ///< A reward of the running season.
        static constexpr const char* NotForSale = "NotForSale";          ///< No product sells it at present.
        static constexpr const char* Tokens = "Tokens";
        static constexpr const char* FacebookLogin = "FacebookLogin";
        static constexpr const char* FirstIAP = "FirstIAP";
        static constexpr const char* UpgradeToggle = "UpgradeToggle";
        static constexpr const char* Play = "Play";  ///< These two are for a challenge's crew.
        static constexpr const char* Cooldown = "Cooldown";
    };

    void Initialize(std::shared_ptr<AvailableItem> item);
    /// Refreshes the button.
    void SetSelectedSkin(std::string skinId);
    void Show() { GetNode()->SetActive(true); }
    void Hide() { GetNode()->SetActive(false); }

    const std::shared_ptr<AvailableItem>& Item() const { return _item; }
    const std::string& SelectedSkin() const { return _selectedSkin; }
    bool IsShowingDefaultSkin() const;
    BreadcrumbNotificationNode* ButtonNotificationNode() const;

protected:
    /// Makes the shown item, in the shown skin, the player's choice.
    virtual void OnSelectButtonPressed() = 0;
    /// Readies the face of a state that is about to show.
    virtual void ShowState(const std::string& state);

    std::vector<State>& GetButtonStates() override { return _buttonStates; }
    void UpdateButton(std::string state) override;
    void OnButtonClicked(std::string state) override;
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

    /// Does nothing until there are an item and a skin.
    void TryRefreshButton();
    /// `Purchase`, if a product sells the shown skin.
    std::string PurchaseState() const;
    void SetSelectedItemPrice(PriceDisplay& priceDisplay) const;

private:
    std::vector<State> _buttonStates;
    Ref<BreadcrumbNotificationNode> _buttonNotification;
    Ref<PriceDisplay> _purchaseButtonPrice;

    PurchaseFlowController _purchaseFlowController;
    std::shared_ptr<AvailableItem> _item;
    std::string _selectedSkin;
};

class CharacterActionButtonWidget : public SkinnableItemActionButton {
    QUARN_OBJECT(CharacterActionButtonWidget, SkinnableItemActionButton)

public:
    static constexpr std::string_view UnlockFirstKey = "ui.characters.unlockFirst";

protected:
    std::string GetButtonType() override;
    void OnSelectButtonPressed() override;
    void ShowState(const std::string& state) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const AvailableCharacter& Character() const;
    void ShowTokenButton();
    void ShowLockedOutfitBanner();

    Ref<PriceDisplay> _tokenButtonPrice;
    Ref<Text> _lockedText;
    Color _nextUnlockableColor = Color::Black;
};

class BoardActionButtonWidget : public SkinnableItemActionButton {
    QUARN_OBJECT(BoardActionButtonWidget, SkinnableItemActionButton)

public:
    static constexpr std::string_view UnlockFirstKey = "ui.boards.unlockFirst";

    /// Switching the shown upgrade on also selects its board.
    void OnUpgradeButtonToggled(bool isOn);

protected:
    std::string GetButtonType() override;
    void OnSelectButtonPressed() override;
    void ShowState(const std::string& state) override;
    void OnToggleClicked(std::string state, bool isOn) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const AvailableBoard& Board() const;
    void ShowLockedUpgradeBanner();

    Ref<ToggleButton> _turnOnToggle;
    Ref<Text> _lockedText;
    Ref<PriceDisplay> _lockedPrice;
    Color _nextUnlockableColor = Color::Black;
    Ref<HoverboardSystem> _hoverboardSystem;
};

}  // namespace Quarn::Corvane
