#pragma once

#include "foundation/systems/key_config_asset.h"

namespace Quarn::Corvane {

QUARN_ENUM(ImpactType, Regular, Soft, Hard);

/// The corners at which an entity lets a runner who is changing lanes off with a stumble.
QUARN_FLAGS(CollisionDirectionForEntity, All = -1, None = 0, Left = 1, Right = 2);

/// Names a kind of thing on the track: train, barrier, ground. Compare two with `SameKey`.
class EntityType : public KeyConfigAsset {
    QUARN_OBJECT(EntityType, KeyConfigAsset)

public:
    Corvane::ImpactType ImpactType = Corvane::ImpactType::Regular;
    bool ShouldClearOnRevive = false;
};

/// Sits beside a collider and tells what was hit.
class IEntityProvider {
public:
    virtual ~IEntityProvider() = default;
    /// May be null.
    virtual Corvane::EntityType* EntityType() const = 0;
    virtual CollisionDirectionForEntity CollisionDirections() const = 0;
};

}  // namespace Quarn::Corvane
