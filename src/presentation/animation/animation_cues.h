#pragma once

#include <string>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace Quarn {
class Animation;
class Animator;
class Texture;
}  // namespace Quarn

namespace Quarn::Corvane {

class EventChannel;

/// Sets animator triggers some time after a channel is raised.
class DelayedAnimationTrigger : public Component {
    QUARN_OBJECT(DelayedAnimationTrigger, Component)

public:
    struct DelayedTriggerInfo {
        QUARN_VALUE(DelayedTriggerInfo)

        float _delay = 0.0f;  ///< Seconds of game time.
        std::string _triggerName;
    };

    /// Starts all the delays, beside any that are still running.
    void DelayedTrigger();

protected:
    void OnCreate() override;

private:
    Routine TriggerLater(DelayedTriggerInfo trigger);

    Ref<EventChannel> _eventTrigger;
    Ref<Animator> _animator;
    std::vector<DelayedTriggerInfo> _triggers;
};

/// Passes a clip's event "PlayKeyframeAnimation" on to code.
class AnimationEventBroadcaster : public Component {
    QUARN_OBJECT(AnimationEventBroadcaster, Component)

public:
    void PlayKeyframeAnimation(int soundIndex) { SendPlayKeyframeAnimation.Raise(soundIndex); }

    BoundEvent<int> SendPlayKeyframeAnimation;
};

/// Lets content play a clip by name.
class AnimationClipPlayer : public Component {
    QUARN_OBJECT(AnimationClipPlayer, Component)

public:
    void PlayClip(const std::string& name);

private:
    Ref<Animation> _animation;
};

/// Pictures that share the clip's duration evenly.
struct StoryboardClip : TimelineClip {
    QUARN_RECORD(StoryboardClip, TimelineClip)

    std::vector<Ref<Texture>> Frames;
};

/// Flips the `RawImage` that it is bound to through the frames of its clips. Of clips that overlap the last one shows.
struct StoryboardTrack : TimelineTrack {
    QUARN_RECORD(StoryboardTrack, TimelineTrack)

    void ProcessFrame(std::span<const TimelineInput> inputs, Object* binding) const override;
};

}  // namespace Quarn::Corvane
