#pragma once

#include <vector>

#include "engine/render/canvas_drawing.h"
#include "engine/render/renderer.h"

namespace Quarn {

struct View;

/// A renderer whose triangles are made anew for each view.
class EffectRenderer : public Renderer {
    QUARN_OBJECT(EffectRenderer, Renderer)

protected:
    /// Adds vertices, with positions relative to the viewer, and quads between them.
    virtual void Build(const View& view) = 0;
    /// Two triangles between the vertex pairs that start at `first` and `first + 2`.
    void AddQuad(size_t first);
    float Scale() const { return std::abs(GetNode()->LossyScale().x); }
    /// Whether one frame's move was too long to be travel, so that nothing should be left along the way.
    bool IsTeleport(Vector3 from, Vector3 to) const;

    Material* DefaultMaterial(int slot) const override;
    bool AddDraws(DrawQueue& queue) override;

    std::vector<FlatVertex> _vertices;

private:
    std::vector<uint32_t> _indices;
    GpuGeometry _geometry;
};

}  // namespace Quarn
