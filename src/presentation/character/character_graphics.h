#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "presentation/animation/animation_events.h"

namespace Quarn {
class AnimatorController;
class Material;
class SkinnedMeshRenderer;
}  // namespace Quarn

namespace Quarn::Corvane {

class BlendShapeListener;
class CharacterBlinkController;
class CharacterEyeFocusController;
class CharacterEyesConfig;
class ICharacterAnimationProp;
class ModelAttachPoints;
struct CharacterOutfitVisuals;

/// The rigged model that every character shares. Outfits change its meshes, material, controller, props and eyes.
class CharacterGraphics : public Component, public ICharacterAnimationEventListener {
    QUARN_OBJECT(CharacterGraphics, Component)

public:
    // Look

    /// Also removes the props.
    void ApplyVisuals(const CharacterOutfitVisuals& visuals);
    /// Puts one material on the whole model, until `ResetMaterials`.
    void SetMaterials(Material* material);
    void ResetMaterials();
    void SetRenderersEnabled(bool enabled);
    int RendererLayer() const;

    // Animation

    Quarn::Animator* Animator() const { return _animator; }
    /// Null changes nothing.
    void ApplyAnimatorController(AnimatorController* controller);
    /// Null stands for the model's own controller.
    void UseMenuAnimations(AnimatorController* overrideController);
    void UseRunAnimations(AnimatorController* overrideController);
    /// Listens to the event behaviours of the current controller.
    void InitializeAnimator();
    void PauseAnimator();
    void UnpauseAnimator();
    int OutfitIndex() const { return _outfitIndex; }
    void SetOutfitIndex(int index);
    void OnEventTriggered(CharacterAnimationEventType* eventType) override;

    // Props

    ModelAttachPoints* AttachPoints() const { return _attachPoints; }
    /// Replaces the props with a copy of the template, which may be null, and returns all nodes of the copy.
    std::vector<Node*> AddProps(const Node* propsTemplate);
    void RefreshProps();
    void CleanupProps();
    void Cleanup() { CleanupProps(); }
    Node* BlendShapeControlTransform() const { return _blendShapeControlTransform; }

    // Eyes

    /// Null stands for the model's own configuration.
    void ConfigureEyes(const CharacterEyesConfig* eyesConfig);
    void AssignEyeFocusPoint(Node* focusPoint);
    void EnableEyeAnimations();
    void DisableEyeAnimations();
    /// A clip takes over the eyes by raising this above a local y of 0.5.
    Node* EyeControlSwitchTransform() const { return _eyeControlSwitchTransform; }
    CharacterBlinkController* BlinkController() const { return _blinkController; }
    CharacterEyeFocusController* EyeFocusController() const { return _eyeFocusController; }

    Event<CharacterAnimationEventType*> OnAnimationEventTriggered;
    Event<AnimatorController*> OnAnimatorControllerChanged;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::array<SkinnedMeshRenderer*, 5> Renderers() const;

    Ref<Quarn::Animator> _animator;
    Ref<SkinnedMeshRenderer> _mainRenderer;
    Ref<SkinnedMeshRenderer> _headRenderer;
    Ref<SkinnedMeshRenderer> _outfitRenderer;
    Ref<SkinnedMeshRenderer> _sneakersRenderer;
    Ref<SkinnedMeshRenderer> _jumpersRenderer;
    Ref<AnimatorController> _menuAnimatorController;
    Ref<AnimatorController> _runAnimatorController;
    Ref<ModelAttachPoints> _attachPoints;
    Ref<Node> _blendShapeControlTransform;
    Ref<Node> _eyeControlSwitchTransform;
    Ref<BlendShapeListener> _headBlendShapeListener;
    Ref<CharacterBlinkController> _blinkController;
    Ref<CharacterEyeFocusController> _eyeFocusController;
    Ref<CharacterEyesConfig> _defaultEyeConfig;

    Ref<Material> _sneakersMaterial;
    Ref<Material> _jumpersMaterial;
    Ref<Material> _outfitMaterial;
    int _outfitIndex = 0;
    Ref<ICharacterAnimationProp> _currentProps;
};

}  // namespace Quarn::Corvane
