/*
 * Checks the time slots of events and what a change of day does to the game's content. The first
 * tests put single slots to the scheduler, the next ones run processing passes over built-in and
 * deliberately broken data. The last group walks the shipped events through years of dates and
 * several time zones. Most of them move the clock first and then refresh the managers or run a
 * pass, because what those hold follows the clock only from then on.
 */
#include <gmock/gmock.h>

#include "content/bastion_helper.h"
#include "content/data/loot_data.h"
#include "content/data/promotion_data.h"
#include "content/data/shop_data.h"
#include "content/data_processor.h"
#include "content/debug_settings.h"
#include "engine/core/log.h"
#include "localization/localization_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "meta/timed_game_test.h"
#include "runner/world/spawning/mutators.h"
#include "serialization/settings/settings.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

class SchedulerTest : public TimedGameTest {
protected:
    /// Two hours from 10:00 on Monday, 1 January 2024.
    static std::shared_ptr<TimeSlotData> Slot(const std::string& repeats) {
        // An empty string leaves out the repeats key, so the slot happens once; other text becomes
        // the inside of an inline map.
        return ReadRecord<TimeSlotData>("{id: slot, startTime: 2024-01-01T10:00:00Z, duration: 7200" +
                                        (repeats.empty() ? "" : ", repeats: {" + repeats + "}") + "}");
    }
};

TEST_F(SchedulerTest, FindsTheRunningOccurrenceOnTheWallClock) {
    constexpr int None = -1;
    // Occurrences count from 0, so with at most 3 the last is number 2, on 3 January. The start
    // belongs to the slot and the end does not: 10:00 is inside, 12:00 is not. Monthly numbers
    // count the months gone by, even those without such a day: 31 March 2025 is 14 months after
    // January 2024 and gets 14, though April 2024, for one, had no 31st.
    const struct {
        const char* repeats;
        DateTime now;
        int occurrence;
    } cases[] = {
        {"", {2024, 1, 1, 9, 59, 59}, None},
        {"", {2024, 1, 1, 10}, 0},
        {"", {2024, 1, 1, 12}, None},
        {"frequency: Daily", {2024, 1, 3, 11}, 2},
        {"frequency: Daily", {2024, 1, 3, 12, 0, 1}, None},
        {"frequency: Daily, maxOccurrences: 3", {2024, 1, 3, 11}, 2},
        {"frequency: Daily, maxOccurrences: 3", {2024, 1, 4, 11}, None},
        {"frequency: Daily, repeatUntil: 2024-01-10T00:00:00Z", {2024, 1, 12, 11}, None},
        {"frequency: Weekly", {2024, 1, 4, 11}, None},
        {"frequency: Weekly", {2024, 1, 15, 11}, 2},
        {"frequency: Monthly, dayInMonth: 31", {2025, 3, 31, 11}, 14},
        {"frequency: Monthly, dayInMonth: 31", {2024, 4, 30, 11}, None},
        {"frequency: Monthly, weekDay: Monday, weekDayInMonth: First", {2024, 4, 1, 11}, 3},
        {"frequency: Monthly, weekDay: Monday, weekDayInMonth: Last", {2024, 4, 22, 11}, None},
        {"frequency: Monthly, weekDay: Monday, weekDayInMonth: Last", {2024, 4, 29, 11}, 3},
        {"frequency: Monthly, weekDay: Monday, weekDayInMonth: Last", {2024, 5, 27, 11}, 4},
        {"frequency: Yearly", {2027, 1, 1, 11}, 3},
    };
    // The start is written in UTC but read as wall clock time, so the same local times must give
    // the same answers in each zone.
    for (const int hours : {-11, 0, 13}) {
        clock.SetUtcOffset(TimeSpan::FromHours(hours));
        for (const auto& [repeats, now, occurrence] : cases) {
            SetTime(now);
            const TimeSlotStatus status = AppManagers::Scheduler().GetTimeSlotStatus(Slot(repeats));
            SCOPED_TRACE(fmt::format("{} on day {} of month {}, zone {}", repeats, now.Day(), now.Month(), hours));
            EXPECT_EQ(status.Happening ? status.Occurrence : None, occurrence);
            if (status.Happening) EXPECT_EQ(status.StartTime, now.Date().AddHours(10));
        }
    }
}

TEST_F(SchedulerTest, LooksAheadAndBack) {
    const SchedulerManager& scheduler = AppManagers::Scheduler();
    SetTime({2024, 1, 9, 11});
    // At 11:00 the daily slot that began at 10:00 is still running. The flag decides whether it
    // counts as the next one; without it the answer is the following day.
    EXPECT_EQ(scheduler.GetNextOccurrence(Slot("frequency: Daily"), true, nullptr).StartTime, DateTime(2024, 1, 9, 10));
    EXPECT_EQ(scheduler.GetNextOccurrence(Slot("frequency: Daily"), false, nullptr).StartTime,
              DateTime(2024, 1, 10, 10));
    EXPECT_EQ(scheduler.GetNextOccurrence(Slot("frequency: Weekly"), false, nullptr).StartTime,
              DateTime(2024, 1, 15, 10));
    // On Tuesday the 9th the latest weekly occurrence is Monday's, which is already over.
    EXPECT_EQ(scheduler.GetLatestOccurrence(Slot("frequency: Weekly")).EndTime, DateTime(2024, 1, 8, 12));
}

TEST_F(SchedulerTest, MidnightBringsOnePassEvenAfterOneThatFailed) {
    EXPECT_ANY_THROW(Await(DataProcessor::LoadAndProcessData())) << "The content client has not been started.";
    // The failed pass has to clear its mark, or the pass due at midnight would find one still in
    // progress.
    EXPECT_FALSE(DataProcessor::ProcessInProgress());

    // The built-in content, without asking a content service.
    Settings::Fetch<DebugInGameSettings>()->GameDataType = GameDataType::Local;
    BastionHelperAsync::Instance().Initialize(HttpClient());
    Await(BastionHelperAsync::Instance().SetupClientManifest("", ""));
    Scope listener;
    int passes = 0;
    GameData().OnGameDataProcessed.AddListener(&listener, [&] { ++passes; });
    // Attached by hand, so that the scheduler sees the clock on each stepped frame.
    Application::Current().Phase(FramePhase::Input).AddListener(&AppManagers::Scheduler(), &SchedulerManager::Update);
    // A copy, since the word in the hunt changes at midnight.
    const std::string wednesdaysWord = AppManagers::WordHunt().WordHuntInstance().CurrentWord;

    SetTime({2025, 1, 15, 23, 59, 50});
    // This stops at 23:59:58, before the day turns. The next 12 seconds run to 00:00:10, and the
    // many frames after midnight must not bring a second pass.
    StepSeconds(8);
    EXPECT_EQ(passes, 0);
    StepSeconds(12);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(AppManagers::LiveEvents().GetActiveDailyEvent()->EventId, "characterThursday");
    EXPECT_NE(AppManagers::WordHunt().WordHuntInstance().CurrentWord, wednesdaysWord);
}

using LiveEventsTest = TimedGameTest;

TEST_F(LiveEventsTest, AnEventChangesTheGameOnlyWhileItLasts) {
    // Looks the table up again on each call, because a pass may change the entries. The jackpot is
    // the highest maximum among them.
    const auto jackpot = [] {
        const auto entries = GameData().LootTables()->GetLootTableData("mysteryBox_loottable")->Entries;
        return std::ranges::max(entries, {}, &LootTableEntryData::Max)->Max;
    };
    const auto hasMystery = [] { return AppManagers::Mutators().IsMutatorActive(MutatorManager::MysteryMutatorId); };
    const int usualJackpot = jackpot();

    // A Friday; the dates below are a Monday and a Wednesday.
    TravelTo({2025, 1, 17, 12});
    EXPECT_EQ(jackpot(), AppManagers::LiveEvents().GetMegaJackpotRewardEntry("fabulousFriday")->Max);
    EXPECT_GT(jackpot(), usualJackpot);

    TravelTo({2025, 1, 20, 12});
    // A second visit on the same day: the event's spawn set must still be there once, not added
    // again.
    TravelTo({2025, 1, 20, 13});
    EXPECT_EQ(jackpot(), usualJackpot);
    EXPECT_TRUE(hasMystery());
    EXPECT_EQ(AppManagers::LiveEvents().EventSpawnSets.size(), 1u);

    TravelTo({2025, 1, 22, 12});
    EXPECT_FALSE(hasMystery());
    EXPECT_TRUE(AppManagers::LiveEvents().EventSpawnSets.empty());
}

TEST_F(LiveEventsTest, APassSkipsWhatItCannotResolveAndGoesOn) {
    // Each faulty entry stands beside or before a good one: an unknown loot table, an override
    // that matches no entry, an unknown product, an unknown group and an unknown promotion.
    const auto data = LoadTestGameData(R"(
liveEvents:
  liveEvents:
    broken:
      timeSlot: daily
      lootTableOverrides:
        - {lootTableId: nowhere}
        - {lootTableId: mysteryBox_loottable, toOverride: [{type: Currency, id: Coins, weight: 1, min: 500, max: 1500}]}
      recurringData:
        - addProductToGroup:
            - {product: nothing, group: boosts}
            - {product: super_mystery_box, group: nobody}
            - {product: super_mystery_box, group: boosts}
promotions:
  adHocPromotions+: [{id: ghost, timeSlot: daily}]
)");
    DataProcessor::ProcessGameData(*data);
    // Every fault has to be reported by its own error, so the pass did not stop at the first.
    for (const char* named : {"nowhere", "has no replacement", "nothing", "nobody", "ghost"})
        EXPECT_TRUE(TakeError(named)) << named;
    // This product is listed after the two faulty ones, so it shows that the rest of the list was
    // still worked through.
    EXPECT_EQ(data->Shop->GetProductGroup("boosts")->Products.back()->Id, "super_mystery_box");
    EXPECT_FALSE(data->Promotions->GetPromotionData("daily_deal")->ProductsData.empty());
}

/// A zone that is an hour further ahead from midnight on 31 March to midnight on 1 October.
class SummerTimeClock : public Clock {
public:
    // Keeps a reference to the source, which has to outlive this clock. Moving the source
    // therefore moves this one too.
    SummerTimeClock(const Clock& source, int hours) : _source(source), _winter(TimeSpan::FromHours(hours)) {}

    DateTime UtcNow() const override { return _source.UtcNow(); }
    TimeSpan Monotonic() const override { return _source.Monotonic(); }
    std::string TimeZoneName() const override { return "TEST"; }
    TimeSpan UtcOffset(DateTime utc) const override {
        // The bounds are local times turned into UTC by taking off the winter offset. Midnight on
        // 1 October in summer time is 23:00 on 30 September in winter time, hence the 23. With an
        // offset of 1 hour, summer lasts from 30 March 23:00 to 30 September 22:00 UTC.
        const bool isSummer =
            utc >= DateTime(utc.Year(), 3, 31) - _winter && utc < DateTime(utc.Year(), 9, 30, 23) - _winter;
        return isSummer ? _winter + TimeSpan::FromHours(1) : _winter;
    }

private:
    const Clock& _source;
    TimeSpan _winter;
};

using ShippedEventsTest = TimedGameTest;

TEST_F(ShippedEventsTest, NeverGoStale) {
    for (const int hours : {-11, -5, 1, 12}) {
        SummerTimeClock zone(clock, hours);
        // Puts the zone in place for one round of the loop; the fixture's clock goes on supplying
        // the time beneath it.
        const ScopedClock inZone(zone);
        const auto data = LoadTestGameData();
        DateTime seasonStart;
        // Of each month, days 1, 13 and 25 and the last day are tried, since 1, 13 and 25 leave 1
        // when divided by 12.
        for (DateTime day(2026, 1, 1); day.Year() < 2038; day = day.AddDays(1)) {
            // Both sides of each turn of a month, and days between that wander through the week.
            if (day.Day() % 12 != 1 && day.AddDays(1).Day() != 1) continue;
            // One second after midnight and one second before the next, where a slot in the wrong
            // zone would show first.
            for (const DateTime time : {day.AddSeconds(1), day.AddSeconds(86399)}) {
                SetTime(time);
                const DateTime now = DateTime::Now();
                SCOPED_TRACE(
                    fmt::format("{}-{}-{} {}h, zone {}", now.Year(), now.Month(), now.Day(), now.Hour(), hours));
                // Stands in for a full pass on each date: the events are found in the data loaded
                // above, then each manager is brought up to the clock before it is asked.
                AppManagers::LiveEvents().FindEventsHappening(*data);
                AppManagers::Cities().Setup();
                AppManagers::WordHunt().Refresh();
                AppManagers::SeasonHunt().Refresh();

                ASSERT_EQ(AppManagers::LiveEvents().GetEventsHappening().size(), 1u);
                ASSERT_TRUE(AppManagers::LiveEvents().GetActiveDailyEvent());
                ASSERT_TRUE(AppManagers::Cities().FeaturedCity());
                ASSERT_TRUE(AppManagers::WordHunt().WordHuntInstance().GetCurrentLetter());
                // The next word is due at local midnight, whatever the zone's offset.
                ASSERT_EQ(AppManagers::WordHunt().WordHuntInstance().NextWordTime, now.Date().AddDays(1));
                const SeasonHunt& season = *AppManagers::SeasonHunt().CurrentSeasonHunt();
                ASSERT_TRUE(season.TimeSlot().Contains(now));
                ASSERT_TRUE(AppManagers::SeasonHunt().ShouldSpawnToken());
                // The exchange stores the season's start and returns the one before, so the block
                // runs once as each season begins. The token added there would be found by the
                // check at the next season if tokens were carried over.
                if (std::exchange(seasonStart, season.TimeSlot().StartTime) != season.TimeSlot().StartTime) {
                    ASSERT_EQ(season.CurrentTokens(), 0);
                    AppManagers::SeasonHunt().AddSeasonTokens(1);
                }
            }
        }
    }
}

// The home screen counts down to the end of the featured city's slot, and the season hunt to its season's: that end
// must be when the city or season gives way, a minute later and not a minute sooner. Over the turn of the year the
// winter holidays go on in a slot of their own, and short months and leap years end the tour's last leg early.
TEST_F(ShippedEventsTest, GiveWayWhenTheirCountdownsEnd) {
    using Shown = std::pair<std::string, DateTime>;  // what is shown, and the end of its countdown
    const struct {
        const char* what;
        // Each function brings its manager up to the clock before it answers, so the loop may jump
        // ahead to an end and then back to the next day.
        std::function<std::optional<Shown>()> current;
    } featurings[] = {
        {"featured city",
         []() -> std::optional<Shown> {
             AppManagers::Cities().Setup();
             const auto& city = AppManagers::Cities().FeaturedCity();
             if (!city) return std::nullopt;
             const auto& slot = AppManagers::Cities().FeaturedCityTimeSlot();
             return Shown(city->ID(), AppManagers::Scheduler().GetTimeSlotStatus(slot).EndTime);
         }},
        {"season",
         []() -> std::optional<Shown> {
             AppManagers::SeasonHunt().Refresh();
             const auto& season = AppManagers::SeasonHunt().CurrentSeasonHunt();
             if (!season) return std::nullopt;
             return Shown(season->ID(), season->TimeSlot().EndTime);
         }},
    };
    const auto date = [](DateTime time) {
        return fmt::format("{}-{:02}-{:02} {:02}:{:02}", time.Year(), time.Month(), time.Day(), time.Hour(),
                           time.Minute());
    };
    for (const auto& [what, current] : featurings) {
        for (DateTime day(2025, 1, 1, 12); day.Year() < 2029; day = day.AddDays(1)) {
            SetTime(day);
            // Holds the name and the end by value, because the calls below refresh the manager
            // that they came from.
            const auto shown = current();
            ASSERT_TRUE(shown) << what << " on " << date(day);
            const auto& [id, end] = *shown;
            SCOPED_TRACE(fmt::format("{} {} on {}, to end on {}", what, id, date(day), date(end)));
            SetTime(end.AddMinutes(-1));
            ASSERT_EQ(current().value_or(Shown()).first, id) << "still there";
            SetTime(end.AddMinutes(1));
            // If nothing is featured, value_or gives an empty name, which also counts as gone. A
            // gap that lasts until noon of a tried day is caught by the check on shown above.
            ASSERT_NE(current().value_or(Shown()).first, id) << "gone";
        }
    }
}

// Each pass adds the products of the live events and the promotions to their shop groups: none asks for one that its
// group holds already, the store still sells what the promotions bring, and each Wild Wednesday names its board.
TEST_F(ShippedEventsTest, AddNoProductThatItsGroupHasAlready) {
    std::vector<std::string> warnings;
    const LogHook hook([&](const LogEntry& entry) {
        // The message is only a view, so the text is copied for the check at the end.
        if (entry.message.find("already added") != std::string_view::npos) warnings.emplace_back(entry.message);
    });
    // Five Wednesdays in a row, from 1 to 29 January.
    for (int week = 0; week < 5; ++week) {
        TravelTo(DateTime(2025, 1, 1, 12).AddDays(7 * week));  // a Wednesday
        const ProductList products = AppManagers::LiveEvents().GetProductsForEvent("wildWednesday");
        ASSERT_FALSE(products.empty());
        EXPECT_EQ(products.front()->ProductType, ProductType::Hoverboard) << week;
        const ShopData& shop = *GameData().Shop();
        // The shop has to hold these four in each of the weeks, not just the board that heads that
        // week's list.
        for (const char* board : {"board_melon", "board_limbo", "board_manta", "board_springtail"}) {
            EXPECT_TRUE(shop.GetProductGroup("boards")->ContainsProduct(Product(board))) << board;
        }
        EXPECT_TRUE(shop.GetProductGroup("characters")->ContainsProduct(Product("odo")));
    }
    TravelTo(DateTime(2025, 1, 6, 12));  // a Monday
    // Covers the passes of the whole test, the Wednesdays as well as the Monday.
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(ShippedEventsTest, HaveTheirNamesAndOnlyLettersThatCanBePickedUp) {
    // Display names come from the localized texts, so these have to be loaded before the first
    // name is asked for.
    Await(AppManagers::Localization().LoadDefault());
    for (int day = 0; day < 7; ++day) {
        // Seven days in a row, 1 to 7 February, so each day of the week has its turn.
        TravelTo(DateTime(2025, 2, 1 + day, 12));
        const LiveEventsManager& events = AppManagers::LiveEvents();
        // The whole name has to match: it starts with a capital and holds letters, apostrophes and
        // spaces, so a raw id such as wildWednesday would fail.
        EXPECT_THAT(events.GetEventDisplayName(events.GetLatestEventId()), testing::MatchesRegex("[A-Z][A-Za-z' ]+"));
    }
    EXPECT_THAT(GameData().Hunts()->WordHunt->Words, testing::Each(testing::MatchesRegex("[A-Z]+")));
}

}  // namespace
}  // namespace Quarn::Corvane
