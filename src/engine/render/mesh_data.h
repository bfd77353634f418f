#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Quarn {

/// The bones that move one vertex. The weights add up to 1.
struct BoneWeights {
    std::array<uint8_t, 4> bones{};
    Vector4 weights{1, 0, 0, 0};
};

/// A run of indices that is drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::string materialName;  ///< As the model file calls it; may be empty.
};

/// A shape key: what full weight adds to the vertices that it moves.
struct BlendShape {
    struct Offset {
        uint32_t vertex = 0;
        Vector3 position{0};
        Vector3 normal{0};
    };

    std::string name;
    std::vector<Offset> offsets;
};

/// Triangles as plain values. Seen from the front they wind clockwise.
struct MeshData {
    static constexpr size_t MaxBones = 64;

    /// A unit square around the origin, with u along x and v along `up`.
    static MeshData Grid(Vector2Int cells, Vector3 up);

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  ///< This and the next three: one per position, or none.
    std::vector<Vector4> colors;   ///< Linear light.
    std::vector<Vector2> uvs;      ///< From the picture's lower left.
    std::vector<BoneWeights> boneWeights;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    std::vector<std::string> boneNames;
    std::vector<Matrix4> bindPoses;  ///< From the mesh to each bone, at rest.
};

}  // namespace Quarn
