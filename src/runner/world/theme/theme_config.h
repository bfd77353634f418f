#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "foundation/systems/key_config_asset.h"

namespace Quarn {
class AnimatorController;
class AudioClip;
class Material;
class Mesh;
}  // namespace Quarn

namespace Quarn::Corvane {

class BackgroundLayerObject;
class BoundaryConfig;
class Theme;
class ThemeEffect;

/// A filled layer covers its whole width with pieces; a single one shows one piece at a time.
QUARN_ENUM(BgLayerStyle, FillRandom, FillSequential, SingleRandom, SingleSequential);
QUARN_ENUM(BgLayerColorMode, Full, Gradient, VertexColor);

/// One strip of a skyline. In content, `meshes` makes its templates from bare meshes.
struct BackgroundLayer {
    QUARN_VALUE(BackgroundLayer)

    std::vector<Ref<BackgroundLayerObject>> Templates;
    BgLayerStyle Style = BgLayerStyle::FillRandom;
    float Speed = 0.0f;  ///< To the right, per unit that the runner moves forward.
    Vector3 Offset{0.0f};
    BgLayerColorMode ColorMode = BgLayerColorMode::Full;
    Color Tint;
    Color GradientA;
    Color GradientB;
};

/// Everything that differs between cities. It is named after its city, with "_Config" behind.
class ThemeConfig : public KeyConfigAsset {
    QUARN_OBJECT(ThemeConfig, KeyConfigAsset)

public:
    /// In lower case.
    std::string GetCityId() const;
    /// Sets the fog, the sky and the colour of the trains' lamps.
    void ApplyRenderSettings() const;

    Ref<Corvane::Theme> Theme;
    Ref<BoundaryConfig> Boundaries;

    Ref<Mesh> GuardMesh;
    Ref<Mesh> DogMesh;
    Ref<Material> GuardAndDogMaterial;
    Ref<AnimatorController> GuardAnimatorControllerOverride;
    Ref<AnimatorController> DogAnimatorControllerOverride;

    Ref<AudioClip> BackgroundMusic;
    float BackgroundMusicVolume = 0.3f;

    Ref<Material> Lights;  ///< The lamps of all oncoming trains.
    Color TrainLight{1.0f, 0.66276f, 0.0f, 1.0f};
    std::vector<Ref<ThemeEffect>> ThemeEffects;
    Color BushCollisionColor{0.0941176f, 0.509804f, 0.1764706f, 1.0f};
    Color RollDirtRockColor;
    Color RollDirtDustColorMin;
    Color RollDirtDustColorMax;
    /// Of the clouds over what a board's crash clears: white, unless the city's ground is white too.
    Color ClearingColor{1.0f, 1.0f, 1.0f, 1.0f};

    Color FogColor;
    float FogStartDistance = 0.0f;
    float FogEndDistance = 0.0f;
    float CameraFar = 1100.0f;
    float DistanceFromPlayer = 1000.0f;  ///< Of the skyline.
    Ref<Material> OverrideShadowMaterial;
    Ref<Material> Skybox;

    Vector2 Limits{0.0f};  ///< The left and right ends of the skyline.
    bool ForceSkylineToBack = false;
    std::vector<BackgroundLayer> BackgroundLayers;
};

}  // namespace Quarn::Corvane
