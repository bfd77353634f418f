/*
 * Tracks an entity's life by the list of those who hold it. Spawning makes the entity its own
 * first holder; despawning drops that hold, and the entity counts as despawned only once the list
 * is empty. Listeners hear of each of these stages through events, and of a change of type as
 * well.
 */
#include "runner/session/entities/entity_controller.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "runner/session/entities/entity_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(EntityController) {
    QUARN_FIELD(_validConversionTypes);
    QUARN_FIELD(OnSpawning);
    QUARN_FIELD(OnSpawned);
    QUARN_FIELD(OnDespawning);
    QUARN_FIELD(OnDespawned);
    QUARN_FIELD(OnEntityTypeChanged);
}

void EntityController::Setup(EntityManager* manager) {
    _manager = manager;
    _spawnState = SpawnStateType::NotSpawned;
}

void EntityController::Spawn(Corvane::EntityType* type, Vector3 position) {
    _entityType = type;
    // Listeners see the new type here, but still the old position and state.
    OnSpawning.Raise(this);
    SetWorldPosition(position);
    GetNode()->SetRotation(Math::LookRotation(Math::Back));
    _spawnState = SpawnStateType::Spawned;
    AddReferenceObject(this);
    OnSpawned.Raise(this);
}

void EntityController::Despawn() {
    if (_spawnState != SpawnStateType::Spawned) return;
    // Set before the event, so that a listener that calls this again is turned away by the check
    // above.
    _spawnState = SpawnStateType::Despawning;
    OnDespawning.Raise(this);
    RemoveReferenceObject(this);
}

void EntityController::ForceDespawnNow() {
    // Does nothing for an entity that is already despawning; the loop then drops the holders that
    // are left.
    Despawn();
    while (!_referencingObjects.empty()) RemoveReferenceObject(_referencingObjects.back());
}

void EntityController::RemoveReferenceObject(const void* holder) {
    const auto found = std::ranges::find(_referencingObjects, holder);
    if (found == _referencingObjects.end()) return;
    // Takes out one entry, so whoever was added twice must let go twice.
    _referencingObjects.erase(found);
    if (!_referencingObjects.empty()) return;
    _spawnState = SpawnStateType::Despawned;
    OnDespawned.Raise(this);
}

void EntityController::ConvertToType(Corvane::EntityType* type) {
    // An empty list refuses every type.
    if (std::ranges::none_of(_validConversionTypes, [type](auto& valid) { return SameKey(valid, type); })) {
        EngineLog::Error("Run", "Unable to convert into {}", type ? type->Name() : "");
        return;
    }
    _entityType = type;
    OnEntityTypeChanged.Raise(this);
}

void EntityController::SetWorldPosition(Vector3 position) {
    _cachedPosition = position;
    GetNode()->SetPosition(position);
}

}  // namespace Quarn::Corvane
