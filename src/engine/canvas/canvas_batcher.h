#pragma once

#include <array>
#include <optional>
#include <span>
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

/// Two triangles that fill a rectangle of the canvas, as images and letters are made of.
struct CanvasQuad {
    std::array<uint32_t, 4> corners;  ///< Vertices at the lower left, lower right, upper left and upper right.
    Rect area;
};

/// The two triangles from `first` on, when they fill an upright rectangle at these positions.
std::optional<CanvasQuad> FindQuad(std::span<const uint32_t> indices, size_t first, std::span<const Vector2> positions);

/// Merges the meshes of a canvas into few draw calls. A mesh may be drawn earlier than its turn when it overlaps
/// nothing that it would then lie under, so alternating images and labels cost two calls, not one each.
class CanvasBatcher {
public:
    void Begin(CanvasDrawing& drawing);
    /// Meshes come back to front. One that lies wholly outside its clip rectangle is dropped, and so is whatever of
    /// it lies under the rectangles that something opaque covers later in the frame.
    void Add(const VertexList& mesh, const Matrix4& toCanvas, float alpha, DrawState state,
             std::span<const Rect> coveredLater = {});
    void End();

private:
    struct Batch {
        DrawState state;
        std::vector<Rect> areas;
        std::vector<uint32_t> indices;
    };

    Batch& BatchFor(const DrawState& state, const Rect& area);
    /// Adds the mesh's triangles from `first` on, as far as they show, to the batch's indices.
    void AddShown(Batch& batch, std::span<const uint32_t> indices, uint32_t first, std::span<const Rect> covered);
    /// The parts of a quad's rectangle that no covered rectangle hides.
    void CutAway(Rect area, std::span<const Rect> covered);

    CanvasDrawing* _drawing = nullptr;
    std::vector<Batch> _batches;  ///< Those past `_batchCount` are kept for their buffers.
    size_t _batchCount = 0;
    std::vector<Vector2> _positions;  ///< Of the mesh being added, on the canvas.
    std::vector<Rect> _pieces;        ///< What shows of a quad.
};

}  // namespace Quarn
