/*
 * Describes the animation settings asset to the reflection system field by field, so each name
 * here has to match a member of the class.
 */
#include "presentation/character/character_animation_config.h"

#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "runner/world/chunks/block.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CharacterAnimationConfig) {
    QUARN_FIELD(StartTransitionDuration);
    QUARN_FIELD(GuardCatchLayer);
    QUARN_FIELD(CatchLayerWeightSmoothTime);
    QUARN_FIELD(SuperSneakersOverride);
    QUARN_FIELD(PogostickOverride);
    QUARN_FIELD(JetpackOverride);
    QUARN_FIELD(HoverboardOverride);
    QUARN_FIELD(TrainConfig);
    // The channels from here on are marked required. The train block above is not, so a reader of
    // it has to allow for null.
    QUARN_FIELD(MagnetEnabled, Required);
    QUARN_FIELD(MagnetDisabled, Required);
    QUARN_FIELD(PogostickEnabled, Required);
    QUARN_FIELD(PogostickDisabled, Required);
    QUARN_FIELD(SuperSneakersEnabled, Required);
    QUARN_FIELD(SuperSneakersDisabled, Required);
    QUARN_FIELD(HoverboardEnabled, Required);
    QUARN_FIELD(HoverboardDisabled, Required);
}

}  // namespace Quarn::Corvane
