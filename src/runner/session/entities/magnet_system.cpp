/*
 * Pulls magnetized entities towards their targets, one step a frame. Magnetizing an entity marks
 * it, gives it a target and puts it on the system's list; spawning it again clears the mark, and
 * the next update takes it off. Searching a sphere only gathers entities and magnetizes none.
 */
#include "runner/session/entities/magnet_system.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "runner/character/layers.h"
#include "runner/session/entities/entity_controller.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MagnetSystem) {
    QUARN_FIELD(_relativeSpeedBoost);
    QUARN_FIELD(_minSpeed);
}

void MagnetSystem::AddMagneticEntity(MagneticEntity* entity) {
    // A second entry would move the entity two steps a frame.
    if (std::ranges::count(_entities, entity) == 0) _entities.emplace_back(entity);
}

void MagnetSystem::UpdateMagneticEntities(float characterSpeed) {
    std::erase_if(_entities, [](MagneticEntity* entity) { return !entity || !entity->IsMagnetized(); });
    // With the default values, a runner at speed 30 gives 60 units a second, and one at 5 gives
    // 40, from the minimum of 20.
    const float step = std::max(_minSpeed, std::abs(characterSpeed)) * _relativeSpeedBoost * Time::DeltaTime();
    for (const MagneticEntity* entity : _entities) {
        if (!entity->Target()) continue;
        Node& node = *entity->GetNode();
        node.SetPosition(Math::MoveTowards(node.Position(), entity->Target()->Position(), step));
    }
}

void MagnetSystem::FindMagneticEntities(Vector3 position, float radius, std::vector<MagneticEntity*>& results) {
    const int count = Physics::OverlapSphere(position, radius, _colliderCache, Layers::Entity.Mask());
    results.clear();
    for (const Collider* collider : std::span(_colliderCache).first(count)) {
        // An entity with several colliders in the sphere is listed once for each.
        if (auto* entity = collider->GetComponentInParent<MagneticEntity>()) results.push_back(entity);
    }
}

QUARN_DESCRIBE(MagneticEntity) {
    QUARN_FIELD(OnMagnetized);
    QUARN_FIELD(_magnetSystem, Required);
}

void MagneticEntity::OnCreate() {
    _entity = GetComponent<EntityController>();
    // A reused entity would otherwise still be drawn to the target of its last life.
    _entity->OnSpawned.AddListener(this, [this] { _isMagnetized = false; });
}

void MagneticEntity::Magnetize(Node* target) {
    OnMagnetized.Raise();
    _isMagnetized = true;
    _target = target;
    _magnetSystem->AddMagneticEntity(this);
}

}  // namespace Quarn::Corvane
