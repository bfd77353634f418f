#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"

// Components that turn channels and variables into reactions bound in content.
namespace Quarn::Corvane {

struct EventChannelWrapper {
    QUARN_VALUE(EventChannelWrapper)

    Ref<EventChannel> Channel;
    BoundEvent<> Event;
};

/// Forwards each channel to its event while it is enabled.
class EventChannelHandler : public Component {
    QUARN_OBJECT(EventChannelHandler, Component)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<EventChannelWrapper> _events;
};

/// Lets an animation clip raise an event, by calling `Raise`.
class AnimationEventChannel : public Component {
    QUARN_OBJECT(AnimationEventChannel, Component)

public:
    void Raise() { Event.Raise(); }

    BoundEvent<> Event;
};

/// Raises `_onChanged` for each change of a variable while it is enabled.
template <class T, class VariableType>
class VariableChangeListener : public Component {
public:
    VariableType* Variable() const { return _variable; }

    /// An enabled listener moves over to the new variable at once.
    void SetVariable(VariableType* variable) {
        if (_variable) _variable->OnChanged.RemoveListeners(this);
        _variable = variable;
        if (_variable && IsActiveAndEnabled()) _variable->OnChanged.AddListener(this, &VariableChangeListener::Handle);
    }

protected:
    virtual void Handle(T value) { _onChanged.Raise(value); }

    void OnEnable() override {
        SetVariable(_variable);
        if (_variable && _triggerOnEnable) Handle(_variable->Value());
    }
    void OnDisable() override { SetVariable(_variable); }

    Ref<VariableType> _variable;
    bool _triggerOnEnable = true;
    BoundEvent<T> _onChanged;
};

using BoolListenerBase = VariableChangeListener<bool, BoolVariable>;
using IntListenerBase = VariableChangeListener<int, IntVariable>;
using FloatListenerBase = VariableChangeListener<float, FloatVariable>;

class BoolVariableChangeListener : public BoolListenerBase {
    QUARN_OBJECT(BoolVariableChangeListener, BoolListenerBase)

    void Handle(bool value) override;

    BoundEvent<> _onTrue;
    BoundEvent<> _onFalse;
};

class IntVariableChangeListener : public IntListenerBase {
    QUARN_OBJECT(IntVariableChangeListener, IntListenerBase)
};

class FloatVariableChangeListener : public FloatListenerBase {
    QUARN_OBJECT(FloatVariableChangeListener, FloatListenerBase)
};

/// Raises one of two events by a variable's value, when asked.
class BoolConditionalExpression : public Component {
    QUARN_OBJECT(BoolConditionalExpression, Component)

public:
    void Evaluate();

private:
    Ref<BoolVariable> _variable;
    BoundEvent<> _onTrue;
    BoundEvent<> _onFalse;
};

class ConditionalTrigger : public Component {
    QUARN_OBJECT(ConditionalTrigger, Component)

public:
    struct Trigger {
        QUARN_VALUE(Trigger)

        Ref<BoolVariable> Variable;
        bool Value = false;
        BoundEvent<> Action;
    };

    /// Runs, in order, each action that has no variable or whose variable holds the wanted value.
    void Execute();

private:
    std::vector<Trigger> _triggers;
};

}  // namespace Quarn::Corvane
