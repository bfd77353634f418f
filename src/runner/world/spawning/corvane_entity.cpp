/*
 * Switches entities off in linked groups, finds the type behind a child collider and answers
 * physics queries with entities. Nested entities follow a themed piece through its spawn and
 * despawn events. The overlap queries fill a fixed buffer on the stack and then look up an entity
 * for each collider found, so their results follow colliders and not distinct entities.
 */
#include "runner/world/spawning/corvane_entity.h"

#include <array>

#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

namespace {
using ColliderBuffer = std::array<Ref<Collider>, 100>;
}

QUARN_DESCRIBE(CorvaneEntity) {
    QUARN_FIELD(_entityType);
    QUARN_FIELD(_linkedEntities);
}

void CorvaneEntity::Disable() {
    // Ends the recursion when links form a ring: A switches off and calls B, B calls A, and A
    // returns here. For that the node must be inactive before the links are followed. An entity
    // that is already inactive, if only through a parent, does not pass the call on.
    if (!GetNode()->ActiveInHierarchy()) return;
    GetNode()->SetActive(false);
    for (CorvaneEntity* linked : _linkedEntities) linked->Disable();
}

QUARN_DESCRIBE(EntityChildCollider) {
    QUARN_FIELD(_entityType);
    QUARN_FIELD(_collisionDirections);
}

EntityType* EntityChildCollider::EntityType() const {
    if (_entityType) return _entityType;
    // The search starts one node up because this component is a provider too; from its own node it
    // could find itself and call itself without end.
    const Node* parent = GetNode()->Parent();
    const IEntityProvider* provider = parent ? parent->GetComponentInParent<IEntityProvider>() : nullptr;
    return provider ? provider->EntityType() : nullptr;
}

QUARN_DESCRIBE(NestedEntityController) { QUARN_FIELD(_asset, Required); }

void NestedEntityController::OnCreate() {
    // Hooks up the entities found at creation; one added below this node later is not connected by
    // this.
    for (CorvaneEntity* entity : GetComponentsInChildren<CorvaneEntity>()) {
        _asset->OnAssetSpawned.AddListener(entity, &CorvaneEntity::Spawn);
        _asset->OnAssetDespawned.AddListener(entity, &CorvaneEntity::Despawn);
    }
}

void CorvaneEntityHelper::FindEntitiesWithinSphere(Vector3 position, float radius, std::vector<CorvaneEntity*>& results,
                                                   LayerMask layers) {
    ColliderBuffer colliders;
    const int count = Physics::OverlapSphere(position, radius, colliders, layers);
    results.clear();
    for (const Collider* collider : std::span(colliders).first(count)) {
        // Looks at the collider's own node only, whereas the box query also tries the parent.
        if (auto* entity = collider->GetComponent<CorvaneEntity>()) results.push_back(entity);
    }
}

std::vector<CorvaneEntity*> CorvaneEntityHelper::FindEntitiesWithinBox(Vector3 startPosition, float distance,
                                                                       float width, float height, LayerMask layers) {
    ColliderBuffer colliders;
    // The box is given by its centre and half extents: a distance of 40 from z 0 gives centre 20
    // and half depth 20, so it covers 0 to 40.
    const Vector3 center = startPosition + Math::Forward * (distance / 2.0f);
    const int count = Physics::OverlapBox(center, {width, height, distance / 2.0f}, colliders, Math::Identity, layers);

    std::vector<CorvaneEntity*> entities;
    for (const Collider* collider : std::span(colliders).first(count)) {
        auto* entity = collider->GetComponent<CorvaneEntity>();
        const Node* parent = collider->GetNode()->Parent();
        // An entity on the collider's own node goes before one on the parent.
        if (!entity && parent) entity = parent->GetComponent<CorvaneEntity>();
        if (entity) entities.push_back(entity);
    }
    return entities;
}

std::vector<CorvaneEntity*> CorvaneEntityHelper::FindEntitiesInDirection(Vector3 startPosition, Vector3 direction,
                                                                         float distance, LayerMask layers) {
    const std::optional<RaycastHit> hit = Physics::Raycast(startPosition, direction, distance, layers);
    // If the first hit has no entity on its node the answer is empty; nothing behind it is tried.
    if (auto* entity = hit ? hit->collider->GetComponent<CorvaneEntity>() : nullptr) return {entity};
    return {};
}

}  // namespace Quarn::Corvane
