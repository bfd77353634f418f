/*
 * Works out the one action a character or board offers in the chosen skin, fills in the matching
 * button face and carries out the tap. A caller gives an item to Initialize and then a skin to
 * SetSelectedSkin; until both are there, refreshes are skipped. The subclass's GetButtonType turns
 * ownership, locks and offers into a state string, UpdateButton hands a state on to ShowState for
 * its prices and texts, and OnButtonClicked acts on it. While enabled, the subclasses listen to
 * their managers, so a change made elsewhere also refreshes the button.
 */
#include "ui/items/browser/action_buttons.h"

#include "app/app_managers.h"
#include "content/data/product_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/profile_model.h"
#include "runner/session/boards/hoverboard_system.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/ui_helpers.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {
namespace {

using Action = SkinnableItemActionButton::ActionButtonType;

// Colours only the name, then puts the coloured name into the localized sentence behind the key.
std::string UnlockFirstText(std::string_view key, std::string_view name, Color color) {
    return AppManagers::Localization().FormatString(key, UIHelper::ColorText(name, color));
}

}  // namespace

QUARN_DESCRIBE(SkinnableItemActionButton) {
    QUARN_FIELD(_buttonStates);
    QUARN_FIELD(_buttonNotification, Required);
    // The item, the skin and the purchase controller are not described here, as they are set or
    // used only at run time.
    QUARN_FIELD(_purchaseButtonPrice, Required);
}

void SkinnableItemActionButton::Initialize(std::shared_ptr<AvailableItem> item) {
    _item = std::move(item);
    // Forgets the skin of the previous item, whose id may mean nothing to the new one.
    // TryRefreshButton then does nothing until SetSelectedSkin is called, so the order is
    // Initialize first, skin second.
    _selectedSkin.clear();
}

void SkinnableItemActionButton::SetSelectedSkin(std::string skinId) {
    _selectedSkin = std::move(skinId);
    TryRefreshButton();
}

// Index 0 is the item's default skin. An item must have been set.
bool SkinnableItemActionButton::IsShowingDefaultSkin() const { return _selectedSkin == _item->GetSkinId(0); }

BreadcrumbNotificationNode* SkinnableItemActionButton::ButtonNotificationNode() const { return _buttonNotification; }

void SkinnableItemActionButton::ShowState(const std::string& state) {
    if (state == Action::Purchase) SetSelectedItemPrice(*_purchaseButtonPrice);
}

// ShowState is virtual, so a subclass fills its own faces there and calls the base version for the
// purchase price.
void SkinnableItemActionButton::UpdateButton(std::string state) {
    MultiStateButton::UpdateButton(state);
    ShowState(state);
}

// The state strings are compared by content. Tokens are spent through the same purchase flow as
// other prices, and a state not named here does nothing at this level.
void SkinnableItemActionButton::OnButtonClicked(std::string state) {
    if (state == Action::Select) {
        OnSelectButtonPressed();
    } else if (state == Action::Purchase || state == Action::Tokens) {
        _purchaseFlowController.DoPurchase(_item->GetProduct(_selectedSkin));
    }
}

void SkinnableItemActionButton::TryRefreshButton() {
    if (_item && !_selectedSkin.empty()) RefreshButton();
}

// The last step of both GetButtonType chains, reached when no ownership, lock or special offer has
// decided the state.
std::string SkinnableItemActionButton::PurchaseState() const {
    return _item->GetProduct(_selectedSkin) ? Action::Purchase : Action::NotForSale;
}

// Has three outcomes: no product hides the price, a free product shows the free text, and only a
// product that is not free has its Cost read.
void SkinnableItemActionButton::SetSelectedItemPrice(PriceDisplay& priceDisplay) const {
    const ProductPtr product = _item->GetProduct(_selectedSkin);
    if (!product) {
        priceDisplay.HidePrice();
    } else if (product->IsFree()) {
        priceDisplay.ForcePriceText(PriceDisplay::GetFreeText, false);
    } else {
        priceDisplay.SetPrice(*product->Cost);
    }
}

QUARN_DESCRIBE(CharacterActionButtonWidget) {
    QUARN_FIELD(_tokenButtonPrice, Required);
    QUARN_FIELD(_lockedText, Required);
    QUARN_FIELD(_nextUnlockableColor);
}

// Each event subscribed to here needs its counterpart in OnDisable, where `this` is the key for
// removal.
void CharacterActionButtonWidget::OnEnable() {
    const auto refresh = [this](const auto&...) { TryRefreshButton(); };
    CharactersManager& characters = AppManagers::Characters();
    characters.OnSelectedCharacterChanged.AddListener(this, refresh);
    characters.OnCharacterAdded.AddListener(this, refresh);
    characters.OnOutfitAdded.AddListener(this, refresh);
    CurrentProfile().Wallet().OnCurrencyUpdated.AddListener(this, [this](const Currency& currency, int, RewardOrigin) {
        // The token balance appears only on the Tokens face, so other currencies and other faces
        // need no refresh.
        if (currency.IsToken() && IsCurrentType(Action::Tokens)) TryRefreshButton();
    });
    // Catches up with changes that happened while the widget was disabled and not listening.
    TryRefreshButton();
}

void CharacterActionButtonWidget::OnDisable() {
    CharactersManager& characters = AppManagers::Characters();
    characters.OnSelectedCharacterChanged.RemoveListeners(this);
    characters.OnCharacterAdded.RemoveListeners(this);
    characters.OnOutfitAdded.RemoveListeners(this);
    CurrentProfile().Wallet().OnCurrencyUpdated.RemoveListeners(this);
}

// The first match wins, so the order matters. Both the character and the outfit must be owned for
// Select or Selected. A lock hides a token offer, and a token offer comes before the special
// characters. For example, an owned character with an unowned outfit that is neither locked nor
// sold for tokens skips the login and first-purchase states and ends at ViewSeasonHunt, Purchase
// or NotForSale.
std::string CharacterActionButtonWidget::GetButtonType() {
    const CharactersManager& characters = AppManagers::Characters();
    const AvailableCharacter& character = Character();
    const std::string id = character.ID();
    const std::string& outfit = SelectedSkin();

    if (character.IsOwned() && character.IsOutfitOwned(outfit)) {
        return characters.IsSelected(id, outfit) ? Action::Selected : Action::Select;
    }
    if (character.IsOutfitLocked(outfit)) return Action::Locked;
    if (character.IsOutfitUnlockableByTokens(outfit)) return Action::Tokens;
    // The gift is the character itself. Its further outfits are sold like any other.
    if (!character.IsOwned()) {
        if (characters.IsSpecialCharacter(id, SpecialCharacterType::FacebookLogin)) return Action::FacebookLogin;
        if (characters.IsSpecialCharacter(id, SpecialCharacterType::FirstIAP)) return Action::FirstIAP;
    }
    return characters.IsSeasonHuntRewardCharacter(id, outfit) ? Action::ViewSeasonHunt : PurchaseState();
}

void CharacterActionButtonWidget::OnSelectButtonPressed() {
    CharactersManager& characters = AppManagers::Characters();
    // Character and outfit are compared as a pair, so another outfit of the selected character
    // still counts as a new choice.
    if (!characters.IsSelected(Item()->ID(), SelectedSkin())) characters.SelectCharacter(Item()->ID(), SelectedSkin());
}

void CharacterActionButtonWidget::ShowState(const std::string& state) {
    Base::ShowState(state);
    if (state == Action::Tokens) ShowTokenButton();
    if (state == Action::Locked) ShowLockedOutfitBanner();
}

// The cast to a reference throws std::bad_cast if the item is not a character, so this widget must
// only be given characters.
const AvailableCharacter& CharacterActionButtonWidget::Character() const {
    return dynamic_cast<const AvailableCharacter&>(*Item());
}

void CharacterActionButtonWidget::ShowTokenButton() {
    const ProductPtr product = Item()->GetProduct(SelectedSkin());
    const int owned = CurrentProfile().Wallet().GetCurrency(product->Cost->CurrencyType);
    _tokenButtonPrice->SetTokenPrice(*product->Cost, owned, "{0}/{1}");
}

void CharacterActionButtonWidget::ShowLockedOutfitBanner() {
    const auto next = Character().GetNextUnlockableOutfitData();
    // Names what the player has to get first. With an unowned character that is the character
    // itself; with an owned one it is the next unlockable outfit. If there is no next outfit, the
    // character's name is used.
    const std::string name = Item()->IsOwned() && next ? LocalizationHelper::GetOutfitName(Item()->ID(), next->ID)
                                                       : LocalizationHelper::GetCharacterName(Item()->ID());
    _lockedText->SetText(UnlockFirstText(UnlockFirstKey, name, _nextUnlockableColor));
}

QUARN_DESCRIBE(BoardActionButtonWidget) {
    QUARN_FIELD(_turnOnToggle, Required);
    QUARN_FIELD(_lockedText, Required);
    QUARN_FIELD(_lockedPrice, Required);
    // Not marked Required, since the header gives it black as a start value.
    QUARN_FIELD(_nextUnlockableColor);
    QUARN_FIELD(_hoverboardSystem, Required);
}

void BoardActionButtonWidget::OnEnable() {
    const auto refresh = [this](const auto&...) { TryRefreshButton(); };
    BoardsManager& boards = AppManagers::Boards();
    boards.OnBoardAdded.AddListener(this, refresh);
    boards.OnBoardUpgradeAdded.AddListener(this, refresh);
    boards.OnSelectedBoardChanged.AddListener(this, refresh);
    boards.OnBoardUpgradeStateChanged.AddListener(this, refresh);
    TryRefreshButton();
}

void BoardActionButtonWidget::OnDisable() {
    BoardsManager& boards = AppManagers::Boards();
    boards.OnBoardAdded.RemoveListeners(this);
    boards.OnBoardUpgradeAdded.RemoveListeners(this);
    boards.OnSelectedBoardChanged.RemoveListeners(this);
    boards.OnBoardUpgradeStateChanged.RemoveListeners(this);
}

// The button is not refreshed here; that is left to the OnBoardUpgradeStateChanged listener from
// OnEnable. BoardDetailsWidget also calls this, for a second tap on an owned upgrade.
void BoardActionButtonWidget::OnUpgradeButtonToggled(bool isOn) {
    // Copies, because the listeners of the change may show another skin.
    const std::string board = Item()->ID();
    const std::string upgrade = SelectedSkin();
    if (isOn) {
        _hoverboardSystem->TurnOnBoardUpgrade(board, upgrade);
    } else {
        _hoverboardSystem->TurnOffBoardUpgrade(board, upgrade);
    }
}

// The default skin stands for the board, any other skin for an upgrade. Selection is kept per
// board, so only the default skin gives Select or Selected. An upgrade of an unowned board is
// Locked before anything else is asked, even if it is a season reward; once the board is owned,
// the upgrade is either toggled or offered.
std::string BoardActionButtonWidget::GetButtonType() {
    const BoardsManager& boards = AppManagers::Boards();
    const AvailableBoard& board = Board();
    if (IsShowingDefaultSkin()) {
        if (board.IsOwned()) return boards.IsSelectedBoard(board.ID()) ? Action::Selected : Action::Select;
        return boards.IsSeasonHuntRewardBoard(board.ID()) ? Action::ViewSeasonHunt : PurchaseState();
    }
    if (!board.IsOwned()) return Action::Locked;
    if (board.IsUpgradeOwned(SelectedSkin())) return Action::UpgradeToggle;
    return boards.IsSeasonHuntRewardBoard(board.ID(), SelectedSkin()) ? Action::ViewSeasonHunt : PurchaseState();
}

void BoardActionButtonWidget::OnSelectButtonPressed() { AppManagers::Boards().SelectBoard(Item()->ID()); }

void BoardActionButtonWidget::ShowState(const std::string& state) {
    Base::ShowState(state);
    if (state == Action::Locked) ShowLockedUpgradeBanner();
    // Takes the on or off position from the board, since the upgrade can also be switched from its
    // skin button.
    if (state == Action::UpgradeToggle) _turnOnToggle->SilentToggle(Board().IsUpgradeOn(SelectedSkin()));
}

void BoardActionButtonWidget::OnToggleClicked(std::string state, bool isOn) {
    if (state == Action::UpgradeToggle) OnUpgradeButtonToggled(isOn);
}

const AvailableBoard& BoardActionButtonWidget::Board() const { return dynamic_cast<const AvailableBoard&>(*Item()); }

// The text names the board to get first, while the price belongs to the selected upgrade.
void BoardActionButtonWidget::ShowLockedUpgradeBanner() {
    const std::string name = LocalizationHelper::GetBoardName(Item()->ID());
    _lockedText->SetText(UnlockFirstText(UnlockFirstKey, name, _nextUnlockableColor));
    SetSelectedItemPrice(*_lockedPrice);
}

}  // namespace Quarn::Corvane
