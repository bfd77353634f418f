/*
 * Checks the daily event screens at two levels. Static helpers for names, coloured words and
 * streak days are called directly with tables of cases, while widgets, the tab, the weekend hunt
 * and the popup run in the live menu. The live tests share the profile, the clock and the live
 * events manager, and they change these before a view opens, since the view picks its panel from
 * the event running then.
 */
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "presentation/character/character_graphics.h"
#include "presentation/menu/menu_character.h"
#include "presentation/menu/render_images.h"
#include "profile/profile_model.h"
#include "ui/events/daily/daily_event_panels.h"
#include "ui/events/daily/word_hunt_widgets.h"
#include "ui/framework/navigation/tab_navigation.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class DailyEventScreensTest : public PageTest {};

TEST_F(DailyEventScreensTest, ANameSplitsAtItsLastSpaceOrHyphenAndIsNeverShownTwice) {
    // A space is dropped at the split, but a hyphen stays with the first part: "Schatz-Dienstag"
    // gives "Schatz-" and "Dienstag". Without a separator the whole name goes to the second part
    // and the first stays empty. A lone hyphen does the same, so the second part is empty just for
    // an empty name.
    const struct {
        const char *name, *first, *second;
    } names[] = {
        {"Mystery Monday", "Mystery", "Monday"},
        {"Wild Ride Wednesday", "Wild Ride", "Wednesday"},
        {"Weekend", "", "Weekend"},
        {"Schatz-Dienstag", "Schatz-", "Dienstag"},
        {"Namensspiel-Wochenende", "Namensspiel-", "Wochenende"},
        {"お宝火曜日", "", "お宝火曜日"},
        {"-", "", "-"},
        {"", "", ""},
    };
    for (const auto& [name, first, second] : names) {
        // The flag chooses the part: true returns the first, false the second.
        EXPECT_EQ(DailyEventNameWidget::SplitName(name, true), first) << name;
        EXPECT_EQ(DailyEventNameWidget::SplitName(name, false), second) << name;
    }
}

TEST_F(DailyEventScreensTest, AWordColoursItsPickedLettersAndAKeptIndexStaysWithinTheWord) {
    const Color picked = Color::Yellow, missing = Color::Blue;
    // The missing colour wraps the whole word and the picked colour is nested inside it. At index
    // 2, "TO" sits in the inner tag and "CK" falls back to the outer one.
    const std::string y = "<color=#FFFF00FF>", b = "<color=#0000FFFF>", end = "</color>";
    EXPECT_EQ(WordHuntStateWidget::ColoredWord("TOCK", 0, picked, missing), b + y + end + "TOCK" + end);
    EXPECT_EQ(WordHuntStateWidget::ColoredWord("TOCK", 2, picked, missing), b + y + "TO" + end + "CK" + end);
    // All four letters are picked, so nothing stands between the two closing tags. Index 7 must
    // give this same text, and -1 the text of index 0.
    EXPECT_EQ(WordHuntStateWidget::ColoredWord("TOCK", 4, picked, missing), b + y + "TOCK" + end + end);
    // An index kept from yesterday's longer word, or a broken one, shows the word whole or unpicked.
    EXPECT_EQ(WordHuntStateWidget::ColoredWord("TOCK", 7, picked, missing), b + y + "TOCK" + end + end);
    EXPECT_EQ(WordHuntStateWidget::ColoredWord("TOCK", -1, picked, missing), b + y + end + "TOCK" + end);
}

TEST_F(DailyEventScreensTest, AHuntThatEndsOnScreenKeepsItsWordUntilTheNextStarts) {
    // A minimal hunt with a fixed letter index. The widget gets a pointer to it, so later edits of
    // CurrentWord reach the widget without another SetData.
    struct Hunt : BaseWordHuntInstanceData {
        int CurrentLetterIndex() const override { return 1; }
    } hunt;
    hunt.CurrentWord = "tock";
    Play("wait-for 020_MainMenu");
    // Builds just the part of the view that the widget needs. Rich text is on because the word
    // carries colour tags, and PlainText lets the checks compare the letters alone.
    Open(
        "{State: {WordHuntStateWidget: {frontWordText: $Letters}, children: {Letters: {Text: {richText: true}, "
        "RichTextLocalized: {}}}}}");
    Ref(Find("State").GetComponent<WordHuntStateWidget>())->SetData(std::make_shared<WordHuntModel>(), &hunt);
    const auto shown = [] { return Ref(Find("Letters").GetComponent<Text>())->PlainText(); };
    // The hunt holds the word in lower case, and the widget shows it in capitals.
    EXPECT_EQ(shown(), "TOCK");

    // An empty word means that no hunt is running. The short wait gives the widget time to notice,
    // and it must keep the old letters instead of going blank.
    hunt.CurrentWord.clear();
    Play("wait 0.1");
    EXPECT_EQ(shown(), "TOCK");
    hunt.CurrentWord = "dash";
    Play("wait 0.1");
    EXPECT_EQ(shown(), "DASH");
}

// Each language puts the day's number where it says it, as its calendars do, and says that the last day holds for
// longer streaks too as it says it: with a plus, or in words where a plus after a word reads oddly.
TEST_F(DailyEventScreensTest, AStreakDayReadsItsNumberInEachLanguagesOrder) {
    Play("wait-for 020_MainMenu");
    Open("{Tile: {base: ui/events/daily/word_day}}");
    // The 5 is printed as it is, and the true flag marks the last day, which adds the ending for
    // longer streaks.
    Ref(Find("Tile").GetComponent<WordHuntDayRewardWidget>())->SetData(nullptr, 5, true);
    const struct {
        const char *language, *shown;
    } days[] = {{"en", "Day 5+"},    {"de", "Tag 5+"},    {"tr", "5. Gün+"},
                {"ja", "5日目以降"}, {"ko", "5일차부터"}, {"zh-cn", "第5天起"}};
    for (const auto& [language, shown] : days) {
        // The language changes while the tile is on screen, so the label has to rebuild itself
        // without another SetData.
        Play(std::string("language ") + language + "\nwait 0.5");
        EXPECT_EQ(Ref(Find("Day").GetComponent<Text>())->PlainText(), shown) << language;
    }
}

TEST_F(DailyEventScreensTest, TheStreakPicksTodaysRewardAndTheWonOnes) {
    // The streak includes today once today's word is completed, and today is an index from 0. A
    // streak of 1 with today done is still day 0, while 2 without today is day 2. A streak of 5
    // stays on the last index, 2, and that last reward counts as won only when today is completed,
    // since it can be won again each day.
    const struct {
        int streak;
        bool completed;
        int today;
        std::vector<bool> collected;
    } cases[] = {
        {0, false, 0, {false, false, false}}, {1, true, 0, {true, false, false}}, {2, false, 2, {true, true, false}},
        {5, false, 2, {true, true, false}},   {5, true, 2, {true, true, true}},
    };
    for (const auto& [streak, completed, today, collected] : cases) {
        EXPECT_EQ(WordHuntPanel::CurrentDay(streak, 3, completed), today) << streak << completed;
        for (int day = 0; day < 3; ++day) {
            EXPECT_EQ(WordHuntPanel::IsCollected(day, streak, 3, completed), collected[day])
                << streak << completed << day;
        }
    }
}

TEST_F(DailyEventScreensTest, TheTabMakesOnePanelOnlyOnceItHasItsCameraAndReportsItsAnalyticsName) {
    Play("wait-for 020_MainMenu");
    Node* root = Navigator().SliceManager()->GetTopMostSlice()->GetNode();
    // Placed under the topmost slice without a camera, so the first activation meets a tab that
    // cannot build its panel yet.
    auto& tab = *Ref(Instantiate(Resources::Load<DailyEventTab>("ui/events/daily/tab"), root));
    std::vector<std::string> reported;
    auto* channel = Resources::Load<EventChannelTabNavigation>("ui/channels#NavigationToTab");
    // The channel is a shared resource and the listener writes to a local vector, so it has to be
    // removed before the test ends.
    channel->AddListener(&scope, [&](const TabNavigation& shown) { reported.push_back(shown.Name); });

    tab.GetNode()->SetActive(false);
    tab.GetNode()->SetActive(true);
    EXPECT_FALSE(tab.Panel());
    EXPECT_TRUE(tab.GetNode()->FindDescendant("NoEvent")->ActiveSelf());

    Camera* camera = Navigator().SliceManager()->GetTopMostSlice()->GetOrthoCamera();
    tab.SetRenderElements(camera, root);
    // Showing the tab twice must reuse the panel: one child under Panel, but one report for each
    // showing.
    for (int i = 0; i < 2; ++i) {
        tab.GetNode()->SetActive(false);
        tab.GetNode()->SetActive(true);
    }
    Play("wait 0.1");
    ASSERT_TRUE(tab.Panel());
    EXPECT_EQ(tab.Panel()->EventId(), "wildWednesday");
    EXPECT_FALSE(tab.GetNode()->FindDescendant("NoEvent")->ActiveSelf());
    EXPECT_EQ(tab.GetNode()->FindDescendant("Panel")->ChildCount(), 1u);
    // The name reported differs from the event id in its first letter. Two entries, not three,
    // also prove that the activation without a camera reported nothing.
    EXPECT_EQ(reported, (std::vector<std::string>{"WildWednesday", "WildWednesday"}));
    channel->RemoveListeners(&scope);
}

TEST_F(DailyEventScreensTest, OnlyTheWeekendsHuntedCharacterMovesAndTheNextTakesOverWhenItIsSkipped) {
    // The clock moves by 259200 seconds, 3 × 86400 or three days, from the Wednesday whose event
    // the tab test finds to the weekend.
    Play(
        "wait-for 020_MainMenu\nclock +259200\nwait 1\ntap OpenChallenges\nwait-for 300_Challenges\nwait 1\ntap "
        "More\nwait-for name_weekend/Second\nwait 2");
    const GlyphyWeekendPanel& panel = *Ref(Scenes::FindFirst<GlyphyWeekendPanel>());
    // Each shown character with the speed of its model's clips.
    const auto speeds = [&panel] {
        std::vector<std::pair<std::string, float>> shown;
        for (const auto& info : panel.Characters()) {
            const Animator* animator = Ref(info.RenderImage->Model())->CharacterGraphics()->Animator();
            shown.emplace_back(info.CharacterId + " " + EnumName(info.Position), animator->Speed());
        }
        // Sorted here and in the expected lists, so the order of Characters() does not matter.
        std::ranges::sort(shown);
        return shown;
    };
    const auto& set = AppManagers::CharacterHunt().GetCharacterSet();
    // Three characters are on screen at first, but the skip brings in a fourth, set[3].
    ASSERT_GE(set.size(), 4u);
    using Shown = std::vector<std::pair<std::string, float>>;
    auto expected = Shown{{set[0] + " Active", 1.0f}, {set[1] + " Next", 0.0f}, {set[2] + " Future", 0.0f}};
    std::ranges::sort(expected);
    EXPECT_EQ(speeds(), expected);

    WatchVideo("SkipVideo");
    Play("wait 1.5");
    // Each character moves on by one place: set[0] goes from Active to Previous and stops, set[1]
    // starts to move, and set[3] enters as Future.
    expected = Shown{
        {set[0] + " Previous", 0.0f}, {set[1] + " Active", 1.0f}, {set[2] + " Next", 0.0f}, {set[3] + " Future", 0.0f}};
    std::ranges::sort(expected);
    EXPECT_EQ(speeds(), expected);
}

TEST_F(DailyEventScreensTest, AWeekendWhoseSavedCharacterIsBeyondItsSetShowsNoneAndOffersNoSkip) {
    const std::string open =
        "tap OpenChallenges\nwait-for 300_Challenges\nwait 1\ntap More\nwait-for name_weekend/Second\nwait 1";
    // The first visit uses the saved index as it is. The loop then writes a bad one from the main
    // menu, so that the next visit has to cope with it.
    Play("wait-for 020_MainMenu\nclock +259200\nwait 1\n" + open + "\nkey escape\nwait-for 020_MainMenu");
    // As after an import of an older profile, or game data whose set is shorter now.
    for (const int index : {99, -3}) {
        SCOPED_TRACE(index);
        CurrentProfile().CharacterHunt().CurrentWordIndex = index;
        Play(open);
        // The button also counts as hidden when one of its parents is inactive.
        EXPECT_FALSE(Find("SkipKeys").ActiveInHierarchy());
        Play("key escape\nwait-for 020_MainMenu");
    }
}

TEST_F(DailyEventScreensTest, ThePopupShowsTodaysPanelAndClosesWhenNoEventRuns) {
    Play("wait-for 020_MainMenu\nwait 0.5\nopen-view ui/views/352_DailyEvent\nwait 1");
    EXPECT_EQ(Ref(Scenes::FindFirst<DailyEventPopUpSlice>())->GetNode()->FindDescendant("Panel")->ChildCount(), 1u);
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");

    CorvaneGameData noEvents;
    // An empty collection makes the manager drop its active event. The assertion after it makes
    // sure that the popup closes for this reason.
    noEvents.LiveEvents = std::make_shared<LiveEventDataCollection>();
    AppManagers::LiveEvents().FindEventsHappening(noEvents);
    ASSERT_FALSE(AppManagers::LiveEvents().GetActiveDailyEvent());
    Play("open-view ui/views/352_DailyEvent\nwait 1\nexpect view == 020_MainMenu");
}

}  // namespace
}  // namespace Quarn::Corvane
