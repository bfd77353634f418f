#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/gl_object.h"
#include "engine/render/shader_source.h"

namespace Quarn {

/// The first three rows of an affine matrix, as shaders receive it.
struct MatrixRows {
    Vector4 rows[3];

    /// Moves the world so that `origin` is at zero.
    static MatrixRows From(const Matrix4& matrix, Vector3 origin);
};

/// One compiled variant of a shader.
class ShaderProgram {
public:
    /// A property that this variant really reads.
    struct Uniform {
        ShaderProperty property;
        int location = -1;
        int width = 4;
        int textureUnit = 0;
        std::optional<Vector4> value;  ///< As last set.

        /// The program must be in use.
        void Set(Vector4 newValue);
    };

    /// The uniform buffer binding of the View block.
    static constexpr uint32_t ViewBinding = 0;

    /// Throws std::runtime_error with the compiler's messages.
    ShaderProgram(const ShaderSource& source, KeywordMask keywords);

    /// False once its context is gone.
    bool IsLoaded() const { return static_cast<bool>(_program); }
    void Use() const;
    std::span<Uniform> Uniforms() { return _uniforms; }
    void SetBones(std::span<const MatrixRows> bones) const;

private:
    void FindUniforms(const ShaderSource& source);

    GlObject _program{GlObject::Kind::Program};
    std::vector<Uniform> _uniforms;
    int _bonesLocation = -1;
};

}  // namespace Quarn
