#pragma once

#include "engine/core/math.h"

namespace Quarn {

/// The picture's size in pixels, counted from the lower left. It has one even when nothing is drawn.
class Screen {
public:
    /// 540 x 960 until it is set.
    static Vector2Int Size();
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    /// Whoever runs the frames keeps this equal to the display's size. Each side is at least 1.
    static void SetSize(Vector2Int size);

    /// The part that no notch or system bar covers.
    static Rect SafeArea();
    /// Pixels covered on the left, bottom, right and top.
    static void SetSafeInsets(Vector4 insets);
};

}  // namespace Quarn
