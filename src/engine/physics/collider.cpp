/*
 * Reports changes of a collider to the physics world and derives its world-space shape from its
 * node. A change only marks the collider; the world asks for WorldShape later, when it syncs.
 */
#include "engine/physics/collider.h"

#include "engine/core/services.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection/describe.h"

namespace Quarn {

QUARN_DESCRIBE(Collider) {
    QUARN_FIELD(_isTrigger);
    QUARN_FIELD(_center);
}

void Collider::OnEnable() {
    WatchTransform();
    OnFieldsChanged();
}

void Collider::OnDisable() { Service<PhysicsWorld>().Remove(*this); }

void Collider::OnFieldsChanged() {
    // Changes made while inactive are not lost, because OnEnable calls this again.
    if (IsActiveAndEnabled()) Service<PhysicsWorld>().MarkChanged(*this);
}

QUARN_DESCRIBE(BoxCollider) { QUARN_FIELD(_size); }

Shape BoxCollider::WorldShape() const {
    const Node& node = *GetNode();
    // The shape takes half extents: a size of 2 at scale 3 gives 3.
    return Shape::Box(node.TransformPoint(Center()), _size * node.LossyScale() * 0.5f, node.Rotation());
}

QUARN_DESCRIBE(SphereCollider) { QUARN_FIELD(_radius); }

Shape SphereCollider::WorldShape() const {
    const Vector3 scale = glm::abs(GetNode()->LossyScale());
    return Shape::Sphere(GetNode()->TransformPoint(Center()), _radius * std::max({scale.x, scale.y, scale.z}));
}

QUARN_DESCRIBE(CapsuleCollider) {
    QUARN_FIELD(_radius);
    QUARN_FIELD(_height);
}

Shape CapsuleCollider::WorldShape() const {
    const Node& node = *GetNode();
    const Vector3 scale = glm::abs(node.LossyScale());
    // At scale (1, 2, 3) a radius of 0.5 becomes 1.5 and a height of 2 becomes 4.
    return Shape::Capsule(node.TransformPoint(Center()), _radius * std::max(scale.x, scale.z), _height * scale.y,
                          node.Rotation());
}

}  // namespace Quarn
