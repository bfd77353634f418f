#include "engine/scene/node.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/visual_state_machine/schematic.h"

namespace Quarn::Corvane::VisualStateMachine {
namespace {

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw StateMachineInstantiationException(fmt::format(format, std::forward<Args>(args)...));
}

template <class T>
const T& Entry(const std::shared_ptr<T>& schematic) {
    if (!schematic) Fail("The schematic lacks a {}.", T::StaticType().Name());
    return *schematic;
}

template <class T>
std::shared_ptr<T> Create(const TypeInfo* type) {
    std::shared_ptr<T> object = type && type->IsA(T::StaticType()) ? type->CreateShared<T>() : nullptr;
    if (!object) Fail("Cannot create a {} of type \"{}\".", T::StaticType().Name(), type ? type->FullName() : "null");
    return object;
}

std::string_view IdIn(const SerializedField& field) {
    const auto* id = field.value.Get<std::string>();
    return id ? *id : std::string_view();
}

const Log& MachineLog() { return AppLegacyLoggers::Instance().VisualStateMachine; }

}  // namespace

/// Builds one machine from a schematic. It alone may fill in the machine's parts.
class MachineBuilder {
public:
    explicit MachineBuilder(const RuntimeReferenceCollection& injected) : _injected(injected) {}

    std::unique_ptr<StateMachine> Build(const StateMachineSchematic& schematic) {
        _machine->_id = *schematic.SchematicGuid;

        // The machine gets its parameters together, so that none can refer to another.
        std::vector<std::shared_ptr<Parameter>> parameters;
        for (const auto& parameter : schematic._parameters) parameters.push_back(ConstructParameter(Entry(parameter)));
        _machine->_parameters = std::move(parameters);

        for (const auto& state : schematic._states) _machine->_states.push_back(ConstructState(Entry(state)));
        _machine->_currentState = StateFor(schematic._initialState);

        for (size_t index = 0; index < schematic._states.size(); ++index) {
            for (const auto& transition : schematic._states[index]->transitions) {
                _machine->_states[index]->_transitions.push_back(ConstructTransition(Entry(transition)));
            }
        }
        return std::move(_machine);
    }

private:
    std::shared_ptr<Parameter> ConstructParameter(const ParameterSchematic& schematic) const {
        auto parameter = Create<Parameter>(schematic.type);
        parameter->_id = schematic._uniqueID;
        parameter->_name = schematic.name;
        parameter->_parentStateMachine = _machine.get();
        SetFields(parameter->GetType(), parameter.get(), schematic.fields);
        return parameter;
    }

    std::shared_ptr<State> ConstructState(const StateSchematic& schematic) const {
        auto state = Create<State>(schematic.stateType);
        state->_id = schematic.name;
        SetFields(state->GetType(), state.get(), schematic.fields);
        for (const auto& serialized : schematic.behaviours) {
            auto behaviour = Create<StateBehaviour>(Entry(serialized).behaviourType);
            behaviour->_owner = state.get();
            behaviour->_uniqueID = serialized->_uniqueID;
            SetFields(behaviour->GetType(), behaviour.get(), serialized->fields);
            state->_behaviours.push_back(std::move(behaviour));
        }
        return state;
    }

    Transition ConstructTransition(const TransitionSchematic& schematic) const {
        Transition transition;
        transition._priority = schematic.priority;
        for (const auto& serialized : schematic.conditions) {
            auto condition = Create<Condition>(Entry(serialized).type);
            condition->_id = serialized->_uniqueID;
            SetFields(condition->GetType(), condition.get(), serialized->fields);
            transition._conditions.push_back(std::move(condition));
        }
        transition._startState = StateFor(schematic.startState);
        transition._endState = StateFor(schematic.endState);
        return transition;
    }

    /// The first constructed state of that name.
    State* StateFor(const std::shared_ptr<StateSchematic>& schematic) const {
        const std::string& name = Entry(schematic).name;
        const auto found = std::ranges::find(_machine->_states, name, &State::ID);
        if (found == _machine->_states.end()) Fail("The schematic has no state \"{}\".", name);
        return found->get();
    }

    void SetFields(const TypeInfo& type, void* target, const std::vector<SerializedField>& fields) const {
        for (const SerializedField& serialized : fields) {
            const FieldInfo* field = type.FindField(serialized.id);
            if (!field) {
                MachineLog().ErrorFormat("Could not find field \"{0}\". Ignoring.", serialized.id);
            } else if (!SetField(*field->type, field->Address(target), serialized)) {
                Fail("The value for {}.{} is no {}.", type.Name(), field->name, field->type->Name());
            }
        }
    }

    /// False when the value does not fit the field.
    bool SetField(const ValueType& type, void* field, const SerializedField& serialized) const {
        if (serialized.isParameterReference) return SetParameter(type, field, IdIn(serialized));
        if (serialized.hasSubFields) return SetSubFields(type, field, serialized);
        if (serialized.useInjection) return SetInjected(type, field, IdIn(serialized));
        serialized.AssignTo(type, field);
        return true;
    }

    bool SetParameter(const ValueType& type, void* field, std::string_view id) const {
        const auto found = std::ranges::find(_machine->_parameters, id, &Parameter::ID);
        return type.setShared && type.setShared(field, found == _machine->_parameters.end() ? nullptr : *found);
    }

    bool SetInjected(const ValueType& type, void* field, std::string_view id) const {
        Object* object = _injected.Get(id);
        if (!type.setRef) return false;
        if (type.setRef(field, object)) return true;
        // The table names a template by its root, also where the field wants a component on it.
        const auto* root = dynamic_cast<Node*>(object);
        Component* component = root && type.type ? root->GetComponent(type.type()) : nullptr;
        return component && type.setRef(field, component);
    }

    bool SetSubFields(const ValueType& type, void* field, const SerializedField& serialized) const {
        const auto* subFields = serialized.value.Get<std::vector<SerializedField>>();
        if (!subFields) {
            MachineLog().ErrorFormat("Subfields are null in field {0}", serialized.id);
            return true;
        }
        if (type.kind == ValueKind::Struct) {
            const std::shared_ptr<void> value = type.make();
            SetFields(type.type(), value.get(), *subFields);
            type.assign(field, value.get());
            return true;
        }
        const auto record = Create<Record>(serialized.type.Class());
        SetFields(record->GetType(), record.get(), *subFields);
        return type.setShared && type.setShared(field, record);
    }

    const RuntimeReferenceCollection& _injected;
    std::unique_ptr<StateMachine> _machine{new StateMachine()};
};

std::unique_ptr<StateMachine> StateMachineSchematic::Construct(const RuntimeReferenceCollection& injected) {
    if (!SchematicGuid) SchematicGuid = Guid::NewGuid().ToString();
    return MachineBuilder(injected).Build(*this);
}

}  // namespace Quarn::Corvane::VisualStateMachine
