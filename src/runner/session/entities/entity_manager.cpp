/*
 * Sweeps entities back into their pool in two steps: it first despawns those left too far behind,
 * then collects those whose holders have all let go. One that is still held stays in the list and
 * is looked at again in the next sweep.
 */
#include "runner/session/entities/entity_manager.h"

#include "foundation/pooling/spawn_pool.h"
#include "runner/session/entities/entity_controller.h"

namespace Quarn::Corvane {

namespace {

const Vector3 OutOfBounds{0.0f, -1000.0f, 0.0f};

}  // namespace

EntityManager::EntityManager(SpawnPool* entityPool) : _entitySpawnPool(entityPool) {}

void EntityManager::Add(EntityController* entity) { _entities.emplace_back(entity); }

void EntityManager::CleanupEntities(float observerPositionZ) {
    // By index, since a listener may add an entity.
    for (size_t index = 0, count = _entities.size(); index < count; ++index) {
        EntityController* entity = _entities[index];
        // With the observer at z 120, an entity at 69 is despawned and one at 70 stays.
        if (entity && entity->WorldPosition().z < observerPositionZ - EntityCleanupDistance) entity->Despawn();
    }
    std::erase_if(_entities, [this](EntityController* entity) {
        if (!entity) return true;
        if (entity->SpawnState() != EntityController::SpawnStateType::Despawned) return false;
        _entitySpawnPool->Despawn(entity->GetNode());
        entity->SetWorldPosition(OutOfBounds);
        return true;
    });
}

void EntityManager::CleanupAllEntities() {
    // The list is emptied first, so that an entity added by a listener cannot upset the loop.
    for (EntityController* entity : std::exchange(_entities, {})) {
        if (!entity) continue;
        entity->ForceDespawnNow();
        _entitySpawnPool->Despawn(entity->GetNode());
        entity->GetNode()->SetPosition(OutOfBounds);
    }
}

}  // namespace Quarn::Corvane
