/*
 * Binds the scheduling and reminder records to their JSON names, with the constraints that the
 * schema puts on each value, and finds time slots by id. Slots live in two lists, regular and
 * event-based, and the general lookup falls through from the first to the second.
 */
#include "content/data/scheduler_data.h"

#include "content/data/describing.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TimeRepetitionData) {
    QUARN_FIELD(RepeatUntil, SerializedAs("repeatUntil"));
    QUARN_FIELD(Frequency, SerializedAs("frequency"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(WeekDay, SerializedAs("weekDay"), EnumAsString());
    // The range is for a day written in the data; the member's own default of 0 lies outside it.
    QUARN_FIELD(DayInMonth, SerializedAs("dayInMonth"), MinimumValueAttribute(1), MaximumValueAttribute(31));
    QUARN_FIELD(WeekDayInMonth, SerializedAs("weekDayInMonth"), EnumAsString());
    // Two is the least that makes a repetition, since a slot that happens once has no repetition
    // data at all.
    QUARN_FIELD(MaxOccurrences, SerializedAs("maxOccurrences"), MinimumValueAttribute(2));
}

QUARN_DESCRIBE(TimeSlotData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(TimeSlotType, SerializedAs("timeSlotType"), EnumAsString());
    QUARN_FIELD(StartTime, SerializedAs("startTime"));
    QUARN_FIELD(DurationInSeconds, SerializedAs("duration"), RequiredAttribute());
    QUARN_FIELD(RepetitionData, SerializedAs("repeats"));
    // The member is plain text, so the schema gets its permitted values from this list. A new
    // constant in TimeSlotTriggerEvents is accepted in the data only once it is added here too.
    // The first argument merely names the source of the values in an error message.
    QUARN_FIELD(EventId, SerializedAs("eventId"),
                EnumSchemaFromAttribute("TimeSlotTriggerEvents", {TimeSlotTriggerEvents::TutorialCompleted,
                                                                  TimeSlotTriggerEvents::PromotionOffered}));
}

QUARN_DESCRIBE(SchedulerData) {
    QUARN_FIELD(TimeSlots, SerializedAs("timeSlots"), ArrayMinItemsAttribute(0));
    QUARN_FIELD(EventBasedTimeSlots, SerializedAs("eventBasedTimeSlots"), ArrayMinItemsAttribute(0));
}

QUARN_DESCRIBE(NotificationsData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(DailyEventReminderTime, SerializedAs("dailyEventReminderTime"), RequiredAttribute());
    QUARN_FIELD(WordHuntReminderTime, SerializedAs("wordHuntReminderTime"), RequiredAttribute());
    QUARN_FIELD(DailyGiftReminderTime, SerializedAs("dailyGiftReminderTime"), RequiredAttribute());
    QUARN_FIELD(DailyVideoReminderTime, SerializedAs("dailyVideoReminderTime"), RequiredAttribute());
    QUARN_FIELD(TopRunReminderHours, SerializedAs("topRunReminderHours"), RequiredAttribute());
    QUARN_FIELD(InactivityReminderDays, SerializedAs("inactivityReminderDays"), RequiredAttribute());
    QUARN_FIELD(SeasonHuntStartReminderTime, SerializedAs("seasonHuntStartReminderTime"), RequiredAttribute());
    QUARN_FIELD(SeasonHuntEndReminderHours, SerializedAs("seasonHuntEndReminderHours"), RequiredAttribute());
    QUARN_FIELD(EarliestReminderTime, SerializedAs("earliestReminderTime"), RequiredAttribute());
    QUARN_FIELD(LatestReminderTime, SerializedAs("latestReminderTime"), RequiredAttribute());
    QUARN_FIELD(DailyEventOffsetHours, SerializedAs("dailyEventOffsetHours"), RequiredAttribute());
    // Not marked as required, unlike the other fields of this record; the member starts at 0.
    QUARN_FIELD(PromotionLastCallOffsetHours, SerializedAs("promotionLastCallOffsetHours"));
}

// An id that stands in both lists gives the regular slot. The result of the second search is
// passed on as it is, so callers have to expect null for an unknown id.
std::shared_ptr<TimeSlotData> SchedulerData::GetTimeSlotData(std::string_view id) const {
    if (auto slot = FindRecord(TimeSlots, &TimeSlotData::ID, id)) return slot;
    return GetEventBasedTimeSlotData(id);
}

std::shared_ptr<TimeSlotData> SchedulerData::GetEventBasedTimeSlotData(std::string_view id) const {
    return FindRecord(EventBasedTimeSlots, &TimeSlotData::ID, id);
}

}  // namespace Quarn::Corvane
