#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace Quarn {

/// A surface that a character moved into.
struct ControllerColliderHit {
    Ref<Collider> collider;
    Vector3 point{0.0f};   ///< On the collider. Along a wall, the highest point of contact.
    Vector3 normal{0.0f};  ///< Out of the collider; on a box's face, exactly that face's.
};

/// For a component on the node of a `CharacterController`.
class IControllerHitListener {
public:
    /// Called inside `Move`, with the node standing where the capsule touched. Queries are allowed.
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;

protected:
    virtual ~IControllerHitListener() = default;
};

/// An upright capsule that slides along the solid colliders of the layers that its own collides with. It has no
/// gravity and takes no steps, and ignores its node's rotation and scale. Setting the node's position teleports it.
class CharacterController : public CapsuleCollider {
    QUARN_OBJECT(CharacterController, CapsuleCollider)

public:
    /// Reports each surface that it moves into, however slightly, and none that it leaves or runs along.
    /// Triggers are swept along the way, also against the triggers that ride below this node.
    void Move(Vector3 motion);

    /// The gap that it keeps to every surface.
    float SkinWidth() const { return _skinWidth; }
    /// While false it passes through solids and queries miss it. It still meets triggers.
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect) { _detectCollisions = detect; }

    Shape WorldShape() const override;

protected:
    bool IsTangible() const override { return _detectCollisions; }

private:
    void GatherSolids(const Shape& capsule, Vector3 motion);

    float _skinWidth = 0.08f;    ///< Must be well above the rounding step of positions: 0.004 at z = 50,000.
    float _slopeLimit = 53.13f;  ///< Degrees. Gentler slopes are climbed without losing forward travel.
    bool _detectCollisions = true;

    std::vector<Ref<Collider>> _nearby;
    std::vector<Shape> _nearbyShapes;
};

}  // namespace Quarn
