/*
 * Gives the renderers under this node their own copies of their materials, so that Displace can
 * shift them without writing to the originals. OnStart builds the copies, and each quality refresh
 * rebuilds them through the same CacheMaterials. The cache pairs a copy with its original, and
 * lookups go by the original's id.
 */
#include "presentation/effects/train_material_helper.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/quality/quality_features.h"
#include "presentation/quality/shader_constants.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TrainMaterialHelper) {}

void TrainMaterialHelper::OnStart() {
    DeviceQualityFeatureController::OnRefreshState().AddListener(this, &TrainMaterialHelper::CacheMaterials);
    CacheMaterials();
}

void TrainMaterialHelper::CacheMaterials() {
    DestroyMaterials();
    // The old pairs are kept for CopyOf, while the emptied cache makes sure that no lookup returns
    // an old copy.
    const std::vector<Copy> oldCopies = std::exchange(_materialCache, {});
    for (Renderer* renderer : GetComponentsInChildren<Renderer>()) {
        std::vector<Material*> materials = renderer->SharedMaterials();
        for (Material*& material : materials) material = CopyOf(material, oldCopies);
        renderer->SetSharedMaterials(materials);
    }
}

Material* TrainMaterialHelper::CopyOf(Material* source, const std::vector<Copy>& oldCopies) {
    if (!source) return nullptr;
    // After a refresh the renderers hold copies, but the lamps are still asked for by their original.
    const auto old = std::ranges::find(oldCopies, source, &Copy::material);
    // Say A was cloned as A1. On a refresh the renderer hands in A1, which leads back to A, so the
    // new pair is {A, A2} and not {A1, A2}.
    if (old != oldCopies.end() && old->source) source = old->source;
    // Renderers that share an original thus share one copy as well.
    if (Material* known = GetCachedMaterial(source->InstanceId())) return known;

    Material* copy = source->Clone();
    copy->SetName("[CACHED]" + source->Name());
    _materialCache.push_back({source, copy});
    return copy;
}

void TrainMaterialHelper::Displace(float position) {
    for (const Copy& copy : _materialCache) {
        if (copy.material) copy.material->SetFloat(ShaderConstants::_Displacement, position);
    }
}

Material* TrainMaterialHelper::GetCachedMaterial(int id) const {
    for (const Copy& copy : _materialCache) {
        if (copy.source && copy.source->InstanceId() == id) return copy.material;
    }
    return nullptr;
}

void TrainMaterialHelper::DestroyMaterials() {
    for (const Copy& copy : _materialCache) Destroy(copy.material);
}

}  // namespace Quarn::Corvane
