/*
 * Tests the tournament's screens and what leads to and from them: the rows of rivals, medals and
 * bracket rewards, the countdown, the boards at the end of a run and the invitation to link a
 * social network. Most of it is played from the main menu by script, while some checks call the
 * row, panel or header widgets directly to reach cases that a script cannot time or set up. The
 * tournament's data outlives the screen, so a test can leave, change the data or the selected
 * character, and open the screen again to see the effect.
 */
#include <gmock/gmock.h>

#include <map>

#include "app/app_managers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_connection_helper.h"
#include "support/game/sign_in_notice.h"
#include "ui/events/top_run/top_run_panels.h"
#include "ui/events/top_run/top_run_widgets.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/widgets/thinking_overlay.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

/// A rival whose name arrives when the test says so.
class SlowPlayer : public TournamentMetaPlayer {
public:
    explicit SlowPlayer(std::string name) : _name(std::move(name)) {}
    // Opens the gate, which lets a waiting FetchName go on. Each player has its own gate, so a
    // test can let names arrive in another order than they were asked for.
    void Arrive() { _gate.TrySetResult(); }

protected:
    Task<> FetchName() override {
        // The name is written only after the gate opens; until then the player has none to show.
        co_await _gate.GetTask();
        Name = _name;
    }

private:
    std::string _name;
    TaskSource<> _gate;
};

class TopRunScreensTest : public PageTest {
protected:
    void OpenTopRun() { Play("tap OpenTopRun\nwait-for 320_TopRun\nwait 2"); }
    // Looks the panel up on every call, so it finds the one now in the scene even after the screen
    // was left and opened again. A panel has to be there, as the result is dereferenced.
    static TopRunPanel& Panel() { return *Ref(Scenes::FindFirst<TopRunPanel>()); }
    // Needs a tournament that is under way. Changes made through this reference reach the data the
    // screen is built from.
    static TopRunGroup& Group() { return *AppManagers::TopRun().ActiveTopRun(); }
};

TEST_F(TopRunScreensTest, ARowShowsTheNameOfThePlayerItShowsNowAndOneMedalActionAtATime) {
    Open("{Row: {base: ui/events/top_run/row, rect: {anchor: center, width: 1200}}}");
    TopRunScoreWidget& row = *Ref(Find("Row").GetComponent<TopRunScoreWidget>());
    const auto earlier = std::make_shared<SlowPlayer>("Ada");
    const auto later = std::make_shared<SlowPlayer>("<color=#ff0000>Ben</color>");
    row.BuildWidget(earlier, 0);
    row.BuildWidget(later, 0);
    // The names arrive in reverse: the row already shows the second player when the first one's
    // name comes in. A row that wrote any late name would end up with "Ada".
    later->Arrive();
    earlier->Arrive();
    driver.Wait(0.1);
    EXPECT_EQ(TextOf("Name"), "<color=#ff0000>Ben</color>") << "as typed, and not the earlier player's";

    int first = 0;
    int second = 0;
    Sprite* medal = Resources::Load<Sprite>("ui/icons/medal_gold");
    row.SetupMedal(medal, [&](const auto&, Node*) { ++first; });
    row.SetupMedal(medal, [&](const auto&, Node*) { ++second; });
    // The row is set up twice, as happens when it is used again for another player. One click must
    // run only the latest action, so the counts are 0 and 1; handlers that pile up would give 1
    // and 1.
    Ref(Find("Medal").GetComponentInChildren<QUARNButton>())->OnClick.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A rival keeps its face from one visit to the next, whoever the player runs with, and none wears the player's own.
TEST_F(TopRunScreensTest, EveryRivalKeepsItsFaceFromVisitToVisit) {
    // Maps each player's uid to the asset id of the picture in its row. Rows without a player or a
    // picture are passed over, so a uid that is absent is not compared later.
    const auto faces = [] {
        std::map<std::string, std::string> shown;
        for (TopRunScoreWidget* row : Scenes::FindAll<TopRunScoreWidget>()) {
            const Texture* picture =
                Ref(row->GetNode()->FindDescendant("Picture"))->GetComponent<RawImage>()->MainTexture();
            if (row->Player() && picture) shown[row->Player()->uid] = picture->AssetId();
        }
        return shown;
    };
    Play("grant Character nova\nwait 0.5");
    OpenTopRun();
    // The yardstick for all later visits, never updated. A rival first seen as bramble may change
    // while the player runs with bramble, but must be bramble again when the player turns to
    // kestin.
    const std::map<std::string, std::string> first = faces();
    // Makes sure there are rivals to compare; with an empty map the loops below would pass without
    // checking anything.
    ASSERT_GE(first.size(), 5u);
    for (const std::string& runner : {"nova", "bramble", "kestin"}) {
        SCOPED_TRACE(runner);
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
        if (runner != "kestin") Play("grant Character " + runner + "\nwait 0.5");
        AppManagers::Characters().SelectCharacter(runner, "");
        OpenTopRun();
        // The empty outfit in the selection stands for the default one, so for nova the expected
        // picture is "ui/items/nova_default_preview_small".
        const std::string mine = "ui/items/" + runner + "_default_preview_small";
        const std::string& me = AppManagers::TopRun().ActiveTopRun()->Me->uid;
        for (const auto& [uid, face] : faces()) {
            if (uid == me) {
                EXPECT_EQ(face, mine);
                continue;
            }
            EXPECT_NE(face, mine) << uid << " wears the player's face";
            // Only a rival whose face the player has taken shows another.
            if (first.contains(uid) && first.at(uid) != mine) EXPECT_EQ(face, first.at(uid)) << uid;
        }
    }
}

TEST_F(TopRunScreensTest, APlayerWithoutABracketWidgetIsLeftOutAndTheOwnRowIsNotPinned) {
    OpenTopRun();
    // Shows that the player's row is normally found, so that its absence later comes from the
    // bracket alone.
    ASSERT_GE(Panel().MePlayerIndex(), 0);
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    // Both brackets get a name that no widget has, so there is none to fall back on. The screen
    // must still open, without the player's row and with nothing pinned in its place.
    Group().Me->CurrentBracket = "unheard_of";
    Group().Me->PastBracket = "unheard_of";
    OpenTopRun();
    Play("expect view == 320_TopRun");
    EXPECT_FALSE(Find("Pinned").ActiveInHierarchy());
    EXPECT_EQ(Find("Pinned").ChildCount(), 0);
}

TEST_F(TopRunScreensTest, AMedalTooltipShowsTheNameAsItIsAndTheWeekTextCountsDown) {
    OpenTopRun();
    const auto rival = std::make_shared<TournamentMetaPlayer>();
    // The tag is left open on purpose: if it were read as markup, it would colour the rest of the
    // sentence.
    rival->SetNameInMetaData("<color=#ff0000>Cy");
    rival->PastBracket = "gold";
    Panel().HandleOnMedalClicked(rival, &Find("Header"));
    Play("wait-for Bubble\nwait 0.5");
    const std::string text = TextOf("Note");
    // U+2060 is the word joiner. It is invisible and allows no line break, but standing right
    // after the bracket it keeps the text from being read as a tag, so the name appears as typed.
    EXPECT_EQ(text, "<\u2060color=#ff0000>Cy finished last week in Gold.");
    EXPECT_EQ(UIHelper::EscapeRichText("a<b"), "a<\u2060b");

    TopRunHeader& header = *Ref(Scenes::FindFirst<TopRunHeader>());
    std::string shown;
    // The rows run in order on one header, since the result says whether the text differs from
    // that of the call before. Days are cut off: 3 days 5 hours and 3 days 1 hour both give 3, so
    // the second is not new. Below a day, minutes are rounded up: 2:10:05 gives 2h 11m, 2:10:40
    // gives the same and is not new, and 23:59:30 reaches a full day.
    const struct {
        TimeSpan left;
        bool isNew;
        const char* text;
    } cases[] = {
        {TimeSpan(3, 5, 0, 0), true, "<color=#FFE960>3</color> days"},
        {TimeSpan(3, 1, 0, 0), false, ""},
        {TimeSpan(0, 23, 59, 30), true, "1d"},
        {TimeSpan(0, 2, 10, 5), true, "2h 11m"},
        {TimeSpan(0, 2, 10, 40), false, ""},
    };
    for (const auto& [left, isNew, expected] : cases) {
        shown.clear();
        EXPECT_EQ(header.GetTimeLeftText(left, shown), isNew) << left.ToString();
        if (isNew) EXPECT_EQ(shown, expected);
    }

    // Each language writes the number as it writes numbers, and puts it beside its word as it does. The header stops
    // counting down meanwhile, and the cases have more days than a week, so that its own countdown is never the same.
    header.GetNode()->SetActive(false);
    // Neighbouring rows have different day counts, as a repeated text may be reported as
    // unchanged. In Russian 24 takes the form for two to four, and the Japanese, Korean and
    // Chinese words follow the number without a space.
    const std::tuple<const char*, int, const char*> languages[] = {
        {"en", 26289, "<color=#FFE960>26,289</color> days"}, {"ja", 14, "<color=#FFE960>14</color>日"},
        {"ko", 15, "<color=#FFE960>15</color>일"},           {"zh-cn", 16, "<color=#FFE960>16</color>天"},
        {"ru", 24, "<color=#FFE960>24</color> дня"},         {"de", 26289, "<color=#FFE960>26.289</color> Tage"},
    };
    for (const auto& [language, days, expected] : languages) {
        Play(fmt::format("language {}", language));
        shown.clear();
        // The added hour does not show, because only whole days are counted; it keeps the time
        // left clear of the exact boundary.
        ASSERT_TRUE(header.GetTimeLeftText(TimeSpan::FromDays(days) + TimeSpan::FromHours(1), shown)) << language;
        EXPECT_EQ(shown, expected) << language;
    }
}

TEST_F(TopRunScreensTest, TheRewardsOfTheTopBracketStandClearOfTheSideOfTheScreen) {
    OpenTopRun();
    Play("swipe down\nwait 1\nswipe down\nwait 1.5\ntap bracket_champion/Info\nwait-for Bubble\nwait 0.5");
    Node& bubble = *Ref(Ref(Scenes::FindFirst<TopRunBracketRewardTooltip>())->GetNode()->FindDescendant("Bubble"));
    // The bubble is measured in screen pixels through its canvas's camera, so that it can be
    // compared with the width of the screen. On a screen 1080 wide it has to lie between 12 and
    // 1068.
    const Rect rect = RectTransform::Of(&bubble)->ScreenRect(bubble.GetComponentInParent<Canvas>()->GetCamera());
    EXPECT_GE(rect.x, 12.0f);
    EXPECT_LE(rect.x + rect.width, static_cast<float>(Screen::Width()) - 12.0f);
}

TEST_F(TopRunScreensTest, TheEndOfARunShowsTheTournamentOrTheChallengeThatWasPlayed) {
    StartRun();
    driver.Wait(1.0);
    QuitRun();
    Play("wait-for Hint\ntap Continue\nwait-for 810_EndRun\nwait 2");
    // The two kinds of run share one view: a normal run shows the boards and hides the challenge's
    // header, and a challenge does the opposite. Both parts are checked each time, so one left
    // over from the run before would be noticed.
    EXPECT_TRUE(Find("Boards").ActiveInHierarchy());
    EXPECT_FALSE(Find("ChallengeHeader").ActiveSelf());
    EXPECT_GE(Panel().MePlayerIndex(), 0);
    Play("tap FriendsToggle\nwait 1\nexpect view == 810_EndRun");
    EXPECT_TRUE(Find("FriendsTab").ActiveSelf());
    Play("tap Home\nwait-for 020_MainMenu\nwait 0.5");

    Play("tap OpenChallenges\nwait-for 300_Challenges\nwait 1\ntap PlayChallenge\nwait-until runState == Playing 10");
    QuitRun();
    Play("wait-for 810_EndRun\nwait 2");
    EXPECT_FALSE(Find("Boards").ActiveSelf());
    EXPECT_EQ(TextOf("ChallengeHeader"), "Daily Challenge");
}

// The list opens at the player's row, far below the top bracket: what the medals on the pictures are stays in sight
// all the same, on the tournament's screen and on the end of a run's card, where the player's row stands clear of the
// invitation to connect.
TEST_F(TopRunScreensTest, TheMedalsAreNamedInSightWhereverTheListHasScrolled) {
    OpenTopRun();
    // Looks twice, before and after the swipe, because a legend that scrolled along with the list
    // could be in sight at only one of the two places.
    Play("expect-in-sight \"Last week's medal\"\nswipe down\nwait 1.5\nexpect-in-sight \"Last week's medal\"");
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");

    StartRun();
    driver.Wait(1.0);
    QuitRun();
    Play("wait-for Hint\ntap Continue\nwait-for 810_EndRun\nwait 3");
    // The invitation has to be up, or finding the player's row in sight would say nothing about
    // the two not covering each other.
    ASSERT_TRUE(Find("Invite").ActiveInHierarchy());
    Play("expect-in-sight \"Last week's medal\"\nexpect-in-sight Me");
}

TEST_F(TopRunScreensTest, TheInvitationLinksTheSocialNetworkAndItsRewardComesOncePerProfile) {
    OpenTopRun();
    ASSERT_TRUE(Find("Invite").ActiveInHierarchy());
    const CharactersManager& characters = AppManagers::Characters();
    const CharacterOutfitIdentifier prize =
        characters.GetSpecialCharacterIdentifier(SpecialCharacterType::FacebookLogin);
    const int coins = Balance(CurrencyType::Coins);
    // The prize must not be owned yet, or owning it after the link would prove nothing.
    ASSERT_FALSE(characters.IsOwned(prize.Character));
    Play("tap Connect\n" + CloseSignInNotice + "wait 2");
    EXPECT_TRUE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook));
    EXPECT_FALSE(ThinkingOverlay::IsShowing());
    ASSERT_TRUE(characters.IsOwned(prize.Character));
    // Taken after the first link, so that the second one can be compared with it. The reward need
    // not contain coins, which is why the check against the earlier balance allows them to be
    // equal.
    const int rewarded = Balance(CurrencyType::Coins);
    // Other views come up over the tournament after the link. Waiting for it to be gone first
    // keeps the loop from ending before they have appeared; the loop then closes them one at a
    // time.
    Play("wait-gone 320_TopRun\nwait 0.5");
    while (Navigator().CurrentView()->Name() != "320_TopRun") Play("key escape\nwait 1");
    EXPECT_FALSE(Find("Invite").ActiveInHierarchy());

    const Task<> unlinked = SocialProviderConnectionHelper::DisconnectFromSocialProvider(AuthProvider::Facebook);
    // Unlinking is asynchronous, and the driver keeps the game running until it is done. Only
    // after that does the reopened screen offer the invitation again.
    driver.WaitUntil([&] { return unlinked.IsCompleted(); });
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    OpenTopRun();
    ASSERT_TRUE(Find("Invite").ActiveInHierarchy());
    Play("tap Connect\n" + CloseSignInNotice + "wait 2");
    EXPECT_TRUE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook));
    EXPECT_GE(rewarded, coins);
    EXPECT_EQ(Balance(CurrencyType::Coins), rewarded) << "once per profile";
}

TEST_F(TopRunScreensTest, ALinkThatIsMadeBringsItsRewardWhenWhatFollowsItFails) {
    // Matches part of the message thrown by the listener below, as that error is expected here.
    driver.Allow("after the link");
    // Owns the listener, so it has to live until the link has been made.
    Scope listening;
    AppManagers::Auth().OnProviderConnected.AddListener(
        &listening, [](AuthProvider) { throw std::runtime_error("A failure after the link."); });
    OpenTopRun();
    const CharactersManager& characters = AppManagers::Characters();
    const CharacterOutfitIdentifier prize =
        characters.GetSpecialCharacterIdentifier(SpecialCharacterType::FacebookLogin);
    ASSERT_FALSE(characters.IsOwned(prize.Character));
    Play("tap Connect\n" + CloseSignInNotice + "wait 2");
    ASSERT_TRUE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook));
    // The listener throws once the link stands. The reward must still arrive and the overlay must
    // still go away, so neither may depend on every listener succeeding.
    EXPECT_TRUE(characters.IsOwned(prize.Character));
    EXPECT_FALSE(ThinkingOverlay::IsShowing());
}

}  // namespace
}  // namespace Quarn::Corvane
