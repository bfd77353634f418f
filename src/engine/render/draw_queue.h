#pragma once

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu_geometry.h"
#include "engine/render/shader_program.h"

namespace Quarn {

class Material;
class Texture;
struct FrameStats;

/// One point of view, and the pixels that it fills.
struct View {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Matrix4 projection{1};
    Rect pixels;
    bool seesWorld = false;  ///< With the fog, bend and light of `RenderSettings`, rather than a lamp of its own.

    bool IsOrthographic() const { return projection[3][3] != 0; }
    /// The direction in which it sees a point that is given relative to `position`; of any length.
    Vector3 Towards(Vector3 point) const { return IsOrthographic() ? rotation * Math::Forward : point; }
    /// Takes positions relative to `position`.
    Matrix4 ViewProjection() const;
};

/// One run of triangles with one material.
struct DrawItem {
    const GpuGeometry* geometry = nullptr;
    const Material* material = nullptr;
    Texture* texture = nullptr;  ///< Replaces the material's _MainTex.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int sortingOrder = 0;
    bool isCanvas = false;     ///< Joins the transparent queue whatever its material, so its batches stay in order.
    std::optional<Rect> clip;  ///< Pixels.

    // Filled in by the queue.
    MatrixRows model;
    bool mirrored = false;
    uint32_t firstBone = 0;
    uint32_t boneCount = 0;
    int queue = 0;
    float depth = 0;
    uint32_t sequence = 0;
};

/// Clears depth, and colour if one is given, within the pixels of the bound framebuffer.
void ClearPixels(Rect pixels, std::optional<Color> color);

/// Gathers what one view sees, then sorts it, joins equal things into instanced draw calls and draws them.
class DrawQueue {
public:
    void Begin(const View& view);
    const View& GetView() const { return _view; }
    bool Sees(const Bounds& worldBounds, bool bent) const { return _frustum->Sees(worldBounds, bent); }
    /// The pixels that a rectangle in the xy plane of `localToWorld` covers.
    Rect ToPixels(Rect local, const Matrix4& localToWorld) const;

    /// Puts the item in the world, by its bones if there are any.
    void Place(DrawItem& item, const Matrix4& localToWorld, std::span<const Matrix4> bones = {});
    /// `center` is the point in the world that it is sorted by.
    void Add(const DrawItem& item, Vector3 center);
    /// Draws into the bound framebuffer. `depthToClear` holds pixels whose depth counts as cleared though it is not
    /// yet: they are cleared before the first draw that writes depth, and until then depth is not tested. Such a
    /// clear costs the software renderer a pass over the whole screen, and a view of canvases never needs it.
    void Draw(FrameStats& stats, std::optional<Rect>& depthToClear);

private:
    /// Neighbours in `_sorted` that are drawn with one call.
    struct Batch {
        const DrawItem* item;
        uint32_t firstInstance;
        uint32_t instanceCount;
    };

    void FormBatches();
    void UploadView();
    /// Null when the material's shader is broken.
    ShaderProgram* ApplyMaterial(const DrawItem& item, bool depthCleared) const;
    void DrawBatch(const Batch& batch, const ShaderProgram& program) const;

    View _view;
    Vector3 _forward{0, 0, 1};
    std::optional<Frustum> _frustum;
    std::vector<DrawItem> _items;
    std::vector<const DrawItem*> _sorted;
    std::vector<Batch> _batches;
    std::vector<MatrixRows> _instances;
    std::vector<MatrixRows> _bones;
    GlObject _instanceBuffer;
    GlObject _viewBuffer;
};

}  // namespace Quarn
