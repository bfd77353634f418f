/*
 * Crashes a running game to raise the revive offer and checks its buttons, its bonuses and its
 * hint about the next goal. Tests of the offer start a run, crash and then press keys or tap,
 * reading event counters, texts and views for the outcome. Tests of the hint's wording open the
 * hint alone and feed it hand-made milestones. The revive costs and video limits sit in the shared
 * game data, so a test that changes them does so before its run starts.
 */
#include "ads/ad_placements_model.h"
#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "drive/screen_view.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "meta/competitions/meta_player.h"
#include "meta/economy/currency.h"
#include "profile/profile_model.h"
#include "runner/session/goals/milestones.h"
#include "runner/session/revive/revive_system.h"
#include "runner/session/run_session_data.h"
#include "ui/framework/banners/dropdown.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/page_test.h"
#include "ui/run/revive/revive_hint_displays.h"

namespace Quarn::Corvane {
namespace {

class ReviveScreensTest : public PageTest {
protected:
    static ReviveCostsData& Costs() { return *GameDataManager::Instance().RunConfiguration()->ReviveCosts; }

    void Crash(const std::string& view = "130_Revive") {
        PlaceObstacle();
        Play("wait-for " + view);
    }

    /// Gives the ladder's bonus.
    std::shared_ptr<BaseActiveReviveBonus> CrashOnLadder() {
        Costs().ReviveWithMultipleAdsEnabled = true;
        StartRun();
        Crash("131_ReviveLadder");
        // Past the first moment, in which the offer ignores presses. The bonus is returned as a
        // shared pointer, so tests can still count what was earned after the offer has gone.
        driver.Wait(1.0);
        return System<ReviveSystem>().ActiveBonus();
    }
};

TEST_F(ReviveScreensTest, TheBackKeyDeclinesOnceButNotInTheFirstMoment) {
    // Count gives a reference that follows the counter, so it is fetched once, before the run, and
    // read again after each step.
    const int& declined = Count("ReviveDeclined");
    StartRun();
    Crash();
    Play("wait 0.1\nkey escape");
    EXPECT_EQ(declined, 0);
    Play("wait 0.6");
    ASSERT_TRUE(Find("Bonus").ActiveInHierarchy()) << "the offer shows what the video adds";
    Play("key escape\nwait 10");
    EXPECT_EQ(declined, 1);
}

// A goal reached at the crash raises a banner over the catch. It goes when the offer shows, where it covered the keys
// the player counts on, and comes back whole once the run goes on.
TEST_F(ReviveScreensTest, ABannerWaitsWhileTheOfferShowsAndThenShowsWhole) {
    DropdownPanel& banners = *UIManager::Instance()->DropdownPanel();
    StartRun();
    PlaceObstacle();
    // The banner has to be raised between the crash and the offer, so the test stops at the moment
    // the runner is no longer alive.
    Play("wait-until alive == false 5");
    banners.HandleGenericDropdown("Goal reached");
    ASSERT_TRUE(driver.WaitUntil([&] { return banners.ActiveDropdown(); }, 0.5));
    Play("wait-for 130_Revive");
    for (int frame = 0; frame < 150; ++frame) {
        driver.Step();
        ASSERT_EQ(banners.ActiveDropdown(), nullptr) << "frame " << frame << " of the offer";
    }
    Play("tap ReviveWithKeys\nwait-until runState == Playing 10");
    ASSERT_TRUE(driver.WaitUntil([&] { return banners.ActiveDropdown(); }, 0.5));
    const Dropdown& shown = *banners.ActiveDropdown();
    EXPECT_EQ(shown.GetNode()->FindDescendant("Message")->GetComponent<Text>()->GetText(), "Goal reached");
    // Still up after 2.3 seconds and gone half a second later: the banner starts its full time
    // afresh when the run goes on, and isn't shown a second time.
    Play("wait 2.3");
    EXPECT_EQ(banners.ActiveDropdown(), &shown) << "from its start";
    Play("wait 0.5");
    EXPECT_EQ(banners.ActiveDropdown(), nullptr) << "once";
}

struct Offer {
    std::string name;
    std::string view;
    // isLadder picks the offer with several videos; without hasVideo the test raises the first run
    // that may have videos to 100, which leaves keys alone.
    bool isLadder, hasVideo;
    std::vector<std::string> buttons;  ///< The last is tapped once the moment is over.
};
// GoogleTest finds this by its name and prints the offer's name in a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const Offer& offer, std::ostream* out) { *out << offer.name; }

// The fixture already derives from testing::Test through PageTest, so only the parameter interface
// is added; TestWithParam would bring in a second testing::Test base.
class ReviveOfferButtons : public ReviveScreensTest, public testing::WithParamInterface<Offer> {};

// For the moment in which the back key does nothing, in which the player may still be swiping, the offer's buttons
// take no press either: a swipe along a button's row, pressed and let go on it, starts nothing, nor does a finger put
// down on it then, or one down since the run, lifted on it after. A tap once that moment is over does, at a second
// offer as at the first.
TEST_P(ReviveOfferButtons, TakeNoPressInTheMomentInWhichTheBackKeyDoesNothing) {
    const Offer& offer = GetParam();
    const int& started = Count("ReviveVideoStarted");
    const int& revived = Count("PlayerRevived");
    Costs().ReviveWithMultipleAdsEnabled = offer.isLadder;
    if (!offer.hasVideo) Costs().FirstAllowedRunForAdsRevive = 100;
    StartRun();
    SetBalance(CurrencyType::Keys, 10);
    const std::string& tapped = offer.buttons.back();
    const bool isByKeys = tapped.ends_with("Keys");
    // A key revive goes back to the run, so the offer can be raised again and checked twice; the
    // video path ends at the ad and has one pass.
    for (int showing = 1; showing <= (isByKeys ? 2 : 1); ++showing) {
        Input::FeedTouch(1, TouchPhase::Began, {10.0f, 10.0f});  // Still down from a swipe as the runner crashes.
        Crash(offer.view);
        Vector2 late;
        for (const std::string& button : offer.buttons) {
            const ScreenView view;
            const auto found = view.Find(button);
            ASSERT_FALSE(found.empty()) << button << " has gone at showing " << showing;
            late = found.front()->position;
            // Starts 60 to the left of the button's position and ends 60 to the right within 0.05
            // seconds, so that the swipes fit into the closed moment.
            driver.Drag(late - Vector2(60.0f, 0.0f), late + Vector2(60.0f, 0.0f), 0.05);
        }
        Input::FeedTouch(0, TouchPhase::Began, late);
        driver.Wait(0.4);  // Past the moment.
        Input::FeedTouch(0, TouchPhase::Ended, late);
        driver.Step();
        // Finger 1 went down in the corner before the crash. Moving it onto the button and lifting
        // it there must not count as a tap, although the moment is over.
        Input::FeedTouch(1, TouchPhase::Moved, late);
        driver.Step();
        Input::FeedTouch(1, TouchPhase::Ended, late);
        driver.Step(2);
        ASSERT_EQ(started, 0) << "showing " << showing;
        // At the second showing one revive has been paid for already, so the count expected is
        // showing minus one: 0 at first, then 1.
        ASSERT_EQ(revived, showing - 1) << "showing " << showing;
        Play("expect view == " + offer.view);

        if (isByKeys) {
            Play("tap " + tapped + "\nwait-until runState == Playing 10\nwait 1");
            EXPECT_EQ(revived, showing) << "showing " << showing;
        } else {
            Play("tap " + tapped + "\nwait-for CloseAd");
            EXPECT_EQ(started, 1);
        }
    }
}

// Each pair swaps its two buttons, as only the last listed is tapped, so both ways out of both
// offers are covered. The offers' names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Offers, ReviveOfferButtons,
    testing::Values(Offer{"OneAwardByKeys", "130_Revive", false, true, {"ReviveWithVideo", "ReviveWithKeys"}},
                    Offer{"OneAwardByVideo", "130_Revive", false, true, {"ReviveWithKeys", "ReviveWithVideo"}},
                    Offer{"LadderByKeys", "131_ReviveLadder", true, true, {"ReviveWithVideo", "ReviveWithKeys"}},
                    Offer{"LadderByVideo", "131_ReviveLadder", true, true, {"ReviveWithKeys", "ReviveWithVideo"}},
                    Offer{"KeysAlone", "130_Revive", false, false, {"ReviveWithKeys"}},
                    Offer{"LadderKeysAlone", "131_ReviveLadder", true, false, {"OnlyKeys"}}),
    [](const testing::TestParamInfo<Offer>& info) { return info.param.name; });

TEST_F(ReviveScreensTest, KeysOfTheRunCountTowardsWhatIsMissing) {
    StartRun();
    // Each revive with keys raises the price of the next, so two before the crash bring it to 4.
    for (int revive = 0; revive < 2; ++revive) System<ReviveSystem>().OnRevivedWithCurrency();
    SetBalance(CurrencyType::Keys, 1);
    // One key in the wallet and two picked up in the run make 3; the price is 4, so 1 is missing.
    RunData().AddKeys(2);
    Crash();
    EXPECT_EQ(TextOf("KeyCount"), "3");
    EXPECT_EQ(TextOf("Cost"), "4");

    Play("tap ReviveWithKeys\nwait-for 510_NotEnoughCoinsOrKeys");
    EXPECT_EQ(TextOf("Needed"), "1 key needed");
    EXPECT_EQ(TextOf("CurrencyName"), "Not enough keys!");
}

TEST_F(ReviveScreensTest, WhatIsMissingIsSaidInTheOrderOfTheLanguage) {
    Play("language ja");
    StartRun();
    for (int revive = 0; revive < 2; ++revive) System<ReviveSystem>().OnRevivedWithCurrency();
    SetBalance(CurrencyType::Keys, 0);
    Crash();
    Play("tap ReviveWithKeys\nwait-for 510_NotEnoughCoinsOrKeys");
    EXPECT_EQ(TextOf("CurrencyName"), "カギが足りません！");
    // The number follows the noun here, unlike in English; with an empty wallet the whole price of
    // 4 is missing.
    EXPECT_EQ(TextOf("Needed"), "必要なカギ：4");
}

TEST_F(ReviveScreensTest, AKeyVideoThatCoversTheCostRevivesAndNothingCoversTheRun) {
    AdPlacementsModel& today = CurrentProfile().AdPlacement();
    today.DailyVideoWatched();
    today.DailyVideoWatched();  // The third prize is two keys.
    StartRun();
    // The prize of two keys pays the first revive's price of 1, which leaves the single key
    // expected in the wallet at the end.
    SetBalance(CurrencyType::Keys, 0);
    Crash();
    Play("tap ReviveWithKeys\nwait-for 510_NotEnoughCoinsOrKeys\nwait 0.5");
    WatchVideo("WatchOffer");
    Play("wait-until runState == Playing 10\nwait 1\nexpect view == 100_Hud\nexpect walletKeys == 1");
}

TEST_F(ReviveScreensTest, WithoutVideosOnlyKeysAreOfferedAndNoBonusIsShown) {
    Costs().FirstAllowedRunForAdsRevive = 100;
    StartRun();
    Crash();
    driver.Wait(1.0);
    EXPECT_TRUE(Find("ReviveWithKeys").ActiveSelf());
    EXPECT_FALSE(Find("ReviveWithVideo").ActiveSelf());
    EXPECT_FALSE(Find("Bonus").ActiveSelf());
}

TEST_F(ReviveScreensTest, TheLastVideoOfTheLadderRevivesWithEveryBonus) {
    const auto bonus = CrashOnLadder();
    const int& started = Count("ReviveVideoStarted");
    const int& revived = Count("PlayerRevived");
    for (int video = 0; video < 3; ++video) {
        EXPECT_EQ(revived, 0);
        WatchVideo("ReviveWithVideo");
    }
    EXPECT_EQ(revived, 1);
    // Three videos were watched, yet the start counter rises once for the whole ladder, and the
    // profile counts one multiple revive.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(bonus->EarnedIds().size(), 3u);
    EXPECT_EQ(CurrentProfile().AdPlacement().MultipleReviveCount, 1);
}

TEST_F(ReviveScreensTest, AfterOneVideoTheLadderWaitsAndLeavingRevives) {
    const auto bonus = CrashOnLadder();
    const int& declined = Count("ReviveDeclined");
    WatchVideo("ReviveWithVideo");
    // Once a bonus has been earned, the ladder neither declines nor revives by itself in these 15
    // seconds; the player has to leave it.
    Play("tap ReviveWithVideo\ntap LeaveHint\nwait 15\nexpect view == 131_ReviveLadder");
    EXPECT_EQ(TextOf("Headline"), "Want another bonus?");

    // With a bonus in hand escape means taking it and running on, so nothing is counted as
    // declined.
    Play("key escape\nwait-until runState == Playing 10");
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(bonus->EarnedIds().size(), 1u);
}

TEST_F(ReviveScreensTest, TheHintPicturesThePlayerAsTheChosenCharacter) {
    Play("grant Character odo\ntap OpenCharacters\ntap Grid/odo\nwait 1\nkey escape\nwait-for 020_MainMenu");
    auto milestone = std::make_shared<Milestone>();
    milestone->Target = 12000;
    milestone->MilestoneType = MilestoneType::Leaderboard;
    milestone->Player = std::make_shared<DefaultLeaderboardMetaPlayer>();
    milestone->Player->Name = "tock";
    Open("{Hint: {base: ui/revive/hint}}");
    Find("Hint").GetComponent<BaseReviveHintDisplay>()->SetData(
        MilestoneProviderFactory::GetProvider(milestone, RunData()));
    driver.Wait(0.5);
    const Texture* mine = Find("Me").GetComponent<RawImage>()->MainTexture();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->AssetId(), "ui/items/odo_default_preview_small");
}

// The rival's picture is the one the run's ticker already shows, the player's own is read for the offer: both are
// there in the frame in which the offer first shows, at the first offer and at the next.
TEST_F(ReviveScreensTest, BothFacesShowFromTheOffersFirstFrame) {
    StartRun();
    SetBalance(CurrencyType::Keys, 10);
    for (int offer = 1; offer <= 2; ++offer) {
        Crash();
        ASSERT_TRUE(Find("Hint").ActiveInHierarchy());
        ASSERT_TRUE(Find("Rival").ActiveInHierarchy());
        // No wait stands between the crash and this check, so a picture still loading, or one
        // fading in with an alpha below 1, fails.
        for (const char* face : {"Me", "Rival"}) {
            RawImage& picture = *Find(face).GetComponent<RawImage>();
            EXPECT_TRUE(picture.MainTexture() && picture.MainTexture()->AssetId().ends_with("_preview_small"))
                << face << " at offer " << offer;
            EXPECT_EQ(picture.GetColor().a, 1.0f) << face << " at offer " << offer;
        }
        Play("tap ReviveWithKeys\nwait-until runState == Playing 10\nwait 1");
    }
}

TEST_F(ReviveScreensTest, AKoreanHintTakesTheParticleThatFitsTheRivalsName) {
    Play("language ko");
    Open("{Hint: {base: ui/revive/hint}}");
    // Odo ends in a vowel and takes 를, Kestin ends in a consonant and takes 을. Both go through the
    // same open hint, so a new milestone must replace the earlier text.
    for (const auto& [name, expected] : {std::pair("Odo", "12,000점만 더 얻으면 Odo를 이겨요!"),
                                         std::pair("Kestin", "12,000점만 더 얻으면 Kestin을 이겨요!")}) {
        auto milestone = std::make_shared<Milestone>();
        milestone->Target = 12000;
        milestone->MilestoneType = MilestoneType::Leaderboard;
        milestone->Player = std::make_shared<DefaultLeaderboardMetaPlayer>();
        milestone->Player->Name = name;
        Find("Hint").GetComponent<BaseReviveHintDisplay>()->SetData(
            MilestoneProviderFactory::GetProvider(milestone, RunData()));
        driver.Wait(0.1);
        EXPECT_EQ(TextOf("HintText"), expected);
    }
}

// A challenge that counts only the points scored on a board, or only those on foot, says which points are missing.
TEST_F(ReviveScreensTest, AChallengesHintSaysWhichPointsAreMissing) {
    Open("{Hint: {base: ui/revive/hint}}");
    using enum ChallengeSuccessParameter;
    for (const auto& [counted, expected] : {std::pair(Score, "Only 1,600 to go in Daily Challenge!"),
                                            std::pair(ScoreOnBoard, "Only 1,600 to go on a board in Daily Challenge!"),
                                            std::pair(ScoreRunning, "Only 1,600 to go on foot in Daily Challenge!")}) {
        auto milestone = std::make_shared<Milestone>();
        milestone->Target = 1600;
        milestone->ChallengeID = "dailyChallenge";
        milestone->SuccessParameter = counted;
        milestone->SetTypeFromParameter();
        Find("Hint").GetComponent<BaseReviveHintDisplay>()->SetData(
            MilestoneProviderFactory::GetProvider(milestone, RunData()));
        driver.Wait(0.1);
        EXPECT_EQ(TextOf("HintText"), expected);
    }
}

// Russian says "points" in the form that the number takes, and keeps the two together on a line.
TEST_F(ReviveScreensTest, ARussianHintSaysPointsInTheFormOfTheNumber) {
    Play("language ru");
    Open("{Hint: {base: ui/revive/hint}}");
    // 21 takes the singular form, 952 the one for numbers ending in 2 to 4 and 12000 the one for
    // round thousands. The thousands separator is a no-break space too.
    for (const auto& [target, expected] : {std::pair(21, "Осталось 21\u00A0очко, чтобы обойти Odo!"),
                                           std::pair(952, "Осталось 952\u00A0очка, чтобы обойти Odo!"),
                                           std::pair(12000, "Осталось 12\u00A0000\u00A0очков, чтобы обойти Odo!")}) {
        auto milestone = std::make_shared<Milestone>();
        milestone->Target = target;
        milestone->MilestoneType = MilestoneType::Leaderboard;
        milestone->Player = std::make_shared<DefaultLeaderboardMetaPlayer>();
        milestone->Player->Name = "Odo";
        Find("Hint").GetComponent<BaseReviveHintDisplay>()->SetData(
            MilestoneProviderFactory::GetProvider(milestone, RunData()));
        driver.Wait(0.1);
        EXPECT_EQ(TextOf("HintText"), expected);
    }
}

TEST_F(ReviveScreensTest, TagsInARivalsNameAreNotObeyed) {
    auto milestone = std::make_shared<Milestone>();
    milestone->Target = 12000;
    milestone->MilestoneType = MilestoneType::Leaderboard;
    milestone->Player = std::make_shared<DefaultLeaderboardMetaPlayer>();
    // The name holds both a colour tag and a placeholder, so it must be neither read as markup nor
    // filled in as a format.
    milestone->Player->Name = "<color=#ff0000>{0}</color>";

    Open("{Hint: {base: ui/revive/hint}}");
    Find("Hint").GetComponent<BaseReviveHintDisplay>()->SetData(
        MilestoneProviderFactory::GetProvider(milestone, RunData()));
    driver.Wait(0.1);
    EXPECT_EQ(TextOf("HintText"), "Only 12,000 more points to beat <color=#ff0000>{0}</color>!");
    Text& text = *Find("HintText").GetComponent<Text>();
    const float shownWidth = text.PreferredWidth();
    // With rich text switched on the tags vanish from the layout and the line gets narrower; a
    // width that stayed the same would mean they had been obeyed all along.
    text.SetRichText(true);
    EXPECT_LT(text.PreferredWidth(), shownWidth) << "the tags were not drawn as letters";
    EXPECT_FALSE(Find("Goal").ActiveSelf());
}

}  // namespace
}  // namespace Quarn::Corvane
