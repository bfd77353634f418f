#pragma once

#include "engine/core/math.h"
#include "engine/reflection/reflected.h"

namespace Quarn {

/// Room inside the edges of a rectangle. In YAML: one number, [horizontal, vertical] or [left, bottom, right, top].
struct Insets {
    QUARN_VALUE(Insets)

    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    Vector2 Low() const { return {left, bottom}; }
    Vector2 High() const { return {right, top}; }
    Vector2 Total() const { return Low() + High(); }
    Rect Shrink(const Rect& rect) const { return Rect::FromMinMax(rect.Min() + Low(), rect.Max() - High()); }
};

}  // namespace Quarn
