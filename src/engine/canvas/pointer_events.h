#pragma once

#include "engine/core/math.h"

namespace Quarn {

class Camera;
class Node;

enum class PointerButton { Primary, Secondary, Middle };

/// What a finger or the mouse did. Positions are in pixels from the lower left of the screen.
struct PointerEvent {
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  ///< Since the last frame.
    Vector2 pressPosition{0.0f};
    Vector2 wheel{0.0f};       ///< In notches, for `OnScroll`.
    Camera* camera = nullptr;  ///< Of the canvas that was pressed; null for an overlay.
    Node* hit = nullptr;       ///< What is under the pointer now.
};

// A component derives from these to get events. One goes to the nearest node, from what was hit upwards, that has an
// enabled handler for it. A tap gives enter, down, up, click, exit; a drag ends with up, end-drag, exit. A touch that
// the system cancels leaves before it lifts, so it never counts as a click.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// Goes to the node that was pressed, wherever the pointer is by now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Pressed and released on the same node, without dragging another.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Reaches what was hit and all nodes above it.
class IPointerHoverHandler {
public:
    virtual ~IPointerHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// The wheel turned.
    virtual void OnScroll(const PointerEvent& event) = 0;
    /// A finger came down inside, whoever else handles the press.
    virtual void OnGrab() {}
};

}  // namespace Quarn
