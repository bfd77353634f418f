/*
 * Builds the mesh of a sprite or plain rectangle and reports its size to the layout. PopulateMesh
 * picks one of four shapes from ImageMesh according to the image type and the fill, and FinishMesh
 * then stamps each vertex with its place in the rectangle. Without a sprite, the texture and its
 * coordinates come from the white entry of the shared atlas.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/image_mesh.h"
#include "engine/canvas/ui_atlases.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"

namespace Quarn {

QUARN_DESCRIBE(Image) {
    QUARN_FIELD(_sprite);
    QUARN_FIELD(_imageType);
    QUARN_FIELD(_preserveAspect);
    QUARN_FIELD(_pixelsPerUnit);
    QUARN_FIELD(_fillCenter);
    QUARN_FIELD(_fillAmount);
    QUARN_FIELD(_fillMethod);
    QUARN_FIELD(_fillOrigin);
    QUARN_FIELD(_fillClockwise);
    QUARN_METHOD(SetSprite);
    QUARN_METHOD(SetFillAmount);
    type.ShortForm([](Image& image, const Yaml& yaml, ContentReader& reader) { reader.Read(yaml, image._sprite); });
}

void Image::SetSprite(Sprite* sprite) {
    // The layout depends on the sprite through Measure, so a new sprite needs more than a new
    // mesh.
    if (SetMeshInput(_sprite, sprite)) SetLayoutDirty();
}

void Image::SetNativeSize() {
    if (_sprite) GetRectTransform()->SetSize(NativeSize());
}

std::optional<Rect> Image::OpaqueUv() {
    // Only the shared material is known to draw the texture's own alpha.
    if (HasOwnMaterial()) return std::nullopt;
    return _sprite ? _sprite->OpaqueUv() : Service<SpriteAtlas>().White().uv;
}

Texture* Image::MainTexture() { return _sprite ? _sprite->GetTexture() : Service<SpriteAtlas>().White().texture.Get(); }

// The native size is offered as preferred with a minimum of 0, so a group may squeeze the image.
LayoutSize Image::Measure(Axis axis) { return _sprite ? LayoutSize{0.0f, NativeSize()[axis]} : LayoutSize(); }

bool Image::IsSliced() const {
    return _sprite && _sprite->HasBorder() && (_imageType == ImageType::Auto || _imageType == ImageType::Sliced);
}

Vector2 Image::NativeSize() const { return _sprite->Size() / _pixelsPerUnit; }

Rect Image::FilledPart(const Rect& area) const {
    // A radial fill is cut by its sweep in PopulateMesh, not by a rectangle.
    if (_fillMethod == FillMethod::Radial || _fillAmount >= 1.0f) return area;
    const Axis axis = _fillMethod == FillMethod::Horizontal ? AxisX : AxisY;
    Vector2 min = area.Min();
    Vector2 max = area.Max();
    // With a width of 200 and an amount of 0.25 the length is 50: origin 0 keeps the leftmost 50
    // units, any other origin the rightmost 50.
    const float length = area.Size()[axis] * _fillAmount;
    if (_fillOrigin == 0) {
        max[axis] = min[axis] + length;
    } else {
        min[axis] = max[axis] - length;
    }
    return Rect::FromMinMax(min, max);
}

void Image::PopulateMesh(VertexList& mesh) {
    Rect area = GetRectTransform()->GetRect();
    // Leaving the mesh empty here also keeps FinishMesh from dividing by a zero size, as it then
    // has no vertices to visit.
    if (area.width <= 0.0f || area.height <= 0.0f || _fillAmount <= 0.0f) return;
    const Color32 color = GetColor();
    const Rect uv = _sprite ? _sprite->OuterUv() : Service<SpriteAtlas>().White().uv;

    if (_sprite && _imageType == ImageType::Tiled) {
        ImageMesh::AddTiled(mesh, FilledPart(area), color, uv, NativeSize());
    } else if (IsSliced() && _fillMethod != FillMethod::Radial) {
        const ImageMesh::Slices slices{_sprite->Border() / _pixelsPerUnit, uv, _sprite->InnerUv(), _fillCenter};
        // The slices are laid out over the whole area and then cropped, so a partial fill cuts the
        // picture off instead of squeezing its borders.
        ImageMesh::AddSliced(mesh, area, FilledPart(area), color, slices);
    } else {
        // The area is fitted before the fill is taken, so the amount is a share of the visible
        // picture and not of the empty room beside it.
        if (_sprite && _preserveAspect) area = ImageMesh::FitInside(area, _sprite->Size());
        if (_fillMethod == FillMethod::Radial && _fillAmount < 1.0f) {
            // An amount of 0.25 sweeps 90 degrees, or -90 when counterclockwise. Origin 1 starts
            // at 90 degrees, which is the right-hand side.
            const float sweep = (_fillClockwise ? 360.0f : -360.0f) * _fillAmount;
            ImageMesh::AddSector(mesh, area, color, uv, 90.0f * static_cast<float>(_fillOrigin), sweep);
        } else {
            ImageMesh::AddCropped(mesh, area, FilledPart(area), color, uv);
        }
    }
}

void Image::FinishMesh(VertexList& mesh) {
    const Rect area = GetRectTransform()->GetRect();
    // The share is 0 at the lower left and 1 at the upper right of the full rectangle, not of a
    // fitted or filled part. Modifiers have already run, so vertices they moved outside get values
    // beyond 0..1.
    for (UIVertex& vertex : mesh.vertices) vertex.extra = (Vector2(vertex.position) - area.Min()) / area.Size();
}

}  // namespace Quarn
