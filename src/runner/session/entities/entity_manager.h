#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Quarn::Corvane {

class EntityController;
class SpawnPool;

/// Returns the route's loose entities to their pool once the runner has left them behind.
class EntityManager : public Tracked {
public:
    /// How far behind the runner an entity is despawned.
    static constexpr float EntityCleanupDistance = 50.0f;

    explicit EntityManager(SpawnPool* entityPool);

    /// Takes a spawned entity of the pool into its care.
    void Add(EntityController* entity);

    void CleanupEntities(float observerPositionZ);
    void CleanupAllEntities();

private:
    std::vector<Ref<EntityController>> _entities;
    Ref<SpawnPool> _entitySpawnPool;
};

}  // namespace Quarn::Corvane
