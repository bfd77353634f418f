#pragma once

#include <string>

#include "foundation/component_events/event_invokers.h"

namespace Quarn::Corvane::ComponentEvents {

/// One happening that an `EventTrigger` can wait for. The standard ones are in data/config/event_types.yaml.
class EventType : public Asset {
    QUARN_OBJECT(EventType, Asset)

public:
    /// Whether a trigger of this type also runs whenever it is enabled.
    bool WillExecuteImmediately() const { return _willExecuteImmediately; }
    /// For users of the type; the framework itself does not consult it.
    bool OnlyExecuteIfTargetActiveInHierarchy() const { return _onlyExecuteIfTargetActiveInHierarchy; }

    /// Both add the invoker to the target when it has none.
    void AddListener(Node& target, const BaseInvokerEvent::Listener& call) const;
    void RemoveListener(Node& target, const BaseInvokerEvent::Listener& call) const;

protected:
    /// The target's event for this happening, or null.
    virtual BaseInvokerEvent* EventOn(Node& target) const = 0;
    /// Logs an error and gives null when the invoker has no such event.
    static BaseInvokerEvent* GetEngineEvent(EventInvoker& invoker, const std::string& eventName);

private:
    bool _willExecuteImmediately = false;
    bool _onlyExecuteIfTargetActiveInHierarchy = true;
};

/// Runs its bound calls when the event type's happening occurs on the target. It goes on listening while disabled.
class EventTrigger : public Component {
    QUARN_OBJECT(EventTrigger, Component)

public:
    void Execute() { _onCallback.Raise(); }
    /// Subscribes, once; enabling does it too.
    void Initialize();

protected:
    void OnEnable() override;

private:
    Ref<Node> _target;  ///< Its own node when not set.
    Ref<EventType> _eventType;
    BoundEvent<> _onCallback;
    bool _isInitialized = false;
};

}  // namespace Quarn::Corvane::ComponentEvents
