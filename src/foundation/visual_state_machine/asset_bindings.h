#pragma once

#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/visual_state_machine/state_behaviour.h"

// The parameters, conditions and behaviours that tie a machine to channels, variables and templates.
namespace Quarn::Corvane::VisualStateMachine {

/// Set by each raise of its channel, while the machine is enabled.
class EventChannelTriggerParameter : public TriggerParameter {
    QUARN_OBJECT(EventChannelTriggerParameter, TriggerParameter)

public:
    void OnStateMachineEnabled() override;
    void OnStateMachineDisabled() override;

    Ref<Corvane::EventChannel> EventChannel;
};

/// Makes the enabled machine look for a transition at each change of its variable.
class BoolVariableParameter : public Parameter {
    QUARN_OBJECT(BoolVariableParameter, Parameter)

public:
    void OnStateMachineEnabled() override;
    void OnStateMachineDisabled() override;

    Ref<Corvane::BoolVariable> BoolVariable;
};

/// Met while the parameter's variable holds the target value.
class MonitorBoolVariableCondition : public Condition {
    QUARN_OBJECT(MonitorBoolVariableCondition, Condition)

public:
    bool IsMet() const override;

private:
    bool _targetBoolValue = false;
    std::shared_ptr<BoolVariableParameter> _inputParameter;
};

/// Raises a channel when its state is entered.
class EventRaiseBehaviour : public StateBehaviour {
    QUARN_OBJECT(EventRaiseBehaviour, StateBehaviour)

public:
    void StateEntry() override { _eventChannel->Raise(); }

private:
    Ref<EventChannel> _eventChannel;
};

/// Instantiates a template when its state is entered.
class TemplateInstantiationBehaviour : public StateBehaviour {
    QUARN_OBJECT(TemplateInstantiationBehaviour, StateBehaviour)

public:
    void StateEntry() override;

private:
    Ref<Node> _template;
};

}  // namespace Quarn::Corvane::VisualStateMachine
