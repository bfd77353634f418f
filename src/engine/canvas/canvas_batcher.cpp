/*
 * Merges the meshes of a canvas into one vertex list and a short list of batches, leaving out what
 * later opaque rectangles hide. Begin picks the drawing, Add runs for each mesh from back to
 * front, and End joins the batches' indices into one list. Add moves vertices to canvas space,
 * drops or clips the mesh by its bounds, lets BatchFor choose a batch and hands partly covered
 * meshes to AddShown. That pairs triangles with FindQuad, cuts them with CutAway and mixes new
 * corners with Between. _positions and _pieces are scratch lists that these steps share and
 * refill.
 */
#include "engine/canvas/canvas_batcher.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Quarn {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.XMin() >= outer.XMin() && inner.YMin() >= outer.YMin() && inner.XMax() <= outer.XMax() &&
           inner.YMax() <= outer.YMax();
}

// The tolerance grows with the values: 0.001 up to a size of 1, but 0.5 for coordinates around
// 500. Compared with zero, only a difference of up to 0.001 passes.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-3f * std::max({1.0f, std::abs(a), std::abs(b)}); }

template <class Vector>
bool IsAffine(const Vector& a, const Vector& b, const Vector& c, const Vector& d) {
    // Corners a and d lie opposite each other, as do b and c, and in an even quad both pairs have
    // the same sum. Values 0, 10, 5 and 15 leave 0, while a last value of 20 leaves 5 and fails.
    const Vector across = a + d - b - c;
    for (int i = 0; i < Vector::length(); ++i) {
        if (!Near(across[i], 0.0f)) return false;
    }
    return true;
}

/// Whether each of a quad's values changes evenly across it, so that a part of it can be drawn with values taken
/// between its corners and look the same.
bool IsEven(std::span<const FlatVertex> corners) {
    const auto color = [&](int i) {
        return Vector4(corners[i].color.r, corners[i].color.g, corners[i].color.b, corners[i].color.a);
    };
    const auto evenly = [](Vector4 a, Vector4 b, Vector4 c, Vector4 d) {
        const Vector4 across = a + d - b - c;
        // Channels are whole numbers up to 255, which floats add exactly, so no tolerance is
        // needed.
        return across == Vector4(0.0f);
    };
    return IsAffine(corners[0].position, corners[1].position, corners[2].position, corners[3].position) &&
           IsAffine(corners[0].uv, corners[1].uv, corners[2].uv, corners[3].uv) &&
           IsAffine(corners[0].extra, corners[1].extra, corners[2].extra, corners[3].extra) &&
           evenly(color(0), color(1), color(2), color(3));
}

FlatVertex Between(std::span<const FlatVertex> corners, Vector2 at) {
    // Mixes along the lower edge, then the upper edge, then between the two. This relies on the
    // corner order of CanvasQuad and on `at` running from 0 to 1 on both axes.
    const auto mix = [&](auto FlatVertex::* field) {
        const auto low = corners[0].*field + (corners[1].*field - corners[0].*field) * at.x;
        const auto high = corners[2].*field + (corners[3].*field - corners[2].*field) * at.x;
        return low + (high - low) * at.y;
    };
    FlatVertex vertex = corners[0];
    vertex.position = mix(&FlatVertex::position);
    vertex.uv = mix(&FlatVertex::uv);
    vertex.extra = mix(&FlatVertex::extra);
    const auto channel = [&](uint8_t Color32::* part) {
        const float low = corners[0].color.*part + (corners[1].color.*part - corners[0].color.*part) * at.x;
        const float high = corners[2].color.*part + (corners[3].color.*part - corners[2].color.*part) * at.x;
        // The cast cuts the fraction off, so adding a half rounds to nearest: midway between 0 and
        // 255 is 127.5, which becomes 128.
        return static_cast<uint8_t>(std::clamp(low + (high - low) * at.y + 0.5f, 0.0f, 255.0f));
    };
    vertex.color = {channel(&Color32::r), channel(&Color32::g), channel(&Color32::b), channel(&Color32::a)};
    return vertex;
}

}  // namespace

std::optional<CanvasQuad> FindQuad(std::span<const uint32_t> indices, size_t first,
                                   std::span<const Vector2> positions) {
    if (first + 6 > indices.size()) return std::nullopt;
    const std::span<const uint32_t> two = indices.subspan(first, 6);
    for (uint32_t index : two) {
        if (index >= positions.size()) return std::nullopt;
    }
    Vector2 min(Math::Infinity);
    Vector2 max(-Math::Infinity);
    for (uint32_t index : two) {
        min = glm::min(min, positions[index]);
        max = glm::max(max, positions[index]);
    }
    // Refuses flat quads, which also lets callers divide by the size of the area.
    if (!(max.x > min.x && max.y > min.y)) return std::nullopt;
    CanvasQuad quad{{}, Rect::FromMinMax(min, max)};
    std::array<int, 4> uses{};
    for (uint32_t index : two) {
        const Vector2 at = positions[index];
        const bool right = Near(at.x, max.x);
        const bool top = Near(at.y, max.y);
        if ((!right && !Near(at.x, min.x)) || (!top && !Near(at.y, min.y))) return std::nullopt;
        // Bit 0 means right and bit 1 means top: in a rectangle from (0, 0) to (10, 20), the point
        // (10, 0) is corner 1. In a quad narrower than the tolerance every point counts as right,
        // so the left corners stay unused and the quad is refused below.
        const int corner = (right ? 1 : 0) + (top ? 2 : 0);
        // Each corner must be a single vertex. Two at the same place could differ in color or
        // texture coordinates, and a cut has only one set of values per corner to mix from.
        if (uses[corner]++ > 0 && quad.corners[corner] != index) return std::nullopt;
        quad.corners[corner] = index;
    }
    // Each triangle has three corners, and the two share a diagonal: then they fill the rectangle once.
    const auto sharesDiagonal = [&](int a, int b) { return uses[a] == 2 && uses[b] == 2; };
    // Corners used in the order 0, 1, 3, 0, 3, 2 give counts of 2, 1, 1, 2 and pass through the
    // diagonal from 0 to 3.
    if (std::ranges::count(uses, 0) != 0 || !(sharesDiagonal(0, 3) || sharesDiagonal(1, 2))) return std::nullopt;
    // The counts alone would also accept 0, 0, 1 and 3, 3, 2, two triangles without any area.
    for (int triangle = 0; triangle < 2; ++triangle) {
        const uint32_t* corners = two.data() + 3 * triangle;
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) return std::nullopt;
    }
    return quad;
}

void CanvasBatcher::Begin(CanvasDrawing& drawing) {
    // Only the address is kept, so the drawing must stay alive and in place until End has run.
    _drawing = &drawing;
    _drawing->vertices.clear();
    _batchCount = 0;
}

void CanvasBatcher::Add(const VertexList& mesh, const Matrix4& toCanvas, float alpha, DrawState state,
                        std::span<const Rect> coveredLater) {
    if (mesh.indices.empty()) return;
    std::vector<FlatVertex>& vertices = _drawing->vertices;
    // Mesh indices count from 0, so this offset is added to each of them. It is also the length to
    // return to when the mesh is dropped.
    const auto first = static_cast<uint32_t>(vertices.size());
    _positions.clear();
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
        _positions.emplace_back(vertex.position);
    }

    Rect area = Rect::FromMinMax(min, max);
    if (state.clip) area = area.Intersection(*state.clip);
    const auto hides = [&](const Rect& covered) { return Inside(area, covered); };
    // A single cover has to hide the whole area here; several that hide it together are left to
    // the cutting in AddShown. A mesh with indices but no vertices ends here too, as its bounds
    // are still inside out.
    if (area.width <= 0.0f || area.height <= 0.0f || std::ranges::any_of(coveredLater, hides)) {
        vertices.resize(first);
        return;
    }
    // A mesh that needs no clipping can share a call with those outside the mask.
    if (area == Rect::FromMinMax(min, max)) state.clip.reset();

    Batch& batch = BatchFor(state, area);
    // Later meshes are tested against this clipped area, so parts outside the clip do not keep
    // them from moving to an earlier batch.
    batch.areas.push_back(area);
    const auto overlaps = [&](const Rect& covered) { return covered.Overlaps(area); };
    if (std::ranges::none_of(coveredLater, overlaps)) {
        for (uint32_t index : mesh.indices) batch.indices.push_back(first + index);
    } else {
        AddShown(batch, mesh.indices, first, coveredLater);
    }
}

void CanvasBatcher::AddShown(Batch& batch, std::span<const uint32_t> indices, uint32_t first,
                             std::span<const Rect> covered) {
    std::vector<FlatVertex>& vertices = _drawing->vertices;
    // A quad takes six indices and a lone triangle three. One or two left over at the end are
    // ignored.
    for (size_t at = 0; at + 2 < indices.size();) {
        const std::optional<CanvasQuad> quad = FindQuad(indices, at, _positions);
        std::array<FlatVertex, 4> corners;
        if (quad) {
            // These are copies because adding the vertices of a piece below may move the vertex
            // buffer.
            for (int i = 0; i < 4; ++i) corners[i] = vertices[first + quad->corners[i]];
        }
        if (!quad || !IsEven(corners)) {
            // A triangle is dropped only when something covers it whole.
            Vector2 min(Math::Infinity);
            Vector2 max(-Math::Infinity);
            for (size_t i = at; i < at + 3; ++i) {
                min = glm::min(min, _positions.at(indices[i]));
                max = glm::max(max, _positions.at(indices[i]));
            }
            const Rect bounds = Rect::FromMinMax(min, max);
            if (std::ranges::none_of(covered, [&](const Rect& each) { return Inside(bounds, each); })) {
                for (size_t i = at; i < at + 3; ++i) batch.indices.push_back(first + indices[i]);
            }
            at += 3;
            continue;
        }
        CutAway(quad->area, covered);
        // A quad that nothing cuts keeps its own vertices. One that is wholly covered has no
        // pieces and adds nothing.
        if (_pieces.size() == 1 && _pieces[0] == quad->area) {
            for (size_t i = at; i < at + 6; ++i) batch.indices.push_back(first + indices[i]);
        } else {
            for (const Rect& piece : _pieces) {
                const auto base = static_cast<uint32_t>(vertices.size());
                for (const Vector2& corner : {piece.Min(), Vector2(piece.XMax(), piece.YMin()),
                                              Vector2(piece.XMin(), piece.YMax()), piece.Max()}) {
                    // The corner becomes a share of the quad: in one from (0, 0) to (100, 50), the
                    // point (40, 0) is (0.4, 0), and texture coordinates from 0 to 1 give 0.4
                    // there.
                    vertices.push_back(Between(corners, (corner - quad->area.Min()) / quad->area.Size()));
                }
                // Both triangles run the same way round and share the diagonal from corner 0 to
                // corner 3.
                for (const uint32_t corner : {0u, 1u, 3u, 0u, 3u, 2u}) batch.indices.push_back(base + corner);
            }
        }
        at += 6;
    }
}

void CanvasBatcher::CutAway(Rect area, std::span<const Rect> covered) {
    // Past this many pieces the rest is drawn as it is, which is never wrong.
    constexpr size_t MostPieces = 32;
    _pieces.assign(1, area);
    for (const Rect& cover : covered) {
        // Going backwards, the erase only shifts pieces already visited, and the new pieces at the
        // end, which this cover no longer touches, are not visited again.
        for (size_t i = _pieces.size(); i-- > 0;) {
            const Rect piece = _pieces[i];
            // One piece turns into at most four, a gain of three, so the list never grows past the
            // limit.
            if (!cover.Overlaps(piece) || _pieces.size() + 3 > MostPieces) continue;
            _pieces.erase(_pieces.begin() + static_cast<std::ptrdiff_t>(i));
            const float low = std::max(piece.YMin(), cover.YMin());
            const float high = std::min(piece.YMax(), cover.YMax());
            const auto keep = [&](Vector2 min, Vector2 max) {
                if (max.x > min.x && max.y > min.y) _pieces.push_back(Rect::FromMinMax(min, max));
            };
            // The strips below and above take the full width, and those to the left and right only
            // the height between, so none overlap. A piece from 0 to 100 both ways under a cover
            // of 30 to 60 by 40 to 70 leaves 0 to 40 and 70 to 100 in full width, then 0 to 30 and
            // 60 to 100 beside it. Where the cover reaches past the piece, the strip is empty and
            // dropped.
            keep(piece.Min(), {piece.XMax(), low});
            keep({piece.XMin(), high}, piece.Max());
            keep({piece.XMin(), low}, {cover.XMin(), high});
            keep({cover.XMax(), low}, {piece.XMax(), high});
        }
    }
}

CanvasBatcher::Batch& CanvasBatcher::BatchFor(const DrawState& state, const Rect& area) {
    Batch* earliest = nullptr;
    for (size_t i = _batchCount; i-- > 0;) {
        Batch& batch = _batches[i];
        // The search goes on after a match, since an even earlier batch may do. With an image, a
        // label and another image that overlaps nothing, the second image joins the first one's
        // batch.
        if (batch.state == state) earliest = &batch;
        // What was added last is the most likely to be underneath.
        const auto overlaps = [&](const Rect& other) { return other.Overlaps(area); };
        // The mesh must be drawn after whatever it overlaps, so it cannot move ahead of this
        // batch. Joining this very batch is still fine, as its indices are added behind those
        // already there.
        if (std::any_of(batch.areas.rbegin(), batch.areas.rend(), overlaps)) break;
    }
    if (earliest) return *earliest;

    // Growing the list may move the batches, so a returned reference holds only until the next
    // call.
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
