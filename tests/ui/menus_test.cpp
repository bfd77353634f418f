#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "drive/screen_view.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/sprite.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "meta/economy/economy_screens.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/lists/scrolling_selector.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class MenusTest : public PageTest {};

TEST_F(MenusTest, TheAgeGateShowsTheAgeThatItStores) {
    Play("open-view ui/views/014_AgeGate");
    Slider& slider = *Find("AgeSlider").GetComponent<Slider>();
    for (const auto& [value, shown] : {std::pair(64.6f, "65"), {65.0f, "65+"}, {0.4f, "0"}}) {
        slider.SetValue(value);
        EXPECT_EQ(TextOf("Age"), shown);
    }
    Play("tap Confirm\nwait 0.5\nexpect view == 014_AgeGate");

    slider.SetValue(15.6f);
    EXPECT_EQ(TextOf("Age"), "16");
    Play("tap Confirm\nwait-until view == 020_MainMenu 1");
    EXPECT_EQ(CurrentProfile().DataConsent().Age, 16);
}

TEST_F(MenusTest, TheBirthDateWheelsMoveTheSliderToTheirAgeAndTheSliderEmptiesThem) {
    Play("open-view ui/views/014_AgeGate\nwait 0.5");
    ScrollingSelector& month = *Find("MonthWheel").GetComponentInChildren<ScrollingSelector>();
    ScrollingSelector& year = *Find("YearWheel").GetComponentInChildren<ScrollingSelector>();
    const QUARNButton& confirm = *Find("Confirm").GetComponent<QUARNButton>();
    const auto yearIndex = [](int born) { return 2027 + 1 - born; };  // The first entry is blank.

    // The driver's clock stands at 13 January 2027.
    struct Case {
        int month;
        int year;
        const char* shown;
    };
    for (const Case& date :
         {Case{1, 2000, "27"}, {2, 2000, "26"}, {12, 2026, "0"}, {1, 1927, "65+"}, {0, 2000, "0"}, {3, 2015, "11"}}) {
        month.SnapToElement(date.month);
        year.SnapToElement(yearIndex(date.year));
        EXPECT_EQ(TextOf("Age"), date.shown) << date.month << "/" << date.year;
        EXPECT_EQ(confirm.IsDisabled(), std::string(date.shown) == "0");
    }

    // A drag turns a wheel to rest on an entry, and the age follows it.
    Play("wait 0.5\ndrag YearWheel 0 360\nwait 1.5");
    ASSERT_GT(year.SelectedElementIndex(), yearIndex(2015));
    EXPECT_EQ(TextOf("Age"),
              std::to_string(year.SelectedElementIndex() - 2));  // Born in March: two less than the index.

    Slider& slider = *Find("AgeSlider").GetComponent<Slider>();
    slider.SetValue(30.0f);
    Play("wait 0.5");
    EXPECT_EQ(month.SelectedElementIndex(), 0);
    EXPECT_EQ(year.SelectedElementIndex(), 0);
    EXPECT_EQ(TextOf("Age"), "30");

    month.SnapToElement(6);
    year.SnapToElement(yearIndex(2010));
    Play("tap Confirm\nwait-until view == 020_MainMenu 1");
    EXPECT_EQ(CurrentProfile().DataConsent().Age, 16);
}

// However fast the notches come, each turns a wheel by one entry, a trackpad's half notches by one for two, and a
// wheel stops at its ends.
TEST_F(MenusTest, EveryNotchOfTheMouseWheelTurnsABirthDateWheelByOneEntry) {
    Play("open-view ui/views/014_AgeGate\nwait 0.5");
    ScrollingSelector& month = *Find("MonthWheel").GetComponentInChildren<ScrollingSelector>();
    ScrollingSelector& year = *Find("YearWheel").GetComponentInChildren<ScrollingSelector>();
    const Vector2 onYear = OnScreen(Find("YearWheel")).Center();
    const auto turn = [&](int times, float notches, int frames) {
        for (int i = 0; i < times; ++i) {
            Input::FeedWheel({0, notches}, onYear);
            driver.Step(frames);
        }
        driver.Wait(1.0);
    };
    Input::FeedWheel({0, -1}, OnScreen(Find("MonthWheel")).Center());
    driver.Wait(1.0);
    ASSERT_EQ(month.SelectedElementIndex(), 1);

    struct Case {
        int times;
        float notches;  ///< Towards the player is negative.
        int frames;     ///< Between two turns.
        int moved;
    };
    for (const Case& turning :
         {Case{26, -1, 30, 26}, {26, -1, 3, 26}, {26, -1, 1, 26}, {9, -3, 1, 27}, {26, 0.5f, 1, 13}}) {
        SCOPED_TRACE(fmt::format("{} x {} every {} frames", turning.times, turning.notches, turning.frames));
        year.SnapToElementImmediate(turning.notches < 0 ? 0 : 40);
        driver.Wait(0.5);
        const int start = year.SelectedElementIndex();
        turn(turning.times, turning.notches, turning.frames);
        EXPECT_EQ(year.SelectedElementIndex(), start + turning.moved * (turning.notches < 0 ? 1 : -1));
        // The entry in the frame is the one chosen, and the age is read from it: born in January.
        EXPECT_EQ(TextOf("Age"), std::to_string(std::max(year.SelectedElementIndex() - 1, 0)));
    }

    // Turned on and on, the wheel follows the notches in every frame rather than standing until they stop.
    year.SnapToElementImmediate(0);
    driver.Wait(0.5);
    const ScrollRect& list = *Ref(year.ScrollRect());
    for (int frame = 0; frame < 12; ++frame) {
        const float before = list.VerticalNormalizedPosition();
        Input::FeedWheel({0, -1}, onYear);
        driver.Step();
        // The first notch's snap starts at the end of its frame.
        if (frame > 0) EXPECT_LT(list.VerticalNormalizedPosition(), before) << "frame " << frame;
    }

    turn(200, -1, 1);
    EXPECT_EQ(year.SelectedElementIndex(), 100);
    turn(5, 1, 1);
    EXPECT_EQ(year.SelectedElementIndex(), 95);
}

TEST_F(MenusTest, TheHomeScreensBestScoreFollowsTheLanguage) {
    const auto best = [] {
        const auto view = ScreenView();  // The elements found point into it.
        const auto shown = view.Find("BestScore");
        return shown.empty() ? std::string() : shown.front()->text;
    };
    CurrentProfile().Stats().SetHighscore(4096);
    Play("wait 0.5");
    EXPECT_EQ(best(), "4,096");
    Play("language de\nwait 0.5");
    EXPECT_EQ(best(), "4.096");
}

TEST_F(MenusTest, TheCrewButtonShowsTheChosenCharacter) {
    const auto picture = [] {
        Image& image = *ScreenView().Find("OpenCharacters/Picture").front()->node->GetComponent<Image>();
        return image.GetSprite() ? image.GetSprite()->AssetId() : std::string();
    };
    EXPECT_EQ(picture(), "ui/items/kestin_default_preview_small");
    Play("grant Character odo\ntap OpenCharacters\ntap Grid/odo\nwait 1");
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    EXPECT_EQ(picture(), "ui/items/odo_default_preview_small");
}

TEST_F(MenusTest, OnADesktopTheArrowsSetTheAgeAndEnterPressesTheMainButtonOfTheScreenInFront) {
    Play("open-view ui/views/014_AgeGate\nwait 0.5\nkey enter\nwait 0.3\nexpect view == 014_AgeGate");
    Play("key right\nkey right\nkey up\nkey left\nwait 0.1");
    EXPECT_EQ(TextOf("Age"), "2");
    // Pressed and let go within one frame, as on a slow frame, a key still steps.
    for (const bool down : {true, false}) Input::FeedKey(Key::Right, down);
    driver.Step();
    EXPECT_EQ(TextOf("Age"), "3");
    Play("key left");
    Input::FeedKey(Key::Right, true);
    driver.Wait(1.0);
    Input::FeedKey(Key::Right, false);
    const int held = std::stoi(TextOf("Age"));
    EXPECT_GT(held, 8);
    EXPECT_LT(held, 20);
    Play("key enter\nwait-until view == 020_MainMenu 1");
    EXPECT_EQ(CurrentProfile().DataConsent().Age, held);

    // A dialog over the home screen takes the key; then the home screen's Run does.
    EconomyScreens::ShowMessage("Payment pending", "It will arrive soon.");
    Play("wait-for 90_Dialog\nwait 0.5\nkey enter\nwait 0.5\nexpect view == 020_MainMenu\nexpect runState == MainMenu");
    Play("key enter\nwait-until runState == Playing 5");
}

TEST_F(MenusTest, TheDataScreensLinksOpenTheirWebPages) {
    Play("open-view ui/views/015_DataHandling\nwait 0.5");
    Node& links = *ScreenView().Find("Links").front()->node;
    Text& text = *links.GetComponent<Text>();
    const Rect rect = RectTransform::Of(&links)->ScreenRect(links.GetComponentInParent<Canvas>()->GetCamera());
    for (int link = 0; link < 2; ++link) {
        std::optional<Vector2> place;
        for (float y = 0.05f; y < 1.0f && !place; y += 0.1f) {
            for (float x = 0.01f; x < 1.0f && !place; x += 0.02f) {
                const Vector2 point(rect.x + x * rect.width, rect.y + y * rect.height);
                if (const auto found = text.LinkAt(point); found && found->index == link) place = point;
            }
        }
        ASSERT_TRUE(place) << link;
        driver.Tap(*place);
        driver.Wait(0.5);
    }
    EXPECT_EQ(dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls,
              (std::vector<std::string>{"https://quarn.example/terms", "https://quarn.example/privacy"}));
}

TEST_F(MenusTest, TheHomeScreenAsksForTheInterstitialOfWhereThePlayerCameFrom) {
    const auto isLoaded = [](const char* location) { return AdManager::Instance().HasInterstitialReady(location); };
    driver.Wait(3.0);
    EXPECT_TRUE(isLoaded("AppOpen"));
    EXPECT_FALSE(isLoaded("ReturnFromRun"));

    StartRun();
    driver.Wait(1.0);
    QuitRun();
    Play("wait-for Hint\ntap Continue\ntap Home\nwait-for 020_MainMenu\nwait 3");
    EXPECT_TRUE(isLoaded("ReturnFromRun"));
    EXPECT_FALSE(isLoaded("ReturnToMain"));
}

/// The game on a slow machine, and on a fast one.
class TapsAtFrameRate : public RunTest, public testing::WithParamInterface<int> {
protected:
    TapsAtFrameRate() : RunTest(GetParam()) {}
};

// The first-time badges, the shop and the rest wait on the home screen for the tap that comes back from a run.
TEST_P(TapsAtFrameRate, TheHomeScreenAnswersTheFirstTapAfterARunAtAnyFrameRate) {
    StartRun();
    QuitRun();
    Play("wait-for Home\ntap Home\nwait-for 020_MainMenu\nwait 0.5\ntap OpenShop\nwait-for 500_Shop\nwait 1");

    // A second touch within a twentieth of a second of the click that closed the shop goes nowhere, where it would
    // open the settings under it. Slower frames cannot put two touches that close.
    if (GetParam() < 60) return;
    const ScreenView screen;
    const auto found = screen.Find("Back");
    ASSERT_FALSE(found.empty());
    const Vector2 back = found.front()->position;
    driver.Tap(back);
    driver.Tap(back);
    Play("wait-for 020_MainMenu\nwait 1\nexpect view == 020_MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Rates, TapsAtFrameRate, testing::Values(10, 60));

}  // namespace
}  // namespace Quarn::Corvane
