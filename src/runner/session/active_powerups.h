#pragma once

#include "engine/scene/object.h"
#include "foundation/events/variables.h"

namespace Quarn::Corvane {

/// The variables that power-ups and boosters share with the score, the runner's look and the HUD.
class ActivePowerups : public Asset {
    QUARN_OBJECT(ActivePowerups, Asset)

public:
    /// Switches all off. From here on the run's multiplier follows the score booster's tier.
    void Reset();

    Ref<BoolVariable> DoubleCoinsPowerupActive;
    Ref<IntVariable> HeadstartTier;
    Ref<IntVariable> ScoreBoosterTier;

private:
    void HandleScoreBoosterTierChanged(int tier);
};

}  // namespace Quarn::Corvane
