/*
 * Runs the character page of the item browser, showing one character in the outfit picked with the
 * skin buttons. Each pick goes through the base class first and then reloads the model with
 * LoadAndShowItem, whose callbacks report success or failure. The model's node is inactive from
 * the start of a load until HandleOutfitLoaded. A newly gained character or outfit populates the
 * page again, which renews the marks that BuildSkinButton sets.
 */
#include "app/app_managers.h"
#include "content/data/live_event_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/live_events_manager.h"
#include "presentation/menu/menu_character.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/items/browser/action_buttons.h"
#include "ui/items/browser/item_details.h"

namespace Quarn::Corvane {

/// A character in the chosen outfit.
class CharacterDetailsWidget : public SkinnableItemDetailsWidget {
    QUARN_OBJECT(CharacterDetailsWidget, SkinnableItemDetailsWidget)

protected:
    TemporaryMultiplierType MultiplierType() const override { return TemporaryMultiplierType::Character; }
    std::string_view ProductGroupId() const override { return CharactersManager::CharactersProductGroupId; }
    std::string GetLocalizedItemName() const override { return LocalizationHelper::GetCharacterName(Item()->ID()); }
    std::string GetLocalizedSkinName() const override;
    int GetCrewMultiplierForItem() const override;
    std::string GetCurrentEventId() const override;
    void LoadAndShowItem() override;
    void BuildSkinButton(SkinButton& button, int index) override;
    void HandleSkinButtonSelected(SkinButton& button) override;
    void UpdateActionButton() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Throws std::bad_cast if the item is not a character.
    const AvailableCharacter& Character() const { return dynamic_cast<const AvailableCharacter&>(*Item()); }
    void CleanupLoadedItem();
    void HandleOutfitLoaded();

    Ref<MenuCharacter> _characterModel;
    Ref<Node> _facebookBanner;  ///< These two say how a special character is had.
    Ref<Node> _firstIAPBanner;
};

QUARN_DESCRIBE(CharacterDetailsWidget) {
    QUARN_FIELD(_characterModel, Required);
    QUARN_FIELD(_facebookBanner);
    QUARN_FIELD(_firstIAPBanner);
}

void CharacterDetailsWidget::OnEnable() {
    Base::OnEnable();
    // Ignores which character or outfit was added and populates the whole page, provided there is
    // an item. Both events can share the function because they pass the same arguments.
    const auto populate = [this](const CharacterOutfitIdentifier&, RewardOrigin) {
        if (Item()) Populate();
    };
    AppManagers::Characters().OnCharacterAdded.AddListener(this, populate);
    AppManagers::Characters().OnOutfitAdded.AddListener(this, populate);
}

void CharacterDetailsWidget::OnDisable() {
    Base::OnDisable();
    if (_characterModel) CleanupLoadedItem();
    AppManagers::Characters().OnCharacterAdded.RemoveListeners(this);
    AppManagers::Characters().OnOutfitAdded.RemoveListeners(this);
}

std::string CharacterDetailsWidget::GetLocalizedSkinName() const {
    return LocalizationHelper::GetOutfitName(Item()->ID(), SelectedSkin());
}

int CharacterDetailsWidget::GetCrewMultiplierForItem() const {
    // Built from the character's id alone, so the multiplier is the same for each outfit.
    return AppManagers::ScoreMultiplier().GetCharacterCrewMultiplier(CharacterOutfitIdentifier::FromID(Item()->ID()));
}

std::string CharacterDetailsWidget::GetCurrentEventId() const {
    // Stays empty unless IsEventCharacter writes an id into it.
    std::string eventId;
    AppManagers::LiveEvents().IsEventCharacter(*Character().Data, eventId);
    return eventId;
}

void CharacterDetailsWidget::LoadAndShowItem() {
    // Drops the earlier request and hides its model first, so that quick taps through the outfits
    // do not leave an old one on screen.
    CleanupLoadedItem();
    NotifyLoadingStarted();
    // Set before the load below, so that it applies to that load.
    _characterModel->SetLoadingPurpose(OutfitVisualMode::Idle, {OutfitVisualMode::Run, OutfitVisualMode::Menu});
    // On failure the node needs no hiding, since the cleanup above has already made it inactive.
    _characterModel->LoadCharacterOutfit(
        Item()->ID(), SelectedSkin(), [this] { HandleOutfitLoaded(); }, [this] { NotifyLoadingCompleted(false); });
}

// Lock and ownership are read once, when the button is built. They are asked of the outfit and not
// of the character, so the buttons of one character can differ.
void CharacterDetailsWidget::BuildSkinButton(SkinButton& button, int index) {
    const auto outfit = Character().Data->GetOutfit(index);
    dynamic_cast<OutfitButtonWidget&>(button).SetData(*outfit, SkinButtonCallback());
    button.SetLocked(Character().IsOutfitLocked(outfit->ID));
    button.UpdateButtonNotifications(Item()->ID(), Character().IsOutfitOwned(outfit->ID));
}

void CharacterDetailsWidget::HandleSkinButtonSelected(SkinButton& button) {
    Base::HandleSkinButtonSelected(button);
    // Must follow the base call, because LoadAndShowItem reads the new outfit from SelectedSkin().
    // There is no check for a repeated tap, so tapping the selected outfit loads it again.
    LoadAndShowItem();
}

void CharacterDetailsWidget::UpdateActionButton() {
    using Action = SkinnableItemActionButton::ActionButtonType;
    // The banners depend on the button's current type, so the button has to be updated first. A
    // special character still to be had by login shows the Facebook banner and hides the other;
    // once the type is Select, both are hidden. Either banner may be absent, hence the checks.
    Base::UpdateActionButton();
    if (_facebookBanner) _facebookBanner->SetActive(_actionButton->IsCurrentType(Action::FacebookLogin));
    if (_firstIAPBanner) _firstIAPBanner->SetActive(_actionButton->IsCurrentType(Action::FirstIAP));
}

// Shared by OnDisable and the start of each load, so both leave the model without a request and
// inactive.
void CharacterDetailsWidget::CleanupLoadedItem() {
    _characterModel->CleanLoadRequest();
    _characterModel->GetNode()->SetActive(false);
}

void CharacterDetailsWidget::HandleOutfitLoaded() {
    // Its animator can be set up only while it is active.
    _characterModel->GetNode()->SetActive(true);
    // If the outfit cannot be shown, the node goes back to inactive instead of standing there
    // without it.
    if (!_characterModel->ShowLoadedOutfit(SelectedSkin(), true)) _characterModel->GetNode()->SetActive(false);
    NotifyLoadingCompleted(true);
}

}  // namespace Quarn::Corvane
