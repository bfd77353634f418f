/*
 * Checks which reminders are handed to the device when the player leaves the game, at what times,
 * and that coming back cancels them. AskAs first has to bring the authorization to a state, since
 * without a grant nothing is scheduled. Leaving and returning are played by raising the focus
 * event, and what the device then holds is read back.
 */
#include "app/app_core.h"
#include "app/data_protection.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "meta/progress_test.h"
#include "platform/standins/stand_in_notifications.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using State = NotificationsInitializationState;

class Reminders : public ProgressTest {
protected:
    static DeviceNotificationsManager& Manager() { return AppManagers::DeviceNotifications(); }
    static StandInNotifications& Device() { return dynamic_cast<StandInNotifications&>(LocalNotifications::Current()); }

    State AskAs(int age, int sessions) {
        AppManagers::DataProtection().SetUserAge(age);
        Profile().Stats().SetNumSessions(sessions);
        // Age and sessions have to be set before the request, which decides by them.
        Await(Manager().TryRequestAuthorization());
        return Manager().GetState();
    }

    /// By the number on the game's icon.
    static std::map<int, LocalNotification> LeaveTheGame() {
        AppCore::LifeCycle().OnApplicationFocusEvent.Raise(false);
        std::map<int, LocalNotification> reminders;
        // Keyed by number, so the map runs in the order of the numbers and of two reminders with
        // the same number only one stays.
        for (const auto& [id, sent] : Device().Scheduled()) reminders[sent.notification.number] = sent.notification;
        return reminders;
    }

    static std::vector<std::string> TimesOf(std::string_view text) {
        std::vector<std::string> times;
        // Leaves the game anew on each call, so the times follow from the clock and the hunts as
        // they stand then.
        for (const auto& [number, reminder] : LeaveTheGame()) {
            if (reminder.text.find(text) != std::string::npos)
                times.push_back(reminder.fireTime.ToString("MM-dd HH:mm"));
        }
        return times;
    }
};

TEST_F(Reminders, NeitherChildrenNorNewPlayersNorThoseWhoDeclineGetAny) {
    EXPECT_EQ(AskAs(12, 20), State::SkippedCoppa);
    EXPECT_EQ(AskAs(30, 8), State::SkippedNumberOfSessions);
    EXPECT_THAT(LeaveTheGame(), IsEmpty());

    // The ninth session is the first that is enough, and an earlier skip does not rule out a later
    // grant.
    EXPECT_EQ(AskAs(30, 9), State::Granted);
    EXPECT_FALSE(LeaveTheGame().empty());
    Profile().Settings().SetRemindersEnabled(false);
    EXPECT_THAT(LeaveTheGame(), IsEmpty());
}

TEST_F(Reminders, AreNumberedInOrderDeliveredWhenDueAndCancelledOnReturn) {
    AskAs(30, 9);
    const auto reminders = LeaveTheGame();
    ASSERT_GE(reminders.size(), 10u);
    EXPECT_EQ(reminders.rbegin()->first, std::ssize(reminders)) << "One that shares an id replaces another.";
    DateTime previous = DateTime::Now();
    for (const auto& [number, reminder] : reminders) {
        // The bound starts at the present, so the first reminder may not lie in the past; then
        // each fire time becomes the bound for the next.
        EXPECT_GE(reminder.fireTime, std::exchange(previous, reminder.fireTime));
        EXPECT_EQ(reminder.title, "Corvane Velders");
        // A brace left in the text would be a placeholder that was not filled in.
        EXPECT_TRUE(!reminder.text.empty() && reminder.text.find('{') == std::string::npos) << reminder.text;
    }

    // The clock moves to the first reminder and the device gets time to show it before the return,
    // which cancels the rest.
    SetTime(reminders.at(1).fireTime);
    StepSeconds(1.5f);
    AppCore::LifeCycle().OnApplicationFocusEvent.Raise(true);
    EXPECT_THAT(Device().Scheduled(), IsEmpty());
    EXPECT_EQ(Device().Displayed().size(), 1u);
}

TEST_F(Reminders, ComeAtTheirTimeOfDayInAnyZone) {
    AskAs(30, 9);
    for (const int offset : {-11, 0, 13}) {
        SCOPED_TRACE(offset);
        clock.SetUtcOffset(TimeSpan(offset, 0, 0));
        // One minute before 18:00 the word reminder still comes the same day; at 18:01 it moves to
        // the next. The one for a quiet player comes three days after leaving, to the minute.
        TravelTo({2025, 1, 15, 17, 59});
        EXPECT_THAT(TimesOf("word is still out"), ElementsAre("01-15 18:00"));
        EXPECT_THAT(TimesOf("video rewards"), ElementsAre("01-16 17:00"));
        EXPECT_THAT(TimesOf("gone quiet"), ElementsAre("01-18 17:59"));
        SetTime({2025, 1, 15, 18, 1});
        EXPECT_THAT(TimesOf("word is still out"), ElementsAre("01-16 18:00"));
    }

    TravelTo({2025, 1, 16, 10});
    WordHuntManager& hunt = AppManagers::WordHunt();
    while (!hunt.WordHuntInstance().HasCompletedHunt()) hunt.WordHuntLetterPickedUp();
    // At 10:00 the reminder for 18:00 would still be ahead, but the day's word is complete, so the
    // next one is for the day after.
    EXPECT_THAT(TimesOf("word is still out"), ElementsAre("01-17 18:00"));
}

TEST_F(Reminders, TheEndOfASeasonIsCalledInAnyYearWhileTokensAreMissing) {
    AskAs(30, 9);
    TravelTo({2029, 1, 15, 12});
    const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // Only the date is taken from the 24 hours before the end; the hour is 09:00 whatever time the
    // season ends at.
    EXPECT_THAT(TimesOf("Tokens still to find"),
                ElementsAre(hunt->TimeSlot().EndTime.AddHours(-24).ToString("MM-dd") + " 09:00"));

    AppManagers::SeasonHunt().AddSeasonTokens(hunt->Data()->GetLastPart()->TotalTokens);
    EXPECT_THAT(TimesOf("Tokens still to find"), IsEmpty());
}

}  // namespace
}  // namespace Quarn::Corvane
