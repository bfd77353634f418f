#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Quarn::Corvane {

class EntityController;
class SpawnPool;

/// Returns the route's loose entities to their pool once the runner has left them behind.
class EntityManager {
public:
    explicit EntityManager(SpawnPool* entityPool);

    void CleanupEntities(float observerPositionZ);
    void CleanupAllEntities();

private:
    std::vector<Ref<EntityController>> _entities;
    Ref<SpawnPool> _entitySpawnPool;
};

}  // namespace Quarn::Corvane
