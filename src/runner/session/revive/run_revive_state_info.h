#pragma once

#include "runner/session/revive/revive_system.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

/// The offer that a revive screen makes.
struct RunReviveStateInfo : StateInfo {
    explicit RunReviveStateInfo(std::shared_ptr<BaseActiveReviveBonus> bonus) : Bonus(std::move(bonus)) {}

    bool HasMultipleRewards() const { return Bonus->HasMultipleRewards(); }

    bool ReviveForKeys = false;  ///< Whether or not the player has enough.
    bool ReviveForAds = false;
    int CurrentKeys = 0;  ///< Those of the run and those in the wallet.
    int KeyCost = 0;
    std::shared_ptr<BaseActiveReviveBonus> Bonus;
};

}  // namespace Quarn::Corvane
