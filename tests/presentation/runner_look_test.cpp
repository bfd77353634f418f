/*
 * Raises the runner's motor, stumble and run-channel events by hand, lets frames pass, and checks
 * what would be seen: the clip that plays, the board's mesh, the model's turn, the wake and the
 * sneakers. The fixture spawns the runner, waits for its board to load and carries it through the
 * start of a run, so each test begins running. Simulated time passes only through the step
 * helpers, so a check with no step before it sees what the event itself changed.
 */
#include "app/app_managers.h"
#include "assets/hoverboard_loader.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "meta/economy/items/boards_manager.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/menu/board_controller.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/boards/hoverboard.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

using Horizontal = HorizontalImpactType;
using Vertical = VerticalImpactType;

/// The shipped runner, standing still. The tests raise its motor's events themselves.
class RunnerLook : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Without the calls that count moves for the missions.
        runner = Spawn(R"(
base: runner/runner
CharacterMotorEvents: {onJumpStarted: [], onRollStarted: [], onLand: [], onLaneChangeStarted: []}
CharacterStumble: {onStumble: []}
)");
        look = runner->GetComponent<CharacterGraphicsController>();
        moves = runner->GetComponent<CharacterMotorEvents>();
        stumble = runner->GetComponent<CharacterStumble>();
        look->ReloadCharacter();
        // A failure here leaves SetUp at once, and gtest then skips the test body, so no test goes
        // on without a loaded board.
        ASSERT_TRUE(StepUntil([&] { return look->PropsController()->CurrentHoverboard() != nullptr; }));
        Step(2);
        look->PrepareForRun(BoardRidden("Easy"));
        // OnStartRunTransition both starts the transition and returns its length, which is waited
        // out before the run is marked as in play.
        StepSeconds(look->OnStartRunTransition());
        Resources::Load<BoolVariable>("channels/run#IsInPlayState")->SetValue(true);
    }

    // The name picks the riding style and with it the clip the tests expect: "Easy" shows
    // board_ride, "Low" shows board_low.
    static std::shared_ptr<Hoverboard> BoardRidden(const std::string& riding) {
        return std::make_shared<Hoverboard>(Resources::Load<HoverboardAnimationData>("boards/riding#" + riding));
    }

    static void Raise(const std::string& channel) { Resources::Load<EventChannel>("channels/run#" + channel)->Raise(); }

    /// The clip that is seen after that time: the one of the highest layer that shows.
    std::string ClipAfter(float seconds) {
        StepSeconds(seconds);
        const Animator& animator = *look->ModelGraphics()->Animator();
        std::vector<AnimatorClipInfo> clips;
        // Goes from the top layer down and stops at the first that yields a clip. With weights 1,
        // 0.3 and 1 and nothing playing on layer 2, layer 2 adds no clip, layer 1 is too faint,
        // and layer 0 answers.
        for (int layer = animator.LayerCount() - 1; clips.empty() && layer >= 0; --layer) {
            if (animator.GetLayerWeight(layer) > 0.5f) animator.GetCurrentClipInfo(layer, clips);
        }
        // Throws when no layer shows a clip, which fails the test instead of reading an empty
        // list.
        return clips.at(0).clip->Name();
    }

    /// Null while none shows.
    const Mesh* Deck() const {
        const auto* deck = runner->FindDescendant("AttachBoard")->GetComponentInChildren<MeshRenderer>();
        return deck ? deck->SharedMesh() : nullptr;
    }

    // Compared with Deck() by address, so the tests count on a second load of the same path giving
    // the same mesh.
    static const Mesh* DeckOf(const std::string& board) {
        return Resources::Load<Mesh>("models/boards/" + board + "_default#Board");
    }

    Node* runner = nullptr;
    CharacterGraphicsController* look = nullptr;
    CharacterMotorEvents* moves = nullptr;
    CharacterStumble* stumble = nullptr;
};

TEST_F(RunnerLook, JumpsFallsAndLandsWithoutAMoveFiringLate) {
    EXPECT_EQ(ClipAfter(0.0f), "run");
    moves->OnJumpStarted.Raise({});
    EXPECT_TRUE(ClipAfter(0.2f).starts_with("jump"));
    // Set in mid-jump. If it stayed pending it would show as a lane change once the runner is
    // down; the checks after the landing expect land and then run.
    look->ModelGraphics()->Animator()->SetTrigger("LaneChangeLeft");
    moves->OnFallStarted.Raise();
    EXPECT_EQ(ClipAfter(0.7f), "fall");
    moves->OnLand.Raise();
    EXPECT_EQ(ClipAfter(0.1f), "land");
    EXPECT_EQ(ClipAfter(0.2f), "run");
}

TEST_F(RunnerLook, ARollEndsHoweverItIsCutShort) {
    // No power is switched off between passes, so the last one runs with all three enabled.
    for (const char* power : {"MagnetEnabled", "SneakersEnabled", "HoverboardEnabled"}) {
        Raise(power);
        // With 0 the jump comes before a single frame of the roll has run; the larger counts cut
        // it at later points.
        for (const int framesUntilJump : {0, 1, 15, 35, 60}) {
            SCOPED_TRACE(fmt::format("{} {}", power, framesUntilJump));
            moves->OnRollStarted.Raise();
            Step(framesUntilJump);
            moves->OnJumpStarted.Raise({});
            StepSeconds(0.8f);
            EXPECT_FALSE(look->IsRolling());

            // No roll event is raised this time: landing out of a dive has to start the roll by
            // itself.
            moves->OnDiveStarted.Raise();
            moves->OnLand.Raise();
            EXPECT_TRUE(ClipAfter(0.3f).ends_with("roll"));
            EXPECT_TRUE(look->IsRolling());
            // This roll is left to run out, so the next pass starts without one.
            ASSERT_TRUE(StepUntil([&] { return !look->IsRolling(); }));
        }
    }
}

TEST_F(RunnerLook, ACrashShowsWhereItHitAndAReviveRunsOn) {
    struct Case {
        Horizontal horizontal;
        Vertical vertical;
        const char* stumbleClip;
        bool isDizzy;
        const char* deathClip;
    };
    const Case cases[] = {{Horizontal::Frontal, Vertical::Center, "stumble", false, "death_bounce"},
                          {Horizontal::Frontal, Vertical::Legs, "stumble", true, "death_trip"},
                          {Horizontal::CornerLeft, Vertical::Center, "stumble_left", true, "death_spin"},
                          {Horizontal::Right, Vertical::Center, "stumble_right", true, "death_spin"}};
    // Makes the clip after a revive run_sneakers instead of run, which shows that the power
    // outlasts the crash.
    Raise("SneakersEnabled");
    for (const Case& hit : cases) {
        const DeathCause cause(DeathCauseType::Wall, nullptr, hit.horizontal, hit.vertical, nullptr,
                               Resources::Load<DeathAnimationSet>("characters/deaths#Scold"));
        stumble->OnStumble.Raise(cause);
        EXPECT_EQ(ClipAfter(0.2f), hit.stumbleClip);
        EXPECT_EQ(runner->FindDescendant("Orbit") != nullptr, hit.isDizzy);

        stumble->OnKilled.Raise(cause);
        EXPECT_EQ(ClipAfter(0.3f), hit.deathClip);
        // 1.3 seconds after the kill the death clip has given way to the one that belongs to the
        // "Scold" set.
        EXPECT_EQ(ClipAfter(1.0f), "caught_scold");

        Raise("PlayerRevived");
        EXPECT_EQ(stumble->CurrentState(), CharacterStumble::State::Reviving);
        EXPECT_EQ(ClipAfter(0.2f), "roll");
        EXPECT_EQ(ClipAfter(0.8f), "run_sneakers");
    }
}

TEST_F(RunnerLook, AFlightPutsTheBoardAwayAndBringsItBackOnlyDuringARun) {
    Raise("HoverboardEnabled");
    // The order matters: the pass in play brings the board back, and the second pass needs it at
    // its start.
    for (const bool isInPlay : {true, false}) {
        EXPECT_EQ(ClipAfter(0.8f), "board_ride");
        moves->OnFlightStarted.Raise();
        EXPECT_EQ(ClipAfter(0.5f), "flight");
        EXPECT_EQ(Deck(), nullptr);

        // Set before the flight finishes, because the finish decides by this flag whether the
        // board returns; Deck() is read with no frame between.
        Resources::Load<BoolVariable>("channels/run#IsInPlayState")->SetValue(isInPlay);
        moves->OnFlightFinished.Raise();
        EXPECT_EQ(Deck(), isInPlay ? DeckOf("default") : nullptr);
    }
}

TEST_F(RunnerLook, ARandomBoardTakesTheMainBoardsPlaceForAWhile) {
    HoverboardLoader limbo("limbo", BoardPurpose::Run, {});
    limbo.Load();
    ASSERT_TRUE(StepUntil([&] { return limbo.BoardController() != nullptr; }));

    Raise("HoverboardEnabled");
    look->ShowRandomHoverboard(BoardRidden("Low"), limbo);
    EXPECT_EQ(ClipAfter(0.8f), "board_low");
    EXPECT_EQ(Deck(), DeckOf("limbo"));

    // The first of these events ends the random board and gives the main one back; it takes a
    // second to end the ride.
    Raise("HoverboardDisabled");
    EXPECT_EQ(ClipAfter(0.8f), "board_ride");
    EXPECT_EQ(Deck(), DeckOf("default"));

    Raise("HoverboardDisabled");
    EXPECT_EQ(ClipAfter(0.5f), "run");
    EXPECT_EQ(Deck(), nullptr);
}

TEST_F(RunnerLook, TurnsIntoALaneChangeAndBackEvenWithoutAnySpeed) {
    const Node& model = *look->ModelGraphics()->GetNode();
    moves->OnLaneChangeStarted.Raise(1);
    StepSeconds(0.1f);
    // A forward x above 0.5 is a turn of more than 30 degrees; 0.4 seconds after the start the
    // model must face along the track again.
    EXPECT_GT(model.TransformDirection(Math::Forward).x, 0.5f);
    StepSeconds(0.3f);
    EXPECT_NEAR(model.TransformDirection(Math::Forward).x, 0.0f, 0.001f);
}

TEST_F(RunnerLook, AWorldShiftLeavesNoWakeAlongTheTrack) {
    Raise("HoverboardEnabled");
    for (int frame = 0; frame < 10; ++frame) {
        // The wake needs movement to gain points: ten frames of 3 units each. The assertion below
        // makes sure there is a wake to clear.
        runner->SetPosition(runner->Position() + Vector3(0, 0, 3));
        Step();
    }
    auto* wake = runner->GetComponentInChildren<TrailRenderer>();
    ASSERT_GT(wake->PointCount(), 3);
    runner->GetComponent<CharacterMotor>()->WorldReposition(5000.0f);
    EXPECT_EQ(wake->PointCount(), 0);
}

TEST_F(RunnerLook, ChangingAnotherBoardsUpgradeKeepsTheSelectedOne) {
    // "melon" is not the selected board; the half second leaves time for a wrong swap to show.
    AppManagers::Boards().OnBoardUpgradeStateChanged.Raise(AppManagers::Boards().GetBoard("melon"));
    StepSeconds(0.5f);
    Raise("HoverboardEnabled");
    EXPECT_EQ(Deck(), DeckOf("default"));
}

TEST_F(RunnerLook, TheSneakersShowUntilEveryOwnerHasLeft) {
    CharacterPropsController& props = *look->PropsController();
    // One owner added twice counts twice: the first removal leaves the sneakers shown, the second
    // hides them.
    props.AddSneakerOwner(this);
    props.AddSneakerOwner(this);
    for (const bool isShown : {true, false}) {
        props.RemoveSneakerOwner(this);
        EXPECT_EQ(runner->FindDescendant("Sneakers")->ActiveSelf(), isShown);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
