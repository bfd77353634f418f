/*
 * Creates and deletes OpenGL names, each stamped with the number of the context it was made in.
 * Once ForgetAll raises that number, older objects read as empty and their destructors make no GL
 * call.
 */
#include "engine/render/gl_object.h"

#include <GLES3/gl3.h>

#include <utility>

namespace Quarn {

GlObject::GlObject(Kind kind) : _context(currentContext), _kind(kind) {
    switch (kind) {
        case Kind::Buffer:
            glGenBuffers(1, &_name);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &_name);
            break;
        case Kind::Texture:
            glGenTextures(1, &_name);
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &_name);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &_name);
            break;
        case Kind::Program:
            _name = glCreateProgram();
            break;
    }
}

GlObject::~GlObject() {
    // A name from an ended context may by now belong to another object in the current one, so it
    // must not be deleted.
    if (!*this) return;
    switch (_kind) {
        case Kind::Buffer:
            glDeleteBuffers(1, &_name);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &_name);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &_name);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &_name);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &_name);
            break;
        case Kind::Program:
            glDeleteProgram(_name);
            break;
    }
}

GlObject::GlObject(GlObject&& other) noexcept { *this = std::move(other); }

// Swapping hands this object's old name to `other`, whose destructor then deletes it. The move
// constructor relies on this too: it swaps with fields that are still empty.
GlObject& GlObject::operator=(GlObject&& other) noexcept {
    std::swap(_name, other._name);
    std::swap(_context, other._context);
    std::swap(_kind, other._kind);
    return *this;
}

}  // namespace Quarn
