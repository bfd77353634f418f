/*
 * Drives the calendar screens from the main menu with scripted taps and waits, then compares the
 * widgets with the calendar that the calendar manager holds. The tests set up a situation by
 * writing statuses straight into that shared calendar, mostly before the popup opens, because the
 * cells take their state from it. When a change comes while the popup is up, raising
 * OnRegularRewardClaimed makes the widgets read it again. After a real claim the calendar is
 * fetched from the manager again, so that the check is on what the manager holds now.
 */
#include "ui/events/daily/calendar_screens.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/scene/scenes.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/ui_manager.h"
#include "ui/items/rewards/modular_reward_widget.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class CalendarScreensTest : public PageTest {
protected:
    static CalendarPtr Calendar() { return AppManagers::Calendars().GetActiveCalendar(); }
    // Starts by waiting for the main menu, so a test that opens the calendar a second time must
    // first leave the other views.
    void OpenCalendar() { Play("wait-for 020_MainMenu\nwait 0.5\ntap OpenCalendar\nwait-for 350_Calendar\nwait 1"); }
    // Looks the slice up at every call, so it follows a reopened popup but needs one to be in the
    // scene.
    static CalendarPopupSlice& Popup() { return *Ref(Scenes::FindFirst<CalendarPopupSlice>()); }
};

TEST_F(CalendarScreensTest, TheColumnsPickTheTooltipAnchorsAndTheDaysTellWhenTheyOpen) {
    OpenCalendar();
    const auto& cells = Popup().DayCells();
    ASSERT_EQ(cells.size(), Calendar()->DailyRewardStates.size());
    // Four columns: the first points from its right, the last from its left.
    const char* anchors[] = {"TipRight", "Tip", "Tip", "TipLeft", "TipRight", "Tip", "Tip"};
    // Index 3 ends the first row with TipLeft and index 4 starts the second with TipRight. The
    // array is indexed by day and holds seven names, so a longer calendar needs more of them.
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->TooltipAnchor()->Name(), anchors[i]) << "day " << i + 1;
    }
    // Day 1 can be claimed now and has nothing to explain, while day 3 is still locked.
    EXPECT_EQ(cells[0]->TooltipText(), "");
    EXPECT_EQ(cells[2]->TooltipText(), "Day 3 opens on a later day. Come back every day!");
    // Nothing is raised after this change, so label and tooltip must follow the flag when they are
    // asked for.
    Calendar()->ShowRealDate = true;
    EXPECT_EQ(cells[2]->DayLabel(),
              AppManagers::Localization().FormatDateSimplified(Calendar()->DailyRewardStates[2]->ClaimDate));
    EXPECT_EQ(cells[2]->TooltipText(), "This gift opens on " + cells[2]->DayLabel() + ".");
}

TEST_F(CalendarScreensTest, EachDayAndThePrizeTakeTheColoursOfTheirStateFromTheCalendarsSchema) {
    const CalendarPtr calendar = Calendar();
    calendar->DailyRewardStates[1]->Status = CalendarRewardStatus::Unclaimed;  // a missed day
    OpenCalendar();
    const auto* schema =
        UIManager::Instance()->Schemas()->Get<CalendarWidgetColorSchema>(calendar->UIData->ColorSchemaId);
    ASSERT_NE(schema, nullptr);
    const auto colourOf = [](Node* root, std::string_view name) {
        return Ref(Ref(root->FindDescendant(name))->GetComponent<Graphic>())->GetColor();
    };
    // The state must be listed in the schema, as the result of the search is dereferenced
    // directly.
    const auto stateColour = [](const std::vector<SkinRewardColorData>& states, SkinState state) {
        return std::ranges::find(states, state, &SkinRewardColorData::State)->BackgroundLabelColorData.BackgroundColor;
    };
    const auto& cells = Popup().DayCells();
    // Day 1 is today's, day 2 counts as past through the status set above, and day 3 is yet to
    // come.
    const std::pair<size_t, SkinState> days[] = {{0, SkinState::Current}, {1, SkinState::Past}, {2, SkinState::Locked}};
    for (const auto& [day, state] : days) {
        EXPECT_EQ(colourOf(cells[day]->GetNode(), "DayBar"), stateColour(schema->RegularReward, state))
            << "day " << day + 1;
    }
    // If both states had the same colour, the loop above would pass even with the states mixed up.
    EXPECT_NE(stateColour(schema->RegularReward, SkinState::Current),
              stateColour(schema->RegularReward, SkinState::Past));

    Node* prize = Popup().GetNode()->FindDescendant("Prize");
    EXPECT_EQ(colourOf(prize, "Counter"), stateColour(schema->MegaReward, SkinState::InProgress));
    calendar->MegaRewardStatus = CalendarRewardStatus::Unclaimed;
    // Writing the status alone tells no widget; the event does. The prize node found earlier is
    // read again afterwards, so a refresh has to recolour it in place.
    AppManagers::Calendars().OnRegularRewardClaimed.Raise();
    EXPECT_EQ(colourOf(prize, "Counter"), stateColour(schema->MegaReward, SkinState::Collect));
    EXPECT_EQ(colourOf(Popup().GetNode(), "Subtitle"), schema->BodyText);
}

TEST_F(CalendarScreensTest, TheCounterStopsAtTheUnlockCountAndACompletedCalendarSaysSo) {
    OpenCalendar();
    const CalendarPtr calendar = Calendar();
    // Statuses are written directly, so no reward is paid. With seven days claimed and five
    // needed, a counter without a limit would read 7/5.
    for (const auto& day : calendar->DailyRewardStates) day->Status = CalendarRewardStatus::Claimed;
    calendar->MegaRewardStatus = CalendarRewardStatus::Claimed;
    AppManagers::Calendars().OnRegularRewardClaimed.Raise();
    auto& prize = *Ref(Popup().GetNode()->FindDescendant("Prize")->GetComponent<MegaRewardWidget>());
    EXPECT_EQ(prize.CounterText(), "5/5");
    Play("wait 2");
    EXPECT_FALSE(Find("Completed").ActiveSelf());
    Play("wait-for \"All gifts claimed! Well done!\"");
}

TEST_F(CalendarScreensTest, ALateClaimPaysExactlyWhatIsHeldOrOpensTheShortage) {
    const CalendarPtr calendar = Calendar();
    calendar->DailyRewardStates[1]->Status = CalendarRewardStatus::Unclaimed;
    // Using up the video allowance leaves payment as the one way to claim, which is why Watch must
    // be hidden.
    calendar->WatchedAdsCount = calendar->DailyRewardStates.size();  // no more videos
    SetBalance(CurrencyType::Keys, 0);
    OpenCalendar();
    Play("tap Day2\nwait-for 351_CalendarLateClaim\nwait 1");
    EXPECT_FALSE(Find("Watch").ActiveSelf());
    // With no keys, Pay leads to the shortage view. Escape has to return to the late claim with
    // the day still unclaimed.
    Play("tap Pay\nwait-for 510_NotEnoughCoinsOrKeys\nwait 1\nkey escape\nwait-for 351_CalendarLateClaim\nwait 0.5");
    EXPECT_EQ(calendar->DailyRewardStates[1]->Status, CalendarRewardStatus::Unclaimed);

    // One key is exactly the price: a check that asked for more than the price would refuse it,
    // and the balance must end at 0.
    SetBalance(CurrencyType::Keys, 1);
    Play("tap Pay\nwait-for \"Tap to continue\"\nwait 1");
    EXPECT_EQ(Balance(CurrencyType::Keys), 0);
    EXPECT_EQ(AppManagers::Calendars().GetActiveCalendar()->DailyRewardStates[1]->Status,
              CalendarRewardStatus::Claimed);
}

TEST_F(CalendarScreensTest, AVideoClaimsAMissedDayAndThePopupClosesWhenTheCalendarEnds) {
    const CalendarPtr calendar = Calendar();
    calendar->DailyRewardStates[1]->Status = CalendarRewardStatus::Unclaimed;
    OpenCalendar();
    Play("tap Day2\nwait-for 351_CalendarLateClaim\nwait 1");
    WatchVideo("Watch");
    Play("wait-for \"Tap to continue\"\nwait 1\ntap \"Tap to continue\"\nwait-for 350_Calendar\nwait 1");
    const CalendarPtr claimed = AppManagers::Calendars().GetActiveCalendar();
    EXPECT_EQ(claimed->DailyRewardStates[1]->Status, CalendarRewardStatus::Claimed);
    EXPECT_EQ(claimed->WatchedAdsCount, 1);

    Play("key escape\nwait-for 020_MainMenu");
    // OpenCalendar itself waits 0.5 and 1 seconds, so the calendar still runs while the popup
    // opens. The further 2.5 seconds then carry the clock past the end with the popup on screen.
    claimed->EndTime = AppCore::Time().ClientTime() + TimeSpan::FromSeconds(2);
    OpenCalendar();
    Play("wait 2.5\nexpect view == 020_MainMenu");
}

// A player who bought the board that the grand prize offered wins the next one, and the calendar names that one, and
// shows it, once it is won, also when it is opened again.
TEST_F(CalendarScreensTest, AWonGrandPrizeNamesAndShowsWhatItPaid) {
    // The player now owns the melon, yet the calendar data still names it as the prize, which
    // forces the switch to the next board.
    AppManagers::Boards().AddBoardOrUpgrade(BoardUpgradeIdentifier::FromID("melon"), RewardOrigin::Default);
    const CalendarPtr calendar = Calendar();
    ASSERT_EQ(calendar->MegaReward->ID, "melon");
    // Claims just as many days as the prize needs; the Unclaimed status after the loop then makes
    // it collectable.
    for (int day = 0; day < calendar->TotalClaimsToUnlockMegaReward; ++day) {
        calendar->DailyRewardStates[day]->Status = CalendarRewardStatus::Claimed;
    }
    calendar->MegaRewardStatus = CalendarRewardStatus::Unclaimed;
    OpenCalendar();
    // Both lookups run anew at each call, because the popup is closed and opened again before the
    // last check.
    const auto prize = [] { return Ref(Popup().GetNode()->FindDescendant("Prize")->GetComponent<MegaRewardWidget>()); };
    const auto shown = [&] {
        return Ref(prize()->GetNode()->FindDescendant("Prize"))->GetComponent<ModularRewardWidget>();
    };
    // The replacement is shown before the prize is collected, so the player sees what the tap will
    // pay.
    EXPECT_EQ(Ref(shown())->RewardItemData()->ID, "springtail");
    Play("tap Prize\nwait-for \"Tap to continue\"\nwait 1\ntap \"Tap to continue\"\nwait-for 350_Calendar\nwait 1");
    EXPECT_TRUE(AppManagers::Boards().IsOwned("springtail"));
    Play("wait-for \"Prize won: Springtail\"\nkey escape\nwait-for 020_MainMenu\nwait 0.5");
    OpenCalendar();
    Play("wait-for \"Prize won: Springtail\"");
    // The springtail is owned by now as well. Choosing the next unowned board afresh would show a
    // different one here, so the calendar has to remember what it paid.
    EXPECT_EQ(Ref(shown())->RewardItemData()->ID, "springtail");
}

}  // namespace
}  // namespace Quarn::Corvane
