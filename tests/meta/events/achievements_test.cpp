/*
 * Checks how achievements gather progress, complete tiers, pay rewards and survive new game data
 * and relaunches. Tests mostly raise game events or call the run and reward systems, then read the
 * result through `Get`. Both `RefreshGameData` and a relaunch make the manager build its
 * achievements anew, so a pointer fetched earlier may no longer be the current one. Several tests
 * therefore fetch the achievement again after such a step, while one keeps the old pointer on
 * purpose.
 */
#include "engine/resources/resources.h"
#include "localization/localization_helper.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/achievements/achievement_system.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/missions/mission_helpers.h"
#include "meta/progress_test.h"
#include "runner/session/core_runner_manager.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using Id = AchievementData;

/// Against the shipped achievements, so goals and rewards are read from them.
class Achievements : public ProgressTest {
protected:
    static AchievementsManager& Manager() { return AppManagers::Achievements(); }
    static AchievementPtr Get(std::string_view id) { return Manager().GetAchievement(id); }
    static int Keys() { return Balance(CurrencyType::Keys); }
    // Raises one event per key; a count of 0 or less raises none.
    static void PickUpKeys(int count) {
        while (count-- > 0) Raise("KeyPickedUp");
    }
    static void RefreshGameData() { GameData().OnGameDataProcessed.Raise(); }
};

TEST_F(Achievements, AllAreShippedWithTextsAndGoalsThatRise) {
    const auto& all = GameData().Achievements()->Achievements;
    // Must be changed together with the data whenever an achievement is added or removed.
    EXPECT_EQ(all.size(), 29u);
    for (const auto& data : all) {
        SCOPED_TRACE(data->Type);
        EXPECT_NE(LocalizationHelper::GetAchievementTitle(data->Type), "");
        EXPECT_NE(LocalizationHelper::GetAchievementDescription(data->Type), "");
        // An assertion that ends the test, because the loop below indexes the tiers up to 3.
        ASSERT_EQ(data->Tiers.size(), 4u);
        for (int tier = 1; tier < 4; ++tier) {
            // Trophy achievements are exempt from the rule that goals rise.
            if (!data->IsTrophy()) EXPECT_GT(data->Tiers[tier]->Goal, data->Tiers[tier - 1]->Goal);
        }
    }
}

TEST_F(Achievements, EachTierIsAnnouncedOnceAndPaidOnce) {
    int banners = 0;
    Resources::Load<EventChannelAchievement>("channels/meta#AchievementComplete")
        ->AddListener(&listening,
                      [&](const AchievementPtr& achievement) { banners += achievement == Get(Id::PickupKeys); });

    for (int tier = 0; tier < 4; ++tier) {
        const AchievementPtr achievement = Get(Id::PickupKeys);
        // Read before collecting, which moves on to the next tier and its reward. The sum also
        // expects that the pick-up events themselves add nothing to the balance.
        const int keys = Keys() + achievement->NextReward->Value;
        const std::string badge = achievement->NotificationPath();
        PickUpKeys(achievement->Goal - 1);
        EXPECT_FALSE(achievement->IsTierCompleted());
        // Goes one past the goal: with a goal of 10, 9 keys and then 11. The surplus key must
        // neither raise a second banner nor count for the next tier, where goal - 1 keys must
        // again fall short.
        PickUpKeys(2);
        EXPECT_EQ(banners, tier + 1);
        EXPECT_TRUE(AppManagers::InGameNotifications().IsNotificationActive(badge, false));

        Manager().CollectAchievement(achievement);
        EXPECT_EQ(Keys(), keys);
        EXPECT_FALSE(AppManagers::InGameNotifications().IsNotificationActive(badge, true));
    }
    EXPECT_THAT(TakeEvents("achievement_claimed", {"tier"}), ElementsAre("0", "1", "2", "3"));

    const int keys = Keys();
    // All four tiers are collected by now, so a further call must pay nothing.
    Manager().CollectAchievement(Get(Id::PickupKeys));
    QuitAndRelaunch();
    EXPECT_TRUE(Get(Id::PickupKeys)->IsAchievementCompleted());
    EXPECT_EQ(Keys(), keys);
}

TEST_F(Achievements, AScreenThatHoldsOneAcrossARebuildCollectsItOnlyOnce) {
    const AchievementPtr held = Get(Id::PickupKeys);
    const int keys = Keys() + held->NextReward->Value;
    PickUpKeys(held->Goal);
    RefreshGameData();
    // Makes sure that the rebuild really replaced the object, without which the test would not
    // exercise an outdated pointer.
    ASSERT_NE(Get(Id::PickupKeys), held);

    Manager().CollectAchievement(held);
    // The second call passes the same outdated object, so what was already collected has to be
    // recognised even then.
    Manager().CollectAchievement(held);
    // A further rebuild shows that the new tier was stored and not merely set on one of the
    // objects.
    RefreshGameData();
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(Get(Id::PickupKeys)->CurrentTier, 1);
    EXPECT_EQ(Get(Id::PickupKeys)->Progress, 0);
}

TEST_F(Achievements, NewGameDataKeepsUnsavedProgressButNeverLowersAStoredTier) {
    // Saves before the pick-ups, so that what follows exists only in memory when the data is
    // refreshed.
    Manager().SaveState();
    PickUpKeys(2);
    Raise("MagnetPickedUp");
    // Raises the stored tier behind the manager's back, while its own object is still at the first
    // tier.
    Profile().Achievements().GetByType(Id::PickupKeys)->Tier = 2;

    RefreshGameData();
    EXPECT_EQ(Get(Id::PickupPowerups)->Progress, 1);
    EXPECT_EQ(Get(Id::PickupKeys)->CurrentTier, 2);
    // The two keys were gathered towards the lower tier, so they must not be carried into tier 2.
    EXPECT_EQ(Get(Id::PickupKeys)->Progress, 0);
}

TEST_F(Achievements, ThoseForOneRunKeepTheBestStretchAndTheExactOneNeedsItsNumber) {
    RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    const int exactCoins = Get(Id::PickupCoinsSingleRun)->Goal;
    StartRun();
    run.AddPoints(300);
    // The lane change splits the points into stretches of 300 and 200 + 50, of which the
    // single-lane achievement keeps 300. The no-dodge score goes on across it and reaches 550.
    Resources::Load<MissionTargetHelper>("run/missions#Targets")->HandleCharacterChangedLane();
    run.AddPoints(200);
    // Coins end the no-coins stretch at 300 + 200 = 500, so the 50 points after them do not count
    // there.
    PickUpCoins(exactCoins);
    // One coin too many: the run ends with the goal plus 1, and the tier must stay open.
    PickUpCoins(1);
    run.AddPoints(50);
    Raise("SneakersEnabled");
    // 12.7 seconds count as 12 whole ones. The second `SneakersDisabled` has no matching start and
    // must add nothing.
    StepSeconds(12.7f);
    Raise("SneakersDisabled");
    Raise("SneakersDisabled");
    EndRun();
    EXPECT_FALSE(Get(Id::PickupCoinsSingleRun)->IsTierCompleted());

    StartRun();
    // 100 points are below each of the best scores so far, so this run must not overwrite them.
    run.AddPoints(100);
    PickUpCoins(exactCoins);
    EndRun();
    QuitAndRelaunch();
    EXPECT_TRUE(Get(Id::PickupCoinsSingleRun)->IsTierCompleted());
    EXPECT_EQ(Get(Id::ScoreSingleLane)->Progress, 300);
    EXPECT_EQ(Get(Id::ScoreNoCoinsSingleRun)->Progress, 500);
    EXPECT_EQ(Get(Id::ScoreNoDodgeSingleRun)->Progress, 550);
    EXPECT_EQ(Get(Id::SneakersActive)->Progress, 12);
}

TEST_F(Achievements, ABetterBracketAlsoCountsForTheLesserOnes) {
    auto& system = *Resources::Load<AchievementSystem>("run/missions#Achievements");
    // Champion counts for all four achievements, diamond for three, gold for two, bronze for one
    // and none for nothing. From the champion's down to the medal's, this adds up to 1, 2, 3 and
    // 4.
    for (const char* bracket : {"champion", "diamond", "gold", "bronze", "none"}) {
        system.HandleCollectTopRunReward(bracket);
    }
    std::vector<int> saved;
    for (const char* id : {Id::TopRunChampion, Id::TopRunRank0, Id::TopRunRank1, Id::TopRunMedal}) {
        // Reads the stored progress, so the handler must have written it without a separate call
        // to `SaveState`.
        saved.push_back(Profile().Achievements().GetByType(id)->Progress);
    }
    EXPECT_THAT(saved, ElementsAre(1, 2, 3, 4));
}

TEST_F(Achievements, ARunnerLentForSomeRunsIsNoneOfTheCrew) {
    CharactersManager& characters = AppManagers::Characters();
    const int crew = Profile().Characters().NumberOfOwnedCharacter();
    ASSERT_GE(crew + 2, Get(Id::OwnCharacters)->Goal);  // So that counting the two loans would reach the tier.
    // The two loans end in different ways, one by runs and one by time, and neither kind may
    // count.
    characters.TryCharacter(CharacterOutfitIdentifier::FromID("bramble"), RewardOrigin::TryAnItem, ExpirationType::Runs,
                            3);
    characters.TryCharacter(CharacterOutfitIdentifier::FromID("odo"), RewardOrigin::TryAnItem, ExpirationType::Time, 1);
    // The rebuilds of new game data and of a start count the crew anew; neither may count the loans.
    RefreshGameData();
    EXPECT_EQ(Get(Id::OwnCharacters)->Progress, crew);
    QuitAndRelaunch();
    EXPECT_EQ(Get(Id::OwnCharacters)->Progress, crew);
    EXPECT_FALSE(Get(Id::OwnCharacters)->IsTierCompleted());

    // `bramble` was on loan before; once bought it must count, which raises the crew by exactly
    // one.
    AppManagers::Characters().AddCharacter(CharacterOutfitIdentifier::FromID("bramble"),
                                           RewardOrigin::RealCurrencyPurchase);
    RefreshGameData();
    EXPECT_EQ(Get(Id::OwnCharacters)->Progress, crew + 1);
}

TEST_F(Achievements, AFullSetOfTrophiesIsHandedInForATier) {
    const std::vector<std::string> trophies = Manager().GetTrophySet("trophyset2")->Targets;
    for (const std::string& id : trophies) {
        // Checked before each trophy is added, so the tier may complete only with the last of the
        // set.
        EXPECT_FALSE(Get(Id::TrophySet2)->IsTierCompleted());
        AppManagers::Rewards().AddReward(std::make_shared<RewardItemData>(RewardType::Trophy, id), {});
    }
    EXPECT_EQ(Manager().GetProgressRatio(*Get(Id::TrophySet2)), 1.0f);
    ASSERT_TRUE(Get(Id::TrophySet2)->IsTierCompleted());

    Manager().CollectAchievement(Get(Id::TrophySet2));
    QuitAndRelaunch();
    EXPECT_EQ(Get(Id::TrophySet2)->CurrentTier, 1);
    EXPECT_FALSE(Get(Id::TrophySet2)->IsTierCompleted());
    // Collecting uses up the trophies, so the next tier needs the set gathered anew; reading this
    // after the relaunch shows that the removal was saved.
    EXPECT_EQ(Profile().Trophies().CountEarnedTrophies(trophies), 0);

    // An unknown id yields 0 and a reported error.
    EXPECT_EQ(Manager().GetTrophyAchievementProgress("unknown"), 0);
    EXPECT_TRUE(TakeError("progress for trophy achievement unknown."));
}

}  // namespace
}  // namespace Quarn::Corvane
