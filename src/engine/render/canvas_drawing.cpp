/*
 * Lists every living CanvasDrawing and turns each one's batches into queue items. Submit uploads
 * the geometry if it is stale, places one item, then refills and adds it per batch.
 */
#include "engine/render/canvas_drawing.h"

#include "engine/core/services.h"
#include "engine/render/draw_queue.h"

namespace Quarn {
namespace {

struct LiveDrawings {
    std::vector<CanvasDrawing*> list;
};

}  // namespace

CanvasDrawing::CanvasDrawing() { Service<LiveDrawings>().list.push_back(this); }

CanvasDrawing::~CanvasDrawing() {
    if (auto* drawings = FindService<LiveDrawings>()) std::erase(drawings->list, this);
}

std::span<CanvasDrawing* const> CanvasDrawing::All() { return Service<LiveDrawings>().list; }

void CanvasDrawing::Submit(DrawQueue& queue) {
    // A hidden drawing returns before the upload, so its edits wait until it is shown.
    if (!visible || batches.empty()) return;
    if (!_geometry.IsCurrent()) _geometry.Upload(vertices, indices);

    DrawItem item{.geometry = &_geometry, .sortingOrder = sortingOrder, .isCanvas = true};
    queue.Place(item, localToWorld);
    for (const Batch& batch : batches) {
        if (!batch.material) continue;
        item.material = batch.material;
        item.texture = batch.texture;
        item.firstIndex = batch.firstIndex;
        item.indexCount = batch.indexCount;
        // The item is reused, so the previous batch's clip must go.
        item.clip.reset();
        if (batch.clip) item.clip = queue.ToPixels(*batch.clip, localToWorld);
        // Batches share one centre and thus one depth, which leaves their order to the sequence of
        // adding.
        queue.Add(item, Vector3(localToWorld[3]));
    }
}

}  // namespace Quarn
