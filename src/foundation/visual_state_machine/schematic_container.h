#pragma once

#include <memory>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/scene/object.h"
#include "foundation/visual_state_machine/state_machine.h"

namespace Quarn::Corvane::VisualStateMachine {

class StateMachineSchematic;

/// The assets and templates that a schematic's fields name by id.
class RuntimeReferenceCollection {
public:
    using Table = OrderedMap<std::string, Ref<Object>>;

    RuntimeReferenceCollection() = default;
    explicit RuntimeReferenceCollection(Table references) : _references(std::move(references)) {}

    bool HasID(std::string_view id) const { return _references.contains(id); }
    /// Null when the object is gone. Throws `StateMachineInstantiationException` for an unknown id.
    Object* Get(std::string_view id) const;
    /// An id that no reference has yet.
    std::string GetNextID() const;

private:
    Table _references;
};

/// The asset that holds a schematic's JSON and its references (docs/state_machines.md).
class StateMachineSchematicContainer : public Asset {
    QUARN_OBJECT(StateMachineSchematicContainer, Asset)

public:
    /// An enabled machine; call `Evaluate` to leave the initial state. Throws when the JSON holds no schematic.
    std::unique_ptr<StateMachine> Construct(bool forceToNotUseCachedSchematic = false);
    /// A disabled one, or null when the JSON holds no schematic.
    std::unique_ptr<StateMachine> ConstructInactive(bool forceToNotUseCachedSchematic = false);
    /// Reads the JSON once and keeps the result.
    std::shared_ptr<StateMachineSchematic> DeserializeSchematic(bool forceToNotUseCachedSchematic = false);

private:
    std::string _json;
    RuntimeReferenceCollection::Table _references;
    std::shared_ptr<StateMachineSchematic> _cachedSchematic;
};

}  // namespace Quarn::Corvane::VisualStateMachine
