/*
 * Switches scene content by the features that `DeviceRatingSystem` reports. The controllers query
 * it in `UpdateState`, which their lifecycle callbacks run, and leave the effect to the hooks of
 * their subclasses. The low-poly swapper instead keeps a reference to the system and replaces the
 * mesh and materials of a renderer. It is also the one component here that listens to the refresh
 * event; the controllers look again only when a callback runs.
 */
#include "presentation/quality/quality_features.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Quarn::Corvane {
namespace {

// A type of its own sets this event apart from other `Event<>` objects when it is fetched through
// `Service`.
struct QualityRefresh {
    Event<> event;
};

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const auto& node : nodes) {
        if (node) node->SetActive(active);
    }
}

}  // namespace

QUARN_DESCRIBE(DeviceQualityFeatureController) { QUARN_FIELD(_toCheck); }

Event<>& DeviceQualityFeatureController::OnRefreshState() { return Service<QualityRefresh>().event; }

// Runs on create, enable and start, so the hooks must bear being called repeatedly with the same
// outcome. If `_toCheck` holds no flag, `HasFeature` is false and the feature is disabled.
void DeviceQualityFeatureController::UpdateState() {
    const auto* rating = SystemProvider::GetSystem<DeviceRatingSystem>();
    if (!rating) return;
    if (rating->HasFeature(_toCheck)) {
        EnableFeature();
    } else {
        DisableFeature();
    }
}

QUARN_DESCRIBE(QualitySceneObjectToggler) {}

QUARN_DESCRIBE(AdvancedQualitySceneObjectToggler) {
    QUARN_FIELD(_activeObjectsWhenEnabled);
    QUARN_FIELD(_activeObjectsWhenDisabled);
}

// A node in both lists ends up as `enabled` says, because the second call overrides the first.
void AdvancedQualitySceneObjectToggler::Toggle(bool enabled) {
    SetAllActive(_activeObjectsWhenDisabled, !enabled);
    SetAllActive(_activeObjectsWhenEnabled, enabled);
}

QUARN_DESCRIBE(QualityAnimatorToggler) {}

void QualityAnimatorToggler::Toggle(bool enabled) {
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(enabled);
}

QUARN_DESCRIBE(DeviceQualityMultiFeatureController) { QUARN_FIELD(_toCheck); }

void DeviceQualityMultiFeatureController::UpdateState() {
    const auto* rating = SystemProvider::GetSystem<DeviceRatingSystem>();
    if (!rating) return;
    std::vector<Features> available;
    std::vector<Features> lacking;
    // Each entry is tested alone. One that combines several flags counts as available as soon as
    // the device has one of them.
    for (const Features feature : _toCheck) (rating->HasFeature(feature) ? available : lacking).push_back(feature);
    if (!available.empty()) EnableFeatures(available);
    if (!lacking.empty()) DisableFeatures(lacking);
}

// The rating system and the cached assets are not described, as they are filled in at run time.
QUARN_DESCRIBE(DeviceQualityLowPolySwapper) {
    QUARN_FIELD(_meshRenderer);
    QUARN_FIELD(_replacementMesh);
    QUARN_FIELD(_replaceMaterials);
}

// The renderer and the rating system must be looked up before the first check, which warns and
// gives up without them.
void DeviceQualityLowPolySwapper::OnCreate() {
    EnsureMeshComponentsSet();
    _deviceRatingSystem = SystemProvider::GetSystem<DeviceRatingSystem>();
    ForceMeshQualityChange();
    DeviceQualityFeatureController::OnRefreshState().AddListener(this,
                                                                 &DeviceQualityLowPolySwapper::ForceMeshQualityChange);
}

// `SwapAssets` and `CacheHighQualityAssets` use the renderer unchecked, so it must be set before
// either is called.
void DeviceQualityLowPolySwapper::EnsureMeshComponentsSet() {
    if (!_meshRenderer) _meshRenderer = GetComponent<MeshRenderer>();
}

// Stops at the first thing missing, so a call logs one warning at most. The feature is tested
// last, so incomplete content is reported even on devices that keep the detailed mesh.
void DeviceQualityLowPolySwapper::ForceMeshQualityChange() {
    const auto warn = [this](std::string_view issue) {
        EngineLog::Warning({}, "PolySwapper Issue - {} - In {}", issue, Name());
    };
    if (!_meshRenderer) return warn("Missing _meshRenderer");
    if (!_replacementMesh) return warn("Missing _replacementMesh");
    if (_replaceMaterials.empty()) return warn("No _replaceMaterials found");
    if (!_deviceRatingSystem) return warn("Missing _deviceRatingSystem");
    if (!_deviceRatingSystem->HasFeature(Features::Environment_High_Poly)) Show(_replacementMesh, _replaceMaterials);
}

void DeviceQualityLowPolySwapper::SwapAssets() {
    if (_deviceRatingSystem->HasFeature(Features::Environment_High_Poly)) {
        Show(_cachedMesh, _cachedMaterials);
    } else {
        Show(_replacementMesh, _replaceMaterials);
    }
}

// Copies what the renderer shows at that moment, so it must run while the detailed assets are
// still on it. What is already cached is kept, and a later call cannot overwrite it with the
// replacement.
void DeviceQualityLowPolySwapper::CacheHighQualityAssets() {
    if (!_cachedMesh) _cachedMesh = _meshRenderer->SharedMesh();
    if (!_cachedMaterials.empty()) return;
    for (Material* material : _meshRenderer->SharedMaterials()) _cachedMaterials.emplace_back(material);
}

void DeviceQualityLowPolySwapper::Show(Mesh* mesh, const std::vector<Ref<Material>>& materials) {
    _meshRenderer->SetSharedMesh(mesh);
    _meshRenderer->SetSharedMaterials(materials);
}

}  // namespace Quarn::Corvane
