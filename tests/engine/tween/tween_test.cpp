/*
 * Steps tweens through frames of a tenth of a second and compares the values they write with
 * results worked out by hand. Value tweens read and write one shared float, so a tween starts from
 * whatever the previous one left there. Callbacks append letters to a shared string, which shows
 * both their order and how often they ran.
 */
#include "engine/core/curve.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

class TweenTest : public EngineTest {
protected:
    Tween ValueTo(float end, float duration) {
        return Tweens::To(
                   node, [this] { return value; }, [this](float next) { value = next; }, end, duration)
            .SetEase(Ease::Linear);
    }
    auto Note(char letter) {
        return [this, letter] { notes += letter; };
    }
    void Tenths(int count) { Step(count, 0.1f); }

    Node* node = Node::Create("Target");
    float value = 0;
    std::string notes;
};

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (Ease ease : EnumValues<Ease>()) {
        for (int i = 0; i < 1000; ++i) {
            // Neighbouring thousandths may differ by at most 0.02, which leaves room for steep
            // easings but shows a gap where two pieces of a formula meet.
            ASSERT_NEAR(ApplyEase(ease, i / 1000.0f), ApplyEase(ease, (i + 1) / 1000.0f), 0.02) << EnumName(ease) << i;
        }
    }
}

TEST_F(TweenTest, WaitsOutItsDelayThenLoopsAndCompletesOnce) {
    Tween tween = ValueTo(10, 0.5f).SetDelay(0.2f).SetLoops(2, LoopType::Yoyo).OnComplete(Note('c'));
    Tenths(1);
    // The start value is read when the delay ends, not when the tween is made: at 0.2 s it finds
    // 5, climbs to 10 by 0.7 s and is back at 5 by 1.2 s.
    value = 5;
    for (float expected : {5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 5}) {
        Tenths(1);
        EXPECT_NEAR(value, expected, 1e-4);
    }
    EXPECT_EQ(notes, "c");
    EXPECT_TRUE(tween);
    EXPECT_FALSE(tween.IsPlaying());
    // The handle still tests true after completion, and completing a finished tween must not run
    // OnComplete again.
    tween.Kill(true);
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, PlaysACurveOverItsOwnKeyRange) {
    // The keys run from 0 to 3, so half the tween reads the curve at 1.5 and gets 1, or 10; the
    // end gets 2, which overshoots the target to 20.
    ValueTo(10, 0.4f).SetEase(AnimationCurve::Linear(0, 0, 3, 2));
    Tenths(2);
    EXPECT_NEAR(value, 10, 1e-4);
    Tenths(2);
    EXPECT_NEAR(value, 20, 1e-4);
}

TEST_F(TweenTest, ASequenceKeepsItsOrderAndItsOwnClock) {
    Time::SetTimeScale(0);
    Sequence inner = Tweens::NewSequence(node).Append(ValueTo(30, 0.2f)).AppendCallback(Note('c'));
    inner.SetDelay(0.1f);
    Sequence outer = Tweens::NewSequence(node)
                         .AppendCallback(Note('a'))
                         .Append(ValueTo(10, 0.2f))
                         .Join(Tweens::Scale(node, 2.0f, 0.1f))
                         .Append(inner)
                         .InsertCallback(0.1f, Note('b'));
    outer.SetUnscaled().OnComplete(Note('d'));
    // 0.2 s for the first value, then the inner delay of 0.1 s and its 0.2 s; the joined and
    // inserted items lie within that.
    EXPECT_NEAR(outer.Duration(), 0.5, 1e-5);

    for (float expected : {5, 10, 10, 20, 30}) {
        Tenths(1);
        EXPECT_NEAR(value, expected, 1e-3);
        EXPECT_EQ(node->LocalScale().x, 2);
    }
    EXPECT_EQ(notes, "abcd");
}

TEST_F(TweenTest, ALoopingSequenceStartsEachRoundFromTheSameValues) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        value = 0;
        notes.clear();
        Sequence sequence =
            Tweens::NewSequence(node).Append(ValueTo(10, 0.2f)).Append(ValueTo(50, 0.2f)).AppendCallback(Note('e'));
        sequence.SetLoops(Tween::Endless, type);
        Tenths(5);
        // At 0.5 s Restart is 0.1 s into its second round, at 5, while Yoyo is on its way back
        // from 50 to 10, at 30.
        EXPECT_NEAR(value, type == LoopType::Restart ? 5 : 30, 1e-2);
        Tenths(4);
        EXPECT_NEAR(value, 5, 1e-2);
        // By 0.9 s Restart has reached its end twice. Yoyo has done so once, and its backward
        // round does not run the callback again.
        EXPECT_EQ(notes, type == LoopType::Restart ? "ee" : "e");
        sequence.Kill();
    }
}

TEST_F(TweenTest, KillingStopsOrCompletes) {
    Tweens::NewSequence(node).Append(ValueTo(10, 1)).AppendCallback(Note('a')).Append(ValueTo(20, 1));
    Tenths(1);
    Tweens::Kill(node, true);
    // Completing jumps to the end of the whole sequence and still runs the callback on the way.
    EXPECT_EQ(value, 20);

    Sequence stopsItself = Tweens::NewSequence(node);
    stopsItself.AppendCallback([&] { stopsItself.Kill(); }).AppendCallback(Note('x')).OnComplete(Note('x'));
    Tween paused = ValueTo(0, 1).Pause();
    Tenths(3);
    EXPECT_EQ(value, 20);
    paused.Play();
    Tenths(5);
    paused.Kill();
    Tenths(5);
    EXPECT_NEAR(value, 10, 1e-3);
    EXPECT_EQ(notes, "a");
}

TEST_F(TweenTest, GoesOnWhileInactiveAndEndsSilentlyWithItsTarget) {
    Tween move = Tweens::LocalMoveZ(node, 10, 1).SetEase(Ease::Linear).OnComplete(Note('x'));
    // With no target of its own this sequence outlives node: its callback at 1 s still runs,
    // though node is destroyed at 0.5 s.
    Tweens::NewSequence(nullptr).Append(Tweens::Scale(node, 2.0f, 1)).AppendCallback(Note('a'));
    node->SetActive(false);
    Tenths(5);
    EXPECT_NEAR(node->LocalPosition().z, 5, 1e-3);
    Destroy(node);
    Tenths(10);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(notes, "a");
}

TEST_F(TweenTest, AFailingTweenIsLoggedOnceAndSparesTheOthers) {
    ValueTo(1, 1).OnUpdate([] { throw std::runtime_error("broken"); });
    Tweens::Delay(node, 0.2f, Note('a'));
    Tenths(3);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(notes, "a");
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyBegan) {
    Tweens::PunchScale(node, Vector3(0.5f), 0.6f, 1, 0.7f);
    Tweens::ShakeRotation(node, 0.6f, {0, 0, 20}, 10, 90, false);
    Tenths(2);
    EXPECT_NEAR(node->LocalScale().x, 1.5, 1e-3);
    EXPECT_NE(node->LocalRotation(), Math::Identity);
    Tenths(5);
    EXPECT_EQ(node->LocalScale(), Math::One);
    EXPECT_EQ(node->LocalRotation(), Math::Identity);
}

}  // namespace
}  // namespace Quarn
