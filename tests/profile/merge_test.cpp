/*
 * Checks how a device's profile is joined with the copy on the server, and how several devices of
 * one player come to agree. The MergeTest cases mostly fill a device and a server profile by hand,
 * merge the second into the first and read the first. The TwoDevicesTest cases pass uploaded
 * copies around, so tallies, box numbers and change stamps travel as stored data; a device's
 * tallies must be kept before its copy is written. BoxPlay adds random play, checked against a
 * record of what each copy has heard of. The last cases read older formats of single models.
 */
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include <gmock/gmock.h>

#include "ads/ad_placements_model.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/reflection/enum.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/badges/in_game_notifications_model.h"
#include "meta/events/calendars/calendar_model.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "profile/local/model_streamer.h"
#include "profile/merging/device_names.h"
#include "profile/merging/model_mergers.h"
#include "profile/merging/shared_counts.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/remote/profile_remote_provider.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/json/json_api.h"
#include "support/game/game_test.h"
#include "support/sanitizers.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

using ExpirableFactory::Permanent;
using ExpirableFactory::Time;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The join changes device in place and leaves its result there, while server stands for the copy.
// Both start as new profiles and live for the whole test, so a test that merges in a loop must set
// again whatever the merge before may have changed.
class MergeTest : public GameTest {
protected:
    void Merge() {
        const int64_t unixNow = now.ToUniversalTime().ToUnixMilliseconds();
        // Starts from the game's own snapshot, so that its ids are the real ones, and then pins
        // what depends on the day: the time, the items known at that time and the slot of the
        // weekly gift. Without this the cases with dates would depend on the clock that the
        // snapshot was taken by.
        MergeGameSnapshot snapshot = ProfileManager::TakeMergeSnapshot();
        snapshot.DateTime = now;
        snapshot.Items = KnownItems::FromGameData(unixNow, seasonEnd);
        snapshot.WeeklyGiftOccurrence = 5;
        MergeProfiles(device, server, snapshot);
    }

    const DateTime now{2027, 6, 10};
    // The LL is needed: 28 days are 2,419,200,000 milliseconds, more than an int can hold.
    int64_t seasonEnd = now.ToUniversalTime().ToUnixMilliseconds() + 28LL * 24 * 3600 * 1000;
    ProfileModel device;
    ProfileModel server;
};

TEST_F(MergeTest, ABalanceKeepsTheLargerAmountThatStillCountsWithItsOwnPeriod) {
    const int64_t week = now.ToUniversalTime().ToUnixMilliseconds() + 7 * 24 * 3600 * 1000;
    // The 21 days are 1,814,400,000 milliseconds, which still fits in an int before it is added to
    // the 64-bit week.
    const int64_t month = week + 21 * 24 * 3600 * 1000;
    // A larger amount wins together with its own expiry, even if the smaller one would last
    // longer: 90 for a week beats 5 for a month, whichever side holds it. In the last row the 90
    // ran out one second into 1970, so it counts for nothing and the 5 stays.
    const struct {
        ExpirableValue<int> device, server, merged;
    } cases[] = {
        {Permanent(500), Permanent(300), Permanent(500)}, {Permanent(1), Permanent(300), Permanent(300)},
        {Time(90, week), Time(5, month), Time(90, week)}, {Time(5, month), Time(90, week), Time(90, week)},
        {Time(5, week), Time(90, week), Time(90, week)},  {Time(5, week), Time(90, 1000), Time(5, week)},
    };
    for (const auto& test : cases) {
        device.Wallet().Currencies[CurrencyType::EventCoins] = test.device;
        server.Wallet().Currencies[CurrencyType::EventCoins] = test.server;
        Merge();
        EXPECT_EQ(device.Wallet().Currencies.at(CurrencyType::EventCoins).ToString(), test.merged.ToString());
    }
}

TEST_F(MergeTest, WhatEitherSideOwnsForGoodStaysOwned) {
    const auto coins = [](float value) {
        return ActiveModifierEntry{"doubleCoins", ModifierType::RunMultiplier, ModifierSubType::Coin, value};
    };
    const auto score = [](float value) {
        return ActiveModifierEntry{"permanent_score_multiplier", ModifierType::GlobalAdder,
                                   ModifierSubType::ScoreMultiplier, value};
    };
    // Each modifier is permanent on one side and timed on the other, with an expiry long past, and
    // the permanent entries lie on different sides. A merge that took one side whole would lose
    // one of them. The permanent entry also brings its own value: 2 for the coins and 5 for the
    // score.
    device.Upgrades().ActiveModifiers = {{"doubleCoins", Time(coins(1), 50)},
                                         {"permanent_score_multiplier", Permanent(score(5))}};
    server.Upgrades().ActiveModifiers = {{"doubleCoins", Permanent(coins(2))},
                                         {"permanent_score_multiplier", Time(score(3), 50)}};
    // This device has odo for a single run, while the server has it for good and with a further
    // outfit. The join must lift the temporary ownership as well as add the outfit.
    device.Characters().AddCharacter(CharacterOutfitIdentifier("odo", "default"), ExpirationType::Runs, 1);
    server.Characters().AddCharacter(CharacterOutfitIdentifier("odo", "default"))->AddOutfit("pitcrew");
    server.Boards().AddBoard(BoardUpgradeIdentifier("comet", "nebula"));
    Merge();

    for (const auto& [id, modifier] : device.Upgrades().ActiveModifiers) EXPECT_TRUE(modifier.IsPermanent()) << id;
    EXPECT_EQ(device.Upgrades().ActiveModifiers.at("doubleCoins").Value.Value, 2);
    EXPECT_EQ(device.Upgrades().ActiveModifiers.at("permanent_score_multiplier").Value.Value, 5);
    EXPECT_FALSE(device.Characters().IsTemporaryOwnership(CharacterOutfitIdentifier("odo", "pitcrew")));
    EXPECT_TRUE(device.Boards().HasBoardUpgrade(BoardUpgradeIdentifier("comet", "nebula")));
}

TEST_F(MergeTest, ANewDeviceBecomesTheOlderAccountAndKeepsItsOwnRun) {
    device.Identity().IsNewAccount = true;
    device.DataConsent().SetAge(30);
    // The run's wallet belongs to the device that is playing: its 7 stays, and the copy's 99
    // neither replaces it nor is added to it. The age entered above stays too, as the copy was
    // given none.
    device.WalletOnRun().Coins = 7;
    server.Identity().ProfileID = "older";
    server.Identity().CreationDate = DateTime(2020, 1, 1);
    server.Stats().Highscore = 9000;
    server.Settings().MusicEnabled = false;
    server.WalletOnRun().Coins = 99;
    Merge();

    EXPECT_EQ(device.Identity().ProfileID, "older");
    EXPECT_FALSE(device.Identity().IsNewAccount);
    EXPECT_EQ(device.Stats().Highscore, 9000);
    EXPECT_FALSE(device.Settings().MusicEnabled);
    // Neither side marked the tutorial as completed in this test, so the join with the older
    // account has to do it.
    EXPECT_TRUE(device.Tutorial().IsRunTutorialCompleted());
    EXPECT_EQ(device.DataConsent().Age, 30);
    EXPECT_EQ(device.WalletOnRun().Coins, 7);
}

// The accounts that the player's devices left on linking are joined as a set, the same in either order, and a copy
// cannot fill it with what no server gives as an account.
TEST_F(MergeTest, TheAccountsLeftOnLinkingAreJoinedAndBounded) {
    // Beside two plausible ids there are a long one, one with a line break, an empty one and a
    // hundred more, which together exceed the bound. The list is kept sorted, so b-phone and
    // c-phone come before made-up-000 and survive the cut. The id b-phone is on both sides and
    // must take one place.
    std::vector<std::string> theirs = {"c-phone", "b-phone", std::string(65, 'x'), "line\nbreak", ""};
    for (int i = 0; i < 100; ++i) theirs.push_back(fmt::format("made-up-{:03}", i));
    device.Identity().AddFormerUserId("b-phone");
    server.Identity().FormerUserIds = theirs;
    Merge();
    const std::vector<std::string>& joined = device.Identity().FormerUserIds;
    EXPECT_EQ(joined.size(), IdentityModel::MostFormerUserIds);
    EXPECT_TRUE(std::ranges::is_sorted(joined));
    EXPECT_TRUE(device.Identity().IsFormerUserId("b-phone"));
    EXPECT_TRUE(device.Identity().IsFormerUserId("c-phone"));
    EXPECT_FALSE(device.Identity().IsFormerUserId("line\nbreak"));
    // The device that kept the copy's list and learns of this one ends the same.
    IdentityModel other;
    // Adding the ids one at a time has to give the same list as joining two whole lists. That
    // works only if the bound cuts by sorted order and not by order of arrival.
    for (const std::string& id : theirs) other.AddFormerUserId(id);
    other.AddFormerUserId("b-phone");
    EXPECT_EQ(other.FormerUserIds, joined);
}

TEST_F(MergeTest, WordStreaksAreJoinedOnlyWhenTheyTouch) {
    // The middle row has a gap: the device's streak ended on the 1st, long before the server's two
    // days up to the 10th, so only the later streak of 2 remains and the 5 is lost. The later date
    // lies on the server in the first two rows and on the device in the last, so both directions
    // are covered.
    const struct {
        int deviceDay, deviceStreak, serverDay, serverStreak, merged;
    } cases[] = {{9, 3, 10, 1, 3}, {1, 5, 10, 2, 2}, {10, 2, 7, 4, 7}};
    // All four values are set for each row, because the merge before has left its result on the
    // device.
    for (const auto& test : cases) {
        device.WordHunt().LastCheckedDate = DateTime(2027, 6, test.deviceDay);
        device.WordHunt().CurrentStreak = test.deviceStreak;
        server.WordHunt().LastCheckedDate = DateTime(2027, 6, test.serverDay);
        server.WordHunt().CurrentStreak = test.serverStreak;
        Merge();
        EXPECT_EQ(device.WordHunt().CurrentStreak, test.merged);
    }
}

TEST_F(MergeTest, ACalendarThatWasCompletedHereDoesNotReturn) {
    // The flag says that the calendar was handed out, and the lack of an instance beside it says
    // that it is over here. The copy still holds an instance of it, which must not bring it back,
    // while the calendar that this device never had is taken.
    device.Calendar().AssignedCalendars["firstWeek"] = true;
    for (const char* id : {"firstWeek", "regular"}) {
        server.Calendar().AssignedCalendars[id] = true;
        server.Calendar().CalendarInstances[id] = std::make_shared<CalendarInstanceData>();
        server.Calendar().CalendarInstances[id]->CalendarID = id;
    }
    Merge();
    EXPECT_THAT(device.Calendar().CalendarInstances.Keys(), ElementsAre("regular"));
}

TEST_F(MergeTest, ACalendarIsTakenOnlyAsTheGameCouldHaveGivenIt) {
    // Builds a week that the game could have given, begun yesterday and with its seven days in
    // order, and lets the caller break one thing in it. The instance is made anew on each call, so
    // the damage of one case does not reach the next.
    const auto calendar = [&](const std::function<void(CalendarInstanceData&)>& spoil) {
        auto instance = std::make_shared<CalendarInstanceData>();
        instance->CalendarID = "regular";
        instance->StartTime = now.AddDays(-1);
        instance->EndTime = now.AddDays(6);
        for (int day = 0; day < 7; ++day) {
            const auto& state = instance->DailyRewardStates.emplace_back(std::make_shared<CalendarRewardStateData>());
            state->Index = day;
            state->ClaimDate = instance->StartTime.AddDays(day);
        }
        spoil(*instance);
        return instance;
    };
    // Each entry but the last breaks one rule: an id other than the key it is stored under, a
    // start far off in either direction, a status that the game does not give, too many days, a
    // claim date outside the week, a negative count and a count beyond reach. The last changes
    // nothing and must be accepted; without it a merge that refused every calendar would pass.
    const std::function<void(CalendarInstanceData&)> spoils[] = {
        [](auto& copy) { copy.CalendarID = "firstWeek"; },
        [](auto& copy) { copy.StartTime = DateTime(9999, 1, 1); },
        [](auto& copy) { copy.StartTime = DateTime(1, 1, 1); },
        [](auto& copy) { copy.DailyRewardStates[2]->Status = CalendarRewardStatus(5); },
        [](auto& copy) { copy.DailyRewardStates.resize(100'000, copy.DailyRewardStates[0]); },
        [](auto& copy) { copy.DailyRewardStates[6]->ClaimDate = DateTime(9999, 1, 1); },
        [](auto& copy) { copy.WatchedAdsCount = -1; },
        [](auto& copy) { copy.TotalClaimsToUnlockMegaReward = std::numeric_limits<int>::max(); },
        [](auto&) {},
    };
    for (size_t index = 0; index < std::size(spoils); ++index) {
        // The device must start without a calendar in each pass, so that only the copy's calendar
        // decides whether one is there afterwards.
        device.Calendar().CalendarInstances.clear();
        server.Calendar().CalendarInstances["regular"] = calendar(spoils[index]);
        Merge();
        EXPECT_EQ(device.Calendar().CalendarInstances.contains("regular"), index + 1 == std::size(spoils)) << index;
    }

    server.Calendar().AssignedCalendars["regular"] = true;
    // Flags are taken only for calendars that the game knows, so a copy cannot swell the device's
    // map: of these 100,000 none may arrive.
    for (int id = 0; id < 100'000; ++id) server.Calendar().AssignedCalendars[fmt::format("unknown{}", id)] = true;
    Merge();
    EXPECT_THAT(device.Calendar().AssignedCalendars.Keys(), ElementsAre("regular"));
}

// The grand prize is drawn from a pool as the calendar starts, so one calendar begun on two devices may offer each a
// different one; its days are still one calendar's, whichever device started it first.
TEST_F(MergeTest, TheDaysOfOneCalendarJoinWhateverItsGrandPrize) {
    // The start decides the whole week: the end lies seven days after it, and the claim date of
    // day n lies n days after it. The numbers in claimed are indices from 0, so {0, 2} marks the
    // first and the third day.
    const auto calendar = [&](int startedDaysAgo, const char* prize, std::initializer_list<int> claimed) {
        auto instance = std::make_shared<CalendarInstanceData>();
        instance->CalendarID = "firstWeek";
        instance->StartTime = now.AddDays(-startedDaysAgo);
        instance->EndTime = instance->StartTime.AddDays(7);
        for (int day = 0; day < 7; ++day) {
            const auto& state = instance->DailyRewardStates.emplace_back(std::make_shared<CalendarRewardStateData>());
            state->Index = day;
            state->ClaimDate = instance->StartTime.AddDays(day);
        }
        for (const int day : claimed) instance->DailyRewardStates[day]->Status = CalendarRewardStatus::Claimed;
        instance->MegaReward = std::make_shared<RewardItemData>(RewardType::Hoverboard, prize, 1);
        return instance;
    };
    // Runs the same join with either side as the earlier one. With the device first, it began two
    // days ago and claimed days 0 and 2, while the copy began yesterday and claimed day 1: the
    // result takes the earlier start and its prize, and holds the claims of both.
    for (const bool isDeviceFirst : {true, false}) {
        SCOPED_TRACE(isDeviceFirst);
        device.Calendar().CalendarInstances["firstWeek"] = calendar(isDeviceFirst ? 2 : 1, "melon", {0, 2});
        server.Calendar().CalendarInstances["firstWeek"] = calendar(isDeviceFirst ? 1 : 2, "springtail", {1});
        Merge();
        const CalendarPtr joined = device.Calendar().GetById("firstWeek");
        EXPECT_EQ(joined->StartTime, now.AddDays(-2));
        EXPECT_EQ(joined->MegaReward->ID, isDeviceFirst ? "melon" : "springtail") << "The first start's prize";
        EXPECT_EQ(joined->TotalRegularRewardsClaimed(), 3) << "Every day that either claimed";
        EXPECT_EQ(joined->DailyRewardStates[3]->Status, CalendarRewardStatus::Locked);
    }
}

TEST_F(MergeTest, ATimeAfterTheClockIsHeldToTheClock) {
    using Field = DateTime& (*)(ProfileModel&);
    // Each entry yields a reference to one field of whatever profile it is given, so the loop can
    // both set and read it. The lambdas spell out their return type because a deduced one would be
    // a plain DateTime, and the lambda would then not convert to Field.
    const std::pair<const char*, Field> times[] = {
        {"free box", [](ProfileModel& p) -> DateTime& { return p.Shop().LastCollectedFreeLootboxTime; }},
        {"offline earnings",
         [](ProfileModel& p) -> DateTime& { return p.RewardedPopups().LastTimeOfflineEarningsGiven; }},
        {"try-an-item reset", [](ProfileModel& p) -> DateTime& { return p.RewardedPopups().LastTryItemReset; }},
        {"daily login", [](ProfileModel& p) -> DateTime& { return p.Stats().LastStoredDailyLogin; }},
        {"last popup", [](ProfileModel& p) -> DateTime& { return p.UISeen().LastSeenPopupTime; }},
        {"update screen", [](ProfileModel& p) -> DateTime& { return p.UISeen().UpdateAppViewLastSeen; }},
        {"popup type",
         [](ProfileModel& p) -> DateTime& { return p.UISeen().PopupSeenInfo[PopupType::Promotions].LastSeenTime; }},
        {"tooltip", [](ProfileModel& p) -> DateTime& { return p.UISeen().LastSeenTooltipIds["coins"]; }},
        {"revives", [](ProfileModel& p) -> DateTime& { return p.AdPlacement().MultipleReviveTimestamp; }},
    };
    const DateTime own = now.AddDays(-2);
    // A copy's time that lies ahead becomes now, whether it is ahead by three hours or by
    // thousands of years. A time from yesterday is possible and newer than the device's own, so it
    // is taken as it is. Equal times stay.
    const std::pair<DateTime, DateTime> cases[] = {
        {DateTime(9999, 12, 31), now}, {now.AddHours(3), now}, {now.AddDays(-1), now.AddDays(-1)}, {own, own}};
    for (const auto& [name, field] : times) {
        SCOPED_TRACE(name);
        for (const auto& [theirs, merged] : cases) {
            // The field is set back for each case, as the merge before may have moved it to now,
            // and yesterday's time would then lose for the wrong reason.
            field(device) = own;
            field(server) = theirs;
            Merge();
            EXPECT_EQ(field(device).Ticks(), merged.Ticks());
        }
    }

    server.Shop().ResolvedPromotions["coin_sale"].OfferTime = DateTime(9999, 12, 31);
    // The two times of a seen promotion may rightly lie ahead, so they are not held to the clock.
    // An entry that names the coming days and weeks is kept, and one that names the year 9999 is
    // dropped whole.
    server.UISeen().PromotionsSeenInfo["coin_sale"] = {.NextShowTime = DateTime(9999, 1, 1),
                                                       .RemoveAtTime = DateTime(9999, 1, 1)};
    server.UISeen().PromotionsSeenInfo["daily_deal"] = {.NextShowTime = now.AddDays(3),
                                                        .RemoveAtTime = now.AddDays(14)};
    Merge();
    EXPECT_EQ(device.Shop().ResolvedPromotions.at("coin_sale").OfferTime, now);
    EXPECT_THAT(device.UISeen().PromotionsSeenInfo.Keys(), ElementsAre("daily_deal"));
}

TEST_F(MergeTest, NoCountPassesTheLimitOfIntNorARecordWhatARunCanScore) {
    constexpr int most = std::numeric_limits<int>::max();
    device.Stats().Highscore = 7000;
    // An impossible record is ignored and not lowered to some limit, so the device keeps its 7000.
    // Counts may come in as high as int reaches, and the adding after the merge must then stop
    // there, since one step further would overflow.
    server.Stats().Highscore = std::numeric_limits<int64_t>::max();
    server.Stats().NumSessions = most;
    server.Stats().TotalRuns = most;
    server.UISeen().PopupSeenInfo[PopupType::Promotions] = {
        .LastSeenTime = now, .TotalTimesSeen = most, .DailyTimesSeen = most};
    // Merge pins the slot of the weekly gift to 5. A claim from a later week than that is refused
    // and leaves the device's 0, while a claim of week 5 itself is accepted further down.
    server.Shop().LastWeekFacebookGiftWasCollected = most;
    Merge();

    EXPECT_EQ(device.Stats().Highscore, 7000);
    EXPECT_EQ(device.Shop().LastWeekFacebookGiftWasCollected, 0) << "The weekly gift's slot is at its fifth week";
    device.Stats().AddSession();
    device.Stats().AddTotalRuns(1);
    PopupSeenInfo& seen = device.UISeen().PopupSeenInfo.at(PopupType::Promotions);
    seen.SetSeenAt(now);
    EXPECT_EQ(device.Stats().NumSessions, most);
    EXPECT_EQ(device.Stats().CurrentRun(), most);
    EXPECT_EQ(seen.TotalTimesSeen, most);
    EXPECT_EQ(seen.DailyTimesSeen, most);

    // Values that play can reach must still pass, which shows that the refusals above were due to
    // the numbers and not to the fields.
    server.Stats().Highscore = 9000;
    server.Shop().LastWeekFacebookGiftWasCollected = 5;
    Merge();
    EXPECT_EQ(device.Stats().Highscore, 9000);
    EXPECT_EQ(device.Shop().LastWeekFacebookGiftWasCollected, 5);
}

TEST_F(MergeTest, AdViewsCountOnlyUnderThePlacementsOfTheGameData) {
    // The device's day is once the same as the copy's and once the day before, so the filter is
    // checked both where the views of one day meet and where the copy's day is the newer one.
    for (const int daysBehind : {0, 1}) {
        SCOPED_TRACE(fmt::format("the device's day {} behind", daysBehind));
        device.AdPlacement().AdPlacementsDailyViews = {};
        device.AdPlacement().AdPlacementsDailyViews.LastCapReset = now.AddDays(-daysBehind);
        AdPlacementsViews& theirs = server.AdPlacement().AdPlacementsDailyViews;
        theirs.LastCapReset = now;
        theirs.AdsShown = {{"dailyVideo", 3}};
        for (int made = 0; made < 50; ++made) theirs.AdsShown[fmt::format("made_up_{}", made)] = 1;
        Merge();
        EXPECT_THAT(device.AdPlacement().AdPlacementsDailyViews.AdsShown.Keys(), ElementsAre("dailyVideo"));

        // A count that one more view would take past the limit of int came from no play.
        theirs.AdsShown["dailyVideo"] = std::numeric_limits<int>::max();
        // The revive count comes with the current time, so nothing but its size speaks against it.
        server.AdPlacement().MultipleReviveTimestamp = now;
        server.AdPlacement().MultipleReviveCount = std::numeric_limits<int>::max();
        Merge();
        EXPECT_EQ(device.AdPlacement().AdPlacementsDailyViews.GetAdsShown("dailyVideo"), 3);
        EXPECT_EQ(device.AdPlacement().MultipleReviveCount, 0);
        // Put back, so that the second pass starts without the spoiled count.
        server.AdPlacement().MultipleReviveTimestamp = {};
        server.AdPlacement().MultipleReviveCount = 0;
    }
}

TEST_F(MergeTest, AnUnfinishedTutorialAndAnAgeOrATuneThatTheGameCannotGiveTakeNothing) {
    const DateTime completed = now.AddDays(-3);
    // Neither copy may move the device's own completion of three days ago: in the first the
    // tutorial is unfinished, and the second claims that it will be completed tomorrow. The date
    // in the first pair is not used, since that tutorial is not marked at all.
    const std::pair<bool, DateTime> tutorials[] = {{false, DateTime::MinValue()}, {true, now.AddDays(1)}};
    for (const auto& [isCompleted, time] : tutorials) {
        device.Tutorial().MarkTutorialAsCompleted(completed);
        server.Tutorial() = TutorialModel();
        if (isCompleted) server.Tutorial().MarkTutorialAsCompleted(time);
        Merge();
        EXPECT_EQ(device.Tutorial().GetTutorialStartTime(), completed);
    }
    // Of two completions that are both possible the earlier one holds, so five days ago replaces
    // three.
    server.Tutorial().MarkTutorialAsCompleted(now.AddDays(-5));
    Merge();
    EXPECT_EQ(device.Tutorial().GetTutorialStartTime(), now.AddDays(-5));

    // The copy's registration is eight days older than the device's, so only the impossible age or
    // consent keeps its declaration out. With a valid age of 12 and a valid consent the same copy
    // wins further down.
    device.DataConsent().Age = 30;
    device.DataConsent().RegistrationDate = now.AddDays(-1);
    server.DataConsent().RegistrationDate = now.AddDays(-9);
    const std::pair<int, ConsentStatus> declarations[] = {
        {std::numeric_limits<int>::max(), ConsentStatus::Given}, {-5, ConsentStatus::Given}, {12, ConsentStatus(7)}};
    for (const auto& [age, consent] : declarations) {
        server.DataConsent().Age = age;
        server.DataConsent().Consent = consent;
        Merge();
        EXPECT_EQ(device.DataConsent().Age, 30) << age;
    }
    server.DataConsent().Age = 12;
    server.DataConsent().Consent = ConsentStatus::Given;
    Merge();
    EXPECT_EQ(device.DataConsent().Age, 12);

    // The tune that the game cannot give is offered both before and after the good one. After the
    // loop alone a merge that took whatever came last would pass as well; the final merge rules
    // that out.
    for (const char* tune : {"music/u0", "music/berlin"}) {
        server.Settings().SelectedMusic = tune;
        Merge();
    }
    EXPECT_EQ(device.Settings().SelectedMusic, "music/berlin");
    server.Settings().SelectedMusic = "music/u0";
    Merge();
    EXPECT_EQ(device.Settings().SelectedMusic, "music/berlin");
}

TEST_F(MergeTest, ListsKeepWhatTheGameKnowsOnceAndBadgesOnlyTheirOlderState) {
    const auto state = [](std::string type, int progress, int tier) {
        auto made = std::make_shared<AchievementState>();
        made->Type = std::move(type);
        made->Progress = progress;
        made->Tier = tier;
        return made;
    };
    const auto badge = [](std::string path, DateTime created, std::string seenPath) {
        auto made = std::make_shared<InGameNotificationInstance>();
        made->Path = std::move(path);
        made->Type = UINotificationType::Generic;
        made->CreationTime = created;
        made->SeenPath = std::move(seenPath);
        return made;
    };
    // The device has one achievement and one badge not seen yet, against 100,000 entries in each
    // of the copy's lists. A join that searched a whole list for each entry would need billions of
    // steps here.
    device.Achievements().Achievements = {state("OwnBoards", 1, 0)};
    device.InGameNotifications().CurrentNotifications = {badge("calendar.reward", now, "")};
    for (int i = 0; i < 100'000; ++i) {
        server.Achievements().Achievements.push_back(state(fmt::format("Unknown{}", i), i, 1));
        server.Trophies().TrophiesEarned.push_back(fmt::format("trophy{}", i));
        server.InGameNotifications().CurrentNotifications.push_back(badge(fmt::format("main.unknown{}", i), now, ""));
        // Only three different ids come out of i % 3, so the 100,000 entries must shrink to
        // popup0, popup1 and popup2.
        server.UISeen().FTUEPopupsSeen.push_back(fmt::format("popup{}", i % 3));
        server.Shop().SocialMediaRewardsClaimed.push_back(fmt::format("free_social_media_{}", i));
        UISeenModel& seen = server.UISeen();
        seen.LocalMailsSeen[fmt::format("mail{}", i)] = true;
        seen.ChallengesSeen.push_back(fmt::format("rules{}", i));
        seen.LastSeenTooltipIds[fmt::format("tooltip{}", i)] = now.AddDays(-1);
        seen.PromotionsSeenInfo[fmt::format("promotion{}", i)] = {now, now.AddDays(1)};
        server.Shop().ResolvedPromotions[fmt::format("promotion{}", i)] = {.OfferTime = now.AddDays(-1)};
    }
    // The snapshot below is given no known ids for these popups, so the following names must fall
    // by their form: three of a megabyte each and one with path steps in it.
    for (const char letter : {'a', 'b', 'c'}) server.UISeen().FTUEPopupsSeen.emplace_back(1 << 20, letter);
    server.UISeen().FTUEPopupsSeen.emplace_back("ftue/../../welcome");
    server.UISeen().LocalMailsSeen["welcome"] = true;
    server.UISeen().ChallengesSeen.insert(server.UISeen().ChallengesSeen.end(), {"bestRun", "bestRun"});
    server.UISeen().PromotionsSeenInfo["coin_sale"] = {now, now.AddDays(1)};
    server.Shop().ResolvedPromotions["coin_sale"] = {.OfferTime = now.AddDays(-1)};
    server.Shop().SocialMediaRewardsClaimed.insert(server.Shop().SocialMediaRewardsClaimed.end(),
                                                   {"free_social_media_discord", "free_social_media_discord"});
    // The progress of 5 beats the device's 1, and the tier of 9 is held to 4. PickupKeys then
    // comes twice, with progress 3 in tier 1 and progress 8 in tier 0, and must become a single
    // entry with a progress of 8.
    server.Achievements().Achievements.push_back(state("OwnBoards", 5, 9));
    server.Achievements().Achievements.push_back(state("PickupKeys", 3, 1));
    server.Achievements().Achievements.push_back(state("PickupKeys", 8, 0));
    server.Trophies().TrophiesEarned.insert(server.Trophies().TrophiesEarned.end(), {"comet", "comet"});
    // This is the device's own badge, but older and already seen. The device must end up with one
    // badge, and that one seen, while the copy's badges that the device does not have are not
    // added.
    server.InGameNotifications().CurrentNotifications.push_back(
        badge("calendar.reward", now.AddDays(-1), "calendar.reward"));
    // The snapshot is made by hand with one or two known ids of each kind, so that the checks can
    // name exactly what remains. Members that are left out keep their defaults.
    MergeProfiles(device, server,
                  {.DateTime = now,
                   .AchievementTypes = {"OwnBoards", "PickupKeys"},
                   .TrophyIds = {"comet"},
                   .LocalMailIds = {"welcome"},
                   .ChallengeRuleSets = {"bestRun"},
                   .PromotionIds = {"coin_sale"}});

    const auto& achievements = device.Achievements().Achievements;
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0]->Progress, 5);
    EXPECT_EQ(achievements[0]->Tier, 4) << "There is no tier beyond the fourth";
    EXPECT_EQ(achievements[1]->Type, "PickupKeys");
    EXPECT_EQ(achievements[1]->Progress, 8);
    EXPECT_THAT(device.Trophies().TrophiesEarned, ElementsAre("comet"));
    ASSERT_EQ(device.InGameNotifications().CurrentNotifications.size(), 1u);
    EXPECT_TRUE(device.InGameNotifications().CurrentNotifications[0]->Seen());
    EXPECT_THAT(device.UISeen().FTUEPopupsSeen, ElementsAre("popup0", "popup1", "popup2"));
    EXPECT_THAT(device.Shop().SocialMediaRewardsClaimed, ElementsAre("free_social_media_discord"));
    const UISeenModel& seen = device.UISeen();
    EXPECT_THAT(seen.LocalMailsSeen.Keys(), ElementsAre("welcome"));
    EXPECT_THAT(seen.ChallengesSeen, ElementsAre("bestRun"));
    EXPECT_THAT(seen.PromotionsSeenInfo.Keys(), ElementsAre("coin_sale"));
    EXPECT_THAT(device.Shop().ResolvedPromotions.Keys(), ElementsAre("coin_sale"));
    EXPECT_EQ(seen.LastSeenTooltipIds.size(), 64u) << "The prompts name a few dozen tooltips at most";

    // The game's own snapshot knows the ids that its data ships, wherever they are defined.
    const MergeGameSnapshot shipped = ProfileManager::TakeMergeSnapshot();
    const std::pair<const std::unordered_set<std::string>*, const char*> ids[] = {
        {&shipped.LocalMailIds, "welcome"},    {&shipped.LocalMailIds, "regular"},
        {&shipped.ChallengeRuleSets, "coins"}, {&shipped.ChallengeRuleSets, "snowfall"},
        {&shipped.PromotionIds, "coin_sale"},  {&shipped.PromotionIds, "daily_deal"},
    };
    for (const auto& [known, id] : ids) EXPECT_TRUE(known->contains(id)) << id;
}

/// Two devices of one player, each with its own profile, that exchange copies as the server would pass them on.
class TwoDevicesTest : public MergeTest {
protected:
    /// The copy that a device uploads: its own tallies are kept first, as before every write to the server.
    ProfilePtr Upload(ProfileModel& device) {
        // Keeping comes before the data is written, so that the copy holds everything played until
        // now, and Sent follows once the copy exists. The copy is read back from the written data
        // into a profile of its own, so later play on the device does not change it, and a test
        // may hold it back and merge it late.
        SharedCounts::Keep(device, ProfileManager::SummedAchievementTypes());
        SharedCounts::Send(device);
        ProfilePtr copy = remote.GenerateRemoteProfile(2, remote.GenerateRemoteData(device));
        EXPECT_TRUE(copy);
        SharedCounts::Sent(device);
        return copy;
    }

    /// Balances that a device reaches, one after another, each in a launch of its own.
    using Play = std::vector<std::pair<CurrencyType, int>>;

    /// A first start's gifts, where the counts begin, and the start-up that it counts, as every launch does.
    static void StartWithGifts(ProfileModel& device) {
        for (const CurrencyType type : {CurrencyType::Keys, CurrencyType::Hoverboards}) {
            device.Wallet().AddCurrency(type, 5, RewardOrigin::Default);
        }
        // The gifts were added before this first Keep, so they are the starting point and not
        // play. The session added after it is then the first thing that the second Keep can tally.
        SharedCounts::Keep(device, ProfileManager::SummedAchievementTypes());
        ++device.Stats().NumSessions;
        SharedCounts::Keep(device, ProfileManager::SummedAchievementTypes());
    }

    static void Reach(ProfileModel& device, const Play& balances) {
        for (const auto& [type, amount] : balances) {
            // The pairs are balances to reach and not changes. From the five gift keys, {Keys, 20}
            // and then {Keys, 3} become 15 added and 17 taken. The order within a Play therefore
            // matters, even where the last balance is the same.
            const int change = amount - device.Wallet().GetCurrency(type);
            if (change > 0) device.Wallet().AddCurrency(type, change, RewardOrigin::Default);
            if (change < 0) device.Wallet().RemoveCurrency(type, -change);
            SharedCounts::Keep(device, ProfileManager::SummedAchievementTypes());
        }
    }

    void MergeInto(ProfileModel& device, const ProfilePtr& copy) {
        // Unlike Merge above, this takes the game's snapshot unchanged, so the time is the game's
        // own and not the fixed day in June.
        MergeProfiles(device, *copy, ProfileManager::TakeMergeSnapshot());
    }

    /// What the two devices show once each has merged the other's copy, in both orders and then again.
    void SyncBoth() {
        // Both copies are taken before either merge, as when two devices sync at the same moment.
        // Merging fromB a second time must add nothing. The last merge brings B a copy that
        // already contains B's own play, which must not be counted again.
        const ProfilePtr fromA = Upload(a);
        const ProfilePtr fromB = Upload(b);
        MergeInto(a, fromB);
        MergeInto(b, fromA);
        MergeInto(a, fromB);
        MergeInto(b, Upload(a));
    }

    /// A starts with its gifts and links first; B, new, links to the same account.
    void Link() {
        // The 200 coins are added before A's first Keep, so they are what the account starts with
        // and belong to no device's tally. The totals in the tests that link first are built on
        // these 200.
        a.Wallet().AddCurrency(CurrencyType::Coins, 200, RewardOrigin::Default);
        SharedCounts::Keep(a, ProfileManager::SummedAchievementTypes());
        MergeInto(b, Upload(a));
    }

    ProfileRemoteProvider remote{CreateModelStreamers(Log::Null()), Log::Null()};
    ProfileModel a;
    ProfileModel b;
};

TEST_F(TwoDevicesTest, WhatEachDeviceEarnedAndSpentBetweenTwoSyncsIsKeptOnce) {
    const std::optional<std::string> season = ProfileManager::TakeMergeSnapshot().CurrentSeasonHuntId;
    ASSERT_TRUE(season);
    // Both devices are put into the season hunt that the snapshot calls current, so that their
    // tokens belong to the same hunt and can be added up: 5 and 3 make 8.
    a.SeasonHunt().CurrentTimeSlotId = b.SeasonHunt().CurrentTimeSlotId = *season;
    Link();
    a.SeasonHunt().AddTokens(5);
    b.SeasonHunt().AddTokens(3);
    a.Wallet().AddCurrency(CurrencyType::Coins, 2800, RewardOrigin::Default);
    a.Wallet().RemoveCurrency(CurrencyType::Coins, 150);
    b.Wallet().AddCurrency(CurrencyType::Coins, 2500, RewardOrigin::RealCurrencyPurchase);
    b.Wallet().RemoveCurrency(CurrencyType::Coins, 300);
    a.Wallet().AddToOpenedLootBoxes("mini_mystery_box");
    b.Wallet().AddToOpenedLootBoxes("mini_mystery_box");
    b.Wallet().AddToOpenedLootBoxes("mini_mystery_box");
    a.Stats().AddTotalRuns(4);
    b.Stats().AddTotalRuns(3);
    a.Stats().TotalTimeInRuns = 120.5f;
    b.Stats().TotalTimeInRuns = 40.0f;
    a.Stats().AddTotalIAPs();
    for (ProfileModel* device : {&a, &b}) {
        auto& missions = device->Achievements().Achievements.emplace_back(std::make_shared<AchievementState>());
        missions->Type = AchievementData::CompleteMissions;
        missions->Progress = device == &a ? 3 : 2;
    }

    SyncBoth();
    for (const ProfileModel* device : {&a, &b}) {
        SCOPED_TRACE(device == &a ? "A" : "B");
        // The total is 5050. A alone holds 200 + 2800 - 150 = 2850 and B alone 200 + 2500 - 300 =
        // 2400, so taking the larger balance would lose B's play, and adding the balances would
        // count the shared 200 twice.
        EXPECT_EQ(device->Wallet().GetCurrency(CurrencyType::Coins), 200 + 2800 - 150 + 2500 - 300);
        EXPECT_EQ(device->Wallet().LootBoxesOpened.at("mini_mystery_box"), 3);
        EXPECT_EQ(device->Stats().TotalRuns, 7);
        // The times are 120.5 and 40, yet 160 is expected: the half is not carried into the joined
        // total.
        EXPECT_EQ(device->Stats().TotalTimeInRuns, 160.0f);
        EXPECT_EQ(device->Stats().TotalIAPs, 1);
        EXPECT_EQ(device->Achievements().GetByType(AchievementData::CompleteMissions)->Progress, 5);
        EXPECT_EQ(device->SeasonHunt().CollectedTokens, 8);
    }

    // Play after the sync counts only once more.
    b.Stats().AddTotalRuns(1);
    SyncBoth();
    EXPECT_EQ(a.Stats().TotalRuns, 8);
    EXPECT_EQ(b.Stats().TotalRuns, 8);
    EXPECT_EQ(a.Wallet().GetCurrency(CurrencyType::Coins), 5050);
}

TEST_F(TwoDevicesTest, SpendingMoreTogetherThanWasSharedStopsAtZeroAndLaterEarningsCountInFull) {
    Link();
    a.Wallet().AddCurrency(CurrencyType::Coins, 2800, RewardOrigin::Default);
    SyncBoth();
    ASSERT_EQ(b.Wallet().GetCurrency(CurrencyType::Coins), 3000);

    // Each device can pay from the 3000 that it sees, but together they take 4500. The balance
    // stops at 0, and the 1500 too many must not be held against what comes later, or they would
    // swallow the 140 that are earned next.
    a.Wallet().RemoveCurrency(CurrencyType::Coins, 2500);
    b.Wallet().RemoveCurrency(CurrencyType::Coins, 2000);
    SyncBoth();
    EXPECT_EQ(a.Wallet().GetCurrency(CurrencyType::Coins), 0);
    EXPECT_EQ(b.Wallet().GetCurrency(CurrencyType::Coins), 0);

    a.Wallet().AddCurrency(CurrencyType::Coins, 100, RewardOrigin::Default);
    b.Wallet().AddCurrency(CurrencyType::Coins, 40, RewardOrigin::Default);
    SyncBoth();
    EXPECT_EQ(a.Wallet().GetCurrency(CurrencyType::Coins), 140);
    EXPECT_EQ(b.Wallet().GetCurrency(CurrencyType::Coins), 140);
}

/// A's account and B, new: each began with the five keys and five boards of a first start and played as the case
/// says, A with its account on the server and B before its first link.
TEST_F(TwoDevicesTest, AFirstLinkKeepsWhatTheNewDeviceSpentOfItsGiftsSpentAndLowersNoOtherDevice) {
    using enum CurrencyType;
    using Balances = std::map<CurrencyType, int>;
    const auto balancesOf = [](const ProfileModel& device) {
        return Balances{{Coins, device.Wallet().GetCurrency(Coins)},
                        {Keys, device.Wallet().GetCurrency(Keys)},
                        {Hoverboards, device.Wallet().GetCurrency(Hoverboards)}};
    };
    // In the first row B spent three gift keys and a board, and A's 9 and 10 stay as they are: the
    // gifts of a first start count once, and what B spends of its own costs the account nothing.
    // In the fourth row B earned 15 keys and spent 17, so the 2 beyond its earnings come out of
    // its gifts. In the last it spent 4 and earned 6, and the 2 left over turn A's 9 into 11.
    const struct {
        const char* name;
        Play a, b;
        Balances joined;
        // The amount is what B's balance falls by at the link. In the second row B holds 4 keys
        // and the account 1, so 3 are gone; where the joined balance is no lower than B's, nothing
        // is listed.
        OrderedMap<std::string, int64_t> gone;  ///< On B, by the gifts' rule, when A's copy holds A's play.
    } cases[] = {
        {"B spent three keys and a board",
         {{Coins, 3328}, {Keys, 9}, {Hoverboards, 10}},
         {{Coins, 81}, {Keys, 2}, {Hoverboards, 4}},
         {{Coins, 3409}, {Keys, 9}, {Hoverboards, 10}},
         {}},
        {"B spent one key, A four", {{Keys, 1}}, {{Keys, 4}}, {{Coins, 0}, {Keys, 1}, {Hoverboards, 5}}, {{"Keys", 3}}},
        {"A spent them all",
         {{Keys, 0}, {Hoverboards, 0}},
         {},
         {{Coins, 0}, {Keys, 0}, {Hoverboards, 0}},
         {{"Keys", 5}, {"Hoverboards", 5}}},
        {"B earned keys and spent more",
         {{Keys, 9}},
         {{Keys, 20}, {Keys, 3}},
         {{Coins, 0}, {Keys, 9}, {Hoverboards, 5}},
         {}},
        {"B earned more keys than it spent",
         {{Keys, 9}},
         {{Keys, 1}, {Keys, 7}},
         {{Coins, 0}, {Keys, 11}, {Hoverboards, 5}},
         {}},
    };
    for (const auto& test : cases) {
        // In the stale case B links with a copy from before A's play and cannot know what A spent,
        // yet the balances have to end the same. What is gone depends on what the copy held, so it
        // is compared in the other case alone.
        for (const bool isStale : {false, true}) {
            for (const bool isAFirst : {false, true}) {
                SCOPED_TRACE(std::string(test.name) + (isStale ? ", A plays after B's link" : "") +
                             (isAFirst ? ", A merges first" : ", B merges first"));
                ProfileModel deviceA;
                ProfileModel deviceB;
                for (ProfileModel* device : {&deviceA, &deviceB}) StartWithGifts(*device);
                const ProfilePtr account = Upload(deviceA);
                if (!isStale) Reach(deviceA, test.a);
                Reach(deviceB, test.b);
                MergeInto(deviceB, isStale ? account : Upload(deviceA));
                if (!isStale) EXPECT_EQ(deviceB.CloudSync().GiftsGone, test.gone);
                EXPECT_TRUE(deviceB.CloudSync().Gifts.empty()) << "The gifts' rule holds once";
                if (isStale) Reach(deviceA, test.a);
                // Notes what A holds before it learns of B's link, which may raise A's balances
                // but must not lower them.
                const Balances onA = balancesOf(deviceA);
                // This copy is taken before B merges again. Even when B goes first, A therefore
                // receives B's state from right after the link, which is the older one.
                const ProfilePtr fromB = Upload(deviceB);
                if (!isAFirst) MergeInto(deviceB, Upload(deviceA));
                MergeInto(deviceA, fromB);
                for (const auto& [type, amount] : onA) {
                    EXPECT_GE(deviceA.Wallet().GetCurrency(type), amount) << EnumName(type);
                }
                // Each merge here takes a copy made at that moment. Two rounds carry the last
                // result of either device to the other and back, after which both must show the
                // same.
                for (int round = 0; round < 2; ++round) {
                    MergeInto(deviceA, Upload(deviceB));
                    MergeInto(deviceB, Upload(deviceA));
                }
                EXPECT_EQ(balancesOf(deviceA), test.joined);
                EXPECT_EQ(balancesOf(deviceB), test.joined);
                EXPECT_TRUE(deviceA.CloudSync().GiftsGone.empty());
            }
        }
    }

    // A device whose account is its own alone: a copy in which a made-up device took keys and boards lowers them, and
    // that is no rule of the gifts.
    StartWithGifts(a);
    const ProfilePtr hostile = Upload(a);
    for (const char* key : {"wallet/Keys", "wallet/Hoverboards"}) {
        // Kept lies beyond the copy's clock, so the entry is later than all that the copy knows.
        // It takes 3 of the 5 that the device began with, which leaves 2.
        hostile->CloudSync().Counts[key].Devices["made up"] = {.Taken = 3, .Kept = hostile->CloudSync().Clock + 1};
    }
    MergeInto(a, hostile);
    EXPECT_EQ(a.Wallet().GetCurrency(Keys), 2);
    EXPECT_TRUE(a.CloudSync().GiftsGone.empty());
}

TEST_F(TwoDevicesTest, TwoAccountsJoinedKeepWhatTheJoiningOneSpentOfItsGiftsSpentAndLowerNoDeviceOfTheOther) {
    using enum CurrencyType;
    // The joining device's gifts give way to those of the other account. In the second row B falls
    // from 3 keys to A's 1. In the third A holds its five and 7 earned ones and joins B's 3: both
    // end with 3 + 7 = 10, and A has lost 2 of its 12.
    const struct {
        const char* name;
        int keysA, keysB;  ///< What each account's device holds, each from its own five.
        bool doesAJoin;    ///< A links a provider that B holds; else the other way round.
        int joined;
        OrderedMap<std::string, int64_t> gone;  ///< On the joining device, by the gifts' rule.
    } cases[] = {
        {"A spent four keys, B two; A joins", 1, 3, true, 3, {}},
        {"A spent four keys, B two; B joins", 1, 3, false, 1, {{"Keys", 2}}},
        {"A earned seven keys; A joins", 12, 3, true, 10, {{"Keys", 2}}},
        {"A spent them all; B joins", 0, 5, false, 0, {{"Keys", 5}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ProfileModel deviceA;
        ProfileModel deviceB;
        for (ProfileModel* device : {&deviceA, &deviceB}) {
            StartWithGifts(*device);
            Upload(*device);  // each its account's first device
        }
        Reach(deviceA, {{Keys, test.keysA}});
        Reach(deviceB, {{Keys, test.keysB}});
        // Which device joins decides whose gifts count. The account that JoinsAccountOf names
        // below is the one that the joining device leaves and not the one that it moves onto.
        ProfileModel& joining = test.doesAJoin ? deviceA : deviceB;
        ProfileModel& other = test.doesAJoin ? deviceB : deviceA;
        const int otherHeld = other.Wallet().GetCurrency(Keys);
        // As the link that moves it onto the other account says.
        joining.CloudSync().JoinsAccountOf = test.doesAJoin ? "account A" : "account B";
        MergeInto(joining, Upload(other));
        EXPECT_EQ(joining.CloudSync().GiftsGone, test.gone);
        for (int round = 0; round < 2; ++round) {
            MergeInto(other, Upload(joining));
            MergeInto(joining, Upload(other));
        }
        EXPECT_EQ(joining.Wallet().GetCurrency(Keys), test.joined);
        EXPECT_EQ(other.Wallet().GetCurrency(Keys), test.joined);
        EXPECT_GE(test.joined, otherHeld) << "No device of the account joined falls";
        EXPECT_TRUE(other.CloudSync().GiftsGone.empty());
        // Neither account used a board, so two times five gift boards make five and not ten.
        EXPECT_EQ(joining.Wallet().GetCurrency(Hoverboards), 5);
    }
}

TEST_F(TwoDevicesTest, AccountsJoinedDeviceByDeviceKeepWhatEachSpentOfItsGiftsOnItsSideWhateverIsPlayedBetween) {
    using enum CurrencyType;
    const auto boardsOf = [](const ProfileModel& device) { return device.Wallet().GetCurrency(Hoverboards); };
    // Crowded: between the two moves, more installations link the player's account than its identity keeps former
    // accounts of, each with an account of its own that sorts before the other account's.
    for (const auto [ridesBeforeFirstMoves, isCrowded] :
         {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(ridesBeforeFirstMoves ? "the second rides before the first moves" : "and after");
        SCOPED_TRACE(isCrowded ? "installations crowd out the other account" : "no other installation");
        // The player's account, whose first device holds its five boards.
        ProfileModel first;
        StartWithGifts(first);
        ProfilePtr account = Upload(first);
        std::vector<std::unique_ptr<ProfileModel>> devices;
        // The boards that the player's account has left. Its own first device rides one in each of
        // the two passes, so three remain at the end. The rides of the other devices are paid from
        // the gifts of the accounts they come from and must not show here.
        int held = 5;
        // A second account and then a third: each a first device that rides one of its own five boards and a second
        // that meets it and rides another, each moving onto the player's account on its own, with the account's
        // first device riding a board of the account's between.
        for (const char* other : {"second-account", "third-account"}) {
            SCOPED_TRACE(other);
            ProfileModel& f = *devices.emplace_back(std::make_unique<ProfileModel>());
            // The devices are held by pointer, so f stays valid when adding g makes the vector
            // move its elements.
            ProfileModel& g = *devices.emplace_back(std::make_unique<ProfileModel>());
            StartWithGifts(f);
            Upload(f);
            Reach(f, {{Hoverboards, 4}, {Coins, 30}});
            ProfilePtr itsAccount = Upload(f);
            StartWithGifts(g);
            MergeInto(g, itsAccount);
            ASSERT_EQ(boardsOf(g), 4);
            if (ridesBeforeFirstMoves) Reach(g, {{Hoverboards, 3}});
            // With ridesBeforeFirstMoves, g's ride reaches f here and goes along when f moves.
            // Otherwise g rides only after f has left, and the ride arrives with g's own move.
            MergeInto(f, Upload(g));
            // As the link that moves a device onto the player's account says.
            const auto moves = [&](ProfileModel& device) {
                // The variable account is both input and output: the device joins the latest copy
                // of the player's account and then puts its own in that place. The order of the
                // moves is therefore the order in which the account learns of the devices.
                device.Identity().AddFormerUserId(other);
                device.CloudSync().JoinsAccountOf = other;
                MergeInto(device, account);
                account = Upload(device);
            };
            moves(f);
            EXPECT_EQ(boardsOf(f), held);
            MergeInto(first, account);
            // Adds one name more than the identity keeps, each of which sorts before the other
            // account's, as 0 comes before the letters. That pushes the other account out of the
            // list, as the check after the loop confirms, and g's move must then work without
            // finding the name there.
            for (size_t installation = 0; isCrowded && installation <= IdentityModel::MostFormerUserIds;
                 ++installation) {
                first.Identity().AddFormerUserId(fmt::format("0-installation-{:02}", installation));
            }
            ASSERT_NE(first.Identity().IsFormerUserId(other), isCrowded);
            Reach(first, {{Hoverboards, --held}});
            account = Upload(first);
            if (!ridesBeforeFirstMoves) Reach(g, {{Hoverboards, 3}});
            moves(g);
            // By now g knows of two rides, f's and its own, both paid by the account that it
            // leaves. Its move must show the balance that the first device left, with neither ride
            // taken off.
            EXPECT_EQ(boardsOf(g), held);
        }
        // The first round spreads what a device still lacks, and the second one checks. The 60
        // coins are the 30 that were earned in each of the two other accounts: earnings are added
        // up, while the gifts are not.
        for (int round = 0; round < 2; ++round) {
            for (ProfileModel* device :
                 {&first, devices[0].get(), devices[1].get(), devices[2].get(), devices[3].get()}) {
                MergeInto(*device, account);
                account = Upload(*device);
                if (round == 0) continue;
                EXPECT_EQ(boardsOf(*device), 3);
                EXPECT_EQ(device->Wallet().GetCurrency(Coins), 60) << "What the other accounts earned counts";
            }
        }
    }
}

TEST_F(TwoDevicesTest, NamesThatHoldNothingTakeNoPlaceAndNoCopyNamesDevicesWithoutEnd) {
    Link();
    // B has earned nothing of its own, so its copy brings only what is put in here: a thousand
    // empty tallies, one with negative amounts and one under a name of 201 characters. None of
    // them may change A's 200 coins or take a place in its count.
    const ProfilePtr hostile = Upload(b);
    SharedCount& coins = hostile->CloudSync().Counts["wallet/Coins"];
    for (int device = 0; device < 1000; ++device) coins.Devices["empty" + std::to_string(device)] = {};
    coins.Devices["x"] = {.Added = -5, .Taken = -5};
    coins.Devices[std::string(201, 'x')] = {.Added = 5};
    MergeInto(a, hostile);
    // This device starts from A's 200, earns 500 and so brings A to 700. Its name is then the only
    // one in the count, because A's 200 were there before A's counts began.
    ProfileModel c;
    MergeInto(c, Upload(a));
    c.Wallet().AddCurrency(CurrencyType::Coins, 500, RewardOrigin::Default);
    MergeInto(a, Upload(c));
    EXPECT_EQ(a.Wallet().GetCurrency(CurrencyType::Coins), 700);
    EXPECT_EQ(a.CloudSync().Counts.at("wallet/Coins").Devices.size(), 1u) << "The new device's alone";

    // A copy that names as many devices as a count keeps is read whole, and a join beyond them keeps the first in the
    // order of their names, whatever order the copies list them in and came in; one that names more is refused whole.
    const std::string ownName = a.CloudSync().DeviceId;
    const std::string knownName = c.CloudSync().DeviceId;
    constexpr int madeUp = static_cast<int>(DeviceNames::Most);
    const ProfilePtr crowded = Upload(b);
    ASSERT_TRUE(crowded->CloudSync().Counts["wallet/Coins"].Devices.empty());
    for (int device = 0; device < madeUp; ++device) {
        crowded->CloudSync().Counts["wallet/Coins"].Devices[fmt::format("zz{:04}", device)] = {.Added = 1};
    }
    // These 5 coins give A a tally of its own. The count now holds two real names, A's and that of
    // the device above, and stands at 705.
    a.Wallet().AddCurrency(CurrencyType::Coins, 5, RewardOrigin::Default);
    ProfileModel reversed;
    MergeInto(reversed, Upload(a));
    const ProfilePtr backwards = Upload(b);
    for (int device = madeUp - 1; device >= 0; --device) {
        backwards->CloudSync().Counts["wallet/Coins"].Devices[fmt::format("zz{:04}", device)] = {.Added = 1};
    }
    // Holds one name more than the limit allows. If the names that fit were read all the same, A's
    // balance would rise; it has to stay at 705.
    const ProfilePtr beyond = Upload(b);
    beyond->CloudSync().Counts["wallet/Coins"].Devices = crowded->CloudSync().Counts["wallet/Coins"].Devices;
    beyond->CloudSync().Counts["wallet/Coins"].Devices["zz9999"] = {.Added = 1};
    MergeInto(a, beyond);
    EXPECT_EQ(a.Wallet().GetCurrency(CurrencyType::Coins), 705) << "One name beyond";
    MergeInto(a, crowded);
    MergeInto(reversed, backwards);
    const size_t most = DeviceNames::Most;
    const auto& ours = a.CloudSync().Counts.at("wallet/Coins").Devices;
    EXPECT_EQ(ours.size(), most);
    EXPECT_TRUE(ours.contains(ownName) && ours.contains(knownName));
    EXPECT_TRUE(ours.contains("zz0000") && !ours.contains(fmt::format("zz{:04}", madeUp - 2)));
    // The two real names sort before the zz ones and keep their places. That leaves room for two
    // names fewer than the copy lists, so zz0000 is in and the last two are out, and each name
    // that is in adds one coin.
    const int read = static_cast<int>(most) - 2;
    EXPECT_EQ(a.Wallet().GetCurrency(CurrencyType::Coins), 705 + read);
    EXPECT_EQ(reversed.Wallet().GetCurrency(CurrencyType::Coins), 705 + read);
    // Sorted before they are compared, as the two devices may hold the same names in different
    // orders.
    std::vector<std::string> names = ours.Keys(),
                             reversedNames = reversed.CloudSync().Counts.at("wallet/Coins").Devices.Keys();
    std::ranges::sort(names);
    std::ranges::sort(reversedNames);
    EXPECT_EQ(names, reversedNames);
}

TEST_F(TwoDevicesTest, EveryInstallationCountsUnderItsOwnNameForGoodHoweverManyThePlayerHad) {
    Link();
    a.Wallet().AddCurrency(CurrencyType::Coins, 100, RewardOrigin::Default);
    a.Stats().AddTotalRuns(1);
    SyncBoth();
    // Each a new installation that plays before its link and once after, and is gone.
    constexpr int installations = 300;
    for (int installation = 0; installation < installations; ++installation) {
        ProfileModel device;
        // The counts begin with this Keep, at a balance of zero. Without it the 10 coins earned
        // before the link would be taken for a starting balance and not for play.
        SharedCounts::Keep(device, ProfileManager::SummedAchievementTypes());
        device.Wallet().AddCurrency(CurrencyType::Coins, 10, RewardOrigin::Default);
        MergeInto(device, Upload(b));
        device.Wallet().AddCurrency(CurrencyType::Coins, 90, RewardOrigin::Default);
        device.Stats().AddTotalRuns(1);
        MergeInto(b, Upload(device));
    }
    // A's 200 from the link and its 100 earned since, then 10 + 90 from each of the 300
    // installations: 30,300 in all.
    int total = 200 + 100 * (installations + 1);
    EXPECT_EQ(b.Wallet().GetCurrency(CurrencyType::Coins), total);
    EXPECT_EQ(b.CloudSync().Counts.at("wallet/Coins").Devices.size(), installations + 1u) << "A's and each one's";

    // A, quiet all along, still counts under its own name: what it plays now, and what it played before it met the
    // server again, counts once, on both.
    const std::string formerName = a.CloudSync().DeviceId;
    // A plays before it meets the server again, first 9 coins and then 300, so the total goes to
    // 30,309 and 30,609. The single merge and the full sync after it both see the same play, which
    // must count once.
    for (const int played : {9, 300}) {
        a.Wallet().AddCurrency(CurrencyType::Coins, played, RewardOrigin::Default);
        a.Stats().AddTotalRuns(1);
        SharedCounts::Keep(a, ProfileManager::SummedAchievementTypes());
        MergeInto(a, Upload(b));
        SyncBoth();
        total += played;
        for (const ProfileModel* device : {&a, &b}) {
            SCOPED_TRACE(device == &a ? "A" : "B");
            EXPECT_EQ(device->Wallet().GetCurrency(CurrencyType::Coins), total);
        }
    }
    // One run of A's before the installations came, one of each of the 300, and two in the loop
    // above: 303.
    EXPECT_EQ(a.Stats().TotalRuns, installations + 3);
    EXPECT_EQ(b.Stats().TotalRuns, installations + 3);
    EXPECT_EQ(a.CloudSync().DeviceId, formerName);
}

TEST_F(TwoDevicesTest, NoClockListOrTallyOfACopyLosesPlayOrKeepsTheDevicesApart) {
    struct Tampering {
        const char* name;
        /// Changes the server's copy; `own` is the name of the device whose tally the copy may lower.
        std::function<void(ProfileModel& copy, const std::string& own)> tamper;
        int64_t madeUp;  ///< What the made-up parts add, of the coins.
    };
    const auto coinsOf = [](ProfileModel& copy) -> SharedCount& { return copy.CloudSync().Counts["wallet/Coins"]; };
    // 128 made-up names of a coin each, listed before the real ones.
    const auto namesFirst = [&](ProfileModel& copy) {
        // An OrderedMap lists its entries in the order in which they were added, so the map is
        // built anew: added to the present one, the made-up names would come last.
        OrderedMap<std::string, DeviceTally> devices;
        for (int name = 0; name < 128; ++name) devices[fmt::format("{:032x}", name)] = {.Added = 1, .Kept = 1};
        for (const auto& [name, tally] : coinsOf(copy).Devices) devices[name] = tally;
        coinsOf(copy).Devices = std::move(devices);
    };
    // The last number of each entry is the difference from the honest total of 1410 coins. A 0
    // means that the change has no effect, and a positive number stands for earnings that the copy
    // is believed to tell of.
    const Tampering tamperings[] = {
        {"the clock at its bound",
         [&](ProfileModel& copy, const std::string&) { copy.CloudSync().Clock = std::numeric_limits<int64_t>::max(); },
         0},
        {"128 made-up names before the real ones", [&](ProfileModel& copy, const std::string&) { namesFirst(copy); },
         128},
        {"128 made-up names of a coin first, with the copy's coins and its record of them raised to match",
         [&](ProfileModel& copy, const std::string&) {
             namesFirst(copy);
             coinsOf(copy).Seen += 128;
             copy.Wallet().AddCurrency(CurrencyType::Coins, 128, RewardOrigin::Default);
         },
         128},  // once, as the names: made-up earnings cannot be told from other devices' honest ones
        {"128 made-up names of a coin first, with the copy's coins raised to match and its record not",
         [&](ProfileModel& copy, const std::string&) {
             namesFirst(copy);
             // The raised balance and the 128 names speak of the same coins. They must come in
             // once, so that the total rises by 128 and not by 256.
             copy.Wallet().AddCurrency(CurrencyType::Coins, 128, RewardOrigin::Default);
         },
         128},
        {"this device's own tally lowered, kept later than its files",
         [&](ProfileModel& copy, const std::string& own) {
             // Added is left at zero here, below what the device itself has kept, and Taken is
             // raised. The two are joined each on its own: the missing earnings do not count,
             // while the 1000 taken do.
             coinsOf(copy).Devices[own] = {.Taken = 1000, .Kept = copy.CloudSync().Clock + 1000};
         },
         -1000},
        {"this device's own tally raised, kept before its files",
         [&](ProfileModel& copy, const std::string& own) {
             DeviceTally& tally = coinsOf(copy).Devices[own];
             // The device has kept 1070, of which 1030 were sent. The copy now says 1530, and the
             // larger of the two holds, so the tally rises by 460.
             tally.Added += 500;
             tally.Kept = 1;
             tally.SentAt = 0;
         },
         460},  // the 40 that it had not sent among them
        {"this device's own name left out",
         [&](ProfileModel& copy, const std::string& own) { coinsOf(copy).Devices.erase(own); }, 0},
        {"an older build's folded sum of 500",
         [&](ProfileModel& copy, const std::string&) { coinsOf(copy).Folded = DeviceTally{.Added = 500}; }, 500},
        {"a made-up name spending all that a device can in a lifetime",
         [&](ProfileModel& copy, const std::string&) {
             coinsOf(copy).Devices[std::string(32, 'f')] = {.Taken = std::numeric_limits<int>::max()};
         },
         -1350},  // given back at the first join: the first device's unsent 40 and the new one's 20 come after
        {"a made-up name spending 2^61, which no device can",
         [&](ProfileModel& copy, const std::string&) {
             // The amount lies far beyond what a balance of int can hold, so the entry is refused
             // and costs nothing, while the largest int in the entry before still counts.
             coinsOf(copy).Devices[std::string(32, 'f')] = {.Taken = int64_t{1} << 61};
         },
         0},
    };
    for (const Tampering& tampering : tamperings) {
        SCOPED_TRACE(tampering.name);
        ProfileModel first;
        ProfileModel second;
        ProfileModel quiet;
        ProfilePtr server;
        // Merges the server's copy and puts the device's own in its place. The first device finds
        // no copy yet and only uploads.
        const auto sync = [&](ProfileModel& device) {
            if (server) MergeInto(device, server);
            server = Upload(device);
        };
        // Each launched, as the counts are first kept, and then earned.
        ProfileModel late;
        // The first three amounts make the 1350 that is asserted below. The device late stays out
        // of the first syncs, so its 20 coins arrive only after the copy has been changed.
        const std::pair<ProfileModel*, int> earned[] = {{&first, 1030}, {&second, 250}, {&quiet, 70}, {&late, 20}};
        for (const auto& [device, coins] : earned) {
            SharedCounts::Keep(*device, ProfileManager::SummedAchievementTypes());
            device->Wallet().AddCurrency(CurrencyType::Coins, coins, RewardOrigin::Default);
        }
        // After the first three syncs the server has everyone's play. The quiet device came last
        // of them and already knows it all, while first and second need another turn to learn of
        // the others.
        for (ProfileModel* device : {&first, &second, &quiet, &first, &second}) sync(*device);
        ASSERT_EQ(first.Wallet().GetCurrency(CurrencyType::Coins), 1350);
        // Earned and kept on the first device, not sent yet.
        first.Wallet().AddCurrency(CurrencyType::Coins, 40, RewardOrigin::Default);
        SharedCounts::Keep(first, ProfileManager::SummedAchievementTypes());
        const std::string ownName = first.CloudSync().DeviceId;
        // Noted once the 40 coins are in the tally, so that the check further down can tell
        // whether a copy took anything of it back.
        const int64_t ownAdded = coinsOf(first).Devices.at(ownName).Added;

        tampering.tamper(*server, first.CloudSync().DeviceId);
        server->CloudSync().LastSync = "made up";
        // A new device that earned before its link, and then a round of syncs but for the quiet device.
        for (ProfileModel* device : {&second, &first, &late, &second, &first, &late}) sync(*device);
        // The 1350 from before, the 40 not sent yet and the 20 of the late device make 1410. The
        // bound at 0 is there because a balance does not go below it.
        const int expected = static_cast<int>(std::max<int64_t>(1410 + tampering.madeUp, 0));
        for (const ProfileModel* device : {&first, &second, &late}) {
            EXPECT_EQ(device->Wallet().GetCurrency(CurrencyType::Coins), expected);
        }
        EXPECT_EQ(quiet.Wallet().GetCurrency(CurrencyType::Coins), 1350) << "The quiet device has seen none of it";
        EXPECT_GE(coinsOf(first).Devices.at(ownName).Added, ownAdded)
            << "A copy lowers no part of this device's own tally";
        // The quiet device's tally stayed on the others, and it takes up what they hold.
        for (ProfileModel* device : {&quiet, &first, &second, &late}) sync(*device);
        for (const ProfileModel* device : {&first, &second, &late, &quiet}) {
            EXPECT_EQ(device->Wallet().GetCurrency(CurrencyType::Coins), expected);
        }
    }
}

TEST_F(TwoDevicesTest, ATierCollectedOnOneDeviceEndsItsProgressOnBoth) {
    Link();
    // Each device has 15 of its own, so after the sync both show 30.
    for (ProfileModel* device : {&a, &b}) {
        auto& powerUps = device->Achievements().Achievements.emplace_back(std::make_shared<AchievementState>());
        powerUps->Type = AchievementData::PickupPowerups;
        powerUps->Progress = 15;
    }
    SyncBoth();
    ASSERT_EQ(b.Achievements().GetByType(AchievementData::PickupPowerups)->Progress, 30);

    // Collecting raises the tier and starts the progress again from zero. B still holds 30 from
    // the tier before, which must not count towards the new one.
    const auto collected = a.Achievements().GetByType(AchievementData::PickupPowerups);
    ++collected->Tier;
    collected->Progress = 0;
    SyncBoth();
    for (const ProfileModel* device : {&a, &b}) {
        const auto powerUps = device->Achievements().GetByType(AchievementData::PickupPowerups);
        EXPECT_EQ(powerUps->Tier, 1) << (device == &a ? "A" : "B");
        EXPECT_EQ(powerUps->Progress, 0) << (device == &a ? "A" : "B");
    }
    // The 4 on B and the 2 on A were both made in the new tier, so they add up to 6, and nothing
    // of the earlier 30 comes back.
    b.Achievements().GetByType(AchievementData::PickupPowerups)->Progress += 4;
    a.Achievements().GetByType(AchievementData::PickupPowerups)->Progress += 2;
    SyncBoth();
    EXPECT_EQ(a.Achievements().GetByType(AchievementData::PickupPowerups)->Progress, 6);
    EXPECT_EQ(b.Achievements().GetByType(AchievementData::PickupPowerups)->Progress, 6);
}

/// The boxes that wait in the default queue, by id, in their order.
std::vector<std::string> Waiting(const ProfileModel& device) {
    std::vector<std::string> boxes;
    // TryGet gives null for a queue that is not in the map, and the list then stays empty.
    if (const auto* queue = device.Wallet().LootboxQueue.UnopenedLootBoxes.TryGet(RewardOrigin::Default)) {
        for (const PendingLootboxItem& box : *queue) boxes.push_back(box.LootboxID);
    }
    return boxes;
}

TEST_F(TwoDevicesTest, BoxesThatWaitedBeforeTheyWereNumberedAreNumberedAlikeOnBothDevices) {
    Link();
    for (ProfileModel* device : {&a, &b}) {
        // As a build that did not number boxes left them: the same boxes on both.
        device->CloudSync().Boxes = {};
        for (const char* box : {"mini_mystery_box", "mystery_box", "mystery_box"}) {
            device->Wallet().AddPendingLootBox(box, RewardOrigin::Default, false);
        }
    }
    // Keep numbers B's boxes before two of them are opened, so the openings concern numbered
    // boxes. A numbers its own later, at its upload, and must arrive at the same names; otherwise
    // the boxes that B opened would come back from A as others.
    SharedCounts::Keep(b, ProfileManager::SummedAchievementTypes());
    ASSERT_EQ(b.Wallet().DequeueLootBox(RewardOrigin::Default)->LootboxID, "mini_mystery_box");
    b.Wallet().DequeueLootBox(RewardOrigin::Default);
    a.Wallet().AddPendingLootBox("super_mystery_box", RewardOrigin::Default, false);
    SyncBoth();
    for (const ProfileModel* device : {&a, &b}) {
        EXPECT_THAT(Waiting(*device), ElementsAre("mystery_box", "super_mystery_box")) << (device == &a ? "A" : "B");
    }
}

TEST_F(TwoDevicesTest, ACopyOfABuildThatDidNotNumberBoxesGivesThoseBeyondThisDevicesOnce) {
    Link();
    a.Wallet().AddPendingLootBox("mystery_box", RewardOrigin::Default, false);
    SyncBoth();
    a.Wallet().DequeueLootBox(RewardOrigin::Default);
    const ProfilePtr older = Upload(b);
    // Turns B's copy into that of a build without numbers: no record of boxes, and a queue filled
    // by hand. Such a copy cannot tell that A has opened its mystery_box, so the one that it holds
    // is taken as waiting.
    older->CloudSync().Boxes = {};
    older->Wallet().LootboxQueue.ClearAll();
    for (const char* box : {"mini_mystery_box", "mystery_box"}) {
        older->Wallet().AddPendingLootBox(box, RewardOrigin::Default, false);
    }
    MergeInto(a, older);
    EXPECT_THAT(Waiting(a), ElementsAre("mini_mystery_box", "mystery_box")) << "Of each kind, as many as the copy has";
    // From then on they are this device's own: opened here, they do not come back from the numbered copies.
    MergeInto(b, Upload(a));
    // Opens the box at the front, which after the merge is the mini_mystery_box.
    a.Wallet().DequeueLootBox(RewardOrigin::Default);
    SyncBoth();
    EXPECT_THAT(Waiting(a), ElementsAre("mystery_box"));
    EXPECT_THAT(Waiting(b), ElementsAre("mystery_box"));
}

TEST_F(TwoDevicesTest, AProfileTakesANewNameInTheCountsOnlyOnAnotherInstallation) {
    Link();
    // Keeps the counts under the stamp of an installation and returns the name that A then goes
    // by. The Keep calls that pass no stamp, as in Upload, are what leaves A unstamped at the
    // start of this test.
    const auto keep = [&](std::string_view installation) {
        SharedCounts::Keep(a, ProfileManager::SummedAchievementTypes(), installation);
        return a.CloudSync().DeviceId;
    };
    // A profile that kept its counts under no stamp cannot tell whether it is a copy: it plays on under a new name,
    // and what it played under the old one stays counted as that name's.
    const std::string unstamped = a.CloudSync().DeviceId;
    a.Stats().AddTotalRuns(1);
    const std::string older = keep("phone a");
    EXPECT_NE(older, unstamped);
    EXPECT_EQ(a.CloudSync().Counts.at("stats/runs").Devices.at(unstamped).Added, 1);
    a.Stats().AddTotalRuns(1);
    EXPECT_EQ(keep("phone a"), older);
    a.Stats().AddTotalRuns(2);  // played before the files were copied, and not kept yet
    a.Wallet().AddPendingLootBox("mystery_box", RewardOrigin::Default, false);
    // The other stamp means that the files now lie on another phone. The two runs that were not
    // kept yet were still played under the old name, so they are booked there first, 1 + 2 = 3,
    // before the name changes.
    const std::string copied = keep("phone b");
    EXPECT_NE(copied, older);
    EXPECT_EQ(keep("phone b"), copied);
    const SharedCount& runs = a.CloudSync().Counts.at("stats/runs");
    EXPECT_EQ(runs.Devices.at(older).Added, 3) << "What was played where the files come from stays that device's";
    EXPECT_EQ(runs.Devices.at(unstamped).Added, 1);
    // One run under the first name and three under the second make 4, and renaming must not change
    // that total. The newest name has no entry, as nothing has been played under it.
    EXPECT_EQ(a.Stats().TotalRuns, runs.Total());
    EXPECT_FALSE(runs.Devices.contains(copied));
    EXPECT_EQ(a.Wallet().LootboxQueue.UnopenedLootBoxes.at(RewardOrigin::Default).back().Device, older);
    EXPECT_EQ(a.CloudSync().Boxes.Last, 0) << "The new name numbers its own boxes from the start";
}

TEST_F(TwoDevicesTest, ACopyCannotNumberBoxesAsThisDeviceNorQueueThemWithoutEnd) {
    Link();
    a.Wallet().AddPendingLootBox("mystery_box", RewardOrigin::Default, false);
    SharedCounts::Keep(a, ProfileManager::SummedAchievementTypes());
    const std::string& own = a.CloudSync().DeviceId;
    const ProfilePtr hostile = Upload(b);
    PendingLootboxes& queues = hostile->Wallet().LootboxQueue;
    // Puts a box straight into the copy's queue, past the code that numbers boxes, so that any
    // device name and number can be set.
    const auto add = [&](std::string device, int64_t number, const char* box = "super_mystery_box",
                         RewardOrigin queue = RewardOrigin::Default) {
        queues.UnopenedLootBoxes[queue].push_back({box, 0, queue, queue, std::move(device), number});
    };
    add(own, a.CloudSync().Boxes.Last + (int64_t{1} << 21));  // a number that this device is far from giving
    // The next four boxes must be refused for a negative number, a number that no play reaches, a
    // name of a thousand characters and an unknown kind of box. The one from "made-up" is well
    // formed but comes twice, and is taken once.
    add("x", -1);
    add("x", std::numeric_limits<int64_t>::max());
    add(std::string(1000, 'x'), 1);
    add("gone", 1, "no_such_box");
    for (int twice = 0; twice < 2; ++twice) add("made-up", 1, "mini_mystery_box");
    // These are more devices than a record may name, each with an entry in Seen and a box in the
    // season hunt's queue. The record and the queue must each stop at its own bound.
    for (size_t device = 0; device < DeviceNames::Most + 100; ++device) {
        hostile->CloudSync().Boxes.Seen["device" + std::to_string(device)] = 1;
        add("device" + std::to_string(device), 2, "super_mystery_box", RewardOrigin::SeasonHunt);
    }
    // The copy claims to have seen every number that A could give. Only A knows how far it has
    // counted, so its record about itself must stay at its own last number.
    hostile->CloudSync().Boxes.Seen[own] = std::numeric_limits<int64_t>::max();
    MergeInto(a, hostile);
    EXPECT_THAT(Waiting(a), ElementsAre("mini_mystery_box", "mystery_box"))
        << "One box however often a copy holds it, and this device's own, which it holds";
    EXPECT_EQ(a.Wallet().LootboxQueue.UnopenedLootBoxes.at(RewardOrigin::SeasonHunt).size(),
              KnownItems::MaxQueuedLootBoxes);
    EXPECT_LE(a.CloudSync().Boxes.Seen.size(), DeviceNames::Most);
    EXPECT_EQ(a.CloudSync().Boxes.Seen.at(own), a.CloudSync().Boxes.Last);
}

TEST_F(TwoDevicesTest, ACopyCanTellOnlyOfTheBoxesThatThisDeviceHasSent) {
    Link();
    a.Wallet().AddPendingLootBox("mystery_box", RewardOrigin::Default, false);
    MergeInto(b, Upload(a));
    // The box before this one went to the server with the upload, and this one is numbered but not
    // sent. That difference decides which of them a copy may make disappear.
    a.Wallet().AddPendingLootBox("mini_mystery_box", RewardOrigin::Default, false);
    SharedCounts::Keep(a, ProfileManager::SummedAchievementTypes());
    const std::string& own = a.CloudSync().DeviceId;
    ASSERT_EQ(a.CloudSync().Boxes.Last, 2);

    // One that says it has seen every box that this device will ever number, and holds none.
    const ProfilePtr hostile = Upload(b);
    hostile->Wallet().LootboxQueue.UnopenedLootBoxes.clear();
    // The claim of 2^40 must come down to 2, the last number that A has given. Kept as it is, it
    // would make the boxes that A numbers later pass for ones already seen.
    hostile->CloudSync().Boxes.Seen[own] = int64_t{1} << 40;
    MergeInto(a, hostile);
    EXPECT_THAT(Waiting(a), ElementsAre("mini_mystery_box"))
        << "The box that went to the server may have been opened elsewhere; the one that has not stays";
    EXPECT_EQ(a.CloudSync().Boxes.Seen.at(own), 2);
    MergeInto(b, Upload(a));
    EXPECT_THAT(Waiting(b), ElementsAre("mini_mystery_box"));
}

TEST_F(TwoDevicesTest, ADevicePutBackFromItsBackupTakesTheBoxesItSentSinceAndNumbersOnAfterThem) {
    Link();
    a.Wallet().AddPendingLootBox("mystery_box", RewardOrigin::Default, false);
    SharedCounts::Keep(a, ProfileManager::SummedAchievementTypes());
    // Reads A's stored state back without Upload, so nothing is marked as sent and the backup is A
    // as it stood: one box, numbered 1.
    const ProfilePtr backup = remote.GenerateRemoteProfile(2, remote.GenerateRemoteData(a));
    ASSERT_EQ(backup->CloudSync().Boxes.Last, 1);

    // Since the backup: two more boxes sent, and the last of them opened and sent too.
    a.Wallet().AddPendingLootBox("mini_mystery_box", RewardOrigin::Default, false);
    a.Wallet().AddPendingLootBox("super_mystery_box", RewardOrigin::Default, false);
    MergeInto(b, Upload(a));
    // The super_mystery_box has the number 3 and waits behind the other two, so it is removed by
    // its number; taking one from the front would open another box.
    std::erase_if(a.Wallet().LootboxQueue.UnopenedLootBoxes.at(RewardOrigin::Default),
                  [](const PendingLootboxItem& box) { return box.Number == 3; });
    ASSERT_THAT(Waiting(a), UnorderedElementsAre("mini_mystery_box", "mystery_box"));
    const ProfilePtr sent = Upload(a);
    MergeInto(b, sent);

    ProfileModel& restored = *backup;
    // The restored profile remembers only box 1. Counting on from there, its next box would be
    // number 2, the name of the mini_mystery_box that still waits, and the one after it number 3,
    // which B knows as opened. It must take the 3 from the copy and go on with 4.
    MergeInto(restored, sent);
    EXPECT_THAT(Waiting(restored), UnorderedElementsAre("mini_mystery_box", "mystery_box"));
    EXPECT_EQ(restored.CloudSync().Boxes.Last, 3) << "The opened box's number is not given again";
    restored.Wallet().AddPendingLootBox("super_mystery_box", RewardOrigin::Default, false);
    MergeInto(b, Upload(restored));
    MergeInto(restored, Upload(b));
    for (const ProfileModel* device : {&restored, &b}) {
        EXPECT_THAT(Waiting(*device), UnorderedElementsAre("mini_mystery_box", "mystery_box", "super_mystery_box"));
    }
}

// Numbering the copy's box after its last would overflow, which the sanitizer build catches.
TEST_F(TwoDevicesTest, ACopyWhoseLastNumberNoPlayReachesNumbersNoMoreBoxes) {
    Link();
    const ProfilePtr hostile = Upload(b);
    // A box that the copy's device has not numbered yet, which the join numbers as that device would.
    hostile->Wallet().LootboxQueue.UnopenedLootBoxes[RewardOrigin::Default].push_back(
        {"mystery_box", 0, RewardOrigin::Default, RewardOrigin::Default});
    hostile->CloudSync().Boxes.Last = std::numeric_limits<int64_t>::max();
    MergeInto(a, hostile);
    EXPECT_THAT(Waiting(a), testing::IsEmpty());
}

/// What a box is and its name among the devices, in the order in which a queue that has been merged holds them.
using BoxKey = std::tuple<int, std::string, RewardOrigin, RewardOrigin, std::string, int64_t>;
using BoxKind = std::tuple<int, std::string, RewardOrigin, RewardOrigin>;
using Queues = std::map<RewardOrigin, std::vector<BoxKey>>;

// The number alone does not name a box, since each device counts its own boxes from the start.
std::pair<std::string, int64_t> IdOf(const PendingLootboxItem& box) { return {box.Device, box.Number}; }

// Keeps the boxes in the order in which the queue holds them, so two results are equal only if
// their order agrees as well.
Queues QueuesOf(const ProfileModel& profile) {
    Queues queues;
    for (const auto& [origin, boxes] : profile.Wallet().LootboxQueue.UnopenedLootBoxes) {
        if (boxes.empty()) continue;  // as good as no queue
        std::vector<BoxKey>& keys = queues[origin];
        for (const PendingLootboxItem& box : boxes) {
            keys.emplace_back(std::tuple_cat(box.Kind(), std::tie(box.Device, box.Number)));
        }
    }
    return queues;
}

// Writes a box as id/origin/priority@device#number, to be read in the messages of a failed check.
std::string Show(const Queues& queues) {
    std::string shown;
    for (const auto& [origin, boxes] : queues) {
        shown += fmt::format("{}:", EnumName(origin));
        for (const auto& [priority, id, queue, from, device, number] : boxes) {
            shown += fmt::format(" {}/{}/{}@{}#{}", id, EnumName(from), priority, device, number);
        }
        shown += "; ";
    }
    return shown;
}

/// Plays boxes on two devices, A and B, that sync through the server in any order, and keeps beside each copy what it
/// has heard of: a box waits on a copy once its gift has reached it, and until its opening has. A box that a device
/// would open before the other device's opening of it has reached it would be opened twice, which no join can undo:
/// the play leaves such a box alone.
class BoxPlay {
public:
    // Keeps references to the streamers and the snapshot, so both must outlive the object. The
    // upload at the end gives the server a copy before the first step; Sync relies on that, as it
    // merges the server's copy without asking whether there is one.
    BoxPlay(const ModelStreamers& streamers, const MergeGameSnapshot& snapshot, uint32_t seed)
        : _streamers(streamers), _snapshot(snapshot), _random(seed) {
        for (int device : {0, 1}) {
            _devices[device] = std::make_shared<ProfileModel>();
            SharedCounts::Keep(*_devices[device], _snapshot.SummedAchievementTypes);
            // Named alike every time, so that a seed plays the same.
            _devices[device]->CloudSync().DeviceId = device == 0 ? "a" : "b";
        }
        _server = Upload(0);
        _heard[ServerCopy] = _heard[0];
    }

    /// One step of play; says what it was, or nothing when it left every copy as it was.
    std::string Step() {
        // Draws the device first and then the step, so the same seed leads to the same play. Of
        // the ten values three give a box, two open one, one keeps the counts and four sync: one
        // twice in a row, one on both devices and two once.
        const int device = static_cast<int>(_random() % 2);
        const std::string name = device == 0 ? "A" : "B";
        switch (_random() % 10) {
            case 0:
            case 1:
            case 2:
                return Give(device);
            case 3:
            case 4:
                return Open(device, _random() % 2 ? RewardOrigin::SeasonHunt : RewardOrigin::Default);
            case 5:
                // Keeping gives numbers to the boxes that wait for one, and Name has to follow so
                // that the play knows them by these numbers.
                SharedCounts::Keep(*_devices[device], _snapshot.SummedAchievementTypes);
                Name(device);
                return name + " keeps its counts";
            case 6:
                Sync(device);
                Sync(device);
                return name + " syncs twice";
            case 7:
                Sync(0);
                Sync(1);
                return "both sync";
            default:
                Sync(device);
                return name + " syncs";
        }
    }

    /// Both devices sync in turn until no copy changes; says after how many rounds, 0 when they did not settle.
    int SyncUntilSettled() {
        // Takes in the record of seen numbers beside the queues, because a copy may already hold
        // the right boxes while its record is still moving.
        const auto state = [&] {
            std::vector<std::pair<Queues, OrderedMap<std::string, int64_t>>> copies;
            for (const ProfilePtr& copy : {_devices[0], _devices[1], _server}) {
                copies.emplace_back(QueuesOf(*copy), copy->CloudSync().Boxes.Seen);
            }
            return copies;
        };
        for (int round = 1; round <= 5; ++round) {
            const auto before = state();
            Sync(0);
            Sync(1);
            // A result of 1 means that nothing was left to pass on. The round that finds no change
            // is counted too, so copies that agree after one exchange give 2.
            if (state() == before) return round;
        }
        return 0;
    }

    /// What is wrong with the copies, or nothing.
    std::string Check() const {
        std::string wrong;
        // The joins are tried only when every copy is right by itself. A wrong copy would make
        // them fail as well and hide where the fault began.
        for (int copy : {0, 1, ServerCopy}) wrong += CheckCopy(copy, copy == ServerCopy ? *_server : *_devices[copy]);
        return wrong.empty() ? CheckJoins() : wrong;
    }

    /// What is wrong once both devices have synced until nothing changed, or nothing.
    std::string CheckSettled() const {
        std::string wrong = Check();
        if (QueuesOf(*_devices[0]) != QueuesOf(*_devices[1])) {
            wrong += fmt::format("The queues differ: A {} B {}\n", Show(QueuesOf(*_devices[0])),
                                 Show(QueuesOf(*_devices[1])));
        }
        for (int device : {0, 1}) {
            // Comparing sizes is enough for the gifts, since given holds nothing but places in
            // _gifts. The openings are compared as sets.
            if (_heard[device].given.size() != _gifts.size() || _heard[device].opened != _opened) {
                wrong += fmt::format("{} has not heard of all play\n", device == 0 ? "A" : "B");
            }
        }
        return wrong;
    }

private:
    // The server's place in _heard, after the devices 0 and 1. The arrays _devices and _unnamed
    // have no third entry, so code that walks over all copies must not use this index on them.
    static constexpr int ServerCopy = 2;
    /// Few enough that no queue comes near its bound.
    static constexpr size_t MostWaiting = 12;

    /// What a copy has heard of, by the boxes' places in the order of play.
    struct Heard {
        std::set<int> given;
        std::set<int> opened;
    };

    struct Gift {
        const char* id;
        RewardOrigin origin;
        int priority;
        bool isAtFront;
    };
    // The mystery_box is there with two origins and two priorities, so the id alone does not tell
    // one kind from another. One gift is put in at the front, so that boxes do not simply wait in
    // the order in which they were given.
    static constexpr Gift Gifts[] = {
        {"mini_mystery_box", RewardOrigin::Default, 0, false},
        {"mystery_box", RewardOrigin::Calendar, 0, true},
        {"mystery_box", RewardOrigin::Run, 1, false},
        {"super_mystery_box", RewardOrigin::SeasonHunt, 0, false},
    };

    /// A profile that holds what boxes join by as `profile` holds it: the boxes, and the cloud sync model's numbers.
    /// The rest of the devices' profiles stays new.
    static ProfilePtr Copy(const ProfileModel& profile) {
        // MergeProfiles changes its first argument, so CheckJoins works on such copies and the
        // play goes on undisturbed. Whatever else the joining of boxes came to read would have to
        // be copied here too.
        auto copy = std::make_shared<ProfileModel>();
        copy->Wallet().LootboxQueue = profile.Wallet().LootboxQueue;
        copy->CloudSync().DeviceId = profile.CloudSync().DeviceId;
        copy->CloudSync().Counts = profile.CloudSync().Counts;
        copy->CloudSync().Boxes = profile.CloudSync().Boxes;
        return copy;
    }

    /// The server's copy of the device, once the device has kept its counts: its wallet and cloud sync model as the
    /// server stores them.
    ProfilePtr Upload(int device) {
        const ProfileModel& profile = *_devices[device];
        // The reference above is to this same device, so it shows what Keep and the new Sent value
        // change. Sent is set before the models are written, so the copy carries it. The models
        // pass through their stored form, so a field that is not stored is missing from the copy
        // here as well.
        SharedCounts::Keep(*_devices[device], _snapshot.SummedAchievementTypes);
        Name(device);
        _devices[device]->CloudSync().Boxes.Sent = _devices[device]->CloudSync().Boxes.Last;
        auto copy = std::make_shared<ProfileModel>();
        for (const ModelBase* model :
             std::initializer_list<const ModelBase*>{&profile.Wallet(), &profile.CloudSync()}) {
            const ModelLocalStreamer& streamer = _streamers.at(&model->GetType());
            copy->Replace(streamer.FromStoredData(streamer.GetStoredModel(*model)));
        }
        return copy;
    }

    /// The device merges the server's copy, and the server takes the device's.
    void Sync(int device) {
        // The record follows the merge step by step. The device hears of all that the server's
        // copy had heard of, and after the upload the server has heard of exactly what the device
        // has. The names are taken both after the merge and within Upload, since boxes may get
        // their numbers at either point.
        MergeProfiles(*_devices[device], *_server, _snapshot);
        _heard[device].given.insert(_heard[ServerCopy].given.begin(), _heard[ServerCopy].given.end());
        _heard[device].opened.insert(_heard[ServerCopy].opened.begin(), _heard[ServerCopy].opened.end());
        Name(device);
        _server = Upload(device);
        _heard[ServerCopy] = _heard[device];
    }

    std::string Give(int device) {
        const Gift& gift = Gifts[_random() % std::size(Gifts)];
        const RewardOrigin queue = PendingLootboxes::GetOriginQueue(gift.origin);
        // Counts what waits in this queue by the whole play, whatever a single copy knows of it,
        // so the bound still holds once each copy has heard of everything. With twelve boxes
        // waiting the step does nothing and returns an empty text.
        size_t waiting = 0;
        for (size_t box = 0; box < _gifts.size(); ++box) {
            waiting += !_opened.contains(static_cast<int>(box)) && std::get<2>(_gifts[box]) == queue;
        }
        if (waiting >= MostWaiting) return {};
        _devices[device]->Wallet().LootboxQueue.AddPendingLootBox(gift.id, gift.origin, gift.priority, gift.isAtFront);
        const int box = static_cast<int>(_gifts.size());
        // The parts stand in the order of PendingLootboxItem::Kind, with which BoxOf and Name
        // compare them. The index of the new entry is the box's place in the play, by which the
        // other records refer to it.
        _gifts.emplace_back(gift.priority, gift.id, queue, gift.origin);
        _heard[device].given.insert(box);
        _unnamed[device].push_back(box);
        return fmt::format("{} is given {}", device == 0 ? "A" : "B", Describe(box));
    }

    std::string Open(int device, RewardOrigin queue) {
        const auto* boxes = _devices[device]->Wallet().LootboxQueue.UnopenedLootBoxes.TryGet(queue);
        if (!boxes || boxes->empty()) return {};
        const std::optional<int> box = BoxOf(device, boxes->front());
        // Leaves alone a box that the other device opened without this one having heard of it. If
        // this device has heard of the opening and the box still waits at its front, it is opened
        // again, and the text of the step says so.
        if (!box || (_opened.contains(*box) && !_heard[device].opened.contains(*box))) return {};
        const std::string step = fmt::format("{} opens box {}{}", device == 0 ? "A" : "B", *box,
                                             _opened.contains(*box) ? ", a second time" : "");
        _devices[device]->Wallet().DequeueLootBox(queue);
        // A box that is opened before it has a number will not be named any more. Left in the
        // list, it would be taken by Name for a later box of the same kind.
        std::erase(_unnamed[device], *box);
        _opened.insert(*box);
        _heard[device].opened.insert(*box);
        return step;
    }

    /// The box's place in the order of play: a box not numbered yet is one of its kind given on this device.
    std::optional<int> BoxOf(int device, const PendingLootboxItem& box) const {
        if (box.IsNumbered()) {
            const auto name = _names.find(IdOf(box));
            return name == _names.end() ? std::nullopt : std::optional(name->second);
        }
        // Boxes of one kind that wait for a number cannot be told apart, so the earliest given of
        // them stands for this one.
        for (const int unnamed : _unnamed[device]) {
            if (_gifts[unnamed] == box.Kind()) return unnamed;
        }
        return std::nullopt;
    }

    /// Takes the numbers that the device gave its boxes since it last did.
    void Name(int device) {
        std::vector<int>& unnamed = _unnamed[device];
        for (const auto& [origin, boxes] : _devices[device]->Wallet().LootboxQueue.UnopenedLootBoxes) {
            for (const PendingLootboxItem& box : boxes) {
                if (!box.IsNumbered() || _names.contains(IdOf(box))) continue;
                const auto given = std::ranges::find_if(unnamed, [&](int b) { return _gifts[b] == box.Kind(); });
                // Skips boxes that another device numbered; those get their names when this runs
                // for that device. Among unnamed boxes of one kind, the earliest given takes the
                // first number met, so names follow the order of the queue.
                if (box.Device != _devices[device]->CloudSync().DeviceId || given == unnamed.end()) continue;
                _names[IdOf(box)] = *given;
                unnamed.erase(given);
            }
        }
    }

    std::string Describe(int box) const {
        const auto& [priority, id, queue, from] = _gifts[box];
        return fmt::format("box {} ({} for {})", box, id, EnumName(from));
    }

    /// What `copy` holds against what it has heard of.
    std::string CheckCopy(int copy, const ProfileModel& profile) const {
        const std::string name = copy == ServerCopy ? "The server" : copy == 0 ? "A" : "B";
        std::string wrong;
        // These are multisets because a box that is held twice is one of the faults to find, and a
        // set would hide it.
        std::multiset<int> held;
        std::multiset<BoxKind> unnumbered;
        for (const auto& [origin, boxes] : profile.Wallet().LootboxQueue.UnopenedLootBoxes) {
            for (const PendingLootboxItem& box : boxes) {
                if (box.Origin != origin) wrong += fmt::format("{} holds a box in another queue\n", name);
                if (!box.IsNumbered()) {
                    unnumbered.insert(box.Kind());
                } else if (const auto named = _names.find(IdOf(box)); named != _names.end()) {
                    held.insert(named->second);
                } else {
                    wrong += fmt::format("{} holds {}#{}, which no play gave\n", name, box.Device, box.Number);
                }
            }
        }
        std::multiset<BoxKind> notNumberedYet;
        std::set<int> waiting;
        // Works out what should be here: the gifts that this copy has heard of, less those of
        // whose opening it has heard. The server can have no box without a number, as each upload
        // keeps the counts first, and the test for ServerCopy also keeps its index off _unnamed.
        for (const int box : _heard[copy].given) {
            if (_heard[copy].opened.contains(box)) continue;
            if (copy != ServerCopy && std::ranges::count(_unnamed[copy], box)) {
                notNumberedYet.insert(_gifts[box]);
            } else {
                waiting.insert(box);
            }
        }
        if (unnumbered != notNumberedYet) wrong += fmt::format("{} holds other boxes that wait for a number\n", name);
        for (const int box : waiting) {
            if (!held.contains(box)) wrong += fmt::format("{} lost {}\n", name, Describe(box));
        }
        // Goes over the distinct boxes, so that a box held three times is reported once with its
        // count.
        for (const int box : std::set(held.begin(), held.end())) {
            if (held.count(box) > 1)
                wrong += fmt::format("{} holds {} {} times\n", name, Describe(box), held.count(box));
            if (!waiting.contains(box)) {
                wrong += fmt::format("{} holds {}, {}\n", name, Describe(box),
                                     _heard[copy].opened.contains(box) ? "which it opened" : "which it never heard of");
            }
        }
        return wrong;
    }

    /// The devices merged into each other both ways, and again, and each into itself.
    std::string CheckJoins() const {
        std::string wrong;
        std::array<Queues, 2> joined;
        for (int device : {0, 1}) {
            const std::string name = device == 0 ? "A" : "B";
            const ProfileModel& other = *_devices[1 - device];
            const ProfilePtr join = Copy(*_devices[device]);
            // The join has to give the same when it is repeated and the same whichever device it
            // starts from. Otherwise two devices would go on changing each other at each sync
            // without ever agreeing.
            MergeProfiles(*join, other, _snapshot);
            joined[device] = QueuesOf(*join);
            MergeProfiles(*join, other, _snapshot);
            if (QueuesOf(*join) != joined[device]) wrong += fmt::format("{}'s join changes when repeated\n", name);

            // Into itself: the same boxes, in the order of a merged queue.
            const ProfilePtr self = Copy(*_devices[device]);
            // Keep numbers the boxes that still wait for it, as the merge has to do with those in
            // the other argument. The expected queues therefore hold the final names, and sorting
            // them by BoxKey gives the order that a merge leaves.
            SharedCounts::Keep(*self, _snapshot.SummedAchievementTypes);
            Queues settled = QueuesOf(*self);
            for (auto& [origin, boxes] : settled) std::ranges::sort(boxes);
            MergeProfiles(*self, *_devices[device], _snapshot);
            if (QueuesOf(*self) != settled) {
                wrong +=
                    fmt::format("{} merged into itself: {} against {}\n", name, Show(QueuesOf(*self)), Show(settled));
            }
        }
        if (joined[0] != joined[1]) {
            wrong += fmt::format("A with B's copy: {}\nB with A's copy: {}\n", Show(joined[0]), Show(joined[1]));
        }
        // What waits by what either device has heard of; those not numbered yet by their kinds.
        std::set<int> waiting;
        std::multiset<BoxKind> notNumberedYet;
        for (int device : {0, 1}) {
            for (const int box : _heard[device].given) {
                // An opening that either device has heard of ends the box for both. A gift known
                // to both goes into the set once, and one without a number is listed only for the
                // device that was given it, so nothing is counted twice.
                if (_heard[0].opened.contains(box) || _heard[1].opened.contains(box)) continue;
                if (std::ranges::count(_unnamed[device], box)) {
                    notNumberedYet.insert(_gifts[box]);
                } else {
                    waiting.insert(box);
                }
            }
        }
        std::set<int> held;
        std::multiset<BoxKind> numberedInTheJoin;
        // One of the two joins is enough, since a difference between them has been reported above.
        // A box whose name the play does not know got its number within the join, so it can be
        // compared by its kind only.
        for (const auto& [origin, boxes] : joined[0]) {
            for (const auto& [priority, id, queue, from, device, number] : boxes) {
                const auto named = _names.find({device, number});
                if (named == _names.end()) {
                    numberedInTheJoin.insert({priority, id, queue, from});
                } else {
                    held.insert(named->second);
                }
            }
        }
        if (held != waiting || numberedInTheJoin != notNumberedYet) {
            std::string boxes;
            for (const int box : waiting) boxes += fmt::format(" {}", box);
            wrong += fmt::format("The join holds {}where the devices wait for{}\n", Show(joined[0]), boxes);
        }
        return wrong;
    }

    const ModelStreamers& _streamers;
    const MergeGameSnapshot& _snapshot;
    // The standard fixes the numbers that this generator gives for a seed, so the seed in a
    // failure message is enough to play the same steps again.
    std::mt19937 _random;
    std::array<ProfilePtr, 2> _devices;
    ProfilePtr _server;
    std::array<Heard, 3> _heard;                            ///< A's, B's and the server's.
    std::set<int> _opened;                                  ///< On either device.
    std::vector<BoxKind> _gifts;                            ///< Every box given, in the order of play.
    std::array<std::vector<int>, 2> _unnamed;               ///< Given on each device, and not numbered there yet.
    std::map<std::pair<std::string, int64_t>, int> _names;  ///< By the name that its device gave it.
};

TEST_F(TwoDevicesTest, UnderAnyPlayABoxWaitsOnEveryCopyThatItsGiftReachedUntilItsOpeningDoes) {
    const MergeGameSnapshot snapshot = ProfileManager::TakeMergeSnapshot();
    const std::shared_ptr<const ModelStreamers> streamers = CreateModelStreamers(Log::Null());
    int failures = 0;
    // Under the sanitizer a fifth of the seeds: the faults that broken joins made showed within the first three.
    const uint32_t seeds = UnderAddressSanitizer ? 60 : 300;
    // Stops after three failing seeds, since more of them would mostly repeat the same fault.
    // Within a seed the play ends at the first wrong step, so the printed steps are those that led
    // up to it.
    for (uint32_t seed = 0; seed < seeds && failures < 3; ++seed) {
        BoxPlay play(*streamers, snapshot, seed);
        std::string steps;
        std::string wrong;
        for (int step = 0; step < 40 && wrong.empty(); ++step) {
            const std::string played = play.Step();
            // A step that left each copy as it was needs no check and stays out of the report.
            if (played.empty()) continue;
            steps += played + "\n";
            wrong = play.Check();
        }
        if (wrong.empty()) {
            const int rounds = play.SyncUntilSettled();
            steps += fmt::format("both sync until nothing changes: {} rounds\n", rounds);
            wrong = rounds == 0 ? "The copies never settle\n" : play.CheckSettled();
        }
        if (!wrong.empty()) {
            ++failures;
            ADD_FAILURE() << "Seed " << seed << ", after\n" << steps << wrong;
        }
    }
}

TEST_F(TwoDevicesTest, TheLaterChangeOfASettingHoldsWhateverTheClocksSay) {
    Link();
    a.Settings().SetMusicEnabled(false);
    a.Settings().SetSoundEnabled(false);
    SyncBoth();
    // B's clock is three hours behind A's.
    clock.SetUtcNow(clock.UtcNow().AddHours(-3));
    // By the clock this change is three hours older than the two that A made, and yet it was made
    // later, with A's change already known to B. Its stamp must therefore go beyond the one that B
    // has seen; the bare time would let A's switching off win.
    b.Settings().SetMusicEnabled(true);
    SyncBoth();
    for (const ProfileModel* device : {&a, &b}) {
        EXPECT_TRUE(device->Settings().MusicEnabled) << "Switched on again later";
        EXPECT_FALSE(device->Settings().SoundEnabled) << "Switched off, and not changed since";
    }

    // A change on a device whose clock is years ahead, or at the last moment that a stamp can name, does not outlast
    // the next one made on either device, though both took it; a time that no clock shows is none.
    clock.SetUtcNow(clock.UtcNow().AddHours(3));
    for (const int64_t ahead :
         {SettingsModel::LatestChangeTime - 1, SettingsModel::LatestChangeTime, std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(ahead);
        const ProfilePtr copy = Upload(b);
        copy->Settings().MusicEnabled = false;
        copy->Settings().ChangeTimes["music"] = ahead;
        MergeInto(a, copy);
        MergeInto(b, copy);
        // The copy switches the music off with a stamp just below the latest valid one, then on
        // it, and then beyond it. The first two are taken. The third is no time at all, so the
        // change is ignored and the music stays on from the pass before.
        EXPECT_EQ(a.Settings().MusicEnabled, ahead == std::numeric_limits<int64_t>::max());
        // A minute is nothing against a stamp that lies years ahead. A's new change can win only
        // if its stamp goes by the one that A took with the copy and not by the clock alone, and
        // this must work even at the upper bound.
        clock.Advance(TimeSpan::FromMinutes(1));
        a.Settings().SetMusicEnabled(true);
        SyncBoth();
        EXPECT_TRUE(a.Settings().MusicEnabled);
        EXPECT_TRUE(b.Settings().MusicEnabled);
    }
}

TEST_F(MergeTest, TheServersCopyReadsBackAsItWasWritten) {
    ProfileManager& profiles = AppManagers::Profiles();
    Profile().Wallet().AddCurrency(CurrencyType::Keys, 12, RewardOrigin::Default);
    const ProfilePtr copy = profiles.GenerateRemoteProfile(2, profiles.GenerateRemoteData());
    ASSERT_TRUE(copy);
    // Goes by index, so both profiles must list their models in the same order. Comparing the
    // written form covers all that is stored without naming a single field.
    for (size_t index = 0; index < copy->Models().size(); ++index) {
        EXPECT_EQ(JsonApi::Serialize(copy->Models()[index]), JsonApi::Serialize(Profile().Models()[index]));
    }

    // A version of 3 is refused although its JSON is well formed. The version 2 text breaks off in
    // the middle of a key, so it has to fail in reading and leave an error in the log.
    EXPECT_FALSE(profiles.GenerateRemoteProfile(3, "{}"));
    EXPECT_FALSE(profiles.GenerateRemoteProfile(2, "{\"wallet\": {\"vers"));
    EXPECT_TRUE(TakeError("[ProfileRemoteProvider]::Read Profile Failed"));
    TakeError("Failed to parse Json");
}

/// A profile with one model in an older format, migrated and patched.
ProfilePtr ReadOlder(const char* identifier, int version, const char* data) {
    // The data is a string that holds JSON of its own, beside the version of this one model. That
    // version is apart from the 2 in the next call, which is the format of the payload as a whole.
    const JsonDict payload{{identifier, JsonDict{{"version", version}, {"data", data}}}};
    const ProfilePtr profile = AppManagers::Profiles().GenerateRemoteProfile(2, payload.Serialize());
    // Reading brings the model to the present format, and the patches then fit its content to what
    // the game has. They are separate steps, so without this one a test would still see ids that
    // are gone.
    AppManagers::Profiles().ApplyPatches(profile);
    return profile;
}

using MigrationTest = GameTest;

TEST_F(MigrationTest, OlderWalletsAndUpgradesKeepWhatWasBought) {
    // The doublers of the two stores become the one product coin_doubler, which is listed once,
    // after the pack that was kept as it was.
    const ProfilePtr wallet = ReadOlder("wallet", 1, R"({"currencies": {"Coins": 250},
        "ownedOnlyBuyOnceProducts": ["quince_coin_doubler_android", "pack", "quince_coin_doubler_ios"]})");
    EXPECT_EQ(wallet->Wallet().GetCurrency(CurrencyType::Coins), 250);
    EXPECT_THAT(wallet->Wallet().OwnedOnlyBuyOnceProducts, ElementsAre("pack", "coin_doubler"));
    // A wallet that was changed while it was read comes out marked as dirty.
    EXPECT_TRUE(wallet->Wallet().Dirty);

    const ProfilePtr upgrades =
        ReadOlder("upgrades", 1, R"({"doubleCoinsActive": true, "powerupLevels": {"magnet": 3}})");
    EXPECT_TRUE(upgrades->Upgrades().HasPermanentModifierFor("doubleCoins"));
    EXPECT_EQ(upgrades->Upgrades().GetPowerupLevel("magnet"), 3);
}

TEST_F(MigrationTest, PatchesDropWhatTheGameNoLongerHasAndRepairTheSelection) {
    // The character odo comes twice, first with an empty outfit, a known one and an unknown one,
    // and then with none. The two entries must become one that has two outfits, with the default
    // as the last selected.
    const ProfilePtr cast = ReadOlder("characters", 1, R"({"selected": {"character": "gone", "outfit": "default"},
        "owned": [{"id": "gone"}, {"id": "odo", "ownedOutfits": ["", "pitcrew", "gone"]}, {"id": "odo"}]})");
    EXPECT_THAT(cast->Characters().OwnedCharacters.Keys(), testing::Not(testing::Contains("gone")));
    EXPECT_EQ(cast->Characters().GetCharacter("odo")->OwnedOutfits.size(), 2u);
    EXPECT_EQ(cast->Characters().GetCharacter("odo")->LastSelectedOutfit, "default");
    // The selected character no longer exists, so the selection falls to kestin, which is not in
    // the data either. The patches must therefore also see to it that the new selection is owned,
    // as the next check asks.
    EXPECT_EQ(cast->Characters().SelectedCharacter.Character, "kestin");
    EXPECT_TRUE(cast->Characters().OwnsSelectedOutfit());

    const ProfilePtr boards = ReadOlder("boards", 2, R"({"selected": "gone",
        "owned": {"gone": {"id": "gone"}, "comet": {"id": "comet", "ownedUpgrades": {"nebula": true, "gone": true}}}})");
    // The board that no longer exists is removed, and default is added though the data lacks it.
    // The selection, which named the removed board, then has an owned one to fall back on.
    EXPECT_THAT(boards->Boards().OwnedBoards.Keys(), ElementsAre("comet", "default"));
    EXPECT_THAT(boards->Boards().GetBoardActiveUpgrades("comet"), ElementsAre("nebula"));
    EXPECT_EQ(boards->Boards().SelectedBoard, "default");
}

}  // namespace
}  // namespace Quarn::Corvane
