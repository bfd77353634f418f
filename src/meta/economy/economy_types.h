#pragma once

#include <memory>
#include <vector>

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

struct ProductData;
struct RewardItemData;

using ProductPtr = std::shared_ptr<ProductData>;
using ProductList = std::vector<ProductPtr>;
using RewardPtr = std::shared_ptr<RewardItemData>;
using RewardList = std::vector<RewardPtr>;

/// Where a reward is being shown, which may pick another screen for it.
QUARN_ENUM(RewardPlacement, Default, OpenLootbox, EndRun, CharactersScreen, BoardsScreen, AchievementsScreen,
           DailyEventPopup, Store, NotEnoughCoinsOrKeys, NotEnoughEventCoins, SeasonHuntRewards, CharacterEventRewards,
           TopRunResult, NotEnoughOtherCurrency, CharacterTokenPurchase);

}  // namespace Quarn::Corvane
