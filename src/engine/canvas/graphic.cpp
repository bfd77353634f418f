/*
 * Keeps a graphic's mesh and material up to date lazily. Setters just mark things stale: a mesh
 * stamp of 0 makes the next Mesh call rebuild, and a dirty material is queued once with the
 * CanvasSystem, which calls back RunMaterialUpdate.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas_system.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

struct MeshCounter {
    uint64_t built = 0;
};

}  // namespace

QUARN_DESCRIBE(Graphic) {
    QUARN_FIELD(_color);
    QUARN_FIELD(_material);
    QUARN_FIELD(_raycastTarget);
    QUARN_METHOD(SetColor);
    QUARN_METHOD(SetAlpha);
}

void Graphic::SetColor(Color color) { SetMeshInput(_color, color); }
void Graphic::SetAlpha(float alpha) { SetMeshInput(_color.a, alpha); }

Material* Graphic::GetMaterial() {
    if (_material) return _material;
    if (!_defaultMaterial) _defaultMaterial = Resources::Load<Material>(DefaultMaterialId());
    return _defaultMaterial;
}

void Graphic::SetMaterial(Material* material) {
    _material = material;
    SetMaterialDirty();
}

void Graphic::SetMaterialDirty() {
    // The order of the tests matters: a disabled graphic returns before its flag is set, so the
    // call from OnEnable can still queue it later.
    if (!IsActiveAndEnabled() || std::exchange(_materialIsDirty, true)) return;
    Service<CanvasSystem>().QueueMaterialUpdate(this);
}

void Graphic::RunMaterialUpdate() {
    // Clearing the flag first lets UpdateMaterial queue another update.
    _materialIsDirty = false;
    if (IsActiveAndEnabled()) UpdateMaterial();
}

const VertexList& Graphic::Mesh() {
    const Rect rect = GetRectTransform()->GetRect();
    if (_meshStamp != 0 && rect == _meshRect) return _mesh;

    _meshRect = rect;
    // The counter is shared by all graphics and raised before use, so stamps start at 1 and 0
    // stays free to mean out of date.
    _meshStamp = ++Service<MeshCounter>().built;
    _mesh.Clear();
    PopulateMesh(_mesh);
    for (Component* component : GetNode()->Components()) {
        if (!component->IsActiveAndEnabled() || !component->GetType().IsA(MeshModifier::StaticType())) continue;
        // Tested for each modifier, so none is handed an empty mesh, even if the one before it
        // removed everything.
        if (!_mesh.vertices.empty()) static_cast<MeshModifier*>(component)->ModifyMesh(_mesh);
    }
    FinishMesh(_mesh);
    return _mesh;
}

void Graphic::PopulateMesh(VertexList& mesh) { mesh.AddQuad(GetRectTransform()->GetRect(), GetColor(), {0, 0, 1, 1}); }

void Graphic::OnEnable() {
    UIComponent::OnEnable();
    SetVerticesDirty();
    SetMaterialDirty();
}

QUARN_DESCRIBE(MeshModifier) {}

void MeshModifier::SetVerticesDirty() const {
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace Quarn
