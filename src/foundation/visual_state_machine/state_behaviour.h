#pragma once

#include <string>

#include "engine/reflection/reflected.h"

// The classes that a schematic names. Their described fields are filled from it.
namespace Quarn::Corvane::VisualStateMachine {

class State;
class StateMachine;

/// Logic attached to a state. Name it with its namespace: the plain `StateBehaviour` is the animator's.
class StateBehaviour : public Record {
    QUARN_OBJECT(StateBehaviour, Record)

public:
    const std::string& UniqueID() const { return _uniqueID; }
    State* Owner() const { return _owner; }

    /// An override calls this first, and so gets `InitSystems` at every entry.
    virtual void StateEntry() { InitSystems(); }
    virtual void StateUpdate() {}
    /// Runs before the next state's entry.
    virtual void StateExit() {}
    /// These two reach every behaviour, whichever state is current.
    virtual void OnStateMachineEnabled() {}
    virtual void OnStateMachineDisabled() {}

protected:
    /// The place to fetch game systems.
    virtual void InitSystems() {}

private:
    friend class MachineBuilder;

    std::string _uniqueID;
    Ref<State> _owner;
};

/// A value that is changed from outside the machine and read by its conditions.
class Parameter : public Record {
    QUARN_OBJECT(Parameter, Record)

public:
    const std::string& Name() const { return _name; }
    /// What parameter references in the schematic hold.
    const std::string& ID() const { return _id; }

    virtual void OnStateMachineEnabled() {}
    virtual void OnStateMachineDisabled() {}

protected:
    /// Makes the machine look for a transition.
    void NotifyParameterChanged();

private:
    friend class MachineBuilder;

    std::string _name;
    std::string _id;
    Ref<StateMachine> _parentStateMachine;
};

/// Refers to parameters by `std::shared_ptr` fields.
class Condition : public Record {
    QUARN_OBJECT(Condition, Record)

public:
    const std::string& ID() const { return _id; }

    virtual bool IsMet() const = 0;
    /// Runs after the transition that holds this condition has been taken.
    virtual void OnTransitionOccured() {}

private:
    friend class MachineBuilder;

    std::string _id;
};

/// Stays set until a transition that reads it is taken.
class TriggerParameter : public Parameter {
    QUARN_OBJECT(TriggerParameter, Parameter)

public:
    bool Value() const { return _value; }
    void Set();
    void Reset() { _value = false; }

private:
    bool _value = false;
};

class TriggerCondition : public Condition {
    QUARN_OBJECT(TriggerCondition, Condition)

public:
    bool IsMet() const override { return _inputParameter && _inputParameter->Value(); }
    void OnTransitionOccured() override { _inputParameter->Reset(); }

private:
    std::shared_ptr<TriggerParameter> _inputParameter;
};

}  // namespace Quarn::Corvane::VisualStateMachine
