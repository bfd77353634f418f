/*
 * Dresses one rig in an outfit's meshes and material, and passes animator, prop and eye requests
 * on to the components that carry them out. `ApplyVisuals` stores the outfit material and drops
 * the props, so new props have to be added after it. The materials of the sneakers and jumpers
 * renderers are read at creation; with the stored outfit material they let `ResetMaterials` undo a
 * temporary one. In each update the height of a control node decides whether a clip or the eye
 * controllers drive the eyes.
 */
#include "presentation/character/character_graphics.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_eyes.h"
#include "presentation/character/character_props.h"
#include "presentation/character/outfit_configs.h"
#include "presentation/menu/model_attach_points.h"

namespace Quarn::Corvane {
namespace {

// A renderer without a mesh is skipped and keeps its former material, so one that gets a mesh
// later needs `ResetMaterials` afterwards. That is why `ApplyVisuals` sets the meshes first.
void SetMaterial(SkinnedMeshRenderer* renderer, Material* material) {
    if (renderer && renderer->SharedMesh()) renderer->SetSharedMaterial(material);
}

// A null mesh also switches the node off; the next outfit that brings a mesh switches it on again.
void SetOptionalMesh(SkinnedMeshRenderer& renderer, Mesh* mesh) {
    renderer.SetSharedMesh(mesh);
    renderer.GetNode()->SetActive(mesh != nullptr);
}

// Adds a parent before its children, so the root is the first entry. The node must not be null.
void CollectTree(Node* node, std::vector<Node*>& nodes) {
    nodes.push_back(node);
    for (Node* child : node->Children()) CollectTree(child, nodes);
}

}  // namespace

// Required fields such as `_mainRenderer` and `_eyeControlSwitchTransform` are used below without
// a null check, while the sneakers and jumpers renderers and the eye controllers are tested first.
QUARN_DESCRIBE(CharacterGraphics) {
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_mainRenderer, Required);
    QUARN_FIELD(_headRenderer, Required);
    QUARN_FIELD(_outfitRenderer, Required);
    QUARN_FIELD(_sneakersRenderer);
    QUARN_FIELD(_jumpersRenderer);
    QUARN_FIELD(_menuAnimatorController);
    QUARN_FIELD(_runAnimatorController);
    QUARN_FIELD(_attachPoints, Required);
    QUARN_FIELD(_blendShapeControlTransform);
    QUARN_FIELD(_eyeControlSwitchTransform, Required);
    QUARN_FIELD(_headBlendShapeListener);
    QUARN_FIELD(_blinkController);
    QUARN_FIELD(_eyeFocusController);
    QUARN_FIELD(_defaultEyeConfig, Required);
}

// Has to run before the first `SetMaterials`, or the temporary material would be remembered as the
// one to restore on the sneakers and jumpers.
void CharacterGraphics::OnCreate() {
    if (_sneakersRenderer) _sneakersMaterial = _sneakersRenderer->SharedMaterial();
    if (_jumpersRenderer) _jumpersMaterial = _jumpersRenderer->SharedMaterial();
    if (_headBlendShapeListener) _headBlendShapeListener->AssignController(_blendShapeControlTransform);
    if (_blinkController) {
        _blinkController->AssignMeshRenderer(_headRenderer);
        _blinkController->AssignHeadBlendShapeListener(_headBlendShapeListener);
    }
    if (_eyeFocusController) _eyeFocusController->AssignMeshRenderer(_headRenderer);
}

void CharacterGraphics::OnUpdate() {
    // A local y of 0.6 hands the eyes to the clip; exactly 0.5 leaves them with the controllers.
    const bool isAnimated = _eyeControlSwitchTransform->LocalPosition().y > 0.5f;
    if (_blinkController && _headBlendShapeListener) _blinkController->IsEyeBeingAnimated = isAnimated;
    if (_eyeFocusController) _eyeFocusController->IsEyeBeingAnimated = isAnimated;
}

void CharacterGraphics::ApplyVisuals(const CharacterOutfitVisuals& visuals) {
    _mainRenderer->SetSharedMesh(visuals.MainMesh);
    SetOptionalMesh(*_headRenderer, visuals.HeadMesh);
    SetOptionalMesh(*_outfitRenderer, visuals.ExtraMesh.Value);
    // Must be stored before `ResetMaterials`, which would otherwise put the previous outfit's
    // material on the new meshes.
    _outfitMaterial = visuals.Material;
    CleanupProps();
    ResetMaterials();
}

void CharacterGraphics::SetMaterials(Material* material) {
    for (SkinnedMeshRenderer* renderer : Renderers()) SetMaterial(renderer, material);
}

void CharacterGraphics::ResetMaterials() {
    SetMaterial(_mainRenderer, _outfitMaterial);
    SetMaterial(_headRenderer, _outfitMaterial);
    SetMaterial(_outfitRenderer, _outfitMaterial);
    SetMaterial(_sneakersRenderer, _sneakersMaterial);
    SetMaterial(_jumpersRenderer, _jumpersMaterial);
}

// Works on the renderers and not on their nodes, so a part that `SetOptionalMesh` hid for want of
// a mesh stays hidden when the renderers come back on.
void CharacterGraphics::SetRenderersEnabled(bool enabled) {
    for (SkinnedMeshRenderer* renderer : Renderers()) {
        if (renderer) renderer->SetEnabled(enabled);
    }
}

int CharacterGraphics::RendererLayer() const { return _mainRenderer->GetNode()->Layer(); }

std::array<SkinnedMeshRenderer*, 5> CharacterGraphics::Renderers() const {
    return {_mainRenderer, _headRenderer, _outfitRenderer, _sneakersRenderer, _jumpersRenderer};
}

void CharacterGraphics::ApplyAnimatorController(AnimatorController* controller) {
    if (!controller) return;
    _animator->SetController(controller);
    // Raised after the switch, so a listener that asks the animator finds the new controller.
    OnAnimatorControllerChanged.Raise(controller);
}

void CharacterGraphics::UseMenuAnimations(AnimatorController* overrideController) {
    ApplyAnimatorController(overrideController ? overrideController : _menuAnimatorController.Get());
}

void CharacterGraphics::UseRunAnimations(AnimatorController* overrideController) {
    ApplyAnimatorController(overrideController ? overrideController : _runAnimatorController.Get());
}

void CharacterGraphics::InitializeAnimator() {
    for (auto* trigger : _animator->GetBehaviours<BaseAnimationEventTrigger>()) trigger->SetListener(this);
}

void CharacterGraphics::PauseAnimator() { _animator->SetSpeed(0.0f); }
void CharacterGraphics::UnpauseAnimator() { _animator->SetSpeed(1.0f); }

void CharacterGraphics::SetOutfitIndex(int index) {
    // Kept even without an animator, so `OutfitIndex` still answers.
    _outfitIndex = index;
    if (_animator) _animator->SetInteger(CharacterAnimatorConstants::ParamInt_OutfitIndex, index);
}

void CharacterGraphics::OnEventTriggered(CharacterAnimationEventType* eventType) {
    OnAnimationEventTriggered.Raise(eventType);
}

std::vector<Node*> CharacterGraphics::AddProps(const Node* propsTemplate) {
    // The old props go first, so a null or refused template leaves the model with none.
    CleanupProps();
    if (!propsTemplate) return {};
    // The component on the root is the handle through which `RefreshProps` and `CleanupProps`
    // reach the copy later, so a template without it is refused before anything is instantiated.
    if (!propsTemplate->GetComponent<ICharacterAnimationProp>()) {
        EngineLog::Error("Character", "The root of the props template \"{}\" has no prop component.",
                         propsTemplate->Name());
        return {};
    }
    Node* props = Instantiate(propsTemplate);
    props->SetLayerRecursively(RendererLayer());
    std::vector<Node*> nodes;
    // Listed before `Initialize` runs, so the result holds the nodes as the template laid them
    // out.
    CollectTree(props, nodes);
    _currentProps = props->GetComponent<ICharacterAnimationProp>();
    _currentProps->Initialize(*this);
    return nodes;
}

void CharacterGraphics::RefreshProps() {
    if (_currentProps) _currentProps->Refresh(*this);
}

void CharacterGraphics::CleanupProps() {
    // The field is emptied before `Cleanup` runs, so a repeated or nested call finds nothing left
    // to clean.
    if (const auto props = std::exchange(_currentProps, nullptr)) props->Cleanup();
}

void CharacterGraphics::ConfigureEyes(const CharacterEyesConfig* eyesConfig) {
    (eyesConfig ? *eyesConfig : *_defaultEyeConfig).ApplyToCharacter(*this);
}

void CharacterGraphics::AssignEyeFocusPoint(Node* focusPoint) {
    if (_eyeFocusController) _eyeFocusController->AssignScreenFocusPoint(focusPoint);
}

void CharacterGraphics::EnableEyeAnimations() {
    if (_blinkController) _blinkController->EnableBlinkIfValid();
    if (_eyeFocusController) _eyeFocusController->EnableEyeFocusIfValid();
}

void CharacterGraphics::DisableEyeAnimations() {
    // Goes through `DisableBlink` and not just `SetEnabled(false)`, because a blink stopped
    // halfway would leave the eyes shut.
    if (_blinkController) _blinkController->DisableBlink();
    if (_eyeFocusController) _eyeFocusController->SetEnabled(false);
}

}  // namespace Quarn::Corvane
