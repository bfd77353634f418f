/*
 * Reads keys and the first touch once a frame and raises them as gestures. A touch is followed
 * from its start: as soon as it has gone far enough it becomes a swipe and is forgotten, and if it
 * ends before that it becomes a tap, unless it was on the interface. Taps go out both on their own
 * events and on `OnGestureInput`, so a listener to both hears a tap twice. `QuarnInputHandler`
 * passes the gestures on to its own bound events.
 */
#include "runner/character/input/quarn_input.h"

#include "engine/canvas/event_system.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"
#include "foundation/events/variables.h"
#include "runner/character/camera/camera_controller.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(QuarnInput) {}

void QuarnInput::OnEnable() {
    // The event system has to join the frame first, to know by then which fingers are on the interface.
    Service<EventSystem>();
    Application::Current().Phase(FramePhase::Input).AddListener(this, &QuarnInput::ReadInput);
}

void QuarnInput::OnDisable() { Application::Current().Phase(FramePhase::Input).RemoveListeners(this); }

void QuarnInput::ReadInput() {
    ReadKeys();
    if (Input::TouchCount() > 0) ReadTouch(Input::Touches().front());
}

// A key points at no place on the screen, so unlike a finger it cannot tell a screen over the run from the run: it
// steers only while the runner is out on the track with nothing in front of the run.
bool QuarnInput::IsRunInFront() {
    const auto isSet = [](const char* name) { return Ref(Resources::Load<BoolVariable>(name))->Value(); };
    // All three have to agree: in play, alive and not paused.
    return isSet("channels/run#IsInPlayState") && isSet("channels/run#IsAlive") && !isSet("channels/run#RunPaused");
}

void QuarnInput::ReadKeys() {
    const KeyGesture gesture = Input::Gesture();
    if (gesture == KeyGesture::None || !IsRunInFront()) return;
    switch (gesture) {
        case KeyGesture::None:
            break;
        case KeyGesture::SwipeUp:
            OnGestureInput.Raise(GestureInputType::Up);
            break;
        case KeyGesture::SwipeDown:
            OnGestureInput.Raise(GestureInputType::Down);
            break;
        case KeyGesture::SwipeLeft:
            OnGestureInput.Raise(GestureInputType::Left);
            break;
        case KeyGesture::SwipeRight:
            OnGestureInput.Raise(GestureInputType::Right);
            break;
        case KeyGesture::DoubleTap:
            // A single tap goes out ahead of the double one, as it does for a finger, but no
            // delayed single tap does.
            RaiseTap(OnSingleTap, GestureInputType::SingleTap);
            RaiseTap(OnDoubleTap, GestureInputType::DoubleTap);
            break;
    }
}

void QuarnInput::ReadTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        _currentSwipe = Swipe{touch.position, touch.position};
        // Whether the finger is on the interface matters for taps alone; a swipe that starts on a
        // button still steers.
        _isTouchOverUI = EventSystem::IsPointerOverUI(touch.fingerId);
        return;
    }
    if (!_currentSwipe || touch.phase == TouchPhase::Stationary) return;

    _currentSwipe->end = touch.position;
    if (const GestureInputType direction = AnalyzeSwipe(*_currentSwipe); direction != GestureInputType::None) {
        // Forgetting the swipe before raising it limits a touch to one: the rest of the finger's
        // movement is ignored until a new touch begins.
        _currentSwipe.reset();
        OnGestureInput.Raise(direction);
    } else if (touch.phase == TouchPhase::Moved) {
        // Checked again as the finger moves, so a tap is judged by where the finger last was and
        // not by where it came down.
        _isTouchOverUI = EventSystem::IsPointerOverUI(touch.fingerId);
    } else if (touch.phase == TouchPhase::Ended) {
        _currentSwipe.reset();
        if (!std::exchange(_isTouchOverUI, false)) HandleTap();
    }
}

GestureInputType QuarnInput::AnalyzeSwipe(const Swipe& swipe) {
    if (!_camera) {
        // The camera is looked up on first need and kept. While there is no controller no swipe is
        // recognised, so a long stroke ends as a tap.
        const auto* controller = Scenes::FindFirst<CameraController>();
        if (!controller) return GestureInputType::None;
        _camera = controller->Camera();
    }
    constexpr float depth = 2.0f;
    // Length is measured in the world at a fixed depth, so the threshold is not a number of
    // pixels. The direction below comes from the pixels themselves.
    const Vector3 start = _camera->ScreenToWorldPoint({swipe.start, depth});
    const Vector3 end = _camera->ScreenToWorldPoint({swipe.end, depth});
    if (glm::distance(start, end) < _swipeInfo.distanceMin) return GestureInputType::None;

    const Vector2 move = swipe.end - swipe.start;
    // A tie goes to the vertical: a move of (30, 30) pixels is Up, and (-40, 30) is Left.
    if (std::abs(move.y) >= std::abs(move.x)) return move.y > 0.0f ? GestureInputType::Up : GestureInputType::Down;
    return move.x < 0.0f ? GestureInputType::Left : GestureInputType::Right;
}

void QuarnInput::HandleTap() {
    const double now = Time::RealtimeSinceStartup();
    RaiseTap(OnSingleTap, GestureInputType::SingleTap);
    // With a window of 0.3 seconds, taps at 10.0, 10.2, 10.4 and 10.6 give a delayed single, a
    // double, nothing and a double.
    if (now >= _lastTapTime + _swipeInfo.doubleTapDuration) {
        _wasDoubleTapped = false;
        RaiseTap(OnDelayedSingleTap, GestureInputType::DelayedSingleTap);
    } else {
        // A third quick tap completes nothing, and a fourth is a double tap again.
        _wasDoubleTapped = !_wasDoubleTapped;
        if (_wasDoubleTapped) RaiseTap(OnDoubleTap, GestureInputType::DoubleTap);
    }
    // Moved on by each tap, so the window runs from the previous tap and not from the first of a
    // series.
    _lastTapTime = now;
}

void QuarnInput::RaiseTap(const Event<>& event, GestureInputType gesture) {
    event.Raise();
    OnGestureInput.Raise(gesture);
}

QUARN_DESCRIBE(QuarnInputHandler) {
    QUARN_FIELD(OnSwipe);
    QUARN_FIELD(OnDoubleTap);
}

void QuarnInputHandler::OnEnable() {
    QuarnInput& input = *QuarnInput::Instance();
    input.OnGestureInput.AddListener(this, [this](GestureInputType gesture) { OnSwipe.Raise(gesture); });
    input.OnDoubleTap.AddListener(this, [this] { OnDoubleTap.Raise(); });
}

void QuarnInputHandler::OnDisable() {
    // With no input component left there is nothing to unsubscribe from.
    if (!QuarnInput::IsInstantiated()) return;
    QuarnInput::Instance()->OnGestureInput.RemoveListeners(this);
    QuarnInput::Instance()->OnDoubleTap.RemoveListeners(this);
}

}  // namespace Quarn::Corvane
