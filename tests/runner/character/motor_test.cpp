#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_collision.h"
#include "runner/character/test_run.h"
#include "runner/world/chunks/camera_volumes.h"
#include "support/allocations.h"

namespace Quarn::Corvane {
namespace {

class Motor : public CharacterTest {
protected:
    /// The greatest height until the runner is back on the ground.
    float TopOfJump() {
        float top = 0.0f;
        Step(2);
        EXPECT_TRUE(StepUntil([&] {
            top = std::max(top, Position().y);
            return motor.Grounded();
        }));
        return top;
    }

    template <class Instance>
    std::shared_ptr<Instance> Use(typename Instance::Values overrides, const std::string& id) {
        auto ability = abilities.AddAbility(std::make_shared<Instance>(overrides, id));
        ability->RegisterUser(this);
        return ability;
    }

    CharacterMotorAbilities& abilities = *motor.Abilities();
};

TEST_F(Motor, SpeedsUpOverTheRampAndWithoutOneKeepsItsFirstSpeed) {
    motor.AdjustSpeedTarget(0.5f);
    EXPECT_EQ(motor.ForwardSpeedTarget(), 90.0f);

    config.TargetSpeedAccelerationDuration = 10.0f;
    StepSeconds(5.0f);
    EXPECT_NEAR(motor.Velocity.z, 130.0f, 0.5f);
    motor.AdjustSpeedTarget(0.9f);
    EXPECT_EQ(motor.ForwardSpeedTarget(), 170.0f);

    motor.SetFixedSpeedBoost(999.0f);
    EXPECT_EQ(motor.Velocity.z, 250.0f);
    Step();
    EXPECT_EQ(motor.Velocity.z, 170.0f);
}

TEST_F(Motor, ChangesLaneEvenBeforeItHasAnySpeed) {
    run.Start();
    ASSERT_EQ(motor.Velocity.z, 0.0f);
    EXPECT_TRUE(motor.ChangeLane(1));
    EXPECT_FALSE(motor.ChangeLane(1));
    StepSeconds(0.3f);
    EXPECT_NEAR(Position().x, 20.0f, 0.01f);
    EXPECT_FALSE(motor.IsChangingLane());
}

TEST_F(Motor, AReversalAlwaysLeadsBackToTheFirstLane) {
    for (const int frames : {5, 11}) {
        motor.ChangeLane(-1);
        Step();
        EXPECT_FALSE(motor.ChangeLane(1)) << "too soon";
        Step(frames);
        EXPECT_TRUE(motor.ChangeLane(1));
        StepSeconds(0.3f);
        EXPECT_NEAR(Position().x, 0.0f, 0.01f);
    }
}

TEST_F(Motor, JumpsOnceAndLandsOnceAtAnyFrameRate) {
    int landings = 0;
    motor.Events()->OnLand.AddListener(&scope, [&] { ++landings; });
    for (const int rate : {30, 60, 144}) {
        landings = 0;
        float top = 0.0f;
        EXPECT_TRUE(motor.Jump());
        for (int frame = 0; frame < rate; ++frame) {
            Step(1, 1.0f / static_cast<float>(rate));
            top = std::max(top, Position().y);
            if (!motor.Grounded()) EXPECT_FALSE(motor.Jump());
        }
        EXPECT_NEAR(top, 15.4f, 0.7f) << rate;
        EXPECT_EQ(landings, 1);
        EXPECT_TRUE(motor.StateAs<RunningState>());
    }
}

TEST_F(Motor, ADiveBecomesARollThatPassesUnderABar) {
    Piece("roll_barrier", {0.0f, 0.0f, 70.0f});
    motor.Jump();
    StepSeconds(0.3f);
    motor.Dive();
    EXPECT_EQ(motor.Velocity.y, -150.0f);
    RunTo(72.0f);
    EXPECT_TRUE(motor.StateAs<RollingState>());
    EXPECT_EQ(abilities.ColliderHeight(), 5.5f);

    // Ended under the bar, the roll goes on until the runner is past it.
    motor.CancelRolling();
    Step();
    EXPECT_TRUE(motor.StateAs<RollingState>());
    RunTo(78.0f);
    Step();
    EXPECT_TRUE(motor.StateAs<RunningState>());
    EXPECT_EQ(abilities.ColliderHeight(), 11.0f);
    EXPECT_TRUE(stumble.IsAlive());
}

// Rolls timed to end as the runner reaches a roll barrier, after a dive late in a jump or on the ground, straight on or
// with a lane change under it, at every speed: the runner stays low until it is past, where it stood up under the board
// and its standing body went through it.
TEST_F(Motor, ARollThatWouldEndUnderABarrierLastsUntilTheRunnerIsPast) {
    config.TargetSpeedAccelerationDuration = 1e6f;
    const auto restart = [&] {
        motor.WorldReposition(Position().z);
        Step(5);
    };
    // Dives 100 ahead, that long into a jump, and runs until the roll is over and then until that holds.
    const auto roll = [&](float jumpTime, const std::function<bool()>& until) {
        RunTo(100.0f - jumpTime * motor.ForwardSpeedTarget());
        if (jumpTime > 0.0f) motor.Jump();
        RunTo(100.0f);
        motor.Dive();
        Step();
        EXPECT_TRUE(StepUntil([&] { return !motor.StateAs<DivingState>() && !motor.StateAs<RollingState>(); }) &&
                    StepUntil(until));
    };
    for (const float share : {0.0f, 0.5f, 1.0f}) {
        motor.AdjustSpeedTarget(share - motor.ElapsedRunTime() / config.TargetSpeedAccelerationDuration);
        const float speed = motor.ForwardSpeedTarget();
        for (const float jumpTime : {0.0f, 0.25f, 0.37f}) {
            restart();
            roll(jumpTime, [] { return true; });
            const float end = Position().z;
            for (const bool changesLane : {false, true}) {
                for (const float late : {-2.0f, 0.0f, 1.0f, 2.0f}) {
                    SCOPED_TRACE(
                        fmt::format("at {:.0f}, diving {} s into a jump, the roll ending {} into the barrier{}", speed,
                                    jumpTime, late, changesLane ? ", changing lane" : ""));
                    restart();
                    const float front = end - late, x = Position().x;
                    Node* bar = Piece("roll_barrier", {x, 0.0f, front});
                    int standingUnder = 0;
                    roll(jumpTime, [&] {
                        if (changesLane && Position().z > front - 1.0f && !motor.IsChangingLane()) {
                            motor.ChangeLane(x < 0.0f ? 1 : -1);
                        }
                        const bool isUnder = Position().z > front - motor.CapsuleRadius() &&
                                             Position().z < front + 2.0f + motor.CapsuleRadius() &&
                                             std::abs(Position().x - x) < 8.5f;
                        standingUnder += isUnder && abilities.ColliderHeight() > 6.0f;
                        return Position().z > front + 20.0f || !stumble.IsAlive();
                    });
                    EXPECT_EQ(standingUnder, 0);
                    EXPECT_TRUE(stumble.IsAlive());
                    if (!stumble.IsAlive()) run.Start();
                    Destroy(bar);
                    StepSeconds(0.5f);
                }
            }
        }
    }
}

TEST_F(Motor, RunsUpARampAndMayJumpJustPastTheRoofsEnd) {
    Piece("ramp", {0.0f, 0.0f, 50.0f});
    Obstacle({0.0f, 0.0f, 117.5f}, {20.0f, 28.0f, 100.0f});
    RunTo(200.0f);
    EXPECT_NEAR(Position().y, 28.1f, 0.05f);
    EXPECT_TRUE(stumbles.empty());

    ASSERT_TRUE(StepUntil([&] { return motor.StateAs<FallingState>(); }));
    StepSeconds(0.1f);
    EXPECT_TRUE(motor.CanJump());
    StepSeconds(0.15f);
    EXPECT_FALSE(motor.CanJump());
}

TEST_F(Motor, DropsOffALowStepInsteadOfHovering) {
    motor.Teleport({0.0f, 5.0f, 0.0f});
    Step(50, 1.0f / 144.0f);
    EXPECT_NEAR(Position().y, 0.1f, 0.01f);
}

TEST_F(Motor, StaysGroundedThroughAPause) {
    Time::SetTimeScale(0.0f);
    Step();
    const Vector3 before = Position();
    motor.ChangeLane(1);
    Step(10);
    EXPECT_EQ(Position(), before);
    EXPECT_TRUE(motor.Grounded());
}

TEST_F(Motor, AFlightKeepsItsDistanceAcrossAWorldShift) {
    Obstacle({0.0f, 0.0f, 20.0f}, {20.0f, 28.0f, 50.0f});
    const float start = Position().z;
    motor.Fly(60.0f, 2.0f, 200.0f, 1.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(motor.Collision()->ColliderEnable());
    EXPECT_FALSE(motor.CurrentState()->ProcessInput(GestureInputType::Down));
    StepSeconds(0.6f);
    EXPECT_NEAR(Position().y, 60.0f, 0.01f);

    motor.WorldReposition(5000.0f);
    motor.ExtendFlight(60.0f, 3.0f, 200.0f);
    EXPECT_NEAR(motor.LandingPoint(), start + 600.0f - 5000.0f, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return !motor.IsFlying(); }));
    EXPECT_NEAR(Position().z, start + 600.0f - 5000.0f, 6.0f);
    EXPECT_EQ(abilities.DiveSpeed(), -240.0f);
    ASSERT_TRUE(StepUntil([&] { return motor.Grounded(); }));
    EXPECT_EQ(abilities.DiveSpeed(), -150.0f);
}

TEST_F(Motor, AFlightShorterThanItsClimbStillLands) {
    motor.Fly(60.0f, 0.3f, 100.0f, 2.0f);
    StepSeconds(3.0f);
    EXPECT_NEAR(Position().y, 0.1f, 0.01f);
    EXPECT_TRUE(motor.StateAs<RunningState>());
}

TEST_F(Motor, ACurvedJumpStaysUnderACeiling) {
    Obstacle({0.0f, 31.0f, 0.0f}, {60.0f, 5.0f, 60.0f});
    AnimationCurve arch{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    motor.ForceCustomJump(Position().z, 0.0f, {.HeightCurve = arch, .Speed = 90, .Height = 50, .Distance = 150}, true);
    EXPECT_NEAR(TopOfJump(), 19.9f, 0.1f);
}

TEST_F(Motor, APadsArcReachesItsHeightAndDoesNotUndoADeath) {
    motor.ForceJumpTo(Position().z + 5.0f, 0.0f, 40.0f, 130.0f);
    Step(10);
    EXPECT_NEAR(TopOfJump(), 40.0f, 0.1f);

    Obstacle({0.0f, 0.0f, Position().z + 40.0f}, {20.0f, 80.0f, 10.0f});
    motor.ForceJumpTo(Position().z, 0.0f, 40.0f, 130.0f);
    ASSERT_TRUE(StepUntil([&] { return death.has_value(); }));
    EXPECT_TRUE(motor.StateAs<DeathState>());
}

TEST_F(Motor, ASteadyFrameDoesNotAllocate) {
    Step(5);
    const AllocationCounter allocations;
    motor.ChangeLane(1);
    Step(30);
    EXPECT_EQ(allocations.Count(), 0);
}

// Every jump, bounce and flight asks what roofs lie ahead. The tunnels and gates in the world answer without a search
// of the scene, which allocated on each question, and only while they are there.
TEST_F(Motor, TheRoofsAheadAreTheTunnelsInTheWorld) {
    Node* tunnel = Piece("tunnel", {0.0f, 0.0f, 200.0f});
    Node* gate = Piece("gate", {0.0f, 0.0f, 100.0f});
    const auto lowestAhead = [] { return TunnelController::LowestRoofAhead({0.0f, 0.0f, 0.0f}, 300.0f); };
    const std::optional<float> roof = lowestAhead();
    // The camera asks for the girders in every frame; after the first answer the list is reused.
    const auto girdersAhead = [] { return TunnelController::GirderBoundsAhead({0.0f, 0.0f, 0.0f}, 150.0f).size(); };
    girdersAhead();
    const AllocationCounter allocations;
    EXPECT_EQ(girdersAhead(), 1u);
    EXPECT_EQ(roof, lowestAhead());
    EXPECT_FALSE(TunnelController::LowestRoofAhead({0.0f, 0.0f, 0.0f}, 150.0f));
    EXPECT_FALSE(TunnelController::RoofReachedAhead({0.0f, 40.0f, 0.0f}, 300.0f));
    EXPECT_TRUE(TunnelController::RoofReachedAhead({0.0f, 50.0f, 0.0f}, 300.0f));
    const std::optional<Bounds> girder = TunnelController::GirderAhead({0.0f, 0.0f, 0.0f}, 150.0f);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(roof, 44.0f);
    ASSERT_TRUE(girder);
    EXPECT_EQ(girder->Min().y, 46.0f);
    EXPECT_FALSE(TunnelController::GirderAhead({0.0f, 0.0f, 0.0f}, 90.0f));

    tunnel->SetActive(false);
    EXPECT_FALSE(lowestAhead());
    tunnel->SetActive(true);
    EXPECT_EQ(lowestAhead(), 44.0f);
    Destroy(tunnel);
    Destroy(gate);
    Step();
    EXPECT_FALSE(lowestAhead());
}

TEST_F(Motor, AbilitiesCombineWhileTheyHaveUsers) {
    const auto low = Use<JumpAbilityInstance>(
        {.JumpLimit = {{true, 2}}, .JumpHeight = {{true, 4.0f}}, .JumpHeightMultiplier = {{true, 1.0f}}}, "low");
    const auto high =
        Use<JumpAbilityInstance>({.JumpHeight = {{true, 6.0f}}, .JumpHeightMultiplier = {{true, 1.0f}}}, "high");
    EXPECT_EQ(abilities.JumpHeight(), 12.0f);
    EXPECT_EQ(Use<JumpAbilityInstance>({}, "high"), high);
    high->UnregisterUser(this);
    EXPECT_EQ(abilities.JumpHeight(), 4.0f);

    EXPECT_TRUE(motor.Jump());
    Step(5);
    EXPECT_TRUE(motor.Jump());
    EXPECT_FALSE(motor.Jump());

    const auto faster = Use<MovementAbilityInstance>({.MinSpeedAddition = {{true, 10.0f}}}, "faster");
    EXPECT_EQ(abilities.MinSpeed(), 90.0f);
    faster->SetT(0.5f);
    EXPECT_EQ(abilities.MinSpeed(), 95.0f);

    Use<CollisionAbilityInstance>({.NoCornerCollision = {{true, true}}}, "slim");
    EXPECT_TRUE(abilities.NoCornerCollision());
    Use<CollisionAbilityInstance>({.NoCornerCollision = {{true, false}}}, "wide");
    EXPECT_FALSE(abilities.NoCornerCollision());

    EXPECT_FALSE(abilities.AddAbility(std::shared_ptr<RollAbilityInstance>()));
    EXPECT_TRUE(TakeError("null-ability"));
}

TEST_F(Motor, AGlideFollowsItsCurveButNeverStopsFalling) {
    const auto glider =
        Use<GliderAbilityInstance>({.GlideTime = 0.5f, .GlidingCurve = AnimationCurve::Linear(0, 0, 1, 1)}, "glider");
    EXPECT_EQ(abilities.Gravity(), -180.0f);
    glider->StartGlide();
    EXPECT_EQ(abilities.Gravity(), -0.01f);
    StepSeconds(0.6f);
    EXPECT_EQ(abilities.Gravity(), -100.0f);
    glider->EndGlide();
    EXPECT_EQ(abilities.Gravity(), -180.0f);
}

TEST_F(Motor, RollsAndLandsWithoutTheShrinkAndDiveAbilities) {
    Node* plain = Spawn("{base: runner/body, CharacterMotorAbilities: {shrinkAbility: ~, fastDiveAbility: ~}}");
    auto& other = *plain->GetComponent<CharacterMotor>();
    other.Teleport({20.0f, 0.0f, -100.0f});
    other.StartMotor(0.0f);
    other.Dive();
    for (int frame = 0; frame < 5; ++frame) other.UpdateMovement();
    EXPECT_TRUE(other.StateAs<RollingState>());
    EXPECT_EQ(other.Abilities()->ColliderHeight(), 11.0f);
}

// Super sneakers jumps taken further and further before a roll barrier, at the lowest, a middle and the highest speed,
// some of which come down on its top: the runner never stands on it, where it stood there for up to five frames.
TEST_F(Motor, NeverStandsOnARollBarriersTop) {
    const auto& sneakers = *Resources::Load<JumpAbility>("runner/abilities#SuperSneakers");
    abilities.AddAbility(std::make_shared<JumpAbilityInstance>(sneakers))->RegisterUser(this);
    stumble.AddInvincibilityOwner(this);
    config.TargetSpeedAccelerationDuration = 1e6f;
    for (const float share : {0.0f, 0.5f, 0.5f}) {
        motor.AdjustSpeedTarget(share);
        const float speed = motor.ForwardSpeedTarget();
        motor.Jump();  // The crash that ended the last pass holds back the first jump after it.
        StepSeconds(1.0f);
        int overTheTop = 0;
        // Until a jump comes down short of the barrier.
        for (float before = 40.0f; before < 300.0f; before += 0.7f) {
            SCOPED_TRACE(fmt::format("at {:.0f}, {:.1f} before", motor.ForwardSpeedTarget(), before));
            motor.WorldReposition(Position().z);
            const float z = 40.0f + before;
            Node* barrier = Piece("roll_barrier", {0.0f, 0.0f, z});
            RunTo(z - before);
            motor.Jump();
            Step();
            int standing = 0;
            ASSERT_TRUE(StepUntil([&] {
                const bool isOverTheTop = std::abs(Position().z - z - 1.0f) < 4.0f && Position().y > 20.0f;
                overTheTop += isOverTheTop;
                standing += isOverTheTop && motor.Grounded();
                return motor.Grounded() && Position().y < 1.0f;
            }));
            EXPECT_EQ(standing, 0);
            Destroy(barrier);
            if (Position().z < z) break;
        }
        EXPECT_GT(overTheTop, 0) << "no jump came down on the top at " << speed;
    }
}

// Super sneakers jumps off a train's roof that ends short of a tunnel, at the top speed with and without the speed-up
// ability: the runner comes down in the tunnel or short of it, where the fastest rose over the mouth onto the top.
TEST_F(Motor, AJumpOffARoofBeforeATunnelStaysUnderItsRoof) {
    const auto& sneakers = *Resources::Load<JumpAbility>("runner/abilities#SuperSneakers");
    abilities.AddAbility(std::make_shared<JumpAbilityInstance>(sneakers))->RegisterUser(this);
    stumble.AddInvincibilityOwner(this);
    config.TargetSpeedAccelerationDuration = 1e6f;
    motor.AdjustSpeedTarget(1.0f);
    for (const float topSpeed : {170.0f, 205.0f}) {
        config.FinalTargetSpeed = topSpeed;
        motor.AdjustSpeedTarget(0.0f);
        for (const float gap : {180.0f, 150.0f, 120.0f}) {
            for (float before = 0.0f; before < 60.0f; before += 4.0f) {
                SCOPED_TRACE(fmt::format("at {:.0f}, {} before the train's end, {} before the mouth",
                                         motor.ForwardSpeedTarget(), before, gap + before));
                motor.WorldReposition(Position().z);
                const float trainEnd = 300.0f, mouth = trainEnd + gap;
                Node* train = Obstacle({0.0f, 0.0f, 0.0f}, {18.0f, 28.0f, trainEnd});
                Node* tunnel = Piece("tunnel", {0.0f, 0.0f, mouth});
                for (Node* part : {tunnel, tunnel->Find("Ceiling")}) {
                    auto& box = *part->GetComponent<BoxCollider>();
                    box.SetSize(box.Size() + Math::Forward * 300.0f);
                    box.SetCenter(box.Center() + Math::Forward * 150.0f);
                }
                motor.Teleport({0.0f, 28.5f, 20.0f});
                Step(3);
                RunTo(trainEnd - before);
                motor.Jump();
                float highestStand = 0.0f;
                for (int frame = 0; frame < 150; ++frame) {
                    Step();
                    if (motor.Grounded() && Position().z > mouth) highestStand = std::max(highestStand, Position().y);
                }
                EXPECT_LT(highestStand, 1.0f);
                Destroy(train);
                Destroy(tunnel);
                StepSeconds(0.5f);
            }
        }
    }
}

// Lane changes and zaps into the side of whatever stands in the next lane, on either side, on foot and in a jump, at
// every speed, set off closer and closer to its end: a runner held against the side goes on into the lane once it is
// past, no faster a frame than the same change on an open track. The change ran on while the runner was held, and
// the runner then took all it had missed in one frame, 6 to 12 units where a plain change moves at most 4.7.
TEST_F(Motor, AChangeHeldAgainstASideGoesOnAtItsOwnPaceOncePast) {
    stumble.AddInvincibilityOwner(this);
    const auto& quick = *Resources::Load<LaneChangeAbility>("runner/abilities#Zap");
    const auto zap = std::make_shared<LaneChangeAbilityInstance>(quick);
    struct Kind {
        const char* name;
        float length;  ///< Of a plain box; a piece of the track where zero.
    };
    const Kind kinds[] = {
        {"train", 100.0f}, {"buffer_stop", 0.0f}, {"shutter", 0.0f}, {"roll_barrier", 0.0f}, {"jump_barrier", 0.0f}};
    // Largest step a frame of a change from the middle lane, from the frame it is asked for, and the frames it is held.
    const auto change = [&](int side) {
        float last = Position().x, most = 0.0f;
        int held = 0;
        motor.ChangeLane(side);
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            const float step = std::abs(Position().x - last);
            held += motor.IsChangingLane() && step < 0.01f;
            most = std::max(most, step);
            last = Position().x;
        }
        return std::pair(most, held);
    };
    const auto backToTheMiddle = [&] {
        if (std::abs(Position().x) > 1.0f) motor.ChangeLane(Position().x > 0.0f ? -1 : 1);
        StepSeconds(0.5f);
        motor.Teleport({0.0f, 0.0f, 100.0f});
        Step(3);
    };
    int heldCases = 0;
    for (const bool isZap : {false, true}) {
        if (isZap) motor.Abilities()->AddAbility(zap)->RegisterUser(this);
        for (const float speed : {90.0f, 130.0f, 170.0f}) {
            motor.SetForwardSpeedTarget(speed);
            backToTheMiddle();
            StepSeconds(0.5f);
            const float plain = change(1).first;
            for (const auto& [kind, length] : kinds) {
                for (const int side : {1, -1}) {
                    for (const bool jumps : {false, true}) {
                        for (float before = 0.0f; before < 24.0f; before += 1.5f) {
                            const std::string where =
                                fmt::format("{} to {} {} before a {}'s end{} at {}", isZap ? "zapping" : "changing",
                                            side, before, kind, jumps ? " in a jump" : "", speed);
                            backToTheMiddle();
                            StepSeconds(0.3f);
                            const Vector3 front(20.0f * static_cast<float>(side), 0.0f, Position().z + 80.0f);
                            Node* obstacle =
                                length > 0.0f ? Obstacle(front, {18.0f, 28.0f, length}) : Piece(kind, front);
                            Step();
                            float end = -Math::Infinity;
                            for (const Collider* solid : obstacle->GetComponentsInChildren<Collider>()) {
                                if (!solid->IsTrigger()) end = std::max(end, solid->WorldBounds().Max().z);
                            }
                            // A jump that leaves the ground a fifth of a second before.
                            RunTo(end - before - (jumps ? 0.2f * speed : 0.0f));
                            if (jumps) {
                                motor.Jump();
                                RunTo(end - before);
                            }
                            const auto [most, held] = change(side);
                            heldCases += held > 0;
                            if (held > 0) {
                                EXPECT_LE(most, plain + 0.05f) << where << ", held " << held << " frames";
                                EXPECT_NEAR(Position().x, 20.0f * static_cast<float>(side), 0.01f) << where;
                            }
                            Destroy(obstacle);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(heldCases, 100);
    EXPECT_FALSE(death);
}

// A jetpack taken just before a jump barrier, in its lane or in a change into it from any frame of the change, at the
// speed of a run and of a boosted board: the runner rises clear of the barrier, its model that reaches past its
// collider too, before it goes on over it. Its collider off in the climb, the change took it into the barrier's corner,
// or held it at the barrier's front with its legs inside it for up to 10 frames.
TEST_F(Motor, AJetpackTakenJustBeforeAJumpBarrierRisesClearOfIt) {
    constexpr float Reach = 2.0f;  // Units that the runner's model reaches past the front of its collider.
    const float radius = motor.CapsuleRadius(), height = config.ColliderHeight;
    for (const float speed : {90.0f, 170.0f}) {
        motor.SetForwardSpeedTarget(speed);
        for (const int side : {1, -1}) {
            for (const bool changes : {true, false}) {
                for (float ahead = 6.0f; ahead <= 40.0f; ahead += 2.0f) {
                    // Taken while the runner is still short of the barrier.
                    const int latest = static_cast<int>((ahead - radius - 1.0f) / (speed / 60.0f));
                    for (int takenIn = 0; takenIn <= std::min(changes ? 12 : 0, latest); ++takenIn) {
                        const std::string where = fmt::format("at {}, {} before the barrier{}, in frame {}", speed,
                                                              ahead, changes ? " in a change" : "", takenIn);
                        stumble.ResetStumbleState();
                        const float lane = 20.0f * static_cast<float>(side);
                        motor.Teleport({changes ? 0.0f : lane, 0.0f, 100.0f});
                        StepSeconds(0.5f);
                        Node* barrier = Piece("jump_barrier", {lane, 0.0f, Position().z + speed / 60.0f + ahead});
                        Step();
                        const Collider& solid = *barrier->GetComponent<Collider>();
                        if (changes) motor.ChangeLane(side);
                        // Only the frame of the take-off may find the model's reach in it already, as on foot.
                        int framesIn = 0;
                        for (int frame = 0; frame < 60; ++frame) {
                            if (frame == takenIn) motor.Fly(60.0f, 1.2f, speed * 1.8f, 0.7f);
                            Step();
                            const Vector3 feet = Position();
                            const Bounds body = Bounds::FromMinMax(feet - Vector3(radius, 0.0f, radius),
                                                                   feet + Vector3(radius, height, radius + Reach));
                            framesIn += motor.IsFlying() && body.Intersects(solid.WorldBounds());
                        }
                        EXPECT_LE(framesIn, 1) << where;
                        EXPECT_GT(Position().z, solid.WorldBounds().Max().z) << where;
                        Destroy(barrier);
                        ASSERT_TRUE(StepUntil([&] { return motor.Grounded() && !motor.IsFlying(); })) << where;
                    }
                }
            }
        }
    }
    EXPECT_FALSE(death);
}

}  // namespace
}  // namespace Quarn::Corvane
