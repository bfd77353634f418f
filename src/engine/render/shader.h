#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/shader_source.h"
#include "engine/scene/object.h"

namespace Quarn {

class ShaderProgram;
class Texture;

/// Values for shader properties. A float is the first of four numbers; a colour is sRGB.
class PropertyValues {
public:
    struct Value {
        PropertyId id;
        Vector4 numbers{0};
        Ref<Texture> texture;
    };

    const Value* Find(PropertyId id) const;
    /// Adds it when it is absent.
    Value& operator[](PropertyId id);

private:
    std::vector<Value> _values;
};

/// A .glsl file. Each combination of keywords is compiled when it is first drawn.
class Shader : public Asset {
    QUARN_OBJECT(Shader, Asset)

public:
    explicit Shader(ShaderSource source);
    ~Shader() override;

    const ShaderSource& Source() const { return _source; }
    /// Null when it does not compile, which is logged once. Needs a display.
    ShaderProgram* Variant(KeywordMask keywords);

    // A global value serves every material that does not set the property itself. Unset, it reads as zero.
    static void SetGlobalFloat(PropertyId id, float value) { SetGlobalVector(id, {value, 0, 0, 0}); }
    static void SetGlobalColor(PropertyId id, Color value) { SetGlobalVector(id, value.ToVector()); }
    static void SetGlobalVector(PropertyId id, Vector4 value);
    static float GetGlobalFloat(PropertyId id) { return GetGlobalVector(id).x; }
    static Vector4 GetGlobalVector(PropertyId id);
    static const PropertyValues& Globals();

    // A global keyword is on for every material.
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static const std::vector<std::string>& GlobalKeywords();

private:
    struct Compiled {
        KeywordMask keywords;
        std::unique_ptr<ShaderProgram> program;
    };

    ShaderSource _source;
    std::vector<Compiled> _variants;
};

}  // namespace Quarn
