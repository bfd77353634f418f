/*
 * Keeps the picture's size and covered margins in one shared state and works out the safe area
 * anew on each call.
 */
#include "engine/render/screen.h"

#include "engine/core/services.h"

namespace Quarn {
namespace {

struct ScreenState {
    Vector2Int size{540, 960};
    Vector4 safeInsets{0};
};

}  // namespace

Vector2Int Screen::Size() { return Service<ScreenState>().size; }

void Screen::SetSize(Vector2Int size) { Service<ScreenState>().size = glm::max(size, 1); }

// With a size of 540 x 960 and insets (0, 20, 0, 40), the area runs from (0, 20) to (540, 920).
Rect Screen::SafeArea() {
    const Vector4 insets = Service<ScreenState>().safeInsets;
    return Rect::FromMinMax(Vector2(insets), Vector2(Size()) - Vector2(insets.z, insets.w));
}

void Screen::SetSafeInsets(Vector4 insets) { Service<ScreenState>().safeInsets = insets; }

}  // namespace Quarn
