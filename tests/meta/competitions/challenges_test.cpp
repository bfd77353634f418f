/*
 * Plays runs into challenge rounds and checks what follows: which reward tiers unlock, what a
 * claim pays, how rounds end and give way to the next, and what survives a relaunch. The Challenge
 * suite runs on the small data set below, while ShippedChallenges uses the bare base fixture and
 * so the game's own data. The merge tests share one pattern: clone a round into a second
 * ChallengeModel, alter the copy, merge it, and compare the result with the round that was there
 * before. Managers and rounds are fetched again after a relaunch instead of being kept across it.
 */
#include <gmock/gmock.h>

#include "app/app_core.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/competitions/competition_test.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/merging/model_mergers.h"
#include "profile/profile_manager.h"
#include "runner/session/goals/milestones.h"
#include "serialization/json/json_api.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using enum RewardState;
using testing::ElementsAre;

// The daily ladder counts the best single run, the expedition adds up coins over runs. The second
// ladder tier has an optionalMultiplier, so its video merely triples the reward, whereas the third
// cannot be claimed without one. The sunsetPeriod of 3600 seconds leaves an ended daily round
// claimable until 01:00. Several tests below depend on these exact goals and amounts.
constexpr const char* TwoChallenges = R"(
challenges:
  challenges:
    - id: dailyChallenge
      kind: Daily
      challengeEnabled: true
      default: true
      sunsetPeriod: 3600
      seasonChallengeSets: [{id: days, timeSlot: daily, challenges: [ladder]}]
    - id: expedition
      kind: City
      challengeEnabled: true
      relatedChallenge: dailyChallenge
      seasonChallengeSets: [{id: days, timeSlot: daily, challenges: [withCrew]}]
  challengeDefinitions:
    - id: ladder
      successParameter: Score
      successBehaviour: SingleRun
      rewardTiers:
        - {requiredScore: 500, rewards: [{reward: {type: Currency, id: Coins, value: 10}}]}
        - requiredScore: 1000
          adRequired: true
          optionalMultiplier: 3
          rewards: [{reward: {type: Character, id: kestin.default}, fallbackReward: {type: Currency, id: Coins, value: 200}}]
        - {requiredScore: 2000, adRequired: true, rewards: [{reward: {type: Currency, id: Coins, value: 4000}}]}
    - id: withCrew
      successParameter: Coins
      successBehaviour: Sum
      participationCost: {duration: 2, cost: {currencyType: Tickets, value: 5}}
      participationRequirement:
        data:
          - type: SelectedCharacter
            value: kestin
            meta: {cooldown: [600], skipCost: [{currencyType: Tickets, amount: 3}]}
      rewardTiers: [{requiredScore: 100, rewards: [{reward: {type: Currency, id: Coins, value: 70}}]}]
)";

// Lists the tier states in tier order, so that one comparison covers the whole ladder.
std::vector<RewardState> StatesOf(const ChallengePtr& challenge) {
    std::vector<RewardState> states;
    for (const auto& tier : challenge->RewardTiers) states.push_back(tier->State);
    return states;
}

class Challenge : public CompetitionTest {
protected:
    Challenge() : CompetitionTest(TwoChallenges) {}

    // Returns whether the run changed any progress: a score below the best one gives false, as
    // does a run after the round has ended.
    static bool Play(int points, int coins = 0) {
        return Challenges().UpdateLocalChallengeProgress(*RunOf(points, coins));
    }
    static ChallengePtr Expedition() { return Challenges().GetChallenge("expedition"); }
};

TEST_F(Challenge, TheBestRunUnlocksTiersAndEachPaysOnce) {
    EXPECT_TRUE(Play(1000));
    EXPECT_FALSE(Play(900));
    EXPECT_THAT(StatesOf(Daily()), ElementsAre(Unclaimed, Unclaimed, Locked));
    // The score of 1000 sits exactly on the second goal; the previous target is then the goal
    // below it, 500, not the one just reached.
    EXPECT_EQ(Daily()->PreviousRewardTarget(), 500);
    EXPECT_EQ(Daily()->NextRewardTarget(), 2000);
    // Milestones are made for goals still ahead, so the two tiers already reached give none.
    const auto milestones = Challenges().GetChallengeMilestones(*Daily());
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0]->Target, 2000);

    Play(2000);
    const int before = Coins();
    RewardTierData& tripled = *Daily()->RewardTiers[1];
    // The flag has to be set before the claim, because it decides whether the claim pays 200 or
    // 600 for this tier.
    tripled.ClaimedWithOptionalMultiplier = true;
    Challenges().TestForOptionalMultiplier(tripled);
    Challenges().ClaimAll(Daily());
    EXPECT_EQ(Coins(), before + 10 + 3 * 200) << "an owned character gives its fallback";
    // ClaimAll passes over the third tier: it was reached, but it needs a video and has no
    // multiplier that would make the video optional.
    EXPECT_THAT(StatesOf(Daily()), ElementsAre(Claimed, Claimed, Unclaimed));

    Step(2);
    KillAndRelaunch();
    // The claimed state must have outlived the kill: a second claim gives an empty list and the
    // balance stays at 10 + 600 above the start.
    EXPECT_TRUE(Challenges().ClaimReward(Daily(), 0).empty());
    EXPECT_EQ(Coins(), before + 610);
}

// Score, SingleRun and Locked are the zero values of their enums, so the daily challenge shows the
// omission and the expedition, with Coins and Sum at 1, shows that other values are written.
// Reading has to give the same result whether a zero is absent or spelled out.
TEST_F(Challenge, ItsFileLeavesOutWhatIsAtZeroAndReadsTheZerosOfOlderFiles) {
    Play(600);
    const std::string daily = JsonApi::Serialize(Daily());
    for (const char* key : {"successParameter", "successBehaviour", R"("State":0)"}) {
        EXPECT_EQ(daily.find(key), std::string::npos) << key << " in " << daily;
    }
    EXPECT_NE(daily.find(R"("State":1)"), std::string::npos) << daily;
    const std::string expedition = JsonApi::Serialize(Expedition());
    // The search text spans two keys, so it also fixes that they are written next to each other in
    // this order.
    EXPECT_NE(expedition.find(R"("successParameter":1,"successBehaviour":1)"), std::string::npos) << expedition;

    const auto kept = [](const ChallengePtr& challenge) {
        return std::tuple(challenge->SuccessParameter, challenge->SuccessBehaviour, StatesOf(challenge));
    };
    for (const ChallengePtr& challenge : {Daily(), Expedition()}) {
        EXPECT_EQ(kept(JsonApi::Deserialize<ChallengeInstanceData>(JsonApi::Serialize(challenge))), kept(challenge));
    }
    // Builds the older form from the new one by putting the zeros back. With a score of 600 the
    // first tier is Unclaimed and already has its State; the other two are Locked and get theirs
    // here.
    const JsonDictPtr older = JsonDict::Deserialize(daily);
    older->Set("successParameter", 0);
    older->Set("successBehaviour", 0);
    for (const JsonValue& tier : *(*older)["rewardStates"].AsList()) {
        if (!tier.AsDict()->ContainsKey("State")) tier.AsDict()->Set("State", 0);
    }
    EXPECT_EQ(kept(JsonApi::Deserialize<ChallengeInstanceData>(older->Serialize())), kept(Daily()));
}

// Three times 1,000,000,000 does not fit into 32 bits, so the amount is held at INT32_MAX instead
// of wrapping round to a negative one. The fallback is small enough to be multiplied plainly, 2 to
// 6. PaidRewards must return copies, or a second call would multiply again.
TEST_F(Challenge, AMultipliedTierStopsAtTheLimitOfWhatTheWalletHolds) {
    RewardTierData tier;
    tier.OptionalMultiplier = 3;
    tier.ClaimedWithOptionalMultiplier = true;
    const auto entry = std::make_shared<RewardWithFallback>();
    entry->Reward = std::make_shared<RewardItemData>(RewardType::Currency, "Coins", 1'000'000'000);
    entry->FallbackReward = std::make_shared<RewardItemData>(RewardType::Currency, "Keys", 2);
    tier.Rewards = {entry};
    const auto paid = tier.PaidRewards();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]->Reward->Value, INT32_MAX);
    EXPECT_EQ(paid[0]->FallbackReward->Value, 6);
    EXPECT_EQ(entry->Reward->Value, 1'000'000'000) << "The tier keeps the plain amounts that the game data pays";
    EXPECT_EQ(entry->FallbackReward->Value, 2);
}

TEST_F(Challenge, ATierClaimedWithItsVideoByAnOlderVersionIsTakenAndKeepsWhatItPaid) {
    Play(1200);
    // An older version multiplied the tier's rewards in place when it was claimed with the video.
    RewardTierData& tier = *Daily()->RewardTiers[1];
    tier.ClaimedWithOptionalMultiplier = true;
    tier.State = Claimed;
    for (const auto& entry : tier.Rewards) {
        // The fallback goes from 200 to 600 here, so the stored amount no longer matches the game
        // data.
        entry->Reward->Value *= 3;
        entry->FallbackReward->Value *= 3;
    }
    ChallengeModel remote;
    remote.ChallengeInstances["dailyChallenge"] = Daily()->Clone();
    // The local model starts empty, so the round can only be there afterwards if the merge
    // accepted the remote copy with its tripled amounts.
    ChallengeModel local;
    local.MergeFrom(remote, AppCore::Time().ClientTime(), ProfileManager::TakeMergeSnapshot().TimedEvents);
    ASSERT_TRUE(local.ChallengeInstances.contains("dailyChallenge")) << "An honest claim with the video is not refused";

    // The tier was edited directly, past the model's own methods, so the change is announced by
    // hand before the game steps and quits.
    Profile().Challenge().NotifyChanges();
    Step(2);
    QuitAndRelaunch();
    const RewardTierData& restored = *Daily()->RewardTiers[1];
    // Loading brings back the plain 200 and leaves the tripling to PaidRewards. If the stored 600
    // were kept, the tier would seem to have paid 1800.
    EXPECT_EQ(restored.Rewards[0]->FallbackReward->Value, 200);
    EXPECT_EQ(restored.PaidRewards()[0]->FallbackReward->Value, 600);
    EXPECT_EQ(Daily()->RewardTiers[0]->Rewards[0]->Reward->Value, 10) << "A tier claimed without it is as it was";
}

TEST_F(Challenge, EveryUnlockedTierKeepsItsBadgeUntilItIsClaimed) {
    // Asks for the manager on each call, so that the checks after the relaunch do not use a
    // pointer from before it.
    const auto badges = [] { return &AppManagers::InGameNotifications(); };
    const auto shown = [&] {
        std::vector<bool> tiers;
        for (int tier = 0; tier < 3; ++tier) {
            tiers.push_back(badges()->IsNotificationActive(
                InGameNotificationsHelper::ChallengeRewardNotification(ChallengeManager::DailyChallengeId, tier),
                false));
        }
        return tiers;
    };
    // Has to come before the run, whose progress is what raises the badges.
    badges()->Initialize();
    Play(1000);
    EXPECT_THAT(shown(), ElementsAre(true, true, false)) << "one run, two tiers";
    Challenges().ClaimReward(Daily(), 0);
    EXPECT_THAT(shown(), ElementsAre(false, true, false));
    Step(2);
    KillAndRelaunch();
    // No run follows the relaunch, so the badges must be rebuilt from the stored tier states: the
    // claimed first tier stays dark and the second lights up again.
    badges()->AddChallengesNotifications();
    EXPECT_THAT(shown(), ElementsAre(false, true, false));
}

TEST_F(Challenge, ARoundThatIsOverWaitsOnlyForRewardsThatNeedNoVideo) {
    const auto needsClaim = ReadRecord<RequirementsCollection>("data: [{type: HasUnclaimedChallenge}]");
    Play(2000);
    // The round has three unclaimed tiers, but while it still runs the requirement does not count
    // them as waiting.
    EXPECT_FALSE(RequirementsFactory::Validate(needsClaim));
    // One minute before the sunset hour is over, so yesterday's round is still held for its
    // rewards.
    TravelTo({2025, 1, 16, 0, 59});
    EXPECT_TRUE(RequirementsFactory::Validate(needsClaim));
    const ChallengePtr yesterdays = Daily();
    EXPECT_TRUE(Challenges().NeedsToClaimPreviousChallenge(*Expedition())) << "through its related challenge";
    // An ended round takes no more runs, even while it waits to be claimed.
    EXPECT_FALSE(Play(5000));
    EXPECT_EQ(Challenges().ClaimAll(yesterdays).size(), 2u);
    // The claim makes room for the new round at once. The third tier is still unclaimed, but it
    // needs a video and does not hold the old round back.
    EXPECT_EQ(Daily()->StartDate, DateTime(2025, 1, 16));

    Play(500);
    Challenges().ClaimAll(yesterdays);
    EXPECT_EQ(Daily()->CurrentScore, 500) << "a stale round must not remove its successor";

    // One minute past the sunset hour the unclaimed round goes by itself, and its successor starts
    // with nothing reached.
    TravelTo({2025, 1, 17, 1, 1});
    EXPECT_EQ(Daily()->StartDate, DateTime(2025, 1, 17));
    EXPECT_THAT(StatesOf(Daily()), ElementsAre(Locked, Locked, Locked));
}

// Nothing is claimed by hand here. The first two tiers pay when the round is replaced, the second
// one its fallback of 200 without the tripling, since no video was watched.
TEST_F(Challenge, ARoundThatGoesPaysTheTiersItReachedThatNeedNoVideo) {
    for (const bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "at the next launch" : "while the game runs");
        // The first pass leaves the clock at 01:01 on 17 January, so the second needs a later day
        // to get a round of its own.
        const DateTime day = relaunch ? DateTime(2025, 1, 18) : DateTime(2025, 1, 16);
        TravelTo(day.AddHours(12));
        Play(1500);
        const int coins = CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins);
        if (relaunch) QuitAndRelaunch();
        // 01:01 on the next day, just past the 3600 seconds of sunset.
        TravelTo(day.AddDays(1).AddHours(1).AddMinutes(1));
        EXPECT_EQ(Daily()->StartDate, day.AddDays(1));
        EXPECT_EQ(CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins), coins + 10 + 200)
            << "The first two tiers, whose video only multiplies; the third was not reached";
    }
}

TEST_F(Challenge, ARoundKeepsItsWallClockHoursInEveryZoneAndAcrossLaunches) {
    // The day moves on with each zone, so the second zone plays a fresh round. A score of 100
    // reaches no tier, so no reward can be what keeps the round alive.
    int day = 20;
    for (const int zone : {-8, 9}) {
        clock.SetUtcOffset(TimeSpan(zone, 0, 0));
        // At 23:00 local time the UTC date in zone -8 is already the next day. A round reckoned in
        // UTC would therefore end a day late.
        TravelTo({2025, 1, ++day, 23, 0});
        Play(100);
        QuitAndRelaunch();
        const DateTime midnight(2025, 1, day + 1);
        EXPECT_EQ(Daily()->CurrentScore, 100) << zone;
        EXPECT_EQ(Daily()->EndDate, midnight) << zone;
        EXPECT_EQ(AppManagers::Scheduler().GetTimeSlotStatus(Daily()->EntryTimeSlot).EndTime, midnight) << zone;
    }
}

TEST_F(Challenge, AWithdrawnOneStaysUntilItsRewardsAreClaimed) {
    Play(500);
    // Switches the loaded definitions off in place; the rounds learn of it when they are rebuilt
    // in the next line.
    for (const auto& definition : GameData().Challenges()->Challenges) definition->ChallengeEnabled = false;
    Challenges().BuildFromGameData();
    ASSERT_TRUE(Daily());
    EXPECT_FALSE(Challenges().HasAnyActiveChallenge());
    // The claim goes through the expedition, whose relatedChallenge is the daily one, and it
    // clears the daily round's waiting tier as well, so that neither is left in the list.
    Challenges().ClaimAll(Expedition());
    EXPECT_TRUE(Challenges().GetAllChallenges().empty());
}

TEST_F(Challenge, OnlyTheCurrentOneCountsRunsAndItsCrewMustRest) {
    // The expedition is not the current challenge yet, so these 40 coins must not count towards
    // it.
    Play(0, 40);
    EXPECT_EQ(Expedition()->CurrentScore, 0);
    Challenges().SetCurrentChallenge(Expedition());
    Play(900, 60);
    // Taken at 60 of 100 coins. The next run completes the round, so the snapshot must be a copy
    // to remain incomplete.
    Challenges().TakeProgressSnapshot();
    const auto run = RunOf(900, 60);
    // The expedition requires this character and lays a cooldown on it after the run, which is
    // what the skips below pay to remove.
    run->CharacterInRun.Character = "kestin";
    Challenges().SetCurrentChallengeFinish(*run);
    Challenges().UpdateLocalChallengeProgress(*run);
    EXPECT_EQ(Daily()->CurrentScore, 0);
    EXPECT_EQ(Expedition()->CurrentScore, 120);
    EXPECT_TRUE(Expedition()->IsComplete() && !Challenges().LastChallengeProgressSnapshot()->IsComplete());

    QuitAndRelaunch();
    const auto skip = [](std::string_view challengeId) {
        // The callback writes to a local by reference, so this works because the purchase reports
        // its result before SkipCooldown returns.
        PurchaseStatus status = {};
        Challenges().SkipCooldown(RewardType::Character, challengeId, "kestin",
                                  [&](const PurchaseEventData& result) { status = result.Status; });
        return status;
    };
    // The skip costs 3 tickets: 2 are too few, and 10 leave 7. The unknown challenge and the
    // repeated skip, which finds no cooldown left, cost nothing.
    Profile().Wallet().SetCurrency(CurrencyType::Tickets, 2);
    EXPECT_EQ(skip("expedition"), PurchaseStatus::InsufficientFunds);
    Profile().Wallet().SetCurrency(CurrencyType::Tickets, 10);
    EXPECT_EQ(skip("unknown"), PurchaseStatus::Error);
    EXPECT_EQ(skip("expedition"), PurchaseStatus::Success);
    EXPECT_EQ(skip("expedition"), PurchaseStatus::Error);
    EXPECT_EQ(Balance(CurrencyType::Tickets), 7);
}

TEST_F(Challenge, AccessIsSoldOnceAndRefundedOnlyWhilePending) {
    ChallengeInstanceData& expedition = *Expedition();
    expedition.Requirements->Access = ReadRecord<RequirementsCollection>("data: [{type: PlatformIOS}]");
    // A copy of the price, 5 tickets, so it does not depend on the round's data later on.
    const Currency price = *expedition.ParticipationCost->Cost;
    Profile().Wallet().SetCurrency(CurrencyType::Tickets, 20);

    Challenges().PurchaseChallengeAccess(expedition, price, 2);
    // The first refund brings 15 back to 20; a second one that paid again would make it 25.
    for (int attempt = 0; attempt < 2; ++attempt) Challenges().RefundAccessTransaction(expedition, price);
    EXPECT_EQ(Balance(CurrencyType::Tickets), 20);
    EXPECT_FALSE(Challenges().IsAccessGranted(expedition));

    // Two purchases charge once, so 15 tickets remain. After the reset the transaction is no
    // longer pending and the refund has nothing to return.
    for (int attempt = 0; attempt < 2; ++attempt) Challenges().PurchaseChallengeAccess(expedition, price, 2);
    expedition.ResetPendingTransactions();
    Challenges().RefundAccessTransaction(expedition, price);
    EXPECT_EQ(Balance(CurrencyType::Tickets), 15);
    // Access was bought for 2 hours, so after one hour 3600 seconds are left; the later advance
    // passes the end by a minute.
    clock.Advance(TimeSpan(1, 0, 0));
    EXPECT_NEAR(Challenges().GetTimeLeftInChallenge(expedition), 3600, 1);
    EXPECT_TRUE(Challenges().IsAccessGranted(expedition));
    clock.Advance(TimeSpan(1, 1, 0));
    EXPECT_FALSE(Challenges().IsAccessGranted(expedition));
}

TEST_F(Challenge, AFeeIsPaidEvenByAPlayerWhoMeetsTheAccessRules) {
    ChallengeInstanceData& expedition = *Expedition();
    // With no access rule at all, nothing but the fee can stand between the player and the
    // expedition.
    expedition.Requirements->Access = nullptr;
    const Currency price = *expedition.ParticipationCost->Cost;
    const auto state = [&] { return Challenges().Access.GetAccessState(expedition); };
    // The state follows the balance: with 4 tickets the purchase is not available, with 5 it is.
    // Paying leaves 0, which is why the state after the 2 hours is NotAvailable again.
    Profile().Wallet().SetCurrency(CurrencyType::Tickets, price.Value - 1);
    EXPECT_EQ(state(), AccessState::PurchaseAccessNotAvailable);
    Profile().Wallet().SetCurrency(CurrencyType::Tickets, price.Value);
    EXPECT_EQ(state(), AccessState::PurchaseAccessAvailable);
    EXPECT_FALSE(Challenges().IsAccessGranted(expedition));

    Challenges().PurchaseChallengeAccess(expedition, price, 2);
    EXPECT_EQ(state(), AccessState::TravelStarted);
    EXPECT_EQ(Balance(CurrencyType::Tickets), 0);
    clock.Advance(TimeSpan(2, 1, 0));
    EXPECT_EQ(state(), AccessState::PurchaseAccessNotAvailable);
}

TEST_F(Challenge, ADefaultChallengeThatThePlayerChoseStillCountsRuns) {
    // Choosing a challenge normally keeps the runs from the others, as it does for the expedition;
    // the daily one must still count when it is the one chosen.
    Challenges().SetCurrentChallenge(Daily());
    Play(900, 60);
    EXPECT_GT(Daily()->CurrentScore, 0);
    EXPECT_EQ(Expedition()->CurrentScore, 0);
}

// Copies of one round are joined: the higher score wins, and a claim made on either side stands,
// provided that the copy's own score reached the tier. A start 6 hours apart is still the same
// round, while one 24 hours earlier or later leaves the local round as it was. With 550 points a
// claim of the 500 tier holds; with 400 it does not.
TEST_F(Challenge, AMergeJoinsTheCopiesOfOneRoundAndOtherwiseKeepsTheLaterRound) {
    Play(600);
    const struct {
        int multiplierAhead, hoursAhead;
        int64_t theirScore;
        RewardState theirFirstTier;
        int64_t score;
        RewardState firstTier;
    } cases[] = {
        {0, 0, 550, Claimed, 600, Claimed},     {1, -24, 550, Claimed, 600, Unclaimed},
        {0, 6, 550, Claimed, 600, Claimed},     {0, 6, 0, Locked, 600, Unclaimed},
        {0, 24, 550, Claimed, 600, Unclaimed},  {-1, 0, 550, Claimed, 600, Claimed},
        {0, -24, 550, Claimed, 600, Unclaimed}, {1, 0, 0, Locked, 600, Unclaimed},
        {1, 0, 700, Unclaimed, 700, Unclaimed}, {0, 0, 400, Claimed, 600, Unclaimed},
        {1, 0, 400, Claimed, 600, Unclaimed},
    };
    for (const auto& [multiplierAhead, hoursAhead, theirScore, theirFirstTier, score, firstTier] : cases) {
        SCOPED_TRACE(fmt::format("multiplier {:+}, start {:+} h, score {}", multiplierAhead, hoursAhead, theirScore));
        ChallengeModel local, remote;
        local.ChallengeInstances["dailyChallenge"] = Daily()->Clone();
        // A base of 2 leaves room for the cases that put the other copy one step behind.
        local.ChallengeInstances["dailyChallenge"]->MultiplierOnStart = 2;
        // The pointer and the map entry share one object, so the edits below change what the
        // remote model holds.
        const ChallengePtr theirs = remote.ChallengeInstances["dailyChallenge"] = Daily()->Clone();
        theirs->MultiplierOnStart = 2 + multiplierAhead;
        theirs->StartDate = theirs->StartDate.AddHours(hoursAhead);
        theirs->EndDate = theirs->EndDate.AddHours(hoursAhead);
        theirs->CurrentScore = theirScore;
        theirs->SetRewardState(0, theirFirstTier);

        local.MergeFrom(remote, AppCore::Time().ClientTime(), ProfileManager::TakeMergeSnapshot().TimedEvents);
        const ChallengePtr merged = local.ChallengeInstances["dailyChallenge"];
        EXPECT_EQ(merged->CurrentScore, score);
        EXPECT_EQ(merged->RewardTiers[0]->State, firstTier);
        // The merged round needs its own tier objects; with shared ones, a later claim would also
        // change the other model.
        EXPECT_NE(merged->RewardTiers[0], theirs->RewardTiers[0]);
    }
}

// The copies carry a higher starting multiplier, which must win them nothing: the end, multiplier,
// score and tier states have to come out exactly as the local round has them.
TEST_F(Challenge, ACopysRoundLastsAsLongAsTheChallengesRoundsAndScoresNoMoreThanARunCan) {
    Play(600);
    // One instant serves both the copy that ends a minute later and the merge itself, so that copy
    // has not yet expired when it is compared.
    const DateTime now = AppCore::Time().ClientTime();
    const std::pair<const char*, std::function<void(ChallengeInstanceData&)>> copies[] = {
        {"never ends", [](auto& copy) { copy.EndDate = DateTime(9999, 12, 31); }},
        {"ends within the minute", [&](auto& copy) { copy.EndDate = now.AddMinutes(1); }},
        {"a day longer", [](auto& copy) { copy.EndDate = copy.EndDate.AddDays(1); }},
        {"scored past a run's record, every tier claimed",
         [](auto& copy) {
             copy.CurrentScore = 2'000'000'000;
             for (const auto& tier : copy.RewardTiers) tier->State = Claimed;
         }},
    };
    for (const auto& [name, change] : copies) {
        SCOPED_TRACE(name);
        ChallengeModel local, remote;
        local.ChallengeInstances["dailyChallenge"] = Daily()->Clone();
        const ChallengePtr theirs = remote.ChallengeInstances["dailyChallenge"] = Daily()->Clone();
        theirs->MultiplierOnStart += 4;
        change(*theirs);

        local.MergeFrom(remote, now, ProfileManager::TakeMergeSnapshot().TimedEvents);
        const ChallengePtr merged = local.ChallengeInstances["dailyChallenge"];
        EXPECT_EQ(merged->EndDate, Daily()->EndDate);
        EXPECT_EQ(merged->MultiplierOnStart, Daily()->MultiplierOnStart);
        EXPECT_EQ(merged->CurrentScore, 600);
        EXPECT_EQ(StatesOf(merged), StatesOf(Daily()));
    }
}

TEST_F(Challenge, ACopyOfEveryKindOfRoundCountsOnlyWhatItsOwnScoreReached) {
    Play(1200);
    // A run would not count for the expedition, since it is not the current challenge, so its
    // score is set directly. 50 stays under its goal of 100, leaving a tier that a copy could
    // wrongly unlock.
    Profile().Challenge().SetScore(*Expedition(), 50);
    const TimedEventLimits limits = ProfileManager::TakeMergeSnapshot().TimedEvents;
    for (const ChallengePtr& round : {Daily(), Expedition()}) {
        SCOPED_TRACE(round->ChallengeID);
        const int64_t own = round->CurrentScore;
        const std::vector<RewardState> states = StatesOf(round);
        const std::function<void(ChallengeInstanceData&)> copies[] = {
            // The same round, begun later in its period, with nothing scored.
            [](auto& copy) {
                copy.StartDate = copy.StartDate.AddHours(6);
                copy.EndDate = copy.EndDate.AddHours(6);
                copy.CurrentScore = 0;
            },
            // Every tier claimed at a score that reaches none.
            [](auto& copy) {
                copy.CurrentScore = 1;
                for (const auto& tier : copy.RewardTiers) tier->State = Claimed;
            },
            // Goals that no round of the game sets, begun with a higher multiplier so that its goals would hold.
            [](auto& copy) {
                copy.MultiplierOnStart += 4;
                for (const auto& tier : copy.RewardTiers) tier->RequiredScore = 0;
            },
        };
        for (const auto& change : copies) {
            ChallengeModel remote;
            const ChallengePtr copy = remote.ChallengeInstances[round->ChallengeID] = round->Clone();
            change(*copy);
            // Merges into the live profile without a reset in between, so anything that one copy
            // left behind would also fail the checks of the following ones.
            Profile().Challenge().MergeFrom(remote, AppCore::Time().ClientTime(), limits);
            const ChallengePtr merged = Challenges().GetChallenge(round->ChallengeID);
            EXPECT_EQ(merged->CurrentScore, own);
            EXPECT_EQ(StatesOf(merged), states);
        }
    }
}

TEST_F(Challenge, ACopyOfARoundThatThisGameCannotHoldIsNotTaken) {
    Play(600);
    const auto spoiled = [](const std::function<void(ChallengeInstanceData&)>& spoil) {
        ChallengeModel remote;
        ChallengePtr& theirs = remote.ChallengeInstances["dailyChallenge"] = Daily()->Clone();
        // A score of 5000 is above the local 600 and would show at once if the spoiled copy were
        // taken.
        theirs->CurrentScore = 5000;
        spoil(*theirs);
        return remote;
    };
    // The changes break one rule apiece: an id that differs from its key, dates far ahead or in
    // reverse order, a negative score or multiplier, a state outside the enum, and far more tiers
    // than the challenge has.
    const std::function<void(ChallengeInstanceData&)> spoils[] = {
        [](auto& round) { round.ChallengeID = "expedition"; },
        [](auto& round) { round.StartDate = round.EndDate = DateTime(9999, 12, 31); },
        [](auto& round) { round.EndDate = round.StartDate.AddHours(-1); },
        [](auto& round) { round.CurrentScore = -1; },
        [](auto& round) { round.MultiplierOnStart = -3; },
        [](auto& round) { round.RewardTiers[0]->State = RewardState(7); },
        [](auto& round) { round.RewardTiers.resize(100'000, round.RewardTiers[0]); },
    };
    const TimedEventLimits limits = ProfileManager::TakeMergeSnapshot().TimedEvents;
    ChallengeModel& model = Profile().Challenge();
    for (size_t index = 0; index < std::size(spoils); ++index) {
        model.MergeFrom(spoiled(spoils[index]), AppCore::Time().ClientTime(), limits);
        EXPECT_EQ(Daily()->CurrentScore, 600) << index;
        EXPECT_EQ(Daily()->RewardTiers.size(), 3) << index;
    }

    ChallengeModel unknown;
    unknown.ChallengeInstances["nowhere"] = Daily()->Clone();
    // Key and id agree here, unlike in the first spoiled copy, so the round is refused because the
    // game data has no such challenge.
    unknown.ChallengeInstances["nowhere"]->ChallengeID = "nowhere";
    model.MergeFrom(unknown, AppCore::Time().ClientTime(), limits);
    EXPECT_FALSE(model.ChallengeInstances.contains("nowhere"));
}

// 1031 x 1.5 = 1546.5 goes to the even 1546. With steps of 100, 1545 becomes 1500, while the
// halves 1650 and 1350 go to 1600 and 1400, the even hundreds. Rounding halves up would give 1547
// and 1700.
TEST(ChallengeGoals, AreScaledAndRoundedWithHalvesToEven) {
    ChallengeInstanceData instance;
    instance.RequirementsMultiplier = 1.5f;
    EXPECT_EQ(instance.GetRequiredScore(1031), 1546);
    instance.RoundingValue = 100;
    EXPECT_EQ(instance.GetRequiredScore(1030), 1500);
    EXPECT_EQ(instance.GetRequiredScore(1100), 1600);
    EXPECT_EQ(instance.GetRequiredScore(900), 1400);
}

using ShippedChallenges = CompetitionTest;

// The nine days from 27 December to 4 January cover each weekday and the turn of the year, so a
// schedule with a gap in either leaves fewer active challenges than definitions.
TEST_F(ShippedChallenges, RunOnEveryDayWithRisingGoals) {
    for (int day = 0; day < 9; ++day) {
        TravelTo(DateTime(2031, 12, 27).AddDays(day));
        ASSERT_EQ(Challenges().GetActiveChallenges().size(), GameData().Challenges()->Challenges.size()) << day;
        for (const ChallengePtr& challenge : Challenges().GetActiveChallenges()) {
            // Goals must not fall from one tier to the next; two equal neighbours would still
            // pass.
            EXPECT_TRUE(std::ranges::is_sorted(challenge->RewardTiers, {}, &RewardTierData::RequiredScore));
        }
    }
}

// The winter holidays' Snowfall Sprint lasts to the end of 6 January, over the turn of the year and a relaunch there,
// whether the player began it in December or comes to it in January.
TEST_F(ShippedChallenges, TheSnowfallSprintLastsThroughTheHolidays) {
    // The end is exclusive: midnight at the start of 7 January closes the whole of the 6th.
    const DateTime end(2027, 1, 7);
    // A round begun in December starts on the 20th, one begun after the turn of the year on 1
    // January, though both share the same end.
    const std::pair<DateTime, DateTime> cases[] = {
        {DateTime(2026, 12, 24, 12), DateTime(2026, 12, 20)},
        {DateTime(2027, 1, 3, 12), DateTime(2027, 1, 1)},
    };
    for (const auto& [begun, start] : cases) {
        SCOPED_TRACE(fmt::format("begun on {} {}", begun.Month(), begun.Day()));
        // Without this the second case would find the round of the first, which starts in
        // December.
        Profile().Challenge().ChallengeInstances.clear();
        TravelTo(begun);
        ChallengePtr sprint = Challenges().GetChallenge("snowfall");
        ASSERT_TRUE(sprint && Challenges().IsRunning(*sprint));
        EXPECT_EQ(sprint->StartDate, start);
        EXPECT_EQ(sprint->EndDate, end);

        // The last hour before the end. In the first case the relaunch falls in January, where a
        // newly built round would start on 1 January, so an unchanged start proves that the old
        // one was kept.
        TravelTo(DateTime(2027, 1, 6, 23));
        QuitAndRelaunch();
        sprint = Challenges().GetChallenge("snowfall");
        ASSERT_TRUE(sprint && Challenges().IsRunning(*sprint));
        EXPECT_EQ(sprint->StartDate, start) << "the same round";
        EXPECT_EQ(sprint->EndDate, end);
    }
}

// A run cut short by a close or a kill leaves its coins in the run wallet, which the next launch pays out: the meter
// counts them then, as the run's end would have, and only once.
TEST_F(ShippedChallenges, TheCoinsOfARunCutShortCountOnTheMeterAsInTheWallet) {
    for (const auto& [coins, killed] : {std::pair(16, false), std::pair(4, true)}) {
        SCOPED_TRACE(coins);
        // Read afresh in each pass, because the first pass has already added its 16 coins to the
        // meter and the wallet.
        const int64_t counted = Challenges().GetChallenge("coinMeter")->CurrentScore;
        const int64_t daily = Daily()->CurrentScore;
        const int wallet = Coins();
        // Puts the coins straight into the run wallet and never ends a run, which is the state
        // that an interrupted run leaves behind.
        Profile().WalletOnRun().SetCoins(coins);
        Step(2);
        killed ? KillAndRelaunch() : QuitAndRelaunch();
        EXPECT_EQ(Coins(), wallet + coins);
        EXPECT_EQ(Challenges().GetChallenge("coinMeter")->CurrentScore, counted + coins);
        EXPECT_EQ(Daily()->CurrentScore, daily) << "whose points the run wallet does not keep";
        // The launch before has emptied the run wallet into the main one, so another launch must
        // find nothing left to count.
        KillAndRelaunch();
        EXPECT_EQ(Challenges().GetChallenge("coinMeter")->CurrentScore, counted + coins) << "once";
    }
}

// The meter counts every coin but those of another challenge's runs: so it counts a run begun from the daily
// challenge's tab, though not one on the trip of a challenge of another city.
TEST_F(ShippedChallenges, ARunFromADefaultChallengesTabCountsForEveryDefaultChallenge) {
    const ChallengePtr meter = Challenges().GetChallenge("coinMeter");
    ASSERT_TRUE(meter && meter->Default && Challenges().IsRunning(*meter));
    const auto play = [](const ChallengePtr& chosen) {
        Challenges().SetCurrentChallenge(chosen);
        Challenges().UpdateLocalChallengeProgress(*RunOf(900, 60));
    };
    // Both runs from default challenges add 60 coins to the meter, 60 and then 120. The expedition
    // is not a default challenge, so the 60 coins of its run leave the meter at 120.
    play(Daily());
    EXPECT_GT(Daily()->CurrentScore, 0);
    EXPECT_EQ(meter->CurrentScore, 60);
    play(meter);
    EXPECT_EQ(meter->CurrentScore, 120);
    play(Challenges().GetChallenge("expedition"));
    EXPECT_EQ(meter->CurrentScore, 120);
}

}  // namespace
}  // namespace Quarn::Corvane
