#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Quarn::Corvane {

class DeviceNotificationsManager;
struct LiveEventData;
struct NotificationsData;
struct TimeSlotStatus;

/// Decides which reminders there are, when they come and what they say. It works them out anew each time, and leaves
/// it to the manager to drop those that are past.
class NotificationsScheduler {
public:
    explicit NotificationsScheduler(DeviceNotificationsManager& manager) : _manager(manager) {}

    /// All of those below.
    void ScheduleNotifications();

    /// One for the next occurrence of each live event that has a text.
    void ScheduleDailyEventNotifications();
    void ScheduleWordHuntNotifications();
    /// For the free loot box.
    void ScheduleFreeStuffNotifications();
    void ScheduleTopRunNotifications();
    void ScheduleInactivityNotifications();
    /// For its start, and shortly before its end while tokens are missing.
    void ScheduleSeasonHuntNotifications();
    /// One last call, for the promotion that starts first.
    void SchedulePromotionNotifications();
    void ScheduleDailyVideoNotification();

    /// That time, or a day later when it is too close or past.
    DateTime CreateDeliveryTime(DateTime deliveryTime) const;
    static DateTime ClampDeliveryTime(DateTime deliveryTime, DateTime earliest, DateTime latest);
    static std::string GetDailyEventNotificationText(std::string_view eventId, const LiveEventData& liveEventData,
                                                     const TimeSlotStatus& nextOccurrence);

private:
    /// Moves the time into the hours of its day at which the player may be disturbed.
    static DateTime WithinWakingHours(DateTime time);
    /// Some hours before the end, unless the waking hours push it past that.
    void RemindBeforeEnd(const std::string& body, DateTime end, int hours);

    DeviceNotificationsManager& _manager;
};

}  // namespace Quarn::Corvane
