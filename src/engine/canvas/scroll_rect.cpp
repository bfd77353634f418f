/*
 * Moves the content by writing its anchored position, and measures anew how far it is scrolled
 * whenever that is needed. A drag moves it at once, while wheel turns and leftover speed are
 * stored until OnLateUpdate turns them into movement. Moving the content by a positive amount
 * lowers `scrolled` by as much, so an excess is also the move that takes the content back to its
 * end. ScrollTo, NormalizedPositionOf and OnLateUpdate flush the layout before they measure, so
 * that waiting size changes count.
 */
#include "engine/canvas/scroll_rect.h"

#include "engine/canvas/layout.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace Quarn {
namespace {

constexpr float WheelNotch = 280.0f;     ///< Units.
constexpr float WheelRate = 18.0f;       ///< How fast the content catches up with the wheel, per second.
constexpr float VelocityRate = 25.0f;    ///< How fast the velocity follows the finger, per second.
constexpr float SpringTime = 0.1f;       ///< Seconds.
constexpr float RestSpeed = 1.0f;        ///< Units a second.
constexpr float RestDistance = 0.1f;     ///< Units. Positions far from the origin are no more exact than this.
constexpr float OverpullShare = 0.5f;    ///< Of the finger's move that the content follows just past its end.
constexpr float LongestOverpull = 0.3f;  ///< As a share of the viewport.

// The share of a remaining distance to cover in this time, however the time is cut into frames. At
// rate 18, a sixtieth of a second covers 1 - exp(-0.3), about 0.26.
float Approach(float rate, float seconds) { return 1.0f - std::exp(-rate * seconds); }

// A tie, and so a zero vector too, gives the vertical axis.
Axis LongerAxis(Vector2 vector) { return std::abs(vector.x) > std::abs(vector.y) ? AxisX : AxisY; }

}  // namespace

QUARN_DESCRIBE(ScrollRect) {
    QUARN_FIELD(_content, Required);
    QUARN_FIELD(_viewport);
    QUARN_FIELD(_horizontal);
    QUARN_FIELD(_vertical);
    QUARN_FIELD(_elastic);
    QUARN_FIELD(_decelerationRate);
    QUARN_FIELD(OnValueChanged);
    QUARN_FIELD(OnDragEnded);
    QUARN_METHOD(SetHorizontalNormalizedPosition);
    QUARN_METHOD(SetVerticalNormalizedPosition);
}

// A range of no more than RestDistance counts as none, which also keeps the division away from
// zero.
Vector2 ScrollRect::Travel::Normalized() const {
    return {range.x > RestDistance ? scrolled.x / range.x : 0.0f, range.y > RestDistance ? scrolled.y / range.y : 1.0f};
}

ScrollRect::Travel ScrollRect::MeasureTravel() const {
    if (!_content) return {};
    // Through local positions, which stay exact and usable while a transition scales the whole view to nothing.
    const Node* viewport = Viewport()->GetNode();
    Rect content = _content->GetRect();
    for (const Node* node = _content->GetNode(); node && node != viewport; node = node->Parent()) {
        const Vector2 scale(node->LocalScale());
        const Vector2 position(node->LocalPosition());
        content = Rect::FromMinMax(content.Min() * scale + position, content.Max() * scale + position);
    }
    const Rect view = Viewport()->GetRect();
    // Content that is smaller than the view rests where its pivot says.
    const Vector2 spare = glm::max(view.Size() - content.Size(), 0.0f);
    // Content 1000 high in a view 300 high has a range of 700, and shows its top when its lower
    // edge is 700 below the view's. Content 100 high leaves 200 to spare; with its pivot at the
    // top it rests 200 above the view's lower edge, where `scrolled` is 0.
    return {glm::max(content.Size() - view.Size(), 0.0f), view.Min() - content.Min() + spare * _content->Pivot()};
}

Vector2 ScrollRect::NormalizedPosition() const { return MeasureTravel().Normalized(); }

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    for (Axis axis : {AxisX, AxisY}) ScrollTo(axis, position[axis]);
}

void ScrollRect::ScrollTo(Axis axis, float position) {
    Layout::Flush();
    const Travel travel = MeasureTravel();
    Vector2 move(0.0f);
    // With 700 scrolled of 700, position 0.5 gives a move of 350, which leaves 350 scrolled.
    move[axis] = travel.scrolled[axis] - position * travel.range[axis];
    MoveContent(move);
    _velocity[axis] = _wheelDistance[axis] = 0.0f;
}

Vector2 ScrollRect::NormalizedPositionOf(RectTransform& element) const {
    Layout::Flush();
    Travel travel = MeasureTravel();
    if (!_content) return travel.Normalized();
    const Rect area = element.RectIn(_content->GetNode());
    travel.scrolled = area.Center() - _content->GetRect().Min() - Viewport()->Size() / 2.0f;
    // An element centred at 900 in content 1000 high would need 750 scrolled in a view 300 high.
    // The range ends at 700, so the excess of 50 comes off and the result is 1.
    travel.scrolled -= travel.Excess();
    return travel.Normalized();
}

void ScrollRect::StopMovement() { _velocity = _wheelDistance = Vector2(0.0f); }

void ScrollRect::MoveContent(Vector2 by) {
    if (_content && by != Vector2(0.0f)) _content->SetAnchoredPosition(_content->AnchoredPosition() + by);
}

ScrollRect* ScrollRect::Outer() const {
    // Starts at the parent, so that the search cannot end at this scroll view itself.
    return GetNode()->Parent() ? GetNode()->Parent()->GetComponentInParent<ScrollRect>() : nullptr;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    // The whole way since the press decides the direction. With no scroll view around this one,
    // the drag stays here even when it runs across.
    _dragTakenBy = Scrolls(LongerAxis(event.position - event.pressPosition)) ? nullptr : Outer();
    if (_dragTakenBy) {
        _dragTakenBy->OnBeginDrag(event);
    } else if (const auto pointer = Viewport()->ScreenToLocal(event.position - event.delta, event.camera)) {
        StopMovement();
        // The starting point lies before this event's delta, so an OnDrag at the same position
        // still moves the content by it. A newer pointer replaces the one that was dragging.
        _drag = Drag{event.pointerId, *pointer};
    }
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (_dragTakenBy) return _dragTakenBy->OnDrag(event);
    const auto pointer = Viewport()->ScreenToLocal(event.position, event.camera);
    if (!_drag || _drag->pointerId != event.pointerId || !pointer) return;

    // Step by step rather than from where the drag began, so that a list may add and remove rows under the finger.
    Vector2 move = (*pointer - std::exchange(_drag->pointer, *pointer)) * AxisMask();
    Travel travel = MeasureTravel();
    const Vector2 excessBefore = travel.Excess();
    travel.scrolled -= move;
    const Vector2 excess = travel.Excess();
    for (Axis axis : {AxisX, AxisY}) {
        const float further = std::abs(excess[axis]) - std::abs(excessBefore[axis]);
        // Only the part of a step that leads further out is damped; the way back follows the
        // finger in full.
        if (further <= 0.0f) continue;
        const float room = Viewport()->Size()[axis] * LongestOverpull - std::abs(excessBefore[axis]);
        // Starts at half the finger's move and levels off at `room`. In a view 300 high the room
        // is 90 at first, and a pull of 10 past the end moves the content by about 4.9.
        const float followed = _elastic && room > 0.0f ? room * Approach(OverpullShare / room, further) : 0.0f;
        move[axis] += std::copysign(further - followed, excess[axis]);
    }
    MoveContent(move);
    // Counts what the content really moved, so that a damped pull also gives a lower velocity.
    _drag->moved += move;
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (ScrollRect* outer = std::exchange(_dragTakenBy, nullptr)) return outer->OnEndDrag(event);
    if (!_drag || _drag->pointerId != event.pointerId) return;
    _drag.reset();
    // The drag is cleared first, so listeners see IsDragging as false. The velocity stays, and
    // Coast carries on with it.
    OnDragEnded.Raise();
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    const Vector2 notches = -event.wheel;
    const Axis turned = LongerAxis(notches);
    _velocity = Vector2(0.0f);
    if (Scrolls(turned)) {
        _wheelDistance[turned] += notches[turned] * WheelNotch;
    } else if (ScrollRect* outer = Outer()) {
        outer->OnScroll(event);
    } else if (_horizontal) {
        // A list that only scrolls sideways takes the vertical wheel: turning it up leads to the
        // left end, down to the right.
        _wheelDistance.x -= notches.y * WheelNotch;
    }
}

void ScrollRect::OnLateUpdate() {
    if (!_content) return;
    Layout::Flush();
    const float seconds = Time::UnscaledDeltaTime();
    // A frame without time moves nothing and keeps what the drag has gathered for the next one.
    if (seconds > 0.0f && _drag) {
        const Vector2 fingerVelocity = std::exchange(_drag->moved, Vector2(0.0f)) / seconds;
        _velocity = Math::Lerp(_velocity, fingerVelocity, Approach(VelocityRate, seconds));
    } else if (seconds > 0.0f) {
        Coast(seconds);
    }
    const Travel travel = MeasureTravel();
    // With nothing reported yet, as after OnDisable, the first measure counts as a change.
    if (std::exchange(_reported, travel) != travel) OnValueChanged.Raise(travel.Normalized());
}

void ScrollRect::Coast(float seconds) {
    const Travel travel = MeasureTravel();
    _velocity *= AxisMask();
    Vector2 move(0.0f);
    for (Axis axis : {AxisX, AxisY}) {
        if (!Scrolls(axis)) continue;
        const float excess = travel.Excess()[axis];
        move[axis] = std::abs(excess) > RestDistance ? SpringBack(axis, excess, seconds) : Glide(axis, travel, seconds);
    }
    MoveContent(move);
}

float ScrollRect::SpringBack(Axis axis, float excess, float seconds) {
    const float move = Math::SmoothDamp(0.0f, excess, _velocity[axis], SpringTime, Math::Infinity, seconds);
    // Close to the end, or without elasticity, it goes the rest of the way at once instead of
    // creeping up to it.
    if (_elastic && std::abs(excess - move) > 2.0f * RestDistance) return move;
    _velocity[axis] = 0.0f;
    return excess;
}

float ScrollRect::Glide(Axis axis, const Travel& travel, float seconds) {
    // The moves that stay in range: with 200 scrolled of 700, from -500 to 200. Zero stays allowed
    // when rounding has left the content slightly outside.
    const float least = std::min(travel.scrolled[axis] - travel.range[axis], 0.0f);
    const float most = std::max(travel.scrolled[axis], 0.0f);
    // Wheel distance past the end is dropped, so that turning back takes effect at once.
    const float wheel = Math::Clamp(_wheelDistance[axis], least, most);
    const float wheelStep = std::abs(wheel) < 1.0f ? wheel : wheel * Approach(WheelRate, seconds);
    _wheelDistance[axis] = wheel - wheelStep;

    float& velocity = _velocity[axis];
    velocity *= std::pow(_decelerationRate, seconds);
    if (std::abs(velocity) < RestSpeed) velocity = 0.0f;
    const float move = velocity * seconds + wheelStep;
    // Elastic content may run past its end with its velocity kept, and SpringBack takes over in
    // the next frame.
    if (_elastic || (move >= least && move <= most)) return move;
    velocity = 0.0f;
    return Math::Clamp(move, least, most);
}

void ScrollRect::OnDisable() {
    UIComponent::OnDisable();
    StopMovement();
    _drag.reset();
    _reported.reset();
}

}  // namespace Quarn
