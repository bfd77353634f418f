/*
 * Gives the shader property ids and keyword pairs their values, and writes the world bend to
 * global shader floats. The constants tie C++ names to the strings that the shaders use, so a
 * string here has to change together with its shader. Objects in one source file are initialised
 * from top to bottom, which is why `All` follows the pairs that it copies. `BendShaderController`
 * reaches the shaders through two of the ids above it.
 */
#include "presentation/quality/shader_constants.h"

#include "engine/core/services.h"
#include "engine/render/shader.h"

namespace Quarn::Corvane {

// The string is what has to match the shader; renaming the constant alone changes nothing there.
// Most constants repeat their string exactly, and the exceptions are at the end of the list.
const PropertyId ShaderConstants::_Displacement = "_Displacement";
const PropertyId ShaderConstants::_BGDistanceFromPlayer = "_BGDistanceFromPlayer";
const PropertyId ShaderConstants::_MainTex = "_MainTex";
const PropertyId ShaderConstants::_Color = "_Color";
const PropertyId ShaderConstants::_RefColor = "_RefColor";
const PropertyId ShaderConstants::_RefCube = "_RefCube";
const PropertyId ShaderConstants::_RefDir = "_RefDir";
const PropertyId ShaderConstants::_ScrollSpeed = "_ScrollSpeed";
const PropertyId ShaderConstants::_FogMultiplier = "_FogMultiplier";
const PropertyId ShaderConstants::_GradientA = "_GradientA";
const PropertyId ShaderConstants::_GradientB = "_GradientB";
const PropertyId ShaderConstants::_TextScale = "_TextScale";
const PropertyId ShaderConstants::_TopColor = "_TopColor";
const PropertyId ShaderConstants::_BottomColor = "_BottomColor";
const PropertyId ShaderConstants::_Multiplier = "_Multiplier";
const PropertyId ShaderConstants::_Power = "_Power";
const PropertyId ShaderConstants::_TextureScrollSpeed = "_TextureScrollSpeed";
const PropertyId ShaderConstants::_DisplaceScrollSpeed = "_DisplaceScrollSpeed";
const PropertyId ShaderConstants::_DisplaceStrength = "_DisplaceStrength";
const PropertyId ShaderConstants::_ReflectionDistortion = "_ReflectionDistortion";
const PropertyId ShaderConstants::_MainColor = "_MainColor";
const PropertyId ShaderConstants::_FoamColor = "_FoamColor";
const PropertyId ShaderConstants::_AlphaKillValue = "_AlphaKillValue";
// `ApplyBend` sets this and `_BendY` as global values rather than on single materials.
const PropertyId ShaderConstants::_BendX = "_BendX";
const PropertyId ShaderConstants::_BendY = "_BendY";
const PropertyId ShaderConstants::_MaskProgress = "_MaskProgress";
const PropertyId ShaderConstants::_IconMap = "_IconMap";
const PropertyId ShaderConstants::_SrcMode = "_SrcMode";
const PropertyId ShaderConstants::_DstMode = "_DstMode";
const PropertyId ShaderConstants::_CullMode = "_CullMode";
const PropertyId ShaderConstants::_ZWrite = "_ZWrite";
const PropertyId ShaderConstants::_ZTest = "_ZTest";
const PropertyId ShaderConstants::_AlternateRefColor = "_AlternateRefColor";
// The constant says ratio while the property's name ends in "Value", so a search for one does not
// find the other.
const PropertyId ShaderConstants::_AlternateColorRatio = "_AlternateColorValue";
// From here on the constant drops the leading underscore, but the property's name keeps it.
const PropertyId ShaderConstants::PlayerPos = "_PlayerPos";
const PropertyId ShaderConstants::MeshSize = "_MeshSize";
const PropertyId ShaderConstants::ColorSize = "_ColorSize";
const PropertyId ShaderConstants::IndentTex = "_IndentTex";

// From here to `ALTERNATE_COLORS_ENABLED`, each pair has a property of its own, so one feature can
// be told from another by its property alone.
const ShaderKeywords ShaderKeywords::VERTEX_COLORS{"VERTEX_COLORS_ENABLED", "_HasVertexColors"};
const ShaderKeywords ShaderKeywords::DISPLACEMENT{"DISPLACEMENT_ENABLED", "_HasDisplacement"};
const ShaderKeywords ShaderKeywords::REFLECTIONS{"REFLECTIONS_ENABLED", "_HasReflections"};
const ShaderKeywords ShaderKeywords::TINT{"TINT_ENABLED", "_HasTint"};
const ShaderKeywords ShaderKeywords::SCROLL{"SCROLL_ENABLED", "_HasScroll"};
const ShaderKeywords ShaderKeywords::RIM{"RIM_ENABLED", "_HasRim"};
const ShaderKeywords ShaderKeywords::OFFSET{"OFFSET_ENABLED", "_HasOffset"};
const ShaderKeywords ShaderKeywords::TEXTURE{"TEXTURE_ENABLED", "_HasTexture"};
const ShaderKeywords ShaderKeywords::SCREENSPACE{"SCREENSPACE_ENABLED", "_HasScreenSpace"};
const ShaderKeywords ShaderKeywords::FOG_MULTIPLIER{"FOG_MULTIPLIER_ENABLED", "_HasFogMultiplier"};
const ShaderKeywords ShaderKeywords::ALTERNATE_COLORS_ENABLED{"ALTERNATE_COLORS_ENABLED", "_HasAlternateColors"};
// The three colour modes share the property "COLOR_MODE", so it names the group, and only the
// keyword tells which mode is meant. Code that looks up a pair by its property would find three.
const ShaderKeywords ShaderKeywords::COLOR_MODE_FULL{"COLOR_MODE_FULL", "COLOR_MODE"};
const ShaderKeywords ShaderKeywords::COLOR_MODE_GRADIENT{"COLOR_MODE_GRADIENT", "COLOR_MODE"};
const ShaderKeywords ShaderKeywords::COLOR_MODE_VERTEX_COLOR{"COLOR_MODE_VERTEX_COLOR", "COLOR_MODE"};
// The fade modes are grouped in the same way, under "FADE_MODE".
const ShaderKeywords ShaderKeywords::FADE_MODE_ALPHA{"FADE_MODE_ALPHA", "FADE_MODE"};
// The keyword has a "_SCREEN" ending that the constant lacks.
const ShaderKeywords ShaderKeywords::FADE_MODE_ADDITIVE{"FADE_MODE_ADDITIVE_SCREEN", "FADE_MODE"};
const ShaderKeywords ShaderKeywords::FADE_MODE_MULTIPLY{"FADE_MODE_MULTIPLY", "FADE_MODE"};

// Holds copies, so it must stay below the pairs: placed above them, it could copy entries that are
// not yet initialised. The 15 are nine single features, three colour modes and three fade modes. A
// sixteenth entry does not compile until the size is raised both here and in the header.
const std::array<ShaderKeywords, 15> ShaderKeywords::All{VERTEX_COLORS,
                                                         DISPLACEMENT,
                                                         REFLECTIONS,
                                                         TINT,
                                                         SCROLL,
                                                         RIM,
                                                         OFFSET,
                                                         TEXTURE,
                                                         SCREENSPACE,
                                                         COLOR_MODE_FULL,
                                                         COLOR_MODE_GRADIENT,
                                                         COLOR_MODE_VERTEX_COLOR,
                                                         FADE_MODE_ALPHA,
                                                         FADE_MODE_ADDITIVE,
                                                         FADE_MODE_MULTIPLY};

// Constructing the controller already writes the default bend, so the shader globals must be ready
// to be set when the service is created.
BendShaderController& BendShaderController::Instance() { return Service<BendShaderController>(); }

// One pair of values serves all shaders that read these globals, and the last call wins. Nothing
// is remembered: after `ApplyBend(0.001f, 0.0f)` and `DisableBend()`, `EnableBend()` brings back
// -0.0005 and -0.0003, not 0.001 and 0.
void BendShaderController::ApplyBend(float x, float y) {
    Shader::SetGlobalFloat(ShaderConstants::_BendX, x);
    Shader::SetGlobalFloat(ShaderConstants::_BendY, y);
}

}  // namespace Quarn::Corvane
