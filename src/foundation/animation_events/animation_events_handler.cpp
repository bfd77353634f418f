/*
 * Describes the clip event types for reflection and passes a clip's event on to listeners, first
 * through the handler's general event and then through the entries whose kind matches.
 */
#include "foundation/animation_events/animation_events_handler.h"

#include "foundation/reflection/inspector_attributes.h"
#include "foundation/systems/asset_collection.h"

namespace Quarn::Corvane {

class AnimationClipEventTypeLoader : public AssetCollection<AnimationClipEventType> {
    QUARN_OBJECT(AnimationClipEventTypeLoader, AssetCollection<AnimationClipEventType>)
};

QUARN_DESCRIBE(AnimationClipEventTypeLoader) {}

QUARN_DESCRIBE(AnimationClipEventType) {
    type.Attribute(ScriptablesUniqueNameAttribute());
    type.Attribute(ScriptablesSafeDeleteAttribute());
}

QUARN_DESCRIBE_VALUE(AnimationClipEventEntry) {
    QUARN_FIELD(AnimationClipEventType);
    QUARN_FIELD(OnAnimationClipEvent);
}

QUARN_DESCRIBE(AnimationEventsHandler) {
    QUARN_FIELD(OnAnimationClipEvent);
    QUARN_FIELD(AnimationClipEventEntries);
    // Clips name this method in their events, so it must stay the same as
    // `AnimationEventFunctionName`.
    QUARN_METHOD(Animator_OnAnimationClipEvent);
}

void AnimationEventsHandler::Animator_OnAnimationClipEvent(Asset* parameter) {
    auto* kind = dynamic_cast<AnimationClipEventType*>(parameter);
    // A null parameter ends here too, as the cast gives null for it.
    if (!kind) return;
    OnAnimationClipEvent.Raise(kind);
    for (size_t index = 0; index < AnimationClipEventEntries.size(); ++index) {
        const AnimationClipEventEntry& entry = AnimationClipEventEntries[index];
        // Kinds match by pointer, and several entries with the same kind are raised in list order.
        if (entry.AnimationClipEventType == kind) entry.OnAnimationClipEvent.Raise(kind);
    }
}

}  // namespace Quarn::Corvane
