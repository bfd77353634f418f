/*
 * Keeps the list of enabled renderers, picks a material for each sub-mesh and queues draws for the
 * sub-meshes that the queue sees. `Submit` calls `AddDraws`, which culls first and asks for
 * geometry and bone matrices only when something is visible. Skinned renderers put their own
 * bounds, pose and geometry into that same path, and bind their bones to nodes by name when first
 * needed.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/draw_queue.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources/content_reader.h"

namespace Quarn {
namespace {

struct EnabledRenderers {
    std::vector<Renderer*> list;
};

/// Passes over nodes that show a mesh, because a head's mesh and its bone may well have one name.
Node* FindBone(const Node& below, const std::string& name) {
    for (Node* child : below.Children()) {
        if (child->Name() == name && !child->GetComponent<SkinnedMeshRenderer>()) return child;
        // Depth first: everything below one child is searched before its next sibling, and the
        // first match wins.
        if (Node* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

QUARN_DESCRIBE(Renderer) {
    QUARN_FIELD(_materials);
    QUARN_FIELD(_sortingOrder);
    type.Key("material", [](Renderer& self, const Yaml& value, ContentReader& reader) {
        self.SetSharedMaterial(reader.Read<Ref<Material>>(value));
    });
}

std::span<Renderer* const> Renderer::All() { return Service<EnabledRenderers>().list; }

void Renderer::OnEnable() {
    auto& list = Service<EnabledRenderers>().list;
    _listIndex = list.size();
    list.push_back(this);
}

void Renderer::OnDisable() {
    auto& list = Service<EnabledRenderers>().list;
    // The last renderer fills the gap and learns its new index, so removal takes constant time but
    // changes the order: taking A out of A, B, C leaves C, B. `_listIndex` must therefore stay
    // right for each entry.
    list[_listIndex] = list.back();
    list[_listIndex]->_listIndex = _listIndex;
    list.pop_back();
}

void Renderer::OnDestroy() {
    // Only the clones made by `OwnMaterial` belong to the renderer; shared materials are left
    // alone.
    for (Material* material : _ownMaterials) Destroy(material);
}

Material* Renderer::SharedMaterial(int slot) const {
    // The last material also serves the slots beyond it: with two materials, slot 3 uses the
    // second. An empty entry falls back to the default.
    Material* chosen = _materials.empty() ? nullptr : _materials[std::min<size_t>(slot, _materials.size() - 1)].Get();
    return chosen ? chosen : DefaultMaterial(slot);
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> materials;
    for (int slot = 0; slot < MaterialCount(); ++slot) materials.push_back(SharedMaterial(slot));
    return materials;
}

void Renderer::SetSharedMaterial(Material* material) { _materials.assign(1, material); }

void Renderer::SetSharedMaterials(std::span<Material* const> materials) {
    _materials.assign(materials.begin(), materials.end());
}

void Renderer::SetSharedMaterials(std::span<const Ref<Material>> materials) {
    _materials.assign(materials.begin(), materials.end());
}

Material* Renderer::OwnMaterial(int slot) {
    Material* current = SharedMaterial(slot);
    const size_t slots = std::max(slot + 1, MaterialCount());
    if (_ownMaterials.size() < slots) _ownMaterials.resize(slots);
    // The slot already shows its own clone, or has nothing to clone. If another material has been
    // set since, the code below replaces the old clone.
    if (!current || current == _ownMaterials[slot].Get()) return current;

    // Repeats the last material in the new slots, as `SharedMaterial` does, so that giving one
    // slot a clone does not change how the others look.
    if (_materials.size() < slots) _materials.resize(slots, _materials.empty() ? nullptr : _materials.back());
    Destroy(_ownMaterials[slot]);
    _materials[slot] = _ownMaterials[slot] = current->Clone();
    return _materials[slot];
}

std::vector<Material*> Renderer::OwnMaterials() {
    for (int slot = 0; slot < MaterialCount(); ++slot) OwnMaterial(slot);
    return SharedMaterials();
}

bool Renderer::IsVisible() const { return IsActiveAndEnabled() && _drawnInFrame == Graphics::Stats().frame; }

void Renderer::Submit(DrawQueue& queue) {
    if (AddDraws(queue)) _drawnInFrame = Graphics::Stats().frame;
}

QUARN_DESCRIBE(MeshRenderer) { QUARN_FIELD(_mesh); }

void MeshRenderer::SetSharedMesh(Mesh* mesh) { _mesh = mesh; }

int MeshRenderer::MaterialCount() const { return _mesh ? _mesh->SubMeshCount() : 1; }

void MeshRenderer::OnEnable() {
    Renderer::OnEnable();
    WatchTransform();
    _measuredFrom.reset();
}

Bounds MeshRenderer::WorldBounds() {
    const Bounds local = _mesh ? _mesh->LocalBounds() : Bounds{};
    // The box is reused only while the renderer is active and the mesh's local bounds are those
    // last measured. `OnEnable` clears `_measuredFrom`, so the first call after it measures
    // afresh.
    if (_measuredFrom != local || !IsActiveAndEnabled()) {
        _worldBounds = local.Transformed(GetNode()->LocalToWorld());
        _measuredFrom = local;
    }
    return _worldBounds;
}

Material* MeshRenderer::DefaultMaterial(int slot) const {
    return _mesh && slot < _mesh->SubMeshCount() ? _mesh->DefaultMaterial(slot) : nullptr;
}

const GpuGeometry& MeshRenderer::Geometry() { return _mesh->Upload(); }

bool MeshRenderer::AddDraws(DrawQueue& queue) {
    if (!_mesh) return false;
    const Bounds bounds = WorldBounds();
    DrawItem item{.sortingOrder = SortingOrder()};
    for (int slot = 0; const SubMesh& part : _mesh->Data().subMeshes) {
        // The slot moves on before any `continue`, or a culled sub-mesh would shift the materials
        // of those after it.
        const Material* material = SharedMaterial(slot++);
        // The material's displacement moves the box along z, for culling as well as for the
        // position handed to the queue.
        const Bounds drawn{bounds.center + Vector3(0, 0, material->Displacement()), bounds.extents};
        if (!queue.Sees(drawn, material->IsBent())) continue;
        // Done once, for the first sub-mesh in sight; the later ones reuse the geometry and
        // placement in `item`. A renderer that is wholly out of sight uploads nothing, and its
        // missing geometry makes the result false.
        if (!item.geometry) {
            item.geometry = &Geometry();
            queue.Place(item, GetNode()->LocalToWorld(), PoseBones());
        }
        item.material = material;
        item.firstIndex = part.firstIndex;
        item.indexCount = part.indexCount;
        queue.Add(item, drawn.center);
    }
    return item.geometry != nullptr;
}

QUARN_DESCRIBE(SkinnedMeshRenderer) { QUARN_FIELD(_blendShapeWeights); }

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < std::ssize(_blendShapeWeights) ? _blendShapeWeights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    // Weights skipped on the way are 0, and reading beyond the end gives 0 too.
    if (index >= std::ssize(_blendShapeWeights)) _blendShapeWeights.resize(index + 1);
    _blendShapeWeights[index] = weight;
}

void SkinnedMeshRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    // Forces the bones to be looked up again, as the nodes around it may have changed while it was
    // disabled.
    _boundMesh = nullptr;
}

void SkinnedMeshRenderer::BindBones() {
    Mesh* mesh = SharedMesh();
    // Binds again for another mesh or when a bone's node has gone. An empty list also passes, so
    // after a failed search the error is not repeated in every frame.
    if (mesh && mesh == _boundMesh.Get() && std::ranges::all_of(_bones, &Ref<Node>::Get)) return;
    _boundMesh = mesh;
    _bones.clear();
    if (!mesh || mesh->Data().boneNames.empty()) return;

    const auto& names = mesh->Data().boneNames;
    // Climbs to the nearest ancestor with the first bone somewhere below it, or to the root. The
    // other bones are searched from there, so they may sit in branches beside this node.
    const Node* rig = GetNode();
    while (rig->Parent() && !FindBone(*rig, names.front())) rig = rig->Parent();
    for (const std::string& name : names) {
        if (_bones.emplace_back(FindBone(*rig, name))) continue;
        EngineLog::Error("Render", "{} finds no bone {} for the mesh {}", GetNode()->Path(), name, mesh->Name());
        // All bones or none: a partial list would no longer match the mesh's bind poses and bone
        // bounds by index.
        _bones.clear();
        return;
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() {
    BindBones();
    std::optional<Bounds> whole;
    // Joins the boxes of the posed bones, so the bounds follow the animation. Bones that move no
    // vertex have no box. If none gives one, the mesh's box at rest is used.
    for (size_t i = 0; i < _bones.size(); ++i) {
        const std::optional<Bounds>& local = SharedMesh()->BoneBounds()[i];
        if (!local) continue;
        const Bounds part = local->Transformed(_bones[i]->LocalToWorld());
        if (!whole) whole = part;
        whole->Encapsulate(part);
    }
    return whole ? *whole : MeshRenderer::WorldBounds();
}

std::span<const Matrix4> SkinnedMeshRenderer::PoseBones() {
    BindBones();
    const std::vector<Matrix4>& bindPoses = SharedMesh()->Data().bindPoses;
    _pose.resize(_bones.size());
    // Read from right to left: the bind pose takes a vertex from the mesh into the bone's space,
    // and the bone's current matrix takes it on into the world.
    for (size_t i = 0; i < _bones.size(); ++i) _pose[i] = _bones[i]->LocalToWorld() * bindPoses[i];
    return _pose;
}

const GpuGeometry& SkinnedMeshRenderer::Geometry() {
    Mesh* mesh = SharedMesh();
    const bool atRest = std::ranges::all_of(_blendShapeWeights, [](float weight) { return weight == 0; });
    // Without active blend shapes the mesh's shared upload will do; only a renderer with a weight
    // other than 0 needs geometry of its own.
    if (atRest || mesh->BlendShapeCount() == 0) return mesh->Upload();

    // Shaping the vertices again is skipped while the mesh, the weights and the upload are all
    // still those of the last time.
    if (!_shapedGeometry.IsCurrent() || _shapedMesh.Get() != mesh || _shapedWeights != _blendShapeWeights) {
        _shapedMesh = mesh;
        _shapedWeights = _blendShapeWeights;
        _shapedGeometry.Upload(mesh->Data(), _shapedWeights);
    }
    return _shapedGeometry;
}

}  // namespace Quarn
