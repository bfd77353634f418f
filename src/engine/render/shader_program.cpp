/*
 * Builds one GL program from a parsed shader and sends values to it. The constructor compiles both
 * stages, links them, ties the View block to its binding and collects the active uniforms that
 * match shader properties. Afterwards a caller puts the program in use and then sets uniforms and
 * bones, since GL writes both to whichever program is in use.
 */
#include "engine/render/shader_program.h"

#include <GLES3/gl3.h>

#include <array>
#include <stdexcept>

#include "engine/core/color.h"

namespace Quarn {
namespace {

using MessageBuffer = std::array<char, 2048>;

// The log can still be read after glDeleteShader, because an attached shader is only marked for
// deletion. A log longer than the buffer is cut to 2047 characters.
void AttachStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lives on until the program is deleted.

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    MessageBuffer message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    throw std::runtime_error(message.data());
}

int WidthOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return 1;
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        default:
            return 4;
    }
}

}  // namespace

MatrixRows MatrixRows::From(const Matrix4& matrix, Vector3 origin) {
    MatrixRows result;
    // Matrices are indexed by column first, so row i gathers element i of each column. A
    // translation of 105 with an origin of 100 leaves 5 as the row's last number.
    for (int i = 0; i < 3; ++i) result.rows[i] = {matrix[0][i], matrix[1][i], matrix[2][i], matrix[3][i] - origin[i]};
    return result;
}

void ShaderProgram::Uniform::Set(Vector4 newValue) {
    // The value is empty at first, so the first call always uploads. It is compared and kept as
    // given, before the conversion to linear. GL stores uniforms per program, so an equal value is
    // still in place even if other programs were used in between.
    if (value == newValue) return;
    value = newValue;
    if (property.isLinearColor) newValue = Color::FromVector(newValue).Linear().ToVector();
    switch (width) {
        case 1:
            glUniform1fv(location, 1, &newValue.x);
            break;
        case 2:
            glUniform2fv(location, 1, &newValue.x);
            break;
        case 3:
            glUniform3fv(location, 1, &newValue.x);
            break;
        default:
            glUniform4fv(location, 1, &newValue.x);
            break;
    }
}

ShaderProgram::ShaderProgram(const ShaderSource& source, KeywordMask keywords) {
    const GLuint program = _program.Name();
    AttachStage(program, GL_VERTEX_SHADER, source.StageText(true, keywords));
    AttachStage(program, GL_FRAGMENT_SHADER, source.StageText(false, keywords));
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        MessageBuffer message{};
        glGetProgramInfoLog(program, message.size(), nullptr, message.data());
        throw std::runtime_error(message.data());
    }
    // Block indices exist only after linking. A shader without a View block is left alone.
    if (const GLuint view = glGetUniformBlockIndex(program, "View"); view != GL_INVALID_INDEX) {
        glUniformBlockBinding(program, view, ViewBinding);
    }
    _bonesLocation = glGetUniformLocation(program, "bones");
    FindUniforms(source);
}

void ShaderProgram::Use() const { glUseProgram(_program.Name()); }

// Needs at least one bone, as it takes the first one's address. Each row arrives as a column of a
// mat3x4, so a shader puts the vector on the left of the product.
void ShaderProgram::SetBones(std::span<const MatrixRows> bones) const {
    glUniformMatrix3x4fv(_bonesLocation, static_cast<GLsizei>(bones.size()), GL_FALSE, &bones.front().rows[0].x);
}

void ShaderProgram::FindUniforms(const ShaderSource& source) {
    // The glUniform1i calls below write to the program in use.
    Use();
    GLint count = 0;
    glGetProgramiv(_program.Name(), GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(_program.Name(), i, name.size(), nullptr, &length, &type, name.data());
        // Testing the underscore first keeps names such as "bones" out of the PropertyId table, to
        // which a lookup by text would add them.
        const ShaderProperty* property = name[0] == '_' ? source.FindProperty(name.data()) : nullptr;
        if (!property) continue;

        Uniform uniform{*property, glGetUniformLocation(_program.Name(), name.data()), WidthOf(type)};
        if (property->isTexture) {
            // Units count up from 0 over the textures this variant reads, and the sampler keeps
            // its unit for the program's lifetime.
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        _uniforms.push_back(uniform);
    }
}

}  // namespace Quarn
