/*
 * Shows characters, boards and season tokens as live models in a render image. For characters and
 * boards the screen first supplies a camera and a model root; a show call then moves the widget's
 * model root there, starts a load if the content is new, and the loaded callback points the image
 * at the model. Cleanup moves the root back and forgets the current identifier. The token image
 * instead listens to its loader and targets the loader's node.
 */
#include "presentation/menu/render_images.h"

#include "assets/hoverboard_loader.h"
#include "assets/season_token_loaders.h"
#include "engine/animation/animator_controller.h"
#include "engine/reflection/describe.h"
#include "presentation/menu/menu_character.h"
#include "ui/framework/effects/render_image.h"

namespace Quarn::Corvane {
namespace {

/// Null switches the image off.
void Present(RenderImage& image, Node* target) {
    image.SetEnabled(target != nullptr);
    image.SetTarget(target);
}

/// Without a place from the screen the model stays in its widget. `home` remembers where that is.
void Lend(Node* model, Node* screenRoot, Ref<Node>& home) {
    if (!model || !screenRoot) return;
    // Only the first loan records the home. On a second one the parent is already a screen root,
    // and TakeBack would return the model there.
    if (!home) home = model->Parent();
    model->SetParent(screenRoot, false);
}

void TakeBack(Node* model, Node* home) {
    // Without a home the model was never lent, so it is where it belongs.
    if (model && home) model->SetParent(home, false);
}

}  // namespace

QUARN_DESCRIBE(CharacterRenderImage) {
    QUARN_FIELD(_renderImage, Required);
    QUARN_FIELD(_characterModelRoot);
    QUARN_FIELD(_characterModel, Required);
    QUARN_FIELD(_customAnimator);
    QUARN_FIELD(_thinkingOverlay, Required);
    QUARN_FIELD(_renderOneFrame);
    QUARN_FIELD(_placement);
    QUARN_FIELD(_loadAutomatically);
}

void CharacterRenderImage::OnCreate() {
    if (!_loadAutomatically) return;
    // The image stays off until HandleLoaded, so no empty picture shows while the model loads
    // itself.
    _renderImage->SetEnabled(false);
    _thinkingOverlay->SetActive(true);
    _characterModel->OnCharacterLoaded.AddListener(this, &CharacterRenderImage::HandleLoaded);
}

void CharacterRenderImage::OnDestroy() {
    if (_characterModel) _characterModel->CleanLoadRequest();
    // While it is lent to the screen it would outlive this widget.
    Destroy(_characterModelRoot);
}

void CharacterRenderImage::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _renderImage->SetCamera(renderCamera);
    _modelRoot = modelRoot;
}

void CharacterRenderImage::ShowCharacter(const CharacterOutfitIdentifier& identifier, OutfitVisualMode visualMode,
                                         bool usePoseAnimator) {
    Lend(_characterModelRoot, _modelRoot, _modelHome);
    // The root was lent again above, even for the same character, because the screen may have
    // given another place since.
    if (identifier == _currentCharacter) return Present(*_renderImage, _characterModel->GetNode());

    // Set before the load starts, so that asking for the same outfit again meanwhile doesn't load
    // it twice. The failure callback sets it back to None, which lets the same outfit be tried
    // again.
    _currentCharacter = identifier;
    _thinkingOverlay->SetActive(true);
    if (_placement != MenuModelPlacement::None) _characterModel->SetScreenPlacement(_placement);
    _characterModel->EnableFallback = true;
    _characterModel->LoadAndShowCharacter(
        identifier.Character, identifier.Outfit, visualMode, usePoseAnimator && !_customAnimator,
        [this] { HandleLoaded(); }, [this] { _currentCharacter = CharacterOutfitIdentifier::None; });
}

void CharacterRenderImage::HandleLoaded() {
    _thinkingOverlay->SetActive(false);
    _characterModel->ShowCustomAnimator(_customAnimator);
    // Raised before the image gets its target, so listeners can still change the model before it
    // is presented.
    OnCharacterLoaded.Raise(_characterModel);
    _renderImage->SetRenderOneFrame(_renderOneFrame);
    Present(*_renderImage, _characterModel->GetNode());
}

void CharacterRenderImage::Cleanup() {
    _characterModel->CleanLoadRequest();
    TakeBack(_characterModelRoot, _modelHome);
    Present(*_renderImage, nullptr);
    // Without this, showing the same outfit again would take the early return and start no new
    // load.
    _currentCharacter = CharacterOutfitIdentifier::None;
}

QUARN_DESCRIBE(HoverboardRenderImage) {
    QUARN_FIELD(_renderImage, Required);
    QUARN_FIELD(_boardModelRoot, Required);
    QUARN_FIELD(_boardModelParent);
    QUARN_FIELD(_thinkingOverlay, Required);
    QUARN_FIELD(_boardPurpose);
    QUARN_FIELD(_placement);
    QUARN_FIELD(_renderOneFrame);
}

HoverboardRenderImage::HoverboardRenderImage() = default;
HoverboardRenderImage::~HoverboardRenderImage() = default;

void HoverboardRenderImage::OnDestroy() {
    // The loader's callbacks capture this, so it goes before the rest of the widget. The model
    // root is destroyed explicitly because it may stand under a screen root at this point.
    _loader.reset();
    Destroy(_boardModelRoot);
}

void HoverboardRenderImage::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _renderImage->SetCamera(renderCamera);
    _modelRoot = modelRoot;
}

void HoverboardRenderImage::ShowBoard(const BoardUpgradeIdentifier& boardIdentifier) {
    Lend(_boardModelRoot, _modelRoot, _modelHome);
    if (boardIdentifier == _currentBoard) {
        // With no controller yet, the same board is still loading, and HandleOnHoverboardLoaded
        // will present it.
        if (_boardController) Present(*_renderImage, _boardController->GetNode());
        return;
    }
    // The exchange clears the member before the node is destroyed, so it doesn't keep pointing at
    // the old board while the new one loads.
    if (_boardController) Destroy(std::exchange(_boardController, nullptr)->GetNode());
    _currentBoard = boardIdentifier;
    _thinkingOverlay->SetActive(true);
    _loader = std::make_unique<HoverboardLoader>(
        boardIdentifier.Board, _boardPurpose, boardIdentifier.Upgrades(), [this] { HandleOnHoverboardLoaded(); },
        [this] {
            _thinkingOverlay->SetActive(false);
            _currentBoard = BoardUpgradeIdentifier::None;
        });
    _loader->Load();
}

void HoverboardRenderImage::HandleOnHoverboardLoaded() {
    _thinkingOverlay->SetActive(false);
    _boardController = _loader->InstantiateAt(_boardModelParent ? _boardModelParent : _boardModelRoot);
    _boardController->ApplyModelOffsetForScreen(_placement);
    // The new instance takes the layer of the root, even when it stands under a separate parent.
    // Offset and layer are set before the image is given its target.
    _boardController->GetNode()->SetLayerRecursively(_boardModelRoot->Layer());
    _renderImage->SetRenderOneFrame(_renderOneFrame);
    Present(*_renderImage, _boardController->GetNode());
}

void HoverboardRenderImage::Cleanup() {
    TakeBack(_boardModelRoot, _modelHome);
    Present(*_renderImage, nullptr);
    _loader.reset();
    // The board instance stays under its root for now. The next request for a board finds a
    // different identifier, destroys the instance and loads anew.
    _currentBoard = BoardUpgradeIdentifier::None;
}

QUARN_DESCRIBE(SeasonHuntTokenRenderImage) {
    QUARN_FIELD(_renderImage, Required);
    QUARN_FIELD(_tokenLoader, Required);
    QUARN_METHOD(LoadToken);
}

void SeasonHuntTokenRenderImage::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _renderImage->SetCamera(renderCamera);
    _renderImage->SetTarget(modelRoot);
}

void SeasonHuntTokenRenderImage::LoadToken() {
    // Removing first keeps a single registration however often this is called. The listener has to
    // be in place before LoadToken, or a load that finishes at once would go unnoticed.
    _tokenLoader->OnTokenLoaded.RemoveListener(this, &SeasonHuntTokenRenderImage::HandleTokenLoaded);
    _tokenLoader->OnTokenLoaded.AddListener(this, &SeasonHuntTokenRenderImage::HandleTokenLoaded);
    _tokenLoader->LoadToken();
}

void SeasonHuntTokenRenderImage::HandleTokenLoaded() {
    _renderImage->SetTarget(_tokenLoader->GetNode());
    _renderImage->SetEnabled(true);
    _renderImage->SetDirty();
}

void SeasonHuntTokenRenderImage::OnDestroy() {
    // The loader is a separate object, so it may be gone already or live on after this widget; in
    // the latter case it must not call back into it.
    if (_tokenLoader) _tokenLoader->OnTokenLoaded.RemoveListener(this, &SeasonHuntTokenRenderImage::HandleTokenLoaded);
}

}  // namespace Quarn::Corvane
