/*
 * Turns the parsed content of a .glb file into meshes and, on first request, into a tree of
 * template nodes. A request for a part comes with the wanted type and is answered with a clip, a
 * mesh, a template node or a component on such a node. Nodes name their mesh and parent by index,
 * so the mesh list and the list of built nodes keep the order of the parsed data.
 */
#include "engine/render/model.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/model_clips.h"
#include "engine/reflection/describe.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

std::unique_ptr<Asset> LoadGlb(const AssetFile& file) {
    try {
        return std::make_unique<Model>(ReadGlb(file.Read()));
    } catch (const std::exception& error) {
        throw ContentError(fmt::format("{}: {}", file.Name(), error.what()));
    }
}

const AssetFormat glbFormat(".glb", &Model::StaticType, &LoadGlb);

void AddRenderer(Node& node, Mesh& mesh) {
    const bool deforms = !mesh.Data().boneNames.empty() || mesh.BlendShapeCount() > 0;
    MeshRenderer* renderer = deforms ? node.AddComponent<SkinnedMeshRenderer>() : node.AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(&mesh);
}

}  // namespace

QUARN_DESCRIBE(Model) {}

Model::Model(ModelData data) : _data(std::move(data)) {
    // Moves the triangles out of `_data`, while the names stay behind.
    for (ModelMesh& mesh : _data.meshes) _meshes.push_back(Mesh::Create(std::move(mesh.data), mesh.name));
}

Mesh* Model::FindMesh(std::string_view name) const {
    for (const ModelNode& node : _data.nodes) {
        if (node.mesh >= 0 && node.name == name) return _meshes[node.mesh];
    }
    return nullptr;
}

Node* Model::Template() {
    if (_template) return _template;
    _template = Node::CreateTemplate(Name());
    std::vector<Node*> nodes;
    // A parent comes before its children, so `nodes[source.parent]` is already there. The
    // template's root stays out of `nodes`, or the indices would be off by one.
    for (const ModelNode& source : _data.nodes) {
        Node* node = Node::Create(source.name, source.parent < 0 ? _template.Get() : nodes[source.parent]);
        node->SetLocalPose(source.position, source.rotation, source.scale);
        if (source.mesh >= 0) AddRenderer(*node, *_meshes[source.mesh]);
        nodes.push_back(node);
    }
    return _template;
}

Object* Model::FindPart(std::string_view name, const TypeInfo& wanted) {
    if (&wanted == &AnimationClip::StaticType()) return FindModelClip(*this, _data, name);
    if (&wanted == &Mesh::StaticType()) {
        return name.empty() && !_meshes.empty() ? _meshes.front().Get() : FindMesh(name);
    }
    const bool wantsNode = &wanted == &Node::StaticType();
    // Component types may be base classes; clip, mesh and node must match exactly.
    if (!wantsNode && !wanted.IsA(Component::StaticType())) return nullptr;
    Node* node = name.empty() ? Template() : Template()->FindDescendant(name);
    if (!node || wantsNode) return node;
    return node->GetComponent(wanted);
}

}  // namespace Quarn
