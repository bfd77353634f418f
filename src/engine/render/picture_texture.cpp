/*
 * Collects pictures in one texture, uploads them when it is bound and, if asked to, gives up the
 * GPU's copy after a spell undrawn. `_uploaded` counts the pictures, from the front of the list,
 * that the GPU holds. Once the texture is gone the next bind sets that count to 0 and fetches the
 * pictures again through their decoders.
 */
#include "engine/render/picture_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/graphics.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

struct KeptPictures {
    std::optional<double> from;  ///< While textures are kept, from when those drawn are.
};

}  // namespace

QUARN_DESCRIBE(PictureTexture) {}

PictureTexture* PictureTexture::Create(Vector2Int size, int mostLevels, TextureFormat format) {
    auto* texture = Resources::Create<PictureTexture>();
    texture->_size = glm::max(size, 1);
    texture->_mostLevels = mostLevels;
    texture->_format = format;
    // Counts as drawn just now, so that a new texture gets its full idle time before its first
    // bind.
    texture->_lastBound = Time::UnscaledElapsed();
    return texture;
}

void PictureTexture::Add(Vector2Int corner, Bitmap bitmap, Decode decodeAgain) {
    _pictures.push_back({corner, std::move(bitmap), std::move(decodeAgain)});
}

void PictureTexture::ReleaseWhenIdle(double idleSeconds) {
    _idleSeconds = idleSeconds;
    Graphics::OnBeforeDraw().AddListener(this, &PictureTexture::ReleaseIfIdle);
}

void PictureTexture::KeepWhatIsDrawn(bool keep, double afterSeconds) {
    Service<KeptPictures>().from = keep ? std::optional(Time::UnscaledElapsed() + afterSeconds) : std::nullopt;
}

void PictureTexture::ReleaseIfIdle() {
    // `from` may lie ahead; until a texture is bound at or after that moment it can still be
    // released.
    if (const std::optional<double>& from = Service<KeptPictures>().from; from && _lastBound >= *from) return;
    if (Time::UnscaledElapsed() - _lastBound <= _idleSeconds) return;
    _texture = GlObject();
    // Pictures that were never uploaded lose their bitmap too; their decoder supplies it later.
    for (Picture& picture : _pictures) picture.bitmap.reset();
}

void PictureTexture::Bind(int unit, TextureWrap wrap) {
    _lastBound = Time::UnscaledElapsed();
    if (!_texture) _uploaded = 0;
    Texture::Bind(unit, wrap);
    if (_uploaded == _pictures.size()) return;

    // Counted first, so that a picture whose file has gone is reported once and not in every frame.
    while (_uploaded < _pictures.size()) Upload(_pictures[_uploaded++]);
    // Levels count from 0, so 4 levels end at 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, _mostLevels - 1);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void PictureTexture::Upload(Picture& picture) const {
    // The first upload uses up the kept bitmap; later ones have to decode.
    const Bitmap bitmap = picture.bitmap ? *std::exchange(picture.bitmap, std::nullopt) : picture.decodeAgain();
    if (_format == TextureFormat::Alpha8) {
        std::vector<uint8_t> alpha(bitmap.pixels.size());
        std::ranges::transform(bitmap.pixels, alpha.begin(), [](Color32 pixel) { return pixel.a; });
        // Rows here are one byte per pixel without padding. At GL's default alignment of 4, a row
        // of 5 pixels would be read as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, picture.corner.x, picture.corner.y, bitmap.width, bitmap.height, GL_RED,
                        GL_UNSIGNED_BYTE, alpha.data());
        return;
    }
    const Texture premultiplied(bitmap);
    glTexSubImage2D(GL_TEXTURE_2D, 0, picture.corner.x, picture.corner.y, premultiplied.Width(), premultiplied.Height(),
                    GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.Pixels().data());
}

}  // namespace Quarn
