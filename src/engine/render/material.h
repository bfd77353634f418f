#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Quarn {

class ContentReader;
class Yaml;

/// How a shader's premultiplied output meets what is there. The shader sees it as the keyword BLEND_OPAQUE and so on.
QUARN_ENUM(BlendMode, Opaque, Alpha, Additive, Multiply, DepthOnly);
QUARN_ENUM(CullMode, Off, Front, Back);

/// Lower queues are drawn first. The sky comes after `LastOpaque`, and what follows is drawn from far to near.
namespace RenderQueues {
inline constexpr int Opaque = 2000;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
}  // namespace RenderQueues

/// A shader with its values, keywords and drawing state (docs/rendering.md).
class Material : public Asset {
    QUARN_OBJECT(Material, Asset)

public:
    static Material* Create(Shader* shader, BlendMode blend = BlendMode::Opaque);
    /// A copy to change freely. Its owner destroys it.
    Material* Clone() const;

    Shader* GetShader() const { return _shader; }
    bool HasProperty(PropertyId id) const;

    // Getters give what would be drawn: the material's value, else the global one, else the shader's default.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id = "_Color") const { return Color::FromVector(GetVector(id)); }
    Vector4 GetVector(PropertyId id) const;
    Texture* GetTexture(PropertyId id = "_MainTex") const;
    Vector2 GetTextureOffset(PropertyId texture = "_MainTex") const;

    /// "_ZWrite" is 0 or 1 and decides whether depth is written.
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(Color value) { SetColor("_Color", value); }
    void SetColor(PropertyId id, Color value) { SetVector(id, value.ToVector()); }
    void SetVector(PropertyId id, Vector4 value) { _values[id].numbers = value; }
    void SetTexture(PropertyId id, Texture* texture) { _values[id].texture = texture; }
    /// Sets the last two numbers of the property "<texture>_ST".
    void SetTextureOffset(PropertyId texture, Vector2 offset);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// The shader's variant for this material's keywords, the global ones and its blend mode.
    KeywordMask Keywords() const;

    /// Unless set, `Opaque` or `Transparent` as the blend mode suggests.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _queue = queue; }
    BlendMode Blend() const { return _blend; }
    CullMode Cull() const { return _cull; }
    void SetCull(CullMode cull) { _cull = cull; }
    TextureWrap Wrap() const { return _wrap; }
    bool TestsDepth() const { return _depthTest; }
    /// Whether its shader follows the world's bend, which culling must know.
    bool IsBent() const { return _bent; }
    /// Unless "_ZWrite" says otherwise, only what does not blend writes depth.
    bool WritesDepth() const;
    /// How far along the world's z its vertices are drawn from where they are: "_Displacement".
    float Displacement() const;

private:
    bool Blends() const { return _blend != BlendMode::Opaque && _blend != BlendMode::DepthOnly; }
    void ReadProperties(const Yaml& properties, ContentReader& reader);

    Ref<Shader> _shader;
    std::vector<std::string> _keywords;
    PropertyValues _values;
    BlendMode _blend = BlendMode::Opaque;
    CullMode _cull = CullMode::Back;
    TextureWrap _wrap = TextureWrap::Clamp;
    bool _depthTest = true;
    bool _bent = true;
    std::optional<int> _queue;
};

}  // namespace Quarn
