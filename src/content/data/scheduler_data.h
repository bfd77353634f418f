/*
 * Holds the records that say when things happen: a time slot has a start and a length, and may
 * carry a rule for repeating. The scheduler's root record keeps fixed slots apart from those that
 * a game event starts. These are plain data; whether a slot is happening now is for the scheduler
 * manager to tell.
 */
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/reflection/reflected.h"

namespace Quarn {

/// Lets game data name a weekday.
constexpr Detail::EnumDeclaration DeclarationOfEnum(DayOfWeek) {
    return {"DayOfWeek", "Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday", false};
}

}  // namespace Quarn

namespace Quarn::Corvane {

QUARN_ENUM(TimeSlotType, Regular, EventBasedStartTime);
QUARN_ENUM(TimeRepetitionFrequency, None, Daily, Weekly, Monthly, Yearly);
// First is 0, so a value-initialised variable means First, not None; None has to be set by name.
QUARN_ENUM(WeekDayInMonth, None = -1, First = 0, Second = 1, Third = 2, Fourth = 3, Last = 4);

/// The game events that can start a time slot.
struct TimeSlotTriggerEvents {
    // These are texts and not an enum because TimeSlotData::EventId holds a string, which has to
    // match one of them.
    static constexpr const char* TutorialCompleted = "TutorialCompleted";
    static constexpr const char* PromotionOffered = "PromotionOffered";
};

struct TimeRepetitionData : Record {
    QUARN_RECORD(TimeRepetitionData, Record)

    DateTime RepeatUntil = DateTime::MaxValue();
    TimeRepetitionFrequency Frequency = {};
    DayOfWeek WeekDay = DayOfWeek::Sunday;
    int DayInMonth = 0;
    Corvane::WeekDayInMonth WeekDayInMonth = Corvane::WeekDayInMonth::First;
    // Together with RepeatUntil at its maximum, this default leaves a repetition without an end
    // unless the data sets one.
    int MaxOccurrences = std::numeric_limits<int>::max();
};

// TimeSlotType decides how a slot that is not happening is treated: a promotion on a Regular slot
// is passed over, while one on an EventBasedStartTime slot may still be offered.
struct TimeSlotData : Record {
    QUARN_RECORD(TimeSlotData, Record)

    std::string ID;
    Corvane::TimeSlotType TimeSlotType = {};
    DateTime StartTime;
    // As an int this reaches about 68 years.
    int DurationInSeconds = 0;
    std::shared_ptr<TimeRepetitionData> RepetitionData;  ///< Null for a slot that happens once.
    std::string EventId;

    TimeSpan Duration() const { return TimeSpan::FromSeconds(DurationInSeconds); }
};

struct SchedulerData : Record {
    QUARN_RECORD(SchedulerData, Record)

    std::vector<std::shared_ptr<TimeSlotData>> TimeSlots;
    std::vector<std::shared_ptr<TimeSlotData>> EventBasedTimeSlots;

    /// Looks among the regular slots first.
    std::shared_ptr<TimeSlotData> GetTimeSlotData(std::string_view id) const;
    std::shared_ptr<TimeSlotData> GetEventBasedTimeSlotData(std::string_view id) const;
};

/// When the device reminds the player.
struct NotificationsData : Record {
    QUARN_RECORD(NotificationsData, Record)

    DateTime DailyEventReminderTime;
    DateTime WordHuntReminderTime;
    DateTime DailyGiftReminderTime;
    DateTime DailyVideoReminderTime;
    int TopRunReminderHours = 0;
    int InactivityReminderDays = 0;
    DateTime SeasonHuntStartReminderTime;
    int SeasonHuntEndReminderHours = 0;
    DateTime EarliestReminderTime;
    DateTime LatestReminderTime;
    int DailyEventOffsetHours = 0;
    int PromotionLastCallOffsetHours = 0;
};

}  // namespace Quarn::Corvane
