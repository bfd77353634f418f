#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/gl_object.h"
#include "engine/scene/object.h"

namespace Quarn {

enum class TextureFormat {
    R8,      ///< One byte, which shaders read as red.
    Rgba8,   ///< sRGB with premultiplied alpha.
    Alpha8,  ///< One byte of alpha, which shaders read as white of that alpha, premultiplied: a quarter of `Rgba8`.
};

QUARN_ENUM(TextureWrap, Clamp, Repeat);

struct TextureOptions {
    bool mipmaps = false;
    int mostLevels = 32;  ///< Of mipmaps, the full size included.
};

/// A picture for shaders, from a .png file or made at run time. Row 0 and v = 0 are its bottom.
class Texture : public Asset {
    QUARN_OBJECT(Texture, Asset)

public:
    /// All zero at first.
    static Texture* Create(int width, int height, TextureFormat format, TextureOptions options = {});
    /// With mipmaps.
    static Texture* Create(const Bitmap& bitmap);
    static Texture* White();

    Texture() = default;
    explicit Texture(const Bitmap& bitmap);

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    TextureFormat Format() const { return _format; }

    /// In the texture's format, without padding.
    std::span<const uint8_t> Pixels() const { return _pixels; }
    /// Replaces a rectangle. Throws std::out_of_range unless it lies inside and `bytes` fill it exactly.
    void SetPixels(int x, int y, int width, int height, std::span<const uint8_t> bytes);

    /// Uploads what has changed. Needs a display.
    virtual void Bind(int unit, TextureWrap wrap);

protected:
    /// Makes the GPU's texture, without content, and leaves it bound.
    void Allocate();
    void ApplyWrap(TextureWrap wrap);

    size_t BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }

    Vector2Int _size{1};
    GlObject _texture;
    TextureFormat _format = TextureFormat::Rgba8;

private:
    TextureOptions _options;
    TextureWrap _wrap = TextureWrap::Clamp;
    std::vector<uint8_t> _pixels;
    int _firstStaleRow = 0;
    int _endStaleRow = 0;
};

/// A texture with a depth buffer, which cameras draw into. It starts transparent.
class RenderTexture : public Texture {
    QUARN_OBJECT(RenderTexture, Texture)

public:
    /// More than one sample smooths edges, as far as the GPU can.
    static RenderTexture* Create(int width, int height, int samples = 1);

    int Samples() const { return _samples; }
    /// Needs a display.
    Bitmap ReadPixels();

    void Bind(int unit, TextureWrap wrap) override;
    /// Makes it what OpenGL draws into. `EndDrawing` must follow before it is read.
    void BeginDrawing();
    void EndDrawing();
    /// Overwrites the window with it.
    void CopyToWindow();

private:
    void CreateBuffers();
    void CopyFramebuffer(uint32_t from, uint32_t to) const;

    int _samples = 1;
    GlObject _framebuffer;  ///< Has the texture as its colour.
    GlObject _sampledFramebuffer;
    GlObject _sampledColor;
    GlObject _depth;
};

}  // namespace Quarn
