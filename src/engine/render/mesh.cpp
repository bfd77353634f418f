/*
 * Builds meshes from data, grids or placed parts, measures their bounds and hands them to the GPU.
 * SetData is where new data enters: it stores the counts, makes sure there is a sub-mesh and
 * measures the bounds. Upload sends the arrays when the geometry is not current and may then drop
 * them, so counts, bounds and sub-meshes are kept apart from the arrays. What reads vertices must
 * run before that.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <glm/matrix.hpp>

#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

// The first point starts the box, so that the origin is not included by accident.
void Grow(std::optional<Bounds>& bounds, Vector3 point) {
    if (!bounds) bounds = Bounds{point};
    bounds->Encapsulate(point);
}

template <class T>
T AttributeOr(const std::vector<T>& values, size_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

void AppendPlaced(const MeshData& part, const Matrix4& matrix, MeshData& whole) {
    // Indices of the part count from its own first vertex: after 4 vertices already in the whole,
    // its index 2 becomes 6.
    const auto firstVertex = static_cast<uint32_t>(whole.positions.size());
    // The inverse transpose keeps normals perpendicular to the surface when the scale is uneven.
    // The plain matrix would tilt them.
    const Matrix4 normalMatrix = glm::transpose(Math::Inverse(matrix));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        const Vector3 normal = AttributeOr(part.normals, i, Math::Up);
        whole.positions.push_back(Math::MultiplyPoint(matrix, part.positions[i]));
        whole.normals.push_back(Math::Normalized(Math::MultiplyVector(normalMatrix, normal)));
        whole.colors.push_back(AttributeOr(part.colors, i, Vector4(1)));
        whole.uvs.push_back(AttributeOr(part.uvs, i, Vector2(0)));
    }
    // Only the indices added here may be reversed, not those of earlier parts. Reversing 0 1 2 3 4
    // 5 to 5 4 3 2 1 0 swaps the order of the triangles too, but flips the winding of each.
    const size_t firstIndex = whole.indices.size();
    for (const uint32_t index : part.indices) whole.indices.push_back(firstVertex + index);
    // A mirror image winds the other way.
    if (glm::determinant(matrix) < 0) std::reverse(whole.indices.begin() + firstIndex, whole.indices.end());
}

}  // namespace

// Spans one unit around the origin, with at least one cell each way. Cells of 2 by 1 give 3 * 2 =
// 6 vertices and 2 * 6 = 12 indices.
MeshData MeshData::Grid(Vector2Int cells, Vector3 up) {
    const glm::uvec2 count(glm::max(cells, 1));
    MeshData grid;
    for (uint32_t row = 0; row <= count.y; ++row) {
        for (uint32_t column = 0; column <= count.x; ++column) {
            const auto vertex = static_cast<uint32_t>(grid.positions.size());
            const Vector2 uv = Vector2(column, row) / Vector2(count);
            grid.positions.push_back(Math::Right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
            grid.normals.push_back(glm::cross(up, Math::Right));
            grid.uvs.push_back(uv);
            if (column == 0 || row == 0) continue;
            // The vertex one row earlier in the same column. With 2 by 1 cells, vertex 4 has 1
            // below it and gives the triangles 0 3 4 and 0 4 1.
            const uint32_t below = vertex - count.x - 1;
            grid.indices.insert(grid.indices.end(), {below - 1, vertex - 1, vertex, below - 1, vertex, below});
        }
    }
    return grid;
}

QUARN_DESCRIBE(Mesh) {
    type.Key("wall", [](Mesh& mesh, const Yaml& cells, ContentReader& reader) {
        mesh.SetData(MeshData::Grid(reader.Read<Vector2Int>(cells), Math::Up));
    });
    type.Key("floor", [](Mesh& mesh, const Yaml& cells, ContentReader& reader) {
        mesh.SetData(MeshData::Grid(reader.Read<Vector2Int>(cells), Math::Forward));
    });
}

Mesh* Mesh::Create(MeshData data, std::string name) {
    // Tested before the asset is created, so a failure leaves none behind. The test for empty
    // comes first because max needs at least one element.
    if (!data.indices.empty() && std::ranges::max(data.indices) >= data.positions.size()) {
        throw std::out_of_range("A triangle names a vertex that the mesh lacks");
    }
    auto* mesh = Resources::Create<Mesh>(std::move(name));
    mesh->SetData(std::move(data));
    return mesh;
}

void Mesh::SetData(MeshData data) {
    _data = std::move(data);
    _vertexCount = _data.positions.size();
    _indexCount = _data.indices.size();
    // Data without sub-meshes gets one over all its indices, so drawing by sub-mesh works for it
    // as well.
    if (_data.subMeshes.empty()) _data.subMeshes.push_back({0, static_cast<uint32_t>(_data.indices.size())});
    _defaultMaterials.resize(_data.subMeshes.size());
    MeasureBounds();
}

// Carries over positions, normals, colours, uvs and indices alone. The result has a single
// sub-mesh, and no parts at all give an empty mesh.
Mesh* Mesh::Combine(std::span<const Placed> parts) {
    MeshData whole;
    for (const Placed& part : parts) AppendPlaced(part.mesh->Data(), part.matrix, whole);
    return Create(std::move(whole));
}

int Mesh::BlendShapeIndex(std::string_view name) const {
    const auto found = std::ranges::find(_data.blendShapes, name, &BlendShape::name);
    return found == _data.blendShapes.end() ? -1 : static_cast<int>(found - _data.blendShapes.begin());
}

void Mesh::SetVertices(std::span<const Vector3> positions) {
    // Indices and bone weights refer to vertices by number, so the count must hold. Once the
    // positions were dropped after an upload, a span with any points throws.
    if (positions.size() != _data.positions.size()) throw std::invalid_argument("A mesh keeps its number of vertices");
    std::ranges::copy(positions, _data.positions.begin());
    MeasureBounds();
    _geometry.Invalidate();
}

Material* Mesh::DefaultMaterial(int subMesh) const {
    // The reference goes into the cache, so a material is looked up once and then reused. An index
    // out of range throws here, before `subMeshes` is read.
    Ref<Material>& material = _defaultMaterials.at(subMesh);
    if (!material) material = Resources::TryLoad<Material>("materials/" + _data.subMeshes[subMesh].materialName);
    if (!material) material = Resources::Load<Material>("materials/lit");
    return material;
}

const GpuGeometry& Mesh::Upload() {
    if (_geometry.IsCurrent()) return _geometry;
    _geometry.Upload(_data);
    if (_keepsOnlyUpload) {
        // The bounds, counts and sub-meshes stay; what the GPU holds is not kept twice.
        _data.positions = {};
        _data.normals = {};
        _data.colors = {};
        _data.uvs = {};
        _data.indices = {};
    }
    return _geometry;
}

// Skinned meshes and those with blend shapes keep their arrays. This only sets the mark; the
// arrays go when Upload next sends them.
void Mesh::KeepOnlyUploaded() { _keepsOnlyUpload = _data.boneNames.empty() && _data.blendShapes.empty(); }

void Mesh::MeasureBounds() {
    std::optional<Bounds> bounds;
    for (const Vector3& position : _data.positions) Grow(bounds, position);
    _bounds = bounds.value_or(Bounds{});

    // A bone that moves no vertex keeps an empty entry instead of a box at the origin.
    _boneBounds.assign(_data.bindPoses.size(), std::nullopt);
    for (size_t vertex = 0; vertex < _data.boneWeights.size(); ++vertex) {
        const auto& [bones, weights] = _data.boneWeights[vertex];
        for (int i = 0; i < 4; ++i) {
            // Unused slots must not widen a bone's box: the weights (0.7, 0.3, 0, 0) grow two
            // boxes, each with the vertex taken through that bone's bind pose.
            if (weights[i] <= 0) continue;
            Grow(_boneBounds.at(bones[i]), Math::MultiplyPoint(_data.bindPoses[bones[i]], _data.positions.at(vertex)));
        }
    }
}

}  // namespace Quarn
