#pragma once

#include <optional>
#include "engine/core/event.h"

namespace Quarn::Corvane {

/// What every point of a run is multiplied by: the standing multiplier with the run's boosts.
class CoreRunMultiplier {
public:
    int TotalValue() const;

    int BoosterMultiplier() const { return _boosterMultiplier; }
    int MysteryPowerupMultiplier() const { return _mysteryPowerupMultiplier; }
    void SetMysteryPowerupMultiplier(int value);
    bool DoubleScorePowerupActive() const { return _doubleScorePowerupActive; }
    void SetDoubleScorePowerupActive(bool active);

    /// What tiers 1 and up add.
    void AssignScoreBoosterMultipliers(std::vector<int> multipliers) {
        _boosterTierMultiplier = std::move(multipliers);
    }
    /// A tier that is not in the list adds nothing.
    void UpdateScoreBoosterTier(int newTier);
    /// Ends the power-ups. The booster follows its tier.
    void Reset();

    Event<int> OnScoreBoosterMultiplierApplied;
    Event<int> OnMysteryPowerupMultiplierApplied;
    Event<bool> OnDoubleScorePowerupMultiplierApplied;

private:
    int _boosterMultiplier = 0;
    int _mysteryPowerupMultiplier = 0;
    bool _doubleScorePowerupActive = false;
    std::optional<std::vector<int>> _boosterTierMultiplier;
};

}  // namespace Quarn::Corvane
