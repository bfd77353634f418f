/*
 * Describes the variable assets and the references to them for content loading, and implements the
 * writes that need more than a plain store. A reference is read either as a constant or as a link
 * to a shared variable, depending on the form of its content. `LocalIntReference` needs
 * `Initialize` before its value is used, because that call creates the counter and moves the
 * listeners over to it.
 */
#include "foundation/events/variables.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"
#include "foundation/events/listeners.h"

namespace Quarn::Corvane {
namespace {

template <class Variable, class Value>
void DescribeVariable(TypeBuilder<Variable>& type, Value EventVariableOf<Value>::* value) {
    type.Field("_value", value);
    type.Field("OnChanged", &Variable::OnChanged);
    type.Method("SetValue", &Variable::SetValue);
}

// Numbers, `true`, `false` and anything that is not a scalar count as constants; other text is
// taken for a variable's id.
bool IsConstant(const Yaml& yaml) {
    return !yaml.IsScalar() || yaml.IsNumber() || yaml.AsString() == "true" || yaml.AsString() == "false";
}

template <class Reference>
void DescribeReference(TypeBuilder<Reference>& type) {
    type.Field("Constant", &Reference::Constant);
    type.Field("Variable", &Reference::Variable);
    type.ShortForm([](Reference& reference, const Yaml& yaml, ContentReader& reader) {
        if (IsConstant(yaml)) {
            // `Value` prefers the variable, so one left from earlier would hide the constant.
            reference.Variable = nullptr;
            reader.Read(yaml, reference.Constant);
        } else {
            reader.Read(yaml, reference.Variable);
        }
    });
}

}  // namespace

QUARN_DESCRIBE(EventVariable) {}

QUARN_DESCRIBE(BoolVariable) {
    DescribeVariable(type, &Self::_value);
    QUARN_METHOD(Raise);
}

void BoolVariable::Raise(bool value) {
    _value = value;
    OnChanged.Raise(value);
}

QUARN_DESCRIBE(IntVariable) { DescribeVariable(type, &Self::_value); }

void IntVariable::SetValue(int value) {
    // Must run before the base call replaces `_value` and notifies listeners, which may read
    // `Delta`. Going from 5 to 3 gives -2. The subtraction is done in 64 bits because the
    // difference of two ints can exceed an int.
    _delta = static_cast<int>(int64_t{value} - _value);
    EventVariableOf::SetValue(value);
}

QUARN_DESCRIBE(FloatVariable) { DescribeVariable(type, &Self::_value); }
QUARN_DESCRIBE(StringVariable) { DescribeVariable(type, &Self::_value); }
QUARN_DESCRIBE(Vector3Variable) { DescribeVariable(type, &Self::_value); }

QUARN_DESCRIBE_VALUE(BoolReference) { DescribeReference(type); }
QUARN_DESCRIBE_VALUE(IntReference) { DescribeReference(type); }
QUARN_DESCRIBE_VALUE(FloatReference) { DescribeReference(type); }
QUARN_DESCRIBE_VALUE(Vector3Reference) { DescribeReference(type); }

QUARN_DESCRIBE_VALUE(LocalIntReference) { QUARN_FIELD(_variable); }

void LocalIntReference::Initialize(const Node& root) {
    // On a second call the listeners watch the previous counter and no longer the shared variable,
    // so both are matched. The shared variable's current value is not carried over.
    const IntVariable* earlier = _instance;
    _instance = Resources::Create<IntVariable>();
    for (auto* listener : root.GetComponentsInChildren<IntVariableChangeListener>()) {
        const IntVariable* watched = listener->Variable();
        if (watched == _variable || (earlier && watched == earlier)) listener->SetVariable(_instance);
    }
}

int LocalIntReference::Value() const {
    if (_instance) return _instance->Value();
    EngineLog::Error({}, "Attempting to access uninitialized LocalVariable");
    return 0;
}

void LocalIntReference::SetValue(int value) {
    if (_instance) {
        _instance->SetValue(value);
    } else {
        EngineLog::Error({}, "Attempting to set uninitialized LocalVariable");
    }
}

}  // namespace Quarn::Corvane
