// Layouts that follow the shape of the screen.

#include "engine/canvas/rect_transform.h"
#include "support/engine_test.h"
#include "ui/framework/widgets/safe_area.h"

namespace Quarn::Corvane {
namespace {

using ShapesTest = EngineTest;

// A picture laid out at 800 x 880 in rooms of several shapes: it grows to fill the room up to its largest scale, and
// the narrower side of the room decides.
TEST_F(ShapesTest, APictureGrowsIntoItsRoomWithoutLeavingIt) {
    Node& canvas = *Spawn(R"(Canvas: {}
children:
  Room:
    rect: [1200, 887]
    children: {Art: {rect: {anchor: center, size: [800, 880]}, FitInParent: {maxScale: 1.45}}})");
    RectTransform* room = RectTransform::Of(canvas.Find("Room"));
    const Node& art = *canvas.Find("Room/Art");
    for (const auto& [size, scale] : {std::pair(Vector2(1200, 880), 1.0f),
                                      {Vector2(1200, 1320), 1.45f},  // at most
                                      {Vector2(1000, 1320), 1.25f},  // as wide as the room
                                      {Vector2(1200, 660), 0.75f},   // as high as the room
                                      {Vector2(100, 100), 0.5f}}) {  // at least
        room->SetSize(size);
        Step(2);
        EXPECT_FLOAT_EQ(art.LocalScale().x, scale) << size.x << " x " << size.y;
        EXPECT_EQ(art.LocalScale(), Vector3(art.LocalScale().x));
    }
}

}  // namespace
}  // namespace Quarn::Corvane
