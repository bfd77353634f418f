/*
 * Holds textures whose pixels stay in memory and render textures whose picture lives only in GL. A
 * Texture can be made and changed without GL: SetPixels writes to memory and widens a range of
 * stale rows, and the next Bind creates the GL texture if needed and uploads that range. A
 * RenderTexture creates its buffers at first use; drawing goes between BeginDrawing and
 * EndDrawing, and only then does the texture hold the new picture. Colours in both are multiplied
 * by alpha, so decoding multiplies and ReadPixels divides.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/display.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

std::unique_ptr<Asset> LoadPng(const AssetFile& file) {
    try {
        return std::make_unique<Texture>(Bitmap::Decode(file.Read()));
    } catch (const std::runtime_error& error) {
        throw ContentError(fmt::format("{}: {}", file.Name(), error.what()));
    }
}

const AssetFormat pngFormat(".png", &Texture::StaticType, &LoadPng);

struct WhiteTexture {
    Ref<Texture> texture = Texture::Create(Bitmap{1, 1, {Color32()}});
};

// Attaches to the framebuffer bound at the moment, so BindNewFramebuffer has to come first. With 0
// samples the storage is an ordinary one.
GlObject AttachRenderbuffer(GLenum attachment, GLenum format, Vector2Int size, int samples) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

GlObject BindNewFramebuffer() {
    GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    return framebuffer;
}

}  // namespace

QUARN_DESCRIBE(Texture) {}

Texture::Texture(const Bitmap& bitmap) : _size(bitmap.width, bitmap.height), _options{.mipmaps = true} {
    _pixels.resize(bitmap.pixels.size() * 4);
    uint8_t* byte = _pixels.data();
    for (const Color32 pixel : bitmap.pixels) {
        // Adding 127 rounds to the nearest: 201 at alpha 128 is 100.9 and becomes 101. Multiplied
        // colours keep the hidden colour of transparent pixels from bleeding in when the texture
        // is filtered.
        for (const int channel : {pixel.r, pixel.g, pixel.b}) *byte++ = (channel * pixel.a + 127) / 255;
        *byte++ = pixel.a;
    }
}

Texture* Texture::Create(int width, int height, TextureFormat format, TextureOptions options) {
    auto* texture = Resources::Create<Texture>();
    texture->_size = {std::max(width, 1), std::max(height, 1)};
    texture->_format = format;
    texture->_options = options;
    // The new bytes are zero, and the first Bind uploads them even if SetPixels was never called.
    texture->_pixels.resize(texture->BytesPerPixel() * texture->Width() * texture->Height());
    return texture;
}

Texture* Texture::Create(const Bitmap& bitmap) {
    return static_cast<Texture*>(Resources::Adopt(std::make_unique<Texture>(bitmap)));
}

Texture* Texture::White() { return Service<WhiteTexture>().texture; }

// Expects tightly packed rows. The checks come before the first copy, so a call that throws
// changes nothing.
void Texture::SetPixels(int x, int y, int width, int height, std::span<const uint8_t> bytes) {
    const size_t rowSize = width * BytesPerPixel();
    // Subtracting x from the width, rather than adding it to the argument, cannot overflow once x
    // is known not to be negative.
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= Width() - x && height <= Height() - y;
    // A render texture has no pixels in memory and ends up here as well.
    if (!inside || _pixels.empty() || bytes.size() != rowSize * height) {
        throw std::out_of_range("The pixels do not fit the texture");
    }
    for (int row = 0; row < height; ++row) {
        const size_t start = (static_cast<size_t>(y + row) * Width() + x) * BytesPerPixel();
        std::copy_n(bytes.data() + row * rowSize, rowSize, _pixels.data() + start);
    }
    // One range covers all changes since the last upload: rows 10 to 20 and then 40 to 50 give 10
    // to 50, with the unchanged rows between them. An empty range must not take part in the
    // minimum, or its 0 would always win.
    _firstStaleRow = _firstStaleRow < _endStaleRow ? std::min(_firstStaleRow, y) : y;
    _endStaleRow = std::max(_endStaleRow, y + height);
}

void Texture::Bind(int unit, TextureWrap wrap) {
    // The unit is chosen first because Allocate binds the new texture to the active one.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!_texture) {
        Allocate();
        // A new GL texture has no content, so the whole picture is stale, whatever was uploaded to
        // an earlier one.
        _firstStaleRow = 0;
        _endStaleRow = _pixels.empty() ? 0 : Height();
    }
    glBindTexture(GL_TEXTURE_2D, _texture.Name());
    ApplyWrap(wrap);
    if (_firstStaleRow >= _endStaleRow) return;

    // Rows are packed without gaps. At GL's default alignment of 4, one-byte pixels in a texture 5
    // wide would be read as rows 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent even for a narrow change, as these lie in one piece in memory.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstStaleRow, Width(), _endStaleRow - _firstStaleRow,
                    _format == TextureFormat::Rgba8 ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                    _pixels.data() + BytesPerPixel() * Width() * _firstStaleRow);
    // The smaller levels are derived from the first and would otherwise keep showing the old
    // pixels.
    if (_options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    _firstStaleRow = _endStaleRow = 0;
}

void Texture::Allocate() {
    _texture = GlObject(GlObject::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, _texture.Name());
    // Counts the halvings down to 1 pixel: 256 gives 9 levels, and so does 300.
    const int allLevels = std::bit_width(static_cast<unsigned>(std::max(Width(), Height())));
    const int levels = _options.mipmaps ? std::min(allLevels, _options.mostLevels) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, _format == TextureFormat::Rgba8 ? GL_RGBA8 : GL_R8, Width(), Height());
    // The single stored channel is read as all four, so 128 becomes (128, 128, 128, 128), a half
    // transparent white in multiplied colours.
    if (_format == TextureFormat::Alpha8) {
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    // Blending two levels would double the software renderer's work for each pixel.
    const GLint shrinking = Display::Current()->IsSoftware() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? shrinking : GL_LINEAR);
    _wrap = TextureWrap::Repeat;  // As OpenGL starts.
}

void Texture::ApplyWrap(TextureWrap wrap) {
    // The wrap mode is stored in the GL texture, so this one must be bound already; `_wrap`
    // mirrors it to skip needless calls.
    if (std::exchange(_wrap, wrap) == wrap) return;
    const GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

QUARN_DESCRIBE(RenderTexture) {}

RenderTexture* RenderTexture::Create(int width, int height, int samples) {
    auto* texture = Resources::Create<RenderTexture>();
    texture->_size = {std::max(width, 1), std::max(height, 1)};
    texture->_samples = samples;
    return texture;
}

Bitmap RenderTexture::ReadPixels() {
    if (!Display::Current()) throw std::logic_error("Reading pixels needs an open display");
    if (!_framebuffer) CreateBuffers();
    Bitmap bitmap{Width(), Height(), std::vector<Color32>(static_cast<size_t>(Width()) * Height())};
    // This framebuffer holds the resolved picture, so samples drawn since the last EndDrawing are
    // not in it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Name());
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    for (Color32& pixel : bitmap.pixels) {
        // Alpha 0 would divide by zero, and 255 would change nothing. Otherwise 64 at alpha 128
        // becomes 127, and the limit catches channels brighter than their alpha, such as 200 at
        // alpha 100.
        if (pixel.a == 0 || pixel.a == 255) continue;
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(*channel * 255 / pixel.a, 255);
    }
    return bitmap;
}

void RenderTexture::Bind(int unit, TextureWrap wrap) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // Must come before Texture::Bind, which would otherwise allocate a texture that no framebuffer
    // draws into. The unit is set even earlier, since creating the buffers binds the texture to
    // the active unit.
    if (!_framebuffer) CreateBuffers();
    Texture::Bind(unit, wrap);
}

void RenderTexture::BeginDrawing() {
    if (!_framebuffer) CreateBuffers();
    glBindFramebuffer(GL_FRAMEBUFFER, _sampledFramebuffer ? _sampledFramebuffer.Name() : _framebuffer.Name());
}

void RenderTexture::EndDrawing() {
    // Merges the samples into the texture. Without multisampling the drawing went there directly
    // and nothing is left to do.
    if (_sampledFramebuffer) CopyFramebuffer(_sampledFramebuffer.Name(), _framebuffer.Name());
}

void RenderTexture::CopyToWindow() { CopyFramebuffer(_framebuffer.Name(), 0); }

void RenderTexture::CopyFramebuffer(uint32_t from, uint32_t to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The scissor test would clip the copy. It stays off afterwards, and both framebuffer bindings
    // stay changed.
    glDisable(GL_SCISSOR_TEST);
    // Source and target rectangles are equal, as OpenGL ES demands when it resolves samples.
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTexture::CreateBuffers() {
    // This may happen in the middle of drawing something else, the first time a canvas shows the texture.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);

    Allocate();
    // Freshly allocated storage has undefined content, so a texture shown before anything is drawn
    // to it needs this clearing.
    const std::vector<uint8_t> transparent(size_t{4} * Width() * Height());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, transparent.data());
    _framebuffer = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture.Name(), 0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples where 4 are the most gives 4. A request for 1 or fewer gives 0 and
    // no second framebuffer.
    const int samples = _samples > 1 ? std::min(_samples, maxSamples) : 0;
    if (samples > 0) {
        _sampledFramebuffer = BindNewFramebuffer();
        _sampledColor = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, _size, samples);
    }
    // Goes to the framebuffer bound last: the sampled one if there is one, else the texture's own.
    // That is the one BeginDrawing picks, and its attachments need equal sample counts.
    _depth = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, _size, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

}  // namespace Quarn
