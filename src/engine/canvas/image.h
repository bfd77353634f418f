#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"

namespace Quarn {

/// `Auto` is `Sliced` for a sprite with a border and `Simple` for others.
QUARN_ENUM(ImageType, Auto, Simple, Sliced, Tiled);
QUARN_ENUM(FillMethod, Horizontal, Vertical, Radial);

/// Draws a sprite, or without one a plain rectangle.
class Image : public Graphic {
    QUARN_OBJECT(Image, Graphic)

public:
    Sprite* GetSprite() const { return _sprite; }
    void SetSprite(Sprite* sprite);
    ImageType GetImageType() const { return _imageType; }
    void SetImageType(ImageType type) { SetMeshInput(_imageType, type); }
    /// Whether a simple image keeps the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { SetMeshInput(_preserveAspect, preserve); }
    /// Sprite pixels for each unit of the canvas: 2 makes borders, tiles and the native size half as large.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    bool FillCenter() const { return _fillCenter; }

    /// The share that is shown, in 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { SetMeshInput(_fillAmount, Math::Clamp01(amount)); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { SetMeshInput(_fillMethod, method); }
    /// 0 fills from the left or the bottom, 1 from the right or the top. Radial: quarter turns clockwise from the top.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { SetMeshInput(_fillOrigin, origin); }

    /// Gives the rectangle the size of the sprite.
    void SetNativeSize();

    Texture* MainTexture() override;
    std::optional<Rect> OpaqueUv() override;
    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return -3; }

protected:
    void PopulateMesh(VertexList& mesh) override;
    void FinishMesh(VertexList& mesh) override;

private:
    bool IsSliced() const;
    Vector2 NativeSize() const;
    Rect FilledPart(const Rect& area) const;

    Ref<Sprite> _sprite;
    ImageType _imageType = ImageType::Auto;
    bool _preserveAspect = false;
    float _pixelsPerUnit = 1.0f;
    bool _fillCenter = true;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
};

}  // namespace Quarn
