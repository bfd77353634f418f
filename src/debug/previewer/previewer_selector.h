/*
 * Declares the part of the previewer that turns the choices in five dropdowns into one pick, and a
 * static event that carries it. Each dropdown comes with a fill method, a change handler, and a
 * remembered string and index. Character, outfit and animation always hold a string, while board
 * and upgrade are optional and can be absent.
 */
#pragma once

#include <optional>
#include <string>

#include "debug/previewer/previewer_catalogue.h"
#include "engine/scene/component.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

// Used here through `Ref` alone, so a declaration is enough and code that includes this header
// does not pull in the widgets.
class PreviewerDropdown;
class QUARNButton;

/// The lists that build a pick, and the button that announces it.
class AnimPreviewerSelector : public Component {
    QUARN_OBJECT(AnimPreviewerSelector, Component)

public:
    static constexpr const char* SelectCharacter = "Select a character";
    static constexpr const char* SelectOutfit = "Select an outfit";
    static constexpr const char* SelectAnimation = "Select an animation";
    static constexpr const char* SelectBoard = "Select a board";
    static constexpr const char* SelectUpgrade = "Select a board upgrade";
    static constexpr const char* NoUpgrades = "NO UPGRADES FOR SELECTED BOARD";

    /// Carries the applied pick, which is always the record `AnimPreviewerSelection::Default`.
    static Event<AnimPreviewerSelectionPtr>& OnSelectionChanged();

    void HandleApplySelection();
    /// Shows or hides the outfit's props, and applies the pick at once.
    void HandleHideProps(bool hide);
    void UpdateButton(bool enable);
    void HandleShowMenu();

protected:
    void OnCreate() override;

private:
    void FillCharacters();
    void FillOutfits();
    void FillAnimations();
    void FillBoards();
    void FillUpgrades();
    // The parameter is an option's position in its list, the same `int` that
    // `PreviewerDropdown::OnValueChanged` raises.
    void HandleCharacterChanged(int index);
    void HandleOutfitChanged(int index);
    void HandleAnimationChanged(int index);
    void HandleBoardChanged(int index);
    void HandleUpgradeChanged(int index);

    Ref<PreviewerDropdown> _charactersDropdown;
    Ref<PreviewerDropdown> _outfitsDropdown;
    Ref<PreviewerDropdown> _animationsDropdown;
    Ref<PreviewerDropdown> _boardsDropdown;
    Ref<PreviewerDropdown> _upgradesDropdown;
    Ref<QUARNButton> _applySelectionButton;
    Ref<QUARNButton> _showMenuButton;
    Ref<Node> _contentRoot;
    Ref<Text> _showButtonText;

    std::string _character;
    std::string _outfit;
    std::string _animation;
    std::optional<std::string> _board;
    std::optional<std::string> _upgrade;
    // 0 is the first option, but also what `PreviewerDropdown::Value` gives for an empty list, so
    // an index alone does not prove that an option exists.
    int _characterIndex = 0;
    int _outfitIndex = 0;
    int _animationIndex = 0;
    int _boardIndex = 0;
    int _upgradeIndex = 0;
    bool _listening = false;
    AnimPreviewerSelectionPtr _currentSelection = AnimPreviewerSelection::Default();
};

}  // namespace Quarn::Corvane
