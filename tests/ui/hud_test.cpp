/*
 * Drives runs through the page-test driver and reads the HUD back from the live node tree: label
 * texts, anchored positions, active flags and colours. A test raises named events, changes the run
 * data or plays a small script, waits for the view to catch up, and then compares. Part resolves
 * its nodes from the active HUD slice at the time of the call, so the slice must be on screen
 * before a helper built on it is used. Waits are part of what is tested: a short one catches a
 * state in the middle of an animation, a long one proves that nothing stale arrives later.
 */
#include "app/app_managers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "platform/key_value_store.h"
#include "platform/platform.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/powers/power_system.h"
#include "ui/page_test.h"
#include "ui/run/hud/pause_slice.h"
#include "ui/run/hud/powerup_indicator.h"
#include "ui/run/hud/speedometer.h"

namespace Quarn::Corvane {
namespace {

class HudTest : public PageTest {
protected:
    /// Each step of the path may skip levels.
    static Node& Part(std::initializer_list<std::string_view> path) {
        // The slice is looked up anew on every call, so a test can quit one run, start another and
        // still read the HUD that is showing.
        Ref<Node> node = Navigator().SliceManager()->GetActiveSlice("slice_Hud")->GetNode();
        // The search for a name starts below the node found before it. {"Coins", "Label"}
        // therefore yields the label under Coins, not another Label elsewhere in the HUD.
        for (const std::string_view name : path) node = node->FindDescendant(name);
        return *node;
    }
    static Node& Part(std::string_view name) { return Part({name}); }
    static std::string Words(Node& label) { return label.GetComponent<Text>()->GetText(); }
    static Vector2 Place(std::string_view name) { return RectTransform::Of(&Part(name))->AnchoredPosition(); }
    static PowerupIndicator& Indicator(std::string_view name) { return *Part(name).GetComponent<PowerupIndicator>(); }
    static CoreRunMultiplier& Multiplier() { return AppManagers::CoreRunner().RunMultiplier(); }

    /// The most that a booster's button glows within two seconds.
    float BrightestGlow(std::string_view booster) {
        // Takes 40 samples 0.05 s apart, 2 s in all, and keeps the highest alpha. A glow that
        // fades in and out is thus caught whatever its phase at the start, and a result of 0 means
        // that no sample saw it.
        float brightest = 0.0f;
        for (int step = 0; step < 40; ++step) {
            driver.Wait(0.05);
            brightest = std::max(brightest, Part({booster, "Glow"}).GetComponent<Image>()->GetColor().a);
        }
        return brightest;
    }
};

TEST_F(HudTest, CountersFollowTheRunAndStartOverWithTheNext) {
    StartRun();
    // Points may have come in while the run was starting, so they are cleared to make the texts
    // below exact.
    RunData().Points.Reset();
    EXPECT_EQ(Words(Part("Points")), "000000");
    RunData().AddPoints(1234567);
    RunData().AddCoins(1200);
    // Six digits are a minimum width: 0 is padded to 000000, while 1234567 shows all seven digits.
    // Points have no thousands separator, but coins do.
    EXPECT_EQ(Words(Part("Points")), "1234567");
    EXPECT_EQ(Words(Part({"Coins", "Label"})), "1,200");

    QuitRun();
    // The event is raised directly and the labels are read 0.1 s later, while the new run's score
    // is still zero.
    Raise("PlayerStartedRun");
    driver.Wait(0.1);
    EXPECT_EQ(Words(Part("Points")), "000000");
    EXPECT_EQ(Words(Part({"Coins", "Label"})), "0");
}

TEST_F(HudTest, TheDebugLabelsFollowTheStoredChunkInfoSwitch) {
    StartRun();
    EXPECT_TRUE(Part("DebugLabels").ActiveSelf());
    QuitRun();

    // Stored between two runs, since the labels are expected to take up the switch when the next
    // run starts.
    Platform::Current().KeyValues().SetInt("showChunkInfo", 0);
    Raise("PlayerStartedRun");
    driver.Wait(0.1);
    EXPECT_FALSE(Part("DebugLabels").ActiveSelf());
}

TEST_F(HudTest, IndicatorsStandInRowsOfTwoByTimeLeftAndCloseTheirGaps) {
    StartRun();
    // Read before any pickup, as the origin from which the other places are measured.
    const Vector2 first = Place("FirstPowerup");
    // The one-second gaps give the powers different times left. DoubleScore is raised twice to
    // show that a repeated pickup takes no second place in the rows.
    for (const char* pickup : {"MagnetPickedUp", "SneakersPickedUp", "DoubleScorePickedUp", "DoubleScorePickedUp"}) {
        Raise(pickup);
        driver.Wait(1.0);
    }
    // The latest pickup stands first. Places fill from left to right, 646 apart, then go on in the
    // next row, 190 further along y: DoubleScore at (0, 0), Sneakers at (646, 0), Magnet at (0,
    // 190).
    EXPECT_EQ(Place("DoubleScore"), first);
    EXPECT_EQ(Place("Sneakers"), first + Vector2(646, 0));
    EXPECT_EQ(Place("Magnet"), first + Vector2(0, 190));
    EXPECT_FALSE(Indicator("Jetpack").IsShown());

    // A single step of 100 s uses up the power, without waiting for it in real time. The two that
    // remain each move up one place, so Magnet changes from the second row to the first.
    System<PowerSystem>().GetPower("DoubleScore")->UpdateElapsedTime(100.0f);
    driver.Wait(0.1);
    EXPECT_FALSE(Indicator("DoubleScore").IsShown());
    EXPECT_EQ(Place("Sneakers"), first);
    EXPECT_EQ(Place("Magnet"), first + Vector2(646, 0));
}

TEST_F(HudTest, TheBoardsIndicatorShowsTheStockAndStaysThroughTheCooldown) {
    SetBalance(CurrencyType::Hoverboards, 7);
    StartRun();
    // The double tap spends one board of the seven, and the count shows what is left in stock.
    Play("double-tap\nwait 0.2");
    EXPECT_EQ(Words(Part({"Hoverboard", "Count"})), "6");

    // Ends the board early. One second later the indicator is still there with its bar faded out,
    // and after three more seconds it is gone.
    System<PowerSystem>().GetPower("Hoverboard")->UpdateElapsedTime(100.0f);
    driver.Wait(1.0);
    EXPECT_TRUE(Indicator("Hoverboard").IsShown());
    EXPECT_EQ(Part({"Hoverboard", "Bar"}).GetComponent<CanvasGroup>()->Alpha(), 0.0f);
    driver.Wait(3.0);
    EXPECT_FALSE(Indicator("Hoverboard").IsShown());
}

TEST_F(HudTest, TheMultiplierCountsUpUnlessItIsSetAtOnce) {
    StartRun();
    const Text& label = *Part("Multiplier").GetComponent<Text>();
    // Kept from before the first change, to tell the highlighted label from the plain one.
    const Color idle = label.GetColor();
    Multiplier().SetMysteryPowerupMultiplier(10);
    driver.Wait(0.5);
    // The base of 1 and the bonus of 10 make a target of x11. Half a second in, the label must
    // have left x1 without having reached x11.
    EXPECT_NE(label.GetText(), "x1");
    EXPECT_NE(label.GetText(), "x11");

    // Doubling turns 11 into 22 and is shown at once, although the count-up towards 11 is still
    // running.
    Multiplier().SetDoubleScorePowerupActive(true);
    driver.Wait(0.05);
    EXPECT_EQ(label.GetText(), "x22");
    // Long enough for the earlier count-up to have run out. Had it not been stopped, it would have
    // written x11 over x22 by now.
    driver.Wait(4.0);
    EXPECT_EQ(label.GetText(), "x22") << "the count-up must not finish at its old target";
    EXPECT_NE(label.GetColor(), idle);

    Multiplier().Reset();
    driver.Wait(0.05);
    EXPECT_EQ(label.GetText(), "x1");
    EXPECT_EQ(label.GetColor(), idle);
}

TEST_F(HudTest, ABoosterGlowsUntilItIsUsedAndLightsItsGauge) {
    using Gear = SpeedometerGear::GearState;
    SetBalance(CurrencyType::ScoreBoosters, 5);
    // With none in stock, the head start must not be offered even though the window for boosters
    // opens.
    SetBalance(CurrencyType::HeadStarts, 0);
    StartRun();
    Raise("BoostersOpenWindow");
    EXPECT_GT(BrightestGlow("ScoreBooster"), 0.4f);
    EXPECT_FALSE(Part({"Headstart", "Use"}).ActiveSelf());
    EXPECT_FALSE(Part({"ScoreBooster", "Gauge"}).ActiveSelf());

    // The pause between the taps lets the second one count as a use of its own.
    Play("tap ScoreBooster/Use\nwait 0.3\ntap ScoreBooster/Use");
    // Watching for two seconds also catches a glow animation that was started before the taps and
    // would set the alpha again.
    EXPECT_EQ(BrightestGlow("ScoreBooster"), 0.0f) << "a glow from an earlier refresh lives on";
    const auto gear = [](const char* name) { return Part({"ScoreBooster", name}).GetComponent<SpeedometerGear>(); };
    // Two uses light the second gear and leave the third one dark.
    EXPECT_EQ(gear("Gear2")->State(), Gear::Active);
    EXPECT_EQ(gear("Gear3")->State(), Gear::Inactive);

    // The third use takes away both the button and the gauge, although two of the five boosters
    // are still in stock.
    Play("tap ScoreBooster/Use\nwait-gone ScoreBooster/Use\nwait-gone ScoreBooster/Gauge");
    EXPECT_EQ(Balance(CurrencyType::ScoreBoosters), 2);
}

TEST_F(HudTest, AFlightEndsTheOfferOfAHeadstart) {
    SetBalance(CurrencyType::HeadStarts, 1);
    StartRun();
    // Waiting for the button first proves that the offer was there. Otherwise the check below
    // would also pass if it had never been made.
    Play("wait-for Headstart/Use\nraise JetpackPickedUp\nwait 0.5");
    EXPECT_FALSE(Part({"Headstart", "Use"}).ActiveSelf());
}

TEST_F(HudTest, EachCompletedSeasonTierShowsAsFullBeforeTheNext) {
    StartRun();
    const auto tiers = AppManagers::SeasonHunt().CurrentSeasonHunt()->Tiers();
    const int first = tiers[0]->TokensRequired();
    // Tiers state their requirement as a running total, while the HUD counts within a tier. Totals
    // of 10 and 25 would show as 10 and then 15.
    const int second = tiers[1]->TokensRequired() - first;
    // With a first tier of one token, the first pickup would already complete it and there would
    // be no partial count to see.
    ASSERT_GT(first, 1);

    Raise("SeasonTokenPickedUp");
    EXPECT_EQ(Words(Part("Collected")), fmt::format("1/{}", first));
    // Starts at 1 because one token has been picked up above.
    for (int token = 1; token < first; ++token) Raise("SeasonTokenPickedUp");
    EXPECT_EQ(Words(Part("Collected")), fmt::format("{0}/{0}", first));
    // The full count stays for a moment before the next tier replaces it. By now the change is
    // over and the display is back at its resting place, x = 0.
    driver.Wait(2.0);
    EXPECT_EQ(Words(Part("Collected")), fmt::format("0/{}", second));
    EXPECT_EQ(Place("Display").x, 0.0f);

    for (int token = 0; token < second; ++token) Raise("SeasonTokenPickedUp");
    EXPECT_EQ(Words(Part("Collected")), fmt::format("{0}/{0}", second));
}

TEST_F(HudTest, ATickerMovesOnToTheNextGoalAndLeavesItsPlaceAfterTheLast) {
    StartRun();
    // Asks again on every call, because the next milestone changes as points are added.
    const auto goal = [] { return AppManagers::CoreRunner().GetNextMilestone("challenge"); };
    const auto firstGoal = goal();
    ASSERT_TRUE(firstGoal);
    // The rival's ticker starts below the challenge's. This makes its later move to y = 0 a real
    // change.
    ASSERT_LT(Place("RivalTicker").y, 0.0f);

    // Overshoots the goal by 10, so the missing points must stop at 0 and not turn negative.
    RunData().AddPoints(static_cast<float>(firstGoal->GetDifference() + 10));
    EXPECT_EQ(Words(Part({"ChallengeTicker", "Missing"})), "0");
    driver.Wait(1.5);
    EXPECT_EQ(Words(Part({"ChallengeTicker", "Missing"})),
              AppManagers::Localization().FormatNumber(goal()->GetDifference()));
    EXPECT_EQ(RectTransform::Of(&Part({"ChallengeTicker", "Ticker"}))->AnchoredPosition(), Vector2(0.0f));

    // Passes one score goal after another, giving the ticker a second each time. It ends when no
    // goal is left or the next one counts coins, which this ticker is expected not to show.
    while (goal() && goal()->Data()->MilestoneType != MilestoneType::CoinsMilestone) {
        RunData().AddPoints(static_cast<float>(goal()->GetDifference() + 10));
        driver.Wait(1.0);
    }
    EXPECT_FALSE(Part({"ChallengeTicker", "Ticker"}).ActiveSelf());
    EXPECT_EQ(Place("RivalTicker").y, 0.0f);
}

TEST_F(HudTest, TheObjectiveBannerOpensEachRunOfAChallenge) {
    ChallengeManager& challenges = AppManagers::Challenges();
    const ChallengePtr challenge = challenges.GetChallenge(ChallengeManager::DailyChallengeId);
    challenge->SuccessBehaviour = ChallengeSuccessBehaviour::Sum;
    // Leaves the challenge 1,500 short of its next tier. Because scores are summed over runs, the
    // banner must ask for this remainder and not for the whole requirement.
    challenge->CurrentScore = challenge->GetNextLockedRewardTier()->RequiredScore - 1500;
    challenges.SetCurrentChallenge(challenge);

    Raise("PlayerStartedRun");
    driver.Wait(1.0);
    EXPECT_EQ(Words(Part("Tip")), "Score 1,500 points!");
    // The ticker is scaled to nothing while the banner is open and has its full size once the
    // banner has closed.
    EXPECT_EQ(Part({"ChallengeTicker", "Ticker"}).LocalScale().x, 0.0f);
    driver.Wait(3.0);
    EXPECT_FALSE(Part("Objective").ActiveSelf());
    EXPECT_EQ(Part({"ChallengeTicker", "Ticker"}).LocalScale().x, 1.0f);

    QuitRun();
    challenges.SetCurrentChallenge(challenges.GetChallenge(ChallengeManager::DailyChallengeId));
    Raise("PlayerStartedRun");
    driver.Wait(1.0);
    EXPECT_TRUE(Part("Objective").ActiveSelf()) << "the last run's pause must not count";
}

TEST_F(HudTest, ThePauseScreenWorksAgainAfterAConfirmationWithoutAnAnswer) {
    StartRun();
    // Held by reference, so it follows events that are raised after this line.
    const int& resumes = Count("PlayerUnpausedRun");
    Raise("PlayerPausedRun");
    PauseSlice& pause = *Scenes::FindFirst<PauseSlice>();
    pause.HandleOnQuitButtonClicked();  // Dropped: this frame has had its navigation.
    Play("wait 0.5\nexpect view == 110_Pause");
    // Escape closes the question without choosing an answer. The pause screen must then be back
    // and accept clicks.
    Play("tap Quit\nwait-for 111_LeaveRun\nwait 0.5\nkey escape\nwait 0.1\nexpect view == 110_Pause");

    // Two clicks with no frame between them may resume the run only once, and so start one
    // countdown.
    pause.HandleOnResumeButtonClicked();
    pause.HandleOnResumeButtonClicked();
    EXPECT_EQ(resumes, 1);
    driver.Wait(0.2);
    EXPECT_EQ(Words(Part("Number")), "3");
    Play("wait-until runState == Playing 2");
    EXPECT_FALSE(Part({"Countdown", "Disc"}).ActiveSelf());
}

TEST_F(HudTest, TheRunsViewsWaitForANavigationThatIsUnderWay) {
    Navigator().NavigateTo(Resources::Load<ViewConfig>("ui/views/200_Me"));
    // Makes sure that the run really starts in the middle of a navigation, which is the case under
    // test.
    ASSERT_TRUE(Navigator().IsNavigating());
    StartRun();
    Play("expect view == 100_Hud");

    Navigator().NavigateTo(Resources::Load<ViewConfig>("ui/views/200_Me"));
    Raise("PlayerPausedRun");
    Play("wait-until view == 110_Pause 1");
}

TEST_F(HudTest, TheBackKeyNeverLeavesARunFrozenWithoutItsPauseScreen) {
    // In the opening, and in a countdown.
    Play("raise PlayerStartedRun\nwait 0.1\nkey escape\nwait-until runState == Paused 5\nexpect view == 110_Pause");
    // The first escape starts the countdown and the second, 0.3 s later, pauses again. The wait of
    // 3 s gives the interrupted countdown time to run out, and it must not set the run going.
    Play("key escape\nwait 0.3\nkey escape\nwait 3\nexpect runState == Paused\nexpect view == 110_Pause");
    Play("key escape\nwait-until runState == Playing 3");

    // Between a crash and the offer of a revive.
    PlaceObstacle();
    Play("wait-until runState == Dead 5\nkey escape\nwait 0.1\nexpect view != 110_Pause");
    // Still playing 3 s after the revive, so the escape pressed after the crash was not kept and
    // carried out late.
    Play("wait-for 130_Revive\nwait 1\ntap ReviveWithKeys\nwait 3\nexpect runState == Playing\nwait-for Pause");
}

TEST_F(HudTest, TheDoubleTapHintEndsByItselfOrWithTheBoard) {
    StartRun();
    Play("open-view ui/views/120_Tutorial\nraise DoubleTapForHoverboard\nwait-for DoubleTap/Hand\nwait 5");
    // The variable is bound by reference, so each check below reads its present value.
    const auto& showing = *Resources::Load<BoolVariable>("channels/run#ShowingHoverboardUI");
    EXPECT_FALSE(showing.Value());

    // After 3 s the hint is still up, so it is the double tap that ends it next and not its own
    // time limit.
    Play("raise DoubleTapForHoverboard\nwait 3");
    EXPECT_TRUE(showing.Value());
    Play("double-tap\nwait 0.2");
    EXPECT_FALSE(showing.Value());
    Play("raise YouRock\nwait 1.8");
    EXPECT_EQ(Words(*Scenes::FindNode("Line")), "You rock!");
}

}  // namespace
}  // namespace Quarn::Corvane
