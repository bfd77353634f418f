/*
 * Registers with reflection the two settings that an entity type carries.
 */
#include "runner/session/entities/entity_type.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(EntityType) {
    QUARN_FIELD(ImpactType);
    QUARN_FIELD(ShouldClearOnRevive);
}

}  // namespace Quarn::Corvane
