#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"

namespace Quarn {

/// A canvas far from the origin, as those of the menus are, on a screen where one unit is one pixel.
class CanvasTest : public EngineTest {
protected:
    CanvasTest() {
        Screen::SetSize({1440, 2560});
        canvas = Spawn(R"(
position: [20000, 0, 0]
children:
  Camera: {Camera: {orthographic: true, orthographicSize: 1280, clear: Depth, depth: 10}}
  Canvas: {Canvas: {camera: $Camera}}
)")
                     ->GetComponentInChildren<Canvas>();
    }

    /// Adds a template to the canvas and runs a frame.
    Node* Show(std::string yaml) {
        Node* node = Spawn(std::move(yaml), canvas->GetNode());
        Step();
        return node;
    }

    Node* Named(std::string_view name) const { return canvas->GetNode()->FindDescendant(name); }
    template <class T>
    T* Named(std::string_view name) const {
        return Named(name)->GetComponent<T>();
    }
    Rect OnScreen(std::string_view name) const { return Named<RectTransform>(name)->ScreenRect(canvas->GetCamera()); }

    testing::AssertionResult IsAt(std::string_view name, Rect expected) const {
        const Rect rect = OnScreen(name);
        if (glm::distance(rect.Min(), expected.Min()) + glm::distance(rect.Max(), expected.Max()) < 0.5f) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << fmt::format("{} is at {} {} {} {}", name, rect.x, rect.y, rect.width, rect.height);
    }

    Canvas* canvas = nullptr;
};

}  // namespace Quarn
