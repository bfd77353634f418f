/*
 * Keeps a shader's values, keywords and drawing state, and answers what a draw would use.
 * Properties read from content are checked against the shader, which must therefore be known
 * first. Numbers are looked up in the material, then in the globals, then in the shader's
 * defaults, while the depth and displacement settings that steer drawing come from the material
 * alone.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

const PropertyId zWriteId = "_ZWrite";
const PropertyId displacementId = "_Displacement";

// Indexed by BlendMode, so the order must follow the enum. DepthOnly, the fifth, shares the
// keyword of Opaque.
constexpr std::string_view BlendKeywords[] = {"BLEND_OPAQUE", "BLEND_ALPHA", "BLEND_ADDITIVE", "BLEND_MULTIPLY",
                                              "BLEND_OPAQUE"};

PropertyId PlacementOf(PropertyId texture) { return texture.Name() + "_ST"; }

/// A number, up to four numbers, or a colour. Numbers that are left out keep their value.
Vector4 ReadNumbers(const Yaml& yaml, Vector4 numbers, ContentReader& reader) {
    // A lone number sets the other three to 0, unlike a list: over (1, 1, 0, 0), the list [2]
    // gives (2, 1, 0, 0).
    if (yaml.IsNumber()) return {yaml.AsFloat(), 0, 0, 0};
    if (!yaml.IsList()) return reader.Read<Color>(yaml).ToVector();
    // Checked before the loop, which would otherwise write past the vector's fourth number.
    if (yaml.Items().size() > 4) yaml.Fail("a property has at most four numbers");
    for (int i = 0; const Yaml& item : yaml.Items()) numbers[i++] = item.AsFloat();
    return numbers;
}

}  // namespace

QUARN_DESCRIBE(Material) {
    QUARN_FIELD(_shader, Required);
    QUARN_FIELD(_keywords);
    QUARN_FIELD(_values);
    QUARN_FIELD(_blend);
    QUARN_FIELD(_cull);
    QUARN_FIELD(_wrap);
    QUARN_FIELD(_depthTest);
    QUARN_FIELD(_bent);
    QUARN_FIELD(_queue);
    type.Key("properties", &Material::ReadProperties);
}

Material* Material::Create(Shader* shader, BlendMode blend) {
    auto* material = Resources::Create<Material>(shader->Name());
    material->_shader = shader;
    material->_blend = blend;
    return material;
}

Material* Material::Clone() const { return Resources::Clone(this); }

bool Material::HasProperty(PropertyId id) const { return _shader && _shader->Source().FindProperty(id); }

Vector4 Material::GetVector(PropertyId id) const {
    if (const auto* own = _values.Find(id)) return own->numbers;
    if (const auto* global = Shader::Globals().Find(id)) return global->numbers;
    const ShaderProperty* declared = _shader ? _shader->Source().FindProperty(id) : nullptr;
    return declared ? declared->defaultValue : Vector4(0);
}

Texture* Material::GetTexture(PropertyId id) const {
    const auto* own = _values.Find(id);
    return own ? own->texture.Get() : nullptr;
}

Vector2 Material::GetTextureOffset(PropertyId texture) const {
    const Vector4 placement = GetVector(PlacementOf(texture));
    return {placement.z, placement.w};
}

void Material::SetTextureOffset(PropertyId texture, Vector2 offset) {
    const PropertyId id = PlacementOf(texture);
    // Keeps the first two numbers as they would be drawn, even from a global or a default, and
    // makes them the material's own: (2, 2, 0, 0) with the offset (0.5, 0) becomes (2, 2, 0.5, 0).
    SetVector(id, Vector4(Vector2(GetVector(id)), offset));
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(_keywords, keyword); }

bool Material::IsKeywordEnabled(std::string_view keyword) const { return std::ranges::count(_keywords, keyword) != 0; }

KeywordMask Material::Keywords() const {
    const ShaderSource& source = _shader->Source();
    // Needs a shader, since the bits of a keyword are the shader's own.
    KeywordMask mask = source.MaskOf(BlendKeywords[static_cast<int>(_blend)]);
    for (const std::string& keyword : _keywords) mask |= source.MaskOf(keyword);
    for (const std::string& keyword : Shader::GlobalKeywords()) mask |= source.MaskOf(keyword);
    return mask;
}

int Material::RenderQueue() const {
    return _queue.value_or(Blends() ? RenderQueues::Transparent : RenderQueues::Opaque);
}

bool Material::WritesDepth() const {
    const auto* chosen = _values.Find(zWriteId);
    // A value of the material's own wins over the blend mode, so an Alpha material with `_ZWrite`
    // at 1 writes depth.
    return chosen ? chosen->numbers.x != 0 : !Blends();
}

float Material::Displacement() const {
    const auto* value = _values.Find(displacementId);
    return value ? value->numbers.x : 0;
}

void Material::ReadProperties(const Yaml& properties, ContentReader& reader) {
    if (!_shader) properties.Fail("name the shader before its properties");
    for (const Yaml::Entry& entry : properties.Entries()) {
        const PropertyId id = entry.Name();
        const ShaderProperty* declared = _shader->Source().FindProperty(id);
        // `_ZWrite` is let through undeclared, because it is drawing state that WritesDepth reads.
        if (!declared && id != zWriteId) {
            entry.key.Fail(fmt::format("{} has no property {}", _shader->AssetId(), entry.Name()));
        }
        if (declared && declared->isTexture) {
            reader.Read(entry.value, _values[id].texture);
        } else {
            // Starts from the current value, so numbers missing from a list come from the global
            // or the default.
            SetVector(id, ReadNumbers(entry.value, GetVector(id), reader));
        }
    }
}

}  // namespace Quarn
