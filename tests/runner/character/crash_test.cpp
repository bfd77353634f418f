/*
 * Drives the runner into trains, barriers, walls, ramps and triggers and checks what comes of it:
 * a death, a stumble, a bounce back or a free pass. The tests set obstacles on the track, place
 * the runner with Teleport or let it run, start lane changes and step frames; the result is then
 * read from death, stumbles and the runner's position. That state lasts for a whole test, so loops
 * over many trains clear it and switch off each train before the next case. Otherwise a stumble
 * left standing could turn the next one into a death.
 */
#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_collision.h"
#include "runner/character/character_triggers.h"
#include "runner/character/test_run.h"
#include "runner/session/entities/entity_type.h"
#include "runner/world/chunks/block.h"

namespace Quarn::Corvane {
namespace {

using Horizontal = HorizontalImpactType;
using Vertical = VerticalImpactType;

// One obstacle and the crash expected of it. The origin is the middle of the near face's bottom
// edge: a Train at {20, 0, 100} covers x from 10 to 30, y from 0 to 28 and z from 100 to 200.
struct Crash {
    const char* name;
    Vector3 origin;
    Vector3 size;
    const char* entityType;
    // The z at which the runner is placed to swipe; with nothing here it simply runs straight on.
    std::optional<float> swipeRightAt;
    Horizontal horizontal;
    Vertical vertical;
    std::optional<float> endsAtX;  ///< Nothing when the crash kills.
};

const Vector3 Train(20.0f, 28.0f, 100.0f);

// The last three rows differ only in where the swipe starts beside a train that spans z 100 to
// 200. At 86.5 it is 13.5 short of the front and bounces off the near corner, at 130 there are 70
// units of side left and it is sent back, and at 189 only 11 are left and the change ends in the
// lane at x = 20.
const Crash crashes[] = {
    {"HeadOn", {0, 0, 100}, Train, "Train", {}, Horizontal::Frontal, Vertical::Center, {}},
    {"JumpBarrier", {0, 0, 100}, {17, 10, 2}, "Barrier", {}, Horizontal::Frontal, Vertical::Center, {}},
    {"Bar", {0, 8, 100}, {17, 19, 2}, "Barrier", {}, Horizontal::Frontal, Vertical::Head, {}},
    {"LowBoxIsSteppedOnto", {0, 0, 100}, {17, 5, 20}, "Barrier", {}, Horizontal::Frontal, Vertical::Legs, 0.0f},
    {"SideSendsBack", {20, 0, 100}, Train, "Train", 130.0f, Horizontal::Right, Vertical::Center, 0.0f},
    {"RearCornerLetsThrough", {20, 0, 100}, Train, "Train", 189.0f, Horizontal::CornerRight, Vertical::Center, 20.0f},
    {"FrontCornerBounces", {20, 0, 100}, Train, "Train", 86.5f, Horizontal::CornerLeft, Vertical::Center, 0.0f},
};

class Crashes : public CharacterTest, public testing::WithParamInterface<Crash> {};

TEST_P(Crashes, EndAsTheyShould) {
    const Crash& crash = GetParam();
    Obstacle(crash.origin, crash.size, crash.entityType);
    if (crash.swipeRightAt) {
        motor.Teleport({0.0f, 0.0f, *crash.swipeRightAt});
        motor.ChangeLane(1);
    }
    RunTo(300.0f);

    // A row without endsAtX must kill, any other must not. Both checks are ASSERTs since the cause
    // below comes from stumbles.front(), which needs an element whenever there is no death.
    ASSERT_EQ(death.has_value(), !crash.endsAtX);
    ASSERT_EQ(stumbles.size(), death ? 0u : 1u);
    const DeathCause& cause = death ? *death : stumbles.front();
    EXPECT_EQ(cause.HorizontalImpact, crash.horizontal);
    EXPECT_EQ(cause.VerticalImpact, crash.vertical);
    EXPECT_EQ(cause.EntityType->Name(), crash.entityType);
    if (crash.endsAtX) EXPECT_NEAR(Position().x, *crash.endsAtX, 0.01f);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Runner, Crashes, testing::ValuesIn(crashes), [](const auto& info) { return info.param.name; });

// A train in the right lane whose end the runner is beside, at any speed of a run and however it is moving.
class PastATrainsEnd : public CharacterTest {
protected:
    enum class Move { Run, Jump, Roll };
    // Indexed by the value of Move, so both lists must keep the same order.
    static constexpr const char* MoveNames[] = {"running", "jumping", "rolling"};

    struct Outcome {
        float x = 0.0f;
        std::vector<Horizontal> stumbles;
        std::optional<float> touchedAhead;  ///< How much of the train's side was ahead where the runner touched it.
        bool isHeldLong = false;  ///< At the train's side for longer after the change was due than the change takes.
    };

    /// Swipes right with that much of the train still alongside.
    Outcome SwipeRight(float speed, float trainLeft, Move move) {
        motor.SetForwardSpeedTarget(speed);
        const float rear = 300.0f;
        Node* train = Obstacle({20.0f, 0.0f, rear - 100.0f}, Train);
        // The train spans z 200 to 300, so the runner can settle at the new speed here without
        // touching it.
        motor.Teleport({0.0f, 0.0f, 0.0f});
        Step(5);
        // The call before may have ended in a stumble moments ago, and a second one within five
        // seconds kills.
        stumble.ResetStumbleState();
        stumbles.clear();
        // A roll is reached through a jump and a dive, which takes a varying number of frames. It
        // is therefore awaited before the runner is placed, so that trainLeft holds exactly when
        // the swipe comes.
        if (move == Move::Roll) {
            motor.Jump();
            StepSeconds(0.2f);
            motor.Dive();
            EXPECT_TRUE(StepUntil([&] { return motor.StateAs<RollingState>() != nullptr; }));
        }
        // Keeps the height the runner has, so that the move from one place to the other changes
        // only x and z.
        motor.Teleport({0.0f, Position().y, rear - trainLeft});
        if (move == Move::Jump) motor.Jump();
        EXPECT_TRUE(motor.ChangeLane(1));
        // The duration shrinks as the speed grows, so a change covers the same length of track at
        // any speed: 0.09 s at 90 is 8.1 units, and at 180 it would be 0.045 s and still 8.1.
        const float duration = motor.Abilities()->LaneChangeDuration() * 90.0f / speed;
        Outcome outcome;
        for (float seconds = 0.0f; seconds < 1.0f; seconds += 1.0f / 60.0f) {
            Step();
            // The train's near side is at x = 20 - 10 = 10; the 0.1 of slack counts a runner that
            // is held just short of it.
            const bool isAtTheSide = Position().z < rear && Position().x + motor.CapsuleRadius() > 9.9f;
            // The change is due after one duration and may overrun by another, plus a frame for
            // the rounding to whole frames.
            outcome.isHeldLong |= isAtTheSide && seconds > 2.0f * duration + 1.0f / 60.0f;
            const ImpactFrameState& impact = motor.Collision()->ImpactFrame();
            // Only the first touch counts, because the length ahead shrinks in every later frame
            // as the runner moves on.
            if (impact.Side() && !outcome.touchedAhead) outcome.touchedAhead = impact.SideLengthAhead;
        }
        outcome.x = Position().x;
        for (const DeathCause& cause : stumbles) outcome.stumbles.push_back(cause.HorizontalImpact);
        train->SetActive(false);
        return outcome;
    }

    /// Lane changes as quick as a zap board's, which slips past corners.
    void Zap() {
        // An ability takes effect only while it has a user. The test registers itself and does not
        // unregister, so both stay in force until the test ends.
        CharacterMotorAbilities& abilities = *motor.Abilities();
        const auto& quick = *Resources::Load<LaneChangeAbility>("runner/abilities#Zap");
        abilities.AddAbility(std::make_shared<LaneChangeAbilityInstance>(quick))->RegisterUser(this);
        const auto& slim = *Resources::Load<CollisionAbility>("runner/abilities#NoCorners");
        abilities.AddAbility(std::make_shared<CollisionAbilityInstance>(slim))->RegisterUser(this);
    }

    static constexpr float Speeds[] = {90.0f, 110.0f, 130.0f, 150.0f, 170.0f};
};

// The last units of a train's side are its rear corner, whose depth grows with the speed. Touched there, the change
// goes on once the runner is past; touched before, it is turned back.
TEST_F(PastATrainsEnd, APlainLaneChangeFinishesPastTheRearCornerAtEverySpeed) {
    for (const Move move : {Move::Run, Move::Jump, Move::Roll}) {
        for (const float speed : Speeds) {
            for (float trainLeft = 2.0f; trainLeft <= 26.0f; trainLeft += 2.0f) {
                SCOPED_TRACE(
                    fmt::format("{} at {} with {} of train left", MoveNames[static_cast<int>(move)], speed, trainLeft));
                const Outcome outcome = SwipeRight(speed, trainLeft, move);
                // A runner that never touched the train counts as in the corner too: it also ends
                // at x = 20, but with an empty list of stumbles instead of one CornerRight.
                const bool isInTheCorner =
                    !outcome.touchedAhead || *outcome.touchedAhead < config.CornerImpactRegionDepth(speed);
                EXPECT_NEAR(outcome.x, isInTheCorner ? 20.0f : 0.0f, 0.01f);
                const auto hit = isInTheCorner ? Horizontal::CornerRight : Horizontal::Right;
                EXPECT_EQ(outcome.stumbles, outcome.touchedAhead ? std::vector{hit} : std::vector<Horizontal>{});
            }
        }
    }
}

// A zap is over within 8.1 units of running at any speed. Held against a side for longer than that, it is turned back
// rather than thrown across long after it was due; one that clears the end within it goes through.
TEST_F(PastATrainsEnd, AZapGoesThroughOnlyWhereItClearsTheEndWithinItsOwnLength) {
    Zap();
    for (const float speed : Speeds) {
        for (float trainLeft = 2.0f; trainLeft <= 14.0f; trainLeft += 2.0f) {
            SCOPED_TRACE(fmt::format("at {} with {} of train left", speed, trainLeft));
            const Outcome outcome = SwipeRight(speed, trainLeft, Move::Run);
            // The runner is past once it has covered the side still ahead and its own radius. With
            // 6 units ahead it clears for a radius of up to 2.1, since 6 + 2.1 is the 8.1 that a
            // zap runs. A zap that clears leaves no stumble, even where it touched the side.
            const bool clears = !outcome.touchedAhead || *outcome.touchedAhead + motor.CapsuleRadius() <= 0.09f * 90.0f;
            EXPECT_NEAR(outcome.x, clears ? 20.0f : 0.0f, 0.01f);
            EXPECT_EQ(outcome.stumbles, clears ? std::vector<Horizontal>{} : std::vector{Horizontal::Right});
            EXPECT_FALSE(outcome.isHeldLong);
        }
    }
}

// A lane change into the near corner of a train ahead bounces the runner back with one stumble, however far along the
// train's front it slides in the frame of the bounce and however early in the change it gets there: a zap meets the
// corner before it has run far enough to reverse at will, and was thrown on across the train's front to die there.
// Whatever touches the train on its way across is sent back; only a change that is over before the train runs into
// it head on.
TEST_F(PastATrainsEnd, ACornerBounceIsTheOnlyAnswerToItsTrain) {
    // The plain changes must come first, as Zap() lasts for the rest of the test.
    for (const bool zap : {false, true}) {
        if (zap) Zap();
        for (const Move move : {Move::Run, Move::Jump, Move::Roll}) {
            for (float speed = 90.0f; speed <= config.FinalTargetSpeed; speed += 10.0f) {
                int touches = 0;
                // Quarter units from 2 to 30 make 113 distances for each speed and move, fine
                // enough to meet the corner at many different points of the change.
                for (float ahead = 2.0f; ahead <= 30.0f; ahead += 0.25f) {
                    SCOPED_TRACE(fmt::format("{} {} at {} with the train {} ahead", zap ? "zapping" : "changing",
                                             MoveNames[static_cast<int>(move)], speed, ahead));
                    motor.SetForwardSpeedTarget(speed);
                    Node* train = Obstacle({20.0f, 0.0f, 300.0f + ahead}, Train);
                    motor.Teleport({0.0f, 0.0f, 0.0f});
                    Step(5);
                    if (move == Move::Roll) {
                        motor.Jump();
                        StepSeconds(0.2f);
                        motor.Dive();
                        EXPECT_TRUE(StepUntil([&] { return motor.StateAs<RollingState>() != nullptr; }));
                    }
                    // The train's front is at 300 + ahead, so exactly that distance is left when
                    // the change begins.
                    motor.Teleport({0.0f, Position().y, 300.0f});
                    stumble.ResetStumbleState();
                    stumbles.clear();
                    death.reset();
                    if (move == Move::Jump) motor.Jump();
                    motor.ChangeLane(1);
                    StepSeconds(1.0f);
                    train->SetActive(false);
                    // Read before run.Start(), so that it tells where this case ended and not
                    // where a new run begins.
                    const float x = Position().x;
                    const bool isHeadOn = death && stumbles.empty();
                    // A death is a valid answer here, but the next case needs a living runner.
                    if (death) run.Start();
                    // No stumble means that the train was met head on, which has to be a death. A
                    // case with a stumble has to be a clean bounce: alive, one stumble and back at
                    // x = 0.
                    if (stumbles.empty()) {
                        EXPECT_TRUE(isHeadOn) << "nothing touched";
                        continue;
                    }
                    ++touches;
                    EXPECT_FALSE(death);
                    EXPECT_EQ(stumbles.size(), 1u);
                    EXPECT_NEAR(x, 0.0f, 0.01f);
                }
                // Head-on cases skip the bounce checks, so without this minimum the test could
                // pass with no bounce at all.
                EXPECT_GE(touches, 20) << "at " << speed;
            }
        }
    }
}

using Stumble = CharacterTest;

TEST_F(Stumble, APlainWallsCornerBouncesTheRunnerToo) {
    // The gap of 13.5 is the one in FrontCornerBounces, 100 - 86.5, so the same corner is hit.
    Obstacle({20.0f, 0.0f, Position().z + 13.5f}, Train, "");
    motor.ChangeLane(1);
    ASSERT_TRUE(StepUntil([&] { return !stumbles.empty(); }));
    EXPECT_EQ(stumbles.front().HorizontalImpact, Horizontal::CornerLeft);
    // StepUntil stops in the frame of the stumble, so the target must be the middle lane again by
    // then.
    EXPECT_EQ(motor.TargetLane(), 0);
}

TEST_F(Stumble, TheLowSideOfARampIsSteppedOntoWithoutOne) {
    // Placed 3 units behind the runner, so the change meets the ramp's side near its low end.
    Piece("ramp", {20.0f, 0.0f, Position().z - 3.0f});
    motor.ChangeLane(1);
    StepSeconds(0.4f);
    EXPECT_NEAR(Position().x, 20.0f, 0.01f);
    EXPECT_GT(Position().y, 14.0f);
    EXPECT_TRUE(stumbles.empty());
}

TEST_F(Stumble, AClimbableWallHoldsAJumpingRunnerUntilASwipe) {
    config.WallClimbEnabled = true;
    Spawn("{position: [0, 0, 30], Block: {size: [1, 4, 1], config: {type: BlockConfig, isClimbable: true}}}")
        ->GetComponent<Block>()
        ->Initialize(nullptr);
    motor.Jump();
    StepSeconds(1.0f);
    ASSERT_TRUE(motor.StateAs<WallClimpingState>());
    // A plain jump is back on the ground within a second, so a height above 10 at this point shows
    // that the wall holds the runner.
    EXPECT_GT(Position().y, 10.0f);

    motor.ChangeLane(1);
    EXPECT_TRUE(motor.StateAs<JumpingState>());
    EXPECT_GT(motor.Velocity.y, 0.0f);
    StepSeconds(1.5f);
    EXPECT_FALSE(motor.IsChangingLane());
}

TEST_F(Stumble, TheTracksEdgeTripsOnceHoweverOftenItIsSwipedAt) {
    // The first swipe reaches the right lane, the second trips at the edge and the third must add
    // nothing. ChangeLane returns true for all three.
    for (int swipe = 0; swipe < 3; ++swipe) {
        EXPECT_TRUE(motor.ChangeLane(1));
        StepSeconds(0.3f);
    }
    ASSERT_EQ(stumbles.size(), 1u);
    EXPECT_EQ(stumble.GetStumbleType(stumbles.front()), StumbleType::Boundary);
    EXPECT_NEAR(Position().x, 20.0f, 0.01f);
}

TEST_F(Stumble, ASecondOneKillsOnlyWithinFiveSeconds) {
    // These are references to running counts, so they are taken before anything is raised and read
    // again later.
    const int& twice = Count("CharacterStumbleTwice");
    const int& died = Count("CharacterDied");
    // At 90 units a second the bushes stand at z 90, 549 and 990. The first gap is 5.1 seconds,
    // just too long to kill, and the second is 4.9, just short enough. Stopping at 950 checks the
    // runner between the second and the third.
    for (const float seconds : {1.0f, 6.1f, 11.0f}) Piece("bush", {0.0f, 0.0f, 90.0f * seconds});
    RunTo(950.0f);
    EXPECT_EQ(stumble.GetStumbleType(stumbles.at(1)), StumbleType::Minor);
    EXPECT_TRUE(stumble.IsAlive());

    RunTo(1100.0f);
    ASSERT_TRUE(death);
    EXPECT_TRUE(death->WasStumbling);
    EXPECT_TRUE(death->DeathAnimation);
    EXPECT_EQ(twice, 1);
    EXPECT_EQ(died, 1);
}

TEST_F(Stumble, ADeathInTheAirIsAnnouncedOnLanding) {
    const int& died = Count("CharacterDied");
    const int& runOver = Count("CharacterHitByMovingTrain");
    const int& caught = Count("CharacterCaught");
    // At 28 units high the train is well above a plain jump of about 15, so the runner hits it in
    // the air.
    Obstacle({0.0f, 0.0f, 30.0f}, Train, "MovingTrain");
    motor.Jump();
    RunTo(100.0f);
    // The hit is counted at once, while CharacterDied waits for the landing.
    EXPECT_EQ(std::tuple(runOver, caught, died), std::tuple(1, 0, 0));
    // A swipe up on a dead runner must neither start a jump nor keep the death from being
    // announced.
    Swipe({0.0f, 100.0f});
    StepSeconds(1.0f);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(motor.StateAs<DeathState>());
}

TEST_F(Stumble, OwnersMakeCrashesHarmlessUntilTheLastOneLeaves) {
    const int& revived = Count("PlayerAutoRevive");
    stumble.AddInvincibilityOwner(&motor);
    // Adding the same owner twice counts once: a single removal of motor and one of config leave
    // no owner, and the next Kill gets through to the revival.
    stumble.AddInvincibilityOwner(&motor);
    stumble.AddInvincibilityOwner(&config);
    stumble.RemoveInvincibilityOwner(&motor);
    stumble.Kill({});
    EXPECT_TRUE(stumble.IsAlive());
    stumble.RemoveInvincibilityOwner(&config);

    stumble.SetAutoRevive(&motor, true);
    stumble.Kill({});
    stumble.SetAutoRevive(&motor, false);
    // Just after the revival a stumble is still ignored, while the Kill at the end, with auto
    // revive off, does kill.
    stumble.Stumble({});
    EXPECT_EQ(revived, 1);
    EXPECT_TRUE(stumbles.empty());
    EXPECT_FALSE(stumble.HeadstartAllowed());

    stumble.Kill({});
    EXPECT_TRUE(death);
}

TEST_F(Stumble, ThePogoStickProtectsUntilItsJumpIsOver) {
    const int& finished = Count("PogostickFinished");
    Resources::Load<EventChannel>("channels/run#PogostickPickedUp")->Raise();
    const auto rise = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // A distance of 90 at speed 90 lasts one second, so the checks at 0.9 and 1.2 seconds fall on
    // either side of its end. The curve ends at 1, so the jump is over at its full height and not
    // on the ground.
    motor.ForceCustomJump(Position().z, 0, {.HeightCurve = rise, .Speed = 90, .Height = 50, .Distance = 90}, true);
    StepSeconds(0.9f);
    EXPECT_EQ(stumble.CurrentState(), CharacterStumble::State::Invincible);
    StepSeconds(0.3f);
    EXPECT_EQ(stumble.CurrentState(), CharacterStumble::State::Normal);
    EXPECT_EQ(finished, 1);
}

TEST_F(Stumble, ATriggerReportsOncePerUseAndCanCompleteWhenDisabled) {
    Node* node = Spawn("{position: [0, 0, 30], CharacterTrigger: {colliderType: LowCell, forceComplete: true}}");
    std::string calls;
    auto& trigger = *node->GetComponent<CharacterTrigger>();
    trigger.OnCharacterEnter.AddListener(&scope, [&] { calls += "("; });
    trigger.OnCharacterExit.AddListener(&scope, [&] { calls += ")"; });
    // Two passes give one pair of calls, because the trigger is spent after the first. The last
    // Teleport also puts the runner back in front of it.
    for (int pass = 0; pass < 2; ++pass) {
        RunTo(60.0f);
        motor.Teleport(Math::Zero);
    }
    EXPECT_EQ(calls, "()");

    // Switching the node off and on makes the trigger usable again. The run then stops 5 units
    // past its position, and switching it off there must bring the exit, as forceComplete is set.
    node->SetActive(false);
    node->SetActive(true);
    RunTo(35.0f);
    node->SetActive(false);
    EXPECT_EQ(calls, "()()");
}

}  // namespace
}  // namespace Quarn::Corvane
