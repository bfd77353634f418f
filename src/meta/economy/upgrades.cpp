/*
 * Turns the profile's power-up levels into shop products and power configs, and applies bought
 * modifiers. Modifiers go to the profile's upgrades model as permanent or timed entries; the
 * manager's update then asks that model, about once a second outside active runs, to check what
 * has expired.
 */
#include "meta/economy/upgrades.h"

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/core/time.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/rewards_manager.h"
#include "profile/profile_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/powers/power.h"

namespace Quarn::Corvane {

ProductList UpgradesMetaHelper::GetProductsForPowerupUpgrade() {
    ProductList products;
    for (const auto& [powerupId, levels] : GameDataManager::Instance().Shop()->Boosts->Upgrades) {
        if (levels.empty()) continue;
        const int level = CurrentProfile().Upgrades().GetPowerupLevel(powerupId);
        // The level serves as the index, and the clamp keeps levels past the end on the last
        // product: with 6 entries, level 6 gives index 5. An empty list is skipped above because
        // its upper bound would be -1.
        products.push_back(levels[std::clamp<int>(level, 0, std::ssize(levels) - 1)]);
    }
    return products;
}

void UpgradesMetaHelper::HandleModifierPurchased(const RewardItemData& item) {
    const auto* found = GameDataManager::Instance().Products()->Modifiers.TryGet(item.ID);
    const std::shared_ptr<ProductModifier> modifier = found ? *found : nullptr;
    // An unknown id and a null entry both end here without effect.
    if (!modifier) return;
    UpgradesModel& upgrades = CurrentProfile().Upgrades();
    for (const auto& data : modifier->Modifiers) {
        if (modifier->ExpirationStrategy == ModifierExpirationStrategy::None) {
            upgrades.SetPermanentModifier(*data);
        } else {
            upgrades.SetTimedModifier(*data, AppManagers::Rewards().GetProductExpiration(*modifier));
        }
    }
}

QUARN_DESCRIBE_VALUE(PowerupUpgradeSet) {
    QUARN_FIELD(PowerupId, Required);
    QUARN_FIELD(PowerConfigSet, Required);
}

QUARN_DESCRIBE(UpgradeSystem) {
    QUARN_FIELD(_jetpackUpgradeSet);
    QUARN_FIELD(_superSneakersUpgradeSet);
    QUARN_FIELD(_magnetUpgradeSet);
    QUARN_FIELD(_doubleScoreUpgradeSet);
}

PowerConfigSet* UpgradeSystem::GetPowerConfigSet(std::string_view powerupId) const {
    for (const auto* set :
         {&_jetpackUpgradeSet, &_superSneakersUpgradeSet, &_magnetUpgradeSet, &_doubleScoreUpgradeSet}) {
        if (set->PowerupId == powerupId) return set->PowerConfigSet;
    }
    return nullptr;
}

// Needs a set whose PowerConfigSet is not null.
PowerConfig* UpgradeSystem::GetPowerAtCurrentLevel(const PowerupUpgradeSet& set) {
    return set.PowerConfigSet->GetPowerAtLevel(CurrentProfile().Upgrades().GetPowerupLevel(set.PowerupId));
}

PowerupsManager& AppManagers::Powerups() { return AppManager<PowerupsManager>(); }

void PowerupsManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, [this] { _hasProfile = true; });
}

void PowerupsManager::Update() {
    // Time in an active run is not counted, so 0.6 seconds gathered before one need 0.4 more
    // afterwards.
    if (!_hasProfile || AppManagers::CoreRunner().IsInActiveRun()) return;
    _timeSinceCheck += Time::DeltaTime();
    if (_timeSinceCheck < 1.0f) return;
    // Any time beyond the full second is dropped: reaching 1.03 starts again from 0, not from
    // 0.03.
    _timeSinceCheck = 0.0f;
    CurrentProfile().Upgrades().CheckExpired(AppCore::Time().ClientUnixTime());
}

}  // namespace Quarn::Corvane
