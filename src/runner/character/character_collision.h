#pragma once

#include <vector>

#include "engine/physics/character_controller.h"
#include "runner/character/impacts.h"

namespace Quarn::Corvane {

class CharacterMotor;
class CharacterMotorConfig;

/// Sorts all that the runner touches during one move into an `ImpactFrameState`. Only boxes can be crashed into.
class CharacterCollision : public Component, public IControllerHitListener {
    QUARN_OBJECT(CharacterCollision, Component)

public:
    const ImpactFrameState& ImpactFrame() const { return _impactFrameState; }
    const std::vector<ControllerColliderHit>& Hits() const { return _hitsThisFrame; }
    void ClearImpactFrame();

    /// While false the runner passes through solids and meets only character triggers.
    bool ColliderEnable() const;
    void SetColliderEnable(bool enable);
    void UpdateLayers();

    void SetFrontalImpact(EntityType* entityType, Block* block, IEntityProvider* entity);
    void SetLowerFrontalImpact(EntityType* entityType, float topEdgeY);
    void SetUpperFrontalImpact(EntityType* entityType, IEntityProvider* entity);

    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

private:
    struct Obstacle;

    void ClassifySideHit(const ControllerColliderHit& hit, const BoxCollider& box, const Obstacle& obstacle);
    void ClassifyFrontalHit(const ControllerColliderHit& hit, const BoxCollider& box, const Obstacle& obstacle);
    void SetSideDepth(float hitZ, const BoxCollider& box);
    void SetFrontalOffset(float hitX, const BoxCollider& box, const Obstacle& obstacle);
    /// The middle of the heights that the runner and the box share: 0 at the feet, 1 at the top of the head.
    float ImpactHeightRatio(const BoxCollider& box) const;
    bool CanGetOver(float topEdgeY) const;

    Ref<CharacterMotor> _motor;
    Ref<CharacterMotorConfig> _config;
    Ref<CharacterController> _controller;

    ImpactFrameState _impactFrameState;
    std::vector<ControllerColliderHit> _hitsThisFrame;
};

/// Squashes a placeholder capsule during a roll. Its methods are for animation events.
class CharacterCapsuleAnimations : public Component {
    QUARN_OBJECT(CharacterCapsuleAnimations, Component)

public:
    void Event_StartRoll();
    void Event_FinishRoll();
};

}  // namespace Quarn::Corvane
