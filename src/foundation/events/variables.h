#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/bound_event.h"

namespace Quarn {
class Node;
}

namespace Quarn::Corvane {

/// An asset that holds a shared run-time value. It keeps the value across scenes.
class EventVariable : public Asset {
    QUARN_OBJECT(EventVariable, Asset)
};

template <class T>
class EventVariableOf : public EventVariable {
public:
    const T& Value() const { return _value; }

    /// Raises `OnChanged`, after storing the value, when it differs from the old one.
    virtual void SetValue(T value) {
        const bool changed = value != _value;
        _value = value;
        if (changed) OnChanged.Raise(value);
    }

    BoundEvent<T> OnChanged;

protected:
    T _value{};
};

class BoolVariable : public EventVariableOf<bool> {
    QUARN_OBJECT(BoolVariable, EventVariableOf<bool>)

public:
    /// Stores the value and raises `OnChanged` whether or not it differs.
    void Raise(bool value);
};

class IntVariable : public EventVariableOf<int> {
    QUARN_OBJECT(IntVariable, EventVariableOf<int>)

public:
    void SetValue(int value) override;
    /// The last value written minus the one before it.
    int Delta() const { return _delta; }

private:
    int _delta = 0;
};

class FloatVariable : public EventVariableOf<float> {
    QUARN_OBJECT(FloatVariable, EventVariableOf<float>)
};

class StringVariable : public EventVariableOf<std::string> {
    QUARN_OBJECT(StringVariable, EventVariableOf<std::string>)
};

class Vector3Variable : public EventVariableOf<Vector3> {
    QUARN_OBJECT(Vector3Variable, EventVariableOf<Vector3>)
};

/// A fixed value or, when it is set, a variable. In content: the value itself, or the variable's id.
template <class T, class VariableType>
struct VariableReference {
    VariableReference() = default;
    explicit VariableReference(T constant) : Constant(constant) {}

    T Value() const { return Variable ? Variable->Value() : Constant; }
    operator T() const { return Value(); }

    void SetValue(T value) {
        if (Variable) {
            Variable->SetValue(value);
        } else {
            Constant = value;
        }
    }

    T Constant{};
    Ref<VariableType> Variable;
};

struct BoolReference : VariableReference<bool, BoolVariable> {
    QUARN_VALUE(BoolReference)
    using VariableReference::VariableReference;
};

struct IntReference : VariableReference<int, IntVariable> {
    QUARN_VALUE(IntReference)
    using VariableReference::VariableReference;
};

struct FloatReference : VariableReference<float, FloatVariable> {
    QUARN_VALUE(FloatReference)
    using VariableReference::VariableReference;
};

struct Vector3Reference : VariableReference<Vector3, Vector3Variable> {
    QUARN_VALUE(Vector3Reference)
    using VariableReference::VariableReference;
};

/// Gives one instance of a template a counter of its own, in place of the shared variable that content names.
struct LocalIntReference {
    QUARN_VALUE(LocalIntReference)

    /// Makes the counter, and points the listeners of the shared variable on and below `root` at it.
    void Initialize(const Node& root);
    /// Both log an error before `Initialize`.
    int Value() const;
    void SetValue(int value);

private:
    Ref<IntVariable> _variable;
    Ref<IntVariable> _instance;
};

}  // namespace Quarn::Corvane
