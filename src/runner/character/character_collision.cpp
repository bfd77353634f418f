/*
 * Sorts the hits of the character controller into one description of the frame's impacts: ground,
 * side, and low, full or high frontal. Each hit is first judged by its point and normal, then by
 * the block and entity that its collider belongs to; sides and fronts are examined further just
 * for box colliders. The results gather in `_impactFrameState`, where flags add up while details
 * such as the side's block come from the latest hit. `ClearImpactFrame` has to run between frames,
 * since the classification does not take back a flag. The capsule's roll events at the end work on
 * their own node.
 */
#include "runner/character/character_collision.h"

#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/entities/entity_type.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/camera_volumes.h"

namespace Quarn::Corvane {

namespace {

/// Whether there is room for the runner just beyond an edge.
bool IsClear(Vector3 origin, Vector3 direction) {
    // This is a single thin ray, so it says nothing of what lies just above, below or beside it.
    // Triggers do not count as obstacles.
    constexpr float distance = 2.0f;
    return !Physics::Raycast(origin, direction, distance, Layers::Environment.Mask(), QueryTriggers::Ignore);
}

}  // namespace

/// What a collider belongs to.
struct CharacterCollision::Obstacle {
    explicit Obstacle(const Collider& collider) : entity(collider.GetComponentInParent<IEntityProvider>()) {
        // Read before the early return, so that a block without an entity is still known. Without
        // an entity the type stays null and both corners are allowed.
        if (const auto* blockCollider = collider.GetComponent<BlockCollider>()) block = blockCollider->Block();
        if (!entity) return;
        type = entity->EntityType();
        directions = entity->CollisionDirections();
    }

    IEntityProvider* entity;
    Block* block = nullptr;
    EntityType* type = nullptr;
    CollisionDirectionForEntity directions = CollisionDirectionForEntity::All;
};

QUARN_DESCRIBE(CharacterCollision) {
    QUARN_FIELD(_motor, Required);
    QUARN_FIELD(_config, Required);
    QUARN_FIELD(_controller, Required);
}

void CharacterCollision::ClearImpactFrame() {
    _impactFrameState = {};
    _hitsThisFrame.clear();
}

bool CharacterCollision::ColliderEnable() const { return _controller->DetectCollisions(); }

void CharacterCollision::SetColliderEnable(bool enable) {
    _controller->SetDetectCollisions(enable);
    UpdateLayers();
}

// The layer follows from the controller's own switch, so it must be renewed whenever that changes;
// `SetColliderEnable` does both.
void CharacterCollision::UpdateLayers() {
    GetNode()->SetLayer((ColliderEnable() ? Layers::Character : Layers::CharacterNoCollision).Value());
}

void CharacterCollision::OnControllerColliderHit(const ControllerColliderHit& hit) {
    _hitsThisFrame.push_back(hit);
    _impactFrameState.ImpactVelocity = _motor->Velocity;

    // With the body's lowest point at 0 and a radius of 0.5, contacts below 0.45 count as ground.
    // The same hit may also count as a side or a front.
    const bool isBottom = hit.point.y < _controller->WorldBounds().Min().y + 0.9f * _controller->Radius();
    const bool isSide = std::abs(hit.normal.x) > 0.5f;
    const bool isFrontal = hit.normal.z < -0.8f;
    // Leaves before the component lookups below; the hit has still been recorded, with the
    // velocity.
    if (!isBottom && !isSide && !isFrontal) return;

    const Obstacle obstacle(*hit.collider);
    if (isBottom) {
        _impactFrameState.Bottom = true;
        _impactFrameState.BottomBlock = obstacle.block;
        _impactFrameState.BottomEntityType = obstacle.type;
    }
    const auto* box = dynamic_cast<const BoxCollider*>(hit.collider.Get());
    // A slanted normal such as (0.55, 0, -0.83) passes both tests, and the side then takes
    // precedence.
    if (box && isSide) {
        ClassifySideHit(hit, *box, obstacle);
    } else if (box && isFrontal) {
        ClassifyFrontalHit(hit, *box, obstacle);
    }
}

void CharacterCollision::ClassifySideHit(const ControllerColliderHit& hit, const BoxCollider& box,
                                         const Obstacle& obstacle) {
    ImpactFrameState& frame = _impactFrameState;
    (hit.normal.x > 0.0f ? frame.Left : frame.Right) = true;
    frame.SideBlock = obstacle.block;
    frame.SideEntity = obstacle.entity;
    frame.SideEntityType = obstacle.type;
    SetSideDepth(hit.point.z, box);
    // How much of the side still lies ahead: for a box from z 10 to 30 hit at 12, it is 18.
    frame.SideLengthAhead = box.WorldBounds().Max().z - hit.point.z;

    if (!obstacle.block || obstacle.block->ColliderType() != BlockColliderType::Ramp) return;
    const Vector3 feet = _motor->WorldPlacerPosition();
    const float height = _controller->Height();
    // With a height of 2 and a threshold of 0.25, hits less than 0.5 above the feet are low.
    const bool isLow = hit.point.y < feet.y + height * _config->LowerImpactHeightRatioThreshold;
    if (isLow && IsClear(feet + Math::Up * height, Math::Right * Math::Sign(hit.normal.x))) {
        frame.LowerSide = true;
        // Keeps the highest of the frame's low hits, in whatever order they come.
        frame.SideImpactY = std::max(frame.SideImpactY, hit.point.y);
    }
}

void CharacterCollision::SetSideDepth(float hitZ, const BoxCollider& box) {
    // Half the box's length is the most a corner may take, so the two cannot overlap: on a box 4
    // long, a region of 3 becomes 2. Between the corners the field is left as it was.
    const float depth = std::min(_config->CornerImpactRegionDepth(_motor->ForwardSpeedTarget()), box.Size().z / 2.0f);
    const Bounds bounds = box.WorldBounds();
    if (hitZ < bounds.Min().z + depth) {
        _impactFrameState.SideDepth = SideImpactDepth::FrontCorner;
    } else if (hitZ > bounds.Max().z - depth) {
        _impactFrameState.SideDepth = SideImpactDepth::BackCorner;
    }
}

void CharacterCollision::ClassifyFrontalHit(const ControllerColliderHit& hit, const BoxCollider& box,
                                            const Obstacle& obstacle) {
    const float topEdgeY = box.GetNode()->TransformPoint(box.Center() + box.Size() / 2.0f).y;
    const float ratio = ImpactHeightRatio(box);
    const bool isLow = ratio < _config->LowerImpactMaxHeight;
    // Set for each low hit, even one that ends as a full frontal impact, so the height alone does
    // not mean that the runner can get over; `LowerFrontal` does.
    if (isLow) _impactFrameState.LowerFrontalTargetRootY = topEdgeY;

    // Tried in order: a high hit, then a top that can be got over, then a full impact. With wall
    // climbing enabled, low hits skip the second. Testing `isLow` first keeps a low hit from
    // counting as high, however the two limits are set.
    if (!isLow && ratio > _config->UpperImpactMinHeight) {
        SetUpperFrontalImpact(obstacle.type, obstacle.entity);
    } else if (!(isLow && _config->WallClimbEnabled) && CanGetOver(topEdgeY)) {
        SetLowerFrontalImpact(obstacle.type, topEdgeY);
        // A top that the runner gets over has no corner to report.
        return;
    } else {
        SetFrontalImpact(obstacle.type, obstacle.block, obstacle.entity);
        const bool isBareBlock = obstacle.block && !obstacle.block->Config();
        if (!isLow && isBareBlock) return;
    }
    SetFrontalOffset(hit.point.x, box, obstacle);
}

// The middle of the overlap in height, as a share of the body's present height. For a body from 0
// to 2, a box from 0 to 1 gives 0.25 and one from 1.5 to 4 gives 0.875.
float CharacterCollision::ImpactHeightRatio(const BoxCollider& box) const {
    const Bounds body = _controller->WorldBounds();
    const Bounds other = box.WorldBounds();
    const float low = std::max(body.Min().y, other.Min().y);
    const float high = std::min(body.Max().y, other.Max().y);
    return ((low + high) / 2.0f - body.Min().y) / body.Size().y;
}

// A gate's girder has no body that the check for room would meet: a top under one, such as that of the shutter that
// closes its lane, leaves no room to stand.
bool CharacterCollision::CanGetOver(float topEdgeY) const {
    const Vector3 feet = GetNode()->Position();
    const float step = _config->LowerImpactHeightRatioThreshold * _controller->Height();
    // With a step of 0.5 and the feet at 0, a top at 0.4 passes and one at 0.6 does not. The ray
    // then starts a step above the top, to look for room over it rather than hit its face.
    if (feet.y + step < topEdgeY || !IsClear({feet.x, topEdgeY + step, feet.z}, Math::Forward)) return false;
    const float head = topEdgeY + _controller->Height();
    return std::ranges::none_of(TunnelController::GirdersAhead(feet, _controller->Radius() + step),
                                [&](const TunnelController::GirderOver& girder) {
                                    // The girder is in the way if it overlaps the space from the
                                    // top to the standing runner's head: for a top at 0.4 and a
                                    // height of 2, one from 2 to 3 blocks, and one that starts at
                                    // 2.4 does not.
                                    return girder.bounds.Min().y < head && topEdgeY < girder.bounds.Max().y;
                                });
}

void CharacterCollision::SetFrontalOffset(float hitX, const BoxCollider& box, const Obstacle& obstacle) {
    const Bounds bounds = box.WorldBounds();
    const float width = _config->CornerImpactRegionWidth;
    // For a box from -1 to 1 and a width of 0.3, a hit at -0.8 is a left corner if the entity
    // allows that side. On a box so narrow that both regions hold the hit, left is tried first.
    if (hitX < bounds.Min().x + width && HasFlag(obstacle.directions, CollisionDirectionForEntity::Left)) {
        _impactFrameState.FrontalOffset = FrontalImpactOffset::LeftCorner;
    } else if (hitX > bounds.Max().x - width && HasFlag(obstacle.directions, CollisionDirectionForEntity::Right)) {
        _impactFrameState.FrontalOffset = FrontalImpactOffset::RightCorner;
    }
}

void CharacterCollision::SetFrontalImpact(EntityType* entityType, Block* block, IEntityProvider* entity) {
    _impactFrameState.Frontal = true;
    _impactFrameState.FrontalBlock = block;
    _impactFrameState.FrontalEntity = entity;
    _impactFrameState.FrontalEntityType = entityType;
}

void CharacterCollision::SetLowerFrontalImpact(EntityType* entityType, float topEdgeY) {
    // Has a type field of its own, so a low and a full impact in one frame do not overwrite each
    // other's.
    _impactFrameState.LowerFrontal = true;
    _impactFrameState.LowerFrontalTargetRootY = topEdgeY;
    _impactFrameState.LowerFrontalEntityType = entityType;
}

void CharacterCollision::SetUpperFrontalImpact(EntityType* entityType, IEntityProvider* entity) {
    // Shares the entity fields with a full impact, so the flags tell which kind was met; no block
    // is recorded.
    _impactFrameState.UpperFrontal = true;
    _impactFrameState.FrontalEntity = entity;
    _impactFrameState.FrontalEntityType = entityType;
}

QUARN_DESCRIBE(CharacterCapsuleAnimations) {
    QUARN_METHOD(Event_StartRoll);
    QUARN_METHOD(Event_FinishRoll);
}

void CharacterCapsuleAnimations::Event_StartRoll() {
    // Halving the scale about the centre would lift the feet, so the node also drops by 0.5: a
    // capsule 2 high goes from -1..1 to -1..0.
    GetNode()->SetLocalPosition({0.0f, -0.5f, 0.0f});
    GetNode()->SetLocalScale({1.0f, 0.5f, 1.0f});
}

// Sets fixed values instead of undoing the change, so it restores the standing shape even if no
// roll was started or it is called twice.
void CharacterCapsuleAnimations::Event_FinishRoll() {
    GetNode()->SetLocalPosition(Math::Zero);
    GetNode()->SetLocalScale(Math::One);
}

}  // namespace Quarn::Corvane
