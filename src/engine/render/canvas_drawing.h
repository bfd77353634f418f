#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/gpu_geometry.h"

namespace Quarn {

class Camera;
class DrawQueue;
class Material;
class Texture;

/// A vertex of the interface, of a particle or of a trail. The comments name the shader's inputs.
struct FlatVertex {
    Vector3 position{0};  ///< aPosition
    Color32 color;        ///< aColor: sRGB, straight alpha.
    Vector2 uv{0};        ///< aUv
    Vector4 extra{0};     ///< `layout(location = 3) in vec4`, for the shader's own use.
    Color32 color2;       ///< `layout(location = 4) in vec4`, likewise.
};

/// Triangles that a canvas keeps from frame to frame. They are drawn for as long as this object lives.
class CanvasDrawing {
public:
    /// One draw call.
    struct Batch {
        Ref<Material> material;
        Ref<Texture> texture;  ///< Replaces the material's _MainTex, when set.
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        std::optional<Rect> clip;  ///< In the space of the vertices.
    };

    CanvasDrawing();
    ~CanvasDrawing();
    CanvasDrawing(const CanvasDrawing&) = delete;
    CanvasDrawing& operator=(const CanvasDrawing&) = delete;

    /// Call after editing `vertices` or `indices`; nothing is uploaded otherwise.
    void Changed() { _geometry.Invalidate(); }
    /// Adds its batches to the queue.
    void Submit(DrawQueue& queue);

    static std::span<CanvasDrawing* const> All();

    std::vector<FlatVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;

    bool visible = true;
    /// An overlay is drawn after all cameras; its world is the screen in pixels, from the lower left.
    bool overlay = false;
    Ref<Camera> camera;       ///< The one camera that draws it, among its transparent objects.
    Matrix4 localToWorld{1};  ///< Reaches the shader as ModelRows() (mesh.glsl) or aModelRows.
    int sortingOrder = 0;     ///< Lowest first; within one order, farthest first.

private:
    GpuGeometry _geometry;
};

}  // namespace Quarn
