/*
 * Offers C++ names for shader properties and keywords, and a controller that sets the world bend.
 * The constants are only declared here and get their values in one source file, so the program
 * shares a single copy of each, and a changed string does not touch this header. The controller's
 * methods all end in `ApplyBend`, which writes the `_BendX` and `_BendY` properties.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/shader_source.h"

namespace Quarn::Corvane {

/// The properties of the game's shaders.
struct ShaderConstants {
    // A new constant also needs a definition with its string in the source file, or code that uses
    // it fails to link.
    static const PropertyId _Displacement;
    static const PropertyId _BGDistanceFromPlayer;
    static const PropertyId _MainTex;
    static const PropertyId _Color;
    static const PropertyId _RefColor;
    static const PropertyId _RefCube;
    static const PropertyId _RefDir;
    static const PropertyId _ScrollSpeed;
    static const PropertyId _FogMultiplier;
    static const PropertyId _GradientA;
    static const PropertyId _GradientB;
    static const PropertyId _TextScale;
    static const PropertyId _TopColor;
    static const PropertyId _BottomColor;
    static const PropertyId _Multiplier;
    static const PropertyId _Power;
    static const PropertyId _TextureScrollSpeed;
    static const PropertyId _DisplaceScrollSpeed;
    static const PropertyId _DisplaceStrength;
    static const PropertyId _ReflectionDistortion;
    static const PropertyId _MainColor;
    static const PropertyId _FoamColor;
    static const PropertyId _AlphaKillValue;
    static const PropertyId _BendX;
    static const PropertyId _BendY;
    static const PropertyId _MaskProgress;
    static const PropertyId _IconMap;
    static const PropertyId _SrcMode;
    static const PropertyId _DstMode;
    static const PropertyId _CullMode;
    static const PropertyId _ZWrite;
    static const PropertyId _ZTest;
    static const PropertyId _AlternateRefColor;
    static const PropertyId _AlternateColorRatio;
    static const PropertyId PlayerPos;
    static const PropertyId MeshSize;
    static const PropertyId ColorSize;
    static const PropertyId IndentTex;
};

/// An optional feature of a shader: its keyword, and the material property that switches it.
struct ShaderKeywords {
    // A view does not own its text, so it must point at something that outlives the pair, as the
    // string literals of the constants below do.
    std::string_view keyword;
    // Not unique: the `COLOR_MODE_` pairs share one property, and the `FADE_MODE_` pairs another.
    PropertyId keyNumber;

    // The type is still incomplete here, so its own constants can be declared inside it but must
    // be defined outside.
    static const ShaderKeywords VERTEX_COLORS;
    static const ShaderKeywords DISPLACEMENT;
    static const ShaderKeywords REFLECTIONS;
    static const ShaderKeywords TINT;
    static const ShaderKeywords SCROLL;
    static const ShaderKeywords RIM;
    static const ShaderKeywords OFFSET;
    static const ShaderKeywords TEXTURE;
    static const ShaderKeywords SCREENSPACE;
    static const ShaderKeywords FOG_MULTIPLIER;
    static const ShaderKeywords ALTERNATE_COLORS_ENABLED;
    static const ShaderKeywords COLOR_MODE_FULL;
    static const ShaderKeywords COLOR_MODE_GRADIENT;
    static const ShaderKeywords COLOR_MODE_VERTEX_COLOR;
    static const ShaderKeywords FADE_MODE_ALPHA;
    static const ShaderKeywords FADE_MODE_ADDITIVE;
    static const ShaderKeywords FADE_MODE_MULTIPLY;

    /// All but the fog multiplier and the alternate colours.
    static const std::array<ShaderKeywords, 15> All;
};

/// Curves the whole world away from the camera. It starts with the default bend applied.
class BendShaderController {
public:
    static BendShaderController& Instance();
    // `_defaultBend` is declared further down but already has its value, since members are
    // initialised before the constructor's body runs.
    BendShaderController() { EnableBend(); }

    // The values go straight to the shaders and are not kept, so the current bend cannot be read
    // back from the controller.
    void ApplyBend(float x, float y);
    void EnableBend() { ApplyBend(_defaultBend.x, _defaultBend.y); }
    // Leaves `_defaultBend` alone, so `EnableBend` can restore it.
    void DisableBend() { ApplyBend(0.0f, 0.0f); }

private:
    Vector2 _defaultBend{-0.0005f, -0.0003f};
};

}  // namespace Quarn::Corvane
