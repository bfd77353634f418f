/*
 * Lays pads in front of a running character and checks how high it is thrown, how fast it runs or
 * where it is held. StepOn puts a piece 40 ahead and runs the character onto it; time is then
 * stepped while TopWithin or the positions are watched. A launch pad waits for Tap, so its tests
 * also try a tap after the runner has left it.
 */
#include <fmt/format.h>

#include "runner/character/test_run.h"

namespace Quarn::Corvane {
namespace {

class Pads : public CharacterTest {
protected:
    Pads() { StepSeconds(0.5f); }

    /// Ends as the runner has just stepped on it.
    Node* StepOn(const std::string& piece) {
        const float z = Position().z + 40.0f;
        Node* pad = Piece(piece, {0.0f, 0.0f, z});
        RunTo(z);
        return pad;
    }

    float TopWithin(float seconds) {
        float top = 0.0f;
        // The listener holds `top` by reference, so the scope must be reset before the method
        // returns. Heights are absolute, not counted from where the runner stood.
        run.OnMoved.AddListener(&scope, [&] { top = std::max(top, Position().y); });
        StepSeconds(seconds);
        scope.Reset();
        return top;
    }

    void Tap() { Swipe({0.0f, 0.0f}); }
};

TEST_F(Pads, ThrowOrSpeedUpTheRunner) {
    for (const auto& [piece, height] : {std::pair("jump_pad", 40.0f), {"exit_pad", 20.0f}, {"treadmill_pad", 0.0f}}) {
        StepOn(piece);
        EXPECT_NEAR(TopWithin(2.0f), height, 0.5f) << piece;
        // Being down again also matters to the loop, which lays the next pad from here.
        EXPECT_TRUE(motor.Grounded()) << piece;
    }
    Piece("speed_pad", {0.0f, 0.0f, Position().z + 40.0f});
    EXPECT_TRUE(StepUntil([&] { return motor.Velocity.z == 250.0f; }));
}

TEST_F(Pads, ALaunchPadHoldsTheRunnerUntilATap) {
    const Node* pad = StepOn("launch_pad");
    StepSeconds(2.0f);
    EXPECT_NEAR(Position().z, pad->Position().z, 10.0f);
    EXPECT_TRUE(pad->Find("Prompt")->ActiveSelf());
    Tap();
    EXPECT_FALSE(pad->Find("Prompt")->ActiveSelf());
    EXPECT_NEAR(TopWithin(2.0f), 40.0f, 0.5f);
    EXPECT_GE(motor.Velocity.z, 90.0f);
    Tap();
    EXPECT_LT(TopWithin(1.0f), 0.5f);
}

// However slowly it pulls the runner in, the pad brings it to its spot and never past it.
TEST_F(Pads, ALaunchPadPullsTheRunnerOntoItsSpotWithoutOvershooting) {
    for (const float pullIn : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(pullIn);
        const std::string name = fmt::format("launch_pad_{}", pullIn);
        // Doubled braces come out as single ones: `TapLaunchPad: {minDuration: 0.25}`, on top of
        // the ordinary pad.
        Resources::AddFile(fmt::format("world/pieces/{}.yaml", name),
                           fmt::format("base: world/pieces/launch_pad\nTapLaunchPad: {{minDuration: {}}}", pullIn));
        const float spot = StepOn(name)->Position().z + 5.625f;
        float farthest = 0.0f, last = Position().z;
        bool isSteady = true;
        for (int frame = 0; frame < (pullIn + 0.5f) * 60; ++frame) {
            Step();
            farthest = std::max(farthest, Position().z);
            isSteady = isSteady && Position().z >= last - 0.001f;
            last = Position().z;
        }
        EXPECT_NEAR(Position().z, spot, 0.01f);
        EXPECT_LE(farthest, spot + 0.01f);
        EXPECT_TRUE(isSteady) << "the runner is pulled back";
        // The tap and four seconds take the runner off this pad before the next one is laid.
        Tap();
        StepSeconds(4.0f);
    }
}

TEST_F(Pads, ASwipeGetsOffALaunchPadForGood) {
    const float z = StepOn("launch_pad")->Position().z;
    StepSeconds(0.5f);
    Swipe({100.0f, 0.0f});
    StepSeconds(0.5f);
    EXPECT_NEAR(Position().x, 20.0f, 0.01f);
    EXPECT_GT(Position().z, z + 40.0f);
    Tap();
    EXPECT_LT(TopWithin(1.0f), 0.5f);
}

TEST_F(Pads, ALaunchPadThatIsUsedAgainHasForgottenItsRunner) {
    Node* pad = StepOn("launch_pad");
    StepSeconds(0.5f);
    // Off, moved and on again stands for a second use; the runner held before must not be launched
    // by it.
    pad->SetActive(false);
    pad->SetPosition({0.0f, 0.0f, 5000.0f});
    pad->SetActive(true);
    Tap();
    EXPECT_LT(TopWithin(1.0f), 0.5f);
}

}  // namespace
}  // namespace Quarn::Corvane
