/*
 * Runs the board page of the item browser, from loading the models to previewing upgrades and
 * marking the skin buttons. Loading goes in two stages: LoadAndShowItem gets the player's selected
 * character, HandleRiderLoaded then loads the board, and HandleBoardLoaded shows both and starts
 * the animation. A failure in either stage ends in HandleLoadFailed. Previews wait until
 * IsLoaded() holds, and changes of upgrade state update the marks first and the model after.
 */
#include "app/app_managers.h"
#include "content/data/live_event_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/live_events_manager.h"
#include "presentation/menu/board_controller.h"
#include "presentation/menu/menu_character.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/items/browser/action_buttons.h"
#include "ui/items/browser/item_details.h"

namespace Quarn::Corvane {

/// The player's character on a board with the upgrades that are switched on, or with one that is not owned yet.
class BoardDetailsWidget : public SkinnableItemDetailsWidget {
    QUARN_OBJECT(BoardDetailsWidget, SkinnableItemDetailsWidget)

public:
    void Refresh() override;

protected:
    TemporaryMultiplierType MultiplierType() const override { return TemporaryMultiplierType::Hoverboard; }
    std::string_view ProductGroupId() const override { return BoardsManager::BoardsProductGroupId; }
    std::string GetLocalizedItemName() const override { return LocalizationHelper::GetBoardName(Item()->ID()); }
    // The skin line shows the board's description, which stays the same whichever upgrade is
    // selected.
    std::string GetLocalizedSkinName() const override { return LocalizationHelper::GetBoardDescription(Item()->ID()); }
    int GetCrewMultiplierForItem() const override;
    std::string GetCurrentEventId() const override;
    void LoadAndShowItem() override;
    void BuildSkinButton(SkinButton& button, int index) override;
    void Populate() override;
    void HandleSkinButtonSelected(SkinButton& button) override;
    void ShowSkinDetails() override;
    // The description gives way when the shown look has a power, as ShowSkinDetails then shows the
    // power's name in a group of its own.
    bool ShouldShowSkinName() const override { return Board().Data->ShowDescriptionLabel && !ShownLookHasPower(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Throws std::bad_cast if the item is not a board.
    const AvailableBoard& Board() const { return dynamic_cast<const AvailableBoard&>(*Item()); }
    // Index 0 is the plain board; each other skin id is taken as an upgrade.
    bool IsUpgrade(std::string_view skinId) const { return skinId != Item()->GetSkinId(0); }
    bool ShownLookHasPower() const;
    void RefreshMarks(SkinButton& button) const;

    void HandleRiderLoaded();
    void HandleBoardLoaded();
    void HandleLoadFailed();
    std::vector<std::string> UpgradesToShow(const std::string& skinId) const;
    void PreviewSkin(const std::string& skinId);
    void StartPreviewAnimation();
    void HandleBoardUpgradeStateChanged(std::shared_ptr<AvailableBoard> board);
    /// The upgrade that joined others since the last change of this board, or empty.
    std::string NoteActiveUpgrades(const AvailableBoard& board);

    Ref<MenuCharacter> _characterModel;
    Ref<RichTextLocalized> _upgradeNameText;
    Ref<Node> _upgradeNameGroup;

    std::optional<CharacterOutfitIdentifier> _loadedCharacter;  ///< The rider stays from board to board.
    // Set by Populate and used up by the first StartPreviewAnimation that gets as far as playing.
    bool _forcePlayAnimationIntro = false;
    // Written only by NoteActiveUpgrades, so this and the list below describe the board of the
    // last state change, which need not be the one on screen.
    std::string _previouslyDisplayedBoardID;
    std::vector<std::string> _previouslyDisplayedBoardActiveUpgrades;
};

QUARN_DESCRIBE(BoardDetailsWidget) {
    QUARN_FIELD(_characterModel, Required);
    QUARN_FIELD(_upgradeNameText, Required);
    QUARN_FIELD(_upgradeNameGroup, Required);
}

void BoardDetailsWidget::OnEnable() {
    Base::OnEnable();
    AppManagers::Boards().OnBoardUpgradeStateChanged.AddListener(this,
                                                                 &BoardDetailsWidget::HandleBoardUpgradeStateChanged);
}

void BoardDetailsWidget::OnDisable() {
    Base::OnDisable();
    // Makes the next LoadAndShowItem load the rider afresh, since the model's request is cleaned
    // here too.
    _loadedCharacter.reset();
    if (_characterModel) _characterModel->CleanLoadRequest();
    AppManagers::Boards().OnBoardUpgradeStateChanged.RemoveListeners(this);
}

void BoardDetailsWidget::Refresh() {
    if (!Item()) return;
    for (SkinButton* button : _skinButtons) RefreshMarks(*button);
    // The frame has to follow the skin, or a tap on the framed button would act on another.
    const auto chosen = std::ranges::find(_skinButtons, SelectedSkin(), &SkinButton::SkinId);
    // If no button carries the selected skin, the frame and the preview stay as they are.
    if (chosen == _skinButtons.end()) return;
    // Calls the base version on purpose. This class's own override treats the framed button as
    // tapped again, and would switch an owned upgrade on or off during a mere refresh.
    Base::HandleSkinButtonSelected(**chosen);
    PreviewSkin(SelectedSkin());
}

int BoardDetailsWidget::GetCrewMultiplierForItem() const {
    // Always asks for the "default" upgrade, so the multiplier does not change with the selected
    // skin.
    return AppManagers::ScoreMultiplier().GetBoardCrewMultiplier(BoardUpgradeIdentifier(Item()->ID(), "default"));
}

std::string BoardDetailsWidget::GetCurrentEventId() const {
    // Stays empty unless IsEventBoard writes an id into it.
    std::string eventId;
    AppManagers::LiveEvents().IsEventBoard(*Board().Data, eventId);
    return eventId;
}

void BoardDetailsWidget::LoadAndShowItem() {
    // Hides the model until the new board is ready, so that the previous one is not seen
    // meanwhile.
    _characterModel->SetVisible(false);
    NotifyLoadingStarted();

    const CharacterOutfitIdentifier rider = AppManagers::Characters().SelectedCharacter();
    // An empty optional equals no rider, so the first load after enabling takes the long way. When
    // only the board changes, the rider is kept and just the board is loaded.
    if (_loadedCharacter == rider) {
        HandleRiderLoaded();
        return;
    }
    // Cleared before the request, so a load that fails leaves no rider recorded and the next
    // attempt loads again.
    _loadedCharacter.reset();
    _characterModel->CleanLoadRequest();
    // Holds the rider by value, so what gets recorded is the character that was requested, even if
    // the selection changes during the load.
    const auto loaded = [this, rider] {
        _loadedCharacter = rider;
        HandleRiderLoaded();
    };
    _characterModel->LoadAndShowCharacter(rider.Character, rider.Outfit, OutfitVisualMode::Menu, false, loaded,
                                          [this] { HandleLoadFailed(); });
}

void BoardDetailsWidget::BuildSkinButton(SkinButton& button, int index) {
    const std::string skinId = Item()->GetSkinId(index);
    dynamic_cast<BoardUpgradeButtonWidget&>(button).SetData(skinId, Board().GetVariationData(skinId).get(),
                                                            SkinButtonCallback());
    RefreshMarks(button);
}

void BoardDetailsWidget::Populate() {
    // Set before the base call, so that a preview started during it already finds the flag.
    _forcePlayAnimationIntro = true;
    Base::Populate();
}

// A first tap selects and previews. A tap on the button already selected replays the animation for
// the plain board, switches an owned upgrade on or off, and does nothing for an upgrade that is
// not owned.
void BoardDetailsWidget::HandleSkinButtonSelected(SkinButton& button) {
    const std::string skinId = button.SkinId();
    if (&button != _selectedSkinButton.Get()) {
        // Passes the id of the tapped button, because the selection is updated only by the base
        // call that follows.
        PreviewSkin(skinId);
        Base::HandleSkinButtonSelected(button);
    } else if (!IsUpgrade(skinId)) {
        StartPreviewAnimation();
    } else if (Board().IsUpgradeOwned(skinId)) {
        dynamic_cast<BoardActionButtonWidget&>(*_actionButton).OnUpgradeButtonToggled(!Board().IsUpgradeOn(skinId));
    }
}

void BoardDetailsWidget::ShowSkinDetails() {
    _upgradeNameGroup->SetActive(ShownLookHasPower());
    if (ShownLookHasPower()) {
        // The text is given as a function that holds its own look, so it still names this skin if
        // it runs after the selection has moved on.
        _upgradeNameText->SetText([look = Board().GetVariationData(SelectedSkin())] {
            return LocalizationHelper::GetBoardPowerName(look.get());
        });
    }
    Base::ShowSkinDetails();
}

// A skin without variation data counts as having no power.
bool BoardDetailsWidget::ShownLookHasPower() const {
    const auto look = Board().GetVariationData(SelectedSkin());
    return look && look->PowerType != HoverboardPowerType::None;
}

// The plain board never gets the purchased or locked mark and is always shown as on. For an
// unowned board, for example, the plain button stays unlocked while its upgrades are locked.
void BoardDetailsWidget::RefreshMarks(SkinButton& button) const {
    const AvailableBoard& board = Board();
    const std::string& skinId = button.SkinId();
    const bool isUpgrade = IsUpgrade(skinId);
    auto& upgradeButton = dynamic_cast<BoardUpgradeButtonWidget&>(button);
    upgradeButton.SetUpgradePurchaseState(isUpgrade && board.IsUpgradeOwned(skinId));
    upgradeButton.SetUpgradeOn(!isUpgrade || board.IsUpgradeOn(skinId));
    button.SetLocked(isUpgrade && !board.IsOwned());
    button.UpdateButtonNotifications(board.ID(), board.IsSkinOwned(skinId));
}

void BoardDetailsWidget::HandleRiderLoaded() {
    _characterModel->SetVisible(false);
    // Loads all upgrades with the board, so that PreviewSkin can later switch between them without
    // another load.
    _characterModel->LoadHoverboard(
        Item()->ID(), Board().Data->GetAllUpgradeIds(), [this] { HandleBoardLoaded(); },
        [this] { HandleLoadFailed(); });
}

void BoardDetailsWidget::HandleBoardLoaded() {
    _characterModel->SetVisible(true);
    // Completion is reported before the animation starts, because StartPreviewAnimation returns
    // early while IsLoaded() is false.
    NotifyLoadingCompleted(true);
    _characterModel->ShowHoverboardWithUpgrades(UpgradesToShow(SelectedSkin()));
    _characterModel->PrepareForHoverboardPreview();
    StartPreviewAnimation();
}

void BoardDetailsWidget::HandleLoadFailed() {
    _characterModel->SetVisible(false);
    NotifyLoadingCompleted(false);
}

// An upgrade that is not owned is shown alone; otherwise the board appears as it is now set up.
// With A on, B owned but off and C not owned, selecting C gives {C}, while selecting B or the
// plain board gives {A}.
std::vector<std::string> BoardDetailsWidget::UpgradesToShow(const std::string& skinId) const {
    if (IsUpgrade(skinId) && !Board().IsUpgradeOwned(skinId)) return {skinId};
    return Board().GetActiveUpgrades();
}

void BoardDetailsWidget::PreviewSkin(const std::string& skinId) {
    // A choice made during loading is not lost: HandleBoardLoaded reads SelectedSkin() once the
    // board is there.
    if (!IsLoaded()) return;
    _characterModel->ShowHoverboardWithUpgrades(UpgradesToShow(skinId));
    StartPreviewAnimation();
}

void BoardDetailsWidget::StartPreviewAnimation() {
    const MenuBoardController* board = _characterModel->BoardController();
    if (!IsLoaded() || !board) return;
    // The exchange comes after the checks above, so a call that returns early leaves the forced
    // intro for a later one.
    _characterModel->PlayHoverboardPreviewAnimation(board->GetMenuIntroAnimation(), board->GetMenuIdleAnimation(),
                                                    std::exchange(_forcePlayAnimationIntro, false));
}

void BoardDetailsWidget::HandleBoardUpgradeStateChanged(std::shared_ptr<AvailableBoard> board) {
    if (!board) return;
    // Recorded before the item check, so the comparison for the next change is right even if no
    // item is set now.
    const std::string addedUpgrade = NoteActiveUpgrades(*board);
    if (!Item()) return;
    for (SkinButton* button : _skinButtons) RefreshMarks(*button);
    if (!IsLoaded()) return;

    _characterModel->ShowHoverboardWithUpgrades(UpgradesToShow(SelectedSkin()));
    // Only a newly joined upgrade gets an animation of its own; switching one off plays the
    // general preview.
    if (addedUpgrade.empty()) {
        _characterModel->PlayHoverboardPreviewAnimation();
    } else {
        _characterModel->PlayHoverboardPreviewAnimation(addedUpgrade);
    }
}

// Stores the new board and list first, then compares them with the old ones. For one board, {A} to
// {A, B} gives B. The result is empty for {A, B} to {B}, for {} to {A}, where there was nothing to
// join, and for the first change seen after another board.
std::string BoardDetailsWidget::NoteActiveUpgrades(const AvailableBoard& board) {
    const std::vector<std::string> active = board.GetActiveUpgrades();
    const std::vector<std::string> before = std::exchange(_previouslyDisplayedBoardActiveUpgrades, active);
    const bool isSameBoard = std::exchange(_previouslyDisplayedBoardID, board.ID()) == board.ID();
    if (!isSameBoard || before.empty() || active.size() <= before.size()) return {};
    for (const std::string& upgrade : active) {
        if (std::ranges::find(before, upgrade) == before.end()) return upgrade;
    }
    return {};
}

}  // namespace Quarn::Corvane
