/*
 * Lets the user put together a pick from five dropdowns and publishes it to the previewer. The
 * dropdown handlers only stage choices in members; applying copies them into the shared selection
 * record and raises the change event. A new character refills the outfits and animations, and a
 * new board refills the upgrades. Row 0 of each list is a prompt or placeholder, and the stored
 * indices mirror the rows shown so that handlers can ignore a repeated choice.
 */
#include "debug/previewer/previewer_selector.h"

#include <algorithm>

#include "debug/previewer/previewer_widgets.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AnimPreviewerSelector) {
    QUARN_FIELD(_charactersDropdown, Required);
    QUARN_FIELD(_outfitsDropdown, Required);
    QUARN_FIELD(_animationsDropdown, Required);
    QUARN_FIELD(_boardsDropdown, Required);
    QUARN_FIELD(_upgradesDropdown, Required);
    QUARN_FIELD(_applySelectionButton, Required);
    QUARN_FIELD(_showMenuButton, Required);
    QUARN_FIELD(_contentRoot, Required);
    QUARN_FIELD(_showButtonText, Required);
    QUARN_METHOD(HandleApplySelection);
    QUARN_METHOD(HandleHideProps);
    QUARN_METHOD(HandleShowMenu);
}

namespace {

/// The index of the entry, or nothing.
std::optional<int> IndexOf(const PreviewerDropdown& dropdown, std::string_view text) {
    const auto& options = dropdown.Options();
    const auto found = std::ranges::find(options, text);
    if (found == options.end()) return std::nullopt;
    return static_cast<int>(found - options.begin());
}

}  // namespace

// Built at the first call, so listeners may register before any selector exists. It lasts as long
// as the process, so a listener must remove itself before it goes away.
Event<AnimPreviewerSelectionPtr>& AnimPreviewerSelector::OnSelectionChanged() {
    static Event<AnimPreviewerSelectionPtr> event;
    return event;
}

void AnimPreviewerSelector::OnCreate() {
    // Copied before the lists are filled, because the fill methods look these values up to choose
    // rows.
    _character = _currentSelection->CharacterID;
    _outfit = _currentSelection->OutfitID;
    _animation = _currentSelection->Animation;
    _board = _currentSelection->BoardID;
    _upgrade = _currentSelection->BoardVariantID;

    FillCharacters();
    FillOutfits();
    FillAnimations();
    FillBoards();
    FillUpgrades();
    // Turned on after the first fill, so that filling the lists doesn't replace the outfit and
    // animation just copied from the selection.
    _listening = true;
    _charactersDropdown->OnValueChanged.AddListener(this, &AnimPreviewerSelector::HandleCharacterChanged);
    _outfitsDropdown->OnValueChanged.AddListener(this, &AnimPreviewerSelector::HandleOutfitChanged);
    _animationsDropdown->OnValueChanged.AddListener(this, &AnimPreviewerSelector::HandleAnimationChanged);
    _boardsDropdown->OnValueChanged.AddListener(this, &AnimPreviewerSelector::HandleBoardChanged);
    _upgradesDropdown->OnValueChanged.AddListener(this, &AnimPreviewerSelector::HandleUpgradeChanged);
    _applySelectionButton->OnClick.AddListener(this, &AnimPreviewerSelector::HandleApplySelection);
    _showMenuButton->OnClick.AddListener(this, &AnimPreviewerSelector::HandleShowMenu);

    _contentRoot->SetActive(true);
    _showButtonText->SetText("-");
    UpdateButton(false);
}

void AnimPreviewerSelector::HandleShowMenu() {
    _contentRoot->SetActive(!_contentRoot->ActiveSelf());
    _showButtonText->SetText(_contentRoot->ActiveSelf() ? "-" : "+");
}

// An enabled button means there are choices that haven't been applied yet.
void AnimPreviewerSelector::UpdateButton(bool enable) { _applySelectionButton->SetIsDisabled(!enable); }

void AnimPreviewerSelector::FillCharacters() {
    // The characters don't depend on any other choice, so the list is filled once and later calls
    // only set the row.
    if (_charactersDropdown->Options().empty()) {
        _charactersDropdown->AddOptions({SelectCharacter});
        _charactersDropdown->AddOptions(AnimPreviewerSelectorHelper::GetCharactersList());
    }
    _characterIndex = IndexOf(*_charactersDropdown, _character).value_or(0);
    _charactersDropdown->SetValueWithoutNotify(_characterIndex);
}

void AnimPreviewerSelector::FillOutfits() {
    _outfitsDropdown->ClearOptions();
    _outfitsDropdown->AddOptions({SelectOutfit});
    if (const auto* outfits = AnimPreviewerSelectorHelper::GetCharacterOutfits(_character)) {
        _outfitsDropdown->AddOptions(*outfits);
    }
    // Goes to the "default" outfit instead of looking for the previous one. A character without it
    // gets the prompt row.
    _outfitIndex = IndexOf(*_outfitsDropdown, AnimPreviewerSelection::DefaultOutfit).value_or(0);
    _outfitsDropdown->SetValueWithoutNotify(_outfitIndex);
    // Once the lists listen, the choice counts as a change.
    if (_listening) _outfit = _outfitsDropdown->ChosenText();
}

void AnimPreviewerSelector::FillAnimations() {
    _animationsDropdown->ClearOptions();
    _animationsDropdown->AddOptions({SelectAnimation});
    _animationsDropdown->AddOptions(AnimPreviewerSelectorHelper::GetCharacterAnimationsFor(_character));
    // Row 1 is the first real clip; with only the prompt in the list, row 0 is all there is. This
    // applies when the current animation isn't in the new list, so a clip that both characters
    // have stays chosen.
    const int first = _animationsDropdown->Options().size() > 1 ? 1 : 0;
    _animationIndex = IndexOf(*_animationsDropdown, _animation).value_or(first);
    _animationsDropdown->SetValueWithoutNotify(_animationIndex);
    if (_listening) _animation = _animationsDropdown->ChosenText();
}

void AnimPreviewerSelector::FillBoards() {
    if (_boardsDropdown->Options().empty()) {
        _boardsDropdown->AddOptions({SelectBoard});
        _boardsDropdown->AddOptions(AnimPreviewerSelectorHelper::GetBoardsList());
    }
    // A board that isn't listed, or that matches the prompt itself, turns into no board. This has
    // to be settled before FillUpgrades, which reads _board.
    const std::optional<int> present = _board ? IndexOf(*_boardsDropdown, *_board) : std::nullopt;
    if (!present || *present == 0) _board.reset();
    _boardIndex = present.value_or(0);
    _boardsDropdown->SetValueWithoutNotify(_boardIndex);
}

void AnimPreviewerSelector::FillUpgrades() {
    _upgradesDropdown->ClearOptions();
    // No board is looked up as an empty id, which yields null and so leads to the single
    // NoUpgrades row.
    const auto* upgrades = AnimPreviewerSelectorHelper::GetBoardUpgrades(_board.value_or(""));
    if (upgrades && !upgrades->empty()) {
        _upgradesDropdown->AddOptions({SelectUpgrade});
        _upgradesDropdown->AddOptions(*upgrades);
    } else {
        _upgradesDropdown->AddOptions({NoUpgrades});
    }
    _upgradeIndex = 0;
    _upgradesDropdown->SetValueWithoutNotify(0);
}

void AnimPreviewerSelector::HandleCharacterChanged(int index) {
    if (index == _characterIndex) return;
    _characterIndex = index;
    // Stored before the refills, since both FillOutfits and FillAnimations query the catalogue
    // with _character.
    _character = _charactersDropdown->ChosenText();
    FillOutfits();
    UpdateButton(true);
    FillAnimations();
}

void AnimPreviewerSelector::HandleOutfitChanged(int index) {
    if (index == _outfitIndex) return;
    _outfitIndex = index;
    _outfit = _outfitsDropdown->ChosenText();
    UpdateButton(true);
}

void AnimPreviewerSelector::HandleAnimationChanged(int index) {
    if (index == _animationIndex) return;
    _animationIndex = index;
    _animation = _animationsDropdown->ChosenText();
    UpdateButton(true);
}

void AnimPreviewerSelector::HandleBoardChanged(int index) {
    if (index == _boardIndex) return;
    _boardIndex = index;
    // Row 0 is the prompt and means on foot, so the board is emptied instead of taking the
    // prompt's text.
    if (index == 0) {
        _board.reset();
    } else {
        _board = _boardsDropdown->ChosenText();
        // With a board the display never reads the animation, so the choice is dropped and its
        // list goes back to the prompt. The stored index moves along with the row; otherwise
        // picking the former clip again would look like a repeat and be ignored.
        _animation.clear();
        _animationIndex = 0;
        _animationsDropdown->SetValueWithoutNotify(0);
    }
    FillUpgrades();
    UpdateButton(true);
}

void AnimPreviewerSelector::HandleUpgradeChanged(int index) {
    if (index == _upgradeIndex) return;
    _upgradeIndex = index;
    _upgrade = _upgradesDropdown->ChosenText();
    UpdateButton(true);
}

// Writes into the existing record, so every holder of the pointer sees the new values at once. The
// event comes after the last field, so listeners don't read a half-written pick.
void AnimPreviewerSelector::HandleApplySelection() {
    _currentSelection->CharacterID = _character;
    _currentSelection->OutfitID = _outfit;
    _currentSelection->Animation = _animation;
    _currentSelection->BoardID = _board;
    _currentSelection->BoardVariantID = _upgrade;
    OnSelectionChanged().Raise(_currentSelection);
    UpdateButton(false);
}

// Takes effect at once, without the apply button. It goes through HandleApplySelection, so
// dropdown choices still waiting are applied with it.
void AnimPreviewerSelector::HandleHideProps(bool hide) {
    _currentSelection->ShowProps = !hide;
    UpdateButton(true);
    HandleApplySelection();
}

}  // namespace Quarn::Corvane
