#pragma once

#include <cstdint>
#include <span>

#include "engine/render/gl_object.h"

namespace Quarn {

struct FlatVertex;
struct MeshData;

/// Vertices and indices on the GPU. Nothing is created before the first upload.
class GpuGeometry {
public:
    /// The first of the three shader inputs that hold an instance's matrix.
    static constexpr uint32_t ModelRowsLocation = 6;

    bool IsCurrent() const { return _current && _vertexArray; }
    void Invalidate() { _current = false; }

    /// Weights run from 0 to 100.
    void Upload(const MeshData& mesh, std::span<const float> blendShapeWeights = {});
    void Upload(std::span<const FlatVertex> vertices, std::span<const uint32_t> indices);
    void Bind() const;

private:
    void UploadBuffers(std::span<const std::byte> vertices, std::span<const uint32_t> indices);

    GlObject _vertexArray;
    GlObject _vertices;
    GlObject _indices;
    bool _current = false;
};

}  // namespace Quarn
