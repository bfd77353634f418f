/*
 * Drives one clip's position through either of two component kinds. An `Animation` keeps its own
 * time and playing state, and calls pass through to it; for an `Animator` the adapter keeps both,
 * in `_timeCurrentPrevious` and `_shouldBePlaying`. `Tick` moves the animator on through
 * `ChangeTimeCurrentBy`, then wraps or stops by way of `SetTimeCurrent` and `Stop`. `Initialize`
 * comes first and a clip must follow, since playing and stopping do nothing until `IsReady` holds.
 */
#include "foundation/animation_events/animation_component_adapter.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/reflection/type_info.h"
#include "foundation/animation_events/animation_events_handler.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

void AnimationComponentAdapter::Initialize(Component* behaviour) {
    _shouldBePlaying = false;
    _animation = dynamic_cast<Animation*>(behaviour);
    _animator = dynamic_cast<Animator*>(behaviour);
    // A null component fails both casts and so throws here, before the dereference below.
    if (!_animation && !_animator) SwitchDefaultException::Throw(behaviour ? behaviour->GetType().Name() : "null");
    behaviour->GetNode()->GetOrAddComponent<AnimationEventsHandler>();
}

bool AnimationComponentAdapter::IsReady() const {
    if (!_animationClip) return false;
    return (_animation && _animation->IsActiveAndEnabled()) || (_animator && _animator->IsActiveAndEnabled());
}

void AnimationComponentAdapter::SetAnimationClip(Quarn::AnimationClip* clip) {
    _animationClip = clip;
    if (clip && _animation && !_animation->State(clip->Name())) _animation->AddClip(clip);
}

float AnimationComponentAdapter::TimeCurrent() const {
    if (!_animation) return _timeCurrentPrevious;
    const AnimationState* state = _animation->State();
    return state ? state->Time() : -1.0f;
}

void AnimationComponentAdapter::SetTimeCurrent(float time) {
    if (_animation) {
        AnimationState* state = _animation->State();
        if (!state || state->Time() == time) return;
        state->SetTime(time);
    } else if (_animator && _animator->Controller()) {
        const AnimatorStateInfo state = _animator->GetCurrentStateInfo();
        // `Play` takes a fraction of the state's length: 0.5 s in a 2 s state gives 0.25. A zero
        // length would divide by zero, so it starts at 0.
        _animator->Play(state.shortNameHash, -1, state.length > 0.0f ? time / state.length : 0.0f);
        _animator->Update(TickDeltaTime);
    }
    if (std::exchange(_timeCurrentPrevious, time) != time) TimeCurrentChanged.Raise(time);
}

float AnimationComponentAdapter::TimeCurrentMax() const { return _animationClip->Length(); }

void AnimationComponentAdapter::ChangeTimeCurrentBy(float deltaTime) {
    if (_animation) {
        AppLegacyLoggers::Instance().AnimationEvents.Error(
            "ChangeTimeCurrentBy() not compatible with _isAnimationBehaviour=True");
        return;
    }
    _animator->Update(deltaTime);
    _timeCurrentPrevious += deltaTime;
    TimeCurrentChanged.Raise(_timeCurrentPrevious);
}

void AnimationComponentAdapter::Play() {
    if (!IsReady()) return;
    _shouldBePlaying = true;
    if (_animation) _animation->Play();
}

void AnimationComponentAdapter::Stop() {
    if (!IsReady()) return;
    _shouldBePlaying = false;
    if (_animation) _animation->Stop();
}

bool AnimationComponentAdapter::IsPlaying() const {
    // The animator's flag outlasts a disabled component, so playback resumes once it is enabled
    // again.
    return IsReady() && (_animation ? _animation->IsPlaying() : _shouldBePlaying);
}

void AnimationComponentAdapter::Tick(float deltaTime) {
    if (!_animator || !_animator->Controller() || !IsPlaying()) return;
    ChangeTimeCurrentBy(deltaTime);
    // Landing exactly on the end still counts as inside. With a 2 s clip, 1.95 plus 0.1 passes it:
    // looping restarts at 0 and drops the extra 0.05, otherwise the time is set back to 2.
    if (TimeCurrent() <= TimeCurrentMax()) return;
    SetTimeCurrent(IsLooped ? 0.0f : TimeCurrentMax());
    if (!IsLooped) Stop();
}

}  // namespace Quarn::Corvane
