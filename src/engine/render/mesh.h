#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/gpu_geometry.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/object.h"

namespace Quarn {

class Material;

/// Triangles in sub-meshes: part of a model (`models/x#Name`), a grid written in YAML, or made at run time and
/// destroyed by its maker.
class Mesh : public Asset {
    QUARN_OBJECT(Mesh, Asset)

public:
    struct Placed {
        const Mesh* mesh;
        Matrix4 matrix;
    };

    /// Without sub-meshes all indices form one. Throws std::out_of_range for an index that names no vertex.
    static Mesh* Create(MeshData data, std::string name = {});
    /// One sub-mesh with all their triangles, without bones and blend shapes.
    static Mesh* Combine(std::span<const Placed> parts);

    /// Once a mesh that keeps only its upload has been uploaded, its vertices and indices here are empty.
    const MeshData& Data() const { return _data; }
    int VertexCount() const { return static_cast<int>(_vertexCount); }
    int TriangleCount() const { return static_cast<int>(_indexCount / 3); }
    int SubMeshCount() const { return static_cast<int>(_data.subMeshes.size()); }
    int BlendShapeCount() const { return static_cast<int>(_data.blendShapes.size()); }
    /// -1 for an unknown name.
    int BlendShapeIndex(std::string_view name) const;

    const std::vector<Vector3>& Vertices() const { return _data.positions; }
    /// Throws std::invalid_argument unless there are as many as before.
    void SetVertices(std::span<const Vector3> positions);

    const Bounds& LocalBounds() const { return _bounds; }
    /// For each bone, the box around the vertices that it moves, in the bone's space.
    const std::vector<std::optional<Bounds>>& BoneBounds() const { return _boneBounds; }
    /// materials/<the sub-mesh's material name>, or materials/lit when there is none such.
    Material* DefaultMaterial(int subMesh) const;

    /// Needs a display.
    const GpuGeometry& Upload();
    /// For a mesh that is only ever drawn as it stands: from its first upload on it keeps its vertices and indices
    /// only on the GPU, and a new display shows it empty. A mesh with bones or blend shapes keeps them all.
    void KeepOnlyUploaded();

private:
    void SetData(MeshData data);
    void MeasureBounds();

    MeshData _data;
    size_t _vertexCount = 0;
    size_t _indexCount = 0;
    bool _keepsOnlyUpload = false;
    Bounds _bounds;
    std::vector<std::optional<Bounds>> _boneBounds;
    mutable std::vector<Ref<Material>> _defaultMaterials;
    GpuGeometry _geometry;
};

}  // namespace Quarn
