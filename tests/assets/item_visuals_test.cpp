/*
 * Checks which icons and models are chosen for currencies, boxes, trophies and rewards. It starts
 * with a small pack table written in the test, goes on to the real configuration held against the
 * test game data, and ends with seasonal looks that arrive some frames after they are asked for.
 */
#include <gmock/gmock.h>

#include "assets/item_visuals_system.h"
#include "content/data/loot_data.h"
#include "content/data/progression_data.h"
#include "content/data/reward_data.h"
#include "engine/canvas/sprite.h"
#include "engine/resources/resources.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

class ItemVisuals : public EngineTest, public Tracked {
protected:
    UIItemVisualsSystem& visuals = *Resources::Load<UIItemVisualsSystem>("config/item_visuals");
};

TEST_F(ItemVisuals, APackHasTheEndOfItsRangeAndTheLastHasAllAboveIt) {
    Resources::AddFile("packs.yaml", "{type: CurrencyVisuals, packs: [{}, {currencyRange: [200, 300]}]}");
    const auto& currency = *Resources::Load<CurrencyVisuals>("packs");
    // A range leaves out its start and includes its end: [200, 300] gives nothing for 200 but pack
    // 1 for 300. 9000 is above every range and falls to the last pack. The pack without a range
    // answers for 1 and 100, not for 0.
    for (const auto& [amount, index] : std::map<int, int>{{0, -1}, {1, 0}, {100, 0}, {200, -1}, {300, 1}, {9000, 1}}) {
        EXPECT_EQ(currency.GetPackVisuals(amount), index < 0 ? nullptr : &currency.GetPack(index)) << amount;
    }
    EXPECT_EQ(visuals.GetAchievementTierIcon(99)->Name(), "tier_diamond");
    EXPECT_FALSE(visuals.GetCurrencyPackIcon(CurrencyType::IAP, 1));
}

TEST_F(ItemVisuals, EveryBoxTrophyAndCurrencyOfTheGameHasALook) {
    const auto gameData = LoadTestGameData();
    for (const auto& [id, box] : gameData->LootBoxes->LootBoxes) {
        EXPECT_TRUE(visuals.GetLootBoxIcon(box->VisualId) && visuals.GetLootBoxMenuModel(box->VisualId)) << id;
    }
    for (const auto& set : gameData->TrophySets->Sets) {
        for (const std::string& target : set->Targets) EXPECT_TRUE(visuals.GetTrophyIcon(target)) << target;
    }
    for (const CurrencyType type : EnumValues<CurrencyType>()) {
        // These two have no packs to look up.
        if (type == CurrencyType::None || type == CurrencyType::IAP) continue;
        // The largest int can only be met by the rule that the last pack has no upper end.
        for (const int amount : {1, 777, INT32_MAX}) {
            EXPECT_TRUE(visuals.GetCurrencyVisuals(type)->GetPackVisuals(amount)) << EnumName(type) << amount;
        }
    }
}

TEST_F(ItemVisuals, SeasonalLooksReloadWithTheGameDataAndAnnounceItOnce) {
    std::vector<std::string> refreshed;
    visuals.OnCurrencyVisualsRefreshed.AddListener(this,
                                                   [&](CurrencyType type) { refreshed.push_back(EnumName(type)); });
    visuals.OnRewardVisualsRefreshed.AddListener(this, [&](RewardType type) { refreshed.push_back(EnumName(type)); });
    EXPECT_FALSE(visuals.GetRewardIcon(RewardType::SeasonHuntToken));

    visuals.Initialize();
    Step(5);
    // The exchange empties the list, so the count at the end covers the second load alone.
    EXPECT_THAT(std::exchange(refreshed, {}), testing::UnorderedElementsAre("EventCoins", "SeasonHuntToken"));
    EXPECT_TRUE(visuals.GetRewardModel(RewardType::SeasonHuntToken));
    EXPECT_TRUE(visuals.GetCurrencyPackMenuModel(CurrencyType::EventCoins, 5));

    GameDataManager::Instance().OnGameDataProcessed.Raise();
    // Asked before any frame has run, when the reload cannot have finished.
    EXPECT_TRUE(visuals.GetCurrencyIcon(CurrencyType::EventCoins)) << "the old look lasts until the new one is there";
    Step(5);
    EXPECT_EQ(refreshed.size(), 2u);
}

}  // namespace
}  // namespace Quarn::Corvane
