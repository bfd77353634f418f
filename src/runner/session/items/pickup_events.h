/*
 * Defines the payloads of two bound events, one carrying the entity picked up and the other a
 * power-up's config.
 */
#pragma once

#include "engine/scene/bound_event.h"

namespace Quarn::Corvane {

class EntityController;
class PowerConfig;

struct EntityPickedUpArgs {
    Ref<EntityController> Entity;
};

struct PowerupPickedUpArgs {
    Ref<PowerConfig> Config;
};

using EntityPickedUpEvent = BoundEvent<EntityPickedUpArgs>;
using PowerupPickedUpEvent = BoundEvent<PowerupPickedUpArgs>;

}  // namespace Quarn::Corvane
