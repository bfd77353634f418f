#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/enum.h"
#include "foundation/math/toggle_value.h"
#include "presentation/animation/animation_events.h"
#include "presentation/menu/model_offsets.h"

namespace Quarn {
class AnimatorController;
class Material;
class Mesh;
}  // namespace Quarn

namespace Quarn::Corvane {

class CharacterEyesConfig;
class CharacterGraphics;
class ModelAttachPointType;

/// An outfit has one configuration for each. The names are part of the configurations' ids.
QUARN_ENUM(OutfitVisualMode, Run, Menu, Idle);

struct ToggleMesh : ToggleValue<Ref<Mesh>> {
    QUARN_VALUE(ToggleMesh)
};

/// In content, `model: id` takes the meshes Body, Face and Extra of one model.
struct CharacterOutfitVisuals {
    QUARN_VALUE(CharacterOutfitVisuals)

    /// Takes from `overrides` whatever is set there.
    static CharacterOutfitVisuals GetOverriddenVisuals(const CharacterOutfitVisuals& baseVisuals,
                                                       const CharacterOutfitVisuals& overrides);

    Ref<Quarn::Material> Material;
    Ref<Mesh> HeadMesh;
    Ref<Mesh> MainMesh;
    ToggleMesh ExtraMesh;
};

/// What turns the one rigged model into a character in an outfit.
class OutfitBaseConfig : public Asset {
    QUARN_OBJECT(OutfitBaseConfig, Asset)

public:
    /// "kestin_default_Run". An empty outfit is the default one.
    static std::string IdToOutfitConfig(std::string_view id, std::string_view outfitId, OutfitVisualMode visualMode);
    /// The silhouette that stands in for a missing outfit.
    static std::string FallbackId(OutfitVisualMode visualMode);

    virtual void ApplyToCharacter(CharacterGraphics& graphics, bool useOutfitAnimator, bool spawnProps) const;

protected:
    CharacterOutfitVisuals _visuals;
    Ref<CharacterEyesConfig> _eyeConfig;  ///< The model's own when empty.
    Ref<Node> _props;
};

class OutfitRunConfig : public OutfitBaseConfig {
    QUARN_OBJECT(OutfitRunConfig, OutfitBaseConfig)

public:
    /// Null for the model's own.
    AnimatorController* RunAnimator() const { return _runAnimator; }
    const std::vector<CharacterAnimatorStateEvents>& RunAnimatorStateEvents() const { return _runAnimatorStateEvents; }
    /// What the character holds at rest, and where; null for the usual.
    Node* SprayCanTemplate() const { return _sprayCanTemplate; }
    ModelAttachPointType* SprayCanAttachPoint() const { return _sprayCanAttachPoint; }

private:
    Ref<AnimatorController> _runAnimator;
    std::vector<CharacterAnimatorStateEvents> _runAnimatorStateEvents;
    Ref<ModelAttachPointType> _sprayCanAttachPoint;
    Ref<Node> _sprayCanTemplate;
};

class OutfitMenuConfig : public OutfitBaseConfig, public IModelOffsetProvider {
    QUARN_OBJECT(OutfitMenuConfig, OutfitBaseConfig)

public:
    /// The outfit's animator is its pose animator. The menu animator is the caller's to apply.
    void ApplyToCharacter(CharacterGraphics& graphics, bool useOutfitAnimator, bool spawnProps) const override;
    void ApplyModelOffsetForScreen(MenuModelPlacement screenPlacement, Node& modelRoot) const;

    AnimatorController* PoseAnimator() const { return _poseAnimator; }
    /// Null for the model's own.
    AnimatorController* MenuAnimator() const { return _menuAnimator; }
    std::span<const MenuModelTransformOffset> Offsets() const override { return _screenOffsets; }

private:
    int _animatorIndexParameter = 0;
    Ref<AnimatorController> _poseAnimator;
    bool _customizePoseVisuals = false;
    CharacterOutfitVisuals _visualsForPoseAnimator;
    Ref<AnimatorController> _menuAnimator;
    bool _showPropsForMenuAnimator = false;
    std::vector<MenuModelTransformOffset> _screenOffsets;
};

class OutfitIdleConfig : public OutfitBaseConfig {
    QUARN_OBJECT(OutfitIdleConfig, OutfitBaseConfig)

public:
    void ApplyToCharacter(CharacterGraphics& graphics, bool useOutfitAnimator, bool spawnProps) const override;
    AnimatorController* IdleAnimator() const { return _idleAnimator; }

private:
    int _animatorIndexParameter = 0;
    Ref<AnimatorController> _idleAnimator;
};

/// The three configurations of one outfit.
struct CharacterOutfit {
    QUARN_VALUE(CharacterOutfit)

    void ApplyToCharacter(CharacterGraphics& graphics, OutfitVisualMode visualMode, bool usePoseAnimator,
                          bool spawnProps) const;

    std::string OutfitId;
    Ref<OutfitBaseConfig> Run;
    Ref<OutfitIdleConfig> Idle;
    Ref<OutfitMenuConfig> Menu;
};

/// All outfits of a character, for tools. The game loads outfits by id.
class CharacterConfig : public Asset {
    QUARN_OBJECT(CharacterConfig, Asset)

public:
    std::string CharacterId;
    std::vector<CharacterOutfit> Outfits;
};

/// What a tool that plays a character's clips keeps about it.
struct CharacterPreviewData {
    std::vector<Ref<AnimationClip>> Clips;
    std::vector<std::string> AnimationNames;
    std::string FolderName;
    Ref<CharacterConfig> Config;
};

}  // namespace Quarn::Corvane
