#include "engine/canvas/ui_atlases.h"

#include <algorithm>

#include "engine/text/font_face.h"

namespace Quarn {
namespace {

constexpr int LargestPackedSide = 320;
constexpr int MipLevels = 4;
/// One texel of the smallest mip level. Sprites are aligned to it and repeat their edge that far, so none bleeds.
constexpr int Gutter = 1 << (MipLevels - 1);
constexpr int FirstGlyphAtlasHeight = 512;
/// The glyph atlas grows by this many rows at a time, about one shelf of glyphs, rather than doubling: it is kept
/// twice, here and on the GPU, so a doubling late in play would add megabytes for a few new letters.
constexpr int GlyphAtlasGrowth = 128;

int PaddedSide(int side) { return (side + Gutter - 1) / Gutter * Gutter + 2 * Gutter; }

Bitmap WithGutter(const Bitmap& bitmap) {
    Bitmap padded{PaddedSide(bitmap.width), PaddedSide(bitmap.height), {}};
    padded.pixels.reserve(static_cast<size_t>(padded.width) * padded.height);
    for (int y = 0; y < padded.height; ++y) {
        const int row = std::clamp(y - Gutter, 0, bitmap.height - 1);
        for (int x = 0; x < padded.width; ++x) {
            padded.pixels.push_back(bitmap.At(std::clamp(x - Gutter, 0, bitmap.width - 1), row));
        }
    }
    return padded;
}

}  // namespace

bool SpriteAtlas::Takes(const Bitmap& bitmap) { return std::max(bitmap.width, bitmap.height) <= LargestPackedSide; }

TextureRegion SpriteAtlas::OwnTexture(Bitmap bitmap, PictureTexture::Decode decodeAgain) {
    const TextureFormat format = bitmap.IsWhite() ? TextureFormat::Alpha8 : TextureFormat::Rgba8;
    PictureTexture* texture =
        PictureTexture::Create({bitmap.width, bitmap.height}, TextureOptions().mostLevels, format);
    texture->Add({0, 0}, std::move(bitmap), std::move(decodeAgain));
    texture->ReleaseWhenIdle();
    return {texture, {0, 0, 1, 1}};
}

TextureRegion SpriteAtlas::Add(const Bitmap& bitmap, PictureTexture::Decode decodeAgain) {
    const AtlasSlot slot = _packer.Place(PaddedSide(bitmap.width), PaddedSide(bitmap.height));
    if (slot.page == std::ssize(_pages)) {
        _pages.emplace_back(PictureTexture::Create(Vector2Int(PageSize), MipLevels));
        _pages.back()->ReleaseWhenIdle(PageIdleSeconds);
    }
    _pages[slot.page]->Add({slot.x, slot.y}, WithGutter(bitmap),
                           [decode = std::move(decodeAgain)] { return WithGutter(decode()); });

    const Vector2 min(slot.x + Gutter, slot.y + Gutter);
    const Vector2 max = min + Vector2(bitmap.width, bitmap.height);
    return {_pages[slot.page].Get(), Rect::FromMinMax(min / float{PageSize}, max / float{PageSize})};
}

const TextureRegion& SpriteAtlas::White() {
    const auto white = [] { return Bitmap{1, 1, {Color32()}}; };
    if (!_white) _white = Add(white(), white);
    return *_white;
}

Vector2Int GlyphAtlas::Corner(const Glyph& glyph) {
    return {glyph.slot.x, glyph.slot.page * FontFace::AtlasSize + glyph.slot.y};
}

Texture* GlyphAtlas::GetTexture() {
    if (!_texture) GrowTo(FirstGlyphAtlasHeight);
    const std::vector<const Glyph*>& glyphs = FontFace::AtlasGlyphs();
    while (_glyphCount < glyphs.size()) {
        const Glyph& glyph = *glyphs[_glyphCount++];
        const Vector2Int corner = Corner(glyph);
        if (const int top = corner.y + glyph.height; top > _texture->Height()) {
            GrowTo((top + GlyphAtlasGrowth - 1) / GlyphAtlasGrowth * GlyphAtlasGrowth);
        }
        _texture->SetPixels(corner.x, corner.y, glyph.width, glyph.height, glyph.face->DistanceField(glyph));
    }
    return _texture;
}

void GlyphAtlas::GrowTo(int height) {
    // The old texture lasts until the end of the frame, for the labels that have taken it already.
    Texture* old = std::exchange(_texture, Texture::Create(FontFace::AtlasSize, height, TextureFormat::R8));
    if (old) _texture->SetPixels(0, 0, old->Width(), old->Height(), old->Pixels());
    Destroy(old);
}

}  // namespace Quarn
