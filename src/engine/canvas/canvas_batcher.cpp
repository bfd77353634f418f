#include "engine/canvas/canvas_batcher.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Quarn {

void CanvasBatcher::Begin(CanvasDrawing& drawing) {
    _drawing = &drawing;
    _drawing->vertices.clear();
    _batchCount = 0;
}

void CanvasBatcher::Add(const VertexList& mesh, const Matrix4& toCanvas, float alpha, DrawState state) {
    if (mesh.indices.empty()) return;
    std::vector<FlatVertex>& vertices = _drawing->vertices;
    const auto first = static_cast<uint32_t>(vertices.size());
    Vector2 min(Math::Infinity);
    Vector2 max(-Math::Infinity);
    for (const UIVertex& source : mesh.vertices) {
        FlatVertex& vertex = vertices.emplace_back();
        vertex.position = toCanvas * Vector4(source.position, 1.0f);
        vertex.color = source.color;
        vertex.color.a = static_cast<uint8_t>(static_cast<float>(source.color.a) * alpha + 0.5f);
        vertex.uv = source.uv;
        vertex.extra = Vector4(source.extra, alpha, 0.0f);
        min = glm::min(min, Vector2(vertex.position));
        max = glm::max(max, Vector2(vertex.position));
    }

    Rect area = Rect::FromMinMax(min, max);
    if (state.clip) area = area.Intersection(*state.clip);
    if (area.width <= 0.0f || area.height <= 0.0f) {
        vertices.resize(first);
        return;
    }
    // A mesh that needs no clipping can share a call with those outside the mask.
    if (area == Rect::FromMinMax(min, max)) state.clip.reset();

    Batch& batch = BatchFor(state, area);
    batch.areas.push_back(area);
    for (uint32_t index : mesh.indices) batch.indices.push_back(first + index);
}

CanvasBatcher::Batch& CanvasBatcher::BatchFor(const DrawState& state, const Rect& area) {
    Batch* earliest = nullptr;
    for (size_t i = _batchCount; i-- > 0;) {
        Batch& batch = _batches[i];
        if (batch.state == state) earliest = &batch;
        // What was added last is the most likely to be underneath.
        const auto overlaps = [&](const Rect& other) { return other.Overlaps(area); };
        if (std::any_of(batch.areas.rbegin(), batch.areas.rend(), overlaps)) break;
    }
    if (earliest) return *earliest;

    if (_batchCount == _batches.size()) _batches.emplace_back();
    Batch& batch = _batches[_batchCount++];
    batch.state = state;
    batch.areas.clear();
    batch.indices.clear();
    return batch;
}

void CanvasBatcher::End() {
    _drawing->indices.clear();
    _drawing->batches.clear();
    for (const Batch& batch : std::span(_batches).first(_batchCount)) {
        _drawing->batches.push_back({.material = batch.state.material,
                                     .texture = batch.state.texture,
                                     .firstIndex = static_cast<uint32_t>(_drawing->indices.size()),
                                     .indexCount = static_cast<uint32_t>(batch.indices.size()),
                                     .clip = batch.state.clip});
        _drawing->indices.insert(_drawing->indices.end(), batch.indices.begin(), batch.indices.end());
    }
    _drawing->Changed();
}

}  // namespace Quarn
