/*
 * Runs state machine behaviours inside a real Animator and observes them from outside, through
 * heard event names, parameters, variables or the texture shown. Play() builds an animator whose
 * Loop state carries the behaviours under test, given as YAML text, and Switch() moves it between
 * Loop and Rest. Stepping the engine drives everything, so expected results follow from how many
 * seconds have passed and how often Loop was entered. The last two tests build their own nodes for
 * a delayed trigger and a storyboard.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/canvas/raw_image.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/math/random.h"
#include "presentation/animation/animation_cues.h"
#include "presentation/animation/animation_events.h"
#include "presentation/menu/board_controller.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

// Joins the names in order of arrival, so one string comparison checks which events came, how
// often and in what order.
struct Heard : Tracked, ICharacterAnimationEventListener {
    void OnEventTriggered(CharacterAnimationEventType* eventType) override { names += eventType->Name(); }
    std::string names;
};

class AnimatorBehaviours : public EngineTest {
protected:
    /// Its state Loop lasts a second, has the behaviours, and is left and entered again by the trigger Switch.
    Animator& Play(const std::string& behaviours, bool listen = true) {
        // The three assets are addressed as cue#A, cue#B and cue#C in the behaviours.
        Resources::AddFile("cue.yaml", "type: CharacterAnimationEventType\nassets: {A: , B: , C: }");
        Resources::AddFile("loop.yaml", "type: AnimationClip\nloop: true\ntracks: {position.x: {0: 0, 1: 1}}");
        // The text is spliced between the brackets of a YAML list, so several behaviours are
        // passed as comma-separated maps.
        Animator& animator = *Spawn(R"(
Animator:
  controller:
    type: AnimatorController
    triggers: [Switch]
    bools: {On: true, Result: false}
    ints: {Count: 1}
    layers:
      Base:
        states:
          Loop: {clip: loop, to: Rest if Switch, behaviours: [)" +
                                    behaviours + R"(]}
          Rest: {to: Loop if Switch}
)")
                                  ->GetComponent<Animator>();
        for (auto* trigger : animator.GetBehaviours<BaseAnimationEventTrigger>()) {
            // Without listening, the triggers have nobody to call, which they must cope with.
            if (listen) trigger->SetListener(&heard);
        }
        return animator;
    }

    void Switch(Animator& animator) {
        animator.SetTrigger("Switch");
        // The step lets the transition happen at once. Two calls without it would set the same
        // trigger twice and count as one.
        Step();
    }

    Heard heard;
};

TEST_F(AnimatorBehaviours, ClipEventsFireInOrderOncePerLoopAndFollowAnOutfit) {
    Animator& animator = Play(R"({type: CharacterAnimationEventTrigger, state: Loop, eventsByClip: [
        {clip: loop, events: [[0.6, cue#B], [0, cue#A], [0.6, cue#C]]}, {clip: models/characters/rig#run, events: []}]})");
    // A is due at 0, 1 and 2 seconds, B at 0.6 and 1.6, which gives ABABA. The list need not be
    // sorted, and C, due at the same moment as B but listed later, is not heard.
    StepSeconds(2.3f);
    EXPECT_EQ(heard.names, "ABABA");

    auto* trigger = animator.GetBehaviour<CharacterAnimationEventTrigger>();
    // A copy, so clearing its events leaves the trigger's own defaults intact.
    AnimationClipEventInfo silent = *trigger->GetClipEvents(Resources::Load<AnimationClip>("loop"));
    silent.Events.clear();
    const auto visitWith = [&](const std::string& state) {
        // Goes to Rest first, so the events are replaced while Loop is not playing. The reset
        // drops the override of an earlier call; without it the silence set for "Loop" could
        // linger into the "Rest" case.
        Switch(animator);
        trigger->Initialize();
        trigger->ResetToDefaultEvents();
        trigger->OverrideEvents({state, {silent}});
        heard.names.clear();
        Switch(animator);
        // Passes 0 and 0.6 but stays short of the next loop, so an untouched clip gives "AB".
        StepSeconds(0.8f);
        return heard.names;
    };
    EXPECT_EQ(visitWith("Loop"), "");
    // The override names another state, so Loop keeps its default events.
    EXPECT_EQ(visitWith("Rest"), "AB");
}

TEST_F(AnimatorBehaviours, ATimeEventComesOncePerVisitEvenWhenThatIsCutShort) {
    const std::string events = R"({type: AnimatorStateTimeEvent, eventType: cue#A, triggerTime: 0.5},
        {type: AnimatorStateTimeEvent, eventType: cue#B, triggerTime: 0.5, triggerOnEarlyExit: false})";
    // A second animator with no listener runs alongside, so its events fall due with nobody to
    // receive them.
    Play(events, false);
    Animator& animator = Play(events);
    // The clip passes 0.5 three times in 2.7 seconds, yet each event comes once, because it
    // belongs to the visit and not to the loop.
    StepSeconds(2.7f);
    Switch(animator);
    EXPECT_EQ(heard.names, "AB");

    // Enters Loop and leaves it a step later, long before 0.5 seconds. A is made up for on exit; B
    // has triggerOnEarlyExit off and stays silent.
    Switch(animator);
    Switch(animator);
    EXPECT_EQ(heard.names, "ABA");
}

TEST_F(AnimatorBehaviours, ConditionsHoldOnlyForTheirKindOfParameter) {
    // Count is an int of 1 and On a bool that is true. Comparisons apply to the number, If and
    // IfNot to the bool; a mismatch or an unknown name is false, even for IfNot.
    const std::pair<const char*, bool> cases[] = {
        {"Count, Equals, 1", true}, {"Count, NotEqual, 1", false}, {"Count, Greater, 0", true},
        {"Count, Less, 1", false},  {"Count, If, 0", false},       {"On, If, 0", true},
        {"On, IfNot, 0", false},    {"On, Equals, 1", false},      {"Missing, IfNot, 0", false}};
    for (const auto& [condition, expected] : cases) {
        Animator& animator = Play(
            fmt::format("{{type: ConditionalParameterModifier, targetParameter: Result, condition: [{}]}}", condition));
        // Result is still false after a step inside Loop; it is written when the state is left, by
        // the Switch below.
        Step();
        EXPECT_FALSE(animator.GetBool("Result"));
        Switch(animator);
        EXPECT_EQ(animator.GetBool("Result"), expected) << condition;
    }
}

TEST_F(AnimatorBehaviours, AStateLeavesItselfAfterItsWaitAndSaysSo) {
    Resources::AddFile("left.yaml", "type: BoolVariable");
    Play(R"({type: WaitAndTrigger, triggerName: Switch, minWaitTime: 1, maxWaitTime: 1.5}, {type: FinalizeBehaviour},
        {type: AnimatorBoolSetter, message: OnStateExit, variable: left, value: true})");
    // The wait is drawn between 1 and 1.5 seconds: 0.95 is too early for any draw, and 1.6 in
    // total is late enough for all.
    StepSeconds(0.95f);
    EXPECT_FALSE(Resources::Load<BoolVariable>("left")->Value());
    StepSeconds(0.65f);
    EXPECT_TRUE(Resources::Load<BoolVariable>("left")->Value());
}

TEST_F(AnimatorBehaviours, ASelectorPicksByWeight) {
    auto* selector = Play(R"({type: ConstrainedAnimationSelector,
        animations: [models/characters/rig#run, models/characters/rig#jump, models/characters/rig#roll]})")
                         .GetBehaviour<ConstrainedAnimationSelector>();
    Resources::AddFile("sets.yaml", R"(
type: HoverboardAnimationData
states: [{state: Weighted, constraints: [[jump, 1], [roll, 3]]}, {state: Unknown, animations: [swim]}]
)");
    const auto& sets = Resources::Load<HoverboardAnimationData>("sets")->States;
    QuarnRandom random(std::make_shared<MTRandomGen>(7));

    selector->UpdateAnimationConstraints(sets[0].get());
    // Indexes follow the selector's own animation list. run has no constraint and is not drawn;
    // jump and roll share 1 to 3, so roll expects 750 of 1000.
    int picks[3] = {};
    for (int draw = 0; draw < 1000; ++draw) ++picks[selector->GetRandomAnimation(&random)];
    EXPECT_EQ(picks[0], 0);
    EXPECT_NEAR(picks[2], 750, 50);

    selector->UpdateAnimationConstraints(sets[1].get());
    // swim is not among the selector's animations, so nothing can be picked and the index is -1.
    // Callers must check for it before indexing.
    EXPECT_EQ(selector->GetRandomAnimation(&random), -1);
}

TEST_F(AnimatorBehaviours, AChannelSetsATriggerAfterItsDelay) {
    Resources::AddFile("go.yaml", "type: EventChannel");
    const Animator& animator = *Spawn(R"(
Animator: {controller: {type: AnimatorController, triggers: [Pop], layers: {Base: {states: {Rest: {}}}}}}
DelayedAnimationTrigger: {eventTrigger: go, animator: ., triggers: [[0.5, Pop]]}
)")
                                    ->GetComponent<Animator>();
    // No transition uses Pop, so once set it stays set and GetBool can see it: not yet at 0.45
    // seconds, but at 0.55.
    Resources::Load<EventChannel>("go")->Raise();
    StepSeconds(0.45f);
    EXPECT_FALSE(animator.GetBool("Pop"));
    StepSeconds(0.1f);
    EXPECT_TRUE(animator.GetBool("Pop"));
}

TEST_F(AnimatorBehaviours, AStoryboardSharesItsTimeEvenlyUpToTheVeryEnd) {
    const Node* board = Spawn(R"(
RawImage: {}
PlayableDirector:
  playAutomatically: false
  bindings: {Story: ".:RawImage"}
  timeline:
    type: Timeline
    tracks:
      - {type: StoryboardTrack, name: Story, clips: [{type: StoryboardClip, duration: 2, frames: [textures/puff, textures/star]}]}
)");
    // Two frames over two seconds get one second each. 1.0 already belongs to star, going back to
    // 0.99 gives puff again, and 2.0 must stay on the last frame instead of running past the list.
    for (const auto& [time, frame] : {std::pair(0.0f, "puff"), {1.0f, "star"}, {0.99f, "puff"}, {2.0f, "star"}}) {
        board->GetComponent<PlayableDirector>()->Evaluate(time);
        EXPECT_EQ(board->GetComponent<RawImage>()->MainTexture()->Name(), frame) << time;
    }
}

}  // namespace
}  // namespace Quarn::Corvane
