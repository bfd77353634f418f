#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Quarn {
class Camera;
class Mesh;
class Node;
class Renderer;
}  // namespace Quarn

namespace Quarn::Corvane {

class Theme;
class ThemedAssetType;

/// What a preview of track pieces is drawn with: the theme whose art it shows, and the camera to draw for (none: all).
struct PreviewDrawProperties {
    Ref<Theme> CurrentTheme;
    Ref<Camera> Camera;

    /// Draws the theme's piece of that kind at `parent`, for this frame. The variant wraps round the pieces, and one
    /// below 0 is the first. False without a theme, a piece, or with an empty entry.
    bool DrawAssetVariant(const ThemedAssetType* type, const Node* parent, int variant) const;
    bool DrawAsset(const ThemedAssetType* type, const Node* parent) const { return DrawAssetVariant(type, parent, 0); }
};

/// Draws the meshes of a template for one frame without making anything: the next frame draws them no more.
namespace RenderHelpers {

/// Every mesh below the template, itself included and inactive ones too, as it would stand if its root stood at
/// `origin`, moved by `offset`, scaled, and turned by `rotation` about the moved origin. A null camera draws for all.
void RenderTemplate(const Camera* camera, const Node* templateRoot, const Node& origin, Vector3 offset,
                    Quaternion rotation, Vector3 scale);
void RenderTemplate(const Node* templateRoot, const Node& origin);
void RenderMeshInTemplate(const Camera* camera, const Renderer& renderer, const Node& templateRoot, const Node& origin,
                          Vector3 offset, Quaternion rotation, Vector3 scale = Vector3(1));
void RenderMeshInTemplate(const Camera* camera, const Renderer& renderer, const Node& templateRoot, const Node& origin,
                          Vector3 offset);
/// Each part of the mesh that has a material, with the renderer's layer.
void RenderMesh(const Camera* camera, const Renderer& renderer, const Matrix4& localToWorld);
/// That of a mesh renderer, skinned or not; null for other renderers.
Mesh* GetMesh(const Renderer& renderer);

}  // namespace RenderHelpers

namespace DebugUtils {

using LineDrawFunc = std::function<void(Vector3 from, Vector3 to)>;

/// `segments` points of f from tmin to tmax, both included, joined by lines; nothing for fewer than 2.
void DrawFunction(const std::function<Vector3(float)>& f, float tmin, float tmax, int segments,
                  const LineDrawFunc& drawFunc);
/// The names from the root down to `t`, a line each, indented by one space a level; empty for none.
std::string FormattedTransformHierarchyString(const Node* t);

}  // namespace DebugUtils

namespace MTRandomGenTest {

/// Whether a generator rebuilt from the seed and draw count of another, after 10000 draws, draws the same next 100.
std::string TestIncrement();

}  // namespace MTRandomGenTest

}  // namespace Quarn::Corvane
