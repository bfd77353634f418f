#pragma once

#include <cstdint>

namespace Quarn {

/// Owns one OpenGL name. It reads as empty once its context is gone, so its owner simply makes it again on next use.
class GlObject {
public:
    enum class Kind : uint8_t { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

    GlObject() = default;
    explicit GlObject(Kind kind);
    ~GlObject();
    GlObject(GlObject&& other) noexcept;
    GlObject& operator=(GlObject&& other) noexcept;

    explicit operator bool() const { return _name != 0 && _context == currentContext; }
    uint32_t Name() const { return _name; }

    /// Empties every GlObject. Called when a context ends.
    static void ForgetAll() { ++currentContext; }

private:
    static inline uint32_t currentContext = 1;

    uint32_t _name = 0;
    uint32_t _context = 0;
    Kind _kind = Kind::Buffer;
};

}  // namespace Quarn
