#include "foundation/state_machines/state_machine.h"

#include <algorithm>

#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane::StateMachines {

void Trigger::ChangeState(bool value) {
    if (_isSet == value) return;
    _isSet = value;
    _machine.Evaluate();
}

Transition& Transition::RequireTrigger(Trigger& trigger) {
    if (HasTrigger(trigger)) {
        AppLegacyLoggers::Instance().StateMachine.ErrorFormat(
            "[StateMachine] Transition \"{0}\" already requires Trigger \"{1}\"!", _name, trigger.Name());
    } else {
        _requiredTriggers.push_back(&trigger);
    }
    return *this;
}

bool Transition::CheckIfValid() const { return std::ranges::all_of(_requiredTriggers, &Trigger::IsSet); }

bool Transition::HasTrigger(const Trigger& trigger) const {
    return std::ranges::find(_requiredTriggers, &trigger) != _requiredTriggers.end();
}

Trigger* Transition::GetRequiredTrigger(int index) const {
    return index >= 0 && index < RequiredTriggerCount() ? _requiredTriggers[index] : nullptr;
}

Transition* State::AddTransition(State& target, std::string name, int priority) {
    if (&target._machine != &_machine) {
        AppLegacyLoggers::Instance().StateMachine.Error(
            "[StateMachine] Can't create transition between States in different StateMachines!");
        return nullptr;
    }
    const auto place = std::ranges::lower_bound(_transitions, priority, {}, &Transition::Priority);
    return _transitions.insert(place, std::make_unique<Transition>(*this, target, std::move(name), priority))->get();
}

bool State::HasTrigger(const Trigger& trigger) const {
    return std::ranges::any_of(_transitions, [&](const auto& transition) { return transition->HasTrigger(trigger); });
}

Transition* State::GetValidTransitionOrNull() const {
    const auto valid = std::ranges::find_if(_transitions, &Transition::CheckIfValid);
    return valid == _transitions.end() ? nullptr : valid->get();
}

void StateMachine::Update() {
    {
        const auto updating = _guard.Updating();
        _currentState->Update();
    }
    if (_guard.TakeQueuedCheck()) Evaluate();
}

void StateMachine::Evaluate() {
    if (!_guard.RequestCheck()) return;
    int performed = 0;
    while (const Transition* transition = _currentState->GetValidTransitionOrNull()) {
        Perform(*transition);
        if (++performed == TransitionGuard::LoopLimit) {
            throw StateMachineTransitionLoopException(TransitionGuard::LoopMessage(_name));
        }
    }
}

void StateMachine::Perform(const Transition& transition) {
    const auto performing = _guard.PerformingTransition();
    _currentState->Exit(transition);
    _currentState = &transition.EndState();
    _currentState->Entry(transition);
    for (int index = 0; index < transition.RequiredTriggerCount(); ++index) {
        transition.GetRequiredTrigger(index)->Reset();
    }
}

}  // namespace Quarn::Corvane::StateMachines
