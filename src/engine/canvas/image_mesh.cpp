/*
 * Appends quads and triangles for the shapes of an image to a vertex list. Sliced and tiled
 * pictures are split into cells that each go through AddCropped, which cuts positions and texture
 * coordinates together, so a partial fill needs no special case. The sector is built separately as
 * a fan of triangles.
 */
#include "engine/canvas/image_mesh.h"

#include <algorithm>

namespace Quarn::ImageMesh {
namespace {

/// Keeps a tiny tile size from making a mesh of any size.
constexpr float MostTilesPerAxis = 64.0f;

}  // namespace

Rect FitInside(const Rect& area, Vector2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) return area;
    // The smaller ratio wins: a 50 by 50 size in a 200 by 100 area scales by min(4, 2) = 2 and
    // becomes a centred 100 by 100.
    const Vector2 fitted = size * std::min(area.width / size.x, area.height / size.y);
    const Vector2 min = area.Center() - fitted / 2.0f;
    return Rect::FromMinMax(min, min + fitted);
}

void AddCropped(VertexList& mesh, const Rect& area, const Rect& shown, Color32 color, const Rect& uv) {
    const Rect part = area.Intersection(shown);
    if (part.width <= 0.0f || part.height <= 0.0f) return;
    // Maps a point's share of the area to the same share of the texture rectangle, so showing the
    // left half of a quad shows the left half of its picture. The return above comes first, so an
    // area without width or height is never divided by.
    const auto uvAt = [&](Vector2 point) { return uv.Min() + (point - area.Min()) / area.Size() * uv.Size(); };
    mesh.AddQuad(part, color, Rect::FromMinMax(uvAt(part.Min()), uvAt(part.Max())));
}

void AddSliced(VertexList& mesh, const Rect& area, const Rect& shown, Color32 color, const Slices& slices) {
    const Vector2 low(slices.border.x, slices.border.y);
    const Vector2 high(slices.border.z, slices.border.w);
    float shrink = 1.0f;
    for (int axis : {0, 1}) {
        const float borders = low[axis] + high[axis];
        // Borders of 30 and 30 in a width of 40 give 40 / 60, so each becomes 20 wide. The
        // smallest factor of both axes is kept, and the borders never grow.
        if (borders > 0.0f) shrink = std::min(shrink, std::max(area.Size()[axis], 0.0f) / borders);
    }
    // Four grid lines bound three cells per axis. Positions and texture coordinates use the same
    // indices, so a cell and its piece of the sprite match.
    const Vector2 lines[] = {area.Min(), area.Min() + low * shrink, area.Max() - high * shrink, area.Max()};
    const Vector2 uvs[] = {slices.outerUv.Min(), slices.innerUv.Min(), slices.innerUv.Max(), slices.outerUv.Max()};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (column == 1 && row == 1 && !slices.fillCenter) continue;
            const auto cell = [&](const Vector2* grid) {
                return Rect::FromMinMax({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
            };
            AddCropped(mesh, cell(lines), shown, color, cell(uvs));
        }
    }
}

void AddTiled(VertexList& mesh, const Rect& area, Color32 color, const Rect& uv, Vector2 tileSize) {
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    // The tile is at least a 64th of the area on each axis, which also turns a tile size of 0 into
    // a usable divisor. An area 640 wide with tiles of 4 gets 64 tiles of 10.
    const Vector2 tile = glm::max(tileSize, area.Size() / MostTilesPerAxis);
    const Vector2Int count(glm::ceil(area.Size() / tile));
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vector2 min = area.Min() + tile * Vector2(column, row);
            // The count is rounded up, so the last tile may stick out and is cropped to the area:
            // a width of 100 with tiles of 40 gives two full tiles and half of a third.
            AddCropped(mesh, Rect::FromMinMax(min, min + tile), area, color, uv);
        }
    }
}

void AddSector(VertexList& mesh, const Rect& area, Color32 color, const Rect& uv, float start, float sweep) {
    const auto addVertex = [&](Vector2 fromCenter) {
        // Offsets run from -1 to 1 across the area, and this maps them to 0..1.
        const Vector2 share = fromCenter * 0.5f + 0.5f;
        mesh.vertices.push_back({Vector3(area.Min() + share * area.Size(), 0.0f), color, uv.Min() + share * uv.Size()});
    };
    // The list may already hold vertices, so the triangle indices count from here.
    const auto center = static_cast<uint32_t>(mesh.vertices.size());
    addVertex(Vector2(0.0f));

    // A step of an eighth of a turn passes through every corner.
    const auto steps = static_cast<uint32_t>(std::ceil(std::abs(sweep) / 45.0f));
    for (uint32_t step = 0; step <= steps; ++step) {
        // The last step is cut to the sweep: 100 degrees takes three steps and places rim vertices
        // at 0, 45, 90 and 100.
        const float turned = std::copysign(std::min(45.0f * static_cast<float>(step), std::abs(sweep)), sweep);
        const float angle = (start + turned) * Math::Deg2Rad;
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger component moves the point from the circle to the edge of the
        // square, so 45 degrees lands on the corner (1, 1).
        addVertex(direction / std::max(std::abs(direction.x), std::abs(direction.y)));
        // The rim vertex of a step sits at center + step + 1, so each triangle joins the previous
        // rim vertex to the new one. Step 0 has no previous one.
        if (step > 0) mesh.AddTriangle(center, center + step, center + step + 1);
    }
}

}  // namespace Quarn::ImageMesh
