/*
 * Covers calendar arithmetic, range checks, text conversion and the clock behind the current time.
 * Dates count in ticks of 100 nanoseconds, which is why texts carry seven decimals. The last test
 * installs a simulated clock for its scope, so nothing there depends on the machine's time or
 * zone.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"

namespace Quarn {
namespace {

TEST(DateTime, KnowsTheCalendarFromEndToEnd) {
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    // Seconds round down, not towards zero: one millisecond before the epoch belongs to second -1.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // A day the target month lacks becomes its last day, and the time of day is kept.
    EXPECT_EQ(DateTime(2024, 1, 31, 8).AddMonths(1), DateTime(2024, 2, 29, 8));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2021, 1, 3, 0, 5, 9).ToString("ddd d MMMM yy, h:mm:ss.FFF tt 'sharp'"),
              "Sun 3 January 21, 12:05:09 AM sharp");
}

TEST(DateTime, RefusesToLeaveItsRange) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::MaxValue(), std::out_of_range);
    EXPECT_THROW(DateTime().AddYears(INT32_MIN), std::out_of_range);
    // NaN compares false with any bound, so it needs a check that does not rely on finding it too
    // large or too small.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
}

TEST(DateTime, ReadsIsoText) {
    // Digits beyond the seventh are cut off. An offset is converted to UTC, so 00:06:07+02:00
    // falls on the evening before, while text without a zone stays without one.
    const std::pair<const char*, const char*> cases[] = {
        {"2021-03-04", "2021-03-04T00:00:00.0000000"},
        {"2021-03-04 05:06", "2021-03-04T05:06:00.0000000"},
        {"2021-03-04T05:06:07.123456789Z", "2021-03-04T05:06:07.1234567Z"},
        {"2021-03-04T00:06:07+02:00", "2021-03-03T22:06:07.0000000Z"},
        {"2021-03-04T00:06:07-0330", "2021-03-04T03:36:07.0000000Z"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DateTime::TryParse(text).value().ToIsoString(), expected);
    }
    for (const char* text : {"", "2021-02-30", "2021-03-04T", "2021-03-04T24:00", "2021-03-04T05:06:07Zx"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(TimeSpan, TextRoundTrips) {
    for (const char* text : {"00:00:00", "-01:02:03", "12.23:59:59.5000000"}) {
        EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
    }
    EXPECT_EQ(TimeSpan::TryParse("3"), TimeSpan::FromDays(3));
    // A bare number means days, but hours next to minutes stop at 23.
    EXPECT_FALSE(TimeSpan::TryParse("25:00:00"));
}

TEST(Clock, SimulatedTimeDrivesDatesZonesAndStopwatches) {
    SimulatedClock clock(DateTime(2024, 5, 1, 23), TimeSpan(2, 30, 0));
    const ScopedClock scope(clock);
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-05-02T01:30:00.0000000+02:30");
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    // Going back two and a half hours from the first date would leave the range, so the conversion
    // has to yield that date itself.
    EXPECT_EQ(DateTime().ToUniversalTime(), DateTime());

    Stopwatch stopwatch = Stopwatch::StartNew();
    clock.AdvanceSeconds(1.5);
    // Setting the date back must not disturb a running stopwatch. It counts 1.5 seconds, skips the
    // 10 while stopped and adds 1, which makes 2500 milliseconds.
    clock.SetUtcNow(DateTime(2000, 1, 1));
    stopwatch.Stop();
    clock.AdvanceSeconds(10);
    stopwatch.Start();
    clock.AdvanceSeconds(1);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 2500);
}

}  // namespace
}  // namespace Quarn
