/*
 * Loads pictures in two steps. Loading an asset reads just its size and border, and the pixels are
 * decoded when Region is first asked for, which the texture and all the uv getters go through.
 * Region then places the picture in the shared atlas or in a texture of its own, and notes which
 * opaque part may be used. The uv getters scale pixel insets into that region.
 */
#include "engine/canvas/sprite.h"

#include <cmath>

#include "engine/canvas/insets.h"
#include "engine/canvas/ui_atlases.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

const AssetFormat pngFormat(".png", &Sprite::StaticType, &Sprite::FromFile);

/// Reads the header only.
Vector2 PngSize(const AssetFile& file) {
    // Eight bytes of signature and eight for the length and name of the first chunk come before
    // the width; the height follows it.
    constexpr size_t WidthOffset = 16;
    const std::string bytes = file.Read();
    if (!bytes.starts_with("\x89PNG") || bytes.size() < WidthOffset + 8) {
        throw ContentError(file.Name() + ": not a PNG file");
    }
    const auto bigEndian = [&](size_t offset) {
        uint32_t value = 0;
        // Without the cast, a byte above 127 could be negative and overwrite the higher bits. The
        // bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
        for (char byte : bytes.substr(offset, 4)) value = value << 8 | static_cast<uint8_t>(byte);
        return value;
    };
    return Vector2(bigEndian(WidthOffset), bigEndian(WidthOffset + 4));
}

Vector4 ReadBorder(const std::string& id, Vector2 size) {
    // Without a slash, rfind gives npos and adding one wraps to 0, so the whole id is the name.
    const size_t nameStart = id.rfind('/') + 1;
    const Yaml* folder = Resources::LoadYaml(id.substr(0, nameStart) + "sprites");
    const Yaml* entry = folder ? folder->Find(id.substr(nameStart)) : nullptr;
    if (!entry) return Vector4(0.0f);
    const auto border = ContentReader().Read<Insets>(entry->At("border"));
    // Opposite borders may meet but not overlap.
    if (border.Total().x > size.x || border.Total().y > size.y) entry->Fail("The border is larger than the picture");
    return {border.Low(), border.High()};
}

bool IsOpaque(const Bitmap& bitmap, int left, int bottom, int right, int top) {
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (bitmap.At(x, y).a != 255) return false;
        }
    }
    // An empty rectangle is not opaque. OpaqueInsets relies on this when the borders leave nothing
    // between them.
    return left < right && bottom < top;
}

/// Grows an opaque rectangle, from the part inside the border or else from the middle, a row or a column at a time
/// while what it takes in is opaque. Left, bottom, right and top, in pixels from the picture's edges.
std::optional<Vector4> OpaqueInsets(const Bitmap& bitmap, Vector4 border) {
    if (IsOpaque(bitmap, 0, 0, bitmap.width, bitmap.height)) return Vector4(0.0f);
    // A border that ends within a pixel takes in that whole pixel.
    int left = static_cast<int>(std::ceil(border.x));
    int bottom = static_cast<int>(std::ceil(border.y));
    int right = bitmap.width - static_cast<int>(std::ceil(border.z));
    int top = bitmap.height - static_cast<int>(std::ceil(border.w));
    if (border == Vector4(0.0f) || !IsOpaque(bitmap, left, bottom, right, top)) {
        left = bitmap.width / 2;
        bottom = bitmap.height / 2;
        right = left + 1;
        top = bottom + 1;
        if (!IsOpaque(bitmap, left, bottom, right, top)) return std::nullopt;
    }
    // Each turn tries every side once, so the rectangle grows evenly, and only the new row or
    // column needs testing. An 8 by 8 picture with just its four corner pixels clear starts at
    // pixel (4, 4) and ends with insets 0, 1, 0, 1: the full width without the top and bottom
    // rows. The result cannot grow further, but a larger one may exist elsewhere.
    for (bool grew = true; grew;) {
        grew = false;
        if (left > 0 && IsOpaque(bitmap, left - 1, bottom, left, top)) {
            --left;
            grew = true;
        }
        if (bottom > 0 && IsOpaque(bitmap, left, bottom - 1, right, bottom)) {
            --bottom;
            grew = true;
        }
        if (right < bitmap.width && IsOpaque(bitmap, right, bottom, right + 1, top)) {
            ++right;
            grew = true;
        }
        if (top < bitmap.height && IsOpaque(bitmap, left, top, right, top + 1)) {
            ++top;
            grew = true;
        }
    }
    return Vector4(left, bottom, bitmap.width - right, bitmap.height - top);
}

}  // namespace

QUARN_DESCRIBE(Sprite) {}

std::unique_ptr<Asset> Sprite::FromFile(const AssetFile& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->_size = PngSize(file);
    sprite->_border = ReadBorder(file.id, sprite->_size);
    // Holds its own copy of the file's description, since decoding happens long after this call.
    sprite->_decode = [file] { return Bitmap::Decode(file.Read()); };
    return sprite;
}

Sprite* Sprite::FromBitmap(Bitmap bitmap) {
    auto* sprite = Resources::Create<Sprite>();
    sprite->_size = Vector2(bitmap.width, bitmap.height);
    // Returns a copy of the held bitmap, so it can be called more than once.
    sprite->_decode = [bitmap = std::move(bitmap)] { return bitmap; };
    return sprite;
}

Rect Sprite::InnerUv() {
    const Rect outer = OuterUv();
    // The uv size of one pixel of the picture. If 64 pixels span 0.25 of the texture, a border of
    // 16 moves the edge by 0.0625.
    const Vector2 texel = outer.Size() / _size;
    return Rect::FromMinMax(outer.Min() + Vector2(_border.x, _border.y) * texel,
                            outer.Max() - Vector2(_border.z, _border.w) * texel);
}

std::optional<Rect> Sprite::OpaqueUv() {
    // Must come before the test below, because asking for the region is what decodes the picture
    // and finds the insets.
    const Rect outer = OuterUv();
    if (!_opaqueInsets) return std::nullopt;
    const Vector2 texel = outer.Size() / _size;
    return Rect::FromMinMax(outer.Min() + Vector2(_opaqueInsets->x, _opaqueInsets->y) * texel,
                            outer.Max() - Vector2(_opaqueInsets->z, _opaqueInsets->w) * texel);
}

const TextureRegion& Sprite::Region() {
    if (_region) return *_region;
    // A picture that cannot be decoded is reported once and then shows as a plain rectangle.
    _region = Service<SpriteAtlas>().White();
    if (!_decode) return *_region;

    // Taken out before it runs, so that after a throw the next call finds no decoder and returns
    // the plain region set above.
    PictureTexture::Decode decode = std::exchange(_decode, nullptr);
    Bitmap bitmap = decode();
    _opaqueInsets = OpaqueInsets(bitmap, _border);
    // Room in an atlas is never given back, so only what stays loaded goes there.
    _ownsTexture = AssetId().empty() || !SpriteAtlas::Takes(bitmap);
    _region = _ownsTexture ? SpriteAtlas::OwnTexture(std::move(bitmap), std::move(decode))
                           : Service<SpriteAtlas>().Add(bitmap, std::move(decode));
    return *_region;
}

void Sprite::OnUnload() {
    // Stays false for a sprite that was not drawn or could not be decoded, which keeps the shared
    // white texture from being destroyed here.
    if (_ownsTexture) Destroy(_region->texture);
}

}  // namespace Quarn
