#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/camera/camera_components.h"
#include "runner/character/camera/runner_camera_controller.h"
#include "runner/character/layers.h"
#include "runner/character/test_run.h"
#include "runner/world/route/world_constants.h"

namespace Quarn::Corvane {
namespace {

class RunCamera : public CharacterTest {
protected:
    RunCamera() { StepSeconds(2.0f); }

    Vector3 Eye() const { return run.camera->Camera()->GetNode()->Position(); }
    std::string Shot() const { return run.camera->CurrentConfig()->Name(); }

    /// The share of the picture's width between either side and the nearer side of a zap's glow about the runner, or
    /// its arms: less than 0 when it is cut.
    float GlowsRoom() const {
        constexpr float Glow = 11.0f;  // Units either side of the runner's middle.
        const Camera& camera = *run.camera->Camera();
        const Vector3 middle = motor.WorldBodyCenterPosition();
        const float left = camera.WorldToViewportPoint(middle + Math::Left * Glow).x;
        const float right = camera.WorldToViewportPoint(middle + Math::Right * Glow).x;
        return std::min(left, 1.0f - right);
    }
    /// The same for the runner's middle, up and down as well as across.
    float MiddlesRoom() const {
        const Vector3 seen = run.camera->Camera()->WorldToViewportPoint(motor.WorldBodyCenterPosition());
        return std::min({seen.x, 1.0f - seen.x, seen.y, 1.0f - seen.y});
    }
    /// Something that stands on the track, in the middle lane or else in the lane `side` of it, whose end the runner,
    /// set off from the other lane, is `past` after the frame that puts it in the world.
    Node* EndAhead(std::string_view kind, float length, bool isInTheMiddle, int side, float past) {
        const float lane = 20.0f * static_cast<float>(side);
        motor.Teleport({isInTheMiddle ? lane : 0.0f, 0.0f, 100.0f});
        StepSeconds(1.0f);
        const Vector3 place(isInTheMiddle ? 0.0f : lane, 0.0f, Position().z + motor.Velocity.z / 60.0f - past - length);
        return kind == "train" ? Obstacle(place, {18.0f, 28.0f, length}) : Piece(std::string(kind), place);
    }
    /// How much of the width the glow keeps free at either side, at the least, and the middle.
    static constexpr float MostGlowCut = 0.02f, LeastMiddlesRoom = 0.15f;

    /// Degrees to the right of straight down the track that the camera looks.
    float Yaw() const {
        const Vector3 forward = run.camera->Camera()->GetNode()->Rotation() * Math::Forward;
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    /// The camera's turn, frame by frame: its pace in degrees a frame, and how much that pace changed in the frame.
    struct Turning {
        float yaw = 0.0f, pace = 0.0f, swing = 0.0f;
        void Next(float now) {
            const float last = std::exchange(pace, now - std::exchange(yaw, now));
            swing = std::abs(pace - last);
        }
    };
    /// Degrees a frame that the turn's pace, and its change, never pass: at 60 frames a second a quick glance.
    static constexpr float MostTurnPace = 7.4f;
    /// Degrees by which the pace of a turn after a fast move changes from one frame to the next, at most: the turn
    /// builds up over frames.
    static constexpr float MostTurnSwing = 3.5f;
    /// Units by which the camera's step across may change from one frame to the next.
    static constexpr float MostLurch = 3.0f;
    /// The share of the picture's width between the runner's middle and the nearer side.
    float MiddlesRoomAcross() const {
        const float x = run.camera->Camera()->WorldToViewportPoint(motor.WorldBodyCenterPosition()).x;
        return std::min(x, 1.0f - x);
    }

    /// One of the runner's abilities, with this test as its user.
    std::shared_ptr<CharacterAbilityInstance> Use(const char* name) {
        const Ref blueprint = Resources::Load<CharacterAbilityBlueprint>(std::string("runner/abilities#") + name);
        std::shared_ptr<CharacterAbilityInstance> ability;
        if (const auto* lane = dynamic_cast<const LaneChangeAbility*>(blueprint.Get())) {
            ability = motor.Abilities()->AddAbility(std::make_shared<LaneChangeAbilityInstance>(*lane));
        } else if (const auto* jump = dynamic_cast<const JumpAbility*>(blueprint.Get())) {
            ability = motor.Abilities()->AddAbility(std::make_shared<JumpAbilityInstance>(*jump));
        } else {
            ability = motor.Abilities()->AddAbility(
                std::make_shared<CollisionAbilityInstance>(dynamic_cast<const CollisionAbility&>(*blueprint)));
        }
        ability->RegisterUser(this);
        return ability;
    }

    /// Runs frames, in each of which the runner must be well inside the picture.
    void ExpectInView(float seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Step();
            const Vector3 seen = run.camera->Camera()->WorldToViewportPoint(motor.WorldBodyCenterPosition());
            ASSERT_LT(std::abs(seen.x - 0.5f), 0.45f) << Shot() << " frame " << frame;
            ASSERT_LT(std::abs(seen.y - 0.5f), 0.42f) << Shot() << " frame " << frame;
        }
    }
};

TEST_F(RunCamera, FollowsTheGroundButNotAPlainJump) {
    const Vector3 offset = Eye() - Position();
    motor.Jump();
    StepSeconds(0.4f);
    EXPECT_NEAR(Eye().y, offset.y + 0.1f, 0.01f);

    const float z = Position().z;
    Piece("ramp", {0.0f, 0.0f, z + 100.0f});
    Obstacle({0.0f, 0.0f, z + 167.5f}, {20.0f, 28.0f, 200.0f});
    ExpectInView(3.5f);
    EXPECT_LT(glm::distance(Eye() - Position(), offset), 0.1f);
    ExpectInView(2.0f);
}

TEST_F(RunCamera, KeepsTheRunnerInViewOnATallScreenThroughEveryMove) {
    Screen::SetSize({540, 1200});
    for (const int direction : {1, -1, -1, 1, 1}) {
        motor.ChangeLane(direction);
        ExpectInView(0.3f);
    }
    for (const char* piece : {"jump_pad", "gate"}) {
        SCOPED_TRACE(piece);
        Piece(piece, {Position().x, 0.0f, Position().z + 50.0f});
        ExpectInView(2.5f);
    }
    const auto& sneakers = *Resources::Load<JumpAbility>("runner/abilities#SuperSneakers");
    motor.Abilities()->AddAbility(std::make_shared<JumpAbilityInstance>(sneakers))->RegisterUser(this);
    motor.Jump();
    ExpectInView(1.5f);
    motor.Fly(60.0f, 2.0f, 200.0f, 1.0f);
    ExpectInView(4.0f);
}

// Every fast move across the track, by zap on foot and in a jump, and in a jetpack's climb on every board, at the
// speeds of a run and of a boosted board, on a standard and a tall screen (the cities share one camera): the runner's
// middle stays well inside the picture and a zap's glow about it inside, in every frame, and the camera turns after
// them no faster than a glance and without a jolt, its turn building up over frames. Two zaps in a row, or a change of
// lane in a jetpack's climb, put the runner's middle out of the picture for 2 frames and most of the glow past its
// side: the camera trails the runner sideways, and in the open nothing turned it after the runner; then it turned 9
// degrees a frame, and stopped dead at the side; turning no faster than a glance alone, it let the glow's edge past the
// side by up to 0.008 of the width. Then every zap turned it from rest to 7 degrees a frame in its first frame, and two
// in a row swung it back and forth, and a take-off in an outer lane or a change in flight turned it 5 to 7 degrees at
// once. In a flight the room about the runner is kept while it steers across; once it is in its lane, in an outer one
// too, the camera looks down the track again, where it stayed turned by 2 to 6 degrees. A steer turned back within a
// few frames changed the turn's pace by up to 11.5 degrees from one frame to the next to keep that room: there the room
// gives way to the ease instead, save at the top speed in the first frames, where the runner crosses most of a lane in
// two frames and comes back, and the turn's pace still changes by up to 6 degrees to keep its middle well inside. Nor
// does the camera lurch across as it keeps up with a jetpack's steer or a zap.
TEST_F(RunCamera, KeepsTheRunnerAndAZapsGlowInThePictureInEveryFastMoveAcross) {
    enum class Air { OnFoot, Jumping, InAJetpacksClimb };
    struct Move {
        const char* name;
        int fromLane;
        std::vector<int> changes;  ///< Each as soon as the runner takes it, as a swipe is offered again until then.
        Air air = Air::OnFoot;
        int turnBackAfter = 0;  ///< Frames; 0 when it does not.
        /// Share of the width by which the room that the camera keeps about a runner steering in a flight may give way
        /// to the turn's ease: a steer turned back goes faster than the turn may follow.
        float roomGivesWay = 0.0f;
        /// Degrees by which the turn's pace may change from one frame to the next at the top speed, where a steer that
        /// crosses most of a lane in two frames and comes back would otherwise take the runner's middle to the side.
        float swingAtTheTopSpeed = MostTurnSwing;
    };
    constexpr float Gives = 0.25f, AtOnce = 6.5f;
    struct Board {
        const char* names;
        std::vector<const char*> abilities;
    };
    const std::vector<Move> moves = {
        {"a change on foot", 0, {1}},
        {"two changes in a row on foot", -1, {1, 1}},
        {"a change turned back on foot", 0, {1}, Air::OnFoot, 3},
        {"two changes in a jump", -1, {1, 1}, Air::Jumping},
        {"a change in a jetpack's climb", 0, {1}, Air::InAJetpacksClimb},
        {"two changes in a row in a jetpack's climb", -1, {1, 1}, Air::InAJetpacksClimb},
        // Turned back, a steer's room gives way to the turn's ease; at the top speed, early, the ease gives way too.
        {"a change turned back in a jetpack's climb", 0, {1}, Air::InAJetpacksClimb, 3, Gives, AtOnce},
        {"a change turned back at once in a jetpack's climb", 0, {1}, Air::InAJetpacksClimb, 2, Gives, AtOnce},
        {"a change turned back later in a jetpack's climb", 0, {1}, Air::InAJetpacksClimb, 4, Gives},
        {"one out of an outer lane turned back in a jetpack's climb", -1, {1}, Air::InAJetpacksClimb, 2, Gives, AtOnce},
        {"two in a jetpack's climb turned back between them", -1, {1, 1}, Air::InAJetpacksClimb, 2, Gives, AtOnce},
        {"two in a jetpack's climb turned back after them", -1, {1, 1}, Air::InAJetpacksClimb, 8, Gives},
    };
    // The boards that change the runner's speed are among the speeds.
    const std::vector<Board> boards = {
        {"no board, or one with no power", {}},
        {"Volt, Prism or Blip", {"Zap", "NoCorners"}},
        {"Springtail", {"SuperSneakers"}},
        {"Skylark", {"DoubleJump"}},
    };
    // Frames after a flight's steer across by which the camera looks down the track again.
    constexpr int FramesToLookAhead = 30;
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1200)}) {
        Screen::SetSize(screen);
        for (const auto& [names, abilities] : boards) {
            std::vector<std::shared_ptr<CharacterAbilityInstance>> used;
            for (const char* ability : abilities) used.push_back(Use(ability));
            const bool zaps = !abilities.empty() && std::string_view(abilities[0]) == "Zap";
            for (const Move& move : moves) {
                // A zap board rests while a jetpack flies. Without a zap, a move on the ground is a plain one.
                if (zaps == (move.air == Air::InAJetpacksClimb)) continue;
                const bool flies = move.air == Air::InAJetpacksClimb;
                for (const float speed : {90.0f, 150.0f, 210.0f}) {
                    for (const int side : {1, -1}) {
                        const std::string where = fmt::format("{}, towards {}, at {}, {}, on a {}x{} screen", move.name,
                                                              side, speed, names, screen.x, screen.y);
                        stumble.ResetStumbleState();
                        motor.SetForwardSpeedTarget(speed);
                        motor.Teleport({20.0f * static_cast<float>(move.fromLane * side), 0.0f, 100.0f});
                        StepSeconds(0.7f);
                        // At rest, in an outer lane too, the camera looks where the shot does.
                        ASSERT_NEAR(Yaw(), 0.0f, 0.01f) << where;
                        Turning turning{.yaw = Yaw()};
                        float lastX = Eye().x, step = 0.0f;
                        int steady = 0;  ///< Frames since a flight's steer ended.
                        bool hasFailed = false;
                        // The first frame that breaks a rule fails the case, and the table goes on.
                        const auto check = [&](int frame) {
                            turning.Next(Yaw());
                            const float lastStep = std::exchange(step, Eye().x - std::exchange(lastX, Eye().x));
                            steady = flies && !motor.IsChangingLane() ? steady + 1 : 0;
                            const bool isGlowCut = GlowsRoom() < MostGlowCut - (flies ? move.roomGivesWay : 0.0f) &&
                                                   (!flies || motor.IsChangingLane());
                            const float mostSwing = speed == 210.0f ? move.swingAtTheTopSpeed : MostTurnSwing;
                            const bool isTurnHeld = steady > FramesToLookAhead && std::abs(turning.yaw) > 0.05f;
                            if (!hasFailed && (isGlowCut || isTurnHeld || MiddlesRoom() < LeastMiddlesRoom ||
                                               std::abs(turning.pace) > MostTurnPace || turning.swing > mostSwing ||
                                               std::abs(step - lastStep) >= MostLurch)) {
                                ADD_FAILURE() << where << " in frame " << frame << ": the glow's room " << GlowsRoom()
                                              << ", the middle's " << MiddlesRoom() << ", turned " << turning.yaw
                                              << " degrees, the turn's pace " << turning.pace << " and swing "
                                              << turning.swing << ", the step across's change " << step - lastStep;
                                hasFailed = true;
                            }
                        };
                        // The take-off and the jump's first frames count as well.
                        std::shared_ptr<CharacterAbilityInstance> steering;
                        if (move.air == Air::Jumping) {
                            motor.Jump();
                            for (int frame = -6; frame < 0; ++frame) {
                                Step();
                                check(frame);
                            }
                        } else if (flies) {
                            steering = Use("FlightSteering");
                            motor.Fly(60.0f, 1.2f, speed * 1.8f, 0.7f);
                            Step();
                            check(-1);
                        }
                        size_t taken = 0;
                        for (int frame = 0; frame < 60; ++frame) {
                            if (taken < move.changes.size() && motor.ChangeLane(move.changes[taken] * side)) ++taken;
                            if (move.turnBackAfter && frame == move.turnBackAfter) motor.ChangeLane(-side);
                            Step();
                            check(frame);
                        }
                        EXPECT_EQ(taken, move.changes.size()) << where;
                        EXPECT_TRUE(!flies || steady > FramesToLookAhead) << where << ": still flying";
                        if (steering) steering->UnregisterUser(this);
                        ASSERT_TRUE(StepUntil([&] { return motor.Grounded() && !motor.IsFlying(); })) << where;
                    }
                }
            }
            for (const auto& ability : used) ability->UnregisterUser(this);
        }
    }
    EXPECT_FALSE(death);
}

// A plain change of lane, or two in a row, on foot, in a jump or in a roll, into an outer lane and back, at the speeds
// of a run, on a standard and a tall screen: the camera trails the runner and keeps its middle well inside the picture
// without turning. It turned 8 to 13 degrees towards the runner and back in every change into an outer lane, as though
// the runner were in a zap's glow, and the street leaned.
TEST_F(RunCamera, LooksDownTheTrackThroughEveryPlainChangeOfLane) {
    enum class Air { OnFoot, Jumping, Rolling };
    struct Move {
        const char* name;
        int fromLane;
        std::vector<int> changes;  ///< Each as soon as the runner takes it.
        int turnBackAfter = 0;     ///< Frames; 0 when it does not.
    };
    const std::vector<Move> moves = {
        {"into an outer lane", 0, {1}},
        {"back from an outer lane", 1, {-1}},
        {"across from one outer lane to the other", -1, {1, 1}},
        {"into an outer lane and turned back", 0, {1}, 3},
    };
    // The boards that change how high the runner jumps, and none.
    for (const std::vector<const char*>& abilities :
         std::vector<std::vector<const char*>>{{}, {"SuperSneakers"}, {"DoubleJump"}}) {
        std::vector<std::shared_ptr<CharacterAbilityInstance>> used;
        for (const char* ability : abilities) used.push_back(Use(ability));
        for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1200)}) {
            Screen::SetSize(screen);
            for (const Move& move : moves) {
                for (const Air air : {Air::OnFoot, Air::Jumping, Air::Rolling}) {
                    for (const float speed : {90.0f, 150.0f, 210.0f}) {
                        for (const int side : {1, -1}) {
                            const std::string where =
                                fmt::format("{} to {} {}, at {}, with {}, on a {}x{} screen", move.name, side,
                                            std::array{"on foot", "in a jump", "in a roll"}[static_cast<int>(air)],
                                            speed, abilities.empty() ? "no board" : abilities[0], screen.x, screen.y);
                            stumble.ResetStumbleState();
                            motor.SetForwardSpeedTarget(speed);
                            motor.Teleport({20.0f * static_cast<float>(move.fromLane * side), 0.0f, 100.0f});
                            StepSeconds(0.7f);
                            if (air == Air::Jumping) ASSERT_TRUE(motor.Jump()) << where;
                            if (air == Air::Rolling) ASSERT_TRUE(motor.Dive()) << where;
                            Turning turning{.yaw = Yaw()};
                            bool hasFailed = false;
                            size_t taken = 0;
                            for (int frame = 0; frame < 60; ++frame) {
                                if (taken < move.changes.size() && motor.ChangeLane(move.changes[taken] * side))
                                    ++taken;
                                if (move.turnBackAfter && frame == move.turnBackAfter) motor.ChangeLane(-side);
                                Step();
                                turning.Next(Yaw());
                                if (!hasFailed &&
                                    (std::abs(turning.yaw) > 1.0f || MiddlesRoomAcross() < 0.08f ||
                                     std::abs(turning.pace) > MostTurnPace || turning.swing > MostTurnPace)) {
                                    ADD_FAILURE()
                                        << where << " in frame " << frame << ": turned " << turning.yaw
                                        << " degrees, at " << turning.pace << " a frame, by " << turning.swing
                                        << " more than the frame before; the middle's room " << MiddlesRoomAcross();
                                    hasFailed = true;
                                }
                            }
                            EXPECT_EQ(taken, move.changes.size()) << where;
                            ASSERT_TRUE(StepUntil([&] { return motor.Grounded() && !motor.IsChangingLane(); }))
                                << where;
                        }
                    }
                }
            }
        }
        for (const auto& ability : used) ability->UnregisterUser(this);
    }
    EXPECT_FALSE(death);
}

// A plain change out of an outer lane into the middle one, just past the end of something there that the camera
// waits beside until it is past, on foot, in a jump or in a roll, at the speeds of a run, on a standard and a tall
// screen: the runner's middle stays well inside the picture and the camera keeps looking down the track. Held aside
// for a few frames, it turned back towards the shot by half its step aside, up to 4.6 degrees, though the runner's
// middle was well inside without it.
TEST_F(RunCamera, LooksDownTheTrackThroughAPlainChangeBesideWhatItWaitsBeside) {
    struct End {
        const char* kind;
        float length;
    };
    enum class Air { OnFoot, Jumping, Rolling };
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1200)}) {
        Screen::SetSize(screen);
        for (const auto& [kind, length] : {End{"train", 147.0f}, End{"buffer_stop", 11.25f}, End{"ramp", 67.5f}}) {
            for (const Air air : {Air::OnFoot, Air::Jumping, Air::Rolling}) {
                for (const float speed : {90.0f, 150.0f, 210.0f}) {
                    for (const float past : {20.0f, 25.0f, 30.0f}) {
                        const std::string where =
                            fmt::format("{} {} past a {} at {} on a {}x{} screen",
                                        std::array{"on foot", "in a jump", "in a roll"}[static_cast<int>(air)], past,
                                        kind, speed, screen.x, screen.y);
                        motor.SetForwardSpeedTarget(speed);
                        Node* obstacle = EndAhead(kind, length, true, 1, past);
                        Step();
                        if (air == Air::Jumping) ASSERT_TRUE(motor.Jump()) << where;
                        if (air == Air::Rolling) ASSERT_TRUE(motor.Dive()) << where;
                        ASSERT_TRUE(motor.ChangeLane(-1)) << where;
                        float most = 0.0f, room = 1.0f;
                        for (int frame = 0; frame < 60; ++frame) {
                            Step();
                            most = std::max(most, std::abs(Yaw()));
                            room = std::min(room, MiddlesRoomAcross());
                        }
                        EXPECT_LE(most, 1.0f) << where;
                        EXPECT_GE(room, 0.15f) << where;
                        obstacle->SetActive(false);
                        ASSERT_TRUE(StepUntil([&] { return motor.Grounded() && !motor.IsChangingLane(); })) << where;
                    }
                }
            }
        }
    }
    EXPECT_FALSE(death);
}

TEST_F(RunCamera, AFlightsShotLastsUntilTheLandingOrTheMenu) {
    motor.Fly(60.0f, 2.0f, 200.0f, 1.0f);
    EXPECT_EQ(Shot(), "Flight");
    Resources::Load<EventChannel>("channels/run#PogostickPickedUp")->Raise();
    EXPECT_EQ(Shot(), "Flight") << "it has the lower priority";
    Resources::Load<EventChannel>("channels/run#GameEndedRun")->Raise();
    ASSERT_TRUE(StepUntil([&] { return !motor.IsFlying(); }));
    EXPECT_EQ(Shot(), "Flight");
    ASSERT_TRUE(StepUntil([&] { return motor.Grounded(); }));
    EXPECT_EQ(Shot(), "Run");

    motor.Fly(60.0f, 2.0f, 200.0f, 1.0f);
    Step(30);
    run.Start();
    Step(5);
    EXPECT_EQ(Shot(), "Run");
}

TEST_F(RunCamera, StopsWithTheRunnerAndSettlesAfterAShake) {
    stumble.Kill({});
    EXPECT_EQ(Shot(), "Death");
    const float z = Eye().z;
    motor.Teleport({0.0f, 0.0f, z + 100.0f});
    run.camera->Shake(1.0f);
    run.camera->Shake(0.1f);
    StepSeconds(0.5f);
    EXPECT_NE(Eye().x, 0.0f);
    StepSeconds(4.0f);
    EXPECT_NEAR(Eye().x, 0.0f, 0.01f);
    EXPECT_EQ(Eye().z, z);
}

TEST_F(RunCamera, TheIntroSwingsFromTheRunnersFaceToWhereTheRunTakesOver) {
    const Vector3 runOffset = Eye() - Position();
    auto& other = *Instantiate(Resources::Load<CameraController>("runner/camera_rig"));
    const Node& eye = *other.Camera()->GetNode();
    other.GetComponent<CameraRigController>()->OnReset();
    other.UpdateMenu();
    Step();
    EXPECT_GT(eye.Position().z, 15.0f);
    EXPECT_NEAR(other.Camera()->WorldToViewportPoint({0.0f, 8.0f, 0.0f}).x, 0.5f, 0.1f);

    other.GetComponent<CameraRigController>()->OnStartRun();
    StepSeconds(1.0f);
    EXPECT_LT(glm::distance(eye.Position(), runOffset), 2.0f);
    EXPECT_LT(Math::Angle(eye.Rotation(), run.camera->Camera()->GetNode()->Rotation()), 0.1f);
}

TEST_F(RunCamera, ThePlainFollowerIgnoresJumpsAndObeysZones) {
    auto& follower = *Spawn(R"(
        base: runner/body
        position: [0, 0.1, -500]
        CharacterInputController: {enabled: false}
        children:
          Sensor: {layer: CharacterNoCollision, SphereCollider: {isTrigger: true}, CameraZoneDetector: {}}
          Follower:
            RunnerCameraController:
              characterMotion: /
              detector: $Sensor
              config: {type: RunnerCameraConfig, defaultCameraOffset: [0, 30, -30]}
    )")
                          ->GetComponent<CharacterMotor>();
    auto& camera = *Scenes::FindFirst<RunnerCameraController>();
    Spawn("{position: [0, 0, -200], CameraZone: {size: [3, 2, 30]}}");
    follower.StartMotor(0.0f);
    run.OnMoved.AddListener(&scope, [&] {
        follower.UpdateMovement();
        camera.UpdateCamera();
    });

    StepSeconds(2.0f);
    follower.Jump();
    StepSeconds(0.4f);
    EXPECT_NEAR(camera.GetNode()->Position().y, 35.6f, 0.1f);
    StepSeconds(3.0f);
    EXPECT_NEAR(camera.GetNode()->Position().y, 27.0f, 0.1f);
}

TEST_F(RunCamera, NeverLooksFromInsideTheTrainThatCarriesTheRunnerOff) {
    const float z = Position().z;
    Node* train = Obstacle({20.0f, 0.0f, z + 60.0f}, {18.0f, 28.0f, 200.0f});
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        train->SetPosition(train->Position() + Vector3(0.0f, 0.0f, -80.0f / 60.0f));
        if (frame == 0) motor.ChangeLane(1);
        const Bounds inside = Bounds::FromMinMax(train->Position() - Vector3(9.0f, 0.0f, 0.0f),
                                                 train->Position() + Vector3(9.0f, 28.0f, 200.0f));
        ASSERT_FALSE(inside.Contains(Eye())) << Shot() << " frame " << frame;
    }
    EXPECT_TRUE(death);
}

// Into a lane just past the end of something that stands as tall as the lens reaches, in the open or in a tunnel, on
// foot, in a roll or by zap: the camera never passes over its top within reach of the lens, nor loses the runner behind
// it for more than a few frames, nor out of the picture at all, nor lurches. It ran over a buffer stop just above its
// top, which filled the lower half of the picture; it waited beside a train, or a closed gate's shutter that is too
// tall to see over, while the runner was hidden behind its end, and went down from behind a roll barrier's board while
// the runner was still behind it; it shot up 12 units in a frame to rise over what it had passed, and came out from
// beside a shutter in steps. A zap set off 2 past a buffer stop's or a standing train's end at 90, in the middle lane
// or an outer one, hid the runner for 7 frames: the camera could not rise far enough to see over the end. Where it
// cannot rise at all, in a tunnel or at a closed gate, it drew back from the end while the runner went the other way,
// and left the runner and a zap's glow half out of the picture for up to 14 frames; a zap just past a closed gate's
// shutter still brought the glow against the picture's side for a few frames. Nor does the camera turn faster than a
// glance: turned after the runner as though every move were a zap's, it swung 21 degrees in 6 frames past a shutter.
// At the top speed it drew back from an end for a frame and then went on, 3.5 units a frame the other way, and a zap
// into an outer lane just past a train's end in a tunnel took the glow 0.05 of the width past the side.
TEST_F(RunCamera, FilmsTheRunnerPastWhatItHasJustPassedFromClearOfItsTop) {
    constexpr float Headroom = 8.0f;
    // A zap puts the runner behind an end it has just passed at once, sooner than the lens can rise at the chase's
    // pace without a jolt.
    constexpr int MostHiddenFrames = 6, MostHiddenFramesOfAZap = 8;
    // Units by which the lens's step may change from one frame to the next, sideways and upwards, and the longest step
    // up or down, that of the plain chase.
    constexpr float MostJolt = 4.0f, MostStep = 3.0f;
    // Frames from when the end is behind the lens by which the lift over it is gone.
    constexpr int FramesToComeDown = 14;
    const auto isInSight = [this] {
        const Camera& camera = *run.camera->Camera();
        const Vector3 top = Position() + Math::Up * (config.ColliderHeight - 1.0f);
        return std::ranges::any_of(std::array{motor.WorldBodyCenterPosition(), top}, [&](Vector3 point) {
            const Vector3 seen = camera.WorldToViewportPoint(point);
            const bool isInPicture = seen.z > 0.0f && seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f;
            const Vector3 line = point - Eye();
            return isInPicture &&
                   !Physics::Raycast(Eye(), line, glm::length(line), Layers::Environment.Mask(), QueryTriggers::Ignore);
        });
    };
    // A zap's glow well inside the picture's sides, and the runner's arms inside it.
    const auto isInPicture = [this](bool zap) {
        const Camera& camera = *run.camera->Camera();
        return zap ? GlowsRoom() >= MostGlowCut : std::ranges::all_of(std::array{-5.0f, 5.0f}, [&](float side) {
            const float x = camera.WorldToViewportPoint(motor.WorldBodyCenterPosition() + Math::Right * side).x;
            return x > 0.0f && x < 1.0f;
        });
    };
    struct Kind {
        const char* name;
        float length;
        bool isInTheMiddle;        ///< Else in the lane that the runner changes to from the middle.
        bool isUnderRoof = false;  ///< In a tunnel, where the camera cannot rise.
    };
    // Long enough for every case; it is there only for those under its roof.
    Node* tunnel = Piece("tunnel", {0.0f, 0.0f, 20.0f});
    for (Node* part : {tunnel, tunnel->Find("Ceiling")}) {
        auto& box = *part->GetComponent<BoxCollider>();
        box.SetSize(box.Size() + Math::Forward * 1000.0f);
        box.SetCenter(box.Center() + Math::Forward * 500.0f);
    }
    tunnel->SetActive(false);
    const auto& quick = *Resources::Load<LaneChangeAbility>("runner/abilities#Zap");
    enum class Move { Running, Rolling, Zapping };
    for (const Move move : {Move::Running, Move::Rolling, Move::Zapping}) {
        const bool zap = move == Move::Zapping;
        if (zap) motor.Abilities()->AddAbility(std::make_shared<LaneChangeAbilityInstance>(quick))->RegisterUser(this);
        for (const auto& [kind, length, isInTheMiddle, isUnderRoof] :
             {Kind{"train", 147.0f, false}, Kind{"train", 147.0f, true}, Kind{"buffer_stop", 11.25f, false},
              Kind{"buffer_stop", 11.25f, true}, Kind{"closed_gate", 11.25f, true}, Kind{"roll_barrier", 2.0f, true},
              Kind{"roll_barrier", 2.0f, false}, Kind{"train", 147.0f, false, true}, Kind{"train", 147.0f, true, true},
              Kind{"buffer_stop", 11.25f, true, true}}) {
            for (const float speed : {90.0f, 130.0f, 170.0f, 210.0f}) {
                for (const float past : {1.5f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 15.0f}) {
                    for (const int side : {-1, 1}) {
                        const std::string where = fmt::format(
                            "{} to {} {} past a {} in the {} lane{} at {}",
                            std::array{"running", "rolling", "zapping"}[static_cast<int>(move)], side, past, kind,
                            isInTheMiddle ? "middle" : "outer", isUnderRoof ? " in a tunnel" : "", speed);
                        tunnel->SetActive(isUnderRoof);
                        const float lane = 20.0f * static_cast<float>(side);
                        motor.SetForwardSpeedTarget(speed);
                        Node* obstacle = EndAhead(kind, length, isInTheMiddle, side, past);
                        const auto colliders = obstacle->GetComponentsInChildren<Collider>();
                        const Collider& solid =
                            **std::ranges::find_if(colliders, [](Collider* c) { return !c->IsTrigger(); });
                        Vector3 last = Eye();
                        Step();
                        Vector3 step = Eye() - last;
                        last = Eye();
                        ASSERT_NEAR(Position().z - solid.WorldBounds().Max().z, past, 0.1f) << where;
                        if (move == Move::Rolling) ASSERT_TRUE(motor.Dive()) << where;
                        motor.ChangeLane(isInTheMiddle ? -side : side);
                        // The first frame that breaks a rule fails the case, and the table goes on.
                        bool hasFailed = false;
                        const auto fails = [&](int frame, const char* what, float value) {
                            ADD_FAILURE() << where << ": " << what << " in frame " << frame << " (" << value << ")";
                            return hasFailed = true;
                        };
                        int hidden = 0, behind = 0;
                        float lift = run.camera->Lift();
                        Turning turning{.yaw = Yaw()};
                        for (int frame = 0; frame < 60; ++frame) {
                            Step();
                            turning.Next(Yaw());
                            const Bounds bounds = solid.WorldBounds();
                            behind = Eye().z > bounds.Max().z ? behind + 1 : 0;
                            const bool isOver = Eye().x > bounds.Min().x && Eye().x < bounds.Max().x &&
                                                Eye().z > bounds.Min().z && Eye().z < bounds.Max().z;
                            hidden = isInSight() ? 0 : hidden + 1;
                            const Vector3 change = Eye() - last - step;
                            const float rise = run.camera->Lift() - lift;
                            lift = run.camera->Lift();
                            step = Eye() - last;
                            last = Eye();
                            if ((isOver && Eye().y < bounds.Max().y + Headroom - 0.5f &&
                                 fails(frame, "just over its top", Eye().y)) ||
                                (hidden > (zap ? MostHiddenFramesOfAZap : MostHiddenFrames) &&
                                 fails(frame, "hidden", hidden)) ||
                                (!isInPicture(zap) && fails(frame, "out of the picture", GlowsRoom())) ||
                                (std::abs(turning.pace) > MostTurnPace && fails(frame, "turns", turning.pace)) ||
                                (turning.swing > MostTurnPace && fails(frame, "swings", turning.swing)) ||
                                (std::abs(change.x) >= MostLurch && fails(frame, "lurches", change.x)) ||
                                (std::abs(change.y) >= MostJolt && fails(frame, "jolts", change.y)) ||
                                (std::abs(step.y) >= MostStep && fails(frame, "steps", step.y)) ||
                                (behind > 1 && rise > 0.05f && fails(frame, "rises once past", rise)) ||
                                (behind > FramesToComeDown && run.camera->Lift() > 0.5f &&
                                 fails(frame, "stays up once past", run.camera->Lift()))) {
                                break;
                            }
                        }
                        if (!hasFailed) EXPECT_NEAR(Eye().x, isInTheMiddle ? 0.0f : 0.8f * lane, 0.5f) << where;
                        obstacle->SetActive(false);
                        motor.ChangeLane(isInTheMiddle ? side : -side);
                        StepSeconds(0.5f);
                    }
                }
            }
        }
    }
    EXPECT_FALSE(death);
}

// Into the middle lane just past a closed gate's shutter: the camera waits beside the shutter under the girder, as low
// as the gate holds it, where it waited so close that it was taken for inside and lifted onto the shutter's top at 42.
TEST_F(RunCamera, WaitsBesideAClosedGatesShutterUnderTheGirder) {
    for (const float speed : {90.0f, 170.0f}) {
        SCOPED_TRACE(speed);
        motor.SetForwardSpeedTarget(speed);
        motor.Teleport({-20.0f, 0.0f, 100.0f});
        StepSeconds(1.0f);
        Node* gate = Piece("closed_gate", {0.0f, 0.0f, Position().z - 8.0f - 11.25f});
        Step();
        const Bounds volume = gate->Find("Gate")->GetComponent<Collider>()->WorldBounds();
        motor.ChangeLane(1);
        while (Position().z < volume.Max().z + 60.0f) {
            Step();
            if (Eye().z > volume.Min().z && Eye().z < volume.Max().z) ASSERT_LE(Eye().y, volume.Max().y + 0.01f);
        }
        gate->SetActive(false);
    }
}

TEST_F(RunCamera, TallScreensGetAWiderFieldOfView) {
    const auto& adjuster = *Spawn("{Camera: {}, CameraFovScreenAspectAdjuster: {camera: .}}")
                                ->GetComponent<CameraFovScreenAspectAdjuster>();
    for (const auto& [height, degrees] : {std::pair(1200, 70.0f), std::pair(1800, 82.4f), std::pair(2000, 92.3f)}) {
        Screen::SetSize({900, height});
        EXPECT_NEAR(adjuster.ComputeFov(), degrees, 0.1f);
    }
}

TEST_F(RunCamera, ANarrowScreenSeesAsMuchOfTheStreetsWidthAsAStandardOne) {
    // Where the outer rails meet the sleepers one train's length ahead.
    const auto railSeenAt = [this](int height) {
        Screen::SetSize({900, height});
        StepSeconds(0.2f);
        return run.camera->Camera()->WorldToViewportPoint(Position() + Vector3(30.0f, -5.5f, 60.0f)).x;
    };
    const float standard = railSeenAt(1600);
    EXPECT_NEAR(run.camera->Camera()->FieldOfView(), 68.0f, 0.5f);
    EXPECT_NEAR(railSeenAt(2000), standard, 0.02f);
    EXPECT_NEAR(run.camera->Camera()->FieldOfView(), 80.0f, 0.5f);
    railSeenAt(1200);
    EXPECT_NEAR(run.camera->Camera()->FieldOfView(), 68.0f, 0.5f);
}

// Under a gate the camera passes below what hangs from the girder, with the lantern over the runner's own lane and
// every flag and pennant shown: it never looks at them from inside.
TEST_F(RunCamera, PassesUnderAGatesLanternAndFlags) {
    const Vector3 place(Position().x, 0.0f, Position().z + 120.0f);
    Piece("gate", place);
    Node* gate = Instantiate(Resources::Load<Node>("world/blanks/gate"), place, Math::Identity);
    Step();
    Node* lantern = gate->Find("Lantern");
    lantern->SetPosition({Position().x, lantern->Position().y, lantern->Position().z});
    std::vector<MeshRenderer*> dressing;
    for (const char* name : {"Lantern", "Bunting", "PennantLeft", "PennantRight", "ClockLeft", "ClockRight"}) {
        Node* part = gate->Find(name);
        ASSERT_NE(part, nullptr) << name;
        part->SetActive(true);
        for (MeshRenderer* renderer : part->GetComponentsInChildren<MeshRenderer>()) dressing.push_back(renderer);
    }
    const float beyond = Position().z + 200.0f;
    const float near = run.camera->Camera()->NearClipPlane();
    while (Position().z < beyond) {
        Step();
        for (MeshRenderer* renderer : dressing) {
            Bounds bounds = renderer->WorldBounds();
            bounds.Expand(2.0f * near);
            ASSERT_FALSE(bounds.Contains(Eye())) << renderer->GetNode()->Name() << " at " << Eye().y;
        }
    }
}

// A super sneakers jump towards a gate, from near and far: the camera comes down under the gate before it nears the
// girder, which with its clock covers no more of the picture than when the runner passes under it on the ground, where
// the camera rose level with it and it filled the top of the picture for half a second.
TEST_F(RunCamera, ASuperSneakersJumpTowardsAGateSeesNoMoreOfItsGirderThanARunUnderIt) {
    float underside = Math::Infinity, top = 0.0f;
    for (const Vector3& corner : Resources::Load<Mesh>("models/world/sanfrancisco#Gate")->Vertices()) {
        if (std::abs(corner.x) > WorldConstants::CellWidth || corner.y < 20.0f) continue;
        underside = std::min(underside, corner.y);
        top = std::max(top, corner.y);
    }
    // The largest share of the picture's height that the girder takes, on the way to a gate that far ahead.
    const auto passUnder = [&](float ahead, bool jump) {
        const float gate = Position().z + ahead;
        Piece("gate", {0.0f, 0.0f, gate});
        if (jump) motor.Jump();
        const Camera& camera = *run.camera->Camera();
        float covered = 0.0f;
        while (Eye().z < gate) {
            Step();
            const Vector3 low = camera.WorldToViewportPoint({Eye().x, underside, gate});
            const Vector3 high = camera.WorldToViewportPoint({Eye().x, top, gate});
            const float upTo = high.z > camera.NearClipPlane() ? std::min(high.y, 1.0f) : 1.0f;
            if (low.z > camera.NearClipPlane()) covered = std::max(covered, upTo - low.y);
        }
        RunTo(gate + 150.0f);
        return covered;
    };
    const float onTheGround = passUnder(200.0f, false);
    const auto& sneakers = *Resources::Load<JumpAbility>("runner/abilities#SuperSneakers");
    motor.Abilities()->AddAbility(std::make_shared<JumpAbilityInstance>(sneakers))->RegisterUser(this);
    for (const float ahead : {40.0f, 60.0f, 80.0f, 110.0f, 140.0f}) {
        EXPECT_LT(passUnder(ahead, true), onTheGround + 0.02f) << "jump " << ahead << " before the gate";
    }
}

// In a tunnel a super sneakers jump from the track passes under the ceiling, and one from a train's roof meets it: the
// runner's head stops below the vault, and the camera stays under the ceiling in every lane, where the runner's head
// went through the vault and the camera rose into its ribs.
TEST_F(RunCamera, UnderATunnelsRoofTheRunnerMeetsTheCeilingAndTheCameraStaysBelow) {
    const auto& sneakers = *Resources::Load<JumpAbility>("runner/abilities#SuperSneakers");
    motor.Abilities()->AddAbility(std::make_shared<JumpAbilityInstance>(sneakers))->RegisterUser(this);
    const float length = 1200.0f, start = Position().z + 60.0f;
    Node* tunnel = Piece("tunnel", {0.0f, 0.0f, start});
    for (Node* part : {tunnel, tunnel->Find("Ceiling")}) {
        auto& box = *part->GetComponent<BoxCollider>();
        box.SetSize(box.Size() + Math::Forward * length);
        box.SetCenter(box.Center() + Math::Forward * (length / 2.0f));
    }
    const float ceiling = tunnel->Find("Ceiling")->GetComponent<BoxCollider>()->WorldBounds().Min().y;
    const float cameraTop = tunnel->GetComponent<BoxCollider>()->WorldBounds().Max().y;
    Obstacle({-20.0f, 0.0f, start + 650.0f}, {18.0f, 28.0f, 400.0f});
    float highest = 0.0f;
    const auto jumpAndWatch = [&](float seconds) {
        motor.Jump();
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Step();
            highest = std::max(highest, Position().y);
            ASSERT_LE(Eye().y, cameraTop + 0.01f) << "frame " << frame;
        }
    };
    RunTo(start + 40.0f);
    for (const int direction : {1, -1, -1}) {
        motor.ChangeLane(direction);
        jumpAndWatch(1.4f);
    }
    EXPECT_GT(highest, 31.0f) << "from the track, under the ceiling";
    EXPECT_LT(highest + 11.0f, ceiling);

    RunTo(start + 590.0f);
    jumpAndWatch(1.2f);
    ASSERT_GT(Position().y, 27.0f) << "on the train's roof";
    highest = 0.0f;
    jumpAndWatch(1.5f);
    EXPECT_NEAR(highest + motor.Config()->ColliderHeight, ceiling, 0.5f) << "from the roof, up to the ceiling";
    EXPECT_FALSE(death);
}

// Caught a little past a train's end, in its lane, the catch's low shot puts the lens over the train, inside it: the
// lens rests over the top, clear of it by as much as over anything else, and holds still there. It rose from the top
// and fell back onto it every 7 frames for as long as the revive was offered.
TEST_F(RunCamera, OverATrainsEndBehindACaughtRunnerTheLensRestsClearOfItsTop) {
    constexpr float Headroom = 8.0f, Top = 28.0f;
    for (const float past : {5.0f, 15.0f, 25.0f, 35.0f}) {
        SCOPED_TRACE(fmt::format("{} past the end", past));
        run.Start();
        StepSeconds(1.0f);
        Node* train =
            Obstacle({0.0f, 0.0f, Position().z + motor.Velocity.z / 60.0f - past - 300.0f}, {18.0f, Top, 300.0f});
        Step();
        stumble.Kill({});
        float last = Eye().y;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            ASSERT_GT(Eye().y, last - 0.5f) << "frame " << frame;
            if (frame >= 60) ASSERT_GT(Eye().y, Top + Headroom - 0.5f) << "frame " << frame;
            last = Eye().y;
        }
        Destroy(train);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
