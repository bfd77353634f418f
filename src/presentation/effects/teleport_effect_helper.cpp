/*
 * Swaps the materials on a list of renderers while remembering what they replaced, and slides a
 * texture between colour bands. AssignMaterialToAll builds its record through ReassignMaterial,
 * and AssignMaterials later needs that record with the same renderers in the same order.
 * ColorBands first collects materials, then reads and writes their common offset along one axis.
 */
#include "presentation/effects/teleport_effect_helper.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/quality/shader_constants.h"

namespace Quarn::Corvane {
namespace TeleportEffectHelper {

Materials AssignMaterialToAll(const Renderers& renderers, Material* material) {
    Materials previous;
    for (const auto& renderer : renderers) {
        const bool isSolid = dynamic_cast<MeshRenderer*>(renderer.Get());
        // A renderer that is null or no MeshRenderer still gets an empty entry, which keeps the
        // indexes of both lists aligned for AssignMaterials.
        previous.push_back(isSolid ? ReassignMaterial(*renderer, {material}) : Slots());
    }
    return previous;
}

void AssignMaterials(const Renderers& renderers, const Materials& materials) {
    if (renderers.size() != materials.size()) return;
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (!renderers[i]) continue;
        std::vector<Material*> slots = renderers[i]->SharedMaterials();
        for (size_t slot = 0; slot < std::min(slots.size(), materials[i].size()); ++slot) {
            if (materials[i][slot]) slots[slot] = materials[i][slot];
        }
        renderers[i]->SetSharedMaterials(slots);
    }
}

Slots ReassignMaterial(Renderer& renderer, const Slots& materials) {
    // Also keeps size() - 1 below from wrapping round on an empty list.
    if (materials.empty()) return {};
    std::vector<Material*> slots = renderer.SharedMaterials();
    Slots previous(slots.size());
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        Material* wanted = materials[std::min(slot, materials.size() - 1)];
        // With T wanted, slots [A, T] become [T, T] and previous is [A, null]. AssignMaterials
        // skips the null, which leaves T where it was from the start.
        if (slots[slot] != wanted) previous[slot] = std::exchange(slots[slot], wanted);
    }
    renderer.SetSharedMaterials(slots);
    return previous;
}

void SetEnabled(const Renderers& renderers, bool enabled) {
    for (const auto& renderer : renderers) {
        if (renderer) renderer->SetEnabled(enabled);
    }
}

}  // namespace TeleportEffectHelper

float ColorBands::OffsetOtherThan(float currentOffset, int drawnBand, int colorCount) {
    // Also guards the modulo below, whose divisor would be 0 for one colour.
    if (colorCount <= 1) return 0.0f;
    const float band = 1.0f / static_cast<float>(colorCount);
    const float drawn = band * static_cast<float>(drawnBand);
    if (!Math::Approximately(drawn, currentOffset)) return drawn;
    // With 4 colours, drawing band 2 while at 0.5 gives 3 % 3, so band 0; drawing band 3 while at
    // 0.75 gives 4 % 3, so band 1 at 0.25.
    return band * static_cast<float>((drawnBand + 1) % (colorCount - 1));
}

void ColorBands::Collect(const TeleportEffectHelper::Renderers& board, const TeleportEffectHelper::Renderers& effect,
                         bool offsetInXAxis) {
    _axis = offsetInXAxis ? 0 : 1;
    _affectedMaterials.clear();
    for (const auto* renderers : {&board, &effect}) {
        for (const auto& renderer : *renderers) {
            if (renderer) _affectedMaterials.emplace_back(renderer->OwnMaterial());
        }
    }
}

float ColorBands::Offset() const {
    if (_affectedMaterials.empty() || !_affectedMaterials.front()) return 0.0f;
    // SetOffset writes one value to all of them, so the first speaks for the rest.
    return _affectedMaterials.front()->GetTextureOffset()[_axis];
}

void ColorBands::SetOffset(float offset) {
    Vector2 along(0.0f);
    along[_axis] = offset;
    for (const auto& material : _affectedMaterials) {
        if (material) material->SetTextureOffset(ShaderConstants::_MainTex, along);
    }
}

}  // namespace Quarn::Corvane
