/*
 * Checks which component events arrive, how often and in what order, as nodes are enabled, clips
 * play and particles stop. Most tests spawn a node from YAML with one child trigger per event,
 * each calling Note on the shared journal, so the journal lists event names as they happened. Clip
 * and event kinds come from two files that the fixture registers before any node is spawned.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "foundation/animation_events/animation_component_adapter.h"
#include "foundation/component_events/event_types.h"
#include "foundation/diagnostics/errors.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::ComponentEvents {

struct HappeningJournal : Component {
    QUARN_RECORD(HappeningJournal, Component)
    void Note(const std::string& happening) { notes.push_back(happening); }
    std::vector<std::string> notes;
};

// The triggers give the method as text in YAML, so it has to be described here to be found by
// name.
QUARN_DESCRIBE(HappeningJournal) { QUARN_METHOD(Note); }

namespace {

using testing::ElementsAre;

class Happenings : public EngineTest {
protected:
    Happenings() {
        Resources::AddFile("test_kinds.yaml", "{type: AnimationClipEventType, assets: {Footstep: , Jump: }}");
        // The clip lasts one second and loops. Its events differ in argument or kind, so a single
        // pass shows which of them a listener lets through.
        Resources::AddFile("test_walk.yaml", R"(
type: AnimationClip
loop: true
tracks: {position.x: {0: 0, 1: 1}}
events:
  - {time: 0.2, call: OnAnimationKeyframe, argument: other}
  - {time: 0.4, call: OnAnimationKeyframe, argument: wanted}
  - {time: 0.6, call: Animator_OnAnimationClipEvent, asset: test_kinds#Footstep})");
    }

    /// A node with those components, and a trigger for each happening that notes its name.
    Node* Watched(const std::string& components, std::initializer_list<const char*> happenings) {
        std::string yaml = components + "\nHappeningJournal: {}\nchildren:\n";
        for (const char* name : happenings) {
            // Doubled braces are fmt's escape for single ones. For OnStart this adds a child named
            // OnStart, whose trigger listens for config/event_types#OnStart on the target / and
            // calls Note with OnStart.
            yaml += fmt::format(
                "  {0}: {{EventTrigger: {{target: /, eventType: config/event_types#{0}, "
                "onCallback: {{call: Note, argument: {0}}}}}}}\n",
                name);
        }
        Node* node = Spawn(yaml);
        // Points into the spawned component, so it is valid only while that node lives.
        notes = &node->GetComponent<HappeningJournal>()->notes;
        return node;
    }

    std::vector<std::string>* notes = nullptr;
};

TEST_F(Happenings, EveryStandardTypeFindsItsEvent) {
    Node* node = Spawn("{active: false, Animation: {}}");
    const Scope scope;
    for (const Yaml::Entry& entry : Resources::LoadYaml("config/event_types")->At("assets").Entries()) {
        Resources::Load<EventType>("config/event_types#" + entry.Name())->AddListener(*node, {&scope, [] {}});
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // This event needs a component that a bare node lacks, and subscribing reports that by
    // throwing.
    EXPECT_THROW(
        Resources::Load<EventType>("config/event_types#OnAnimationPlay")->AddListener(*Node::Create("Bare"), {}),
        std::invalid_argument);
}

TEST_F(Happenings, ATriggerSubscribesOnceHoweverOftenItIsEnabled) {
    Node* node = Watched("", {"OnStart", "OnDisabled", "Execute"});
    Step();
    // The node is enabled a second time here; a second subscription would show as a doubled
    // OnDisabled at the last change.
    for (const bool active : {false, true, false}) node->SetActive(active);
    node->Find("Execute")->GetComponent<EventTrigger>()->Execute();
    EXPECT_THAT(*notes, ElementsAre("OnStart", "OnDisabled", "OnDisabled", "Execute"));
}

TEST_F(Happenings, AnImmediateTriggerRunsAtEveryEnabling) {
    Node* node = Watched("", {"ExecuteOnEnable"});
    // Spawning already counts as the first enabling, so this loop adds just one more.
    for (const bool active : {false, true}) node->SetActive(active);
    EXPECT_EQ(notes->size(), 2u);
}

TEST_F(Happenings, ALoopingClipPlaysOnceLoopsAtEachWrapAndStops) {
    Node* node = Watched("Animation: {clips: [test_walk], playAutomatically: true}",
                         {"OnAnimationPlay", "OnAnimationLoop", "OnAnimationStop"});
    // The clip wraps at 1 s and 2 s, which gives two loops; the wrap at 3 s is not reached.
    StepSeconds(2.95f);
    node->GetComponent<Animation>()->Stop();
    // Leaves a frame in which the clip is stopped before it plays again.
    Step();
    node->GetComponent<Animation>()->Play();
    Step(2);
    EXPECT_THAT(*notes, ElementsAre("OnAnimationPlay", "OnAnimationLoop", "OnAnimationLoop", "OnAnimationStop",
                                    "OnAnimationPlay"));
}

TEST_F(Happenings, AnAnimatorWhoseTimeStandsStillHasStopped) {
    Node* node =
        Watched("Animator: {controller: {type: AnimatorController, layers: {Base: {states: {Walk: test_walk}}}}}",
                {"OnAnimationLoop", "OnAnimationStop"});
    StepSeconds(1.5f);
    // Nothing stops the animator itself; time standing still has to count as the stop.
    node->GetComponent<Animator>()->SetSpeed(0);
    Step(3);
    EXPECT_THAT(*notes, ElementsAre("OnAnimationLoop", "OnAnimationStop"));
}

TEST_F(Happenings, ClipEventsReachOnlyTheirKeyframeAndKind) {
    Watched(R"(
Animation: {clips: [test_walk], playAutomatically: true}
AnimationEventInvoker: {keyframeName: wanted}
AnimationEventsHandler:
  animationClipEventEntries:
    - {animationClipEventType: test_kinds#Jump, onAnimationClipEvent: {call: Note, argument: jump}}
    - {animationClipEventType: test_kinds#Footstep, onAnimationClipEvent: {call: Note, argument: step}})",
            {"OnAnimationKeyframe", "OnAnimationEvent"});
    StepSeconds(0.9f);
    // The event at 0.2 s has the wrong keyframe name. The Footstep at 0.6 s reaches the general
    // trigger and then the step entry, but not the one for Jump.
    EXPECT_THAT(*notes, ElementsAre("OnAnimationKeyframe", "OnAnimationEvent", "step"));
}

TEST_F(Happenings, AParticleSystemReportsItsEdgesInOrder) {
    // The triggers are listed in reverse, so the order noted comes from the events and not from
    // the order of the children.
    Node* node = Watched("ParticleSystem: {}", {"OnParticleSystemStop", "OnParticleSystemEmissionDisabled",
                                                "OnParticleSystemEmissionEnabled", "OnParticleSystemPlay"});
    auto* particles = node->GetComponent<ParticleSystem>();
    particles->Play();
    Step(2);
    particles->Stop();
    particles->Clear();
    Step(2);
    EXPECT_THAT(*notes, ElementsAre("OnParticleSystemPlay", "OnParticleSystemEmissionEnabled",
                                    "OnParticleSystemEmissionDisabled", "OnParticleSystemStop"));
}

TEST_F(Happenings, AnUnloopedAdapterStopsAtTheEndOfItsClip) {
    const Node* node =
        Spawn("Animator: {controller: {type: AnimatorController, layers: {Base: {states: {Walk: test_walk}}}}}");
    AnimationComponentAdapter adapter;
    EXPECT_THROW(adapter.Initialize(nullptr), SwitchDefaultException);
    adapter.Initialize(node->GetComponent<Animator>());
    adapter.SetAnimationClip(Resources::Load<AnimationClip>("test_walk"));
    std::vector<float> times;
    adapter.TimeCurrentChanged.AddListener(node, [&](float time) { times.push_back(time); });
    adapter.SetTimeCurrent(0.5f);
    adapter.SetTimeCurrent(0.5f);
    // This wins over the clip's own loop setting, which is true.
    adapter.IsLooped = false;
    adapter.Play();
    adapter.Tick(0.75f);
    // Setting 0.5 twice reports it once. The tick then reports 0.5 + 0.75 = 1.25, past the end of
    // the clip, followed by the clamped 1.0, where playing ends.
    EXPECT_THAT(times, ElementsAre(0.5f, 1.25f, 1.0f));
    EXPECT_FALSE(adapter.IsPlaying());
}

}  // namespace
}  // namespace Quarn::Corvane::ComponentEvents
