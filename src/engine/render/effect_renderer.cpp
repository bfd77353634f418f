/*
 * Makes triangles on the CPU for each view that can see them, uploads them and queues one draw.
 * AddDraws drives this: it culls, clears the shared lists, lets Build refill them and skips the
 * draw when no index was added.
 */
#include "engine/render/effect_renderer.h"

#include "engine/reflection/describe.h"
#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"

namespace Quarn {

QUARN_DESCRIBE(EffectRenderer) {}

void EffectRenderer::AddQuad(size_t first) {
    // With `first` = 4 this gives 4, 5, 7 and 4, 7, 6, which wind the same way.
    for (const size_t corner : {0, 1, 3, 0, 3, 2}) _indices.push_back(static_cast<uint32_t>(first + corner));
}

bool EffectRenderer::IsTeleport(Vector3 from, Vector3 to) const {
    constexpr float MaxFrameTravel = 60;
    // Scale can only raise the limit: 0.5 keeps it at 60, 2 makes it 120.
    return glm::distance(from, to) > MaxFrameTravel * std::max(Scale(), 1.0f);
}

Material* EffectRenderer::DefaultMaterial(int) const { return Resources::Load<Material>("materials/particles/plain"); }

bool EffectRenderer::AddDraws(DrawQueue& queue) {
    const Material* material = SharedMaterial();
    const Bounds bounds = WorldBounds();
    if (!queue.Sees(bounds, material->IsBent())) return false;

    _vertices.clear();
    _indices.clear();
    Build(queue.GetView());
    if (_indices.empty()) return false;
    _geometry.Upload(_vertices, _indices);

    DrawItem item{.geometry = &_geometry,
                  .material = material,
                  .indexCount = static_cast<uint32_t>(_indices.size()),
                  .sortingOrder = SortingOrder()};
    // Build's positions are relative to the viewer, so this translation puts them back in the
    // world.
    queue.Place(item, Math::TRS(queue.GetView().position, Math::Identity, Math::One));
    queue.Add(item, bounds.center);
    return true;
}

}  // namespace Quarn
