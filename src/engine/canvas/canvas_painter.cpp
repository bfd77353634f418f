/*
 * Turns the graphics of a canvas into strokes and rebuilds its drawing when those strokes, the
 * canvas's matrix or the later covers differ from last time. Paint first lets UpdateStrokes
 * compare and store the strokes. It then walks them from front to back, where FindCovers collects
 * opaque rectangles, and from back to front to feed the batcher. Both walks share _covers: it
 * starts with the covers from outside, and each stroke sees only the part that was there before
 * its own were added.
 */
#include "engine/canvas/canvas_painter.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace Quarn {

namespace {

/// Covers smaller than this on either side, in canvas units, are not worth the cuts they make.
constexpr float SmallestCover = 32.0f;
/// Kept clear of a cover's edge, in pixels, where filtering may take in a texel beyond the opaque part.
constexpr float CoverMargin = 2.0f;

bool Near(float a, float b) { return std::abs(a - b) <= 0.01f; }

}  // namespace

const CanvasDrawing& CanvasPainter::Paint(Canvas& canvas, std::span<const Rect> coveredLater) {
    _drawing.camera = canvas.GetCamera();
    _drawing.overlay = canvas.IsOverlay();
    _drawing.sortingOrder = canvas.SortingOrder();
    const Matrix4& localToWorld = canvas.GetNode()->LocalToWorld();
    // The exchange stores the new matrix and returns the old one for the comparison.
    const bool moved = std::exchange(_drawing.localToWorld, localToWorld) != localToWorld;
    // The front of _covers still holds what was passed in last time, so this has to come before
    // the list is refilled.
    const bool uncovered = !std::ranges::equal(std::span(_covers).first(_coveredLaterCount), coveredLater);
    // UpdateStrokes stands first so that it runs on every call. Behind `moved` it could be
    // skipped, and the rebuild would use old strokes. Camera, overlay and sorting order are
    // already set, so they are current even when the rest is reused.
    if (!UpdateStrokes(canvas) && !moved && !uncovered) return _drawing;

    const Matrix4 worldToCanvas = canvas.GetNode()->WorldToLocal();
    _covers.assign(coveredLater.begin(), coveredLater.end());
    _coveredLaterCount = coveredLater.size();
    _coversBefore.resize(_strokes.size());
    // Turns pixels into canvas units: at a scale factor of 2 the margin is 1 unit. The lower limit
    // prevents a division by zero.
    const float margin = CoverMargin / std::max(canvas.ScaleFactor(), 1e-3f);
    for (size_t i = _strokes.size(); i-- > 0;) {
        // Noted before the stroke's own covers are added, so that it does not hide itself. With
        // one cover from outside and two from the front stroke, that stroke sees 1 and the next
        // one sees 3.
        _coversBefore[i] = _covers.size();
        FindCovers(_strokes[i], worldToCanvas * _strokes[i].localToWorld, margin);
    }

    _batcher.Begin(_drawing);
    for (size_t i = 0; i < _strokes.size(); ++i) {
        const Stroke& stroke = _strokes[i];
        // The span points into _covers, which must not grow during this loop.
        _batcher.Add(*stroke.mesh, worldToCanvas * stroke.localToWorld, stroke.alpha, stroke.state,
                     std::span(_covers).first(_coversBefore[i]));
    }
    _batcher.End();
    return _drawing;
}

void CanvasPainter::FindCovers(const Stroke& stroke, const Matrix4& toCanvas, float margin) {
    // Without a known opaque part, or with any fading, the stroke hides nothing.
    if (!stroke.opaqueUv || stroke.alpha < 1.0f) return;
    const VertexList& mesh = *stroke.mesh;
    _positions.clear();
    for (const UIVertex& vertex : mesh.vertices) _positions.emplace_back(toCanvas * Vector4(vertex.position, 1.0f));
    for (size_t at = 0; at + 2 < mesh.indices.size();) {
        const std::optional<CanvasQuad> quad = FindQuad(mesh.indices, at, _positions);
        if (!quad) {
            at += 3;
            continue;
        }
        at += 6;
        const auto corner = [&](int i) -> const UIVertex& { return mesh.vertices[quad->corners[i]]; };
        if (std::ranges::any_of(quad->corners, [&](uint32_t i) { return mesh.vertices[i].color.a != 255; })) continue;
        // Texture coordinates that run along the sides, as an image's do, tell which part of the quad is opaque.
        const Vector2 low(corner(0).uv.x, corner(0).uv.y);
        const Vector2 high(corner(3).uv.x, corner(3).uv.y);
        // Mirrored images pass, as `low` may be greater than `high`. Equal values are refused
        // because `place` divides by the difference.
        if (corner(2).uv.x != low.x || corner(1).uv.x != high.x || corner(1).uv.y != low.y ||
            corner(2).uv.y != high.y || low.x == high.x || low.y == high.y) {
            continue;
        }
        const Rect uv = Rect::FromMinMax(glm::min(low, high), glm::max(low, high));
        const Rect opaque = uv.Intersection(*stroke.opaqueUv);
        if (opaque.width <= 0.0f || opaque.height <= 0.0f) continue;
        // Maps a texture coordinate to the canvas. On a quad 200 units wide with u from 0 to 1, an
        // opaque part from 0.25 to 0.75 covers 50 to 150. With u mirrored the two ends come out
        // swapped, which the min and max below put right.
        const auto place = [&](Vector2 point) {
            return quad->area.Min() + (point - low) / (high - low) * quad->area.Size();
        };
        const Vector2 from = place(opaque.Min());
        const Vector2 to = place(opaque.Max());
        Rect area = Rect::FromMinMax(glm::min(from, to), glm::max(from, to));
        if (stroke.state.clip) area = area.Intersection(*stroke.state.clip);
        if (area.width > 0.0f && area.height > 0.0f) _pieces.push_back(area);
    }
    // The slices of a panel cover one rectangle together.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < _pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < _pieces.size() && !merged; ++j) {
                const Rect& a = _pieces[i];
                const Rect& b = _pieces[j];
                const bool besides = Near(a.YMin(), b.YMin()) && Near(a.YMax(), b.YMax()) &&
                                     (Near(a.XMax(), b.XMin()) || Near(b.XMax(), a.XMin()));
                const bool above = Near(a.XMin(), b.XMin()) && Near(a.XMax(), b.XMax()) &&
                                   (Near(a.YMax(), b.YMin()) || Near(b.YMax(), a.YMin()));
                if (!besides && !above) continue;
                _pieces[i] = Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
                _pieces.erase(_pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    for (const Rect& piece : _pieces) {
        // The margin comes off after joining, since gaps between the slices would keep them from
        // touching. With a margin of 2, a side of 36 leaves 32 and is kept, while 35 leaves 31 and
        // is not.
        const Rect area = Rect::FromMinMax(piece.Min() + margin, piece.Max() - margin);
        if (area.width >= SmallestCover && area.height >= SmallestCover) _covers.push_back(area);
    }
    // Pieces are appended above without clearing first, so the list must be left empty for the
    // next stroke.
    _pieces.clear();
}

bool CanvasPainter::UpdateStrokes(Canvas& canvas) {
    size_t count = 0;
    bool changed = false;
    for (const CanvasItem& item : canvas.Items()) {
        Graphic* graphic = item.component->AsGraphic();
        if (!graphic || item.state.alpha <= 0.0f || graphic->Alpha() <= 0.0f) continue;
        Guarded([&] {
            // A mesh can change behind the same pointer, which is why its stamp is compared too.
            // The braces evaluate in order, so the stamp is read after the call to Mesh.
            const Stroke stroke{&graphic->Mesh(),
                                graphic->MeshStamp(),
                                graphic->GetNode()->LocalToWorld(),
                                item.state.alpha,
                                {graphic->GetMaterial(), graphic->MainTexture(), item.state.clip},
                                graphic->OpaqueUv()};
            if (count == _strokes.size()) _strokes.emplace_back();
            // Strokes are compared by position, so a new order counts as a change. A slot just
            // added has a null mesh and always differs. The count moves on only once the stroke is
            // complete.
            if (Stroke& known = _strokes[count++]; known != stroke) {
                known = stroke;
                changed = true;
            }
        });
    }
    // Catches graphics lost from the end: if five strokes become four, the first four may all be
    // equal.
    changed = changed || count != _strokes.size();
    _strokes.resize(count);
    return changed;
}

}  // namespace Quarn
