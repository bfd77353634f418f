#include "foundation/visual_state_machine/state_machine.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane::VisualStateMachine {
namespace {

template <class Listener>
void SetStateMachineEnabled(Listener& listener, bool enabled) {
    if (enabled) {
        listener.OnStateMachineEnabled();
    } else {
        listener.OnStateMachineDisabled();
    }
}

const Log& MachineLog() { return AppLegacyLoggers::Instance().VisualStateMachine; }

}  // namespace

QUARN_DESCRIBE(StateBehaviour) {}
QUARN_DESCRIBE(Parameter) {}
QUARN_DESCRIBE(Condition) {}
QUARN_DESCRIBE(TriggerParameter) {}
QUARN_DESCRIBE(TriggerCondition) { QUARN_FIELD(_inputParameter); }
QUARN_DESCRIBE(State) {}

void Parameter::NotifyParameterChanged() {
    if (_parentStateMachine) _parentStateMachine->Evaluate();
}

void TriggerParameter::Set() {
    _value = true;
    NotifyParameterChanged();
}

bool Transition::AreConditionsMet() const { return std::ranges::all_of(_conditions, &Condition::IsMet); }

Condition* Transition::GetCondition(std::string_view id) const {
    const auto found = std::ranges::find(_conditions, id, &Condition::ID);
    return found == _conditions.end() ? nullptr : found->get();
}

std::string Transition::ToString() const {
    const auto name = [](const State* state) -> std::string_view {
        return state ? std::string_view(state->ID()) : "null";
    };
    return fmt::format("{} -> {}", name(_startState), name(_endState));
}

const Transition* State::GetValidTransitionOrNull() const {
    const auto found = std::ranges::find_if(_transitions, &Transition::AreConditionsMet);
    return found == _transitions.end() ? nullptr : &*found;
}

const Transition* State::GetTransitionTo(std::string_view targetStateID) const {
    for (const Transition& transition : _transitions) {
        if (transition.EndState()->ID() == targetStateID) return &transition;
    }
    return nullptr;
}

void State::Entry() {
    OnEntry();
    for (const auto& behaviour : _behaviours) behaviour->StateEntry();
}

void State::Exit() {
    OnExit();
    for (const auto& behaviour : _behaviours) behaviour->StateExit();
}

void State::Update() {
    OnUpdate();
    for (const auto& behaviour : _behaviours) behaviour->StateUpdate();
}

void StateMachine::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    for (const auto& parameter : _parameters) SetStateMachineEnabled(*parameter, enabled);
    for (const auto& state : _states) {
        for (const auto& behaviour : state->_behaviours) SetStateMachineEnabled(*behaviour, enabled);
    }
}

void StateMachine::Evaluate() {
    if (!_isEnabled || !_guard.RequestCheck()) return;
    int performed = 0;
    while (const Transition* transition = _currentState->GetValidTransitionOrNull()) {
        Perform(*transition);
        if (++performed == TransitionGuard::LoopLimit) {
            throw StateMachineTransitionLoopException(TransitionGuard::LoopMessage(_id));
        }
    }
}

void StateMachine::ResetTriggers() {
    for (const auto& parameter : _parameters) {
        if (auto* trigger = dynamic_cast<TriggerParameter*>(parameter.get())) trigger->Reset();
    }
}

void StateMachine::Update() {
    if (!_isEnabled) return;
    {
        const auto updating = _guard.Updating();
        _currentState->Update();
    }
    if (_guard.TakeQueuedCheck()) Evaluate();
}

void StateMachine::Perform(const Transition& transition) {
    const auto performing = _guard.PerformingTransition();
    _currentState->Exit();
    _currentState = transition._endState;
    _currentState->Entry();
    for (const auto& condition : transition._conditions) condition->OnTransitionOccured();
}

State* StateMachine::FindState(std::string_view id, const TypeInfo& type) const {
    const auto found = std::ranges::find(_states, id, &State::ID);
    if (found == _states.end()) {
        MachineLog().ErrorFormat("Unable to find state \"{0}\" in machine \"{1}\".", id, _id);
        return nullptr;
    }
    if ((*found)->GetType().IsA(type)) return found->get();
    MachineLog().ErrorFormat("State \"{0}\" in machine \"{1}\" does not have type \"{2}\".", id, _id, type.FullName());
    return nullptr;
}

Parameter* StateMachine::FindParameter(std::string_view name, const TypeInfo& type) const {
    const auto found = std::ranges::find(_parameters, name, &Parameter::Name);
    if (found == _parameters.end()) {
        MachineLog().ErrorFormat("Unable to find parameter \"{0}\" in machine \"{1}\".", name, _id);
        return nullptr;
    }
    if ((*found)->GetType().IsA(type)) return found->get();
    MachineLog().ErrorFormat("Parameter \"{0}\" in machine \"{1}\" does not have type \"{2}\".", name, _id,
                             type.FullName());
    return nullptr;
}

}  // namespace Quarn::Corvane::VisualStateMachine
