/*
 * Puts a run's power-up variables back to off and passes changes of the score booster's tier on to
 * the run multiplier.
 */
#include "runner/session/active_powerups.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "runner/session/core_runner_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ActivePowerups) {
    QUARN_FIELD(DoubleCoinsPowerupActive, Required);
    QUARN_FIELD(HeadstartTier, Required);
    QUARN_FIELD(ScoreBoosterTier, Required);
}

void ActivePowerups::Reset() {
    // Removing first keeps a repeated reset from subscribing twice, and subscribing before the
    // writes below lets the multiplier hear of the return to 0.
    ScoreBoosterTier->OnChanged.RemoveListeners(this);
    ScoreBoosterTier->OnChanged.AddListener(this, &ActivePowerups::HandleScoreBoosterTierChanged);
    HeadstartTier->SetValue(0);
    ScoreBoosterTier->SetValue(0);
    DoubleCoinsPowerupActive->SetValue(false);
}

void ActivePowerups::HandleScoreBoosterTierChanged(int tier) {
    AppManagers::CoreRunner().RunMultiplier().UpdateScoreBoosterTier(tier);
}

}  // namespace Quarn::Corvane
