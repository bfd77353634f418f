/*
 * Connects triggers to the events that invokers raise. An event type finds or adds the right
 * invoker on the target node, then uses the name of its chosen subtype to look up the event among
 * the invoker's described fields. A trigger subscribes its `Execute` to that event the first time
 * it is initialized, and may also run on being enabled. The concrete types differ mainly in which
 * invoker they ask for and which subtypes they offer.
 */
#include "foundation/component_events/event_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "foundation/animation_events/animation_events_handler.h"
#include "foundation/component_events/animation_invokers.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/systems/asset_collection.h"

namespace Quarn::Corvane::ComponentEvents {

QUARN_DESCRIBE(EventType) {
    QUARN_FIELD(_willExecuteImmediately);
    QUARN_FIELD(_onlyExecuteIfTargetActiveInHierarchy);
}

void EventType::AddListener(Node& target, const BaseInvokerEvent::Listener& call) const {
    // Null means that there is nothing to subscribe to, as with `ExecuteEventType` or after a
    // failed lookup, and the call then does nothing.
    if (BaseInvokerEvent* event = EventOn(target)) event->AddListener(call);
}

void EventType::RemoveListener(Node& target, const BaseInvokerEvent::Listener& call) const {
    if (BaseInvokerEvent* event = EventOn(target)) event->RemoveListener(call);
}

// The name comes from an enum constant, so renaming either that constant or the invoker's field
// breaks the link at run time, not at compile time.
BaseInvokerEvent* EventType::GetEngineEvent(EventInvoker& invoker, const std::string& eventName) {
    const FieldInfo* field = invoker.GetType().FindField(eventName);
    // The field's address carries no type, so the cast is valid only once the described type is
    // known to be `BaseInvokerEvent`.
    if (field && field->type == &ValueTypeOf<BaseInvokerEvent>()) {
        return static_cast<BaseInvokerEvent*>(field->Address(&invoker));
    }
    AppLegacyLoggers::Instance().Events.ErrorFormat("Failed looking for fieldName _{0} on {1}. Fix immediately.",
                                                    eventName, invoker.GetType().Name());
    return nullptr;
}

QUARN_DESCRIBE(EventTrigger) {
    QUARN_FIELD(_target);
    QUARN_FIELD(_eventType);
    QUARN_FIELD(_onCallback);
    QUARN_METHOD(Execute);
}

void EventTrigger::Initialize() {
    // The flag is set before subscribing, so enabling the trigger again does not add a second
    // listener. A call that throws further down is not repeated either.
    if (std::exchange(_isInitialized, true)) return;
    // Has to come before the subscription, which dereferences the target.
    if (!_target) _target = GetNode();
    if (_eventType) _eventType->AddListener(*_target, {this, &EventTrigger::Execute});
}

void EventTrigger::OnEnable() {
    Initialize();
    if (_eventType && _eventType->WillExecuteImmediately()) Execute();
}

// Only content names the classes below.

/// Has no source: its triggers run by `Execute`, or at once.
class ExecuteEventType : public EventType {
    QUARN_OBJECT(ExecuteEventType, EventType)

    BaseInvokerEvent* EventOn(Node&) const override { return nullptr; }
};

QUARN_DESCRIBE(ExecuteEventType) {}

// Stands apart from `InvokerEventType` because the invoker depends on which animation component
// the target has.
class BaseAnimationEventType : public EventType {
    QUARN_OBJECT(BaseAnimationEventType, EventType)
    QUARN_NESTED_ENUM(EventSubtype, OnAnimationPlay, OnAnimationKeyframe, OnAnimationEvent, OnAnimationLoop,
                      OnAnimationStop);

    BaseInvokerEvent* EventOn(Node& target) const override {
        // Added ahead of the invoker, whose `Initialize` looks for the handler in order to
        // subscribe to it.
        if (_eventSubtype == EventSubtype::OnAnimationEvent) target.GetOrAddComponent<AnimationEventsHandler>();
        return GetEngineEvent(InvokerOn(target), EnumName(_eventSubtype));
    }

    // `Animation` is tried first, so a node with both components is watched through its
    // `Animation`. With neither there is nothing to watch, and the call throws.
    static EventInvoker& InvokerOn(Node& target) {
        if (target.GetComponent<Animation>()) return *target.GetOrAddComponent<AnimationEventInvoker>();
        if (target.GetComponent<Animator>()) return *target.GetOrAddComponent<AnimatorEventInvoker>();
        throw std::invalid_argument(
            fmt::format("{}.GetComponent<BaseAnimationEventInvoker>() cannot be null.", target.Name()));
    }

    EventSubtype _eventSubtype{};
};

QUARN_DESCRIBE(BaseAnimationEventType) { QUARN_FIELD(_eventSubtype); }

/// An event type that one class of invoker serves.
template <class Invoker, class Subtype>
class InvokerEventType : public EventType {
protected:
    // For example, `UIEventType` set to `OnPointerDown` gets or adds a `UIEventInvoker` and
    // returns its pointer-down event.
    BaseInvokerEvent* EventOn(Node& target) const override {
        return GetEngineEvent(*target.GetOrAddComponent<Invoker>(), EnumName(_eventSubtype));
    }

    // This template has no description of its own, so each concrete type names `EventType` as its
    // described base and describes this field itself.
    Subtype _eventSubtype{};
};

// Events are matched by name, so the order here need not follow the invoker's fields, but each
// constant needs a counterpart there.
QUARN_ENUM(ComponentEventSubtype, OnStart, OnEnabled, OnDisabled, OnDestroyed, OnOverlapEnter, OnOverlapExit,
           OnOverlapStay);

class ComponentEventType : public InvokerEventType<ComponentEventInvoker, ComponentEventSubtype> {
    QUARN_OBJECT(ComponentEventType, EventType)
};

QUARN_DESCRIBE(ComponentEventType) { QUARN_FIELD(_eventSubtype); }

QUARN_ENUM(ParticleSystemEventSubtype, OnParticleSystemPlay, OnParticleSystemEmissionEnabled,
           OnParticleSystemEmissionDisabled, OnParticleSystemStop);

class ParticleSystemEventType : public InvokerEventType<ParticleSystemEventInvoker, ParticleSystemEventSubtype> {
    QUARN_OBJECT(ParticleSystemEventType, EventType)
};

QUARN_DESCRIBE(ParticleSystemEventType) { QUARN_FIELD(_eventSubtype); }

QUARN_ENUM(UIEventSubtype, OnPointerDown, OnPointerUp);

class UIEventType : public InvokerEventType<UIEventInvoker, UIEventSubtype> {
    QUARN_OBJECT(UIEventType, EventType)
};

QUARN_DESCRIBE(UIEventType) { QUARN_FIELD(_eventSubtype); }

QUARN_ENUM(VisualEffectEventSubtype, OnVisualEffectPlay, OnVisualEffectLoop, OnVisualEffectStop);

// The target is the node that holds the invoker. The effect itself may sit on another node, if the
// invoker's `_targetSceneObject` is set.
class VisualEffectEventType : public InvokerEventType<VisualEffectEventInvoker, VisualEffectEventSubtype> {
    QUARN_OBJECT(VisualEffectEventType, EventType)
};

QUARN_DESCRIBE(VisualEffectEventType) { QUARN_FIELD(_eventSubtype); }

/// Hands out event types by the name of their happening.
class EventTypeLoader : public AssetCollection<EventType> {
    QUARN_OBJECT(EventTypeLoader, AssetCollection<EventType>)
};

QUARN_DESCRIBE(EventTypeLoader) {}

}  // namespace Quarn::Corvane::ComponentEvents
