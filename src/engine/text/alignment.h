#pragma once

#include "engine/core/math.h"
#include "engine/reflection/enum.h"

namespace Quarn {

/// Where something sits in a larger box.
QUARN_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// The share of the spare room that lies to its left, and above it.
inline Vector2 SpareShares(Alignment alignment) {
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return Vector2(column, row) * 0.5f;
}

}  // namespace Quarn
