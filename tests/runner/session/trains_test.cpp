#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/pooling/spawn_pool.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_stumble.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/character/motor/motor_states.h"
#include "runner/session/pickups/pickups.h"
#include "runner/session/pursuers/guard_and_dog.h"
#include "runner/world/chunks/camera_volumes.h"
#include "runner/world/chunks/moving_train.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/spawning/despawners.h"
#include "runner/world/theme/theme_system.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

/// A run whose track repeats one chunk.
class TrackTest : public RunTest {
protected:
    explicit TrackTest(std::string layout) : _layout(std::move(layout)) {}

    void SetUp() override {
        Resources::AddFile("world/chunks/special/open_line.yaml",
                           "base: world/chunk\nCorvaneChunk:\n  layout:\n" + _layout);
        Boot();
    }

    /// Whether something of the track stands on that side of the runner, from its middle to that far ahead.
    static bool IsAlongside(int side, float ahead) {
        const Vector3 middle = Motor().WorldBodyCenterPosition();
        const Vector3 towards = Math::Right * static_cast<float>(side);
        const auto hits = [&](float z) {
            return Physics::Raycast(middle + Math::Forward * z, towards, 25.0f, Layers::Environment.Mask()).has_value();
        };
        return hits(0.0f) && hits(ahead);
    }

    /// Where the clouds of a clearing play over the track ahead of the runner.
    static std::vector<Vector3> Clouds() {
        std::vector<Vector3> clouds;
        for (const ParticleSystem* particles : Scenes::FindAll<ParticleSystem>()) {
            const Vector3 place = particles->GetNode()->Position();
            const bool isOverTrack =
                place.z > Motor().WorldPlacerPosition().z && place.y > 10.0f && std::abs(place.x) <= 25.0f;
            if (particles->IsPlaying() && particles->GetComponent<ParticleSystemRecycler>() && isOverTrack) {
                clouds.push_back(place);
            }
        }
        return clouds;
    }

    /// Where the first tunnel's roof begins.
    static float FirstMouth() {
        const Vector3 feet = Motor().WorldPlacerPosition();
        const auto roof = Physics::Raycast({feet.x, 50.0f, feet.z}, Math::Forward, 2000.0f, Layers::Environment.Mask());
        return roof ? roof->point.z : Math::Infinity;
    }

    /// Runs until a board takes a crash.
    void CrashOnABoard() {
        StartRun();
        Raise("ActivateHoverboard");
        const int& crashes = Count("PlayerAutoRevive");
        ASSERT_TRUE(driver.WaitUntil([&] { return crashes > 0; }, 10));
    }

private:
    std::string _layout;
};

class OnTrains : public TrackTest {
protected:
    // The middle lane runs into a train with coins on its roof; the left one has an arc over the gap between two.
    OnTrains()
        : TrackTest(R"(    track: |
      TTTTTT..TTTTTT..
      ....TTTTTTTTTTTT
      ................
    pickups: |
      ......~.........
      ....oooooooooooo
      ................
)") {}

    /// Coins of the track that hang in the air, with no roof under them or either side of the gap they cross.
    static std::vector<std::string> FloatingCoins() {
        std::vector<std::string> floating;
        for (const CoinPickup* coin : Scenes::FindAll<CoinPickup>()) {
            const Vector3 place = coin->GetNode()->Position();
            if (place.y < 12.0f) continue;
            std::array<Ref<Collider>, 4> roofs;
            const Vector3 under = place + Math::Down * 14.0f;
            if (Physics::OverlapBox(under, {5.0f, 12.0f, 50.0f}, roofs, Math::Identity, Layers::Environment.Mask()) ==
                0) {
                floating.push_back(fmt::format("({:.0f}, {:.0f}, {:.0f})", place.x, place.y, place.z));
            }
        }
        return floating;
    }
};

TEST_F(OnTrains, WhatAReviveClearsTakesItsCoinsWithIt) {
    SetBalance(CurrencyType::Keys, 10);
    StartRun();
    Play("wait-until alive == false 30\nwait-for 130_Revive\nexpect height == 0");
    ASSERT_EQ(FloatingCoins(), std::vector<std::string>{});
    Play("tap ReviveWithKeys\nwait-until runState == Playing 10");
    EXPECT_EQ(FloatingCoins(), std::vector<std::string>{});
}

// Each cell of the train goes in a cloud, rather than the whole train from one frame to the next.
TEST_F(OnTrains, WhatABoardsCrashClearsGoesInClouds) {
    CrashOnABoard();
    const float runner = Motor().WorldPlacerPosition().z;
    std::vector<float> clouds;
    for (const Vector3& cloud : Clouds()) clouds.push_back(cloud.z - runner);
    // The middle lane's train starts at the runner and is 270 long; the clearing reaches 250 ahead.
    ASSERT_GE(clouds.size(), 10u);
    std::ranges::sort(clouds);
    EXPECT_LT(clouds.front(), 22.5f);
    for (size_t index = 1; index < clouds.size(); ++index) EXPECT_LE(clouds[index] - clouds[index - 1], 22.5f);
}

class InTheSnow : public TrackTest {
protected:
    // The board crashes at the barrier; the train beside it stands on the snow, which shows once it is cleared.
    InTheSnow()
        : TrackTest(R"(    track: |
      ......TTTTTT....
      ....J...........
      ................
)") {}
};

// Against the snow, where the clouds were as white as it and the train seemed to vanish.
TEST_F(InTheSnow, TheCloudsOfAClearingStandOutFromTheGround) {
    ThemeSystem::Instance().TravelTo("lapland");
    ASSERT_TRUE(driver.WaitUntil([] { return ThemeSystem::Instance().IsRouteReady(); }));
    const auto display = Display::OpenOffscreen(driver.Options().size);
    CrashOnABoard();
    driver.Step(6);
    const Bitmap clouded = Graphics::Capture();
    for (ParticleSystem* particles : Scenes::FindAll<ParticleSystem>()) {
        if (particles->GetComponent<ParticleSystemRecycler>()) particles->GetNode()->SetActive(false);
    }
    const Bitmap clear = Graphics::Capture();
    // Over the snow that the clouds cover: how far their colour is from it.
    int covered = 0;
    float difference = 0.0f;
    for (size_t index = 0; index < clear.pixels.size(); ++index) {
        const Color32 ground = clear.pixels[index], cloud = clouded.pixels[index];
        const int change = std::abs(ground.r - cloud.r) + std::abs(ground.g - cloud.g) + std::abs(ground.b - cloud.b);
        if (ground.r + ground.g + ground.b < 3 * 220 || change < 6) continue;
        ++covered;
        difference += static_cast<float>(change) / 3.0f;
    }
    ASSERT_GT(covered, 2000);
    EXPECT_GT(difference / static_cast<float>(covered), 40.0f);
}

class BeyondTheClearing : public TrackTest {
protected:
    // The clearing reaches an outer lane's ramp, 202.5 ahead of the crash, but not the train 270 ahead that it leads
    // onto, which goes with it.
    BeyondTheClearing()
        : TrackTest(R"(    track: |
      ........................
      ....TTTTTT..............
      .............///TTTTTT..
)") {}
};

TEST_F(BeyondTheClearing, TheTrainThatAClearedRampLeadsOntoGoesInCloudsToo) {
    CrashOnABoard();
    const Vector3 runner = Motor().WorldPlacerPosition();
    ASSERT_FALSE(Physics::Raycast({-30.0f, 14.0f, runner.z + 300.0f}, Math::Right, 60.0f, Layers::Environment.Mask()));
    std::vector<float> clouds;
    for (const Vector3& cloud : Clouds()) {
        if (std::abs(cloud.x) > 10.0f) clouds.push_back(cloud.z - runner.z);
    }
    // Over the whole ramp and the train, at their middle's height.
    ASSERT_FALSE(clouds.empty());
    std::ranges::sort(clouds);
    EXPECT_LT(clouds.front(), 202.5f + 22.5f);
    EXPECT_GT(clouds.back(), 270.0f + 135.0f - 22.5f);
    for (size_t index = 1; index < clouds.size(); ++index) EXPECT_LE(clouds[index] - clouds[index - 1], 22.5f);
}

class BesideAnOncomingTrain : public TrackTest {
protected:
    // The board crashes at the barrier with the oncoming train 135 ahead in an outer lane, drawn further ahead still.
    BesideAnOncomingTrain()
        : TrackTest(R"(    track: |
      ..........MMMM..
      ....J...........
      ................
)") {}
};

TEST_F(BesideAnOncomingTrain, ItsCloudsGoWhereItIsDrawn) {
    StartRun();
    const std::vector<MovingTrain*> trains = Scenes::FindAll<MovingTrain>();
    Raise("ActivateHoverboard");
    const int& crashes = Count("PlayerAutoRevive");
    ASSERT_TRUE(driver.WaitUntil([&] { return crashes > 0; }, 10));
    const auto cleared =
        std::ranges::find_if(trains, [](const MovingTrain* train) { return !train->GetNode()->ActiveInHierarchy(); });
    ASSERT_NE(cleared, trains.end());
    const MovingTrain* train = *cleared;
    const float front = train->GetNode()->Position().z + train->Displacement();
    ASSERT_GT(train->Displacement(), 50.0f);
    std::vector<float> clouds;
    for (const Vector3& cloud : Clouds()) {
        if (std::abs(cloud.x) > 10.0f) clouds.push_back(cloud.z - front);
    }
    // Over its whole length as drawn, 135.
    ASSERT_FALSE(clouds.empty());
    std::ranges::sort(clouds);
    EXPECT_GT(clouds.front(), 0.0f);
    EXPECT_LT(clouds.front(), 22.5f);
    EXPECT_GT(clouds.back(), 135.0f - 22.5f);
    EXPECT_LT(clouds.back(), 135.0f);
}

class BesideAStandingTrain : public TrackTest {
protected:
    // The board crashes at the barrier with a train beside it that reaches back past the camera.
    BesideAStandingTrain()
        : TrackTest(R"(    track: |
      ................
      .........J......
      ....TTTTTTTTT...
)") {}
};

// Beside the runner a train shows only its inner side, at the edge of the picture: the clouds over the part of it that
// is level with the runner and behind it stood along its middle, out of the picture, and it vanished there. Where the
// picture's near edge cuts a stretch of it, that stretch's cloud stood where it was out of the picture too.
TEST_F(BesideAStandingTrain, ItsCloudsGoWhereItIsSeen) {
    CrashOnABoard();
    const Camera& camera = *Camera::Main();
    const float runner = Motor().WorldPlacerPosition().z, eye = camera.GetNode()->Position().z;
    std::vector<float> near;
    for (const ParticleSystem* particles : Scenes::FindAll<ParticleSystem>()) {
        const Vector3 place = particles->GetNode()->Position();
        const bool isBeside = std::abs(place.x) > 5.0f && place.z > eye && place.z < runner + 20.0f;
        if (!particles->IsPlaying() || !particles->GetComponent<ParticleSystemRecycler>() || !isBeside) continue;
        near.push_back(place.z - eye);
        const Vector3 seen = camera.WorldToViewportPoint(place);
        EXPECT_GT(seen.x, 0.0f) << place.z - runner;
        EXPECT_LT(seen.x, 1.0f) << place.z - runner;
        EXPECT_GT(seen.y, 0.0f) << place.z - runner;
    }
    ASSERT_FALSE(near.empty());
    EXPECT_LT(std::ranges::min(near), 25.0f);
}

class BeforeATunnel : public TrackTest {
protected:
    static constexpr float TunnelLength = 360.0f, ChunkLength = 540.0f, RoofUnderside = 44.0f;

    BeforeATunnel()
        : TrackTest(R"(    tunnel: {from: 8, to: 24}
    track: |
      ........................
      ........................
      ........................
)") {}
};

// Bounces that start from far before a tunnel's mouth to inside it: the runner goes in under the roof, never stands on
// it, and the camera stays under it, where the runner came down on the roof and rode on it out of the world.
TEST_F(BeforeATunnel, APogoSticksBounceGoesInUnderTheRoof) {
    StartRun();
    const Camera& camera = *Camera::Main();
    float mouth = FirstMouth();
    for (const float before : {300.0f, 200.0f, 100.0f, 30.0f, -100.0f}) {
        SCOPED_TRACE(fmt::format("taken {} before the mouth", before));
        while (mouth - before < Motor().WorldPlacerPosition().z + 1.0f) mouth += ChunkLength;
        ASSERT_TRUE(driver.WaitUntil([&] { return Motor().WorldPlacerPosition().z >= mouth - before; }, 20));
        Raise("PogostickPickedUp");
        driver.Step();
        for (const CoinPickup* coin : Scenes::FindAll<CoinPickup>()) {
            const Vector3 place = coin->GetNode()->Position();
            if (mouth <= place.z && place.z <= mouth + TunnelLength) EXPECT_LT(place.y, RoofUnderside) << place.z;
        }
        float highestUnder = 0.0f, highestStand = 0.0f, highestCamera = 0.0f;
        for (int frame = 0; frame < 600 && !(frame > 60 && Motor().Grounded()); ++frame) {
            driver.Step();
            const Vector3 feet = Motor().WorldPlacerPosition();
            const bool isUnderRoof = mouth <= feet.z && feet.z <= mouth + TunnelLength;
            if (isUnderRoof) highestUnder = std::max(highestUnder, feet.y + Motor().Config()->ColliderHeight);
            if (Motor().Grounded()) highestStand = std::max(highestStand, feet.y);
            const Vector3 eye = camera.GetNode()->Position();
            if (mouth <= eye.z && eye.z <= mouth + TunnelLength) highestCamera = std::max(highestCamera, eye.y);
        }
        EXPECT_LE(highestUnder, RoofUnderside);
        EXPECT_LT(highestStand, 1.0f);
        EXPECT_LT(highestCamera, RoofUnderside - 1.0f);
        ASSERT_TRUE(Motor().Grounded());
        ASSERT_EQ(State(), "Playing");
    }
}

// A train's roof that ends 202.5 before a tunnel's mouth, as where a section's last train meets a tunnel's chunk.
class OffARoofBeforeATunnel : public TrackTest {
protected:
    OffARoofBeforeATunnel()
        : TrackTest(R"(    tunnel: {from: 16, to: 24}
    track: |
      ................................
      .///TTT.........................
      ................................
)") {}
};

// A super sneakers jump off the roof is kept under the tunnel's roof for a plain fall. The glider's board drew that
// fall out over the mouth, and the runner came down on the tunnel's top.
TEST_F(OffARoofBeforeATunnel, AGlidersSuperJumpComesDownOnTheTrack) {
    SetBalance(CurrencyType::Hoverboards, 10);
    SelectBoard("manta");
    StartRun();
    Raise("ActivateHoverboard");
    Motor().AdjustSpeedTarget(1.0f);
    // Taken that far from where the runner came up onto the roof, which is 67.5 long.
    for (const float onTheRoof : {10.0f, 40.0f, 60.0f}) {
        SCOPED_TRACE(fmt::format("taken {} along the roof", onTheRoof));
        ASSERT_TRUE(driver.WaitUntil([&] { return Motor().Grounded() && Motor().WorldPlacerPosition().y < 1.0f; }, 20));
        ASSERT_TRUE(
            driver.WaitUntil([&] { return Motor().Grounded() && Motor().WorldPlacerPosition().y > 27.0f; }, 20));
        const float roof = Motor().WorldPlacerPosition().z;
        ASSERT_TRUE(driver.WaitUntil([&] { return Motor().WorldPlacerPosition().z >= roof + onTheRoof; }, 5));
        Raise("SneakersPickedUp");
        driver.Step();
        ASSERT_TRUE(Motor().Jump());
        float highestStand = 0.0f;
        for (int frame = 0; frame < 300 && !(frame > 10 && Motor().Grounded()); ++frame) {
            driver.Step();
            if (Motor().Grounded()) highestStand = std::max(highestStand, Motor().WorldPlacerPosition().y);
        }
        EXPECT_LT(highestStand, 1.0f);
    }
}

class BeforeAClosedGate : public TrackTest {
protected:
    static constexpr float GirderUnderside = 46.0f;

    BeforeAClosedGate()
        : TrackTest(R"(    track: |
      ................
      ........H.......
      ................
)") {}
};

// A bounce taken so close before the gate's shut lane that it would rise through the girder stays under it and meets
// the shutter, as a runner on foot does: on foot the run ends there, on a board the board breaks. It went through the
// girder and came down on the shutter, under it.
TEST_F(BeforeAClosedGate, APogoSticksBounceMeetsTheShutterUnderTheGirder) {
    for (const bool onABoard : {true, false}) {
        SCOPED_TRACE(onABoard ? "on a board" : "on foot");
        if (State() == "Playing") QuitRun();
        StartRun();
        if (onABoard) Raise("ActivateHoverboard");
        const int& boardCrashes = Count("PlayerAutoRevive");
        ASSERT_TRUE(driver.WaitUntil([&] {
            return Physics::Raycast(Motor().WorldPlacerPosition() + Math::Up * 20.0f, Math::Forward, 40.0f,
                                    Layers::Environment.Mask())
                .has_value();
        }));
        Raise("PogostickPickedUp");
        float highestHead = 0.0f, highestStand = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            driver.Step();
            const Vector3 feet = Motor().WorldPlacerPosition();
            highestHead = std::max(highestHead, feet.y + Motor().Config()->ColliderHeight);
            if (Motor().Grounded()) highestStand = std::max(highestStand, feet.y);
        }
        EXPECT_LE(highestHead, GirderUnderside);
        EXPECT_LT(highestStand, 1.0f);
        EXPECT_EQ(boardCrashes, onABoard ? 1 : 0);
        Play(onABoard ? "expect alive == true" : "expect alive == false");
    }
}

// A gate over every lane, once a chunk.
class AtAGate : public TrackTest {
protected:
    AtAGate()
        : TrackTest(R"(    track: |
      ................
      ........G.......
      ................
)") {}
};

// Bounces taken from far before a gate to just past it, in every lane, at the lowest and the highest speed: the lens
// comes down to pass under the girder and goes back up without a jolt, as over a bounce in the open, and the runner's
// head stays as low in the picture as in such a bounce, clear of the score and the coins. Held level with the bouncing
// runner in the gate's volume, the lens dropped 4.7 units in a frame after one of 0.06, and 28 within 20 frames, and
// the runner's head rose to 0.95 of the picture's height, under the score; a head that passed just under the girder
// brought it down 6 units in a frame.
TEST_F(AtAGate, APogoSticksBounceIsFilmedWithoutAJoltAndClearOfTheHud) {
    // A bounce in the open comes to 2.3 a frame, by 1.5 more than the frame before, and its head to 0.81.
    constexpr float MostStep = 2.5f, MostSwing = 2.0f, HighestHead = 0.85f;
    const Camera& camera = *Camera::Main();
    StartRun();
    for (const float speedShare : {0.0f, 1.0f}) {
        Motor().AdjustSpeedTarget(speedShare);
        for (const int lane : {0, 1, -1}) {
            if (lane != 0) Motor().ChangeLane(lane);
            for (float before = 300.0f; before >= -40.0f; before -= 20.0f) {
                const std::string where =
                    fmt::format("at {:.0f} in lane {}, {} before the gate", Motor().ForwardSpeedTarget(), lane, before);
                const Vector3 feet = Motor().WorldPlacerPosition();
                const auto girder = TunnelController::GirderAhead(feet + Math::Forward * (before + 1.0f), 800.0f);
                ASSERT_TRUE(girder) << where;
                const float from = girder->Min().z - before;
                ASSERT_TRUE(driver.WaitUntil([&] { return Motor().WorldPlacerPosition().z >= from; }, 20)) << where;
                Raise("PogostickPickedUp");
                float last = camera.GetNode()->Position().y, step = 0.0f;
                for (int frame = 0; frame < 300 && !(frame > 30 && Motor().Grounded()); ++frame) {
                    driver.Step();
                    const float y = camera.GetNode()->Position().y;
                    const float swing = std::abs(std::exchange(step, y - std::exchange(last, y)) - step);
                    const Vector3 head = Motor().WorldPlacerPosition() + Math::Up * Motor().Config()->ColliderHeight;
                    const float seen = camera.WorldToViewportPoint(head).y;
                    if (std::abs(step) > MostStep || (frame > 0 && swing > MostSwing) || seen > HighestHead) {
                        ADD_FAILURE() << where << ", in frame " << frame << ": the lens's step " << step << ", by "
                                      << swing << " more than the frame before, and the head at " << seen;
                        break;
                    }
                }
                ASSERT_TRUE(driver.WaitUntil([] { return Motor().Grounded(); }, 5)) << where;
                driver.Wait(0.5);
            }
            if (lane != 0) Motor().ChangeLane(-lane);
            driver.Wait(0.5);
        }
    }
    EXPECT_EQ(State(), "Playing");
}

// An oncoming train in the middle lane, once a chunk.
class InTheWayOfAnOncomingTrain : public TrackTest {
protected:
    static constexpr float ChunkLength = 720.0f, TrainFront = 180.0f;

    InTheWayOfAnOncomingTrain()
        : TrackTest(R"(    track: |
      ................................
      ........MMMM....................
      ................................
)") {}
};

// Jetpacks taken in an outer lane as the train comes on, with a change into its lane early in the climb: the camera's
// step across changes by no more than 2.8 units from one frame to the next, as in every other move. Held beside the
// train for a frame and let go, it went on by 3.2 more than in the frame before.
TEST_F(InTheWayOfAnOncomingTrain, AJetpacksClimbPastItDoesNotLurchTheCamera) {
    constexpr float MostLurch = 2.81f;
    const Camera& camera = *Camera::Main();
    StartRun();
    for (const int lane : {-1, 1}) {
        for (float before = 300.0f; before >= 100.0f; before -= 10.0f) {
            for (const int changeAt : {5, 10, 15}) {
                const std::string where =
                    fmt::format("in lane {}, {} before the train, changing in frame {}", lane, before, changeAt);
                if (Motor().TargetLane() != lane) Motor().ChangeLane(lane - Motor().TargetLane());
                driver.Wait(0.6);
                const float z = Motor().WorldPlacerPosition().z;
                float from = std::floor(z / ChunkLength) * ChunkLength + TrainFront - before;
                while (from < z + 30.0f) from += ChunkLength;
                ASSERT_TRUE(driver.WaitUntil([&] { return Motor().WorldPlacerPosition().z >= from; }, 20)) << where;
                Raise("JetpackPickedUp");
                float last = camera.GetNode()->Position().x, step = 0.0f;
                for (int frame = 0; frame < 60; ++frame) {
                    if (frame == changeAt) Motor().ChangeLane(-lane);
                    driver.Step();
                    const float x = camera.GetNode()->Position().x;
                    const float lastStep = std::exchange(step, x - std::exchange(last, x));
                    if (std::abs(step - lastStep) > MostLurch) {
                        ADD_FAILURE() << where << ", in frame " << frame << ": a step across of " << step
                                      << " after one of " << lastStep;
                        break;
                    }
                }
                ASSERT_TRUE(driver.WaitUntil([] { return !Motor().IsFlying() && Motor().Grounded(); }, 20)) << where;
                ASSERT_EQ(State(), "Playing") << where;
            }
        }
    }
}

// Flights that end from before a tunnel's mouth to past it, and ones cut short while they still climb towards the wall
// over a mouth, at the lowest and the highest speed: none passes over the tunnel, whether its climb or its cruise
// reaches the roof, and each lands on the track short of the mouth, under the roof or past its end. Whoever goes in
// under the roof is filmed from under it: the camera rose onto the top and left the runner out of sight under it until
// it landed.
TEST_F(BeforeATunnel, AFlightsEndComesDownOnTheTrackNotOnTheTunnel) {
    struct Flight {
        float startBefore, endBefore;
    };
    std::vector<Flight> flights{{190.0f, 50.0f}, {120.0f, 20.0f}};
    for (const float endBefore : {400.0f, 250.0f, 150.0f, 60.0f, 0.0f, -100.0f, -300.0f}) {
        flights.push_back({800.0f, endBefore});
    }
    StartRun();
    float mouth = FirstMouth();
    for (const float speedShare : {0.0f, 1.0f}) {
        Motor().AdjustSpeedTarget(speedShare);
        for (const Flight& flight : flights) {
            const float speed = Motor().ForwardSpeedTarget();
            SCOPED_TRACE(
                fmt::format("at {:.0f}, from {} to {} before the mouth", speed, flight.startBefore, flight.endBefore));
            while (mouth - flight.startBefore < Motor().WorldPlacerPosition().z + 1.0f) mouth += ChunkLength;
            ASSERT_TRUE(
                driver.WaitUntil([&] { return Motor().WorldPlacerPosition().z >= mouth - flight.startBefore; }, 20));
            const float flightSpeed = 1.8f * speed;
            const float distance = mouth - flight.endBefore - Motor().WorldPlacerPosition().z;
            Motor().Fly(60.0f, distance / flightSpeed, flightSpeed, 0.7f);
            // Every chunk has its tunnel at its end: the open track is the stretch before each mouth.
            const auto isInATunnel = [&](Vector3 place) {
                return std::fmod(place.z - mouth + 2.0f * ChunkLength, ChunkLength) <= TunnelLength;
            };
            const float height = Motor().Config()->ColliderHeight;
            float highestStand = 0.0f;
            int framesFilmedFromTheTop = 0;
            bool flew = false, flewOverARoof = false;
            for (int frame = 0; frame < 600 && !(flew && !Motor().IsFlying() && Motor().Grounded()); ++frame) {
                driver.Step();
                flew = flew || Motor().IsFlying();
                const Vector3 feet = Motor().WorldPlacerPosition(), eye = Camera::Main()->GetNode()->Position();
                if (Motor().Grounded()) highestStand = std::max(highestStand, feet.y);
                const bool isUnderTheRoof = isInATunnel(feet) && feet.y + height <= RoofUnderside + 1.0f;
                if (isUnderTheRoof && isInATunnel(eye) && eye.y > RoofUnderside) ++framesFilmedFromTheTop;
                flewOverARoof = flewOverARoof || (Motor().IsFlying() && isInATunnel(feet) && feet.y > RoofUnderside);
            }
            const float along = std::fmod(Motor().WorldPlacerPosition().z - mouth + 2.0f * ChunkLength, ChunkLength);
            EXPECT_LT(highestStand, 1.0f);
            EXPECT_EQ(framesFilmedFromTheTop, 0);
            EXPECT_FALSE(flewOverARoof) << "landed " << along << " past the mouth";
            ASSERT_TRUE(Motor().Grounded());
            ASSERT_EQ(State(), "Playing");
        }
    }
}

// Tunnels as close together as the chunks put them, a mouth after 360 units of open track, with trains inside.
class BeforeATunnelsMouth : public TrackTest {
protected:
    explicit BeforeATunnelsMouth(std::string layout = R"(    tunnel: {from: 16, to: 32}
    track: |
      ...................TTTTTT.......
      ................................
      ......................BBBBBB....
)")
        : TrackTest(std::move(layout)) {}

    /// Where the roof of the next tunnel from there on begins; a landing's chunk may lie between two.
    static float NextMouth(float z) {
        const std::vector<RaycastHit> hits = Physics::RaycastAll({0.0f, 50.0f, z}, Math::Forward, 3000.0f);
        for (const RaycastHit& hit : hits) {
            if (hit.distance > 0.0f && hit.collider->GetNode()->Name() == "Ceiling") return hit.point.z;
        }
        return Math::Infinity;
    }

    static bool IsUnderARoof(Vector3 feet) {
        return Physics::Raycast(feet + Math::Up, Math::Up, 60.0f, Layers::Environment.Mask()).has_value();
    }

    /// The coins of the flight that are laid by now.
    static std::vector<Node*> FlightCoins() {
        std::vector<Node*> coins;
        for (const CoinPickup* coin : Scenes::FindAll<CoinPickup>()) {
            Node* node = coin->GetNode();
            if (node->Parent() && node->Parent()->GetComponent<EventDespawner>()) coins.push_back(node);
        }
        return coins;
    }

    /// What a coin there would be in: a solid, or a gate's girder, which has no body.
    static std::string SolidAround(Vector3 place) {
        constexpr float Radius = 3.0f;
        std::array<Ref<Collider>, 4> solids;
        if (Physics::OverlapSphere(place, Radius, solids, Layers::Environment.Mask(), QueryTriggers::Ignore) > 0) {
            return solids[0]->GetNode()->Name();
        }
        for (const auto& girder : TunnelController::GirdersAhead(place + Math::Back * Radius, 2.0f * Radius)) {
            if (girder.bounds.Min().y - Radius < place.y && place.y < girder.bounds.Max().y + Radius) return "a girder";
        }
        return {};
    }

    /// Steers the flight along its coins, as a player does: into the lane of the next one, timed so as to pass the
    /// coin half-way between the lanes at the middle of the change.
    static void Steer(const std::vector<Node*>& coins) {
        const Vector3 feet = Motor().WorldPlacerPosition();
        const Node* next = nullptr;
        for (const Node* coin : coins) {
            const bool isAhead = coin->ActiveInHierarchy() && coin->Position().z > feet.z;
            if (isAhead && (!next || coin->Position().z < next->Position().z)) next = coin;
        }
        const float laneX = static_cast<float>(Motor().TargetLane()) * WorldConstants::CellWidth;
        if (!next || std::abs(next->Position().x - laneX) < 1.0f) return;
        const float lead = Motor().Velocity.z * Motor().Abilities()->LaneChangeDuration() * 0.45f;
        if (next->Position().z - feet.z <= lead) Motor().ChangeLane(next->Position().x > laneX ? 1 : -1);
    }

    /// Takes a jetpack that far before a mouth, or inside when negative, at each speed, and steers along its coins:
    /// every one is taken and none is in anything, and the flight goes in under the roof.
    void FlyFromBeforeMouths(std::initializer_list<float> distances) {
        StartRun();
        Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
        const int& taken = Count("CoinPickedUp");
        float mouth = 0.0f;
        Motor().OnWorldRepositioned.AddListener(&scope, [&](float amount) { mouth -= amount; });
        for (const float speed : {90.0f, 130.0f, 170.0f}) {
            const CharacterMotorAbilities& abilities = *Motor().Abilities();
            const float share = (speed - abilities.MinSpeed()) / (abilities.MaxSpeed() - abilities.MinSpeed());
            Motor().AdjustSpeedTarget(share -
                                      Motor().ElapsedRunTime() / Motor().Config()->TargetSpeedAccelerationDuration);
            for (const float before : distances) {
                SCOPED_TRACE(fmt::format("taken {} before the mouth at {}", before, speed));
                ASSERT_TRUE(driver.WaitUntil([] { return !Motor().IsFlying() && Motor().Grounded(); }, 20));
                while (Motor().TargetLane() != 0) Motor().ChangeLane(-Motor().TargetLane());
                mouth = NextMouth(Motor().WorldPlacerPosition().z + before + 1.0f);
                ASSERT_TRUE(driver.WaitUntil([&] { return Motor().WorldPlacerPosition().z >= mouth - before; }, 20));
                Raise("JetpackPickedUp");
                ASSERT_TRUE(driver.WaitUntil([] { return Motor().IsFlying(); }, 1));
                const int takenBefore = taken;
                std::set<Node*> missed;
                std::map<Node*, float> checked;  ///< Where each was laid: a coin taken goes back to its pool and comes
                                                 ///< again.
                bool flewUnderARoof = false;
                for (int frame = 0; frame < 60 * 20 && Motor().IsFlying(); ++frame) {
                    const std::vector<Node*> coins = FlightCoins();
                    const float feet = Motor().WorldPlacerPosition().z;
                    for (Node* coin : coins) {
                        const Vector3 place = coin->Position();
                        if (place.z < feet - 10.0f) missed.insert(coin);
                        const auto laid = checked.find(coin);
                        if (laid != checked.end() && std::abs(laid->second - place.z) < 1.0f) continue;
                        checked[coin] = place.z;
                        const std::string solid = SolidAround(place);
                        EXPECT_EQ(solid, "") << "a coin at " << place.y << ", " << place.z - mouth << " past the mouth";
                    }
                    Steer(coins);
                    driver.Step();
                    flewUnderARoof = flewUnderARoof || IsUnderARoof(Motor().WorldPlacerPosition());
                }
                EXPECT_FALSE(Motor().IsFlying());
                EXPECT_TRUE(flewUnderARoof);
                EXPECT_EQ(missed.size(), 0u);
                EXPECT_GT(taken - takenBefore, 50);
            }
        }
    }
};

// From the open, where the flight reaches its height and comes down again to go in under the roof, through where the
// climb would meet the roof and holds the runner under it to its end, to inside. In play a power-up lies at least 214
// before a mouth; a pogo stick's landing may put one under the roof, and then the climb past its end may be the first.
TEST_F(BeforeATunnelsMouth, AJetpacksCoinsLieWhereItsFlightGoes) {
    FlyFromBeforeMouths({340.0f, 300.0f, 250.0f, 225.0f, 150.0f, 60.0f, 10.0f, -100.0f, -300.0f});
}

// A gate just past a tunnel's end, where the climb after the roof rises before the girder or passes under it.
class PastATunnelsEnd : public BeforeATunnelsMouth {
protected:
    PastATunnelsEnd()
        : BeforeATunnelsMouth(R"(    tunnel: {from: 8, to: 16}
    track: |
      ................................
      ..................G.............
      ................................
)") {}
};

TEST_F(PastATunnelsEnd, AJetpacksCoinsLieWhereItsFlightGoes) { FlyFromBeforeMouths({150.0f, 60.0f, -60.0f}); }

// The driver's autoplay plays on until what the state says holds, such as how far before a mouth the runner is.
TEST_F(BeforeATunnelsMouth, AutoplayGoesOnUntilTheStateHolds) {
    StartRun();
    Play("autoplay-until roofAhead <= 150 30\nexpect roofAhead >= 140\nautoplay-until roofAhead == 0 5");
    EXPECT_TRUE(IsUnderARoof(Motor().WorldPlacerPosition()));
}

class BesideTrains : public TrackTest {
protected:
    BesideTrains()
        : TrackTest(R"(    track: |
      TTTTTTTTTTTTTTT.
      ................
      TTTTTTTTTTTTTTT.
)") {}

    static bool IsShown() {
        const CharacterGraphics& model = *Look().ModelGraphics();
        const bool isWhole =
            model.GetNode()->Parent() == Look().GetNode() && model.GetNode()->LocalScale() == Math::One;
        return isWhole && std::ranges::all_of(model.GetComponentsInChildren<SkinnedMeshRenderer>(),
                                              [](const SkinnedMeshRenderer* renderer) { return renderer->Enabled(); });
    }
};

// Beside the middle of a train a zap is turned back and the rider stumbles in sight, as on foot. Beside its rear end,
// which it clears within its own length, it goes through, and the camera waits beside the train rather than passing
// over it just above its roof. Held against the side until it is past the end, the zap takes the rest of its way at its
// own pace, not in one leap, which keeps the rider in its glow a frame longer.
TEST_F(BesideTrains, AZapIntoATrainsLaneIsTurnedBackInSightUnlessItClearsTheTrain) {
    for (const std::string board : {"volt", "prism", "blip"}) {
        for (const int side : {-1, 1}) {
            for (const float trainLeft : {60.0f, 6.0f}) {
                SCOPED_TRACE(fmt::format("{} to {} with {} of train left", board, side, trainLeft));
                if (State() == "Playing") QuitRun();
                SelectBoard(board);
                StartRun();
                Raise("ActivateHoverboard");
                ASSERT_TRUE(driver.WaitUntil([&] {
                    return Motor().WorldPlacerPosition().z > 150.0f && IsAlongside(side, trainLeft - 3.0f) &&
                           !IsAlongside(side, trainLeft);
                }));
                const int& stumbles = Count("CharacterStumble");
                driver.Swipe({static_cast<float>(side), 0.0f});
                float farthest = 0.0f;
                int hiddenFrames = 0, framesOverATrain = 0;
                for (int frame = 0; frame < 40; ++frame) {
                    driver.Step();
                    farthest = std::max(farthest, Motor().WorldPlacerPosition().x * static_cast<float>(side));
                    if (!IsShown()) ++hiddenFrames;
                    const Vector3 eye = Camera::Main()->GetNode()->Position();
                    if (Physics::Raycast(eye, Math::Down, 10.0f, Layers::Environment.Mask())) ++framesOverATrain;
                }
                const bool goesThrough = trainLeft < 10.0f;
                EXPECT_EQ(stumbles, goesThrough ? 0 : 1);
                if (!goesThrough) EXPECT_LT(farthest, 10.0f - Motor().CapsuleRadius());
                EXPECT_NEAR(Motor().WorldPlacerPosition().x, goesThrough ? 20.0f * static_cast<float>(side) : 0.0f,
                            0.01f);
                EXPECT_LE(hiddenFrames, goesThrough ? 9 : 3);
                EXPECT_EQ(framesOverATrain, 0);
            }
        }
    }
}

class UnderBarriers : public TrackTest {
protected:
    UnderBarriers()
        : TrackTest(R"(    track: |
      ................
      ..........R.....
      ................
)") {}
};

// A roll from the track, and one that a dive out of a jump ends in, where the runner landed before the guard dived.
TEST_F(UnderBarriers, TheGuardRollsUnderABarrierAfterTheRunner) {
    const auto& pursuers = *Scenes::FindFirst<GuardAndDogBehaviour>();
    const Animator& guard = *pursuers.GuardAndDogGraphics()->GuardTransform()->GetComponent<Animator>();
    struct Case {
        float ahead;
        const char* moves;
    };
    for (const auto& [ahead, moves] : {Case{30.0f, "swipe down"}, Case{60.0f, "swipe up\nwait 0.15\nswipe down"}}) {
        SCOPED_TRACE(moves);
        if (State() == "Playing") QuitRun();
        StartRun();
        std::optional<RaycastHit> bar;
        ASSERT_TRUE(driver.WaitUntil([&] {
            bar = Physics::Raycast(Motor().WorldBodyCenterPosition() + Math::Up * 5.0f, Math::Forward, ahead,
                                   Layers::Environment.Mask());
            return bar.has_value();
        }));
        Play(std::string(moves) + "\nexpect chased == true");
        ASSERT_TRUE(driver.WaitUntil([&] { return pursuers.GetNode()->Position().z > bar->point.z; }, 3));
        const bool isRolling = guard.GetCurrentStateInfo().IsName("Roll") || guard.GetNextStateInfo().IsName("Roll");
        EXPECT_TRUE(isRolling);
        Play("expect alive == true\nwait 1");
        EXPECT_TRUE(guard.GetCurrentStateInfo().IsName("Run"));
    }
}

// A dive late in a jump whose roll would end as the runner reaches the barrier, at a range of places before it: the
// roll goes on until the runner is past, and is drawn so, and the guard's likewise, where both stood up under the
// board.
TEST_F(UnderBarriers, ARollThatWouldEndUnderTheBarrierIsDrawnAndCopiedUntilPastIt) {
    const auto& pursuers = *Scenes::FindFirst<GuardAndDogBehaviour>();
    const Animator& guard = *pursuers.GuardAndDogGraphics()->GuardTransform()->GetComponent<Animator>();
    const auto isRolling = [](const Animator& animator) {
        return animator.GetCurrentStateInfo().IsName("Roll") || animator.GetNextStateInfo().IsName("Roll");
    };
    Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
    StartRun();
    int held = 0;
    Motor().Events()->OnRollHeld.AddListener(&scope, [&] { ++held; });
    for (float ahead = 86.0f; ahead <= 98.0f; ahead += 1.5f) {
        SCOPED_TRACE(fmt::format("jumping {} before the barrier", ahead));
        std::optional<RaycastHit> bar;
        ASSERT_TRUE(driver.WaitUntil([&] {
            bar = Physics::Raycast(Motor().WorldBodyCenterPosition() + Math::Up * 5.0f, Math::Forward, ahead,
                                   Layers::Environment.Mask());
            return bar.has_value();
        }));
        const float front = bar->point.z;
        Motor().Jump();
        driver.Wait(22.0 / 60.0);
        Motor().Dive();
        const Animator& runner = *Look().ModelGraphics()->Animator();
        int runnerStanding = 0, guardStanding = 0;
        ASSERT_TRUE(driver.WaitUntil(
            [&] {
                const auto isUnder = [&](float z) { return z > front - 3.0f && z < front + 5.0f; };
                runnerStanding += isUnder(Motor().WorldPlacerPosition().z) && !isRolling(runner);
                guardStanding += isUnder(pursuers.GetNode()->Position().z) && !isRolling(guard);
                return pursuers.GetNode()->Position().z > front + 10.0f;
            },
            3));
        EXPECT_EQ(runnerStanding, 0);
        EXPECT_EQ(guardStanding, 0);
        ASSERT_EQ(State(), "Playing");
    }
    EXPECT_GT(held, 0);
}

// A dive late in a jump, on open track and at a range of places before the barrier: the guard's roll, which comes
// later than the runner's, is one roll, and he is up again no later than where the runner stood up; the dog, which
// runs under the board, runs on without a hitch. Made to last to there, the guard's clip began again from the start:
// on open track he rolled a second time, and past the barrier he rolled on for as far again.
TEST_F(UnderBarriers, TheGuardRollsOnceAndIsUpNoLaterThanTheRunner) {
    const auto& pursuers = *Scenes::FindFirst<GuardAndDogBehaviour>();
    const Animator& guard = *pursuers.GuardAndDogGraphics()->GuardTransform()->GetComponent<Animator>();
    const Animator& dog = *pursuers.GuardAndDogGraphics()->DogTransform()->GetComponent<Animator>();
    Motor().Config()->TargetSpeedAccelerationDuration = 1e6f;
    StartRun();
    std::optional<float> stoodUp;
    Motor().Events()->OnRollFinished.AddListener(&scope, [&] { stoodUp = Motor().WorldPlacerPosition().z; });
    const auto barAhead = [](float ahead) {
        return Physics::Raycast(Motor().WorldBodyCenterPosition() + Math::Up * 5.0f, Math::Forward, ahead,
                                Layers::Environment.Mask());
    };
    for (const float ahead : {0.0f, 86.0f, 89.0f, 92.0f, 95.0f, 98.0f}) {
        SCOPED_TRACE(ahead > 0.0f ? fmt::format("jumping {} before the barrier", ahead) : "on open track");
        ASSERT_TRUE(
            driver.WaitUntil([&] { return barAhead(ahead > 0.0f ? ahead : 250.0f).has_value() == ahead > 0.0f; }));
        stoodUp.reset();
        Motor().Jump();
        driver.Wait(22.0 / 60.0);
        Motor().Dive();
        int startsOver = 0, dogHitches = 0;
        bool wasRolling = false, wasStanding = false;
        float lastTime = 0.0f, standsAt = 0.0f;
        AnimatorStateInfo dogWas = dog.GetCurrentStateInfo();
        ASSERT_TRUE(driver.WaitUntil(
            [&] {
                const AnimatorStateInfo dogNow = dog.GetCurrentStateInfo();
                dogHitches +=
                    dogNow.shortNameHash == dogWas.shortNameHash && dogNow.normalizedTime < dogWas.normalizedTime;
                dogWas = dogNow;
                const AnimatorStateInfo now = guard.GetCurrentStateInfo();
                const bool isRolling = now.IsName("Roll");
                const bool isStanding =
                    wasRolling && (!isRolling || now.normalizedTime >= 0.8f || guard.GetNextStateInfo().IsName("Run"));
                if (isRolling && wasRolling && now.normalizedTime < 0.25f && lastTime >= 0.5f) ++startsOver;
                if (isStanding && !wasStanding) standsAt = pursuers.GetNode()->Position().z;
                wasRolling = wasRolling || isRolling;
                wasStanding = isStanding;
                lastTime = isRolling ? now.normalizedTime : 0.0f;
                return stoodUp && pursuers.GetNode()->Position().z > *stoodUp + 60.0f;
            },
            4));
        EXPECT_EQ(startsOver, 0);
        EXPECT_LE(standsAt, *stoodUp + 5.0f);
        EXPECT_EQ(dogHitches, 0);
        ASSERT_EQ(State(), "Playing");
    }
}

using NearCorners = RunTest;

// A zap into the near corner of a train just ahead bounces the rider back to the lane it left with one stumble, on
// every zap board as on foot, at any speed of a run: a zap gets there before it could be reversed, and it went on
// across the train's front, where the run ended or the board crashed as soon as it was over.
TEST_F(NearCorners, AZapIntoATrainsNearCornerBouncesTheRiderBackAsOnFoot) {
    const int& revives = Count("PlayerAutoRevive");
    const int& caught = Count("CharacterCaught");
    const CharacterMotorConfig& config = *Motor().Config();
    for (const std::string board : {"", "volt", "prism", "blip"}) {
        for (const float speed : {90.0f, 130.0f, 170.0f}) {
            bool isReady = false;
            for (float ahead = 4.0f; ahead <= 8.0f; ahead += 0.25f) {
                if (!isReady) {
                    if (State() == "Playing") QuitRun();
                    if (!board.empty()) SelectBoard(board);
                    StartRun();
                    if (!board.empty()) {
                        Raise("ActivateHoverboard");
                        const float onFoot = config.LaneChangeDuration;
                        ASSERT_TRUE(
                            driver.WaitUntil([&] { return Motor().Abilities()->LaneChangeDuration() < onFoot; }));
                    }
                    const float ratio =
                        (speed - config.InitialTargetSpeed) / (config.FinalTargetSpeed - config.InitialTargetSpeed);
                    Motor().AdjustSpeedTarget(ratio -
                                              Motor().ElapsedRunTime() / config.TargetSpeedAccelerationDuration);
                    driver.Step(30);
                }
                SCOPED_TRACE(fmt::format("{} at {} with the train {} ahead", board.empty() ? "on foot" : board,
                                         Motor().ForwardSpeedTarget(), ahead));
                Stumble().ResetStumbleState();
                const int revivesBefore = revives, caughtBefore = caught;
                Node* train = PlaceObstacle(ahead);
                train->SetPosition(train->Position() + Math::Right * 20.0f);
                const int& stumbles = Count("CharacterStumble");
                Motor().ChangeLane(1);
                driver.Step(40);
                train->SetActive(false);
                EXPECT_EQ(stumbles, 1);
                EXPECT_NEAR(Motor().WorldPlacerPosition().x, 0.0f, 0.01f);
                EXPECT_EQ(revives, revivesBefore);
                EXPECT_EQ(caught, caughtBefore);
                isReady = State() == "Playing" && std::abs(Motor().WorldPlacerPosition().x) < 0.01f &&
                          revives == revivesBefore;
                if (isReady) driver.Step(30);
            }
        }
    }
}

class BeforeAnOncomingTrain : public TrackTest {
protected:
    // The runner crashes into the barrier, and the train in its lane drives on at it.
    BeforeAnOncomingTrain()
        : TrackTest(R"(    track: |
      ................
      ......J...MMMM..
      ................
)") {}
};

// The train is drawn driving on while its box stands still: the camera that films the crash, lower than its roof, kept
// to the box and was left inside the train as it drove through.
TEST_F(BeforeAnOncomingTrain, TheCameraRisesOutOfTheWayOfTheTrainAsItIsDrawn) {
    StartRun();
    ASSERT_TRUE(driver.WaitUntil([] { return State() == "Dead"; }, 10));
    float last = Camera::Main()->GetNode()->Position().y;
    int over = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        driver.Step();
        const Vector3 lens = Camera::Main()->GetNode()->Position();
        for (const MovingTrain* train : MovingTrain::Showing()) {
            std::optional<Bounds> drawn = train->DrawnBounds();
            ASSERT_TRUE(drawn);
            const bool isUnder = drawn->Min().z <= lens.z && lens.z <= drawn->Max().z;
            drawn->Expand(2.0f);
            ASSERT_FALSE(drawn->Contains(lens)) << "frame " << frame << ": the lens at " << lens.y << " in the train";
            if (!isUnder) continue;
            // Over it without a jolt.
            EXPECT_GE(lens.y, last - 0.1f) << "frame " << frame;
            ++over;
        }
        last = lens.y;
    }
    EXPECT_GT(over, 100);
}

// The board crashes at the barrier and clears the train ahead, drawn far ahead of its box. From that frame on it is
// neither listed nor heard, and the camera rises over nothing where it was drawn when it went.
TEST_F(BeforeAnOncomingTrain, WhatABoardsCrashClearsLeavesTheCameraAndTheSoundAtOnce) {
    StartRun();
    const std::vector<MovingTrain*> trains = Scenes::FindAll<MovingTrain>();
    Raise("ActivateHoverboard");
    const int& crashes = Count("PlayerAutoRevive");
    ASSERT_TRUE(driver.WaitUntil([&] { return crashes > 0; }, 10));
    std::vector<const MovingTrain*> cleared;
    for (const MovingTrain* train : trains) {
        if (!train->GetNode()->ActiveInHierarchy()) cleared.push_back(train);
    }
    ASSERT_FALSE(cleared.empty());
    const float barrier = Motor().WorldPlacerPosition().z;
    const auto* camera = Scenes::FindFirst<CameraController>();
    int listed = 0, heard = 0;
    float highest = 0.0f;
    // On through where it was drawn, up to the next chunk's barrier.
    while (Motor().WorldPlacerPosition().z < barrier + 300.0f) {
        driver.Step();
        for (const MovingTrain* train : cleared) {
            listed += static_cast<int>(std::ranges::count(MovingTrain::Showing(), train));
            heard +=
                static_cast<int>(std::ranges::count_if(Scenes::FindAll<AudioSource>(), [&](const AudioSource* source) {
                    return source->IsPlaying() && source->GetNode()->Position() == train->GetNode()->Position();
                }));
        }
        highest = std::max(highest, camera->Lift());
    }
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(heard, 0);
    EXPECT_LT(highest, 0.5f);
}

}  // namespace
}  // namespace Quarn::Corvane
