#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/render/picture_texture.h"
#include "engine/text/shelf_packer.h"

namespace Quarn {

struct Glyph;

/// The service that packs small sprites into shared textures, in the order in which they are first drawn. The sprites
/// of one screen so end up together, and a page that has not been drawn for a while gives up its pixels until it is.
class SpriteAtlas {
public:
    /// Small enough that adding a sprite in the middle of a run, which rebuilds the page's mipmaps, drops no frame.
    static constexpr int PageSize = 1024;
    /// A page gives up its pixels once none of its sprites has been drawn for this long. It holds the sprites of
    /// whatever screens came first, among them icons that a run shows now and then, so it waits longer than a picture
    /// of its own.
    static constexpr double PageIdleSeconds = 120;

    /// Whether the picture is small enough to be packed.
    static bool Takes(const Bitmap& bitmap);
    /// For a picture that is not packed. It takes memory only while it is shown, and a little longer.
    static TextureRegion OwnTexture(Bitmap bitmap, PictureTexture::Decode decodeAgain);

    TextureRegion Add(const Bitmap& bitmap, PictureTexture::Decode decodeAgain);
    /// For plain rectangles, so that they batch with sprites.
    const TextureRegion& White();

private:
    ShelfPacker _packer{PageSize};
    std::vector<Ref<PictureTexture>> _pages;
    std::optional<TextureRegion> _white;
};

/// The service that holds the distance fields of all glyphs. It is one texture with its pages one above the other, so
/// that any text is one draw call, and it is addressed in texels, so that meshes stay valid when it grows.
class GlyphAtlas {
public:
    static Vector2Int Corner(const Glyph& glyph);

    /// First adds the glyphs that are new since the last call.
    Texture* GetTexture();

private:
    void GrowTo(int height);

    Ref<Texture> _texture;
    size_t _glyphCount = 0;
};

}  // namespace Quarn
