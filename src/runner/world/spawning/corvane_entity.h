#pragma once

#include <vector>

#include "engine/scene/layers.h"
#include "foundation/scene/cache_behavior.h"
#include "runner/session/entities/entity_type.h"

namespace Quarn::Corvane {

class ThemedAsset;

/// Something in a chunk that the runner can hit, or that holds pickups. Its collider is on its node or a direct child.
class CorvaneEntity : public CacheBehavior, public IEntityProvider {
    QUARN_OBJECT(CorvaneEntity, CacheBehavior)

public:
    Corvane::EntityType* EntityType() const override { return _entityType; }
    CollisionDirectionForEntity CollisionDirections() const override { return CollisionDirectionForEntity::All; }

    virtual void Enable() { GetNode()->SetActive(true); }
    /// Takes it off the track until its chunk is used again, and the linked entities with it.
    virtual void Disable();
    virtual void Spawn() { GetNode()->SetActive(true); }
    virtual void Despawn() {}

    void Link(CorvaneEntity* other) { _linkedEntities.emplace_back(other); }
    /// What goes with it when it is disabled.
    const std::vector<Ref<CorvaneEntity>>& LinkedEntities() const { return _linkedEntities; }

private:
    Ref<Corvane::EntityType> _entityType;
    std::vector<Ref<CorvaneEntity>> _linkedEntities;
};

/// Lets a collider on a child node answer for the entity above it.
class EntityChildCollider : public Component, public IEntityProvider {
    QUARN_OBJECT(EntityChildCollider, Component)

public:
    Corvane::EntityType* EntityType() const override;
    CollisionDirectionForEntity CollisionDirections() const override { return _collisionDirections; }

private:
    Ref<Corvane::EntityType> _entityType;  ///< When set, it stands in for the parent's.
    CollisionDirectionForEntity _collisionDirections = CollisionDirectionForEntity::All;
};

/// Spawns and despawns the entities inside a themed piece along with that piece.
class NestedEntityController : public Component {
    QUARN_OBJECT(NestedEntityController, Component)

protected:
    void OnCreate() override;

private:
    Ref<ThemedAsset> _asset;
};

/// Physics queries that answer with entities. An overlap looks at no more than 100 colliders.
namespace CorvaneEntityHelper {

inline constexpr float DefaultBoxHeight = 60.0f;

/// Replaces `results` with the entities on the nodes of the colliders in the sphere.
void FindEntitiesWithinSphere(Vector3 position, float radius, std::vector<CorvaneEntity*>& results, LayerMask layers);

/// The entities on or directly above the colliders in a box that runs `distance` ahead of the start. `width` and
/// `height` are half extents. An entity with several colliders is listed once for each.
std::vector<CorvaneEntity*> FindEntitiesWithinBox(Vector3 startPosition, float distance, float width = DefaultBoxHeight,
                                                  float height = DefaultBoxHeight, LayerMask layers = LayerMask::All());

/// The entity on the first collider that the ray hits, if it has one.
std::vector<CorvaneEntity*> FindEntitiesInDirection(Vector3 startPosition, Vector3 direction, float distance,
                                                    LayerMask layers);

}  // namespace CorvaneEntityHelper
}  // namespace Quarn::Corvane
