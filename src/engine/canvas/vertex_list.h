#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Quarn {

/// A corner of a graphic's mesh, in the space of its node.
struct UIVertex {
    Vector3 position{0.0f};
    Color32 color;
    Vector2 uv{0.0f};
    Vector2 extra{0.0f};  ///< For the shader: see ui_image.glsl and ui_text.glsl.
};

/// The triangles of one graphic. Mesh modifiers edit both lists freely.
struct VertexList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  ///< Three for each triangle.

    void Clear();
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Adds four vertices clockwise: lower left, upper left, upper right, lower right.
    void AddQuad(const Rect& area, Color32 color, const Rect& uv, Vector2 extra = Vector2(0.0f));
    /// The smallest rectangle around all vertices.
    Rect Extent() const;
};

}  // namespace Quarn
