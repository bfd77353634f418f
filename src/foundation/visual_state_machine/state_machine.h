#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/state_machines/transition_guard.h"
#include "foundation/visual_state_machine/state_behaviour.h"

/// State machines authored as data. `StateMachineSchematic` builds them; behaviours hold their logic.
namespace Quarn::Corvane::VisualStateMachine {

class StateMachineException : public std::runtime_error {
public:
    explicit StateMachineException(const std::string& message = "Exception occurred in State Machine.")
        : runtime_error(message) {}
};

class StateMachineTransitionLoopException : public StateMachineException {
public:
    using StateMachineException::StateMachineException;
};

class StateMachineInstantiationException : public StateMachineException {
public:
    using StateMachineException::StateMachineException;
};

class Transition {
public:
    State* StartState() const { return _startState; }
    State* EndState() const { return _endState; }
    /// As authored. It ranks nothing: a state tries its transitions in list order.
    int Priority() const { return _priority; }

    /// True for a transition without conditions.
    bool AreConditionsMet() const;
    /// Null when no condition has that id.
    Condition* GetCondition(std::string_view id) const;
    std::string ToString() const;

private:
    friend class MachineBuilder;
    friend class StateMachine;

    std::vector<std::shared_ptr<Condition>> _conditions;
    int _priority = 0;
    State* _startState = nullptr;
    State* _endState = nullptr;
};

class State : public Record {
    QUARN_OBJECT(State, Record)

public:
    /// The authored name.
    const std::string& ID() const { return _id; }
    const std::vector<std::shared_ptr<StateBehaviour>>& GetBehaviours() const { return _behaviours; }

    template <class T>
    std::vector<std::shared_ptr<T>> GetBehaviours() const {
        std::vector<std::shared_ptr<T>> matching;
        for (const auto& behaviour : _behaviours) {
            if (auto typed = std::dynamic_pointer_cast<T>(behaviour)) matching.push_back(std::move(typed));
        }
        return matching;
    }

    const Transition* GetValidTransitionOrNull() const;
    const Transition* GetTransitionTo(std::string_view targetStateID) const;

protected:
    /// Each runs before the same call on the behaviours.
    virtual void OnEntry() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}

private:
    friend class MachineBuilder;
    friend class StateMachine;

    void Entry();
    void Exit();
    void Update();

    std::string _id;
    std::vector<Transition> _transitions;
    std::vector<std::shared_ptr<StateBehaviour>> _behaviours;
};

/// Starts disabled, in its initial state, which gets no entry. Exceptions of behaviours reach the caller, and the
/// machine stays usable. A behaviour must not destroy the machine that is calling it.
class StateMachine : public Tracked {
public:
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const std::string& ID() const { return _id; }
    State* CurrentState() const { return _currentState; }

    /// Tells every parameter, then every behaviour, even when nothing changes. Neither enters nor leaves a state.
    void SetEnabled(bool enabled);
    /// Takes transitions until none is valid. Throws `StateMachineTransitionLoopException` at the 101st.
    void Evaluate();
    /// Updates the current state, then runs the check that was asked for meanwhile, if any.
    void Update();
    /// Clears the triggers that no transition has taken.
    void ResetTriggers();

    /// These look up by authored name. Finding nothing, or another type, is logged and gives null.
    template <class T = State>
    T* GetState(std::string_view id) const {
        return static_cast<T*>(FindState(id, T::StaticType()));
    }

    template <class T = Parameter>
    T* GetParameter(std::string_view name) const {
        return static_cast<T*>(FindParameter(name, T::StaticType()));
    }

    /// State by state, in authored order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetBehaviours() const {
        std::vector<std::shared_ptr<T>> matching;
        for (const auto& state : _states) {
            for (auto& behaviour : state->template GetBehaviours<T>()) matching.push_back(std::move(behaviour));
        }
        return matching;
    }

private:
    friend class MachineBuilder;

    StateMachine() = default;

    void Perform(const Transition& transition);
    State* FindState(std::string_view id, const TypeInfo& type) const;
    Parameter* FindParameter(std::string_view name, const TypeInfo& type) const;

    std::string _id;
    std::vector<std::shared_ptr<State>> _states;
    std::vector<std::shared_ptr<Parameter>> _parameters;
    State* _currentState = nullptr;
    bool _isEnabled = false;
    TransitionGuard _guard;
};

}  // namespace Quarn::Corvane::VisualStateMachine
