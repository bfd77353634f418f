#include "presentation/animation/animation_cues.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/canvas/raw_image.h"
#include "engine/reflection/describe.h"
#include "engine/render/texture.h"
#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(DelayedAnimationTrigger::DelayedTriggerInfo) {
    QUARN_FIELD(_delay);
    QUARN_FIELD(_triggerName);
}

QUARN_DESCRIBE(DelayedAnimationTrigger) {
    QUARN_FIELD(_eventTrigger);
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_triggers);
    QUARN_METHOD(DelayedTrigger);
}

void DelayedAnimationTrigger::OnCreate() {
    if (_eventTrigger) _eventTrigger->AddListener(this, &DelayedAnimationTrigger::DelayedTrigger);
}

void DelayedAnimationTrigger::DelayedTrigger() {
    for (const DelayedTriggerInfo& trigger : _triggers) StartRoutine(TriggerLater(trigger));
}

Routine DelayedAnimationTrigger::TriggerLater(DelayedTriggerInfo trigger) {
    co_await Seconds(trigger._delay);
    _animator->SetTrigger(trigger._triggerName);
}

QUARN_DESCRIBE(AnimationEventBroadcaster) {
    QUARN_FIELD(SendPlayKeyframeAnimation);
    QUARN_METHOD(PlayKeyframeAnimation);
}

QUARN_DESCRIBE(AnimationClipPlayer) {
    QUARN_FIELD(_animation, Required);
    QUARN_METHOD(PlayClip);
}

void AnimationClipPlayer::PlayClip(const std::string& name) { _animation->Play(name); }

QUARN_DESCRIBE(StoryboardClip) { QUARN_FIELD(Frames); }

QUARN_DESCRIBE(StoryboardTrack) {}

void StoryboardTrack::ProcessFrame(std::span<const TimelineInput> inputs, Object* binding) const {
    auto* image = dynamic_cast<RawImage*>(binding);
    if (!image) return;
    for (const TimelineInput& input : inputs) {
        const auto* clip = dynamic_cast<const StoryboardClip*>(input.clip);
        if (!clip || clip->Frames.empty()) continue;
        const int count = static_cast<int>(clip->Frames.size());
        const int frame = Math::TruncateToInt(input.time * static_cast<float>(count) / clip->duration);
        image->SetTexture(clip->Frames[Math::Clamp(frame, 0, count - 1)]);
    }
}

}  // namespace Quarn::Corvane
