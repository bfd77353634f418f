/*
 * Works out which reminders the player should get while away, and when. `ScheduleNotifications`
 * runs one method for each kind, which derives a due time from the game data and the player's
 * state and hands it with a text to the manager's `Create`, which only queues. Times of day that
 * have passed move on a day, and reminders tied to an end are fitted to waking hours. The manager
 * empties the queue before each run, so runs don't pile up duplicates.
 */
#include "meta/events/reminders/notifications_scheduler.h"

#include "app/app_core.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/promotion_data.h"
#include "content/data/scheduler_data.h"
#include "engine/core/log.h"
#include "foundation/time/date_time_utils.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_integration.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

using DateTimeExtensions::ToLocalDate;
using DateTimeExtensions::ToLocalToday;

// Valid only after `ScheduleNotifications` has found the data; without it this would dereference
// null.
const NotificationsData& Config() { return *GameDataManager::Instance().Notifications(); }
DateTime Now() { return AppCore::Time().ClientTime(); }
std::string PlayerName() { return AppManagers::Auth().SocialIntegration().GetLocalProviderName(); }

TimeSlotStatus ComingOccurrence(std::string_view timeSlotId) {
    return AppManagers::Scheduler().GetNextOccurrence(timeSlotId, false, &CurrentProfile());
}

/// Empty for a promotion without one.
std::string LastCallKey(const ScheduledPromotionData& scheduled, const PromotionDataCollection& promotions) {
    const auto promotion =
        scheduled.PromotionData ? scheduled.PromotionData : promotions.GetPromotionData(scheduled.ID);
    return promotion && promotion->CommonDisplayData ? promotion->CommonDisplayData->LastCallNotificationKey : "";
}

}  // namespace

void NotificationsScheduler::ScheduleNotifications() {
    if (!GameDataManager::Instance().Notifications()) return;
    ScheduleDailyEventNotifications();
    ScheduleWordHuntNotifications();
    ScheduleFreeStuffNotifications();
    ScheduleTopRunNotifications();
    ScheduleInactivityNotifications();
    ScheduleSeasonHuntNotifications();
    SchedulePromotionNotifications();
    ScheduleDailyVideoNotification();
}

DateTime NotificationsScheduler::CreateDeliveryTime(DateTime deliveryTime) const {
    return _manager.GetDeliveryTime(deliveryTime);
}

DateTime NotificationsScheduler::ClampDeliveryTime(DateTime deliveryTime, DateTime earliest, DateTime latest) {
    return deliveryTime < earliest ? earliest : std::min(deliveryTime, latest);
}

// Both bounds are built for the day of `time`, so a reminder can move either way: with 9:00 and
// 21:00, 23:30 goes back to 21:00 and 3:00 goes on to 9:00.
DateTime NotificationsScheduler::WithinWakingHours(DateTime time) {
    return ClampDeliveryTime(time, ToLocalDate(Config().EarliestReminderTime, time),
                             ToLocalDate(Config().LatestReminderTime, time));
}

void NotificationsScheduler::RemindBeforeEnd(const std::string& body, DateTime end, int hours) {
    const DateTime delivery = WithinWakingHours(end.AddHours(-hours));
    // The move to waking hours may pass the end. With a 9:00 bound and 3 hours, an end at 10:00
    // gives 7:00, then 9:00, and is kept; an end at 8:00 gives 5:00, then 9:00, and is dropped.
    if (delivery < end) _manager.Create(body, delivery);
}

void NotificationsScheduler::ScheduleDailyEventNotifications() {
    const auto liveEvents = GameDataManager::Instance().LiveEvents();
    if (!liveEvents) return;
    for (const auto& [eventId, event] : liveEvents->Events) {
        if (event->NotificationText.empty()) continue;
        const TimeSlotStatus next = ComingOccurrence(event->TimeSlot);
        const DateTime delivery = CreateDeliveryTime(next.StartTime.AddHours(Config().DailyEventOffsetHours));
        // `CreateDeliveryTime` adds one day at most, so a time two days back is still past here.
        if (delivery > Now()) {
            _manager.Create(GetDailyEventNotificationText(eventId, *event, next), delivery);
        } else {
            EngineLog::Warning("NotificationsScheduler",
                               "ScheduleDailyEventNotifications: Trying to schedule a notification for the past, "
                               "this shouldn't happen!");
        }
    }
}

std::string NotificationsScheduler::GetDailyEventNotificationText(std::string_view eventId,
                                                                  const LiveEventData& liveEventData,
                                                                  const TimeSlotStatus& nextOccurrence) {
    const LocalizationManager& texts = AppManagers::Localization();
    const std::string& key = liveEventData.NotificationText;
    const Log& log = AppLegacyLoggers::Instance().Meta;
    if (liveEventData.TimeSlot.empty()) {
        log.Error("liveEventData.TimeSlot is null. This shouldnt happen.");
        return texts.GetString(key);
    }

    const auto defaults = GameDataManager::Instance().LiveEvents()->DefaultEvents;
    if (!defaults || eventId != defaults->CharacterThursdayEventId) return texts.GetString(key);

    // Just this event's text is formatted, with the name of the character whose multiplier comes
    // first in the next occurrence, or with a fallback when there is none.
    const auto occurrence = liveEventData.GetRecurringData(nextOccurrence.Occurrence);
    if (!occurrence) log.Error("recurring live event data is null. This shouldnt happen.");
    if (!occurrence || occurrence->Multipliers.empty()) {
        return texts.FormatString(key, LocalizationHelper::GetNotificationFallBackString());
    }
    const auto& multiplier = occurrence->Multipliers.front();
    return multiplier ? texts.FormatString(key, LocalizationHelper::GetCharacterName(multiplier->Id))
                      : texts.GetString(key);
}

void NotificationsScheduler::ScheduleWordHuntNotifications() {
    const WordHuntManager& hunt = AppManagers::WordHunt();
    const RewardList rewards = hunt.GetWordHuntRewards();
    // Also keeps the `%` below from dividing by zero.
    if (rewards.empty()) return;

    const bool isCompleted = hunt.WordHuntInstance().HasCompletedHunt();
    DateTime reminder = ToLocalToday(Config().WordHuntReminderTime);
    // Hours alone are compared: with a reminder at 18:30, the move to tomorrow starts at 18:00.
    if (Now().Hour() >= reminder.Hour() || isCompleted) reminder = reminder.AddDays(1);
    const DateTime delivery = CreateDeliveryTime(reminder);

    size_t streak = CurrentProfile().WordHunt().CurrentStreak;
    // The index is for the day of delivery. With a streak of 2 and today's hunt still open, a
    // reminder for tomorrow counts 3; among three rewards, 3 % 3 starts again at the first.
    if (delivery.Date() != Now().Date() && !isCompleted) ++streak;
    const RewardItemData& reward = *rewards[streak % rewards.size()];
    _manager.Create(LocalizationHelper::GetNotificationBodyWordHunt(PlayerName(), reward), delivery);
}

void NotificationsScheduler::ScheduleFreeStuffNotifications() {
    DateTime delivery = CreateDeliveryTime(ToLocalToday(Config().DailyGiftReminderTime));
    // At 10:00, a reminder for 12:00 is 7,200 seconds away; if the free box takes 10,800, it would
    // come before the gift is ready and moves to 12:00 tomorrow.
    const bool comesTooEarly = (delivery - Now()).TotalSeconds() < AppManagers::Shop().GetTimeToNextFreeLootBox();
    if (delivery <= Now() || comesTooEarly) delivery = delivery.AddDays(1);
    _manager.Create(LocalizationHelper::GetNotificationBodyDailyGift(PlayerName()), delivery);
}

void NotificationsScheduler::ScheduleTopRunNotifications() {
    if (const auto group = AppManagers::TopRun().ActiveTopRun()) {
        RemindBeforeEnd(LocalizationHelper::GetNotificationBodyTopRun(PlayerName()), group->end,
                        Config().TopRunReminderHours);
    }
}

void NotificationsScheduler::ScheduleInactivityNotifications() {
    // Each return to the game cancels this and a later departure sets it anew, so it shows only
    // after that many days away in a row.
    _manager.Create(LocalizationHelper::GetNotificationBodyInactivity(),
                    Now().AddDays(Config().InactivityReminderDays));
}

void NotificationsScheduler::ScheduleSeasonHuntNotifications() {
    const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (!hunt || !hunt->Data() || hunt->IsExpired()) return;

    // Of the running occurrence: a season that returns each year had its first start long ago.
    const TimeSlotStatus& season = hunt->TimeSlot();
    // A start reminder missed by less than a day comes one day late; an older one is still past
    // after the shift and is skipped below.
    const DateTime start = CreateDeliveryTime(ToLocalDate(Config().SeasonHuntStartReminderTime, season.StartTime));
    const DateTime end =
        WithinWakingHours(CreateDeliveryTime(season.EndTime.AddHours(-Config().SeasonHuntEndReminderHours)));
    if (start > Now()) _manager.Create(LocalizationHelper::GetNotificationBodySeasonHuntStart(), start);

    const auto lastPart = hunt->Data()->GetLastPart();
    const int missingTokens = lastPart ? lastPart->TotalTokens - hunt->CurrentTokens() : 0;
    // No end reminder when the player has all the tokens or the data has no last part. With 60 of
    // 100 tokens, the text names 40.
    if (end > Now() && end > start && missingTokens > 0) {
        _manager.Create(LocalizationHelper::GetNotificationBodySeasonHuntEnd(missingTokens), end);
    }
}

void NotificationsScheduler::SchedulePromotionNotifications() {
    const auto promotions = GameDataManager::Instance().Promotions();
    if (!promotions) return;

    const int hours = Config().PromotionLastCallOffsetHours;
    std::string firstKey;
    TimeSlotStatus first;
    for (const auto& scheduled : promotions->AdHocPromotions) {
        const std::string key = LastCallKey(*scheduled, *promotions);
        if (key.empty()) continue;
        const TimeSlotStatus next = ComingOccurrence(scheduled->TimeSlot);
        // Too late for a last call: at 12:00 with 4 hours, a slot that ends at 15:00 is passed
        // over and one that ends at 16:00 stays.
        if (next.EndTime < Now().AddHours(hours)) continue;
        // Just one promotion is announced, the one that starts first; on a tie the earlier in the
        // list stays. An empty `firstKey` can stand for none yet, because empty keys are skipped
        // above.
        if (firstKey.empty() || next.StartTime < first.StartTime) {
            firstKey = key;
            first = next;
        }
    }
    if (!firstKey.empty()) RemindBeforeEnd(AppManagers::Localization().GetString(firstKey), first.EndTime, hours);
}

// Queued whatever the player has watched: leaving at 20:00 with a reminder at 19:00 gives 19:00
// tomorrow.
void NotificationsScheduler::ScheduleDailyVideoNotification() {
    DateTime delivery = CreateDeliveryTime(ToLocalToday(Config().DailyVideoReminderTime));
    if (delivery <= Now()) delivery = delivery.AddDays(1);
    _manager.Create(LocalizationHelper::GetNotificationBodyDailyVideo(PlayerName()), delivery);
}

}  // namespace Quarn::Corvane
