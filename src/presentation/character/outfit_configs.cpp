/*
 * Describes how outfits are read from content and puts them on a character's graphics. A
 * CharacterOutfit picks the configuration for a visual mode, and that configuration applies its
 * meshes, material, eyes and props, and for menu poses and idling also an animator. Separate
 * helpers build the ids by which configurations are found.
 */
#include "presentation/character/outfit_configs.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/resources/content_reader.h"
#include "meta/economy/item_identifiers.h"
#include "presentation/character/character_eyes.h"
#include "presentation/character/character_graphics.h"
#include "presentation/menu/model_attach_points.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(ToggleMesh) {
    QUARN_FIELD(On);
    QUARN_FIELD(Value);
}

QUARN_DESCRIBE_VALUE(CharacterOutfitVisuals) {
    QUARN_FIELD(Material);
    QUARN_FIELD(HeadMesh);
    QUARN_FIELD(MainMesh);
    QUARN_FIELD(ExtraMesh);
    // One key fills all three meshes and leaves the material alone. It also switches the extra
    // mesh on, so visuals read this way replace the base's extra mesh when they serve as
    // overrides.
    type.Key("model", [](CharacterOutfitVisuals& visuals, const Yaml& yaml, ContentReader& reader) {
        const auto model = reader.Read<Ref<Model>>(yaml);
        visuals.MainMesh = model->FindMesh("Body");
        visuals.HeadMesh = model->FindMesh("Face");
        visuals.ExtraMesh.Value = model->FindMesh("Extra");
        visuals.ExtraMesh.On = true;
    });
}

CharacterOutfitVisuals CharacterOutfitVisuals::GetOverriddenVisuals(const CharacterOutfitVisuals& baseVisuals,
                                                                    const CharacterOutfitVisuals& overrides) {
    CharacterOutfitVisuals visuals = baseVisuals;
    if (overrides.Material) visuals.Material = overrides.Material;
    if (overrides.HeadMesh) visuals.HeadMesh = overrides.HeadMesh;
    if (overrides.MainMesh) visuals.MainMesh = overrides.MainMesh;
    // Here the switch decides, not the mesh: an override that is on but holds no mesh still
    // replaces the base's. For the other parts an empty value keeps the base's.
    if (overrides.ExtraMesh.On) visuals.ExtraMesh = overrides.ExtraMesh;
    return visuals;
}

QUARN_DESCRIBE(OutfitBaseConfig) {
    QUARN_FIELD(_visuals);
    QUARN_FIELD(_eyeConfig);
    QUARN_FIELD(_props);
}

// "kestin" with the outfit "frost" in menu mode gives "kestin_frost_Menu". The mode's enum name
// goes into the id, so renaming an enum value changes which content is found.
std::string OutfitBaseConfig::IdToOutfitConfig(std::string_view id, std::string_view outfitId,
                                               OutfitVisualMode visualMode) {
    if (outfitId.empty()) outfitId = CharacterOutfitIdentifier::DefaultCharacterOutfit;
    return fmt::format("{0}_{1}_{2}", id, outfitId, EnumName(visualMode));
}

// Depends on the mode alone, so all characters share one silhouette per mode, such as
// "silhouette_default_Idle".
std::string OutfitBaseConfig::FallbackId(OutfitVisualMode visualMode) {
    return fmt::format("silhouette_default_{0}", EnumName(visualMode));
}

// Ignores the animator flag. Run configurations inherit this as it is, so applying one does not
// set its run animator; that has to be fetched through RunAnimator().
void OutfitBaseConfig::ApplyToCharacter(CharacterGraphics& graphics, bool, bool spawnProps) const {
    graphics.ApplyVisuals(_visuals);
    graphics.ConfigureEyes(_eyeConfig);
    if (spawnProps) graphics.AddProps(_props);
}

QUARN_DESCRIBE(OutfitRunConfig) {
    QUARN_FIELD(_runAnimator);
    QUARN_FIELD(_runAnimatorStateEvents);
    QUARN_FIELD(_sprayCanAttachPoint);
    QUARN_FIELD(_sprayCanTemplate);
}

QUARN_DESCRIBE(OutfitMenuConfig) {
    QUARN_FIELD(_animatorIndexParameter);
    QUARN_FIELD(_poseAnimator);
    QUARN_FIELD(_customizePoseVisuals);
    QUARN_FIELD(_visualsForPoseAnimator);
    QUARN_FIELD(_menuAnimator);
    QUARN_FIELD(_showPropsForMenuAnimator);
    QUARN_FIELD(_screenOffsets);
}

void OutfitMenuConfig::ApplyToCharacter(CharacterGraphics& graphics, bool useOutfitAnimator, bool spawnProps) const {
    // Props are added at most once. With the pose animator the base is told to add none and they
    // follow below; with the menu animator the base adds them, but only if the configuration
    // allows it.
    Base::ApplyToCharacter(graphics, useOutfitAnimator, spawnProps && !useOutfitAnimator && _showPropsForMenuAnimator);
    if (!useOutfitAnimator) return;
    // Comes after the base's visuals, so that the pose's own have the last word.
    if (_customizePoseVisuals) graphics.ApplyVisuals(_visualsForPoseAnimator);
    if (spawnProps) graphics.AddProps(_props);
    graphics.ApplyAnimatorController(_poseAnimator);
    graphics.SetOutfitIndex(_animatorIndexParameter);
}

void OutfitMenuConfig::ApplyModelOffsetForScreen(MenuModelPlacement screenPlacement, Node& modelRoot) const {
    MenuModelTransformOffset::TryToApplyOffset(*this, screenPlacement, modelRoot);
}

QUARN_DESCRIBE(OutfitIdleConfig) {
    QUARN_FIELD(_animatorIndexParameter);
    QUARN_FIELD(_idleAnimator);
}

// Does not go through the base and ignores the animator flag: the idle animator is applied on each
// call.
void OutfitIdleConfig::ApplyToCharacter(CharacterGraphics& graphics, bool, bool spawnProps) const {
    graphics.ApplyVisuals(_visuals);
    graphics.ApplyAnimatorController(_idleAnimator);
    if (spawnProps) graphics.AddProps(_props);
    graphics.SetOutfitIndex(_animatorIndexParameter);
    graphics.ConfigureEyes(_eyeConfig);
}

QUARN_DESCRIBE_VALUE(CharacterOutfit) {
    QUARN_FIELD(OutfitId);
    QUARN_FIELD(Run);
    QUARN_FIELD(Idle);
    QUARN_FIELD(Menu);
}

// Only the configuration of the given mode is used, and it must be set; the other two may be
// empty. The pose flag matters to the menu configuration, while the base and idle ones ignore it.
void CharacterOutfit::ApplyToCharacter(CharacterGraphics& graphics, OutfitVisualMode visualMode, bool usePoseAnimator,
                                       bool spawnProps) const {
    switch (visualMode) {
        case OutfitVisualMode::Run:
            return Run->ApplyToCharacter(graphics, usePoseAnimator, spawnProps);
        case OutfitVisualMode::Menu:
            return Menu->ApplyToCharacter(graphics, usePoseAnimator, spawnProps);
        case OutfitVisualMode::Idle:
            return Idle->ApplyToCharacter(graphics, usePoseAnimator, spawnProps);
    }
}

QUARN_DESCRIBE(CharacterConfig) {
    QUARN_FIELD(CharacterId);
    QUARN_FIELD(Outfits);
}

}  // namespace Quarn::Corvane
