#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/vertex_list.h"
#include "engine/render/canvas_drawing.h"

namespace Quarn {

/// How a mesh is drawn. Meshes that agree in all of it can share a draw call.
struct DrawState {
    Ref<Material> material;
    Ref<Texture> texture;
    std::optional<Rect> clip;

    bool operator==(const DrawState&) const = default;
};

/// Merges the meshes of a canvas into few draw calls. A mesh may be drawn earlier than its turn when it overlaps
/// nothing that it would then lie under, so alternating images and labels cost two calls, not one each.
class CanvasBatcher {
public:
    void Begin(CanvasDrawing& drawing);
    /// Meshes come back to front. One that lies wholly outside its clip rectangle is dropped.
    void Add(const VertexList& mesh, const Matrix4& toCanvas, float alpha, DrawState state);
    void End();

private:
    struct Batch {
        DrawState state;
        std::vector<Rect> areas;
        std::vector<uint32_t> indices;
    };

    Batch& BatchFor(const DrawState& state, const Rect& area);

    CanvasDrawing* _drawing = nullptr;
    std::vector<Batch> _batches;  ///< Those past `_batchCount` are kept for their buffers.
    size_t _batchCount = 0;
};

}  // namespace Quarn
