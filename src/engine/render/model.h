#pragma once

#include <vector>

#include "engine/render/model_data.h"
#include "engine/scene/object.h"

namespace Quarn {

class Mesh;
class Node;

/// A .glb file. `models/x` also serves as a template and as its first mesh; `models/x#Name` is one mesh or node.
class Model : public Asset {
    QUARN_OBJECT(Model, Asset)

public:
    explicit Model(ModelData data);

    /// Its nodes and animations. The triangles have moved into `Meshes`.
    const ModelData& Data() const { return _data; }
    const std::vector<Ref<Mesh>>& Meshes() const { return _meshes; }
    /// By the name of a node that shows it, or null.
    Mesh* FindMesh(std::string_view name) const;
    /// A root with the file's nodes below it, and a renderer for each mesh.
    Node* Template();

    Object* FindPart(std::string_view name, const TypeInfo& wanted) override;
    /// Its meshes and template outlive it.
    bool OwnsParts() const override { return true; }

private:
    ModelData _data;
    std::vector<Ref<Mesh>> _meshes;
    Ref<Node> _template;
};

}  // namespace Quarn
