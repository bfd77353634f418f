/*
 * Draws the meshes of a template at another node's place without creating copies of its nodes, and
 * holds a few debugging helpers. A themed asset is picked by variant, its renderers are gathered,
 * each gets a matrix that carries it from the template to the target, and each part of its mesh is
 * drawn with its material. The helpers turn a function into line segments, print a node's ancestry
 * and check that a random generator can be resumed from its saved state.
 */
#include "debug/previewer/preview_rendering.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "foundation/math/random.h"
#include "runner/world/theme/theme.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

bool PreviewDrawProperties::DrawAssetVariant(const ThemedAssetType* type, const Node* parent, int variant) const {
    if (!CurrentTheme || !parent) return false;
    const ThemedAssets assets = CurrentTheme->RequestAssets(type);
    if (assets.empty()) return false;
    // Variants wrap around: with 3 assets, 5 picks index 2. Negative ones become 0 before the
    // cast, which would otherwise turn them into huge numbers.
    const ThemedAsset* asset = assets[static_cast<size_t>(std::max(0, variant)) % assets.size()];
    if (!asset) return false;
    RenderHelpers::RenderTemplate(Camera, asset->GetNode(), *parent, Vector3(0), Math::Identity, Vector3(1));
    return true;
}

namespace RenderHelpers {

void RenderTemplate(const Camera* camera, const Node* templateRoot, const Node& origin, Vector3 offset,
                    Quaternion rotation, Vector3 scale) {
    if (!templateRoot) return;
    const std::vector<MeshRenderer*> renderers = templateRoot->GetComponentsInChildren<MeshRenderer>(true);
    // The plain ones first, then the skinned.
    for (const bool skinned : {false, true}) {
        for (const MeshRenderer* renderer : renderers) {
            // Each renderer passes this test in exactly one of the two rounds, so none is drawn
            // twice.
            if ((dynamic_cast<const SkinnedMeshRenderer*>(renderer) != nullptr) != skinned) continue;
            RenderMeshInTemplate(camera, *renderer, *templateRoot, origin, offset, rotation, scale);
        }
    }
}

void RenderTemplate(const Node* templateRoot, const Node& origin) {
    RenderTemplate(nullptr, templateRoot, origin, Vector3(0), Math::Identity, Vector3(1));
}

void RenderMeshInTemplate(const Camera* camera, const Renderer& renderer, const Node& templateRoot, const Node& origin,
                          Vector3 offset, Quaternion rotation, Vector3 scale) {
    const Vector3 pivot = origin.Position() + offset;
    // Read from right to left: the mesh goes into the template root's space, which cancels the
    // template's own place in the world, then is scaled, moved by offset, placed by origin and
    // rotated about pivot. With an unrotated, unscaled origin at (10,0,0), offset (0,2,0), scale 2
    // and a quarter turn about z, the template point (1,0,0) becomes (2,0,0), (2,2,0), (12,2,0)
    // and finally (10,4,0).
    const Matrix4 matrix = glm::translate(Matrix4(1), pivot) * glm::mat4_cast(rotation) *
                           glm::translate(Matrix4(1), -pivot) * origin.LocalToWorld() *
                           glm::translate(Matrix4(1), offset) * glm::scale(Matrix4(1), scale) *
                           templateRoot.WorldToLocal() * renderer.GetNode()->LocalToWorld();
    RenderMesh(camera, renderer, matrix);
}

void RenderMeshInTemplate(const Camera* camera, const Renderer& renderer, const Node& templateRoot, const Node& origin,
                          Vector3 offset) {
    RenderMeshInTemplate(camera, renderer, templateRoot, origin, offset, Math::Identity, Vector3(1));
}

void RenderMesh(const Camera* camera, const Renderer& renderer, const Matrix4& localToWorld) {
    Mesh* mesh = GetMesh(renderer);
    if (!mesh) return;
    const std::vector<Material*> materials = renderer.SharedMaterials();
    // Materials pair with submeshes by index, and what has no partner is left out: 3 materials on
    // 2 submeshes draw 2 parts. An empty material slot skips its part.
    const int parts = std::min(static_cast<int>(materials.size()), mesh->SubMeshCount());
    for (int part = 0; part < parts; ++part) {
        if (materials[part]) {
            Graphics::DrawMesh(*mesh, part, *materials[part], localToWorld, renderer.GetNode()->Layer(), camera);
        }
    }
}

Mesh* GetMesh(const Renderer& renderer) {
    const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer);
    // Other kinds of renderer give null, which RenderMesh takes as nothing to draw.
    return meshRenderer ? meshRenderer->SharedMesh() : nullptr;
}

}  // namespace RenderHelpers

namespace DebugUtils {

void DrawFunction(const std::function<Vector3(float)>& f, float tmin, float tmax, int segments,
                  const LineDrawFunc& drawFunc) {
    // segments counts points, not lines: 5 points from 0 to 1 lie at 0, 0.25, 0.5, 0.75 and 1 and
    // make 4 lines. A single point would divide by zero below.
    if (segments <= 1) return;
    const auto at = [&](int i) {
        return f(tmin + (tmax - tmin) * static_cast<float>(i) / static_cast<float>(segments - 1));
    };
    // Inner points are computed twice, as the end of one line and the start of the next, so f
    // should return the same value for the same input.
    for (int i = 1; i < segments; ++i) drawFunc(at(i - 1), at(i));
}

std::string FormattedTransformHierarchyString(const Node* t) {
    std::vector<const std::string*> names;
    // The walk goes from the node up to its root, hence the reversal. Each level is then indented
    // by one more space, and a null node gives an empty text.
    for (const Node* node = t; node; node = node->Parent()) names.push_back(&node->Name());
    std::ranges::reverse(names);
    std::string text;
    for (size_t depth = 0; depth < names.size(); ++depth) text += std::string(depth, ' ') + *names[depth] + "\n";
    return text;
}

}  // namespace DebugUtils

namespace MTRandomGenTest {

std::string TestIncrement() {
    MTRandomGen first(123554, 0);
    for (int i = 0; i < 10000; ++i) first.NextUint();
    // The seed and increment must be read here, before first draws again, so that both generators
    // start from the same point. The 100 draws that follow have to agree pair by pair.
    MTRandomGen second(first.Seed(), first.SeedIncrement());
    std::string failures;
    for (int i = 0; i < 100; ++i) {
        const uint32_t a = first.NextUint();
        const uint32_t b = second.NextUint();
        // Numbered by the draws made before it, so the first compared pair is 10000.
        if (a != b) failures += fmt::format(" Increment: {} {}/{} FAIL\n", 10000 + i, a, b);
    }
    return failures.empty() ? "MTRandomGenTest.TestIncrement: SUCCESS"
                            : "MTRandomGenTest.TestIncrement: FAILED\n" + failures;
}

}  // namespace MTRandomGenTest

}  // namespace Quarn::Corvane
