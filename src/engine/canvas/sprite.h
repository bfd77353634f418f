#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace Quarn {

struct AssetFile;
struct Bitmap;
class Texture;

/// Where a picture is on the GPU.
struct TextureRegion {
    Ref<Texture> texture;
    Rect uv;
};

/// A picture for the interface: any PNG, by its id. Its nine-slice border is in the `sprites.yaml` of its folder.
/// It is decoded, and put into an atlas, when it is first drawn.
class Sprite : public Asset {
    QUARN_OBJECT(Sprite, Asset)

public:
    /// For a picture made or downloaded at run time. It lives until it is destroyed.
    static Sprite* FromBitmap(Bitmap bitmap);
    static std::unique_ptr<Asset> FromFile(const AssetFile& file);

    /// In pixels, each of which is one unit of a canvas.
    Vector2 Size() const { return _size; }
    /// Left, bottom, right, top, in pixels.
    Vector4 Border() const { return _border; }
    bool HasBorder() const { return _border != Vector4(0.0f); }

    Texture* GetTexture() { return Region().texture; }
    Rect OuterUv() { return Region().uv; }
    /// The part inside the border.
    Rect InnerUv();
    /// A large rectangle in which every pixel is wholly opaque, if there is one. Known once decoded.
    std::optional<Rect> OpaqueUv();

protected:
    void OnUnload() override;

private:
    const TextureRegion& Region();

    Vector2 _size{0.0f};
    Vector4 _border{0.0f};
    std::function<Bitmap()> _decode;
    std::optional<TextureRegion> _region;
    std::optional<Vector4> _opaqueInsets;  ///< Left, bottom, right, top, in pixels.
    bool _ownsTexture = false;
};

}  // namespace Quarn
