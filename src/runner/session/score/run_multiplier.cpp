/*
 * Adds the run's boosts to the manager's standing sum on every call, so a change on either side
 * counts from the next points on. The setters store their value before they raise their event, so
 * a listener that asks for the total gets the new one.
 */
#include "runner/session/score/run_multiplier.h"

#include "app/app_managers.h"
#include "engine/core/log.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {

int CoreRunMultiplier::TotalValue() const {
    const int sum = AppManagers::ScoreMultiplier().BaseMultiplierSum() + _boosterMultiplier + _mysteryPowerupMultiplier;
    // Doubling comes last and covers the standing part too: (5 + 3 + 2) * 2 = 20.
    return _doubleScorePowerupActive ? sum * 2 : sum;
}

void CoreRunMultiplier::SetMysteryPowerupMultiplier(int value) {
    _mysteryPowerupMultiplier = value;
    OnMysteryPowerupMultiplierApplied.Raise(value);
}

void CoreRunMultiplier::SetDoubleScorePowerupActive(bool active) {
    _doubleScorePowerupActive = active;
    OnDoubleScorePowerupMultiplierApplied.Raise(active);
}

void CoreRunMultiplier::UpdateScoreBoosterTier(int newTier) {
    if (!_boosterTierMultiplier) {
        EngineLog::Error("Run",
                         "ScoreMultiplier: Trying to update score booster tier before multiplier values were assigned");
        return;
    }
    const bool isListed = newTier >= 1 && newTier <= std::ssize(*_boosterTierMultiplier);
    // Tier 1 reads index 0. Tier 0, or one past the end, takes away an earlier booster.
    _boosterMultiplier = isListed ? (*_boosterTierMultiplier)[newTier - 1] : 0;
    OnScoreBoosterMultiplierApplied.Raise(_boosterMultiplier);
}

void CoreRunMultiplier::Reset() {
    SetMysteryPowerupMultiplier(0);
    SetDoubleScorePowerupActive(false);
    AppManagers::ScoreMultiplier().RefreshAddedMultipliers();
}

}  // namespace Quarn::Corvane
