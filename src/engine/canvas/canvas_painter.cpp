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

bool Within(const Rect& inner, const Rect& outer) {
    constexpr float Slack = 1e-5f;
    return inner.XMin() >= outer.XMin() - Slack && inner.YMin() >= outer.YMin() - Slack &&
           inner.XMax() <= outer.XMax() + Slack && inner.YMax() <= outer.YMax() + Slack;
}

}  // namespace

const CanvasDrawing& CanvasPainter::Paint(Canvas& canvas, std::span<const Rect> coveredLater) {
    _drawing.camera = canvas.GetCamera();
    _drawing.overlay = canvas.IsOverlay();
    _drawing.sortingOrder = canvas.SortingOrder();
    const Matrix4& localToWorld = canvas.GetNode()->LocalToWorld();
    const bool moved = std::exchange(_drawing.localToWorld, localToWorld) != localToWorld;
    const bool uncovered = !std::ranges::equal(std::span(_covers).first(_coveredLaterCount), coveredLater);
    if (!UpdateStrokes(canvas) && !moved && !uncovered) return _drawing;

    const Matrix4 worldToCanvas = canvas.GetNode()->WorldToLocal();
    _covers.assign(coveredLater.begin(), coveredLater.end());
    _coveredLaterCount = coveredLater.size();
    _coversBefore.resize(_strokes.size());
    const float margin = CoverMargin / std::max(canvas.ScaleFactor(), 1e-3f);
    for (size_t i = _strokes.size(); i-- > 0;) {
        _coversBefore[i] = _covers.size();
        FindCovers(_strokes[i], worldToCanvas * _strokes[i].localToWorld, margin);
    }

    _batcher.Begin(_drawing);
    for (size_t i = 0; i < _strokes.size(); ++i) {
        const Stroke& stroke = _strokes[i];
        _batcher.Add(*stroke.mesh, worldToCanvas * stroke.localToWorld, stroke.alpha, stroke.state,
                     std::span(_covers).first(_coversBefore[i]));
    }
    _batcher.End();
    return _drawing;
}

void CanvasPainter::FindCovers(const Stroke& stroke, const Matrix4& toCanvas, float margin) {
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
        Vector2 uvMin(Math::Infinity);
        Vector2 uvMax(-Math::Infinity);
        bool opaque = true;
        for (const uint32_t corner : quad->corners) {
            const UIVertex& vertex = mesh.vertices[corner];
            opaque = opaque && vertex.color.a == 255;
            uvMin = glm::min(uvMin, vertex.uv);
            uvMax = glm::max(uvMax, vertex.uv);
        }
        if (!opaque || !Within(Rect::FromMinMax(uvMin, uvMax), *stroke.opaqueUv)) continue;
        Rect area = quad->area;
        if (stroke.state.clip) area = area.Intersection(*stroke.state.clip);
        area = Rect::FromMinMax(area.Min() + margin, area.Max() - margin);
        if (area.width >= SmallestCover && area.height >= SmallestCover) _covers.push_back(area);
    }
}

bool CanvasPainter::UpdateStrokes(Canvas& canvas) {
    size_t count = 0;
    bool changed = false;
    for (const CanvasItem& item : canvas.Items()) {
        Graphic* graphic = item.component->AsGraphic();
        if (!graphic || item.state.alpha <= 0.0f || graphic->Alpha() <= 0.0f) continue;
        Guarded([&] {
            const Stroke stroke{&graphic->Mesh(),
                                graphic->MeshStamp(),
                                graphic->GetNode()->LocalToWorld(),
                                item.state.alpha,
                                {graphic->GetMaterial(), graphic->MainTexture(), item.state.clip},
                                graphic->OpaqueUv()};
            if (count == _strokes.size()) _strokes.emplace_back();
            if (Stroke& known = _strokes[count++]; known != stroke) {
                known = stroke;
                changed = true;
            }
        });
    }
    changed = changed || count != _strokes.size();
    _strokes.resize(count);
    return changed;
}

}  // namespace Quarn
