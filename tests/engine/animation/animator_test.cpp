/*
 * Plays a small controller on a node with two bones and checks poses, state changes, events and
 * hooks. The controller text defines the states, the fixture spawns a rig that uses it, and tests
 * set parameters, advance time and then read the bones and the probe's diary. DiaryBehaviour
 * writes to the same diary as the clip events, so one list shows the order of both. Numbers in the
 * clips are constants, which lets a blended position be worked out by hand.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "animation_probe.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn {

// Notes "+" and its label on entering a state and "-" on leaving it, in the diary of the probe on
// the animator's own node. The node must therefore have an AnimationProbe.
class DiaryBehaviour : public StateBehaviour {
    QUARN_OBJECT(DiaryBehaviour, StateBehaviour)

public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { Note(animator, "+"); }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override {
        Note(animator, "-");
        // Updates the animator from inside its own update. The expected diaries hold each exit
        // once, so a nested update must not run the change of state again.
        animator.Update(0.0f);
    }
    // The group Jumps chooses Flip only if Variant is 1, and Variant starts at 0. Flip is thus
    // reached only when this hook runs before the choice.
    void OnStateMachineEnter(Animator& animator) override { animator.SetInteger("Variant", 1); }

private:
    void Note(Animator& animator, std::string sign) {
        animator.GetComponent<AnimationProbe>()->diary.push_back(sign + _label);
    }

    std::string _label;
};

// The controller's text writes this field as `label`, without the underscore.
QUARN_DESCRIBE(DiaryBehaviour) { QUARN_FIELD(_label); }

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Run, Roll and Hop hold Hips at x 10, 20 and 100, so a blend shows its weights. Roll alone drives
// the scale, which tests how a value returns to rest. Roll goes straight to Hop inside the group,
// while Run goes to the group and leaves the choice to its entry. The layer Arms starts at weight
// 0 and its clip also moves Hips, which its mask must keep out.
constexpr const char* RunnerController = R"(
type: AnimatorController
triggers: [Roll, Jump]
bools: [Falling]
ints: [Variant]
floats: {Speed: 1, Lean: 0}
layers:
  Base:
    any: [Roll if Roll fade 0.5, Fall if Falling]
    states:
      Run:
        clip: {loop: true, length: 1, tracks: {Hips.position.x: 10, Arm.position.x: 10}, events: [{time: 0.5, call: Step}]}
        speed: Speed
        behaviours: [{type: DiaryBehaviour, label: Run}]
        to: Jumps if Jump and Speed >= 1
      Roll:
        clip: {length: 2, tracks: {Hips.position.x: 20, Hips.scale: 0.5}}
        behaviours: [{type: DiaryBehaviour, label: Roll}]
        to: [Hop if Jump fade 0.5, Run]
      Fall:
        blend: Lean
        thresholds: [-1, 1]
        clips: [{length: 1, tracks: {Hips.position.x: -4}}, {length: 3, tracks: {Hips.position.x: 4}}]
        to: Run if not Falling at 1
      Jumps:
        behaviours: [{type: DiaryBehaviour, label: Jumps}]
        entry: Flip if Variant == 1
        to: Run
        states:
          Hop: {clip: {length: 1, tracks: {Hips.position.x: 100}}}
          Flip: {length: 0.5}
  Arms:
    weight: 0
    mask: Arm
    states:
      Off: {to: Tuck if Roll}
      Tuck: {clip: {tracks: {Hips.position.x: 50, Arm.position.x: 50}}}
)";

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        Resources::AddFile("runner.yaml", RunnerController);
        root = Spawn("{AnimationProbe: {}, Animator: {controller: runner}, children: {Hips: {children: {Arm: {}}}}}");
        animator = root->GetComponent<Animator>();
        probe = root->GetComponent<AnimationProbe>();
        hips = root->Find("Hips");
        // Enters the first state now, so that its "+Run" can be thrown away and tests begin with
        // an empty diary.
        animator->Update(0.0f);
        probe->Take();
    }

    /// Sixteenths of a second add up exactly.
    void Advance(float seconds) { Step(Math::RoundToInt(seconds * 16), 1.0f / 16); }
    bool IsIn(const char* state, int layer = 0) const { return animator->GetCurrentStateInfo(layer).IsName(state); }

    Ref<Node> root;
    Ref<Node> hips;
    Ref<Animator> animator;
    Ref<AnimationProbe> probe;
};

TEST_F(AnimatorTest, ALoopCountsOnAtItsSpeedAndSendsItsEvents) {
    animator->SetFloat("Speed", 2);
    Advance(1.25f);
    // 1.25 seconds at speed 2 over a clip of length 1 make 2.5 passes. The event lies at 0.5, 1.5
    // and 2.5, and the one reached exactly on the last frame counts.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 2.5f);
    EXPECT_THAT(probe->Take(), ElementsAre("step 0", "step 0", "step 0"));

    Time::SetTimeScale(0);
    Advance(1.0f);
    EXPECT_THAT(probe->Take(), IsEmpty());
    animator->SetUnscaledTime(true);
    // Goes from 2.5 to 3.5 passes. The event at 2.5 has been sent and must not come again, which
    // leaves the one at 3.5.
    Advance(0.5f);
    EXPECT_THAT(probe->Take(), ElementsAre("step 0"));
}

TEST_F(AnimatorTest, AFadeBlendsThenTheExitTimeLeadsBackAndRestoresTheRest) {
    animator->SetTrigger("Roll");
    Advance(0.25f);
    // Until a fade ends, the state being left is still the current one.
    EXPECT_TRUE(animator->IsInTransition() && IsIn("Run"));
    // Half of the 0.5 second fade is over: (10 + 20) / 2 = 15. Run has no scale track, so the
    // scale blends from the rest value: (1 + 0.5) / 2 = 0.75.
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(hips->LocalScale().x, 0.75f);

    // Brings Roll to exactly 2 seconds, its length. It is still the only clip here, and the next
    // step leaves it.
    Advance(1.75f);
    std::vector<AnimatorClipInfo> clips;
    animator->GetCurrentClipInfo(0, clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->Name(), "Roll");
    EXPECT_EQ(clips[0].weight, 1.0f);

    Step();
    EXPECT_EQ(hips->LocalScale(), Math::One);
    // The "step 0" is Run's event at 0.5, which falls on the last frame of the fade. Run still
    // sends it there, before its exit.
    EXPECT_THAT(probe->Take(), ElementsAre("+Roll", "step 0", "-Run", "-Roll", "+Run"));
    // Nothing drives the scale any more, so a value set by code has to stay. An animator that
    // wrote the rest value each frame would undo it.
    hips->SetLocalScale(Vector3(3.0f));
    Step();
    EXPECT_EQ(hips->LocalScale(), Vector3(3.0f));
}

TEST_F(AnimatorTest, AnInterruptedFadeExitsEveryStateWithoutAJumpInThePose) {
    animator->SetTrigger("Roll");
    Advance(0.25f);
    animator->SetTrigger("Jump");
    // Starts the second fade without moving time. The pose must still be the 15 of the
    // half-finished first fade, from which the new one blends.
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 15.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 100.0f);
    // Run is left as soon as the fade is interrupted, Roll when the second fade ends. Run had only
    // reached 0.25, so its event is missing.
    EXPECT_THAT(probe->Take(), ElementsAre("+Roll", "-Run", "+Jumps", "-Roll"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilTakenAndAGroupChoosesAfterItsBehaviour) {
    // With Speed 0 the condition `Jump and Speed >= 1` fails. The trigger must stay set over these
    // frames and be used once Speed is 1 again.
    animator->SetFloat("Speed", 0);
    animator->SetTrigger("Jump");
    Step(3);
    EXPECT_TRUE(IsIn("Run"));
    animator->SetFloat("Speed", 1);
    Advance(0.5f);
    EXPECT_TRUE(IsIn("Flip"));
    Step(3);
    EXPECT_TRUE(IsIn("Run"));
}

TEST_F(AnimatorTest, EveryLayerSeesATriggerAndShowsByWeightWithinItsMask) {
    animator->SetTrigger("Roll");
    animator->Update(0.0f);
    EXPECT_TRUE(IsIn("Tuck", 1));
    animator->SetLayerWeight(animator->GetLayerIndex("Arms"), 0.25f);
    animator->Update(0.0f);
    // The fade to Roll has not advanced, so the base layer still gives 10 to both bones. Arm is in
    // the mask and takes a quarter of the upper layer: 10 * 0.75 + 50 * 0.25 = 20.
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(hips->Find("Arm")->LocalPosition().x, 20.0f);
}

TEST_F(AnimatorTest, ABoolDoesNotRestartItsStateAndABlendMixesPosesAndLengths) {
    animator->SetBool("Falling", true);
    animator->SetFloat("Lean", 0.5f);
    Advance(1.25f);
    // Lean 0.5 lies three quarters of the way from -1 to 1. The length is then 0.25 * 1 + 0.75 * 3
    // = 2.5, and 1.25 seconds are half of it; the position is 0.25 * -4 + 0.75 * 4 = 2. Falling
    // stays true throughout, so a state entered anew each frame would remain near 0.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(hips->LocalPosition().x, 2.0f);
    animator->SetBool("Falling", false);
    // The way out waits for the end of the state: 2.25 of 2.5 seconds is too early, 2.75 is past
    // it.
    Advance(1.0f);
    EXPECT_TRUE(IsIn("Fall"));
    Advance(0.5f);
    EXPECT_TRUE(IsIn("Run"));
}

TEST_F(AnimatorTest, BehavioursAreEachAnimatorsOwnAndSurviveSwaps) {
    Resources::AddFile("sneakers.yaml",
                       "{type: AnimatorOverrideController, controller: runner, clips: {Run: {length: 1, tracks: "
                       "{Hips.position.x: 77}}}}");
    Resources::AddFile("menu.yaml", "{type: AnimatorController, floats: [Speed], layers: {Base: {states: {Idle: }}}}");
    const std::vector<DiaryBehaviour*> behaviours = animator->GetBehaviours<DiaryBehaviour>();
    EXPECT_NE(Instantiate(animator)->GetBehaviour<DiaryBehaviour>(), behaviours.at(0));
    Advance(0.25f);

    animator->SetController(Resources::Load<AnimatorController>("sneakers"));
    // Takes up the old place in the new clip, 0.25, which 0.125 seconds bring to 0.375. Neither
    // the swap nor playing the same state sends an exit or an enter.
    animator->Play("Run", 0, animator->GetCurrentStateInfo().normalizedTime);
    Advance(0.125f);
    EXPECT_EQ(hips->LocalPosition().x, 77.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.375f);
    EXPECT_THAT(probe->Take(), IsEmpty());

    animator->SetController(Resources::Load<AnimatorController>("menu"));
    Step();
    // Speed has no value in the menu controller. The 1 is carried over from the runner.
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(hips->LocalPosition().x, 0.0f);
    animator->SetController(Resources::Load<AnimatorController>("runner"));
    animator->Play("Roll", 0, 0.5f);
    Step();
    // Coming back to the first controller finds the same behaviour objects. Roll is played before
    // a frame runs, so no "+Run" comes in between.
    EXPECT_EQ(animator->GetBehaviours<DiaryBehaviour>(), behaviours);
    EXPECT_THAT(probe->Take(), ElementsAre("-Run", "+Roll"));
}

TEST_F(AnimatorTest, SwitchingTheNodeOffStartsAfreshButKeepsWhatIsSetMeanwhile) {
    animator->SetBool("Falling", true);
    Step();
    root->SetActive(false);
    animator->SetFloat("Speed", 3);
    root->SetActive(true);
    Step();
    // Switching off has cleared Falling, or the animator would go to Fall again. Speed was set
    // while the node was off, and is kept.
    EXPECT_TRUE(IsIn("Run"));
    EXPECT_EQ(animator->GetCurrentStateInfo().speed, 3.0f);
}

TEST_F(AnimatorTest, UpdatesAllocateNothing) {
    const auto play = [&] {
        for (int frame = 0; frame < 200; ++frame) {
            if (frame % 7 == 0 && frame < 50) animator->SetTrigger("Roll");
            Step();
            // Clearing keeps the vector's memory. Take() would move it out, and the next note
            // would have to allocate.
            probe->diary.clear();
        }
    };
    // The first round lets buffers grow to the size they need. Only the second, equal round is
    // counted.
    play();
    const AllocationCounter allocations;
    play();
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(AnimatorTest, MistakesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"{to: Nowhere}", "no state \"Nowhere\""}, {"{to: A if Stop}", "no parameter \"Stop\""},
        {"{to: A if Go fade}", "ends too soon"},   {"{to: A when Go}", "not \"when\""},
        {"{clop: x}", "unknown key \"clop\""},     {"{clips: [{}, {}]}", "need a `blend`"},
        {"{states: {A: }}", "a second state"},     {"{entry: A, states: {B: }}", "a state of its group"},
    };
    int number = 0;
    for (const auto& [state, message] : cases) {
        const std::string id = fmt::format("bad{}", ++number);
        Resources::AddFile(
            id + ".yaml",
            fmt::format("type: AnimatorController\ntriggers: Go\nlayers:\n Base:\n  states:\n   A: {}", state));
        EXPECT_THAT([&] { Resources::Load<AnimatorController>(id); },
                    ThrowsMessage<ContentError>(testing::AllOf(HasSubstr(id + ".yaml:6"), HasSubstr(message))));
    }
}

}  // namespace
}  // namespace Quarn
