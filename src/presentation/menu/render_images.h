#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "meta/economy/item_identifiers.h"
#include "presentation/character/outfit_configs.h"
#include "presentation/menu/board_controller.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class HoverboardLoader;
class MenuCharacter;
class RenderImage;
class SeasonHuntTokenLoader;

/// A widget that shows a live model. The screen gives it a camera, and a place in front of that to stand the model.
class IContentRenderImage {
public:
    virtual ~IContentRenderImage() = default;
    virtual void SetRenderElements(Camera* renderCamera, Node* modelRoot) = 0;
};

/// Shows a character in an image. Its template is characters/character_image, and characters/preview_stage is a camera
/// and model root to go with it.
class CharacterRenderImage : public Component, public IContentRenderImage {
    QUARN_OBJECT(CharacterRenderImage, Component)

public:
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    /// Loads it unless it is the current one. After a failed load the overlay stays.
    void ShowCharacter(const CharacterOutfitIdentifier& identifier, OutfitVisualMode visualMode, bool usePoseAnimator);
    /// Takes the model back and shows nothing.
    void Cleanup();
    /// The one that is shown or being loaded.
    const CharacterOutfitIdentifier& CurrentCharacter() const { return _currentCharacter; }
    MenuCharacter* Model() const { return _characterModel.Get(); }

    Event<MenuCharacter*> OnCharacterLoaded;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleLoaded();

    Ref<RenderImage> _renderImage;
    Ref<Node> _characterModelRoot;
    Ref<MenuCharacter> _characterModel;
    Ref<AnimatorController> _customAnimator;
    Ref<Node> _thinkingOverlay;
    bool _renderOneFrame = false;
    MenuModelPlacement _placement = MenuModelPlacement::None;
    bool _loadAutomatically = false;  ///< The model loads itself, and this only waits for it.

    Ref<Node> _modelRoot;
    Ref<Node> _modelHome;
    CharacterOutfitIdentifier _currentCharacter = CharacterOutfitIdentifier::None;
};

/// The same for a board by itself. Its template is boards/board_image.
class HoverboardRenderImage : public Component, public IContentRenderImage {
    QUARN_OBJECT(HoverboardRenderImage, Component)

public:
    HoverboardRenderImage();
    ~HoverboardRenderImage() override;

    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    void ShowBoard(const BoardUpgradeIdentifier& boardIdentifier);
    void Cleanup();
    const BoardUpgradeIdentifier& CurrentBoard() const { return _currentBoard; }

protected:
    void OnDestroy() override;

private:
    void HandleOnHoverboardLoaded();

    Ref<RenderImage> _renderImage;
    Ref<Node> _boardModelRoot;    ///< Also gives the layer.
    Ref<Node> _boardModelParent;  ///< The root when empty.
    Ref<Node> _thinkingOverlay;
    BoardPurpose _boardPurpose = BoardPurpose::Menu;
    MenuModelPlacement _placement = MenuModelPlacement::None;
    bool _renderOneFrame = true;

    Ref<Node> _modelRoot;
    Ref<Node> _modelHome;
    std::unique_ptr<HoverboardLoader> _loader;
    Ref<BoardController> _boardController;
    BoardUpgradeIdentifier _currentBoard = BoardUpgradeIdentifier::None;
};

/// Shows the current season's token as a model. The loader stands on the stage that the camera frames.
class SeasonHuntTokenRenderImage : public Component, public IContentRenderImage {
    QUARN_OBJECT(SeasonHuntTokenRenderImage, Component)

public:
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    /// Does nothing between seasons.
    void LoadToken();

protected:
    void OnDestroy() override;

private:
    void HandleTokenLoaded();

    Ref<RenderImage> _renderImage;
    Ref<SeasonHuntTokenLoader> _tokenLoader;
};

}  // namespace Quarn::Corvane
