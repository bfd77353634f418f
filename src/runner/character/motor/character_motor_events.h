#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "runner/character/impacts.h"

namespace Quarn::Corvane {

/// What the motor beside it tells the rest of the game.
class CharacterMotorEvents : public Component {
    QUARN_OBJECT(CharacterMotorEvents, Component)

public:
    struct JumpEventData {
        bool IsUserTriggeredJump = false;
    };

    /// The track's edge has neither a block nor an entity type.
    struct CollisionEventData {
        Ref<Corvane::Block> Block;
        Ref<Corvane::EntityType> EntityType;
        HorizontalImpactType HorizontalImpact = HorizontalImpactType::Unknown;
        VerticalImpactType VerticalImpact = VerticalImpactType::Unknown;
    };

    using JumpEvent = BoundEvent<JumpEventData>;
    using CollisionEvent = BoundEvent<CollisionEventData>;

    BoundEvent<> OnLand;
    JumpEvent OnJumpStarted;
    BoundEvent<> OnRollStarted;
    BoundEvent<> OnRollFinished;
    BoundEvent<> OnRollHeld;  ///< A roll that would end under something goes on until the runner is past it.
    BoundEvent<> OnFallStarted;
    BoundEvent<int> OnLaneChangeStarted;  ///< -1 is left. Also for a reversal.
    BoundEvent<> OnLaneChangeFinished;
    BoundEvent<> OnDiveStarted;
    BoundEvent<> OnFlightStarted;
    BoundEvent<> OnFlightFinished;

    CollisionEvent OnLaneChangeFrontalImpact;  ///< A corner, clipped during a lane change.
    CollisionEvent OnFrontalImpact;
    CollisionEvent OnLowerImpact;
    CollisionEvent OnUpperImpact;
    CollisionEvent OnSideImpact;
};

}  // namespace Quarn::Corvane
