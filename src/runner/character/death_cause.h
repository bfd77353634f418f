#pragma once

#include <string>

#include "runner/character/motor/character_motor_events.h"

namespace Quarn::Corvane {

/// One way of being caught.
class DeathAnimationSet : public Asset {
    QUARN_OBJECT(DeathAnimationSet, Asset)

public:
    std::string Trigger;        ///< For the animators of the runner, the guard and the dog.
    float CatchupTime = 0.15f;  ///< Seconds until the pursuers arrive.
};

QUARN_ENUM(DeathCauseType, Unknown, Wall, Entity, Boundary);

/// What the runner crashed into, and how.
struct DeathCause {
    DeathCause() = default;
    DeathCause(DeathCauseType type, Corvane::EntityType* entityType, HorizontalImpactType horizontalImpact,
               VerticalImpactType verticalImpact, Corvane::Block* block = nullptr,
               DeathAnimationSet* deathAnimation = nullptr);

    /// A block makes it a wall, whatever its entity type.
    static DeathCause FromCollisionEventData(const CharacterMotorEvents::CollisionEventData& eventData);
    std::string ToString() const;

    DeathCauseType Type = DeathCauseType::Unknown;
    HorizontalImpactType HorizontalImpact = HorizontalImpactType::Unknown;
    VerticalImpactType VerticalImpact = VerticalImpactType::Unknown;
    Ref<Corvane::EntityType> EntityType;
    Ref<Corvane::Block> Block;
    bool WasStumbling = false;
    Ref<DeathAnimationSet> DeathAnimation;  ///< Chosen at the kill.
};

}  // namespace Quarn::Corvane
