#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/bound_event.h"
#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class EntityController;
class MagneticEntity;

/// Draws loose entities to their targets. Pickups have a magnet of their own (`Magnetizer`).
class MagnetSystem : public ConfigAssetSystem {
    QUARN_OBJECT(MagnetSystem, ConfigAssetSystem)

public:
    void AddMagneticEntity(MagneticEntity* entity);
    /// One frame. The entities move faster than the runner, so that they catch up.
    void UpdateMagneticEntities(float characterSpeed);
    /// Replaces `results` with those in the sphere.
    void FindMagneticEntities(Vector3 position, float radius, std::vector<MagneticEntity*>& results);

private:
    float _relativeSpeedBoost = 2.0f;
    float _minSpeed = 20.0f;
    std::vector<Ref<MagneticEntity>> _entities;
    std::array<Ref<Collider>, 100> _colliderCache;
};

/// Beside an `EntityController`: lets the `MagnetSystem` move it, until it is spawned anew.
class MagneticEntity : public Component {
    QUARN_OBJECT(MagneticEntity, Component)

public:
    void Magnetize(Node* target);
    bool IsMagnetized() const { return _isMagnetized; }
    EntityController* Entity() const { return _entity; }
    Node* Target() const { return _target; }

    BoundEvent<> OnMagnetized;

protected:
    void OnCreate() override;

private:
    Ref<MagnetSystem> _magnetSystem;
    bool _isMagnetized = false;
    Ref<EntityController> _entity;
    Ref<Node> _target;
};

}  // namespace Quarn::Corvane
