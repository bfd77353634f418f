#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace Quarn {
class Animation;
class AnimationClip;
class Animator;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Lets a tool play and scrub a clip on an `Animation` or an `Animator` alike. Times are in seconds.
class AnimationComponentAdapter {
public:
    /// How far an animator is advanced after its time is set.
    static constexpr float TickDeltaTime = 0.1f;

    /// Throws `SwitchDefaultException` for any other component. Gives the node an `AnimationEventsHandler`.
    void Initialize(Component* behaviour);
    /// The component is active and enabled, and a clip is set.
    bool IsReady() const;

    /// Null until the adapter is ready.
    Quarn::AnimationClip* AnimationClip() const { return IsReady() ? _animationClip.Get() : nullptr; }
    void SetAnimationClip(Quarn::AnimationClip* clip);

    /// -1 for an `Animation` without a default clip.
    float TimeCurrent() const;
    void SetTimeCurrent(float time);
    float TimeCurrentMax() const;
    /// For an animator only; otherwise it logs an error.
    void ChangeTimeCurrentBy(float deltaTime);

    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Moves a playing animator on, and at the clip's end loops or stops. The owner calls it.
    void Tick(float deltaTime);

    bool IsLooped = true;
    BoundEvent<float> TimeCurrentChanged;

private:
    Ref<Animation> _animation;  ///< At most one of these two is set.
    Ref<Animator> _animator;
    Ref<Quarn::AnimationClip> _animationClip;
    float _timeCurrentPrevious = 0.0f;
    bool _shouldBePlaying = false;
};

}  // namespace Quarn::Corvane
