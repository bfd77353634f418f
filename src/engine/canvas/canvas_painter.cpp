#include "engine/canvas/canvas_painter.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace Quarn {

const CanvasDrawing& CanvasPainter::Paint(Canvas& canvas) {
    _drawing.camera = canvas.GetCamera();
    _drawing.overlay = canvas.IsOverlay();
    _drawing.sortingOrder = canvas.SortingOrder();
    const Matrix4& localToWorld = canvas.GetNode()->LocalToWorld();
    const bool moved = std::exchange(_drawing.localToWorld, localToWorld) != localToWorld;
    if (!UpdateStrokes(canvas) && !moved) return _drawing;

    const Matrix4 worldToCanvas = canvas.GetNode()->WorldToLocal();
    _batcher.Begin(_drawing);
    for (const Stroke& stroke : _strokes) {
        _batcher.Add(*stroke.mesh, worldToCanvas * stroke.localToWorld, stroke.alpha, stroke.state);
    }
    _batcher.End();
    return _drawing;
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
                                {graphic->GetMaterial(), graphic->MainTexture(), item.state.clip}};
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
