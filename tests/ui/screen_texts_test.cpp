// The words of the home screen and the screens it opens, in every language: what they say, and that each keeps to the
// room it is given.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/app_managers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "localization/app_language.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "ui/events/season/season_hunt_panel.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class ScreenTextsTest : public PageTest {
protected:
    /// Switches the whole game to a language.
    void Speak(std::string_view language) { Play(fmt::format("language {}\nwait 0.5", language)); }

    /// A node of an open screen, by its path below the screen ("FrontCanvas/Foreground/Safe/Header/Title") or, with
    /// no slash, by its name alone.
    static Node& In(std::string_view slice, std::string_view path) {
        Slice* open = Navigator().SliceManager()->GetActiveSlice(slice);
        EXPECT_TRUE(open) << slice << " is not open";
        Node* node = !open                                      ? nullptr
                     : path.find('/') == std::string_view::npos ? open->GetNode()->FindDescendant(path)
                                                                : open->GetNode()->Find(path);
        EXPECT_TRUE(node) << slice << ": " << path;
        return *Ref(node);
    }
    static Text& LabelOf(Node& node) { return *Ref(node.GetComponent<Text>()); }

    /// What is wrong with a label that must show whole, in one piece of its room, clear of `beside`.
    static std::string ProblemOf(Node& label, Node* beside = nullptr) {
        Text& text = LabelOf(label);
        if (text.Overflows()) return fmt::format("\"{}\" does not fit {}", text.PlainText(), label.Path());
        if (beside && OnScreen(label).Overlaps(OnScreen(*beside))) {
            const Rect a = OnScreen(label);
            const Rect b = OnScreen(*beside);
            return fmt::format("\"{}\" ({} {} {} {}) lies over {} ({} {} {} {})", text.PlainText(), a.x, a.y, a.width,
                               a.height, beside->Path(), b.x, b.y, b.width, b.height);
        }
        return {};
    }
};

// A button of the home screen names the screen that it opens by that screen's own title, and the title shows at the
// size of every screen's title.
TEST_F(ScreenTextsTest, HomeButtonsSayTheTitleOfTheirScreenWhichShowsAtFullSize) {
    const std::pair<const char*, const char*> buttons[] = {{"OpenChallenges", "slice_Challenges"},
                                                           {"OpenQuests", "slice_Quests"},
                                                           {"OpenTopRun", "slice_TopRun"},
                                                           {"OpenMailbox", "slice_Mailbox"}};
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Speak(language);
        for (const auto& [button, slice] : buttons) {
            Text& name = LabelOf(*Ref(In("slice_MainMenu", button).FindDescendant("Name")));
            const std::string said = name.PlainText();
            EXPECT_FALSE(name.Overflows()) << said;
            Play(fmt::format("tap {}\nwait-until view != 020_MainMenu 2\nwait 1", button));
            Text& title = LabelOf(In(slice, "FrontCanvas/Foreground/Safe/Header/Title"));
            EXPECT_EQ(title.PlainText(), said) << button;
            EXPECT_FLOAT_EQ(title.FontSize(), Ref(title.Style())->size) << title.PlainText();
            // A first visit may have put an introduction over the screen.
            for (int presses = 0; Navigator().CurrentView()->Name() != "020_MainMenu"; ++presses) {
                ASSERT_LT(presses, 3) << "stuck on " << Navigator().CurrentView()->Name();
                Play("key escape\nwait 0.7");
            }
        }
    }
}

// The offers' times on the home screen start right of their stopwatches, whatever the language's words for days and
// hours; and a challenge's title and its city keep to their own lines, whatever the script's height.
TEST_F(ScreenTextsTest, TimersAndHeadlinesKeepClearOfWhatIsBesideThem) {
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Speak(language);
        std::vector<std::string> problems;
        int timers = 0;
        for (const char* offer : {"Promotion1", "Promotion2"}) {
            Node& timer = *Ref(In("slice_MainMenu", offer).FindDescendant("TimeLeft"));
            if (!timer.ActiveInHierarchy()) continue;
            ++timers;
            problems.push_back(ProblemOf(*timer.Find("Label"), timer.Find("Icon")));
        }
        EXPECT_GT(timers, 0) << "the home screen shows no offer with a time";

        Play("tap OpenChallenges\nwait-for 300_Challenges\nwait 1");
        Node& headline = In("slice_Challenges", "Headline");
        problems.push_back(ProblemOf(*headline.Find("Title"), headline.Find("SubTitle")));
        problems.push_back(ProblemOf(*headline.Find("SubTitle")));
        std::erase(problems, std::string());
        EXPECT_THAT(problems, testing::IsEmpty());
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
}

// Each day of the word hunt's streak names its prize in three lines at most, breaking only between the words of a
// name: in Chinese, which a name's words are one, on one line, and in Japanese, whose "super" goes with what it names,
// on two. It names its day on one line, the last day too, whose sign that longer streaks win it as well is a word in
// some languages.
TEST_F(ScreenTextsTest, TheWordHuntsDaysNameTheirPrizesWholeAndTheirDayOnOneLine) {
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        const int mostLines = language.starts_with("zh") ? 1 : language == "ja" ? 2 : 3;
        Speak(language);
        Play("open-view ui/views/353_WordHunt\nwait 1");
        Node& row = In("slice_WordHunt", "Days");
        int days = 0;
        for (int index = 0; index < row.ChildCount(); ++index) {
            Node& day = *row.Child(index);
            if (!day.ActiveInHierarchy()) continue;
            ++days;
            Text& prize = LabelOf(*Ref(day.Find("Reward/Name")));
            Text& label = LabelOf(*Ref(day.Find("Day")));
            EXPECT_LE(prize.LineCount(), mostLines) << prize.PlainText();
            EXPECT_FALSE(prize.Overflows()) << prize.PlainText();
            EXPECT_EQ(label.LineCount(), 1) << label.PlainText();
            EXPECT_FALSE(label.Overflows()) << label.PlainText();
        }
        EXPECT_EQ(days, 5);
        Play("key escape\nwait 0.5");
    }
}

// The calendar's grand prize says in two lines at most how many gifts win it and what it is, in every language.
TEST_F(ScreenTextsTest, TheCalendarsGrandPrizeSaysWhatWinsItInTwoLines) {
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Speak(language);
        Play("tap OpenCalendar\nwait-for 350_Calendar\nwait 1");
        Text& prize = LabelOf(*Ref(In("slice_Calendar", "Prize").Find("Body/Default/Words")));
        EXPECT_LE(prize.LineCount(), 2) << prize.PlainText();
        EXPECT_FALSE(prize.Overflows()) << prize.PlainText();
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
}

/// The keys of the titles that the popups' templates give their ribbons.
std::vector<std::string> PopupTitleKeys() {
    std::vector<std::string> keys;
    for (const AssetFile* file : Resources::Files("ui/")) {
        if (file->extension != ".yaml") continue;
        const Yaml& popup = *Resources::LoadYaml(file->id);
        const Yaml* base = popup.IsMap() ? popup.Find("base") : nullptr;
        const Yaml* set = popup.IsMap() ? popup.Find("set") : nullptr;
        if (!base || !set || !set->IsMap() || base->AsString() != "ui/widgets/popup") continue;
        const Yaml* key = set->Find("Title.RichTextLocalized.key");
        if (const Yaml* title = set->Find("Title"); title && title->IsMap()) {
            if (const Yaml* localized = title->Find("RichTextLocalized"); localized && localized->IsMap()) {
                key = localized->Find("key");
            }
        }
        if (key && std::ranges::find(keys, key->AsString()) == keys.end()) keys.push_back(key->AsString());
    }
    return keys;
}

// In every language each popup's title reads at about the size of the others': none is so long that its ribbon must
// set it far smaller, as a title of twice the others' length would be, at half their size.
TEST_F(ScreenTextsTest, NoPopupTitleShrinksFarBelowTheOthers) {
    const std::vector<std::string> keys = PopupTitleKeys();
    ASSERT_GT(keys.size(), 20U);
    Play("open-view ui/views/511_NotEnoughEventCoins\nwait 1");
    Node& title = *Ref(Find("Ribbon").FindDescendant("Title"));
    std::vector<std::string> problems;
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        Speak(language);
        std::vector<std::pair<float, std::string>> sizes;
        for (const std::string& key : keys) {
            Ref(title.GetComponent<RichTextLocalized>())->SetKey(key);
            Play("wait 0.05");
            sizes.emplace_back(LabelOf(title).FontSize(), key + " \"" + LabelOf(title).PlainText() + "\"");
        }
        std::ranges::sort(sizes);
        const float usual = sizes[sizes.size() / 2].first;
        for (const auto& [size, what] : sizes) {
            if (size < 0.75f * usual)
                problems.push_back(fmt::format("{}: {} at {:.0f} of {:.0f}", language, what, size, usual));
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " titles shrink:\n"
                                  << fmt::format("{}", fmt::join(problems, "\n"));
}

// The settings' rows name themselves at one size in every language: a long name takes two lines, as "Copy my details
// for support" does in Russian and German, and a long tune's name beside its row's, rather than shrink.
TEST_F(ScreenTextsTest, TheSettingsRowsReadAtOneSize) {
    std::vector<std::string> problems;
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        Speak(language);
        Play(
            "tap Settings\nwait-for 910_Settings\nwait 0.5\ntap Tune\nwait-for 911_ChangeMusic\nwait 0.5\ntap "
            "peru\nwait 0.6\nkey escape\nwait-until view == 910_Settings 2\nwait 0.5");
        std::vector<Text*> labels;
        for (Text* text :
             Ref(In("slice_Settings", "Rows").GetComponent<RectTransform>())->GetComponentsInChildren<Text>()) {
            const std::string& name = text->GetNode()->Name();
            if (name == "Label" || name == "Value") labels.push_back(text);
        }
        ASSERT_GT(labels.size(), 10U);
        for (Text* label : labels) {
            const float full = label->GetNode()->Name() == "Label" ? 58.0f : 46.0f;
            if (label->FontSize() < 0.9f * full && label->GetNode()->Parent()->Name() == "Body") {
                problems.push_back(fmt::format("{}: \"{}\" at {:.0f} of {:.0f}", language, label->PlainText(),
                                               label->FontSize(), full));
            }
        }
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " shrink:\n" << fmt::format("{}", fmt::join(problems, "\n"));
}

// The time left of the week's deals reads beside their title at about its own size in every language, as the times of
// the offers above it do, rather than shrink under a long "ends in".
TEST_F(ScreenTextsTest, TheDealsTimerReadsAtItsSize) {
    std::vector<std::string> problems;
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        Speak(language);
        Play("tap OpenShop\nwait-for 500_Shop\nwait 1\ntap OffersTab\nwait 1");
        Text& time = LabelOf(*Ref(In("slice_Shop", "GroupTimeLeft").FindDescendant("Label")));
        if (time.FontSize() < 0.75f * 50.0f) {
            problems.push_back(fmt::format("{}: \"{}\" at {:.0f} of 50", language, time.PlainText(), time.FontSize()));
        }
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " shrink:\n" << fmt::format("{}", fmt::join(problems, "\n"));
}

// The season's crew bonus on the offers says whose multiplier it is in a few words, and what of it the player has over
// what the deals hold, "+0/1"; the whole line stays on the screen in every language and shape.
TEST_F(ScreenTextsTest, TheCrewBonusReadsAsTheMultiplierOfThePlayerWithinTheScreen) {
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Speak(language);
        Play("tap OpenShop\nwait-for 500_Shop\nwait 1\ntap OffersTab\nwait 1\ndrag Offers/List 0 -10000\nwait 1");
        Node& line = *Ref(In("slice_Shop", "SeasonSubheader").FindDescendant("Banner"));
        EXPECT_EQ(LabelOf(*Ref(line.FindDescendant("Label"))).PlainText(),
                  AppManagers::Localization().GetString("ui.store.crewBonusOwned"));
        EXPECT_THAT(LabelOf(*Ref(line.FindDescendant("Total"))).PlainText(), testing::MatchesRegex("/[0-9]+"));
        for (const Vector2Int& size : {Vector2Int(540, 960), {432, 960}, {720, 960}}) {
            SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
            Screen::SetSize(size);
            Play("wait 0.5");
            const Rect shown = OnScreen(line);
            EXPECT_GE(shown.XMin(), 0.0f);
            EXPECT_LE(shown.XMax(), static_cast<float>(size.x));
            for (const char* part : {"Label", "Owned", "Total"})
                EXPECT_EQ(ProblemOf(*Ref(line.FindDescendant(part))), "");
        }
        Screen::SetSize({540, 960});
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
}

// A prize of the season hunt is named clear of the buttons of its tier, which show on the same card: Claim, once the
// tier waits to be claimed, and Skip, while the tier is the next to reach. A long name takes two lines or a smaller
// size rather than run under them, in every language and in every tier.
TEST_F(ScreenTextsTest, TheSeasonsPrizesAreNamedClearOfTheButtonsOfTheirTier) {
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Speak(language);
        Play("tap OpenSeason\nwait-until view != 020_MainMenu 2\nwait 0.5");
        if (Navigator().CurrentView()->Name() == "342_NewSeasonHunt")
            Play("tap Go\nwait-until view == 340_SeasonHunt 2");
        Play("wait 3");
        std::vector<std::string> problems;
        int names = 0;
        for (SeasonHuntTierWidget* tier :
             In("slice_SeasonHunt", "List").GetComponentsInChildren<SeasonHuntTierWidget>()) {
            Node& row = *tier->GetNode();
            for (Text* text : Ref(row.FindDescendant("Rewards"))->GetComponentsInChildren<Text>()) {
                if (text->GetNode()->Name() != "Name" || text->PlainText().empty()) continue;
                ++names;
                if (text->Overflows()) problems.push_back(text->PlainText() + " does not fit");
                for (const char* button : {"Claim", "Skip"}) {
                    if (OnScreen(*text->GetNode()).Overlaps(OnScreen(*Ref(row.FindDescendant(button))))) {
                        problems.push_back(fmt::format("{} under {}", text->PlainText(), button));
                    }
                }
            }
        }
        EXPECT_GT(names, 4);
        std::erase(problems, std::string());
        EXPECT_THAT(problems, testing::IsEmpty());
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
}

// On Fortune Friday each box's name keeps as far from the right edge of its panel as the box keeps from the left, in
// every language: the Russian super box, one long word, among them.
TEST_F(ScreenTextsTest, FortuneFridaysBoxesAreNamedWithinTheirPanels) {
    Play("clock +172800\nwait 1");
    for (const std::string_view language : AppLanguage::AvailableLanguages) {
        SCOPED_TRACE(language);
        Speak(language);
        Play("tap OpenChallenges\nwait-for 300_Challenges\nwait 1\ntap More\nwait-for jackpot_friday/Second\nwait 1");
        for (const char* box : {"Mystery", "SuperMystery"}) {
            Node& panel = In("slice_Challenges", box);
            Node& name = *Ref(panel.Find("Prize/Label"));
            EXPECT_EQ(ProblemOf(name), "") << box;
            const float margin = OnScreen(*Ref(panel.Find("Box"))).XMin() - OnScreen(panel).XMin();
            EXPECT_GE(OnScreen(panel).XMax() - OnScreen(name).XMax(), margin) << LabelOf(name).PlainText();
        }
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
}

}  // namespace
}  // namespace Quarn::Corvane
