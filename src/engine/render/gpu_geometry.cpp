/*
 * Packs mesh data into interleaved vertices, uploads them with their indices, and records in a
 * vertex array how shaders read them. Both Upload overloads call UploadBuffers first, because it
 * binds the vertex array and buffer that the DescribeInput calls then act on. The objects are
 * reused by later uploads and made again when their context has ended.
 */
#include "engine/render/gpu_geometry.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/render/canvas_drawing.h"
#include "engine/render/mesh_data.h"

namespace Quarn {
namespace {

// The defaults stand for whatever a mesh leaves out. SkinnedVertex uses the same field names, so
// DescribeMeshInputs serves both.
struct MeshVertex {
    Vector3 position{0};
    Vector4 color{1};
    Vector2 uv{0};
    Vector3 normal{0, 1, 0};
};

/// Only a mesh with bones carries bone weights to the GPU.
struct SkinnedVertex {
    Vector3 position{0};
    Vector4 color{1};
    Vector2 uv{0};
    Vector3 normal{0, 1, 0};
    BoneWeights skin;
};

// Acts on the bound vertex array and GL_ARRAY_BUFFER. `offset` counts bytes into that buffer;
// OpenGL merely takes it as a pointer.
template <class Vertex>
void DescribeInput(GLuint location, GLint count, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

template <class Vertex>
std::vector<Vertex> MeshVertices(const MeshData& mesh, std::span<const float> blendShapeWeights) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        if (i < mesh.colors.size()) vertices[i].color = mesh.colors[i];
        if (i < mesh.uvs.size()) vertices[i].uv = mesh.uvs[i];
        if (i < mesh.normals.size()) vertices[i].normal = mesh.normals[i];
        if constexpr (std::is_same_v<Vertex, SkinnedVertex>) {
            if (i < mesh.boneWeights.size()) vertices[i].skin = mesh.boneWeights[i];
        }
    }
    for (size_t shape = 0; shape < std::min(blendShapeWeights.size(), mesh.blendShapes.size()); ++shape) {
        // At weight 50, an offset of (0, 2, 0) moves the vertex by (0, 1, 0). Shapes add up, and
        // those without a given weight have no effect.
        const float weight = blendShapeWeights[shape] / 100;
        for (const BlendShape::Offset& offset : mesh.blendShapes[shape].offsets) {
            // at() throws for a vertex that the mesh lacks, which also covers the unchecked access
            // on the next line.
            vertices.at(offset.vertex).position += offset.position * weight;
            vertices[offset.vertex].normal += offset.normal * weight;
        }
    }
    return vertices;
}

template <class Vertex>
void DescribeMeshInputs() {
    DescribeInput<Vertex>(0, 3, GL_FLOAT, false, offsetof(Vertex, position));
    DescribeInput<Vertex>(1, 4, GL_FLOAT, false, offsetof(Vertex, color));
    DescribeInput<Vertex>(2, 2, GL_FLOAT, false, offsetof(Vertex, uv));
    DescribeInput<Vertex>(3, 3, GL_FLOAT, false, offsetof(Vertex, normal));
}

}  // namespace

void GpuGeometry::Upload(const MeshData& mesh, std::span<const float> blendShapeWeights) {
    if (mesh.boneWeights.empty()) {
        const std::vector<MeshVertex> vertices = MeshVertices<MeshVertex>(mesh, blendShapeWeights);
        UploadBuffers(std::as_bytes(std::span(vertices)), mesh.indices);
        DescribeMeshInputs<MeshVertex>();
        // This vertex array may have held a skinned mesh before. Left enabled, these inputs would
        // still be read with the old layout.
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
        return;
    }
    const std::vector<SkinnedVertex> vertices = MeshVertices<SkinnedVertex>(mesh, blendShapeWeights);
    UploadBuffers(std::as_bytes(std::span(vertices)), mesh.indices);
    DescribeMeshInputs<SkinnedVertex>();
    constexpr size_t skin = offsetof(SkinnedVertex, skin);
    // Not normalized, so bone 7 reaches the shader as 7.0 and not as 7 / 255.
    DescribeInput<SkinnedVertex>(4, 4, GL_UNSIGNED_BYTE, false, skin + offsetof(BoneWeights, bones));
    DescribeInput<SkinnedVertex>(5, 4, GL_FLOAT, false, skin + offsetof(BoneWeights, weights));
}

void GpuGeometry::Upload(std::span<const FlatVertex> vertices, std::span<const uint32_t> indices) {
    UploadBuffers(std::as_bytes(vertices), indices);
    DescribeInput<FlatVertex>(0, 3, GL_FLOAT, false, offsetof(FlatVertex, position));
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    DescribeInput<FlatVertex>(1, 4, GL_UNSIGNED_BYTE, true, offsetof(FlatVertex, color));
    DescribeInput<FlatVertex>(2, 2, GL_FLOAT, false, offsetof(FlatVertex, uv));
    DescribeInput<FlatVertex>(3, 4, GL_FLOAT, false, offsetof(FlatVertex, extra));
    DescribeInput<FlatVertex>(4, 4, GL_UNSIGNED_BYTE, true, offsetof(FlatVertex, color2));
}

void GpuGeometry::Bind() const { glBindVertexArray(_vertexArray.Name()); }

void GpuGeometry::UploadBuffers(std::span<const std::byte> vertices, std::span<const uint32_t> indices) {
    // The first upload is expected to last. A second one into the same objects shows that the data
    // changes, so the driver is told to expect more.
    const GLenum usage = _vertexArray ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The three objects are made together in one context, so testing one of them covers all.
    if (!_vertexArray) {
        _vertexArray = GlObject(GlObject::Kind::VertexArray);
        _vertices = GlObject(GlObject::Kind::Buffer);
        _indices = GlObject(GlObject::Kind::Buffer);
    }
    // The vertex array must be bound before the index buffer, because it is what remembers the
    // GL_ELEMENT_ARRAY_BUFFER binding.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(ModelRowsLocation + row);
        // Inputs 6, 7 and 8 advance once per instance instead of once per vertex. Where they read
        // from is not set here.
        glVertexAttribDivisor(ModelRowsLocation + row, 1);
    }
    _current = true;
}

}  // namespace Quarn
