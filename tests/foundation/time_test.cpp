/*
 * Checks how times are written, read back and placed in the calendar, and how the clocks built on
 * DateTime::Now() behave. A SimulatedClock put in place by a ScopedClock stands in for real time,
 * so a test moves time by advancing it. The clock is declared before its scope and therefore
 * outlives it.
 */
#include <gtest/gtest.h>

#include "foundation/time/date_time_clocks.h"
#include "foundation/time/date_time_utils.h"

namespace Quarn::Corvane {
namespace {

const DateTime Moment(2021, 3, 4, 5, 6, 7, DateTimeKind::Utc);

TEST(Timestamps, AreWrittenInUniversalTimeWithColonsInTheDate) {
    // The clock runs two hours ahead of universal time, yet the text below shows 05:06:07, the
    // universal hour.
    SimulatedClock clock(Moment, TimeSpan::FromHours(2));
    const ScopedClock scope(clock);
    EXPECT_EQ(DateTimeUtils::ToStringRFC3339(DateTime::Now().AddSeconds(0.5)), "2021:03:04T05:06:07.500000000Z");
    EXPECT_EQ(DateTimeUtils::ToStringRFC3339(DateTime(0, DateTimeKind::Utc)), "1:01:01T00:00:00.000000000Z");
}

TEST(Timestamps, AreReadInEitherFormAndFallBackToTheEpoch) {
    // Fractions count in ticks of 100 ns, so .999999900 is 9,999,999 ticks. An offset is taken
    // off: 01:36:07 at -03:30 is 05:06:07. Second 60 runs over into the next year, while a missing
    // zone, 30 February or a 99-hour offset gives the epoch.
    const std::pair<const char*, DateTime> cases[] = {
        {"2021-03-04t05:06:07z", Moment},
        {"2021:03:04T05:06:07.500000000Z", Moment.AddSeconds(0.5)},
        {"2021:03:04T05:06:07.999999900Z", Moment.AddTicks(9'999'999)},
        {"2021-03-04T07:06:07+02:00", Moment},
        {"2021-03-04T01:36:07.25-03:30", Moment.AddSeconds(0.25)},
        {"2016-12-31T23:59:60Z", DateTime(2017, 1, 1)},
        {"2021-03-04T05:06:07", DateTime::UnixEpoch()},
        {"2021-02-30T05:06:07Z", DateTime::UnixEpoch()},
        {"9999-12-31T23:59:59-99:00", DateTime::UnixEpoch()},
        {"soon", DateTime::UnixEpoch()},
    };
    for (const auto& [text, time] : cases) EXPECT_EQ(DateTimeUtils::TryParseRFC3339(text), time) << text;
}

TEST(Calendar, FindsWeekdaysWeeksAndMultiples) {
    using namespace DateTimeExtensions;
    const DateTime friday(2021, 1, 1);
    EXPECT_EQ(GetNextWeekday(friday, DayOfWeek::Friday), friday);
    EXPECT_EQ(GetNextWeekday(friday, DayOfWeek::Monday), friday.AddDays(3));
    // An ISO week belongs to the year of its Thursday. Sunday 3 January 2021 still closes week 53
    // of 2020, and Monday 30 December 2024 opens week 1 of 2025.
    EXPECT_EQ(GetIso8601WeekOfYear(DateTime(2021, 1, 3)), 53);
    EXPECT_EQ(GetIso8601WeekOfYear(DateTime(2021, 1, 4)), 1);
    EXPECT_EQ(GetIso8601WeekOfYear(DateTime(2024, 12, 30)), 1);
    EXPECT_EQ(RoundUp(friday.AddMinutes(7), TimeSpan::FromMinutes(15)), friday.AddMinutes(15));
    EXPECT_EQ(RoundUp(friday, TimeSpan::FromMinutes(15)), friday);
    EXPECT_EQ(GetYears(TimeSpan::FromDays(729)), 1);
}

TEST(DateTimeClocks, TheCurrentClockStepsEverySecondEvenAfterWeeksOfUptime) {
    SimulatedClock clock(Moment);
    const ScopedClock scope(clock);
    CurrentDateTimeClock current;
    // The uptime adds up to about 24, 25 and 55 days. A signed 32-bit count of milliseconds ends
    // at about 24.9 days and an unsigned one at about 49.7.
    for (const double days : {24.0, 1.0, 30.0}) {
        clock.Advance(TimeSpan::FromDays(days));
        const DateTime before = current.Now();
        EXPECT_EQ(before, DateTime::Now());
        clock.AdvanceSeconds(1);
        EXPECT_EQ(current.Now(), before);
    }
}

TEST(DateTimeClocks, ACustomClockRunsFromItsStartAndSurvivesStorageToTheSecond) {
    SimulatedClock clock;
    const ScopedClock scope(clock);
    CustomDateTimeClock custom(Moment.AddSeconds(0.5));
    clock.AdvanceSeconds(90);
    EXPECT_EQ(custom.Now(), Moment.AddSeconds(90.5));
    EXPECT_TRUE(custom.Compare(CustomDateTimeClock(CustomDateTimeClockData(custom))));
    EXPECT_FALSE(custom.Compare(CustomDateTimeClock(Moment.AddSeconds(1))));
    EXPECT_FALSE(custom.Compare(CurrentDateTimeClock()));
}

}  // namespace
}  // namespace Quarn::Corvane
