#pragma once

#include <cstdint>

#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

namespace Quarn {
class Animator;
class ScrollRect;
}  // namespace Quarn

namespace Quarn::Corvane {

class EventChannel;

/// When a press was taken. A press that comes within a few frames of it belongs to it, as a second finger of the same
/// tap would, unless slow frames have stretched those frames past the time they take at 60 frames a second. A press
/// that a frame reads came while the frame before it ran: it belongs to this one if it may have come in time, however
/// long that frame took.
struct PressMoment {
    /// The frames that a press spans, unless a control is set otherwise.
    static constexpr int Frames = 15;

    int64_t frame = 0;
    double time = -1e9;  ///< Real seconds from the first frame to the start of the one that took the press.

    static PressMoment Now();
    /// Whether a press now would still belong to this one.
    bool Spans(int frames = Frames) const;
};

/// The base of all that can be pressed. It tells a click from a drag, and hands drags to the list that it sits in.
/// One accepted click mutes every `Clickable` for the next frames, so that two fingers cannot start two things.
class Clickable : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerHoverHandler,
                  public IDragHandler {
    QUARN_OBJECT(Clickable, Component)

public:
    /// The nearest one above, unless another was set. May be null.
    ScrollRect* ParentScrollRect();
    void SetParentScrollRect(ScrollRect* scrollRect);

    /// As a tap that lands on it, for a key that stands for it.
    void Press() { TryClick(); }
    /// Whether any control took a tap or a key press in this frame.
    static bool WasClickedThisFrame();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    static constexpr std::string_view AnimatorParameterIsPointerOnTop = "IsPointerOnTop";
    static constexpr std::string_view AnimatorParameterIsPressed = "IsPressed";

    virtual void Clicked() = 0;
    virtual void UpdateVisuals() = 0;

    /// An override calls this too.
    void OnDisable() override;

    /// Logs an error when the animator lacks the parameter, which the message calls `reportedName`.
    static bool CheckParameter(const Animator& animator, std::string_view control, std::string_view name,
                               std::string_view reportedName);

    bool _isPointerOnTop = false;
    bool _isPressed = false;
    bool _interactionChanged = false;  ///< The press has turned into a drag.

private:
    /// Whether the list has moved too far since the press for that to be a click.
    bool HasScrolledAway();
    void TryClick();

    Ref<EventChannel> _clickSound;
    /// Frames that must have passed since the last click on any control, unless as much time as they take at 60
    /// frames a second has.
    int _clickFrameDelay = PressMoment::Frames;

    Ref<ScrollRect> _parentScrollRect;
    bool _didCheckForParentScrollRect = false;
    bool _pointerExited = false;
    std::optional<PointerEvent> _drag;  ///< How the drag that is being handed on began.
    Vector3 _parentScrollRectContentStartPosition{0.0f};
};

}  // namespace Quarn::Corvane
