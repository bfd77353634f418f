#pragma once

#include "engine/scene/bound_event.h"
#include "foundation/scene/cache_behavior.h"
#include "runner/session/entities/entity_type.h"

namespace Quarn::Corvane {

class EntityController;
class EntityManager;

using EntityEvent = BoundEvent<EntityController*>;

/// A loose entity on the track. Once despawned it lingers until all who hold it, such as an effect, have let go.
class EntityController : public CacheBehavior {
    QUARN_OBJECT(EntityController, CacheBehavior)

public:
    QUARN_NESTED_ENUM(SpawnStateType, NotSpawned, Spawned, Despawning, Despawned);

    void Setup(EntityManager* manager);
    /// It faces the runner.
    void Spawn(Corvane::EntityType* type, Vector3 position);
    /// Only for a spawned one.
    void Despawn();
    /// Without waiting for its holders.
    void ForceDespawnNow();
    void AddReferenceObject(const void* holder) { _referencingObjects.push_back(holder); }
    void RemoveReferenceObject(const void* holder);
    /// Only into one of the types that content allows.
    void ConvertToType(Corvane::EntityType* type);

    EntityManager* Manager() const { return _manager; }
    SpawnStateType SpawnState() const { return _spawnState; }
    Corvane::EntityType* EntityType() const { return _entityType; }
    void SetEntityType(Corvane::EntityType* type) { _entityType = type; }
    /// As it was last set here, wherever the node has moved since.
    Vector3 WorldPosition() const { return _cachedPosition; }
    void SetWorldPosition(Vector3 position);

    EntityEvent OnSpawning;
    EntityEvent OnSpawned;
    EntityEvent OnDespawning;
    EntityEvent OnDespawned;
    EntityEvent OnEntityTypeChanged;

private:
    std::vector<Ref<Corvane::EntityType>> _validConversionTypes;
    std::vector<const void*> _referencingObjects;
    Ref<EntityManager> _manager;
    SpawnStateType _spawnState = SpawnStateType::NotSpawned;
    Ref<Corvane::EntityType> _entityType;
    Vector3 _cachedPosition{0.0f};
};

}  // namespace Quarn::Corvane
