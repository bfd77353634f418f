#pragma once

#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/core/ref.h"

namespace Quarn {

struct Touch;

/// The topmost part of the interface at a point of the screen.
struct CanvasHit {
    Node* node = nullptr;  ///< Null where there is none.
    Camera* camera = nullptr;
    bool interactable = false;
};

/// The service that turns touches and the wheel into pointer events, at the start of each frame.
class EventSystem : public Tracked {
public:
    EventSystem();

    static CanvasHit Raycast(Vector2 screenPoint);
    /// Whether that finger is on the interface in this frame, also when it has just lifted.
    static bool IsPointerOverUI(int fingerId = 0);
    /// The node that a tap at this point would press, or null.
    static Node* PressTargetAt(Vector2 screenPoint);

private:
    /// A finger that is down.
    struct Pointer {
        int id = 0;
        Vector2 pressPosition{0.0f};
        Ref<Camera> camera;
        Ref<Node> pressed;
        Ref<Node> draggable;
        bool isDragging = false;
        std::vector<Ref<Node>> hovered;  ///< From what is hit upwards.
    };

    void Process();
    void ProcessTouch(const Touch& touch);
    void ProcessWheel();
    static void Hover(Pointer& pointer, Node* target, const PointerEvent& event);
    static void Press(Pointer& pointer, Node* target, const PointerEvent& event);
    static void Drag(Pointer& pointer, const PointerEvent& event);
    static void Release(Pointer& pointer, Node* target, const PointerEvent& event);

    std::vector<Pointer> _pointers;
    std::vector<int> _fingersOverUI;
};

}  // namespace Quarn
