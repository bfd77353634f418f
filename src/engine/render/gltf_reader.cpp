/*
 * Turns a binary glTF file into ModelData. ReadGlb parses the bytes, then GltfReader walks the
 * node tree, reading each mesh when a node first names it, and reads animations last because they
 * need the finished node numbering. Accessors pass through ReadTable, which yields checked, finite
 * floats. Geometry, placements and keys are mirrored along x on the way, so a change to one of
 * these conversions must be matched in the others. Bad input ends in a std::runtime_error.
 */
#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/render/model_data.h"

namespace Quarn {
namespace {

// This is 4,194,304, below the 2^24 up to which a float holds every whole number. It also bounds
// what an accessor without a buffer view can allocate.
constexpr size_t MaxElements = 1 << 22;
constexpr int MaxTreeDepth = 128;

void Require(bool condition, const char* problem) {
    if (!condition) throw std::runtime_error(problem);
}

// An absent reference, -1 in tinygltf, fails here like an index past the end, so callers that
// allow absence must test for it first.
template <class T>
const T& At(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::runtime_error(fmt::format("there is no {} {}", what, index));
    }
    return list[index];
}

template <class T>
float ReadAs(const unsigned char* bytes, bool normalized) {
    T value;
    // The bytes may not be aligned for T, so they are copied rather than read through a cast
    // pointer.
    std::memcpy(&value, bytes, sizeof value);
    // A normalized unsigned byte of 51 becomes 51 / 255 = 0.2.
    const float scale = normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1.0f;
    return static_cast<float>(value) / scale;
}

float ReadNumber(const unsigned char* bytes, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return ReadAs<float>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return ReadAs<int8_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return ReadAs<uint8_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return ReadAs<int16_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return ReadAs<uint16_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return ReadAs<uint32_t>(bytes, false);
        default:
            throw std::runtime_error("an accessor has an unknown number type");
    }
}

/// An accessor's elements as floats, which hold every index below MaxElements exactly.
struct Table {
    size_t count = 0;
    size_t width = 0;
    std::vector<float> values;

    // Components the table lacks keep their value from `row`: a three-part colour read with
    // Vector4(1) gets alpha 1. At most four are copied, and `index` must be below `count`.
    Vector4 Row(size_t index, Vector4 row = Vector4(0)) const {
        std::memcpy(glm::value_ptr(row), values.data() + index * width, std::min<size_t>(width, 4) * sizeof(float));
        return row;
    }
    // Negating x turns glTF's right-handed space into a left-handed one.
    Vector3 Mirrored(size_t index) const { return Vector3(Row(index)) * Vector3(-1, 1, 1); }
};

// Equals S * M * S, where S negates x. The first row and column change sign except for the element
// they share, which would be negated twice. A translation of (5, 0, 0) becomes (-5, 0, 0).
Matrix4 Mirror(Matrix4 matrix) {
    for (int i = 1; i < 4; ++i) {
        matrix[0][i] = -matrix[0][i];
        matrix[i][0] = -matrix[i][0];
    }
    return matrix;
}

void ReadPlacement(const tinygltf::Node& source, ModelNode& node) {
    if (source.matrix.size() == 16) {
        const Matrix4 matrix = Mirror(Matrix4(glm::make_mat4(source.matrix.data())));
        const Vector3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
        node.position = Vector3(matrix[3]);
        // A rotation cannot hold a reflection, so a negative determinant goes into the sign of the
        // x scale. Axes (-2, 0, 0), (0, 3, 0) and (0, 0, 1) give scale (-2, 3, 1), and dividing by
        // it leaves the identity as rotation.
        node.scale = {std::copysign(glm::length(x), glm::determinant(matrix)), glm::length(y), glm::length(z)};
        node.rotation = glm::quat_cast(glm::mat3(x / node.scale.x, y / node.scale.y, z / node.scale.z));
    }
    // tinygltf leaves these lists empty when the file omits them, so whatever was set before
    // stays.
    if (const auto& t = source.translation; t.size() == 3) node.position = Vector3(-t[0], t[1], t[2]);
    if (const auto& s = source.scale; s.size() == 3) node.scale = Vector3(s[0], s[1], s[2]);
    // glTF stores x, y, z, w while glm's constructor takes w first. Mirroring along x keeps the x
    // part and negates y and z, as ConvertKeys does for rotation keys.
    if (const auto& r = source.rotation; r.size() == 4)
        node.rotation = Quaternion(glm::dquat(r[3], r[0], -r[1], -r[2]));
}

BoneWeights ReadBoneWeights(Vector4 bones, Vector4 weights) {
    BoneWeights result;
    const float total = weights.x + weights.y + weights.z + weights.w;
    // Without any weight there is nothing to divide by, so the vertex gets the default
    // BoneWeights.
    if (total <= 0) return result;
    // Weights of 1, 1, 2 and 0 become 0.25, 0.25, 0.5 and 0, so that they add up to one.
    result.weights = weights / total;
    for (int i = 0; i < 4; ++i) {
        // This must come before the cast to a byte, and it holds for all four bones, even those
        // with no weight.
        Require(bones[i] >= 0 && bones[i] < MeshData::MaxBones,
                "a vertex names a bone beyond the 64 that can be drawn");
        result.bones[i] = static_cast<uint8_t>(bones[i]);
    }
    return result;
}

// Works for one file and one call of Read, which moves the model out. It keeps a reference to the
// file, which must outlive it.
class GltfReader {
public:
    explicit GltfReader(const tinygltf::Model& file)
        : _file(file), _nodeIndices(file.nodes.size(), -1), _meshIndices(file.meshes.size(), -1) {}

    ModelData Read() {
        // A file that names no default scene has -1 here and gets scene 0. Nodes outside the
        // chosen scene are never read and keep -1 in _nodeIndices.
        for (int root : At(_file.scenes, std::max(_file.defaultScene, 0), "scene").nodes) ReadNode(root, -1, 0);
        for (const auto& animation : _file.animations) ReadAnimation(animation);
        return std::move(_model);
    }

private:
    Table ReadView(int viewIndex, size_t offset, size_t count, size_t width, int type, bool normalized) const {
        const auto& view = At(_file.bufferViews, viewIndex, "buffer view");
        const auto& bytes = At(_file.buffers, view.buffer, "buffer").data;
        // An unknown type has size -1. Using 1 keeps the arithmetic below valid until ReadNumber
        // rejects the type.
        const size_t numberSize = std::max(tinygltf::GetComponentSizeInBytes(type), 1);
        // A stride of zero means that the elements are tightly packed.
        const size_t stride = view.byteStride != 0 ? view.byteStride : width * numberSize;
        // The last element needs only its own bytes, not a full stride: three elements of three
        // floats with a stride of 16 need 2 * 16 + 12 = 44.
        const size_t needed = count == 0 ? 0 : (count - 1) * stride + width * numberSize;
        // Each subtraction follows the comparison that keeps it from wrapping below zero.
        Require(view.byteOffset <= bytes.size() && view.byteLength <= bytes.size() - view.byteOffset &&
                    offset <= view.byteLength && needed <= view.byteLength - offset,
                "an accessor reaches past the end of its buffer");

        Table table{count, width, std::vector<float>(count * width)};
        float* value = table.values.data();
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* element = bytes.data() + view.byteOffset + offset + i * stride;
            for (size_t k = 0; k < width; ++k, ++value) {
                *value = ReadNumber(element + k * numberSize, type, normalized);
                // NaN would break the ordering that the sorted-times check in ReadKeys depends on.
                Require(std::isfinite(*value), "an accessor holds a number that is not finite");
            }
        }
        return table;
    }

    Table ReadTable(int index) const {
        const auto& accessor = At(_file.accessors, index, "accessor");
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        Require(components > 0 && accessor.count <= MaxElements, "an accessor has an impossible size");
        const size_t width = components;
        // An accessor without a buffer view is all zeros in glTF, often as a base for sparse
        // values.
        Table table = accessor.bufferView < 0 ? Table{accessor.count, width, std::vector<float>(accessor.count * width)}
                                              : ReadView(accessor.bufferView, accessor.byteOffset, accessor.count,
                                                         width, accessor.componentType, accessor.normalized);
        if (accessor.sparse.isSparse) ApplySparseValues(accessor, table);
        return table;
    }

    // Overwrites single rows of a table that is already filled. With width 3, an entry for row 5
    // replaces values 15 to 17; if a row is named twice, the later entry wins.
    void ApplySparseValues(const tinygltf::Accessor& accessor, Table& table) const {
        const auto& [count, isSparse, indices, values] = accessor.sparse;
        Require(count >= 0 && static_cast<size_t>(count) <= table.count, "a sparse accessor has an impossible size");
        const Table where = ReadView(indices.bufferView, indices.byteOffset, count, 1, indices.componentType, false);
        const Table what = ReadView(values.bufferView, values.byteOffset, count, table.width, accessor.componentType,
                                    accessor.normalized);
        for (size_t i = 0; i < where.count; ++i) {
            const size_t row = ToIndex(where.values[i], table.count);
            std::copy_n(&what.values[i * table.width], table.width, &table.values[row * table.width]);
        }
    }

    // Checks before casting, since casting a negative or too large float to an unsigned integer is
    // undefined. With a count of 0, every value fails.
    static uint32_t ToIndex(float value, size_t count) {
        Require(value >= 0 && value < static_cast<float>(count), "an index is out of range");
        return static_cast<uint32_t>(value);
    }

    /// Empty when the attribute is absent.
    Table ReadAttribute(const std::map<std::string, int>& attributes, const char* name, size_t vertexCount) const {
        const auto found = attributes.find(name);
        if (found == attributes.end()) return {};
        Table table = ReadTable(found->second);
        // Attributes are matched by vertex number, so a shorter table would be read past its end.
        Require(table.count == vertexCount, "the attributes of a mesh differ in length");
        return table;
    }

    void ReadNode(int index, int parent, int depth) {
        const auto& source = At(_file.nodes, index, "node");
        // A node that was already read has been reached through a cycle or a second parent. The
        // depth limit keeps the recursion from exhausting the stack.
        Require(_nodeIndices[index] < 0 && depth < MaxTreeDepth, "the nodes do not form a tree");
        ModelNode node;
        node.name = source.name;
        node.path = parent < 0 ? node.name : _model.nodes[parent].path + "/" + node.name;
        node.parent = parent;
        ReadPlacement(source, node);
        if (source.mesh >= 0) node.mesh = ReadMesh(source);

        _nodeIndices[index] = static_cast<int>(_model.nodes.size());
        // The node is stored before its children are read, because they look up its path by index.
        // No reference into the list may be held across the recursion, as growing the list can
        // move it.
        _model.nodes.push_back(std::move(node));
        for (int child : source.children) ReadNode(child, _nodeIndices[index], depth + 1);
    }

    // Later nodes that name the same mesh share the first result, including the name and skin it
    // got from the first node.
    int ReadMesh(const tinygltf::Node& node) {
        const auto& source = At(_file.meshes, node.mesh, "mesh");
        int& index = _meshIndices[node.mesh];
        if (index >= 0) return index;

        MeshData mesh;
        for (const auto& primitive : source.primitives) {
            if (primitive.mode == TINYGLTF_MODE_TRIANGLES) ReadPrimitive(primitive, mesh);
        }
        if (source.extras.Has("targetNames")) {
            const auto& names = source.extras.Get("targetNames");
            // Names and shapes are matched by position, and a surplus on either side is ignored.
            for (int i = 0; i < static_cast<int>(std::min(names.ArrayLen(), mesh.blendShapes.size())); ++i) {
                mesh.blendShapes[i].name = names.Get(i).Get<std::string>();
            }
        }
        if (node.skin >= 0) {
            ReadSkin(At(_file.skins, node.skin, "skin"), mesh);
        } else {
            // ReadPrimitive added an entry for every vertex. Emptying the list is what makes
            // GpuGeometry::Upload choose the smaller vertex without bones.
            mesh.boneWeights = {};
        }
        // A mesh keeps no texture coordinates that its file does not give (no street piece has any), nor room to spare.
        if (std::ranges::none_of(source.primitives, [](const tinygltf::Primitive& primitive) {
                return primitive.mode == TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("TEXCOORD_0");
            })) {
            mesh.uvs = {};
        }
        // Assigning {} can leave a vector's storage in place, so shrinking also matters for the
        // lists just emptied.
        mesh.positions.shrink_to_fit();
        mesh.normals.shrink_to_fit();
        mesh.colors.shrink_to_fit();
        mesh.uvs.shrink_to_fit();
        mesh.boneWeights.shrink_to_fit();
        mesh.indices.shrink_to_fit();
        index = static_cast<int>(_model.meshes.size());
        _model.meshes.push_back({node.name, std::move(mesh)});
        return index;
    }

    // Appends the primitive's vertices to those of earlier primitives. Every per-vertex list grows
    // by `count`, with defaults for missing attributes, so one index fits them all.
    void ReadPrimitive(const tinygltf::Primitive& primitive, MeshData& mesh) const {
        const auto& attributes = primitive.attributes;
        Require(attributes.contains("POSITION"), "a mesh has no positions");
        const Table positions = ReadTable(attributes.at("POSITION"));
        const size_t count = positions.count;
        const Table normals = ReadAttribute(attributes, "NORMAL", count);
        const Table colors = ReadAttribute(attributes, "COLOR_0", count);
        const Table uvs = ReadAttribute(attributes, "TEXCOORD_0", count);
        const Table bones = ReadAttribute(attributes, "JOINTS_0", count);
        const Table weights = ReadAttribute(attributes, "WEIGHTS_0", count);
        const bool skinned = bones.count != 0 && weights.count != 0;

        const auto firstVertex = static_cast<uint32_t>(mesh.positions.size());
        mesh.positions.reserve(firstVertex + count);
        mesh.normals.reserve(firstVertex + count);
        mesh.colors.reserve(firstVertex + count);
        mesh.uvs.reserve(firstVertex + count);
        mesh.boneWeights.reserve(firstVertex + count);
        for (size_t i = 0; i < count; ++i) {
            mesh.positions.push_back(positions.Mirrored(i));
            mesh.normals.push_back(normals.count != 0 ? normals.Mirrored(i) : Vector3(0, 1, 0));
            mesh.colors.push_back(colors.count != 0 ? colors.Row(i, Vector4(1)) : Vector4(1));
            // glTF measures v from the top of the image; here 0.25 becomes 0.75.
            mesh.uvs.push_back(uvs.count != 0 ? Vector2(uvs.Row(i).x, 1 - uvs.Row(i).y) : Vector2(0));
            mesh.boneWeights.push_back(skinned ? ReadBoneWeights(bones.Row(i), weights.Row(i)) : BoneWeights{});
        }
        ReadTriangles(primitive, firstVertex, count, mesh);
        ReadBlendShapes(primitive, firstVertex, count, mesh);
    }

    void ReadTriangles(const tinygltf::Primitive& primitive, uint32_t firstVertex, size_t count, MeshData& mesh) const {
        std::vector<float> corners(count);
        if (primitive.indices >= 0) {
            corners = ReadTable(primitive.indices).values;
        } else {
            // Without indices the vertices are used in order, so corner i is vertex i.
            std::iota(corners.begin(), corners.end(), 0.0f);
        }
        Require(corners.size() % 3 == 0, "a mesh ends in the middle of a triangle");

        // The part starts where the index list now ends, so it must be made before its triangles
        // are appended.
        SubMesh part{static_cast<uint32_t>(mesh.indices.size()), static_cast<uint32_t>(corners.size()), {}};
        if (primitive.material >= 0) part.materialName = At(_file.materials, primitive.material, "material").name;
        mesh.subMeshes.push_back(std::move(part));
        // The mirrored model looks the same in the mirrored space, so its anticlockwise triangles must be turned.
        mesh.indices.reserve(mesh.indices.size() + corners.size());
        for (size_t i = 0; i < corners.size(); i += 3) {
            // With firstVertex 10, corners 0, 1, 2 become 10, 12, 11. Checking against this
            // primitive's own count keeps it from reaching another's vertices.
            for (size_t k : {0, 2, 1}) mesh.indices.push_back(firstVertex + ToIndex(corners[i + k], count));
        }
    }

    void ReadBlendShapes(const tinygltf::Primitive& primitive, uint32_t firstVertex, size_t count,
                         MeshData& mesh) const {
        // Primitives may have different numbers of targets; the mesh has as many shapes as the
        // largest, and shape n collects offsets from each primitive's target n.
        mesh.blendShapes.resize(std::max(mesh.blendShapes.size(), primitive.targets.size()));
        for (size_t shape = 0; shape < primitive.targets.size(); ++shape) {
            const Table positions = ReadAttribute(primitive.targets[shape], "POSITION", count);
            const Table normals = ReadAttribute(primitive.targets[shape], "NORMAL", count);
            for (uint32_t i = 0; i < positions.count; ++i) {
                const Vector3 position = positions.Mirrored(i);
                // Only vertices that move are stored, which keeps shapes that touch a small area
                // small.
                if (position == Vector3(0)) continue;
                const Vector3 normal = normals.count != 0 ? normals.Mirrored(i) : Vector3(0);
                mesh.blendShapes[shape].offsets.push_back({firstVertex + i, position, normal});
            }
        }
    }

    void ReadSkin(const tinygltf::Skin& skin, MeshData& mesh) const {
        Require(skin.joints.size() <= MeshData::MaxBones, "a skin has more than 64 bones");
        const Table poses = ReadTable(skin.inverseBindMatrices);
        // There must be one 4x4 matrix per joint, since the loop below reads 16 floats for each:
        // joint 2 starts at value 32.
        Require(poses.width == 16 && poses.count == skin.joints.size(), "a skin lacks bind poses");
        for (size_t i = 0; i < skin.joints.size(); ++i) {
            mesh.boneNames.push_back(At(_file.nodes, skin.joints[i], "node").name);
            mesh.bindPoses.push_back(Mirror(glm::make_mat4(&poses.values[i * 16])));
        }
        // ReadMesh calls this after all primitives are in, so every vertex of the mesh is checked.
        for (const BoneWeights& vertex : mesh.boneWeights) {
            Require(std::ranges::max(vertex.bones) < skin.joints.size(), "a vertex names a bone that its skin lacks");
        }
    }

    void ReadAnimation(const tinygltf::Animation& source) {
        ModelAnimation animation{source.name, 0, {}};
        for (const auto& target : source.channels) {
            // Channels name nodes by the file's numbering. A node that exists but lies outside the
            // scene gives -1, and its channel is dropped.
            const int node = At(_nodeIndices, target.target_node, "node");
            if (node < 0) continue;
            ModelChannel channel = ReadKeys(At(source.samplers, target.sampler, "animation sampler"));
            channel.node = node;
            ConvertKeys(target.target_path, channel);
            // ReadKeys rejects empty times and unsorted ones, so back() exists and is the
            // channel's latest key.
            animation.length = std::max(animation.length, channel.times.back());
            animation.channels.push_back(std::move(channel));
        }
        _model.animations.push_back(std::move(animation));
    }

    ModelChannel ReadKeys(const tinygltf::AnimationSampler& sampler) const {
        ModelChannel channel;
        channel.stepped = sampler.interpolation == "STEP";
        channel.times = ReadTable(sampler.input).values;
        const std::vector<float> values = ReadTable(sampler.output).values;
        // A spline key is a value between two tangents; only the value is kept.
        const size_t parts = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        const size_t keys = channel.times.size();
        Require(keys != 0 && std::ranges::is_sorted(channel.times), "an animation's times do not rise");
        Require(!values.empty() && values.size() % (keys * parts) == 0, "an animation's values do not match its times");

        // The width follows from the sizes: 4 plain keys with 12 values have 3 each. For blend
        // shapes it is the number of shapes.
        const size_t width = values.size() / (keys * parts);
        channel.width = static_cast<int>(width);
        for (size_t key = 0; key < keys; ++key) {
            // `parts / 2` is 1 for splines, which skips the incoming tangent, and 0 otherwise. For
            // spline key 2 of width 3 the value starts at (2 * 3 + 1) * 3 = 21.
            const float* first = &values[(key * parts + parts / 2) * width];
            channel.values.insert(channel.values.end(), first, first + width);
        }
        return channel;
    }

    static void ConvertKeys(const std::string& path, ModelChannel& channel) {
        using enum ModelChannel::Property;
        // Any path not named below is taken as blend shape weights, scaled from glTF's 0 to 1 to
        // the 0 to 100 that GpuGeometry::Upload expects.
        std::vector<float> factors(channel.width, 100.0f);
        channel.property = BlendShapeWeights;
        if (path == "translation") {
            channel.property = Position;
            factors = {-1, 1, 1};
        } else if (path == "rotation") {
            channel.property = Rotation;
            factors = {1, -1, -1, 1};
        } else if (path == "scale") {
            channel.property = Scale;
            factors = {1, 1, 1};
        }
        Require(static_cast<int>(factors.size()) == channel.width, "an animation's values do not fit their property");
        // The factors repeat for every key, so with width 3 value 4 is the y part of key 1.
        for (size_t i = 0; i < channel.values.size(); ++i) channel.values[i] *= factors[i % factors.size()];
    }

    const tinygltf::Model& _file;
    std::vector<int> _nodeIndices;  ///< From the file's numbering to the model's; -1 when not read.
    std::vector<int> _meshIndices;
    ModelData _model;
};

// Returning true tells the loader that the image is fine, so it goes on without any pixels being
// decoded.
bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

ModelData ReadGlb(std::span<const char> bytes) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    loader.SetFsCallbacks({});  // A model is one file and may not name others.
    tinygltf::Model file;
    std::string error;
    std::string warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!loader.LoadBinaryFromMemory(&file, &error, &warning, data, static_cast<unsigned>(bytes.size()))) {
        // Only the first line of the error is kept; without a line break, substr takes the whole
        // text.
        throw std::runtime_error("not a binary glTF file: " + error.substr(0, error.find('\n')));
    }
    return GltfReader(file).Read();
}

}  // namespace Quarn
