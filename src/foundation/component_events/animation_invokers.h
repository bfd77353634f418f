#pragma once

#include <memory>
#include <string>

#include "foundation/component_events/event_invokers.h"

namespace Quarn {
class Animation;
class Animator;
}  // namespace Quarn

namespace Quarn::Corvane::ComponentEvents {

/// Works out from frame to frame when an animation starts, loops and stops.
class BaseAnimationEventInvoker : public EventInvoker {
    QUARN_OBJECT(BaseAnimationEventInvoker, EventInvoker)

public:
    BaseAnimationEventInvoker();
    ~BaseAnimationEventInvoker() override;

    /// For a clip's events. Raises the keyframe event when the name is this invoker's; throws for an empty name.
    void OnAnimationKeyframe(const std::string& keyframeName);
    /// Of the tracking machine; "null" before the start.
    std::string CurrentStateName() const;

protected:
    /// How near to its end or start an animation must be for a jump back to count as a loop.
    static constexpr float AnimationTimeCloseEnough = 0.1f;

    virtual Component* RequiredComponent() const = 0;
    /// The play time within the current pass.
    virtual float AnimationCurrentTimeCapped() const = 0;
    virtual bool IsAnimationPlaying() const = 0;
    virtual bool HasJustLooped() const = 0;
    float AnimationPreviousTimeCapped() const { return _animationPreviousTimeCapped; }

    void Initialize() override;
    void OnUpdate() override;

private:
    class AnimationStateMachine;

    BaseInvokerEvent _onAnimationPlay;
    BaseInvokerEvent _onAnimationLoop;
    BaseInvokerEvent _onAnimationKeyframe;
    BaseInvokerEvent _onAnimationEvent;  ///< Each typed clip event that the node's `AnimationEventsHandler` gets.
    BaseInvokerEvent _onAnimationStop;
    std::string _keyframeName;

    float _animationPreviousTimeCapped = -1.0f;
    std::unique_ptr<AnimationStateMachine> _animationStateMachine;
};

/// Watches the default clip of an `Animation`, in seconds.
class AnimationEventInvoker : public BaseAnimationEventInvoker {
    QUARN_OBJECT(AnimationEventInvoker, BaseAnimationEventInvoker)

protected:
    void Initialize() override;
    Component* RequiredComponent() const override;
    float AnimationCurrentTimeCapped() const override;
    bool IsAnimationPlaying() const override;
    bool HasJustLooped() const override;

private:
    float AnimationDuration() const;

    Ref<Animation> _target;
};

/// Watches the first layer of an `Animator`, in normalized time. Time that stands still counts as stopped.
class AnimatorEventInvoker : public BaseAnimationEventInvoker {
    QUARN_OBJECT(AnimatorEventInvoker, BaseAnimationEventInvoker)

protected:
    void Initialize() override;
    Component* RequiredComponent() const override;
    float AnimationCurrentTimeCapped() const override;
    bool IsAnimationPlaying() const override;
    bool HasJustLooped() const override;

private:
    float AnimationCurrentTime() const;

    Ref<Animator> _target;
};

}  // namespace Quarn::Corvane::ComponentEvents
