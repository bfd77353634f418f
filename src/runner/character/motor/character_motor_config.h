#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace Quarn::Corvane {

class EntityType;

/// How the runner moves before any ability changes it. In world units and seconds.
class CharacterMotorConfig : public Asset {
    QUARN_OBJECT(CharacterMotorConfig, Asset)

public:
    /// Otherwise a roll lasts until its animation cancels it.
    bool EndRollAutomatically() const { return _endRollAutomatically; }
    /// The depth of an obstacle's ends within which a side hit counts as a corner, at that forward speed.
    float CornerImpactRegionDepth(float forwardSpeedTarget) const;

    float Gravity = -40.0f;
    bool StickToGround = true;
    float SkipHolesLookaheadDistance = 4.0f;  ///< A hole shorter than this is run over.

    float InitialTargetSpeed = 25.0f;
    float FinalTargetSpeed = 35.0f;
    float TargetSpeedAccelerationDuration = 60.0f;  ///< 0 or less keeps the initial speed.
    float SpeedBoostMaxSpeed = 40.0f;

    float LaneChangeDuration = 0.5f;  ///< At the lowest speed; it shortens as the run gets faster.
    AnimationCurve LaneChangeXCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool JumpOnGroundedLaneChanges = true;
    float MinimumTravelBeforeAllowingLaneChange = 5.625f;  ///< Before a change can be reversed.
    bool AllowLaneChangingTowardsBoundaries = false;

    float JumpHeight = 3.0f;
    float AirJumpHeight = 3.0f;
    float GroundedTimeExtensionForForgivingJumps = 0.5f;  ///< How long past an edge a jump still works.
    float JumpDiveVelocityY = -50.0f;
    float RollDuration = 1.5f;

    float ColliderHeight = 1.0f;
    // Shares of the collider's height.
    float LowerImpactMaxHeight = 0.33f;
    float UpperImpactMinHeight = 0.66f;
    float LowerImpactHeightRatioThreshold = 0.8f;  ///< An edge up to here is stepped onto.

    float CornerImpactRegionDepthMin = 8.0f;   ///< At the initial speed.
    float CornerImpactRegionDepthMax = 15.0f;  ///< At the final speed.
    float CornerImpactRegionWidth = 5.66f;
    float FrontalImpactKnocbackDuration = 1.0f;
    float FrontalImpactKnocbackDistance = 33.75f;
    float SurfaceMaxUpwardsSpeed = 75.0f;  ///< The most that a slope can throw the runner up.

    bool WallClimbEnabled = false;
    float WallClimpMaxZenithAngle = 115.0f;  ///< Degrees between the velocity and up.

    /// Whose tops are too narrow to run on: a runner that comes down on one falls on past it.
    std::vector<Ref<EntityType>> NarrowTops;

private:
    bool _endRollAutomatically = false;
};

}  // namespace Quarn::Corvane
