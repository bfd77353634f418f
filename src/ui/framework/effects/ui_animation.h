#pragma once

#include <algorithm>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Quarn {
class Animation;
class AnimationState;
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Plays the clips of the `Animation` beside it on real time, and calls back at the end.
class UIAnimation : public Component {
    QUARN_OBJECT(UIAnimation, Component)

public:
    /// An empty name is the default clip. The handler of a clip that is replaced, stopped or loops is never called.
    void Play(std::string_view animationName = {}, std::function<void()> completionHandler = {});
    /// Leaves the nodes as they are.
    void Stop();
    void Rewind();
    void SetPause(bool pause);

    bool Playing() const { return _playing; }
    bool Paused() const { return _paused; }
    /// Seconds of the current clip, or 0.
    float GetAnimationLength() const;
    /// Seconds into the current clip.
    float ElapsedTime() const { return _elapsedTime; }
    /// Goes on from that many seconds into the current clip, when it has not got so far yet.
    void SkipTo(float seconds) { _elapsedTime = std::max(_elapsedTime, seconds); }

    /// With `fromStart`, also starts a clip that plays automatically.
    void Initialize(bool fromStart);

    Event<> OnPlayStarted;
    Event<> OnPlayStopped;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void PlayDefault() { Play(); }
    void Trace(std::string_view message) const;

    bool _debug = false;

    Ref<Animation> _animation;
    Ref<AnimationState> _currentState;
    std::function<void()> _currentCompletionHandler;
    float _elapsedTime = 0.0f;
    bool _playing = false;
    bool _paused = false;
};

/// Moves its node from a point of the screen to a rectangle while the `UIAnimation` beside it plays.
class UIAnimationPositioner : public Component {
    QUARN_OBJECT(UIAnimationPositioner, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void HandleAnimationTriggered();

    float _moveStartTime = 0.0f;  ///< Seconds into the clip.
    float _moveEndTime = 0.0f;
    AnimationCurve _xAnimation;
    AnimationCurve _yAnimation;
    float _startScreenX = 0.5f;  ///< A share of the camera's picture.
    float _startScreenY = 0.5f;
    Ref<RectTransform> _endRect;
    Ref<Camera> _camera;
    bool _debug = false;

    Ref<UIAnimation> _uiAnimation;
    float _elapsedTime = 0.0f;
    bool _animating = false;
    bool _hasArrived = false;
    Vector3 _startPosition{0.0f};
    Vector3 _endPosition{0.0f};
};

/// Spins its node on real time.
class UIRotate : public Component {
    QUARN_OBJECT(UIRotate, Component)

protected:
    void OnUpdate() override;

private:
    float _degreesPerSecond = 50.0f;
};

/// A scale over seconds.
struct AnimationCurveSet {
    QUARN_VALUE(AnimationCurveSet)

    float Duration() const { return std::max(ScaleX.EndTime(), ScaleY.EndTime()); }

    AnimationCurve ScaleX;
    AnimationCurve ScaleY;
};

/// Routines that follow a curve to its last key, on the game's time.
namespace AnimationCurveTweens {

Routine DoImageFade(Ref<Image> image, AnimationCurve curve);
Routine DoCanvasGroupFade(Ref<CanvasGroup> canvasGroup, AnimationCurve curve);
/// Activates the target, and leaves it at scale 1.
Routine DoScale(Ref<Node> scaleTarget, AnimationCurveSet curves);

}  // namespace AnimationCurveTweens

/// A tween as content describes it.
template <class T>
struct TweenParameterSet {
    Ref<Node> Target;
    float Duration = 1.0f;
    AnimationCurve Curve;
    T Value{};
};

struct Vector2ParameterSet : TweenParameterSet<Vector2> {
    QUARN_VALUE(Vector2ParameterSet)

    /// An empty handle without a target.
    Tween DOScale() const;
};

}  // namespace Quarn::Corvane
