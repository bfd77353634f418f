/*
 * Checks what a gift calendar pays, and when, against two small calendars written in the fixture.
 * A test moves the clock, takes a calendar from the manager, claims days or the mega reward, and
 * compares the wallet, the boards and the calendar's own record. The clock decides which day is
 * late, today's or still to come. The merge test works on clones in models of its own.
 */
#include <gmock/gmock.h>

#include "app/app_core.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/timed_event_limits.h"
#include "meta/timed_game_test.h"
#include "profile/merging/model_mergers.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

class CalendarsTest : public TimedGameTest {
protected:
    // The fixed calendar runs for three days, to midnight on 4 February, and its sunset of 86400
    // seconds reaches to the 5th. The different amounts let a coin total tell which days have
    // paid: 1 is day 0 and 11 is days 0 and 1. The mega pool begins with a character that the
    // tests expect to be passed over.
    CalendarsTest()
        : TimedGameTest(R"(
calendars:
  calendars:
    - id: fixed
      type: Static
      startTime: 2025-02-01T00:00:00Z
      durationDays: 3
      sunsetPeriodInSeconds: 86400
      pastRewardClaimCost: {currencyType: Keys, value: 1}
      rewards:
        - [{reward: {type: Character, id: kestin.default}}, {reward: {type: Currency, id: Coins, value: 1}}]
        - [{reward: {type: Hoverboard, id: default}, fallbackReward: {type: Currency, id: Coins, value: 10}}]
        - [{reward: {type: Currency, id: Coins, value: 100}}]
      megaReward:
        totalClaimsToUnlock: 2
        mainRewardPool: [{type: Character, id: kestin.default}, {type: Hoverboard, id: melon}, {type: Hoverboard, id: springtail}]
        fallbackReward: {type: Currency, id: Coins, value: 500}
    - id: rolling
      type: Rolling
      startTime: 2025-03-01T10:00:00Z
      cutoffDate: 2099-01-01T00:00:00Z
      durationDays: 30
      lootTableId: first_mystery_box
)") {}

    static CalendarManager& Manager() { return AppManagers::Calendars(); }
    static RewardPtr Reward(RewardType type, std::string id, int value = 1) {
        return std::make_shared<RewardItemData>(type, std::move(id), value);
    }
    // Days count from 0, and the calendar must still exist, as the pointer is dereferenced.
    static void Claim(int day, CalendarClaimMethod method = CalendarClaimMethod::Regular) {
        Manager().ClaimDailyGift(*Manager().GetCalendar("fixed"), day, method);
    }
};

TEST_F(CalendarsTest, EachDayPaysOnceAndEnoughOfThemOpenTheMegaReward) {
    TravelTo({2025, 2, 2, 12});
    const CalendarPtr calendar = Manager().GetActiveCalendar();
    ASSERT_TRUE(calendar);
    // At noon on the 2nd today is day 1, so two days are open. Day 0 is late and has a price of 1,
    // while today's is free.
    EXPECT_EQ(Manager().UnclaimedRewardsStreak(*calendar, true), 2);
    EXPECT_EQ(Manager().GetUnclaimedRewardCost(*calendar, 0).at(0)->Value, 1);
    EXPECT_EQ(Manager().GetUnclaimedRewardCost(*calendar, 1).at(0)->Value, 0);

    // Day 0 pays once and its repeat does nothing, day 2 is still to come and day 3 lies past the
    // end. One claim in four succeeds, hence 1 coin and one counted ad.
    for (const int day : {0, 0, 2, 3}) Claim(day, CalendarClaimMethod::LateAds);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(calendar->WatchedAdsCount, 1);
    Manager().ClaimMegaReward(*calendar);
    EXPECT_TRUE(TakeError("mega-reward"));
    // The default board is owned already, so its fallback comes instead: 1 + 10 = 11.
    Claim(1);
    EXPECT_EQ(Coins(), 11);

    SetTime({2025, 2, 4, 12});
    QuitAndRelaunch();
    ASSERT_TRUE(Manager().GetCalendar("fixed")) << "It outlives its end while the mega reward waits.";
    Manager().ClaimMegaReward(*calendar);
    EXPECT_TRUE(AppManagers::Boards().IsOwned("melon"));

    TravelTo({2025, 2, 4, 13});
    // Turning the clock back into the calendar's days does not bring the finished calendar back.
    TravelTo({2025, 2, 2, 12});
    EXPECT_FALSE(Manager().GetActiveCalendar());
}

// A board chosen as the mega reward that the player gets meanwhile gives way to the next of the pool, then to the
// fallback: it gives what the calendar shows, never nothing and never a second copy, and once claimed the calendar
// names what it paid.
TEST_F(CalendarsTest, AMegaRewardThePlayerHasMeanwhileGivesWayToTheNextOfThePool) {
    TravelTo({2025, 2, 2, 12});
    const CalendarPtr calendar = Manager().GetCalendar("fixed");
    ASSERT_TRUE(calendar);
    ASSERT_EQ(calendar->MegaReward->ID, "melon") << "chosen when the calendar was given";
    const struct {
        const char* bought;
        const char* id;
    } steps[] = {{nullptr, "melon"}, {"melon", "springtail"}, {"springtail", "Coins"}};
    // The order matters, since a step keeps the boards of those before it: with melon and
    // springtail both owned, only the fallback is left.
    for (const auto& [bought, id] : steps) {
        if (bought)
            AppManagers::Boards().AddBoardOrUpgrade(BoardUpgradeIdentifier::FromID(bought), RewardOrigin::Default);
        EXPECT_EQ(Manager().GetMegaRewardToGive(*calendar)->ID, id);
    }
    Claim(0);
    Claim(1);
    const int coins = Coins();
    Manager().ClaimMegaReward(*calendar);
    EXPECT_EQ(calendar->MegaRewardStatus, CalendarRewardStatus::Claimed);
    EXPECT_EQ(Coins() - coins, 500);
    EXPECT_EQ(calendar->MegaReward->ID, "melon") << "the copy that another device merges stays as it was";

    QuitAndRelaunch();
    const CalendarPtr claimed = Manager().GetCalendar("fixed");
    ASSERT_TRUE(claimed);
    for (const char* bought : {"melon", "springtail"}) ASSERT_TRUE(AppManagers::Boards().IsOwned(bought));
    EXPECT_EQ(Manager().GetMegaRewardToGive(*claimed)->ID, "Coins");
    Manager().ClaimMegaReward(*claimed);
    EXPECT_TRUE(TakeError("mega-reward"));
    EXPECT_EQ(Coins() - coins, 500);

    // A saved record that this calendar could not have paid is not believed.
    claimed->PaidMegaReward = std::make_shared<RewardItemData>(RewardType::Hoverboard, "limbo");
    // With the record rejected, the answer is MegaReward as it was first chosen, even though the
    // player owns that board.
    EXPECT_EQ(Manager().GetMegaRewardToGive(*claimed)->ID, "melon");
}

// A copy of another device or of an older version joins what its claim paid; one that records a payment it cannot have
// made is refused.
TEST_F(CalendarsTest, AServersCopyBringsWhatTheMegaRewardPaidOnlyIfItCouldHavePaidIt) {
    TravelTo({2025, 2, 2, 12});
    Claim(0);
    Claim(1);
    const CalendarPtr unclaimed = Manager().GetCalendar("fixed");
    ASSERT_EQ(unclaimed->MegaRewardStatus, CalendarRewardStatus::Unclaimed);
    const struct {
        CalendarRewardStatus status;
        RewardPtr paid;
        const char* named;  ///< Null where the copy is refused.
    } cases[] = {
        {CalendarRewardStatus::Claimed, Reward(RewardType::Hoverboard, "springtail"), "springtail"},
        {CalendarRewardStatus::Claimed, nullptr, "melon"},  // an older version's
        {CalendarRewardStatus::Claimed, Reward(RewardType::Currency, "Coins", 99999), nullptr},
        {CalendarRewardStatus::Claimed, Reward(RewardType::Hoverboard, "no_such_board"), nullptr},
    };
    const TimedEventLimits limits = ProfileManager::TakeMergeSnapshot().TimedEvents;
    for (const auto& [status, paid, named] : cases) {
        SCOPED_TRACE(paid ? paid->ID : "nothing");
        CalendarModel local, copy;
        // Both sides start as clones of one unclaimed calendar, so a case leaves nothing behind
        // for the next.
        local.CalendarInstances["fixed"] = unclaimed->Clone();
        const CalendarPtr theirs = copy.CalendarInstances["fixed"] = unclaimed->Clone();
        theirs->MegaRewardStatus = status;
        theirs->PaidMegaReward = paid;
        local.MergeFrom(copy, AppCore::Time().ClientTime(), limits);
        const CalendarInstanceData& joined = *local.GetById("fixed");
        // A refused copy leaves the local side unclaimed, with melon still to be given. The 99999
        // coins are refused because the fallback pays 500, and the unknown board because the pool
        // lacks it.
        EXPECT_EQ(joined.MegaRewardStatus, named ? status : CalendarRewardStatus::Unclaimed);
        EXPECT_EQ(Manager().GetMegaRewardToGive(joined)->ID, named ? named : "melon");
    }

    // Claimed on both devices for different prizes: either names one, the same whichever merges first.
    const auto claimedFor = [&](const char* board) {
        CalendarModel model;
        const CalendarPtr instance = model.CalendarInstances["fixed"] = unclaimed->Clone();
        instance->MegaRewardStatus = CalendarRewardStatus::Claimed;
        instance->PaidMegaReward = Reward(RewardType::Hoverboard, board);
        return model;
    };
    // The two models start from opposite sides and take in each other's claim. The test asks that
    // they agree and leaves open which prize wins.
    CalendarModel first = claimedFor("springtail"), second = claimedFor("melon");
    first.MergeFrom(claimedFor("melon"), AppCore::Time().ClientTime(), limits);
    second.MergeFrom(claimedFor("springtail"), AppCore::Time().ClientTime(), limits);
    EXPECT_EQ(first.GetById("fixed")->PaidMegaReward->ID, second.GetById("fixed")->PaidMegaReward->ID);
}

TEST_F(CalendarsTest, ALateClaimTakesItsPriceOnlyWithTheGift) {
    TravelTo({2025, 2, 2, 12});
    const CalendarPtr shown = Manager().GetCalendar("fixed");
    const Currency price(CurrencyType::Keys, 1);
    // The result tells whether the gift was given, and the key may leave the wallet in just that
    // case. The calendar stays the one first fetched, as on a screen left open.
    const auto claim = [&](int day) {
        return Manager().ClaimDailyGift(*shown, day, CalendarClaimMethod::LateCurrency, &price);
    };
    Profile().Wallet().SetCurrency(CurrencyType::Keys, 0);
    EXPECT_FALSE(claim(0)) << "the wallet is short";
    EXPECT_EQ(Coins(), 0);

    Profile().Wallet().SetCurrency(CurrencyType::Keys, 5);
    EXPECT_TRUE(claim(0));
    EXPECT_EQ(Balance(CurrencyType::Keys), 4);
    EXPECT_EQ(Coins(), 1);
    // Claimed already, as after a merge with another device's claim.
    EXPECT_FALSE(claim(0));
    EXPECT_EQ(Balance(CurrencyType::Keys), 4);

    // The calendar ends while its late claim is still on screen.
    TravelTo({2025, 2, 6, 12});
    ASSERT_FALSE(Manager().GetCalendar("fixed"));
    // Day 2 is unclaimed and 4 keys would cover the price, so it is the end of the calendar that
    // refuses this claim, although shown still points to it.
    EXPECT_FALSE(claim(2));
    EXPECT_EQ(Balance(CurrencyType::Keys), 4);
    EXPECT_EQ(Coins(), 1);
}

TEST_F(CalendarsTest, NoneIsGivenAwayBeforeItStarts) {
    clock.SetUtcOffset(TimeSpan::FromHours(-11));
    TravelTo({2025, 1, 31, 20});
    TravelTo({2025, 2, 1, 1});
    EXPECT_TRUE(Manager().GetCalendar("fixed"));

    TravelTo({2025, 3, 5, 9});
    EXPECT_FALSE(Manager().GetCalendar("rolling"));
    TravelTo({2025, 3, 5, 11});
    QuitAndRelaunch();
    const CalendarPtr rolling = Manager().GetCalendar("rolling");
    ASSERT_TRUE(rolling);
    // A rolling calendar starts on the day it is given, at the hour of the configured start. So
    // 9:00 on 5 March is too early, and at 11:00 the start is 10:00 that day, with just the first
    // of the 30 days open.
    EXPECT_EQ(rolling->StartTime, DateTime(2025, 3, 5, 10));
    EXPECT_EQ(rolling->DailyRewardStates.size(), 30u);
    EXPECT_EQ(Manager().GetUnclaimedDailyRewards(*rolling).size(), 1u);
}

}  // namespace
}  // namespace Quarn::Corvane
