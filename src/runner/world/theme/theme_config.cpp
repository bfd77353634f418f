/*
 * Maps city themes and their skyline layers to content fields, turns a theme's name into a city
 * id, and puts a theme's look into global render state. The descriptions fill the fields when
 * content is read, and the two methods then only read them. What ApplyRenderSettings writes is
 * shared, so applying another theme overwrites it.
 */
#include "runner/world/theme/theme_config.h"

#include <algorithm>

#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflection/describe.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources/content_reader.h"
#include "engine/text/locale.h"
#include "runner/world/theme/background.h"
#include "runner/world/theme/theme.h"
#include "runner/world/theme/theme_effect.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(BackgroundLayer) {
    QUARN_FIELD(Templates);
    QUARN_FIELD(Style);
    QUARN_FIELD(Speed);
    QUARN_FIELD(Offset);
    QUARN_FIELD(ColorMode);
    QUARN_FIELD(Tint);
    QUARN_FIELD(GradientA);
    QUARN_FIELD(GradientB);
    // Adds to the end of `Templates` instead of replacing it. Each entry has to resolve to a mesh,
    // since it is dereferenced here.
    type.Key("meshes", [](BackgroundLayer& layer, const Yaml& meshes, ContentReader& reader) {
        for (const Ref<Mesh>& mesh : reader.Read<std::vector<Ref<Mesh>>>(meshes)) {
            layer.Templates.emplace_back(BackgroundLayerObject::CreateTemplate(*mesh));
        }
    });
}

QUARN_DESCRIBE(ThemeConfig) {
    QUARN_FIELD(Theme, Required);
    QUARN_FIELD(Boundaries);
    QUARN_FIELD(GuardMesh);
    QUARN_FIELD(DogMesh);
    QUARN_FIELD(GuardAndDogMaterial);
    QUARN_FIELD(GuardAnimatorControllerOverride);
    QUARN_FIELD(DogAnimatorControllerOverride);
    QUARN_FIELD(BackgroundMusic);
    QUARN_FIELD(BackgroundMusicVolume);
    QUARN_FIELD(Lights);
    QUARN_FIELD(TrainLight);
    QUARN_FIELD(ThemeEffects);
    QUARN_FIELD(BushCollisionColor);
    QUARN_FIELD(RollDirtRockColor);
    QUARN_FIELD(RollDirtDustColorMin);
    QUARN_FIELD(RollDirtDustColorMax);
    QUARN_FIELD(ClearingColor);
    QUARN_FIELD(FogColor);
    QUARN_FIELD(FogStartDistance);
    QUARN_FIELD(FogEndDistance);
    QUARN_FIELD(CameraFar);
    QUARN_FIELD(DistanceFromPlayer);
    QUARN_FIELD(OverrideShadowMaterial);
    QUARN_FIELD(Skybox);
    QUARN_FIELD(Limits);
    QUARN_FIELD(ForceSkylineToBack);
    QUARN_FIELD(BackgroundLayers);
}

// Cuts out the suffix wherever it occurs, then lowers the case: "NewYork_Config" gives "newyork".
// The match is case-sensitive, so it has to run before the lowering.
std::string ThemeConfig::GetCityId() const {
    constexpr std::string_view suffix = "_Config";
    std::string id = Name();
    for (size_t at = id.find(suffix); at != std::string::npos; at = id.find(suffix, at)) id.erase(at, suffix.size());
    return Locale::ToLower(id);
}

void ThemeConfig::ApplyRenderSettings() const {
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = FogColor;
    settings.fogStartDistance = FogStartDistance;
    settings.fogEndDistance = FogEndDistance;
    settings.skybox = Skybox;
    if (Lights) Lights->SetColor(TrainLight);

    // The layer with the smallest z decides: with layers at 40 and -20 and a distance of 1000, the
    // shader gets 980. Without layers the offset is 0.
    const auto nearest =
        std::ranges::min_element(BackgroundLayers, {}, [](const BackgroundLayer& layer) { return layer.Offset.z; });
    const float offset = nearest == BackgroundLayers.end() ? 0.0f : nearest->Offset.z;
    Shader::SetGlobalFloat("_BGDistanceFromPlayer", DistanceFromPlayer + offset);
}

}  // namespace Quarn::Corvane
