/*
 * Sorts a collision event into a wall, entity or boundary death and turns the result into readable
 * text.
 */
#include "runner/character/death_cause.h"

#include "engine/reflection/describe.h"
#include "runner/session/entities/entity_type.h"
#include "runner/world/chunks/block.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(DeathAnimationSet) {
    QUARN_FIELD(Trigger);
    QUARN_FIELD(CatchupTime);
}

DeathCause::DeathCause(DeathCauseType type, Corvane::EntityType* entityType, HorizontalImpactType horizontalImpact,
                       VerticalImpactType verticalImpact, Corvane::Block* block, DeathAnimationSet* deathAnimation)
    : Type(type),
      HorizontalImpact(horizontalImpact),
      VerticalImpact(verticalImpact),
      EntityType(entityType),
      Block(block),
      DeathAnimation(deathAnimation) {}

DeathCause DeathCause::FromCollisionEventData(const CharacterMotorEvents::CollisionEventData& eventData) {
    const auto& [block, entityType, horizontal, vertical] = eventData;
    // The entity type is dropped here, so a wall never carries one even if the event named both.
    if (block) return {DeathCauseType::Wall, nullptr, horizontal, vertical, block};
    // With no block, the entity type decides. An event with neither, such as a push against the
    // outermost lane's edge, becomes a boundary, and `Block` stays empty.
    return {entityType ? DeathCauseType::Entity : DeathCauseType::Boundary, entityType, horizontal, vertical};
}

std::string DeathCause::ToString() const {
    if (Type == DeathCauseType::Entity) {
        // An entity death may be built without a type, so the name is read behind a null check.
        return fmt::format("[DeathCause: Entity ({})]", EntityType ? EntityType->Name() : "NULL");
    }
    return fmt::format("[DeathCause: {} {} {} {}]", Type, HorizontalImpact, VerticalImpact, Block ? Block->Name() : "");
}

}  // namespace Quarn::Corvane
