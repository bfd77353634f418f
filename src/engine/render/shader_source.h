#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Quarn {

/// Names a shader property. Made from text it costs a lookup, so code that runs every frame keeps one.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    int _index = 0;
};

/// A uniform whose name starts with an underscore. Materials and global values set it.
struct ShaderProperty {
    PropertyId id;
    bool isTexture = false;
    bool isLinearColor = false;
    Vector4 defaultValue{0};  ///< From a `// = 1 1 1 1` comment on its line.
};

/// One bit for each keyword of one shader.
using KeywordMask = uint64_t;

/// A shader file with its includes filled in, and what it declares.
struct ShaderSource {
    using IncludeReader = std::function<std::string(const std::string& name)>;

    std::string text;
    std::vector<ShaderProperty> properties;
    std::vector<std::string> keywords;  ///< The names that its #if lines test.

    /// Throws std::runtime_error when includes run in a circle.
    static ShaderSource Parse(const std::string& text, const IncludeReader& readInclude);

    const ShaderProperty* FindProperty(PropertyId id) const;
    /// 0 for a keyword that the shader never tests.
    KeywordMask MaskOf(std::string_view keyword) const;
    /// The complete GLSL of one stage of one variant.
    std::string StageText(bool vertex, KeywordMask mask) const;
};

}  // namespace Quarn
