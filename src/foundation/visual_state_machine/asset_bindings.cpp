#include "foundation/visual_state_machine/asset_bindings.h"

#include "engine/reflection/describe.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane::VisualStateMachine {

QUARN_DESCRIBE(EventChannelTriggerParameter) { QUARN_FIELD(EventChannel); }

void EventChannelTriggerParameter::OnStateMachineEnabled() { EventChannel->AddListener(this, &Self::Set); }

void EventChannelTriggerParameter::OnStateMachineDisabled() {
    if (EventChannel) EventChannel->RemoveListeners(this);
}

QUARN_DESCRIBE(BoolVariableParameter) { QUARN_FIELD(BoolVariable); }

void BoolVariableParameter::OnStateMachineEnabled() {
    if (BoolVariable) {
        BoolVariable->OnChanged.AddListener(this, &Self::NotifyParameterChanged);
    } else {
        EngineLog::Error({}, "Missing BoolVariable reference for parameter {}", Name());
    }
}

void BoolVariableParameter::OnStateMachineDisabled() {
    if (BoolVariable) BoolVariable->OnChanged.RemoveListeners(this);
}

QUARN_DESCRIBE(MonitorBoolVariableCondition) {
    QUARN_FIELD(_targetBoolValue);
    QUARN_FIELD(_inputParameter);
}

bool MonitorBoolVariableCondition::IsMet() const {
    const BoolVariable* variable = _inputParameter ? _inputParameter->BoolVariable.Get() : nullptr;
    return variable && variable->Value() == _targetBoolValue;
}

QUARN_DESCRIBE(EventRaiseBehaviour) { QUARN_FIELD(_eventChannel); }

QUARN_DESCRIBE(TemplateInstantiationBehaviour) { QUARN_FIELD(_template); }

void TemplateInstantiationBehaviour::StateEntry() { Instantiate(_template.Get()); }

}  // namespace Quarn::Corvane::VisualStateMachine
