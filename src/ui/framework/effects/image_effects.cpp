/*
 * Changes how a canvas graphic is drawn, mostly by rewriting its vertices after the mesh is built:
 * mirroring, tinting or repeating it. Such a modifier has no lasting effect on the mesh, so a
 * setter that should show at once has to call `SetVerticesDirty`. Apart from these, one image type
 * skips its mesh when almost empty, and one component passes an animated number to a material.
 */
#include "ui/framework/effects/image_effects.h"

#include "engine/reflection/describe.h"
#include "engine/render/material.h"

namespace Quarn::Corvane {
namespace {

/// Where a vertex is within the extent, in 0..1.
Vector2 ShareOf(const UIVertex& vertex, const Rect& extent) {
    return {Math::InverseLerp(extent.XMin(), extent.XMax(), vertex.position.x),
            Math::InverseLerp(extent.YMin(), extent.YMax(), vertex.position.y)};
}

}  // namespace

QUARN_DESCRIBE(FlipEffect) { QUARN_FIELD(_flip); }

void FlipEffect::SetFlip(FlipType flip) {
    // `std::exchange` returns the old value, so the mesh is rebuilt only on a real change.
    if (std::exchange(_flip, flip) != flip) SetVerticesDirty();
}

void FlipEffect::ModifyMesh(VertexList& mesh) {
    // Twice the centre minus a coordinate is its mirror image. In a rectangle from 0 to 100 the
    // centre is 50, so a vertex at 20 moves to 80.
    const Vector2 mirror = 2.0f * GetRectTransform()->GetRect().Center();
    for (UIVertex& vertex : mesh.vertices) {
        if (_flip == FlipType::Horizontal || _flip == FlipType::Both) vertex.position.x = mirror.x - vertex.position.x;
        if (_flip == FlipType::Vertical || _flip == FlipType::Both) vertex.position.y = mirror.y - vertex.position.y;
    }
}

QUARN_DESCRIBE(GradientEffect) {
    QUARN_FIELD(_startColor);
    QUARN_FIELD(_endColor);
    QUARN_FIELD(_direction);
    QUARN_FIELD(_blendColors);
}

// Turns a place in the extent into a share of the way from start to end colour. `Vertical` gives
// 0.5 at the bottom and 1 at the top. `DiagonalTopBottom` runs from 0 at the upper left to 1 at
// the lower right, and the default from the lower left to the upper right.
float GradientEffect::GetFactor(Vector2 share) const {
    switch (_direction) {
        case GradientDirection::Vertical:
            return (share.y + 1.0f) / 2.0f;
        case GradientDirection::Horizontal:
            return (share.x + 1.0f) / 2.0f;
        case GradientDirection::DiagonalTopBottom:
            return (1.0f - share.y + share.x) / 2.0f;
        default:
            return (share.y + share.x) / 2.0f;
    }
}

void GradientEffect::ModifyMesh(VertexList& mesh) {
    if (_direction == GradientDirection::None) return;
    const Rect extent = mesh.Extent();
    for (UIVertex& vertex : mesh.vertices) {
        const Color base = _blendColors ? Color(vertex.color) : Color::White;
        // Halving the sum gives the average. With white to black, `Vertical` and no blending, the
        // bottom gets grey 0.5 averaged with white, so 0.75, and the top gets 0.5.
        vertex.color = (base + Color::Lerp(_startColor, _endColor, GetFactor(ShareOf(vertex, extent)))) * 0.5f;
    }
}

QUARN_DESCRIBE(GradientImageEffect) {
    QUARN_FIELD(_gradientType);
    QUARN_FIELD(_blendMode);
    QUARN_FIELD(_offset);
    QUARN_FIELD(_effectGradient);
}

void GradientImageEffect::ApplyColors(Color colorBegin, Color colorEnd) {
    // The alphas need keys of their own, beside the colour keys.
    _effectGradient = {{{0.0f, colorBegin}, {1.0f, colorEnd}}, {{0.0f, colorBegin.a}, {1.0f, colorEnd.a}}};
    SetVerticesDirty();
}

std::pair<Color, Color> GradientImageEffect::GetColors() const {
    if (_effectGradient.colorKeys.empty()) return {Color::Clear, Color::Clear};
    return {_effectGradient.Evaluate(0.0f), _effectGradient.Evaluate(1.0f)};
}

Color GradientImageEffect::BlendColor(Color own, Color gradient) const {
    // Override drops the vertex's own alpha along with its colour.
    if (_blendMode == Blend::Override) return gradient;
    return _blendMode == Blend::Add ? own + gradient : own * gradient;
}

void GradientImageEffect::ModifyMesh(VertexList& mesh) {
    const Rect extent = mesh.Extent();
    const Axis axis = _gradientType == Type::Horizontal ? AxisX : AxisY;
    for (UIVertex& vertex : mesh.vertices) {
        // A positive offset moves the gradient right or up: with 0.25, the vertex a quarter of the
        // way along gets the colour at 0. Only vertices are evaluated; the colours between them
        // are interpolated.
        vertex.color = BlendColor(vertex.color, _effectGradient.Evaluate(ShareOf(vertex, extent)[axis] - _offset));
    }
}

QUARN_DESCRIBE(RepeatQuadImageEffect) {
    QUARN_FIELD(_offsetX);
    QUARN_FIELD(_offsetY);
    QUARN_FIELD(_amount);
    QUARN_FIELD(_type);
}

void RepeatQuadImageEffect::ModifyMesh(VertexList& mesh) {
    // The comparisons become 0 or 1 and switch off the axis that is not used: `Horizontal` gives
    // (1, 0) and `Both` gives (1, 1).
    const Vector2 axes(_type != RepeatQuadType::Vertical, _type != RepeatQuadType::Horizontal);
    // A width of 100 and an offset of 10 put the copies at 0, 110 and 220.
    const Vector3 step((GetRectTransform()->Size() + Vector2(_offsetX, _offsetY)) * axes, 0.0f);
    // The mesh starts again empty, so an `_amount` of 0 or less draws nothing.
    const VertexList original = std::exchange(mesh, {});
    for (int copy = 0; copy < _amount; ++copy) {
        // Read before this copy's vertices are added, as its indices must point at them. For a
        // quad, index 0 of the second copy becomes 4.
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (const uint32_t index : original.indices) mesh.indices.push_back(first + index);
        for (const UIVertex& vertex : original.vertices) {
            mesh.vertices.emplace_back(vertex).position += step * static_cast<float>(copy);
        }
    }
}

QUARN_DESCRIBE(SquareRepeatImageEffect) { QUARN_FIELD(_color); }

void SquareRepeatImageEffect::SetColor(Color color) {
    if (std::exchange(_color, color) != color) SetVerticesDirty();
}

void SquareRepeatImageEffect::ModifyMesh(VertexList& mesh) {
    // Vertices 0 and 2 are read below as opposite corners of the quad.
    if (mesh.vertices.size() < 3) return;
    const Vector2 low = mesh.vertices[0].uv;
    const Vector2 high = mesh.vertices[2].uv;
    const Rect area = GetRectTransform()->GetRect();
    mesh.Clear();
    for (const bool isBelow : {false, true}) {
        for (const bool isRight : {false, true}) {
            // Each quarter is as large as the whole rectangle, so the picture reaches beyond it to
            // the right and downwards. A rectangle from (0, 0) to (100, 100) yields one from (0,
            // -100) to (200, 100).
            const Rect quarter{isRight ? area.XMax() : area.x, isBelow ? area.y - area.height : area.y, area.width,
                               area.height};
            const Vector2 from(isRight ? high.x : low.x, isBelow ? high.y : low.y);
            // `low + high - from` is the corner opposite `from`. With a range of 0 to 1, the right
            // side starts at 1 and ends at 0, which mirrors the texture.
            mesh.AddQuad(quarter, _color, Rect::FromMinMax(from, low + high - from));
        }
    }
}

QUARN_DESCRIBE(FilledSlicedImage) {}

void FilledSlicedImage::PopulateMesh(VertexList& mesh) {
    // Without a sprite the fill is ignored and the base class draws as usual.
    if (!GetSprite() || FillAmount() > 0.001f) Image::PopulateMesh(mesh);
}

QUARN_DESCRIBE(UIShineMaterialModifier) {
    QUARN_FIELD(Material);
    QUARN_FIELD(Image);
    QUARN_FIELD(_progress);
}

void UIShineMaterialModifier::OnCreate() {
    // The material is first written when `_progress` leaves the value it had here.
    _prevProgress = _progress;
    // An image assigned in content keeps the material assigned with it, even an empty one.
    if (Image) return;
    Image = GetComponent<Quarn::Image>();
    if (Image) Material = Image->GetMaterial();
}

void UIShineMaterialModifier::OnUpdate() {
    if (std::exchange(_prevProgress, _progress) != _progress && Material)
        Material->SetFloat("_MaskProgress", _progress);
}

}  // namespace Quarn::Corvane
