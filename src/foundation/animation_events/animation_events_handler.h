#pragma once

#include <vector>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

/// A kind of clip event; the asset's identity is the kind.
class AnimationClipEventType : public Asset {
    QUARN_OBJECT(AnimationClipEventType, Asset)
};

using AnimationClipEvent = BoundEvent<AnimationClipEventType*>;

struct AnimationClipEventEntry {
    QUARN_VALUE(AnimationClipEventEntry)

    Ref<Corvane::AnimationClipEventType> AnimationClipEventType;
    AnimationClipEvent OnAnimationClipEvent;
};

/// Beside an animator: turns a clip's `{call: Animator_OnAnimationClipEvent, asset: kind}` into bound events.
class AnimationEventsHandler : public Component {
    QUARN_OBJECT(AnimationEventsHandler, Component)

public:
    static constexpr const char* AnimationEventFunctionName = "Animator_OnAnimationClipEvent";

    /// Raises the general event, then every entry for that kind. Any other parameter is ignored.
    void Animator_OnAnimationClipEvent(Asset* parameter);

    AnimationClipEvent OnAnimationClipEvent;
    std::vector<AnimationClipEventEntry> AnimationClipEventEntries;
};

}  // namespace Quarn::Corvane
