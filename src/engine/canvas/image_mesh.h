#pragma once

#include "engine/canvas/vertex_list.h"

/// The shapes that an `Image` takes.
namespace Quarn::ImageMesh {

struct Slices {
    Vector4 border{0.0f};  ///< Left, bottom, right, top, in the units of the area.
    Rect outerUv;
    Rect innerUv;
    bool fillCenter = true;
};

/// The largest rectangle with the proportions of `size` in the middle of `area`.
Rect FitInside(const Rect& area, Vector2 size);
/// The part of a quad that lies inside `shown`.
void AddCropped(VertexList& mesh, const Rect& area, const Rect& shown, Color32 color, const Rect& uv);
/// Nine-slices the area and keeps what lies inside `shown`. Borders that do not fit shrink on both axes alike, so that
/// round corners stay round.
void AddSliced(VertexList& mesh, const Rect& area, const Rect& shown, Color32 color, const Slices& slices);
/// Repeats the picture from the lower left.
void AddTiled(VertexList& mesh, const Rect& area, Color32 color, const Rect& uv, Vector2 tileSize);
/// A slice of pie. Angles are in degrees, clockwise from the top; `start` must be a multiple of 45.
void AddSector(VertexList& mesh, const Rect& area, Color32 color, const Rect& uv, float start, float sweep);

}  // namespace Quarn::ImageMesh
