/*
 * Builds a graphic's mesh by appending: vertices go in one list and triangles refer to them by
 * index in the other, so both are cleared together.
 */
#include "engine/canvas/vertex_list.h"

namespace Quarn {

void VertexList::Clear() {
    vertices.clear();
    indices.clear();
}

void VertexList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void VertexList::AddQuad(const Rect& area, Color32 color, const Rect& uv, Vector2 extra) {
    // Taken before the pushes, so that the indices point at this quad's own corners: with 8
    // vertices already there, the triangles are 8, 9, 10 and 10, 11, 8.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{area.XMin(), area.YMin(), 0.0f}, color, uv.Min(), extra});
    vertices.push_back({{area.XMin(), area.YMax(), 0.0f}, color, {uv.XMin(), uv.YMax()}, extra});
    vertices.push_back({{area.XMax(), area.YMax(), 0.0f}, color, uv.Max(), extra});
    vertices.push_back({{area.XMax(), area.YMin(), 0.0f}, color, {uv.XMax(), uv.YMin()}, extra});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

Rect VertexList::Extent() const {
    // Without this an empty list would return the inverted infinite bounds that the loop starts
    // from.
    if (vertices.empty()) return {};
    Vector2 min(Math::Infinity);
    Vector2 max(-Math::Infinity);
    for (const UIVertex& vertex : vertices) {
        min = glm::min(min, Vector2(vertex.position));
        max = glm::max(max, Vector2(vertex.position));
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace Quarn
