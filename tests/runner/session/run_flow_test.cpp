#include <map>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/run_data.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/events/variables.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "presentation/character/character_graphics_controller.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/boosters/booster_system.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/flow/time_scale.h"
#include "runner/session/pursuers/guard_and_dog.h"
#include "runner/session/revive/revive_system.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "runner/world/chunks/block.h"
#include "runner/world/route/route_generation_system.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

class RunFlowTest : public RunTest {
protected:
    void Crash(const std::string& entityType = "Train") {
        PlaceObstacle(30.0f, entityType);
        Play("wait-until runState == Dead 3");
    }
    static ReviveCostsData& ReviveCosts() { return *GameDataManager::Instance().RunConfiguration()->ReviveCosts; }
    /// Takes the revive offer that shows, by keys or by a video without a bonus, whose head start would fly off in
    /// another shot.
    void Revive(bool byVideo) {
        if (byVideo) {
            dynamic_cast<ActiveSingleReviveBonus&>(*System<ReviveSystem>().ActiveBonus()).BonusData = nullptr;
            Play("tap ReviveWithVideo\nwait-for CloseAd\ntap CloseAd");
        } else {
            Play("tap ReviveWithKeys");
        }
    }
};

TEST_F(RunFlowTest, ARunScoresDistanceAndPickupsAndIsBankedAtItsEnd) {
    const int keys = Balance(CurrencyType::Keys);
    int reports = 0;
    AppManagers::CoreRunner().OnRunEnded.AddListener(&scope, [&] { ++reports; });
    StartRun();
    driver.Wait(6);
    Raise("KeyPickedUp");
    driver.Step();
    const int points = RunData().Points.Current.Value();
    const int coins = RunData().Coins.Current.Value();
    EXPECT_NEAR(points, RunData().Distance + 30, 3);
    EXPECT_GE(coins, 5);

    // Closing the game in a pause must not lose them.
    Raise("PlayerPausedRun");
    EXPECT_EQ(CurrentProfile().WalletOnRun().Coins, coins);
    QuitRun();
    EXPECT_EQ(Balance(CurrencyType::Coins), coins);
    EXPECT_EQ(Balance(CurrencyType::Keys), keys + 1);
    EXPECT_EQ(CurrentProfile().WalletOnRun().Coins, 0);
    EXPECT_NEAR(CurrentProfile().Stats().Highscore, points + 2 * coins, 3);
    EXPECT_EQ(CurrentProfile().Stats().TotalRuns, 1);
    EXPECT_TRUE(driver.WaitUntil([&] { return reports == 1; }));
}

TEST_F(RunFlowTest, TheScoreAtTheCrashIsTheScoreOfTheRun) {
    StartRun();
    driver.Wait(2);
    bool crashed = false;
    int addedAfterTheCrash = 0;
    Resources::Load<EventChannel>("channels/run#CharacterHit")->AddListener(&scope, [&] { crashed = true; });
    RunData().Points.Current.OnChanged.AddListener(&scope, [&](int64_t) { addedAfterTheCrash += crashed; });
    Crash();
    driver.Wait(1);
    EXPECT_TRUE(crashed);
    EXPECT_EQ(addedAfterTheCrash, 0) << "The run is reported at the crash, with the score it has then";
}

TEST_F(RunFlowTest, LosingTheFocusPausesAndHoldsTheCountdown) {
    StartRun();
    TimeScaleController::StartScaling(0.2f, 2.0f);
    driver.Wait(1);
    EXPECT_NEAR(Time::TimeScale(), 0.6f, 0.02f);
    Play("wait 1.1\nfocus off\nexpect runState == Paused\nwait 1\nfocus on");
    const float distance = RunData().Distance;

    Raise("PlayerUnpausedRun");
    Play("wait 1.5\nfocus off\nwait 5\nfocus on\nwait 1.6\nexpect runState == Countdown");
    EXPECT_EQ(RunData().Distance, distance);
    Play("wait 0.3\nexpect runState == Playing");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
}

TEST_F(RunFlowTest, APauseDuringTheOpeningTakesHoldWhenPlayBegins) {
    Raise("PlayerStartedRun");
    Play("wait 0.3\nexpect runState == EnterRun\nfocus off\nwait 3\nfocus on\nexpect runState == Paused");
    Play("expect view == 110_Pause");
    Raise("PlayerUnpausedRun");
    Play("wait 2.5\nexpect runState == Playing\nexpect view == 100_Hud");
}

TEST_F(RunFlowTest, NothingCarriesOverIntoTheNextRun) {
    SelectBoard("comet");
    StartRun();
    const float speed = Motor().ForwardSpeedTarget();
    const float jump = Motor().Abilities()->JumpHeight();
    const int multiplier = AppManagers::CoreRunner().RunMultiplier().TotalValue();
    const std::vector<std::vector<std::string>> runs = {
        {"ActivateHoverboard"},
        {"ActivateHeadstart", "ActivateHeadstart", "ActivateScoreBooster"},
        {"JetpackPickedUp", "MagnetPickedUp"},
        {"SneakersPickedUp", "DoubleScorePickedUp"},
        {"PogostickPickedUp"},
        {"MysteryPowerupPickedUp", "MysteryPowerupPickedUp", "MysteryPowerupPickedUp"},
        {"ActivateHoverboard", "SneakersPickedUp", "ActivateHeadstart"},
        {"ActivateHoverboard", "JetpackPickedUp"},
        {"ReviveDeclined", "PlayerStartedRun", "PlayerMovedEnd", "CountdownFinished"},
        {"PlayerPausedRun", "PlayerPausedRun"},
    };
    for (const auto& channels : runs) {
        SCOPED_TRACE(channels.front() + " to " + channels.back());
        for (const std::string& channel : channels) Raise(channel);
        TimeScaleController::StartScaling(0.5f, 5.0f);
        driver.Wait(1.5);
        QuitRun();

        StartRun();
        EXPECT_NEAR(Motor().ForwardSpeedTarget(), speed, 0.1f);
        Play("wait 1\nexpect runState == Playing\nexpect powers == none\nexpect height == 0\nexpect timeScale == 1");
        EXPECT_NEAR(RunData().Points.Current.Value(), speed * multiplier, 10 * multiplier);
        EXPECT_EQ(Motor().Abilities()->JumpHeight(), jump);
        EXPECT_EQ(Stumble().CurrentState(), CharacterStumble::State::Stumbling);
        EXPECT_FALSE(Stumble().IsAutoReviveEnabled() || RunData().HoverboardActive);
        EXPECT_FALSE(Look().HoverboardActive() || Look().JetpackActive() || Look().MagnetActive() ||
                     Look().SuperSneakersActive() || Look().PogostickActive());
    }
}

TEST_F(RunFlowTest, ThePursuersFallBackCloseInOnAStumbleAndCatchAtTheSecond) {
    const auto& pursuers = *Scenes::FindFirst<GuardAndDogBehaviour>();
    const int& whistles = Count("GuardProximity");
    StartRun();
    const float close = pursuers.DistanceToCharacter();
    Play("expect chased == true\nswipe left\nwait 7\nexpect chased == false\nswipe left\nwait 1");
    EXPECT_EQ(pursuers.DistanceToCharacter(), close);
    Play("expect chased == true\nexpect alive == true\nswipe right\nwait 0.3\nswipe left\nwait 0.3\nswipe left");
    Play("wait-until runState == Dead 2\nwait 1");
    EXPECT_EQ(whistles, 1);
    EXPECT_NEAR(glm::distance(pursuers.GetNode()->Position(), Motor().WorldPlacerPosition()), 0.0f, 3.0f);
}

TEST_F(RunFlowTest, KeyRevivesClearTheWayAndGrowDearerUntilTheRunEnds) {
    auto& revive = System<ReviveSystem>();
    ReviveCosts().KeyCostCap = 2;
    ReviveCosts().FirstAllowedRunForAdsRevive = 99;
    StartRun();
    for (const int cost : {1, 2}) {
        Crash(cost == 1 ? "Train" : "MovingTrain");
        PlaceObstacle(100.0f);
        const int keys = Balance(CurrencyType::Keys);
        Play("tap ReviveWithKeys\nwait 4\nexpect runState == Playing\nexpect alive == true\nexpect powers == none");
        EXPECT_EQ(Balance(CurrencyType::Keys), keys - cost);
        EXPECT_EQ(Scenes::FindFirst<CameraController>()->CurrentConfig()->Name(), "Run");
    }
    const int& cancelled = Count("ReviveCancelled");
    Crash("MovingTrain");
    Play("wait 2.1\nexpect runState == MainMenu");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(revive.ReviveCost(), 1);
    EXPECT_GT(CurrentProfile().Stats().Highscore, 700);
}

TEST_F(RunFlowTest, AVideosHeadStartOutlastsTheRevivesShortProtection) {
    StartRun();
    Crash();
    driver.Wait(2);
    auto& bonus = dynamic_cast<ActiveSingleReviveBonus&>(*System<ReviveSystem>().ActiveBonus());
    ASSERT_TRUE(bonus.HasBonus());
    bonus.BonusData = std::make_shared<RewardItemData>(bonus.BonusData->Type, "headstart", 1);
    Raise("ReviveWithVideo");
    Play("expect runState == Countdown\nwait 5\nexpect height == 60");
    EXPECT_EQ(Stumble().CurrentState(), CharacterStumble::State::Invincible);
}

TEST_F(RunFlowTest, TheDistanceGoesOnWhenTheWorldIsMovedBackDuringAFlight) {
    StartRun();
    const float startZ = System<RouteGenerationSystem>().StartPos().z;
    float distance = 0.0f;
    const bool hasMoved = driver.WaitUntil(
        [&] {
            if (!System<BoosterSystem>().HeadstartActive()) {
                for (int tier = 0; tier < BoosterSystem::MaxBoosterTier; ++tier) Raise("ActivateHeadstart");
            }
            distance = RunData().Distance;
            return System<RouteGenerationSystem>().StartPos().z < startZ;
        },
        200);
    ASSERT_TRUE(hasMoved);
    driver.Step();
    EXPECT_NEAR(RunData().Distance, distance + 5.0f, 5.0f);
    Play("wait-until height == 0 20\nwait 2\nexpect alive == true");
}

TEST_F(RunFlowTest, AChallengeThatScoresOnABoardSaysSoUntilOneIsRidden) {
    const ChallengePtr challenge = AppManagers::Challenges().GetChallenge(ChallengeManager::DailyChallengeId);
    challenge->SuccessParameter = ChallengeSuccessParameter::ScoreOnBoard;
    AppManagers::Challenges().SetCurrentChallenge(challenge);
    SetBalance(CurrencyType::Hoverboards, 1);

    StartRun();
    Play(R"(
        wait-for "Get on a board to score!"
        double-tap
        wait-gone "Get on a board to score!"
    )");
}

class NewPlayerTest : public RunTest {
protected:
    void SetUp() override {}
};

TEST_F(NewPlayerTest, TheGameDataCanSlowTheBoardsPromptDownAndAnUnfinishedTutorialCountsNoRun) {
    Scenes::Load(Launch::BootScene, LoadSceneMode::Single);
    Play("skip-questions");
    driver.WaitUntil([] {
        GameDataManager::Instance().General()->ForceTutorialHoverboardInteraction = true;
        return SystemProvider::GetSystem<RouteGenerationSystem>() && !State().empty();
    });
    Play("tap Play\nwait 2\ndouble-tap\nwait 0.5\nexpect powers == none");
    const int boards = Balance(CurrencyType::Hoverboards);
    // The jump and the roll have a gentler slow motion of their own.
    while (Time::TimeScale() > 0.45f && RunData().Distance < 2000.0f) Play("autoplay 0.5");
    Play("wait 1\nexpect timeScale < 0.2\ndouble-tap\nwait 2.5\nexpect powers == Hoverboard\nexpect timeScale == 1");
    EXPECT_EQ(Balance(CurrencyType::Hoverboards), boards);

    QuitRun();
    EXPECT_GT(CurrentProfile().Stats().Highscore, 0);
    EXPECT_EQ(CurrentProfile().Stats().TotalRuns, 0);
}

// The tutorial's arrows in turn, each with the direction that answers it, as a swipe or as a key.
const std::pair<std::string, std::string> TutorialMoves[] = {
    {"ArrowUp", "up"}, {"ArrowDown", "down"}, {"ArrowLeft", "left"}, {"ArrowRight", "right"}};

// A player who reacts to each arrow at once, or a little late, gets through the tutorial without being carried back.
class TutorialReactionTest : public NewPlayerTest, public testing::WithParamInterface<double> {};

TEST_P(TutorialReactionTest, EachMovePassesWhenMadeThatLongAfterItsArrow) {
    Scenes::Load(Launch::BootScene, LoadSceneMode::Single);
    Play("skip-questions\nwait-for 021_MainMenuFTUE\ntap Play");
    const int& rewinds = Count("PlayerMoved");
    std::map<std::string, const int*> arrows;
    for (const auto& [arrow, swipe] : TutorialMoves) arrows[arrow] = &Count(arrow);
    for (const auto& [arrow, swipe] : TutorialMoves) {
        const int& shown = *arrows[arrow];
        ASSERT_TRUE(driver.WaitUntil([&] { return shown > 0; }, 60)) << arrow;
        // Real seconds, as a player counts them, whatever slow motion the arrow brings.
        const double pressAt = Time::UnscaledElapsed() + GetParam();
        driver.WaitUntil([&] { return Time::UnscaledElapsed() >= pressAt - 0.001; }, 5);
        Play("swipe " + swipe);
        driver.Wait(2.5);
        EXPECT_EQ(rewinds, 0) << arrow << " " << GetParam() << " s after its arrow";
        if (rewinds > 0) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, TutorialReactionTest, testing::Values(0.0, 0.3, 0.6));

// Each arrow shows once, and for as long as its move still counts: every arrow stays as long as the jump's, which slow
// motion stretches, a player who presses the key as the arrow goes away still makes it, and no second sweep asks for a
// move that is already too late.
TEST_F(NewPlayerTest, AMoveMadeAsItsArrowGoesAwayStillCounts) {
    Scenes::Load(Launch::BootScene, LoadSceneMode::Single);
    Play("skip-questions\nwait-for 021_MainMenuFTUE\ntap Play");
    const int& rewinds = Count("PlayerMoved");
    std::vector<const int*> shown;
    for (const auto& [arrow, key] : TutorialMoves) shown.push_back(&Count(arrow));
    for (size_t move = 0; move < std::size(TutorialMoves); ++move) {
        const auto& [arrow, key] = TutorialMoves[move];
        ASSERT_TRUE(driver.WaitUntil([&] { return *shown[move] > 0; }, 60)) << arrow;
        const Node& picture = *Scenes::FindFirst<TutorialArrow>()->GetNode()->Find("Arrow");
        const auto showing = [&] { return picture.LocalScale().x > 0.0f; };
        ASSERT_TRUE(driver.WaitUntil(showing, 1)) << arrow;
        const double shownAt = Time::UnscaledElapsed();
        ASSERT_TRUE(driver.WaitUntil([&] { return !showing(); }, 3)) << arrow;
        EXPECT_GE(Time::UnscaledElapsed() - shownAt, 0.75) << arrow << " shows for too short a time";
        Play("key " + key);
        const int* next = move + 1 < std::size(TutorialMoves) ? shown[move + 1] : nullptr;
        bool cameBack = false;
        driver.WaitUntil([&] { return (cameBack = showing()) || (next && *next > 0); }, 2.5);
        EXPECT_FALSE(cameBack) << arrow;
        EXPECT_EQ(rewinds, 0) << arrow;
        if (rewinds > 0) return;
    }
}

// A move that the player missed is played again from the last checkpoint, for every move: its arrow shows about twice
// as long, in deeper slow motion, and the move made a little before the arrow shows waits for it and counts, where it
// used to come too early and crash again; made long before, it is dropped, so that the arrow still finds the runner
// on the ground and in its lane.
class TutorialReplayTest : public NewPlayerTest, public testing::WithParamInterface<size_t> {};

TEST_P(TutorialReplayTest, AMissedMoveShowsItsArrowLongerAndAMoveJustBeforeItWaitsForIt) {
    Scenes::Load(Launch::BootScene, LoadSceneMode::Single);
    Play("skip-questions\nwait-for 021_MainMenuFTUE\ntap Play");
    const int& rewinds = Count("PlayerMoved");
    std::vector<const int*> shown;
    for (const auto& [arrow, key] : TutorialMoves) shown.push_back(&Count(arrow));
    const int& moves = Ref(Resources::Load<IntVariable>("channels/run#MoveCounter"))->Value();
    const size_t missed = GetParam();
    // Where the runner is along the track: a rewind carries it back, which the run's distance does not count.
    const auto along = [] { return Motor().WorldPlacerPosition().z; };
    for (size_t move = 0; move < missed; ++move) {
        ASSERT_TRUE(driver.WaitUntil([&] { return *shown[move] > 0; }, 60)) << TutorialMoves[move].first;
        Play("key " + TutorialMoves[move].second + "\nwait 2.5");
    }
    const auto& [arrow, key] = TutorialMoves[missed];
    ASSERT_TRUE(driver.WaitUntil([&] { return *shown[missed] > 0; }, 60)) << arrow;
    const float cue = along();
    ASSERT_TRUE(driver.WaitUntil([&] { return rewinds > 0; }, 10)) << arrow << " was not missed";
    Play("wait-until runState == BeingMoved 2\nwait-until runState == Playing 10");
    ASSERT_EQ(rewinds, 1);
    // The carry back passes the arrow's cue too, which shows nothing then.
    const int shownBefore = *shown[missed];

    const auto pressAhead = [&](float seconds) {
        // Back on its feet the runner picks up speed again, and slow motion comes only with the arrow.
        float last = along();
        const auto dueIn = [&] {
            const float speed = (along() - std::exchange(last, along())) / Time::DeltaTime();
            return speed > 0.0f ? (cue - along()) / speed : 1e9f;
        };
        ASSERT_TRUE(driver.WaitUntil([&] { return dueIn() <= seconds; }, 10));
        ASSERT_EQ(*shown[missed], shownBefore) << "the arrow came early";
        Play("key " + key);
    };
    const int movesBefore = moves;
    // The changes of lane have their arrows just past the checkpoint, the jump and the roll well after it.
    if (cue - along() > 1.2f * Motor().ForwardSpeedTarget()) {
        pressAhead(1.2f);
        driver.Wait(0.7);
        EXPECT_EQ(moves, movesBefore) << "a move long before the arrow is made";
    }
    pressAhead(0.3f);
    driver.Wait(0.1);
    EXPECT_EQ(moves, movesBefore) << "made before the arrow";

    const Node& picture = *Scenes::FindFirst<TutorialArrow>()->GetNode()->Find("Arrow");
    const auto showing = [&] { return picture.LocalScale().x > 0.0f; };
    ASSERT_TRUE(driver.WaitUntil(showing, 2)) << arrow;
    const double shownAt = Time::UnscaledElapsed();
    EXPECT_EQ(moves, movesBefore + 1) << "the move that waited is made as the arrow shows";
    ASSERT_TRUE(driver.WaitUntil([&] { return !showing(); }, 6)) << arrow;
    EXPECT_GE(Time::UnscaledElapsed() - shownAt, 1.5) << arrow << " shows for too short a time again";
    Play("wait 3");
    EXPECT_EQ(rewinds, 1) << arrow << " was missed again";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Moves, TutorialReplayTest, testing::Range<size_t>(0, std::size(TutorialMoves)));

// Revived for keys or by a video, after the guard's catch, a moving train's hit and a crash on a train's roof: through
// a video's countdown and from the first frame of play the lens is at the height over the runner that it keeps in the
// run, where it eased up from the lower shot of the catch and was still 9 low after 20 frames, and the coins just ahead
// covered the runner.
TEST_F(RunFlowTest, AfterEveryReviveTheLensIsAtItsHeightAtOnce) {
    SetBalance(CurrencyType::Keys, 1000);
    ReviveCosts().KeyCostCap = 1000;
    ReviveCosts().ReviveWithAdsPerRunCap = 1000;
    const auto& camera = *Scenes::FindFirst<CameraController>();
    const auto lensHeight = [&] { return camera.Camera()->GetNode()->Position().y - Motor().WorldPlacerPosition().y; };
    StartRun();
    for (const bool onARoof : {false, true}) {
        for (const char* crash : {"Train", "MovingTrain"}) {
            for (const bool byVideo : {false, true}) {
                const std::string where =
                    fmt::format("{} {}{}", byVideo ? "a video" : "keys", crash, onARoof ? " on a roof" : "");
                Node* roof = nullptr;
                if (onARoof) {
                    const Vector3 feet = Motor().WorldPlacerPosition();
                    if (!Resources::Exists("obstacles/roof")) {
                        Resources::AddFile(
                            "obstacles/roof.yaml",
                            "{layer: Environment, BoxCollider: {size: [18, 28, 600], center: [0, 14, 300]}}");
                    }
                    roof = Instantiate(Resources::Load<Node>("obstacles/roof"), {feet.x, 0.0f, feet.z + 10.0f},
                                       Math::Identity);
                    Motor().Teleport({feet.x, 28.1f, feet.z + 20.0f});
                }
                driver.Wait(1.0);
                const float height = lensHeight();
                Node* obstacle = PlaceObstacle(60.0f, crash);
                if (onARoof) obstacle->SetPosition(obstacle->Position() + Math::Up * 28.0f);
                Play("wait-until runState == Dead 3\nwait-for 130_Revive");
                Revive(byVideo);
                // And through the countdown that follows a video, over the still runner.
                float worst = 0.0f;
                ASSERT_TRUE(driver.WaitUntil(
                    [&] {
                        if (State() == "Countdown") worst = std::max(worst, std::abs(lensHeight() - height));
                        return State() == "Playing";
                    },
                    10.0))
                    << where;
                for (int frame = 0; frame < 30; ++frame) {
                    driver.Step();
                    worst = std::max(worst, std::abs(lensHeight() - height));
                }
                EXPECT_LT(worst, 0.5f) << where << ", at " << height << " in the run";
                Destroy(obstacle);
                if (roof) Destroy(roof);
                driver.Wait(2.0);
            }
        }
    }
}

// A second stumble ends the run a fifth of a second later, by which time the runner has run on past what it stumbled
// against, into the stretch that the run's camera films it over. Revived there, by keys or by a video, the lens is at
// its height over the runner from the first frame, with no top of what the runner has passed just under it and the
// runner in sight, where it started just over a roll barrier's board, which hid the runner for 4 frames.
TEST_F(RunFlowTest, AReviveAfterAStumblePastAnObstacleFilmsTheRunnerFromClearOfIt) {
    SetBalance(CurrencyType::Keys, 1000);
    ReviveCosts().KeyCostCap = 1000;
    ReviveCosts().ReviveWithAdsPerRunCap = 1000;
    const auto& camera = *Scenes::FindFirst<CameraController>();
    const Node& lens = *camera.Camera()->GetNode();
    const auto lensHeight = [&] { return lens.Position().y - Motor().WorldPlacerPosition().y; };
    constexpr float Headroom = 8.0f;  // Units under the lens within which a top fills the lower part of the picture.
    StartRun();
    driver.Wait(1.0);
    const float height = lensHeight();
    struct Kind {
        const char* name;
        const char* piece;  ///< One of the track's, or else a train.
    };
    for (const auto& [name, piece] :
         {Kind{"a train", ""}, Kind{"a roll barrier", "roll_barrier"}, Kind{"a buffer stop", "buffer_stop"}}) {
        for (const bool byVideo : {false, true}) {
            for (const float past : {2.0f, 10.0f}) {
                const std::string where =
                    fmt::format("{} past {}, revived by {}", past, name, byVideo ? "a video" : "keys");
                const Vector3 feet = Motor().WorldPlacerPosition();
                Node* obstacle = nullptr;
                if (*piece) {
                    obstacle = Instantiate(Resources::Load<Node>(std::string("world/pieces/") + piece),
                                           {feet.x, 0.0f, feet.z}, Math::Identity);
                    if (auto* block = obstacle->GetComponent<Block>()) block->Initialize(nullptr);
                } else {
                    obstacle = PlaceObstacle(0.0f, "Train");
                }
                // Behind the runner by `past` once it is in the world.
                driver.Step();
                Bounds bounds = obstacle->GetComponentInChildren<Collider>()->WorldBounds();
                obstacle->SetPosition(obstacle->Position() +
                                      Math::Forward * (Motor().WorldPlacerPosition().z - past - bounds.Max().z));
                const DeathCause cause(DeathCauseType::Entity, nullptr, HorizontalImpactType::Left,
                                       VerticalImpactType::Center);
                Stumble().Stumble(cause);
                Stumble().Stumble(cause);
                Play("wait-until runState == Dead 3\nwait-for 130_Revive");
                Revive(byVideo);
                ASSERT_TRUE(driver.WaitUntil([] { return State() == "Playing"; }, 10.0)) << where;
                for (int frame = 0; frame < 20; ++frame) {
                    const Vector3 eye = lens.Position(), middle = Motor().WorldBodyCenterPosition();
                    const auto under =
                        Physics::Raycast(eye, Math::Down, Headroom, Layers::Environment.Mask(), QueryTriggers::Ignore);
                    const auto cover = Physics::Raycast(eye, middle - eye, glm::distance(eye, middle),
                                                        Layers::Environment.Mask(), QueryTriggers::Ignore);
                    if (std::abs(lensHeight() - height) > 0.5f || under || cover) {
                        ADD_FAILURE() << where << ", in frame " << frame << ": the lens " << lensHeight()
                                      << " over the runner (" << height << " in the run)"
                                      << (under ? ", just over a top" : "") << (cover ? ", the runner hidden" : "");
                        break;
                    }
                    driver.Step();
                }
                Destroy(obstacle);
                driver.Wait(2.0);
            }
        }
    }
}

}  // namespace
}  // namespace Quarn::Corvane
