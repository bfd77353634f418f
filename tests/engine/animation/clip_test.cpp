/*
 * Checks single clips without a controller: what their tracks may drive, when events are sent, and
 * how queues, scrubbing, model clips and timelines use them. The probe is described here so that
 * clip text can reach its fields and its Step method. ClipTest spawns a node with the clips Open
 * and Walk, and most tests advance it and compare nodes, fields and the probe's diary with values
 * worked out from the keys. Later tests bring a rig, an interface or a stage of their own.
 */
#include <gmock/gmock.h>

#include "animation_probe.h"
#include "engine/animation/animation.h"
#include "engine/animation/model_clips.h"
#include "engine/animation/timeline.h"
#include "engine/canvas/image.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/model_data.h"
#include "engine/resources/resources.h"
#include "support/engine_test.h"

namespace Quarn {

// Tracks and events go through this description. The probe's changeCount and diary are left out,
// so clips have no names for them.
QUARN_DESCRIBE(AnimationProbe) {
    QUARN_FIELD(tint);
    QUARN_FIELD(label);
    QUARN_FIELD(weights);
    QUARN_METHOD(Step);
}

/// Writes the time of its last input to the bound node's x.
struct SlideTrack : TimelineTrack {
    QUARN_RECORD(SlideTrack, TimelineTrack)

    void ProcessFrame(std::span<const TimelineInput> inputs, Object* binding) const override {
        // The cast to a reference throws if the track is bound to anything but a Node. A null
        // binding is not handled.
        for (const TimelineInput& input : inputs) dynamic_cast<Node&>(*binding).SetLocalPosition({input.time, 0, 0});
    }
};

QUARN_DESCRIBE(SlideTrack) {}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class ClipTest : public EngineTest {
protected:
    ClipTest() {
        // A key may name the ease that leads to it, as in `1 InQuad: 2`. Icon is reached both by
        // its bare name and by its path under Panel. Only single parts of its position and
        // rotation are driven, so its x of 5 must survive.
        Resources::AddFile("clips.yaml", R"(
type: AnimationClip
assets:
  Open:
    tracks:
      scale: {0: 0, 1 InQuad: 2}
      Icon.rotation.z: {0: 0, 1: 360}
      Panel/Icon.position.y: {0: 0, 1 Step: 9}
      Icon.active: {0: true, 0.75: false}
      AnimationProbe.tint.a: {0: 0, 1: 1}
      AnimationProbe.label: {0: shut, 0.5: open}
      AnimationProbe.weights.1: 7
    events: [{time: 0, call: Step, argument: 1}, {time: 1, call: Step, argument: 2}]
  Walk:
    loop: true
    tracks: {position.x: {0: 0, 1: 4}}
    events: [{time: 0.5, call: Step, argument: 3}, {time: 1, call: Step, argument: 4}]
)");
        root = Spawn(R"(
AnimationProbe: {}
Animation: {clips: [clips#Open, clips#Walk]}
children:
  Panel: {children: {Icon: {position: [5, 0, 0]}}}
)");
        player = root->GetComponent<Animation>();
        probe = root->GetComponent<AnimationProbe>();
    }

    /// Sixteenths of a second add up exactly.
    void Advance(float seconds) { Step(Math::RoundToInt(seconds * 16), 1.0f / 16); }

    Ref<Node> root;
    Ref<Animation> player;
    Ref<AnimationProbe> probe;
};

TEST_F(ClipTest, DrivesNodesAndFieldsAndLeavesTheLastPose) {
    const Node* icon = root->FindDescendant("Icon");
    player->Play();
    // Play shows the first key at once, before a frame has run.
    EXPECT_EQ(root->LocalScale(), Math::Zero);
    Advance(0.5f);
    // InQuad at half time gives 0.5 * 0.5 = 0.25, and a quarter of the way from 0 to 2 is 0.5.
    EXPECT_EQ(root->LocalScale(), Vector3(0.5f));
    EXPECT_NEAR(icon->LocalEulerAngles().z, 180.0f, 0.01f);
    // A Step key holds the earlier value until its own time, so y is still 0 here and 9 at the
    // end.
    EXPECT_EQ(icon->LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(probe->tint, Color::White.WithAlpha(0.5f));
    EXPECT_EQ(probe->label, "open");
    // The track names only element 1. The list starts empty and has to grow to two, with 0 in
    // front.
    EXPECT_THAT(probe->weights, ElementsAre(0, 7));
    EXPECT_GT(probe->changeCount, 0);

    Advance(2.0f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(icon->LocalPosition(), Vector3(5, 9, 0));
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_THAT(probe->Take(), ElementsAre("step 1", "step 2"));
}

TEST_F(ClipTest, AQueuedLoopFollowsAndSendsEachEventOncePerPass) {
    player->Play("Open");
    player->PlayQueued("Walk");
    Advance(3.25f);
    EXPECT_TRUE(player->IsPlaying("Walk"));
    // Walk has no scale track, so the last pose of Open remains.
    EXPECT_EQ(root->LocalScale(), Vector3(2.0f));
    // Open takes one second, and Walk then makes a little over two passes. Its event at 0.5 in the
    // third pass is not yet reached.
    EXPECT_THAT(probe->Take(), ElementsAre("step 1", "step 2", "step 3", "step 4", "step 3", "step 4"));
}

TEST_F(ClipTest, CodeCanScrubAStateWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    AnimationState* state = player->State("Walk");
    state->enabled = true;
    state->weight = 1;
    for (const float time : {0.25f, 0.6f, 0.75f}) {
        state->SetNormalizedTime(time);
        Step(2);
        EXPECT_FLOAT_EQ(root->LocalPosition().x, time * 4);
    }
    // Moving from 0.25 to 0.6 crosses the event at 0.5, which is sent once although two frames run
    // at each place. The event at 1 is never reached.
    EXPECT_THAT(probe->Take(), ElementsAre("step 3"));
}

TEST_F(ClipTest, MistakesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Icon.Lamp.glow: 1", "\"Lamp\" is no component"},
        {"AnimationProbe.tone: 1", "no field \"tone\""},
        {"scale.w: 1", "unexpected \"w\""},
        {"scale: {1: 1, 0: 2}", "times must rise"},
        {"scale: {0 Wobbly: 1}", "unknown ease"},
        {"scale: {}", "needs a key"},
    };
    int number = 0;
    for (const auto& [track, message] : cases) {
        const std::string id = fmt::format("bad{}", ++number);
        Resources::AddFile(id + ".yaml", fmt::format("type: AnimationClip\ntracks:\n  {}\n", track));
        EXPECT_THAT([&] { Resources::Load<AnimationClip>(id); },
                    ThrowsMessage<ContentError>(testing::AllOf(HasSubstr(id + ".yaml:3"), HasSubstr(message))));
    }
}

TEST_F(ClipTest, AModelsClipFindsBonesByNameAndTurnsTheShortWay) {
    // The negated quaternion is the same turn of 90 degrees, but plain interpolation from the
    // identity would go 270 degrees the other way round.
    const Quaternion end = -Math::FromEuler(0, 90, 0);
    ModelData data;
    // No such path exists in the scene, so the bone can only be found by its name.
    data.nodes = {{.name = "Icon", .path = "Elsewhere/Icon"}};
    data.animations = {
        {"Turn",
         1,
         {{0, ModelChannel::Property::Rotation, false, 4, {0, 1}, {0, 0, 0, 1, end.x, end.y, end.z, end.w}}}}};
    Resources::AddFile("rig.yaml", "type: AnimationClip");
    // Settings for the model's clips come from this companion file. The loop matters: 1.5 seconds
    // become 0.5, half of 90 degrees, where a clip that stops would stand at 90.
    Resources::AddFile("rig_clips.yaml", "clips: {Turn: {loop: true}}");
    const Asset& model = *Resources::Load<Asset>("rig");

    AnimationClip* clip = FindModelClip(model, data, "Turn");
    // Asking again gives the same clip object, and an unknown name gives null.
    EXPECT_EQ(FindModelClip(model, data, "Turn"), clip);
    EXPECT_EQ(FindModelClip(model, data, "Fly"), nullptr);
    player->AddClip(clip);
    player->Play("Turn");
    Advance(1.5f);
    EXPECT_NEAR(root->FindDescendant("Icon")->LocalEulerAngles().y, 45.0f, 0.01f);
}

TEST_F(ClipTest, TheRunnersOwnClipLoopsAndMovesItsBones) {
    Node* rig =
        Spawn("{base: models/characters/rig, Animation: {clip: models/characters/rig#run, playAutomatically: true}}");
    const auto bone = [rig] { return rig->FindDescendant("Root")->Child(0)->Child(0)->LocalToWorld(); };
    Advance(0.125f);
    const Matrix4 stride = bone();
    Advance(0.125f);
    EXPECT_NE(bone(), stride);
    // From the noted pose this makes 0.125 + length - 0.125, one whole pass, so the matrices are
    // equal. Advance rounds to sixteenths of a second, so this needs a clip whose length is a
    // whole number of them.
    Advance(rig->GetComponent<Animation>()->Clip()->Length() - 0.125f);
    EXPECT_EQ(bone(), stride);
}

TEST_F(ClipTest, DrivesTheInterface) {
    Node* screen = Spawn(R"(
rect: [400, 400]
Animation:
  playAutomatically: true
  clip:
    type: AnimationClip
    tracks: {Image.rect.anchoredPosition.y: {0: 400, 1: 0}, Image.Image.color.a: {0: 0, 1: 1}}
children:
  Image: {rect: [100, 100], Image: {}}
)");
    Advance(0.25f);
    EXPECT_EQ(screen->Find("Image")->LocalPosition().y, 300.0f);
    EXPECT_EQ(screen->GetComponentInChildren<Image>()->GetColor().a, 0.25f);
}

TEST_F(ClipTest, ATimelineFeedsItsTracksUpToTheVeryEnd) {
    Resources::AddFile("story.yaml", R"(
type: Timeline
tracks: [{type: SlideTrack, name: slide, clips: [{start: 0, duration: 0.5}, {start: 1, duration: 2}]}]
)");
    const Node* stage =
        Spawn("{PlayableDirector: {timeline: story, bindings: {slide: $Actor}}, children: {Actor: {}}}");
    Advance(1.25f);
    // The second clip starts at 1, so at 1.25 its own time is 0.25.
    EXPECT_EQ(stage->Find("Actor")->LocalPosition().x, 0.25f);
    Advance(5.0f);
    // The track must still get the end of the last clip, its duration of 2, before the director
    // stops.
    EXPECT_EQ(stage->Find("Actor")->LocalPosition().x, 2.0f);
    EXPECT_FALSE(stage->GetComponent<PlayableDirector>()->IsPlaying());
}

}  // namespace
}  // namespace Quarn
