/*
 * Moves a character by gathering the solids around it, letting a CapsuleMover work out the path
 * among them, and then placing the node. Contacts are reported before the final position is set,
 * with the node put at each one in turn. _nearby and _nearbyShapes are filled in step, so a
 * contact's index into the shapes also finds its collider.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/services.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection/describe.h"

namespace Quarn {

QUARN_DESCRIBE(CharacterController) {
    QUARN_FIELD(_skinWidth);
    QUARN_FIELD(_slopeLimit);
    QUARN_FIELD(_detectCollisions);
}

Shape CharacterController::WorldShape() const {
    return Shape::Capsule(GetNode()->Position() + Center(), Radius(), Height(), Math::Identity);
}

void CharacterController::Move(Vector3 motion) {
    if (!IsActiveAndEnabled()) return;
    // A NaN or infinite component makes the squared length non-finite too, so one test covers all
    // three axes.
    if (!std::isfinite(Math::SqrMagnitude(motion))) {
        EngineLog::Error("Physics", "{} was asked to move by a distance that is not a number", GetNode()->Path());
        return;
    }
    const Shape capsule = WorldShape();
    GatherSolids(capsule, motion);
    CapsuleMover mover(capsule, _skinWidth, _slopeLimit, _nearbyShapes);
    mover.ResolveOverlaps();
    mover.Move(motion);

    Node& node = *GetNode();
    const Vector3 start = node.Position();
    for (const CapsuleMover::Contact& contact : mover.Contacts()) {
        node.SetPosition(start + contact.travel);
        // Read back after placing, so that rounding in the conversion to local space does not pass
        // for a teleport.
        const Vector3 placed = node.LocalPosition();
        const ControllerColliderHit hit{_nearby.at(contact.solid), contact.point, contact.normal};
        NotifyComponents(node, &IControllerHitListener::OnControllerColliderHit, hit);
        const bool wasTeleported = node.LocalPosition() != placed;
        // The listener's position stands: later contacts and the rest of the travel are dropped.
        if (wasTeleported) return;
    }
    node.SetPosition(start + mover.Travel());
    Service<PhysicsWorld>().AddTravel(node, mover.Travel());
}

void CharacterController::GatherSolids(const Shape& capsule, Vector3 motion) {
    _nearby.clear();
    _nearbyShapes.clear();
    if (!_detectCollisions) return;

    // Sliding can turn the move in any direction, and climbing makes it longer.
    Bounds reach = capsule.GetSweptBounds(motion);
    // At the default slope limit a climb rises 1.33 times its forward travel, which the factor 1.5
    // covers.
    reach.extents += 1.5f * glm::length(motion) + capsule.radius + _skinWidth;
    PhysicsWorld& world = Service<PhysicsWorld>();
    const LayerMask layers = world.LayersMeeting(GetNode()->Layer());
    for (Collider* collider : world.Near(reach, layers, QueryTriggers::Ignore)) {
        if (collider->GetNode()->IsChildOf(GetNode())) continue;
        _nearby.push_back(collider);
        _nearbyShapes.push_back(PhysicsWorld::ShapeOf(*collider));
    }
}

}  // namespace Quarn
