/*
 * Connects channels and variables to events that content binds. `EventChannelHandler` is
 * subscribed only between enable and disable, while `BoolConditionalExpression` and
 * `ConditionalTrigger` read their variables at the moment they are called.
 */
#include "foundation/events/listeners.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(EventChannelWrapper) {
    QUARN_FIELD(Channel);
    QUARN_FIELD(Event);
}

QUARN_DESCRIBE(EventChannelHandler) { QUARN_FIELD(_events); }

void EventChannelHandler::OnEnable() {
    for (const EventChannelWrapper& wrapper : _events) {
        // The lambda keeps a reference to the element, so `_events` must not be resized or
        // reordered while the handler is enabled. Passing `this` as the owner lets `OnDisable`
        // remove it without keeping the lambda.
        if (wrapper.Channel) wrapper.Channel->AddListener(this, [&wrapper] { wrapper.Event.Raise(); });
    }
}

void EventChannelHandler::OnDisable() {
    for (const EventChannelWrapper& wrapper : _events) {
        if (wrapper.Channel) wrapper.Channel->RemoveListeners(this);
    }
}

QUARN_DESCRIBE(AnimationEventChannel) {
    QUARN_FIELD(Event);
    QUARN_METHOD(Raise);
}

QUARN_DESCRIBE(BoolVariableChangeListener) {
    QUARN_FIELD(_variable);
    QUARN_FIELD(_triggerOnEnable);
    QUARN_FIELD(_onChanged);
    QUARN_FIELD(_onTrue);
    QUARN_FIELD(_onFalse);
}

void BoolVariableChangeListener::Handle(bool value) {
    // The general event comes first, then the one for the value.
    _onChanged.Raise(value);
    (value ? _onTrue : _onFalse).Raise();
}

QUARN_DESCRIBE(IntVariableChangeListener) {
    QUARN_FIELD(_variable);
    QUARN_FIELD(_triggerOnEnable);
    QUARN_FIELD(_onChanged);
}

QUARN_DESCRIBE(FloatVariableChangeListener) {
    QUARN_FIELD(_variable);
    QUARN_FIELD(_triggerOnEnable);
    QUARN_FIELD(_onChanged);
}

QUARN_DESCRIBE(BoolConditionalExpression) {
    QUARN_FIELD(_variable);
    QUARN_FIELD(_onTrue);
    QUARN_FIELD(_onFalse);
    QUARN_METHOD(Evaluate);
}

void BoolConditionalExpression::Evaluate() {
    if (_variable) {
        (_variable->Value() ? _onTrue : _onFalse).Raise();
    } else {
        EngineLog::Error({}, "Missing variable reference");
    }
}

QUARN_DESCRIBE_VALUE(ConditionalTrigger::Trigger) {
    QUARN_FIELD(Variable);
    QUARN_FIELD(Value);
    QUARN_FIELD(Action);
}

QUARN_DESCRIBE(ConditionalTrigger) {
    QUARN_FIELD(_triggers);
    QUARN_METHOD(Execute);
}

void ConditionalTrigger::Execute() {
    for (const Trigger& trigger : _triggers) {
        // A trigger without a variable fires unconditionally. The loop does not stop at a match:
        // with the variable true, triggers expecting true all fire, in list order, and those
        // expecting false are skipped.
        if (!trigger.Variable || trigger.Variable->Value() == trigger.Value) trigger.Action.Raise();
    }
}

}  // namespace Quarn::Corvane
