#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

class Block;
class EntityType;
class IEntityProvider;

QUARN_ENUM(HorizontalImpactType, Unknown = -1, Left, CornerLeft, Frontal, CornerRight, Right);
QUARN_ENUM(VerticalImpactType, Unknown = -1, Head, Center, Legs);
/// Where on an obstacle's front it was hit.
QUARN_ENUM(FrontalImpactOffset, Middle, LeftCorner, RightCorner);
/// Where along an obstacle's side it was hit.
QUARN_ENUM(SideImpactDepth, Middle, FrontCorner, BackCorner);

/// All that the runner touched in one move. Each reference is to the last hit of its kind.
struct ImpactFrameState {
    bool Side() const { return Left || Right; }

    Vector3 ImpactVelocity{0.0f};

    bool Frontal = false;       ///< Too high to get over.
    bool UpperFrontal = false;  ///< At the height of the head.
    Ref<Block> FrontalBlock;
    Ref<IEntityProvider> FrontalEntity;
    Ref<EntityType> FrontalEntityType;
    FrontalImpactOffset FrontalOffset = FrontalImpactOffset::Middle;

    bool LowerFrontal = false;  ///< Low enough to step onto.
    float LowerFrontalTargetRootY = 0.0f;
    Ref<EntityType> LowerFrontalEntityType;

    bool Left = false;  ///< The obstacle is on the runner's left.
    bool Right = false;
    bool LowerSide = false;  ///< The low side of a ramp, which is stepped onto at `SideImpactY`.
    float SideImpactY = 0.0f;
    Ref<Block> SideBlock;
    Ref<IEntityProvider> SideEntity;
    Ref<EntityType> SideEntityType;
    SideImpactDepth SideDepth = SideImpactDepth::Middle;
    float SideLengthAhead = 0.0f;  ///< How far the side that was hit runs on ahead of the point touched.

    bool Bottom = false;
    Ref<Block> BottomBlock;
    Ref<EntityType> BottomEntityType;
};

}  // namespace Quarn::Corvane
