/*
 * Plays interface animations by code, on unscaled time wherever a component does the work.
 * `UIAnimation` steps a clip itself: `Play` resets the state, `OnUpdate` advances it, and the end
 * of a clip that does not loop leads to `Stop` and the completion handler. `UIAnimationPositioner`
 * listens to its start and stop events and moves the node to a target meanwhile. The curve
 * routines run on scaled time, one step a frame.
 */
#include "ui/framework/effects/ui_animation.h"

#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(UIAnimation) {
    QUARN_FIELD(_debug);
    type.Method("Play", &UIAnimation::PlayDefault);
    QUARN_METHOD(Stop);
    QUARN_METHOD(Rewind);
    QUARN_METHOD(SetPause);
}

void UIAnimation::Trace(std::string_view message) const {
    if (_debug) EngineLog::Write(Severity::Info, "UI", message);
}

// Does its work once; whoever comes first, `OnEnable` or a call to `Play`, finds the component.
// The `Play` inside calls this again, which returns at once because `_animation` is already set.
void UIAnimation::Initialize(bool fromStart) {
    if (_animation) return;
    Trace("INIT");
    _animation = GetComponent<Animation>();
    _paused = false;
    if (fromStart && _animation->PlayAutomatically()) Play();
}

void UIAnimation::OnEnable() {
    // Passes false because the next line starts the clip; true would start it twice on the first
    // enable.
    Initialize(false);
    if (_animation->PlayAutomatically()) Play();
}

void UIAnimation::Play(std::string_view animationName, std::function<void()> completionHandler) {
    Initialize(false);
    Trace("PLAY");
    _animation->Stop();
    _currentState = _animation->State(animationName);
    _currentState->SetTime(0.0f);
    _currentState->weight = 1.0f;
    _currentState->speed = 1.0f;
    _currentState->enabled = true;
    _elapsedTime = 0.0f;
    // A handler still waiting from an interrupted clip is replaced here without being called.
    _currentCompletionHandler = std::move(completionHandler);
    _playing = true;
    // Applies the pose at time 0 before listeners hear of the start, so what they then set on the
    // node is not overwritten by this sample.
    _animation->Sample();
    OnPlayStarted.Raise();
}

void UIAnimation::Stop() {
    Trace("STOP");
    _playing = false;
    // Nothing has been played yet, so there is no clip to stop and no event to raise. Stopping by
    // hand does not run the completion handler; only a clip that reaches its end does.
    if (!_currentState) return;
    _animation->Stop();
    OnPlayStopped.Raise();
}

void UIAnimation::Rewind() {
    Initialize(false);
    Trace("REWIND");
    _animation->Rewind();
    if (_currentState) _currentState->SetTime(0.0f);
}

void UIAnimation::SetPause(bool pause) {
    Trace(fmt::format("PAUSE SET TO {0}", pause));
    _paused = pause;
    // Taking `_playing` into account keeps the end of a pause from switching on a clip that has
    // already stopped.
    if (_currentState) _currentState->enabled = _playing && !pause;
}

float UIAnimation::GetAnimationLength() const { return _currentState ? _currentState->Length() : 0.0f; }

void UIAnimation::OnUpdate() {
    if (!_playing || _paused) return;
    _elapsedTime += Time::UnscaledDeltaTime();
    // The player stops its clips when the node is switched off, and this one goes on where it was.
    _currentState->enabled = true;
    _currentState->weight = 1.0f;
    // Capped so that the last pose is exact: with a clip of 0.5 seconds and 0.52 elapsed, the time
    // is set to 0.5.
    _currentState->SetTime(std::min(_elapsedTime, GetAnimationLength()));
    if (_elapsedTime < GetAnimationLength()) return;

    if (_currentState->wrapMode == WrapMode::Loop) {
        Play();
        return;
    }
    // Moved out of the member first, because the handler may call `Play`, which assigns that
    // member while the handler is still running.
    const auto handler = std::exchange(_currentCompletionHandler, {});
    // Applies the final pose while the clip is still active.
    _animation->Sample();
    Stop();
    // Comes after `Stop`, so a clip that the handler starts is not stopped again.
    if (handler) handler();
}

QUARN_DESCRIBE(UIAnimationPositioner) {
    QUARN_FIELD(_moveStartTime);
    QUARN_FIELD(_moveEndTime);
    QUARN_FIELD(_xAnimation);
    QUARN_FIELD(_yAnimation);
    QUARN_FIELD(_startScreenX);
    QUARN_FIELD(_startScreenY);
    QUARN_FIELD(_endRect, Required);
    QUARN_FIELD(_camera, Required);
    QUARN_FIELD(_debug);
}

void UIAnimationPositioner::OnCreate() {
    _uiAnimation = GetComponent<UIAnimation>();
    _uiAnimation->OnPlayStarted.AddListener(this, &UIAnimationPositioner::HandleAnimationTriggered);
    // The move ends with the clip, even if `_moveEndTime` has not been reached.
    _uiAnimation->OnPlayStopped.AddListener(this, [this] { _animating = false; });
}

void UIAnimationPositioner::HandleAnimationTriggered() {
    _elapsedTime = 0.0f;
    _animating = true;
    _hasArrived = false;
    // A layout group may not yet have placed the target this frame, as when its screen has only just opened.
    Layout::Flush();
    _endPosition = _endRect->GetNode()->Position();
    // The start is given in shares of the camera's view, so (0.5, 0.5) is its middle.
    _startPosition = _camera->ViewportToWorldPoint({_startScreenX, _startScreenY, 0.0f});
    // The depth comes from the parent and is kept for the whole move; the target's depth is not
    // used.
    _startPosition.z = GetNode()->Parent()->Position().z;
    GetNode()->SetPosition(_startPosition);
    if (!_debug) return;
    EngineLog::Info("UI", "UIAnimationPositioner: Endposition: ({0}, {1})", _endPosition.x, _endPosition.y);
    EngineLog::Info("UI", "Animation triggered: Start position ({0}, {1})", _startPosition.x, _startPosition.y);
}

void UIAnimationPositioner::OnUpdate() {
    if (!_animating || _hasArrived) return;
    _elapsedTime += Time::UnscaledDeltaTime();
    // Until then the node waits at the start position.
    if (_elapsedTime <= _moveStartTime) return;
    // A frame rarely falls exactly on the end, so the first one past it writes share 1 and later
    // ones do nothing. With times 0.2 and 0.7, an elapsed 0.45 gives 0.5 and 0.72 gives 1.
    _hasArrived = _elapsedTime > _moveEndTime;
    const float share = _hasArrived ? 1.0f : Math::InverseLerp(_moveStartTime, _moveEndTime, _elapsedTime);
    // Separate curves for x and y can bend the path. The node lands on the target only if both are
    // 1 at share 1.
    GetNode()->SetPosition({Math::Lerp(_startPosition.x, _endPosition.x, _xAnimation.Evaluate(share)),
                            Math::Lerp(_startPosition.y, _endPosition.y, _yAnimation.Evaluate(share)),
                            _startPosition.z});
}

QUARN_DESCRIBE(UIRotate) { QUARN_FIELD(_degreesPerSecond); }

void UIRotate::OnUpdate() {
    const Quaternion turn = Math::FromEuler({0.0f, 0.0f, _degreesPerSecond * Time::UnscaledDeltaTime()});
    // Normalizing keeps rounding errors from building up over many small turns.
    GetNode()->SetLocalRotation(glm::normalize(GetNode()->LocalRotation() * turn));
}

QUARN_DESCRIBE_VALUE(AnimationCurveSet) {
    QUARN_FIELD(ScaleX);
    QUARN_FIELD(ScaleY);
}

// The parameters are taken by value because the routine goes on after the call returns, when a
// reference could dangle.
Routine AnimationCurveTweens::DoImageFade(Ref<Image> image, AnimationCurve curve) {
    // Read once, so a colour set by other code during the fade is overwritten by the next step.
    const Color color = image->GetColor();
    for (float time = 0.0f; time <= curve.EndTime(); time += Time::DeltaTime()) {
        image->SetColor(color.WithAlpha(curve.Evaluate(time)));
        co_await NextFrame();
    }
}

Routine AnimationCurveTweens::DoCanvasGroupFade(Ref<CanvasGroup> canvasGroup, AnimationCurve curve) {
    for (float time = 0.0f; time <= curve.EndTime(); time += Time::DeltaTime()) {
        // The curve supplies the alpha itself, not a factor on the alpha the group had before.
        canvasGroup->SetAlpha(curve.Evaluate(time));
        co_await NextFrame();
    }
}

Routine AnimationCurveTweens::DoScale(Ref<Node> scaleTarget, AnimationCurveSet curves) {
    // The target may be inactive when called; it is switched on before the first scale is set.
    scaleTarget->SetActive(true);
    for (float time = 0.0f; time <= curves.Duration(); time += Time::DeltaTime()) {
        scaleTarget->SetLocalScale({curves.ScaleX.Evaluate(time), curves.ScaleY.Evaluate(time), 1.0f});
        co_await NextFrame();
    }
    // The last step can fall short of the end: with frames of 0.4 and a duration of 1, the curves
    // are last read at 0.8.
    scaleTarget->SetLocalScale(Vector3(1.0f));
}

QUARN_DESCRIBE_VALUE(Vector2ParameterSet) {
    QUARN_FIELD(Target);
    QUARN_FIELD(Duration);
    QUARN_FIELD(Curve);
    QUARN_FIELD(Value);
}

// Without a target the caller gets an empty tween.
Tween Vector2ParameterSet::DOScale() const {
    // Depth stays 1: a flattened node would take no touches.
    return Target ? Tweens::Scale(Target, Vector3(Value, 1.0f), Duration).SetEase(Curve) : Tween();
}

}  // namespace Quarn::Corvane
