#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"

namespace Quarn {

/// One node of a model's tree, at rest.
struct ModelNode {
    std::string name;
    std::string path;  ///< Names from the model's root down, joined by '/'.
    int parent = -1;   ///< Always an earlier node; -1 under the root.
    int mesh = -1;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

/// The keys of one animated property of one node.
struct ModelChannel {
    enum class Property { Position, Rotation, Scale, BlendShapeWeights };

    int node = 0;
    Property property = Property::Position;
    bool stepped = false;       ///< Holds each key; otherwise keys are joined by straight lines.
    int width = 3;              ///< Floats per key: x y z, x y z w, or one weight (0 to 100) per blend shape.
    std::vector<float> times;   ///< Seconds, rising; never empty.
    std::vector<float> values;  ///< `width` for each time.
};

struct ModelAnimation {
    std::string name;
    float length = 0;  ///< Seconds.
    std::vector<ModelChannel> channels;
};

struct ModelMesh {
    std::string name;  ///< That of the first node to show it.
    MeshData data;
};

/// The content of a model file, in the game's left-handed space.
struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelAnimation> animations;
};

/// Reads a binary glTF file and negates its x. Throws std::runtime_error on anything broken. Needs no main thread.
ModelData ReadGlb(std::span<const char> bytes);

}  // namespace Quarn
