#pragma once

#include <string>
#include <string_view>

#include "app/app_managers.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/economy_types.h"

namespace Quarn::Corvane {

class PowerConfig;
class PowerConfigSet;

/// The ids of the modifiers that the code knows, and the buying side of upgrades.
namespace UpgradesMetaHelper {

constexpr const char* DoubleCoinsUpgradeId = "doubleCoins";
constexpr const char* LowTokenMultiplierUpgradeId = "token_multiplier_low";
constexpr const char* HighTokenMultiplierUpgradeId = "token_multiplier_high";
constexpr const char* ScoreMultiplierUpgradeId = "permanent_score_multiplier";

inline bool IsDoubleCoins(std::string_view id) { return id == DoubleCoinsUpgradeId; }
inline bool IsTokenMultiplier(std::string_view id) {
    return id == LowTokenMultiplierUpgradeId || id == HighTokenMultiplierUpgradeId;
}

/// For each power-up the product of its next level, or of its last one when there is no next.
ProductList GetProductsForPowerupUpgrade();
/// Activates the game data's product modifier of the item's id, if there is one.
void HandleModifierPurchased(const RewardItemData& item);

}  // namespace UpgradesMetaHelper

struct PowerupUpgradeSet {
    QUARN_VALUE(PowerupUpgradeSet)

    std::string PowerupId;  ///< Under which the profile stores the level.
    Ref<Corvane::PowerConfigSet> PowerConfigSet;
};

/// Gives each power-up's configuration at the level that the player has bought.
class UpgradeSystem : public ConfigAssetSystem {
    QUARN_OBJECT(UpgradeSystem, ConfigAssetSystem)

public:
    PowerConfig* GetJetpackPower() const { return GetPowerAtCurrentLevel(_jetpackUpgradeSet); }
    PowerConfig* GetSuperSneakersPower() const { return GetPowerAtCurrentLevel(_superSneakersUpgradeSet); }
    PowerConfig* GetMagnetPower() const { return GetPowerAtCurrentLevel(_magnetUpgradeSet); }
    PowerConfig* GetDoubleScorePower() const { return GetPowerAtCurrentLevel(_doubleScoreUpgradeSet); }
    /// Null for an unknown id.
    PowerConfigSet* GetPowerConfigSet(std::string_view powerupId) const;

private:
    static PowerConfig* GetPowerAtCurrentLevel(const PowerupUpgradeSet& set);

    PowerupUpgradeSet _jetpackUpgradeSet;
    PowerupUpgradeSet _superSneakersUpgradeSet;
    PowerupUpgradeSet _magnetUpgradeSet;
    PowerupUpgradeSet _doubleScoreUpgradeSet;
};

/// Drops timed modifiers when they end, but never during a run.
class PowerupsManager : public Tracked {
public:
    void Initialize();
    void Update();

private:
    bool _hasProfile = false;
    float _timeSinceCheck = 0.0f;
};

}  // namespace Quarn::Corvane
