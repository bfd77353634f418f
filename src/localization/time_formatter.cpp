/*
 * Splits a time span into days, hours, minutes and seconds and joins the counts above zero into a
 * localized text. `SimpleTimeData::From` does the splitting, either for chosen units or for a
 * number of units, and `FormatTimeSimple` does the wording. The `Try` functions split both spans
 * first and build a text only if the counts differ, which suits a timer that asks every frame.
 */
#include "localization/time_formatter.h"

#include "app/app_managers.h"
#include "localization/localization_manager.h"

namespace Quarn::Corvane {
namespace {

struct Unit {
    SimpleTimeFormat flag;
    int64_t ticks;
    // A pointer to member, so that one loop can fill four different fields.
    int64_t SimpleTimeData::* count;
};

// Must run from the largest unit to the smallest, because each takes its share of what the larger
// ones left.
constexpr Unit Units[] = {{SimpleTimeFormat::Days, TimeSpan::TicksPerDay, &SimpleTimeData::Days},
                          {SimpleTimeFormat::Hours, TimeSpan::TicksPerHour, &SimpleTimeData::Hours},
                          {SimpleTimeFormat::Minutes, TimeSpan::TicksPerMinute, &SimpleTimeData::Minutes},
                          {SimpleTimeFormat::Seconds, TimeSpan::TicksPerSecond, &SimpleTimeData::Seconds}};

constexpr int MostMinutesWithSeconds = 5;

bool FormatIfChanged(const SimpleTimeData& previous, const SimpleTimeData& current, std::string& result) {
    result.clear();
    // 10.9 and 10.2 seconds both count as 10, so no text is built. The result has been cleared by
    // then, and the caller must keep its old text.
    if (previous == current) return false;
    result = TimeFormatter::FormatTimeSimple(current);
    return true;
}

}  // namespace

SimpleTimeData SimpleTimeData::From(TimeSpan time, SimpleTimeFormat format) {
    SimpleTimeData data;
    int64_t rest = time.Ticks();
    for (const Unit& unit : Units) {
        // A skipped unit leaves `rest` whole for the next one: a day and two hours, asked for in
        // hours only, gives 26 hours.
        if (!HasFlag(format, unit.flag)) continue;
        data.*unit.count = rest / unit.ticks;
        if (rest > 0) rest %= unit.ticks;
    }
    return data;
}

SimpleTimeData SimpleTimeData::From(TimeSpan time, int showNumbers) {
    SimpleTimeData data;
    int64_t rest = time.Ticks();
    for (const Unit& unit : Units) {
        if (showNumbers < 1) break;
        data.*unit.count = rest / unit.ticks;
        // A unit with a count of zero does not use up a number. One day and five minutes with
        // `showNumbers` 2 gives 1 day, 0 hours and 5 minutes, and the seconds stay zero.
        if (rest >= unit.ticks) --showNumbers;
        rest %= unit.ticks;
    }
    return data;
}

std::string TimeFormatter::FormatTimeSimple(const SimpleTimeData& data) {
    const LocalizationManager& texts = AppManagers::Localization();
    std::string text;
    const auto append = [&](const char* key, int64_t count) {
        const std::string part = texts.FormatString(key, ToFormattedNumber(count));
        // The first part stands alone, and later ones are joined to the text so far.
        text = text.empty() ? part : texts.FormatText("{0} {1}", text, part);
    };
    if (data.Days > 0) append("ui.timer.days", data.Days);
    if (data.Hours > 0) append("ui.timer.hours", data.Hours);
    if (data.Minutes > 0) append("ui.timer.minutes", data.Minutes);
    // With 5 minutes and 59 seconds the seconds show, and with 6 minutes they do not. Hours and
    // days play no part in this.
    if (data.Seconds > 0 && data.Minutes <= MostMinutesWithSeconds) append("ui.timer.seconds", data.Seconds);
    return text;
}

std::string TimeFormatter::FormatTimeSimple(TimeSpan span, SimpleTimeFormat format) {
    return FormatTimeSimple(SimpleTimeData::From(span, format));
}

std::string TimeFormatter::FormatTimeShowNumbers(TimeSpan span, int showNumbers) {
    return FormatTimeSimple(SimpleTimeData::From(span, showNumbers));
}

bool TimeFormatter::TryFormatTimeSimple(TimeSpan previous, TimeSpan current, std::string& result,
                                        SimpleTimeFormat format) {
    return FormatIfChanged(SimpleTimeData::From(previous, format), SimpleTimeData::From(current, format), result);
}

bool TimeFormatter::TryFormatTimeShowNumbers(TimeSpan previous, TimeSpan current, std::string& result,
                                             int showNumbers) {
    return FormatIfChanged(SimpleTimeData::From(previous, showNumbers), SimpleTimeData::From(current, showNumbers),
                           result);
}

}  // namespace Quarn::Corvane
