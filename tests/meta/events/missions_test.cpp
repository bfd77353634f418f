/*
 * Checks how missions count what happens in a run, when sets are completed, paid and skipped, and
 * what a merge with a server's copy may change. The fixture supplies a small mission table, and
 * its helpers move the profile to a set and read the progress of that set's entries. Most tests
 * call the target helper or raise a game event directly, then compare progress, wallet and events.
 * The last test reads the shipped missions instead of the small table.
 */
#include "app/app_core.h"
#include "content/data/progression_data.h"
#include "engine/resources/resources.h"
#include "localization/localization_helper.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/missions/mission_helpers.h"
#include "meta/events/missions/missions_manager.h"
#include "meta/progress_test.h"
#include "profile/merging/model_mergers.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "runner/character/death_cause.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/entities/entity_type.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Sets are numbered from 0 through the story and on into the repeatable ones: 0 to 3 are the story
// sets, 4 is BuyMysteryBox and 5 is Jump. The tests rely on these positions and goals, so a change
// to the table changes what they expect.
class Missions : public ProgressTest {
protected:
    Missions()
        : ProgressTest(R"(
missions:
  skipPriceMin: 100
  skipPriceMax: 500
  skipInflation: 25
  story:
    - missionSet: [{target: PickupCoins, goal: 10}, {target: CollectCoins, goal: 10}]
      reward: {type: Currency, id: Coins, value: 500}
    - missionSet: [{target: CollectCoins, goal: 600}, {target: Roll, goal: 2}, {target: Jump, goal: 2}]
    - missionSet:
        - {target: Roll, condition: Exactly, goal: 2}
        - {target: PickupCoins, condition: SingleRun, goal: 100}
        - {target: LoseBefore, goal: 30}
    - missionSet:
        - {target: PickupCoins, condition: WithMagnet, goal: 100}
        - {target: CollectScore, condition: WithoutCoins, goal: 1000}
        - {target: StayInLane, goal: 10}
  repeatable:
    - missionSet: [{target: BuyMysteryBox, goal: 50}]
    - missionSet: [{target: Jump, goal: 7}]
)") {}

    static MissionsManager& Manager() { return AppManagers::Missions(); }
    static MissionsModel& Model() { return Profile().Missions(); }
    static MissionTargetHelper& Targets() { return *Resources::Load<MissionTargetHelper>("run/missions#Targets"); }

    // Moves forward only: an index at or below the current one completes nothing.
    // InitializeMissions has to follow, because it brings the active entries in line with the set
    // that was reached.
    static void GoToSet(int index) {
        while (Model().CurrentMissionSet < index) Model().CompleteSet();
        Manager().InitializeMissions();
    }
    static std::vector<int> Progress() {
        std::vector<int> progress;
        for (const MissionPtr& mission : Model().ActiveMissions) progress.push_back(mission->Progress);
        return progress;
    }
    static void Roll(int times) {
        while (times-- > 0) Targets().HandleCharacterRoll();
    }
};

TEST_F(Missions, WhatHappensInTheGameIsCountedOnceForItsTargets) {
    std::vector<std::string> counted;
    Targets().TargetUpdate.AddListener(
        &listening, [&](MissionTarget target, int amount) { counted.push_back(fmt::format("{} {}", target, amount)); });
    // An empty name leaves the entity type unset, for a stumble without a known obstacle.
    const auto stumbleInto = [](const std::string& type) {
        DeathCause cause;
        if (!type.empty()) cause.EntityType = Resources::Load<EntityType>("world/entity_types#" + type);
        Targets().HandleCharacterStumble(cause);
    };
    WalletModel& wallet = Profile().Wallet();
    RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    // Set 4 asks for mystery boxes, which no case below buys, so no set is completed partway
    // through the table.
    GoToSet(4);

    // The cases run in order and share one wallet and one run: the 600 coins added first pay for
    // both removals of 250. Score is reported in whole points, with the fraction kept: 2.5 reports
    // 2, 2.75 reports nothing and 3.25 reports 1 more. Time in a lane works alike, as two steps of
    // 0.6 make 1.2 seconds and report one. Coins spent on a mission skip do not count as spent, a
    // reset of the run reports nothing, and only one of the two kinds of jump counts.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[] { Raise("JetpackPickedUp"); }, {"PickupJetpacks 1", "PickupPowerups 1"}},
        {[] { Raise("KeyPickedUp"); }, {"PickupKeys 1", "CollectKeys 1"}},
        {[] { PickUpCoins(2); }, {"PickupCoins 2", "CollectCoins 2"}},
        {[] { Raise("BlockerPassed"); }, {"DodgeBarriers 1"}},
        {[&] { wallet.AddCurrency(CurrencyType::Coins, 600, RewardOrigin::Default); }, {"CollectCoins 600"}},
        {[&] { wallet.RemoveCurrency(CurrencyType::Coins, 250); }, {"SpendCoins 250"}},
        {[&] { wallet.RemoveCurrency(CurrencyType::Coins, 250, RewardOrigin::MissionSkip); }, {}},
        {[] { Profile().Stats().SetHighscore(5000); }, {"BeatHighScore 1"}},
        {[&] { run.AddPoints(2.5f), run.AddPoints(0.25f), run.AddPoints(0.5f); }, {"CollectScore 2", "CollectScore 1"}},
        {[&] { run.Reset(); }, {}},
        {[] { Targets().HandleCharacterJump({false}), Targets().HandleCharacterJump({true}); }, {"Jump 1"}},
        {[] { Targets().HandleRunTime(0.6f), Targets().HandleRunTime(0.6f); }, {"StayInLane 1"}},
        {[&] { stumbleInto("PowerBox"), stumbleInto("MovingTrain"); }, {"StumbleIntoBushes 1", "StumbleIntoTrains 1"}},
        {[&] { stumbleInto("Gate"), stumbleInto(""); }, {}},
    };
    for (const auto& [happen, expected] : cases) {
        happen();
        // The exchange empties the list as it is compared, so each case starts with nothing
        // counted.
        EXPECT_EQ(std::exchange(counted, {}), expected);
    }
}

TEST_F(Missions, AFinishedSetIsPaidOnceAndItsRewardCountsTowardsTheNext) {
    const int coins = Coins();
    StartRun();
    // Twelve coins pass the goal of 10 in both missions of set 0, which completes the set in the
    // middle of the run.
    PickUpCoins(12);

    // Only the reward has reached the wallet at this point of the run, not the twelve coins.
    EXPECT_EQ(Coins(), coins + 500);
    // The next set collects coins too, and the reward of 500 counts towards its 600. The twelve
    // that completed the earlier set do not carry over, or this would be 512.
    EXPECT_THAT(Progress(), ElementsAre(500, 0, 0));
    EXPECT_EQ(AppManagers::ScoreMultiplier().MissionSetMultiplier(), 2);
    EXPECT_TRUE(AppManagers::InGameNotifications().AreMissionsNotifications());
    // The events number sets from 1, so set 0 is reported as 1.
    EXPECT_THAT(TakeEvents("mission_completed", {"target", "mission_set_no", "completion"}),
                ElementsAre("PickupCoins 1 Objective", "CollectCoins 1 Objective"));

    Step(5);
    // The new set, its progress and the paid reward must come back together: a set restored
    // without its payment, or paid again on launch, would change one of these totals.
    KillAndRelaunch();
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_THAT(Progress(), ElementsAre(500, 0, 0));
}

TEST_F(Missions, TheEndOfARunSettlesExactAndSingleRunMissions) {
    GoToSet(2);
    StartRun();
    // Each mission is failed on purpose: three rolls where exactly two are asked, 60 coins of the
    // 100 for a single run, and a death after 30.1 seconds where it had to come before 30.
    Roll(3);
    PickUpCoins(60);
    StepSeconds(30.1f);
    Raise("CharacterDied");
    // Death alone leaves the counts as they are; EndRun below sets them back to 0.
    EXPECT_THAT(Progress(), ElementsAre(3, 60, 0));
    EndRun();
    EXPECT_THAT(Progress(), ElementsAre(0, 0, 0));

    StartRun();
    Roll(2);
    StepSeconds(29.5f);
    Raise("CharacterDied");
    // Two rolls of two are not yet a win, because an exact mission is settled by EndRun. The
    // mission to lose before 30 seconds is settled by the death itself, at 29.5.
    EXPECT_FALSE(Model().ActiveMissions[0]->Completed);
    EXPECT_TRUE(Model().ActiveMissions[2]->Completed);
    EndRun();
    EXPECT_TRUE(Model().ActiveMissions[0]->Completed);
}

TEST_F(Missions, ClosingTheGameInARunDoesNotWinAnExactMissionThatWasOvershot) {
    GoToSet(2);
    StartRun();
    Roll(3);
    QuitAndRelaunch();
    EXPECT_FALSE(Model().ActiveMissions[0]->Completed);

    StartRun();
    // Two rolls are enough only if the three from the closed run are gone; with them the count
    // would be 5 and the exact goal of 2 would be overshot again.
    Roll(2);
    EndRun();
    EXPECT_TRUE(Model().ActiveMissions[0]->Completed);
}

TEST_F(Missions, ConditionsGateAndRestartTheirMissions) {
    GoToSet(3);
    StartRun();
    AppManagers::CoreRunner().RunSessionData().AddPoints(700);
    Targets().HandleRunTime(4.0f);
    EXPECT_THAT(Progress(), ElementsAre(0, 700, 4));

    // The five coins count for nothing without the magnet, and they wipe out the 700 points scored
    // without coins. The lane change wipes out the four seconds.
    PickUpCoins(5);
    Targets().HandleCharacterChangedLane();
    EXPECT_THAT(Progress(), ElementsAre(0, 0, 0));

    Raise("MagnetEnabled");
    PickUpCoins(7);
    // A pickup restarts the score mission but does not bar it for the rest of the run: the points
    // after the seven coins count from 0.
    AppManagers::CoreRunner().RunSessionData().AddPoints(50);
    EXPECT_THAT(Progress(), ElementsAre(7, 50, 0));

    // The magnet does not last into a new run, so nine more coins add nothing, while the seven
    // already counted are kept.
    StartRun();
    PickUpCoins(9);
    EXPECT_EQ(Progress()[0], 7);
}

TEST_F(Missions, TheRepeatableSetsCycleAndTheSkipPriceIsCapped) {
    // Past the four story sets the index wraps over the two repeatable ones: 7 - 4 = 3, and 3 % 2
    // = 1 gives Jump. The price is 100 plus 25 for each set before, so set 7 costs 100 + 7 * 25 =
    // 275, and from set 16 on it stays at 500. For the last index the uncapped sum is above 2.5
    // billion, more than a 32-bit int holds, so the cap has to work without overflow.
    const std::tuple<int, MissionTarget, int> cases[] = {{0, MissionTarget::PickupCoins, 100},
                                                         {4, MissionTarget::BuyMysteryBox, 200},
                                                         {7, MissionTarget::Jump, 275},
                                                         {100'000'000, MissionTarget::BuyMysteryBox, 500}};
    for (const auto& [index, target, price] : cases) {
        Model().CurrentMissionSet = index;
        EXPECT_EQ(Manager().GetMissionSet(index)->Missions[0]->Target, target) << index;
        EXPECT_EQ(Manager().GetMissionSkipCost().Value, price) << index;
    }
}

TEST_F(Missions, AServersCopyTakesOnlyASetThatPlayCanReachAndOnlyItsMissions) {
    GoToSet(1);
    Roll(1);
    // Merges a server profile that stands at the given set into the local one. The check time
    // defaults to the far future, as from a device whose clock is wrong.
    const auto mergeSet = [](int set, int entries, DateTime adsChecked = DateTime(9999, 1, 1)) {
        ProfileModel server;
        MissionsModel& missions = server.Missions();
        missions.CurrentMissionSet = set;
        for (int entry = 0; entry < entries; ++entry) {
            const auto& mission = missions.ActiveMissions.emplace_back(std::make_shared<MissionEntry>());
            mission->Goal = 7;
            // No play produces a negative count, so an entry taken over unchanged would be seen in
            // Progress().
            mission->Progress = -7;
        }
        // The offer points at the last entry: with three entries that is index 2, which a set of
        // one mission does not have.
        missions.CurrentSkipWithAdsMission = entries - 1;
        missions.MissionSetLastAdsCheckUpdateTime = adsChecked;
        MergeProfiles(Profile(), server, ProfileManager::TakeMergeSnapshot());
    };
    // Each of these is refused as a whole, so the local set and its one counted roll remain.
    for (const int set : {std::numeric_limits<int>::max(), 1'000'000, 999'999, 10'000, -3}) {
        mergeSet(set, 3);
        EXPECT_EQ(Model().CurrentMissionSet, 1) << set;
        EXPECT_THAT(Progress(), ElementsAre(0, 1, 0)) << set;
    }

    // The sixth set is the second repeatable one, of one mission.
    const DateTime now = AppCore::Time().ClientTime();
    mergeSet(5, 3, now.AddDays(-2));
    Manager().InitializeMissions();
    EXPECT_EQ(Model().CurrentMissionSet, 5);
    EXPECT_THAT(Progress(), ElementsAre(0));
    EXPECT_EQ(Model().CurrentSkipWithAdsMission, 0) << "the offer of a mission that the set lacks is made anew";
    // A check after the clock, from a device whose clock is ahead, counts as one made now.
    mergeSet(5, 3);
    EXPECT_EQ(Model().MissionSetLastAdsCheckUpdateTime, now);
    // The multiplier is the set's index plus one, so the last visit is moved along with the merged
    // set.
    EXPECT_EQ(Model().GetScoreMultiplierLastVisit(), 6);
}

TEST_F(Missions, ASkipIsPaidOnlyWhenItCompletesTheMission) {
    const MissionPtr mission = Model().ActiveMissions.at(0);
    const int price = Manager().GetMissionSkipCost().Value;
    WalletModel& wallet = Profile().Wallet();
    std::vector<int> paid;
    wallet.OnCurrencyUpdated.AddListener(&listening, [&](const Currency&, int change, RewardOrigin) {
        // Only falls in the balance are noted, so the refill below does not count as a payment.
        if (change < 0) paid.push_back(-change);
    });
    wallet.SetCurrency(CurrencyType::Coins, price - 1);
    EXPECT_FALSE(Manager().PurchaseMissionSkip(mission));
    EXPECT_FALSE(mission->Completed);

    // Enough for two skips, so the second call is refused because the mission is completed and not
    // for lack of coins.
    wallet.SetCurrency(CurrencyType::Coins, 2 * price);
    EXPECT_TRUE(Manager().PurchaseMissionSkip(mission));
    EXPECT_FALSE(Manager().PurchaseMissionSkip(mission)) << "a second tap buys nothing";
    EXPECT_TRUE(mission->Completed);
    EXPECT_EQ(paid, std::vector{price});
}

TEST_F(Missions, OneMissionIsOfferedForAVideoEveryEightHoursAndAtOnceInANewSet) {
    GoToSet(1);
    // Filters a copy of the list, so the profile's own missions stay as they are.
    const auto offered = [] {
        std::vector<MissionPtr> missions = Model().ActiveMissions;
        std::erase_if(missions, [](const MissionPtr& mission) { return !mission->ValidForAdsBasedCompletion; });
        return missions;
    };
    ASSERT_EQ(offered().size(), 1u);
    Manager().SetMissionAsCompletedByAds(offered()[0]);

    // The two times lie on either side of 20:00, when the eight hours since the last offer run
    // out.
    SetTime(DateTime(2025, 1, 15, 19, 59));
    Manager().RefreshAdsPlacements();
    EXPECT_THAT(offered(), IsEmpty());
    SetTime(DateTime(2025, 1, 15, 20, 1));
    Manager().RefreshAdsPlacements();
    ASSERT_EQ(offered().size(), 1u);
    EXPECT_FALSE(offered()[0]->Completed);

    // Walks a copy, because completing the last mission replaces the active ones with those of the
    // next set.
    for (const MissionPtr& mission : std::vector(Model().ActiveMissions)) {
        if (!mission->Completed) Manager().SetMissionAsPurchased(mission);
    }
    EXPECT_EQ(Model().CurrentMissionSet, 2);
    // The clock has not moved since the last offer, so this one comes from the new set and not
    // from the eight hours.
    EXPECT_EQ(offered().size(), 1u);
    // Two payments for three missions, as the one completed by a video costs nothing. Both are at
    // the price of set 1, 100 + 25, although the second one ends that set.
    EXPECT_THAT(TakeEvents("currency_spent", {"product_type", "currency_spent"}),
                ElementsAre("MissionSkip 125", "MissionSkip 125"));
}

TEST_F(ProgressTest, EveryShippedMissionCanBeReadAndReached) {
    const MissionsData& data = *GameData().Missions();
    EXPECT_GE(data.StorySets.size(), 20u);
    EXPECT_FALSE(data.RepeatableSets.empty());
    for (const auto& sets : {data.StorySets, data.RepeatableSets}) {
        for (const auto& set : sets) {
            EXPECT_EQ(set->Missions.size(), 3u);
            for (const auto& mission : set->Missions) {
                // Names the mission in a failure, which the loops alone would not tell.
                SCOPED_TRACE(fmt::format("{} {}", mission->Target, mission->Condition));
                EXPECT_GT(mission->Goal, 0);
                EXPECT_NE(mission->Target, MissionTarget::JumpTrains);
                EXPECT_NE(LocalizationHelper::GetMissionDescription(mission->Target, mission->Condition, 1, {}), "");
            }
        }
    }
}

}  // namespace
}  // namespace Quarn::Corvane
