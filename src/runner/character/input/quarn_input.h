#pragma once

#include <optional>

#include "engine/scene/bound_event.h"
#include "foundation/systems/singletons.h"
#include "runner/character/input/gesture_input_type.h"

namespace Quarn {
class Camera;
struct Touch;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Turns the first finger, and the keys that stand in for it, into gestures. It works at the start of the frame,
/// before any update.
class QuarnInput : public SingletonComponent<QuarnInput> {
    QUARN_OBJECT(QuarnInput, SingletonComponent<QuarnInput>)

public:
    /// Swipes and taps. A swipe comes as soon as it is long enough, before the finger lifts.
    Event<GestureInputType> OnGestureInput;
    Event<> OnSingleTap;         ///< Every tap.
    Event<> OnDelayedSingleTap;  ///< A tap that does not closely follow another.
    Event<> OnDoubleTap;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct InputInfo {
        float distanceMin = 0.1f;        ///< World units, two units in front of the run camera.
        float doubleTapDuration = 0.3f;  ///< Real seconds.
    };

    /// In pixels.
    struct Swipe {
        Vector2 start{0.0f};
        Vector2 end{0.0f};
    };

    void ReadInput();
    static bool IsRunInFront();
    void ReadKeys();
    void ReadTouch(const Touch& touch);
    GestureInputType AnalyzeSwipe(const Swipe& swipe);
    void HandleTap();
    void RaiseTap(const Event<>& event, GestureInputType gesture);

    InputInfo _swipeInfo;
    Ref<Camera> _camera;
    std::optional<Swipe> _currentSwipe;
    double _lastTapTime = 0.0;
    bool _wasDoubleTapped = false;
    bool _isTouchOverUI = false;
};

using GestureInputTypeEvent = BoundEvent<GestureInputType>;

/// Hands gestures to calls that are bound in content.
class QuarnInputHandler : public Component {
    QUARN_OBJECT(QuarnInputHandler, Component)

public:
    GestureInputTypeEvent OnSwipe;  ///< Taps too.
    BoundEvent<> OnDoubleTap;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quarn::Corvane
