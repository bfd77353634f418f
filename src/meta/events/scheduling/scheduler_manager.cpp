/*
 * Works out from the time now which occurrence of a time slot is running, comes next or ran last.
 * Each query first gets the start of the first occurrence, from the game data or from an event
 * kept in the profile, and looks at that occurrence by itself; only then does the repetition rule
 * choose a later one. The manager also owns the handler that watches for changes, and fills a new
 * one with the slots of promotions and live events after a profile load, a merge or a pass over
 * the game data. Modifiers get their expiry here, measured against the current season.
 */
#include "meta/events/scheduling/scheduler_manager.h"

#include <algorithm>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/promotion_data.h"
#include "foundation/time/date_time_utils.h"
#include "meta/economy/models/shop_model.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "profile/profile_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/tutorial/tutorial_model.h"

namespace Quarn::Corvane {
namespace {

using Frequency = TimeRepetitionFrequency;

constexpr int DaysInWeek = 7;

DateTime Now() { return AppCore::Time().ClientTime(); }

// Null when the game data has no scheduler part; the queries turn that into `NotHappening`.
std::shared_ptr<TimeSlotData> FindSlot(std::string_view id) {
    const auto scheduler = GameDataManager::Instance().Scheduler();
    return scheduler ? scheduler->GetTimeSlotData(id) : nullptr;
}

// With `includePast` the occurrence comes back whether it runs or not, so GetNextOccurrence can
// also ask for one that is still ahead; `Happening` tells which it is.
TimeSlotStatus GetReccurrentTimeSlotStatus(DateTime startTime, TimeSpan duration, int occurrence, bool includePast) {
    const bool happening = SchedulerManager::TimeFrameHappening(startTime, startTime + duration);
    if (!happening && !includePast) return TimeSlotStatus::NotHappening;
    return {occurrence, startTime, startTime + duration, happening};
}

TimeSlotStatus GetDailyTimeSlotStatus(DateTime startTime, TimeSpan duration, bool includePast) {
    // Whole days since the start, so the occurrence changes at the start's time of day and not at
    // midnight. From Monday 10:00 to Thursday 9:00 is 2 whole days, which gives Wednesday's.
    const int days = (Now() - startTime).Days();
    return GetReccurrentTimeSlotStatus(startTime.AddDays(days), duration, days, includePast);
}

TimeSlotStatus GetWeeklyTimeSlotStatus(DateTime startTime, TimeSpan duration, bool includePast) {
    const int weeks = (Now() - startTime).Days() / DaysInWeek;
    // Week 0 is the first occurrence, which GetDerivedTimeSlotStatus has found to be over before
    // it comes here. GetLatestOccurrence still wants it, and so asks for past ones.
    if (weeks == 0 && !includePast) return TimeSlotStatus::NotHappening;
    return GetReccurrentTimeSlotStatus(startTime.AddDays(weeks * DaysInWeek), duration, weeks, includePast);
}

/// The occurrence that starts on that day at the first one's time of day. There is none on a day that does not exist.
TimeSlotStatus StatusOnDay(int year, int month, int day, DateTime first, TimeSpan duration, int occurrence) {
    const auto start =
        DateTime::TryCreate(year, month, day, first.Hour(), first.Minute(), first.Second(), first.Kind());
    return start ? GetReccurrentTimeSlotStatus(*start, duration, occurrence, false) : TimeSlotStatus::NotHappening;
}

/// 0 when the rule names no day.
int DayOfMonth(const TimeRepetitionData& rule, int year, int month) {
    // A fixed day wins over a weekday rule.
    if (rule.DayInMonth >= 1) return rule.DayInMonth;
    if (rule.WeekDayInMonth == WeekDayInMonth::None) return 0;
    const int first = DateTimeExtensions::GetNextWeekday(DateTime(year, month, 1), rule.WeekDay).Day();
    const int day = first + DaysInWeek * static_cast<int>(rule.WeekDayInMonth);
    // With the first such weekday on the 3rd, four weeks on is the 31st. A month of 30 days has no
    // such day, so the last one is the 24th.
    const bool lacksFifth = rule.WeekDayInMonth == WeekDayInMonth::Last && day > DateTime::DaysInMonth(year, month);
    return lacksFifth ? day - DaysInWeek : day;
}

TimeSlotStatus GetMonthlyTimeSlotStatus(DateTime startTime, TimeSpan duration, const TimeRepetitionData& rule) {
    const DateTime now = Now();
    // Counts calendar months, whatever the day: from November 2023 to February 2024 is 12 + 2 - 11
    // = 3.
    const int months = (now.Year() - startTime.Year()) * 12 + now.Month() - startTime.Month();
    // The rule alone sets the day; the start gives only the time of day. A day of 0 is no date, so
    // StatusOnDay then finds no occurrence.
    const int day = DayOfMonth(rule, now.Year(), now.Month());
    return StatusOnDay(now.Year(), now.Month(), day, startTime, duration, months);
}

TimeSlotStatus GetYearlyTimeSlotStatus(DateTime startTime, TimeSpan duration) {
    const int year = Now().Year();
    // The start's own year holds only the first occurrence, which the callers have dealt with by
    // now.
    if (year == startTime.Year()) return TimeSlotStatus::NotHappening;
    // A slot that first ran on 29 February comes back only in leap years, as the other years lack
    // that day.
    return StatusOnDay(year, startTime.Month(), startTime.Day(), startTime, duration, year - startTime.Year());
}

/// Looks only at this day, week, month or year, so an occurrence is not seen to run on into the next.
TimeSlotStatus StatusInThisPeriod(DateTime start, TimeSpan duration, const TimeRepetitionData& rule, bool includePast) {
    switch (rule.Frequency) {
        case Frequency::Daily:
            return GetDailyTimeSlotStatus(start, duration, includePast);
        case Frequency::Weekly:
            return GetWeeklyTimeSlotStatus(start, duration, includePast);
        // Monthly and yearly slots take no `includePast`: they give an occurrence only while it
        // runs.
        case Frequency::Monthly:
            return GetMonthlyTimeSlotStatus(start, duration, rule);
        case Frequency::Yearly:
            return GetYearlyTimeSlotStatus(start, duration);
        default:
            return TimeSlotStatus::NotHappening;
    }
}

/// 0 unless the rule is daily or weekly.
int PeriodInDays(const TimeRepetitionData* rule) {
    if (rule && rule->Frequency == Frequency::Daily) return 1;
    return rule && rule->Frequency == Frequency::Weekly ? DaysInWeek : 0;
}

// A date in year 1 stands for no last date.
bool HasLastDate(const TimeRepetitionData& rule) { return rule.RepeatUntil.Year() > 1; }

}  // namespace

SchedulerManager& AppManagers::Scheduler() { return AppManager<SchedulerManager>(); }

void SchedulerManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &SchedulerManager::HandleOnGameDataProcessed);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &SchedulerManager::HandleOnGameDataProcessed);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &SchedulerManager::HandleOnGameDataProcessed);
}

void SchedulerManager::HandleOnGameDataProcessed() {
    // Starting from an empty list drops times worked out from the old data or profile. A slot that
    // cannot be found does no harm below, as Register leaves it out.
    _nextEventHandler = NextEventHandler();
    const GameDataManager& gameData = GameDataManager::Instance();
    for (const auto& promotion : gameData.Promotions()->AllPromotions) ObserveTimeSlot(FindSlot(promotion->TimeSlot));
    for (const auto& [id, event] : gameData.LiveEvents()->Events) ObserveTimeSlot(FindSlot(event->TimeSlot));
}

void SchedulerManager::Update() {
    if (!AppManagers::CoreRunner().IsInActiveRun()) _nextEventHandler.Update();
}

TimeSlotStatus SchedulerManager::GetTimeSlotStatus(std::string_view timeSlotId) const {
    return GetTimeSlotStatus(FindSlot(timeSlotId));
}

TimeSlotStatus SchedulerManager::GetTimeSlotStatus(const SlotPtr& timeSlotData) const {
    if (!timeSlotData) return TimeSlotStatus::NotHappening;
    return GetDerivedTimeSlotStatus(*timeSlotData, AppManagers::Profiles().Current());
}

TimeSlotStatus SchedulerManager::GetDerivedTimeSlotStatus(const TimeSlotData& timeSlotData,
                                                          const ProfileModel* profile) const {
    const DateTime start = GetActualStartTime(timeSlotData, profile);
    const TimeSpan duration = timeSlotData.Duration();
    const DateTime now = Now();
    if (now < start) return TimeSlotStatus::NotHappening;
    // Comes before the rule, so a first occurrence that outlasts a day or week still counts as
    // number 0 until it ends. At the very moment of its end it no longer does.
    if (now - start < duration) return {0, start, start + duration, true};

    const TimeRepetitionData* rule = timeSlotData.RepetitionData.get();
    // Held against the time now, so a later occurrence still running when the last date passes is
    // cut short.
    if (!rule || (HasLastDate(*rule) && now > rule->RepeatUntil)) return TimeSlotStatus::NotHappening;
    const TimeSlotStatus status = StatusInThisPeriod(start, duration, *rule, false);
    // Occurrences count from 0, so a limit of 3 lets 0, 1 and 2 through. Below 1 there is no
    // limit.
    const bool isBeyondLimit = rule->MaxOccurrences >= 1 && status.Occurrence >= rule->MaxOccurrences;
    return isBeyondLimit ? TimeSlotStatus::NotHappening : status;
}

TimeSlotStatus SchedulerManager::GetNextOccurrence(std::string_view timeSlotId, bool includeHappening,
                                                   const ProfileModel* profile) const {
    return GetNextOccurrence(FindSlot(timeSlotId), includeHappening, profile);
}

TimeSlotStatus SchedulerManager::GetNextOccurrence(const SlotPtr& timeSlotData, bool includeHappening,
                                                   const ProfileModel* profile) const {
    if (!timeSlotData) return TimeSlotStatus::NotHappening;
    const DateTime start = GetActualStartTime(*timeSlotData, profile);
    const DateTime now = Now();
    // Until its event has come the start may be the maximum date, so this has to return before a
    // duration is added to it.
    if (now < start && timeSlotData->TimeSlotType == TimeSlotType::EventBasedStartTime)
        return TimeSlotStatus::NotHappening;

    const TimeSlotStatus first = GetReccurrentTimeSlotStatus(start, timeSlotData->Duration(), 0, true);
    const TimeRepetitionData* rule = timeSlotData->RepetitionData.get();
    const int period = PeriodInDays(rule);
    if (period == 0 || now < start || (first.Happening && includeHappening)) return first;

    // For a weekly slot 16 days after its start, 16 / 7 gives 2, the occurrence of day 14; without
    // `includeHappening` it is 3, that of day 21.
    const int next = (now - start).Days() / period + (includeHappening ? 0 : 1);
    int occurrence = std::min(next, std::max(rule->MaxOccurrences, 0));
    if (HasLastDate(*rule)) {
        const int daysBeyondLast = (start.AddDays(occurrence * period) - rule->RepeatUntil).Days();
        // Takes nothing off while the last date is ahead, when the days are negative, and at most
        // the whole number, so the result is not below 0. The clamp needs `occurrence` to be at
        // least 0, which holds because `now` is not before the start.
        occurrence -= std::clamp(daysBeyondLast / period, 0, occurrence);
    }
    return GetReccurrentTimeSlotStatus(start.AddDays(occurrence * period), timeSlotData->Duration(), occurrence, true);
}

TimeSlotStatus SchedulerManager::GetLatestOccurrence(const SlotPtr& timeSlotData) const {
    if (!timeSlotData) return TimeSlotStatus::NotHappening;
    const DateTime start = GetActualStartTime(*timeSlotData, AppManagers::Profiles().Current());
    if (Now() < start) return TimeSlotStatus::NotHappening;

    const DateTime end = start + timeSlotData->Duration();
    const bool happening = Now() < end;
    const TimeRepetitionData* rule = timeSlotData->RepetitionData.get();
    // Without a rule the first occurrence is also the last, running or over.
    if (happening || !rule) return {0, start, end, happening};
    if (rule->Frequency == Frequency::Monthly) _logger.Error("Latest occurrence for a monthly slot is not supported");
    if (rule->Frequency == Frequency::Yearly) _logger.Error("Latest occurrence for a yearly slot is not supported");
    return StatusInThisPeriod(start, timeSlotData->Duration(), *rule, true);
}

DateTime SchedulerManager::WallClockTime(DateTime dataTime) {
    return DateTimeExtensions::ToLocal(dataTime).WithKind(DateTimeKind::Local);
}

DateTime SchedulerManager::GetActualStartTime(const TimeSlotData& timeSlotData, const ProfileModel* profile) const {
    // The profile's time is used as it is; only a time from the game data is converted to the wall
    // clock.
    if (timeSlotData.TimeSlotType == TimeSlotType::EventBasedStartTime) return GetEventStartTime(timeSlotData, profile);
    return WallClockTime(timeSlotData.StartTime);
}

DateTime SchedulerManager::GetEventStartTime(const TimeSlotData& timeSlotData, const ProfileModel* profile) const {
    // The maximum date keeps the start ahead of any time now, so the queries see an occurrence
    // that has not come. An unknown event ends the same way.
    if (!profile) return DateTime::MaxValue();
    if (timeSlotData.EventId == TimeSlotTriggerEvents::TutorialCompleted)
        return profile->Tutorial().GetTutorialCompletionTime();
    if (timeSlotData.EventId == TimeSlotTriggerEvents::PromotionOffered)
        return profile->Shop().GetResolvedPromotionTime(timeSlotData.ID);
    _logger.Error("Timeslot event not supported " + timeSlotData.EventId);
    return DateTime::MaxValue();
}

bool SchedulerManager::TimeFrameHappening(DateTime startTime, DateTime endTime) {
    const DateTime now = Now();
    return startTime <= now && now <= endTime;
}

bool SchedulerManager::IsHappening(const TimeSlotStatus& status) {
    return !status.Equals(TimeSlotStatus::NotHappening) && TimeFrameHappening(status.StartTime, status.EndTime);
}

int64_t SchedulerManager::GetExpirationFromDuration(int64_t durationMs, ModifierExpirationStrategy strategy) {
    const int64_t now = AppCore::Time().ClientUnixTime();
    // An expired hunt is no season: it keeps the last one that ran, or none at all before the first.
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    const bool isInSeason = hunt && !hunt->IsExpired();
    // Both times are on the wall clock, so their difference can be added to unix time. Outside a
    // season the duration stands in, and all three strategies then give the same expiry.
    const int64_t toSeasonEnd =
        isInSeason ? (hunt->TimeSlot().EndTime - Now()).Ticks() / TimeSpan::TicksPerMillisecond : durationMs;
    // With a duration of 3 days and a season that ends in 1, `Time` gives 3 days and the other two
    // give 1. With a season that ends in 5, only `CurrentSeason` gives 5. An unknown strategy
    // expires at once.
    switch (strategy) {
        case ModifierExpirationStrategy::Time:
            return now + durationMs;
        case ModifierExpirationStrategy::CurrentSeason:
            return now + toSeasonEnd;
        case ModifierExpirationStrategy::CurrentSeasonOrTime:
            return now + std::min(durationMs, toSeasonEnd);
        default:
            return now;
    }
}

}  // namespace Quarn::Corvane
