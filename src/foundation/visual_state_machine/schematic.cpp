#include "foundation/visual_state_machine/schematic.h"

#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane::VisualStateMachine {
namespace {

/// The whole program is one module.
constexpr const char* AssemblyName = "Corvane";

std::shared_ptr<StateSchematic> CreateState(std::string uniqueId, std::string name) {
    auto state = std::make_shared<StateSchematic>();
    state->_uniqueId = std::move(uniqueId);
    state->name = std::move(name);
    return state;
}

}  // namespace

QUARN_DESCRIBE(ParameterSchematic) {
    QUARN_FIELD(_uniqueID, JsonKey());
    QUARN_FIELD(name);
    QUARN_FIELD(type);
    QUARN_FIELD(fields);
}

QUARN_DESCRIBE(ConditionSchematic) {
    QUARN_FIELD(_uniqueID, JsonKey());
    QUARN_FIELD(type);
    QUARN_FIELD(fields);
}

QUARN_DESCRIBE(SerializedStateBehaviour) {
    QUARN_FIELD(behaviourType);
    QUARN_FIELD(fields);
    QUARN_FIELD(_uniqueID);
}

QUARN_DESCRIBE(TransitionSchematic) {
    QUARN_FIELD(startState, JsonSerializeKeyOnly());
    QUARN_FIELD(endState, JsonSerializeKeyOnly());
    QUARN_FIELD(conditions);
    QUARN_FIELD(priority);
    QUARN_FIELD(_uniqueId);
}

const std::string& TransitionSchematic::UniqueID() {
    if (!_uniqueId) _uniqueId = Guid::NewGuid().ToString();
    return *_uniqueId;
}

std::shared_ptr<INode> TransitionSchematic::From() const { return startState; }

std::shared_ptr<INode> TransitionSchematic::To() const { return endState; }

std::string TransitionSchematic::ToString() const {
    return fmt::format("{} -> {}", startState ? startState->name : "null", endState ? endState->name : "null");
}

QUARN_DESCRIBE(StateSchematic) {
    QUARN_FIELD(name);
    QUARN_FIELD(transitions);
    QUARN_FIELD(stateType);
    QUARN_FIELD(fields);
    QUARN_FIELD(behaviours);
    QUARN_FIELD(_uniqueId, JsonKey());
}

std::shared_ptr<StateSchematic> StateSchematic::CreateInitialState() {
    return CreateState("InitialState", "InitialState");
}

std::shared_ptr<StateSchematic> StateSchematic::CreateNewState() {
    return CreateState(Guid::NewGuid().ToString(), "New State");
}

QUARN_DESCRIBE(StateMachineSchematic) {
    QUARN_FIELD(SchematicGuid);
    QUARN_FIELD(_initialState, JsonSerializeKeyOnly());
    QUARN_FIELD(_states);
    QUARN_FIELD(_parameters);
}

StateMachineSchematic::~StateMachineSchematic() {
    // States and transitions own each other.
    for (const auto& state : _states) {
        if (state) state->transitions.clear();
    }
}

std::shared_ptr<StateMachineSchematic> StateMachineSchematic::Deserialize(
    std::string_view json, const RuntimeReferenceCollection& references) {
    const JsonDictPtr document = JsonApi::DeserializeDom(json).AsDict();
    if (!document || !JsonApi::LastDecodeSuccessful()) return nullptr;
    return GetFreshJsonContext(references).Deserialize<StateMachineSchematic>(document);
}

JsonContext StateMachineSchematic::GetFreshJsonContext(const RuntimeReferenceCollection& injected) {
    // An unknown id throws here: the serializer would drop such a field silently when it names no type.
    const auto fields =
        std::make_shared<SerializedFieldSerializer>([injected](const std::string& id) { return injected.Get(id); });

    JsonContext context;
    JsonCustomSerializerCollection& serializers = context.CustomSerializers;
    serializers.AddSerializer<const TypeInfo*>(std::make_shared<TypeSerializer>(TypeSerializer::Result::Class));
    serializers.AddSerializer<SerializedType>(std::make_shared<TypeSerializer>(TypeSerializer::Result::FieldType));
    serializers.AddSerializer<SerializedField>(fields);
    serializers.AddSerializer<std::vector<SerializedField>>(fields);
    return context;
}

JsonDictPtr StateMachineSchematic::ToJson() const { return GetFreshJsonContext({}).Serialize(*this).AsDict(); }

std::vector<std::shared_ptr<IEdge>> StateMachineSchematic::GetEdges() const {
    std::vector<std::shared_ptr<IEdge>> edges;
    for (const auto& state : _states) edges.insert(edges.end(), state->transitions.begin(), state->transitions.end());
    return edges;
}

Any TypeSerializer::Deserialize(const JsonDictPtr& json, JsonContext&) {
    if (!json) return {};
    const std::string name = json->GetString("name");
    const SerializedType type = SerializedType::Find(name);
    if (!type || (_result == Result::Class && !type.Class())) {
        throw StateMachineInstantiationException(fmt::format("Could not retrieve type \"{}\"", name));
    }
    return _result == Result::Class ? Any::Of(type.Class()) : Any::Of(type);
}

JsonDictPtr TypeSerializer::Serialize(JsonSubject value, JsonContext&) {
    SerializedType type;
    if (_result == Result::FieldType) {
        type = value.As<SerializedType>();
    } else if (const TypeInfo* described = value.As<const TypeInfo*>()) {
        type = *described;
    }
    if (!type) return nullptr;
    return std::make_shared<JsonDict>(
        JsonDict{{"assembly", AssemblyName}, {"name", type.FullName()}, {"subTypes", JsonList()}});
}

}  // namespace Quarn::Corvane::VisualStateMachine
