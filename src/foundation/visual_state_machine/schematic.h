#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/guid.h"
#include "foundation/visual_state_machine/schematic_container.h"
#include "serialization/graph/graph.h"
#include "serialization/graph/serialized_field.h"
#include "serialization/json/json_context.h"

// The authored form of a machine. Member names are the keys of its JSON (docs/state_machines.md).
namespace Quarn::Corvane::VisualStateMachine {

struct StateSchematic;

struct ParameterSchematic : Record {
    QUARN_RECORD(ParameterSchematic, Record)

    std::string _uniqueID = Guid::NewGuid().ToString();
    std::string name;
    const TypeInfo* type = nullptr;
    std::vector<SerializedField> fields;
};

struct ConditionSchematic : Record {
    QUARN_RECORD(ConditionSchematic, Record)

    std::string _uniqueID = Guid::NewGuid().ToString();
    const TypeInfo* type = nullptr;
    std::vector<SerializedField> fields;
};

struct SerializedStateBehaviour : Record {
    QUARN_RECORD(SerializedStateBehaviour, Record)

    const TypeInfo* behaviourType = nullptr;
    std::vector<SerializedField> fields;
    std::string _uniqueID = Guid::NewGuid().ToString();
};

struct TransitionSchematic : Record, IEdge {
    QUARN_RECORD(TransitionSchematic, Record)

    /// Made on first use.
    const std::string& UniqueID() override;
    std::shared_ptr<INode> From() const override;
    std::shared_ptr<INode> To() const override;
    std::string ToString() const;

    std::shared_ptr<StateSchematic> startState;
    std::shared_ptr<StateSchematic> endState;
    std::vector<std::shared_ptr<ConditionSchematic>> conditions;
    int priority = 0;
    std::optional<std::string> _uniqueId;
};

struct StateSchematic : Record, INode {
    QUARN_RECORD(StateSchematic, Record)

    static std::shared_ptr<StateSchematic> CreateInitialState();
    static std::shared_ptr<StateSchematic> CreateNewState();

    const std::string& UniqueID() override { return _uniqueId; }

    std::string name;
    std::vector<std::shared_ptr<TransitionSchematic>> transitions;  ///< In the order in which they are tried.
    const TypeInfo* stateType = &State::StaticType();
    std::vector<SerializedField> fields;
    std::vector<std::shared_ptr<SerializedStateBehaviour>> behaviours;
    std::string _uniqueId;
};

/// Can be read as a graph, but not edited as one.
class StateMachineSchematic : public Record, public IGraphReader {
    QUARN_OBJECT(StateMachineSchematic, Record)

public:
    StateMachineSchematic() = default;
    StateMachineSchematic(const StateMachineSchematic&) = delete;
    StateMachineSchematic& operator=(const StateMachineSchematic&) = delete;
    ~StateMachineSchematic() override;

    /// Null when the text is no JSON object. Throws for an unknown type or state, and for a key used twice.
    static std::shared_ptr<StateMachineSchematic> Deserialize(std::string_view json,
                                                              const RuntimeReferenceCollection& references);
    static JsonContext GetFreshJsonContext(const RuntimeReferenceCollection& injected);
    JsonDictPtr ToJson() const;

    /// A new, disabled machine that shares nothing with earlier ones but the injected objects.
    std::unique_ptr<StateMachine> Construct(const RuntimeReferenceCollection& injected = {});

    const std::shared_ptr<StateSchematic>& InitialState() const { return _initialState; }
    std::vector<std::shared_ptr<INode>> GetNodes() const override { return {_states.begin(), _states.end()}; }
    std::vector<std::shared_ptr<IEdge>> GetEdges() const override;

    /// The id of every machine built from it; made at the first construction when there is none.
    std::optional<std::string> SchematicGuid;

private:
    friend class MachineBuilder;

    std::shared_ptr<StateSchematic> _initialState = StateSchematic::CreateInitialState();
    std::vector<std::shared_ptr<StateSchematic>> _states{_initialState};
    std::vector<std::shared_ptr<ParameterSchematic>> _parameters;
};

/// Stores a type as {"assembly", "name", "subTypes"}. Reading needs only the name, or a tail of it that is unique.
class TypeSerializer : public JsonCustomSerializer {
public:
    /// What it reads: a `const TypeInfo*`, or a `SerializedType`, which may also be a plain value's.
    enum class Result { Class, FieldType };

    explicit TypeSerializer(Result result) : _result(result) {}

    Any Deserialize(const JsonDictPtr& json, JsonContext& context) override;
    JsonDictPtr Serialize(JsonSubject value, JsonContext& context) override;

private:
    Result _result;
};

}  // namespace Quarn::Corvane::VisualStateMachine
