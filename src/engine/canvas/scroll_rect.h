#pragma once

#include <optional>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/ui_component.h"
#include "engine/scene/bound_event.h"

namespace Quarn {

/// Moves its content by drag and wheel, with inertia and a springy end, on real time. All of its rectangle takes
/// touches; clipping is a `RectMask`'s job. A drag across its direction goes to the scroll view around it.
class ScrollRect : public UIComponent, public IDragHandler, public IScrollHandler {
    QUARN_OBJECT(ScrollRect, UIComponent)

public:
    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    /// Its own rectangle unless another was given.
    RectTransform* Viewport() const { return _viewport ? _viewport.Get() : GetRectTransform(); }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }

    /// (0, 0) shows the lower left of the content and (1, 1) the upper right; beyond them while it is pulled too far.
    /// Content that fits reads as being at the left and at the top.
    Vector2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// These lay out what is waiting first, and stop the movement.
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float position) { ScrollTo(AxisX, position); }
    void SetVerticalNormalizedPosition(float position) { ScrollTo(AxisY, position); }
    /// The position that brings a rectangle of the content as near to the middle of the viewport as it gets.
    Vector2 NormalizedPositionOf(RectTransform& element) const;

    /// Of the content, in units a second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement();
    bool IsDragging() const { return _drag.has_value(); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void OnGrab() override { StopMovement(); }
    bool CatchesTouches() override { return true; }

    /// With the normalized position, in the late update of a frame in which that or the content's size changed.
    BoundEvent<Vector2> OnValueChanged;
    BoundEvent<> OnDragEnded;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Drag {
        int pointerId = 0;
        Vector2 pointer{0.0f};  ///< In the viewport's space.
        Vector2 moved{0.0f};    ///< By the content, in this frame.
    };

    /// How far the content can scroll, and how far it is from showing its lower left.
    struct Travel {
        Vector2 range{0.0f};
        Vector2 scrolled{0.0f};

        /// What `scrolled` lies outside of the range by.
        Vector2 Excess() const { return scrolled - glm::clamp(scrolled, Vector2(0.0f), range); }
        Vector2 Normalized() const;
        bool operator==(const Travel&) const = default;
    };

    bool Scrolls(Axis axis) const { return axis == AxisX ? _horizontal : _vertical; }
    Vector2 AxisMask() const { return Vector2(_horizontal, _vertical); }
    Travel MeasureTravel() const;
    void MoveContent(Vector2 by);
    void ScrollTo(Axis axis, float position);
    void Coast(float seconds);
    /// These two return how far the content moves in this frame.
    float SpringBack(Axis axis, float excess, float seconds);
    float Glide(Axis axis, const Travel& travel, float seconds);
    ScrollRect* Outer() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _elastic = true;
    float _decelerationRate = 0.135f;  ///< The share of its speed that is left after a second.

    Vector2 _velocity{0.0f};
    Vector2 _wheelDistance{0.0f};  ///< Still to go.
    std::optional<Drag> _drag;
    Ref<ScrollRect> _dragTakenBy;
    std::optional<Travel> _reported;
};

}  // namespace Quarn
