/*
 * Plays runs through the test driver and checks what powers, hoverboards and head starts do to the
 * runner. A test starts a run, grants powers by raising event channels, by adding a config to the
 * PowerSystem or by tapping, lets game time pass, and then reads the motor, the run data and the
 * systems. Much of the checking sits in the Play scripts, whose steps depend on the time spent by
 * the steps before them. The last fixture swaps board files for useless ones before the game is
 * set up, so that loading itself can be tested.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "app/app_managers.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "foundation/events/variables.h"
#include "foundation/pooling/pool_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/boosters/booster_system.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/pickups/pickups.h"
#include "runner/session/powers/power.h"
#include "runner/session/powers/power_system.h"
#include "runner/world/spawning/despawners.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

class PowersTest : public RunTest {
protected:
    static Power& PowerOf(std::string_view id) { return *Ref(System<PowerSystem>().GetPower(id)); }
    // Grants the power straight from its config, with no pickup event, which is how the tests get
    // one particular power where a mystery pickup could give another.
    static void AddPower(const std::string& name) {
        System<PowerSystem>().AddPower(Resources::Load<PowerConfig>("run/powers#" + name));
    }
    static int Coins() { return RunData().Coins.Current.Value(); }
    static int Multiplier() { return AppManagers::CoreRunner().RunMultiplier().TotalValue(); }

    /// The top of a jump, with a second swipe after that many seconds if there is one.
    float JumpHeight(double again = 0) {
        driver.Swipe({0, 1});
        if (again > 0) {
            driver.Wait(again);
            driver.Swipe({0, 1});
        }
        // Heights are sampled from here on, after the second swipe if there is one, so a top
        // reached during that wait is not seen. The runner has to be in the air by now, since the
        // first grounded sample ends the loop.
        float top = 0.0f;
        driver.WaitUntil([&] {
            top = std::max(top, Motor().WorldPlacerPosition().y);
            return Motor().Grounded();
        });
        return top;
    }

    // Leaves a run in progress first, so that the new board is selected between runs and one test
    // can go through several boards. The second at the end gives the board time to appear and its
    // power time to take hold.
    void RideBoard(const std::string& id) {
        if (State() == "Playing") QuitRun();
        SelectBoard(id);
        StartRun();
        Raise("ActivateHoverboard");
        driver.Wait(1);
    }
};

TEST_F(PowersTest, TheMagnetPullsCoinsFromOtherLanesAndASecondOneStartsItOver) {
    StartRun();
    // The second magnet comes 8 seconds after the first. It still pulls 9 seconds later, 17 after
    // the first, and is gone 2 seconds after that. Had the rest of the first been added on top, it
    // would run longer than that.
    Play("swipe left\nwait 5\nexpect coins == 0\nraise MagnetPickedUp\nwait 8\nraise MagnetPickedUp\nwait 9");
    Play("expect powers == Magnet\nexpect coins > 20\nwait 2\nexpect powers == none");
    // With the magnet gone the runner is still in a lane without coins, so the count has to stand
    // still.
    const int coins = Coins();
    driver.Wait(5);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(PowersTest, AJetpackFliesAlongCoinsAndHoldsTheOtherPowersMeanwhile) {
    StartRun();
    Play("raise ActivateHoverboard\nraise SneakersPickedUp\nraise DoubleScorePickedUp\nwait 1");
    // Taken just before the jetpack starts. The same value after the flight shows that the
    // sneakers' clock stood still, while the double score stays active in the air.
    const float left = PowerOf("SuperSneakers").TimeLeft();
    Play("raise JetpackPickedUp\nraise MagnetPickedUp\nwait 3\nexpect height == 60");
    EXPECT_EQ(PowerOf("Hoverboard").Status(), Power::StatusType::Paused);
    EXPECT_EQ(PowerOf("DoubleScore").Status(), Power::StatusType::Active);

    const int coins = Coins();
    // The magnet picked up during the flight must not cut it short, so the end of the jetpack is
    // awaited and not timed.
    ASSERT_TRUE(driver.WaitUntil([] { return !System<PowerSystem>().IsJetpackPowerActive(); }));
    EXPECT_GT(Coins(), coins + 20);
    EXPECT_NEAR(PowerOf("SuperSneakers").TimeLeft(), left, 0.05f);
    Play("wait-until height == 0 1.5");
    EXPECT_TRUE(System<HoverboardSystem>().HasActiveHoverboard());
}

TEST_F(PowersTest, JumpPowersReachTheirHeights) {
    StartRun();
    // Without a power the second swipe adds nothing, and the top stays under 17. With the double
    // jump below, the same two swipes reach about 32.
    EXPECT_LT(JumpHeight(0.3), 17.0f);
    Play("wait 2\nraise SneakersPickedUp");
    EXPECT_NEAR(JumpHeight(), 32.0f, 1.5f);
    // Lets the sneakers run out, or their higher jump would be measured together with the double
    // jump.
    driver.Wait(10);
    AddPower("DoubleJump");
    EXPECT_NEAR(JumpHeight(0.3), 32.0f, 2.0f);

    const int coins = Coins();
    // A reference to the running count, not a copy: it is taken before the pogo stick is raised
    // and read after the landing.
    const int& finished = Count("PogostickFinished");
    Play("raise PogostickPickedUp\nwait-until height >= 79 4\nwait-until height == 0 4");
    EXPECT_EQ(finished, 1);
    EXPECT_GT(Coins(), coins + 5);
}

TEST_F(PowersTest, MultipliersAddUpAndDoubleScoreDoublesTheSum) {
    StartRun();
    const int base = Multiplier();
    Play("raise ActivateScoreBooster\nraise ActivateScoreBooster\nraise DoubleScorePickedUp");
    AddPower("PlusTen");
    // The additions are summed before the doubling. The two score boosters give 6 together and
    // PlusTen gives 10, so a base of 1 would make (1 + 6 + 10) * 2 = 34.
    EXPECT_EQ(Multiplier(), (base + 6 + 10) * 2);

    // One mystery replaces another.
    AddPower("DoubleCoins");
    const int& pickups = Count("CoinPickedUp");
    driver.Wait(11);
    // After 11 seconds the double score has run out and the ten went with the replaced mystery,
    // which leaves the boosters' 6.
    EXPECT_EQ(Multiplier(), base + 6);
    EXPECT_GT(pickups, 0);
    // Coins() is the total of the run, so this holds only if each coin was taken while the
    // doubling lasted. A single coin at its plain value would break it.
    EXPECT_EQ(Coins(), 2 * pickups);
}

TEST_F(PowersTest, ABoardCostsOneTakesOneCrashAndCoolsDown) {
    SetBalance(CurrencyType::Hoverboards, 2);
    StartRun();
    // The second double tap comes while the board is being ridden and must not spend another: 2 -
    // 1 leaves 1.
    Play("wait 1\ndouble-tap\nwait 0.5\nexpect powers == Hoverboard\ndouble-tap\nwait 0.5");
    EXPECT_EQ(Balance(CurrencyType::Hoverboards), 1);

    PlaceObstacle(30.0f);
    PlaceObstacle(120.0f);
    // The crash takes the board and spares the run. A double tap soon after it is refused, and the
    // same tap some 2 seconds later is accepted.
    Play("wait 2\nexpect alive == true\nexpect powers == none\ndouble-tap\nwait 0.3\nexpect powers == none");
    EXPECT_FALSE(Look().HoverboardActive());
    Play("wait 2\ndouble-tap\nwait 0.5\nexpect powers == Hoverboard");
    // Each of the two rides cost one board. Had the refused tap cost one as well, none would have
    // been left for the second ride.
    EXPECT_EQ(Balance(CurrencyType::Hoverboards), 0);
    EXPECT_GT(RunData().Points.OnBoard.Value(), 100);

    // The board has run out by itself here, so the next obstacle ends the run.
    Play("wait 30\nexpect powers == none");
    PlaceObstacle();
    Play("wait-until alive == false 1");
}

TEST_F(PowersTest, EachBoardHasItsPower) {
    RideBoard("springtail");
    EXPECT_NEAR(JumpHeight(), 32.0f, 1.5f);
    RideBoard("skylark");
    EXPECT_NEAR(JumpHeight(0.3), 32.0f, 2.0f);
    RideBoard("limbo");
    EXPECT_EQ(Motor().Abilities()->ColliderHeight(), 5.5f);
    RideBoard("comet");
    Play("expect speed > 125");
    RideBoard("manta");
    // Still more than 5 up 1.1 seconds after the swipe, and down again within 2 more.
    Play("swipe up\nwait 1.1\nexpect height > 5\nwait-until height == 0 2");

    RideBoard("volt");
    // The reference is used again after the run has been quit, and the parent is noted now, to
    // show that a zap puts the model back where it was.
    const Node& model = *Look().ModelGraphics()->GetNode();
    const Node* parent = model.Parent();
    Play("swipe left\nwait 0.08\nexpect lane == -1\nswipe right\nswipe right\nwait 0.5\nexpect lane == 1");
    EXPECT_EQ(model.LocalScale(), Math::One);
    // A run that ends in the middle of a zap leaves the runner whole.
    driver.Swipe({-1, 0});
    QuitRun();
    EXPECT_EQ(model.Parent(), parent);
    EXPECT_EQ(model.LocalScale(), Math::One);
}

// Each zap board hides the runner from the start of the lane change. Volt's warp shows it again as long after the
// change as the change took, Prism's and Blip's once their flight across has ended and the arrival has played; the
// flight ends with the change at the slowest speed and sooner at a higher one, where it flew on some 20 frames after
// the runner had arrived.
TEST_F(PowersTest, AZapShowsTheRunnerAgainSoonAfterItsLaneChange) {
    struct Zap {
        const char* board;
        float shownAfter;  ///< The most seconds after the end of the change.
    };
    const Zap zaps[] = {{"volt", 0.09f}, {"prism", 0.16f}, {"blip", 0.14f}};
    constexpr float Frame = 1.0f / 60.0f;
    for (const Zap& zap : zaps) {
        RideBoard(zap.board);
        // The target speed also climbs with the run time divided by this duration. At a million
        // seconds a minute of play moves it by 0.00006 of the range, so the speed set below holds.
        Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
        const Node& model = *Look().ModelGraphics()->GetNode();
        const SkinnedMeshRenderer& body = *model.GetComponentInChildren<SkinnedMeshRenderer>();
        // A zap may switch the body's renderer off or shrink the model, and either counts as
        // hidden.
        const auto isShown = [&] { return body.Enabled() && model.LocalScale() == Math::One; };
        for (const float speed : {90.0f, 170.0f}) {
            const CharacterMotorAbilities& abilities = *Motor().Abilities();
            // Where the wanted speed lies between the slowest, 0, and the fastest, 1. In a range
            // from 100 to 200, a speed of 170 would be 0.7.
            const float share = (speed - abilities.MinSpeed()) / (abilities.MaxSpeed() - abilities.MinSpeed());
            // The part that the run time already contributes is taken off, so that both together
            // come to the share.
            Motor().AdjustSpeedTarget(share -
                                      Motor().ElapsedRunTime() / Motor().Config()->TargetSpeedAccelerationDuration);
            // Left and then right brings the runner back to the lane it started from, so the next
            // speed begins from there too.
            for (const int direction : {-1, 1}) {
                SCOPED_TRACE(fmt::format("{} at {} to the {}", zap.board, speed, direction < 0 ? "left" : "right"));
                ASSERT_TRUE(Motor().ChangeLane(direction));
                int hidden = 0, changing = 0;
                while (!isShown() || Motor().IsChangingLane()) {
                    ASSERT_LT(hidden, 120);
                    changing += Motor().IsChangingLane() ? 1 : 0;
                    hidden += isShown() ? 0 : 1;
                    driver.Step();
                }
                EXPECT_GT(hidden, 0);
                // The runner is hidden throughout the change, so the difference is the frames it
                // stays hidden afterwards. Two frames are allowed on top: for Volt 0.09 s and 2/60
                // s make 0.123 s, which lets 7 frames pass and fails at 8.
                EXPECT_LE(static_cast<float>(hidden - changing) * Frame, zap.shownAfter + 2.0f * Frame)
                    << hidden << " frames hidden, " << changing << " changing lane";
                driver.Wait(0.5);
            }
        }
    }
}

TEST_F(PowersTest, ARandomBoardHoldsThePlayersOwnAndTakesItsSpeedWithIt) {
    SelectBoard("comet");
    SelectBoard("melon");
    auto& boards = System<HoverboardSystem>();
    StartRun();
    Raise("ActivateHoverboard");
    // Read with the player's own board activated, as the speed that has to come back after each
    // random board.
    const float usualSpeed = Motor().Abilities()->MinSpeed();
    bool wasFaster = false;
    // The pick is random, so it is repeated until a faster board has come up, at most 20 times.
    // Each round also checks that the player's own board is still running once the random one has
    // ended.
    for (int pick = 0; pick < 20 && !wasFaster; ++pick) {
        boards.RequestRandomOwnedHoverboard();
        Play("wait 1\nexpect powers == RandomBoard");
        wasFaster = Motor().Abilities()->MinSpeed() > usualSpeed;
        Play("wait 19.2\nexpect powers == Hoverboard");
        EXPECT_EQ(Motor().Abilities()->MinSpeed(), usualSpeed);
    }
    EXPECT_TRUE(wasFaster);
    EXPECT_TRUE(Look().IsDefaultBoardActive());
}

TEST_F(PowersTest, BoardsThatDoNotLoadGiveWay) {
    Resources::AddFile("boards/volt/board_volt_run.yaml", "name: NoBoard");
    driver.Allow("volt");
    auto& boards = System<HoverboardSystem>();
    SelectBoard("volt");
    bool isLoaded = false;
    boards.LoadSelectedRunBoard({&scope, [&] { isLoaded = true; }});
    ASSERT_TRUE(driver.WaitUntil([&] { return isLoaded; }, 2));
    // Another board has taken the place of the broken one, so the pointer is set and the zap is
    // not among its powers.
    EXPECT_TRUE(std::ranges::none_of(boards.SelectedHoverboard()->Powers, [](const HoverboardPower& power) {
        return power.PowerType == HoverboardPowerType::ZapSideways;
    }));

    // Some of these picks are that board, and most are taken before they have loaded.
    StartRun();
    for (int pick = 0; pick < 10; ++pick) boards.RequestRandomOwnedHoverboard();
    Play("wait 1\nexpect runState == Playing");
}

/// With the run templates of the selected board and of the default one broken from the start.
class PowersWithoutBoards : public PowersTest {
protected:
    void SetUp() override {
        for (const std::string id : {"volt", "default"}) {
            Resources::AddFile(fmt::format("boards/{0}/board_{0}_run.yaml", id), "name: NoBoard");
        }
        driver.Allow("could not be loaded");
        // Comes last because the base set-up already loads the default board, and the broken files
        // have to be there by then.
        PowersTest::SetUp();
    }

    std::vector<std::string> errors;
    // Declared after the vector it writes to: members are built in this order and destroyed in
    // reverse, so the vector is there for as long as the hook. As a member it also records what is
    // logged during SetUp.
    const LogHook hook{[this](const LogEntry& entry) {
        if (entry.severity == Severity::Error) errors.emplace_back(entry.message);
    }};
};

TEST_F(PowersWithoutBoards, ARunStartsWithoutABoardWhenNotEvenThePlainOneLoads) {
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("\"default\" could not be loaded")));
    errors.clear();
    SelectBoard("volt");
    StartRun();
    Play("wait 1\nexpect runState == Playing");
    // With the fallback broken too, no board is selected at all, and the pointer is null where the
    // test above could follow it.
    EXPECT_FALSE(System<HoverboardSystem>().SelectedHoverboard());
    EXPECT_THAT(errors, testing::IsSupersetOf({testing::HasSubstr("\"volt\" could not be loaded"),
                                               testing::HasSubstr("\"default\" could not be loaded")}));
    Raise("ActivateHoverboard");
    Play("wait 1\nexpect runState == Playing");
    EXPECT_FALSE(System<HoverboardSystem>().HasActiveHoverboard());
}

TEST_F(PowersTest, HeadStartsStackToThreeAndDropPowerUpsAtTheLanding) {
    auto& boosters = System<BoosterSystem>();
    SetBalance(CurrencyType::HeadStarts, 5);
    StartRun();
    const float speed = Motor().ForwardSpeedTarget();
    // Four presses for three tiers: the fourth neither raises the tier nor costs anything, so 5 -
    // 3 leaves 2.
    for (int press = 0; press < 4; ++press) {
        boosters.TryToUseHeadstart();
        driver.Wait(1);
    }
    EXPECT_EQ(boosters.HeadstartTier(), 3);
    EXPECT_EQ(Balance(CurrencyType::HeadStarts), 2);

    const Ref drops = Scenes::FindFirst<EventDespawner>()->GetNode();
    ASSERT_EQ(drops->ChildCount(), 3);
    EXPECT_NEAR(drops->Child(0)->Position().z, Motor().LandingPoint(), 10.0f);
    // One that is back in its pool may be in use elsewhere.
    Node* collected = drops->Child(0);
    // The pointer was kept because the node may leave the list of children here. A shift of the
    // world has to leave its position alone from now on.
    PoolManager::Despawn(collected);
    const Vector3 parked = collected->Position();
    boosters.WorldReposition(1000.0f);
    EXPECT_EQ(collected->Position(), parked);
    // Takes back the shift above, so that the remaining drops lie at the landing point again.
    boosters.WorldReposition(-1000.0f);

    ASSERT_TRUE(driver.WaitUntil([&] { return !boosters.HeadstartActive(); }, 15));
    Play("wait-until height == 0 2\nexpect powers != none");
    EXPECT_GT(RunData().Distance, 4500.0f);
    EXPECT_GT(RunData().Points.Current.Value(), RunData().Distance + 1400.0f);
    EXPECT_GT(Motor().ForwardSpeedTarget(), speed + 10.0f);
    EXPECT_EQ(Stumble().CurrentState(), CharacterStumble::State::Normal);
}

}  // namespace
}  // namespace Quarn::Corvane
