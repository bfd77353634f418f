/*
 * Feeds touches and keys into Input, steps frames and checks which gestures come out and what the
 * runner does with them. A listener on QuarnInput gathers the gestures in order in seen, so a test
 * can tell a gesture that was never recognised from one that the run ignored. Variables such as
 * RunPaused are set by hand to close the way from one to the other.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "foundation/events/variables.h"
#include "runner/character/input/quarn_input.h"
#include "runner/character/test_run.h"

namespace Quarn::Corvane {
namespace {

using enum GestureInputType;
using testing::ElementsAre;

class Gestures : public CharacterTest {
protected:
    Gestures() {
        QuarnInput::Instance()->OnGestureInput.AddListener(
            &scope, [this](GestureInputType gesture) { seen.push_back(gesture); });
        // The listener is already attached in this half second, so a stray gesture would show up
        // in seen.
        StepSeconds(0.5f);
    }

    std::vector<GestureInputType> seen;
};

TEST_F(Gestures, ASwipeMovesTheRunnerInTheFrameInWhichItIsRecognised) {
    Input::FeedTouch(0, TouchPhase::Began, {200.0f, 400.0f});
    Step();
    Input::FeedTouch(0, TouchPhase::Moved, {220.0f, 400.0f});
    Step();
    // A move of 20 units is still too short to be a swipe; the 60 reached next is enough, and the
    // runner moves in that same step.
    EXPECT_EQ(Position().x, 0.0f);
    Input::FeedTouch(0, TouchPhase::Moved, {260.0f, 400.0f});
    Step();
    EXPECT_GT(Position().x, 1.0f);

    // The same finger goes on 400 units upwards, but a touch gives only one gesture, so Up does
    // not follow Right.
    Input::FeedTouch(0, TouchPhase::Moved, {260.0f, 800.0f});
    Input::FeedTouch(0, TouchPhase::Ended, {260.0f, 800.0f});
    Step(2);
    EXPECT_THAT(seen, ElementsAre(Right));

    Input::FeedKey(Key::Up, true);
    Step();
    EXPECT_GT(Position().y, 1.0f);
}

// A key cannot tell a screen over the run from the run, so it steers only while nothing is in front of the run.
TEST_F(Gestures, KeysSteerOnlyWhileTheRunIsInFront) {
    for (const auto& [variable, value] : {std::pair("IsAlive", false), {"RunPaused", true}, {"IsInPlayState", false}}) {
        BoolVariable& state = *Ref(Resources::Load<BoolVariable>(std::string("channels/run#") + variable));
        const bool before = state.Value();
        state.SetValue(value);
        Input::FeedKey(Key::Left, true);
        Input::FeedKey(Key::Left, false);
        Step(2);
        EXPECT_THAT(seen, ElementsAre()) << variable;
        // Restored so that each variable is tested alone, and so that the key after the loop meets
        // an open run. That key must be the only gesture: the blocked ones are dropped, not kept
        // for later.
        state.SetValue(before);
    }
    Input::FeedKey(Key::Left, true);
    Step();
    EXPECT_THAT(seen, ElementsAre(Left));
}

TEST_F(Gestures, TheLongerAxisWinsAndATieIsVertical) {
    // -80 against 70 is horizontal and gives Left; 80 against 80 is a tie and goes by the sign of
    // y, Up and then Down.
    for (const Vector2& move : {Vector2(-80, 70), Vector2(80, 80), Vector2(80, -80)}) Swipe(move);
    EXPECT_THAT(seen, ElementsAre(Left, Up, Down));
}

TEST_F(Gestures, EverySecondQuickTapIsADoubleTap) {
    const int& doubleTaps = Count("DoubleTap");
    for (int tap = 0; tap < 4; ++tap) {
        Swipe({10.0f, 0.0f});
        Step(10);
    }
    // Each tap gives a SingleTap at once, and the second and fourth add a DoubleTap. The third
    // starts a new pair, or there would be three.
    EXPECT_THAT(seen, ElementsAre(SingleTap, DelayedSingleTap, SingleTap, DoubleTap, SingleTap, SingleTap, DoubleTap));
    EXPECT_EQ(doubleTaps, 2);

    motor.Fly(60.0f, 5.0f, 100.0f, 1.0f);
    Input::FeedKey(Key::Space, true);
    Step(2);
    EXPECT_EQ(seen.back(), DoubleTap);
    // The gesture is still seen in flight, but the DoubleTap event is not raised.
    EXPECT_EQ(doubleTaps, 2) << "a flight swallows it";
}

TEST_F(Gestures, TheInterfaceTakesTapsButNotSwipes) {
    Spawn("{Canvas: {}, children: {Panel: {rect: stretch, Image: {}}}}");
    Step();
    Swipe({0.0f, 0.0f});
    Swipe({-100.0f, 0.0f});
    EXPECT_THAT(seen, ElementsAre(Left));
}

TEST_F(Gestures, AnEarlySwipeWaitsHalfASecond) {
    int jumps = 0;
    motor.Events()->OnJumpStarted.AddListener(&scope, [&] { ++jumps; });
    // The second swipe comes in mid-air and waits. Made at 0.15 s it lapses at 0.65, before the
    // landing; made at 0.5 s it would last until 1.0 and becomes a second jump.
    for (const auto& [delay, expected] : {std::pair(0.15f, 1), std::pair(0.5f, 2)}) {
        jumps = 0;
        Swipe({0.0f, 100.0f});
        StepSeconds(delay);
        Swipe({0.0f, 100.0f});
        StepSeconds(2.0f);
        EXPECT_EQ(jumps, expected);
    }
    // One jump and then two: the lapsed swipe is not counted as a move.
    EXPECT_EQ(Resources::Load<IntVariable>("channels/run#MoveCounter")->Value(), 3);
}

TEST_F(Gestures, NoneReachesAPausedRun) {
    Resources::Load<BoolVariable>("channels/run#RunPaused")->SetValue(true);
    Swipe({100.0f, 0.0f});
    // Ending the pause must not release the swipe made during it.
    Resources::Load<BoolVariable>("channels/run#RunPaused")->SetValue(false);
    Step(5);
    EXPECT_EQ(Position().x, 0.0f);
}

}  // namespace
}  // namespace Quarn::Corvane
