#include "foundation/visual_state_machine/schematic_container.h"

#include "engine/reflection/describe.h"
#include "foundation/visual_state_machine/schematic.h"

namespace Quarn::Corvane::VisualStateMachine {

Object* RuntimeReferenceCollection::Get(std::string_view id) const {
    const Ref<Object>* reference = _references.TryGet(id);
    if (!reference)
        throw StateMachineInstantiationException(fmt::format("Could not retrieve reference with ID \"{}\"", id));
    return *reference;
}

std::string RuntimeReferenceCollection::GetNextID() const {
    std::string id = Guid::NewGuid().ToString();
    while (HasID(id)) id = Guid::NewGuid().ToString();
    return id;
}

QUARN_DESCRIBE(StateMachineSchematicContainer) {
    QUARN_FIELD(_json);
    QUARN_FIELD(_references);
}

std::unique_ptr<StateMachine> StateMachineSchematicContainer::Construct(bool forceToNotUseCachedSchematic) {
    std::unique_ptr<StateMachine> machine = ConstructInactive(forceToNotUseCachedSchematic);
    if (!machine) throw StateMachineInstantiationException(fmt::format("\"{}\" holds no schematic.", Name()));
    machine->SetEnabled(true);
    return machine;
}

std::unique_ptr<StateMachine> StateMachineSchematicContainer::ConstructInactive(bool forceToNotUseCachedSchematic) {
    const auto schematic = DeserializeSchematic(forceToNotUseCachedSchematic);
    return schematic ? schematic->Construct(RuntimeReferenceCollection(_references)) : nullptr;
}

std::shared_ptr<StateMachineSchematic> StateMachineSchematicContainer::DeserializeSchematic(
    bool forceToNotUseCachedSchematic) {
    if (forceToNotUseCachedSchematic || !_cachedSchematic) {
        _cachedSchematic = StateMachineSchematic::Deserialize(_json, RuntimeReferenceCollection(_references));
    }
    return _cachedSchematic;
}

}  // namespace Quarn::Corvane::VisualStateMachine
