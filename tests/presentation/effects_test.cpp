/*
 * Spawns small node trees from YAML, steps the engine and checks what the visual effects leave on
 * nodes, renderers, meshes and materials. Most tests build their own tree, look up the component
 * by type and drive it directly, while a few read shipped configs or call a plain function. Two
 * rules recur: an effect undoes its change when it ends or its node is switched off, and it
 * changes a copy of a shared material, not the loaded one.
 */
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/effects/jetpack_effects.h"
#include "presentation/effects/mesh_effects.h"
#include "presentation/effects/scene_effects.h"
#include "presentation/effects/shadow_effect.h"
#include "presentation/effects/small_effects.h"
#include "presentation/effects/teleport_effect_helper.h"
#include "presentation/effects/train_material_helper.h"
#include "presentation/quality/quality_features.h"
#include "runner/world/theme/theme_config.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using EffectsTest = EngineTest;

// Without a child name the node's own renderer is returned. Neither lookup is checked, so the
// child must exist and carry a MeshRenderer.
MeshRenderer& RendererOf(const Node* node, std::string_view child = {}) {
    return *(child.empty() ? node : node->Find(child))->GetComponent<MeshRenderer>();
}

TEST_F(EffectsTest, TheShadowLiesOnTheGroundAndFadesWithHeight) {
    // The box is 2 high and centred at y = -1, so its top, the ground, lies at y = 0. It reaches
    // 10 units from the origin along x and z.
    Spawn("{layer: Ground, BoxCollider: {size: [20, 2, 20], center: [0, -1, 0]}}");
    const Node* root = Spawn(R"(
        children:
          Center: {}
          Shadow:
            MeshRenderer: {mesh: models/shapes#Floor, material: materials/lit}
            ShadowEffectController: {renderer: ., raycastShadowPositioning: true, characterCenter: $Center}
    )");
    const Node* shadow = root->Find("Shadow");
    shadow->GetComponent<ShadowEffectController>()->EnableExtraOffset(true);

    const struct {
        Vector3 center;
        float y, scale, strength;
    } cases[] = {{{1, 5, 2}, 0.6f, 1.0f, 1.0f}, {{1, 20, 2}, 0.6f, 1.364f, 0.636f}, {{50, 20, 0}, 20.6f, 1.75f, 0.4f}};
    for (const auto& test : cases) {
        root->Find("Center")->SetPosition(test.center);
        Step();
        EXPECT_NEAR(glm::distance(shadow->Position(), Vector3(test.center.x, test.y, test.center.z)), 0.0f, 1e-3f);
        EXPECT_NEAR(shadow->LocalScale().x, test.scale, 1e-3f);
        EXPECT_NEAR(RendererOf(shadow).SharedMaterial()->GetColor().a, test.strength, 1e-3f);
    }
    // The fading must happen on the renderer's own material; written to the loaded one, it would
    // show on everything that shares it.
    EXPECT_EQ(Resources::Load<Material>("materials/lit")->GetColor().a, 1.0f);
}

// What an effect lays over the track, such as Lapland's snow, lies above the sleepers; the runner's shadow lies on it,
// where under the snow it showed only in the runner's trail, and not at all in a jump.
TEST_F(EffectsTest, TheRunnersShadowLiesOnWhatCoversTheTrackInEveryCity) {
    const auto yamlOf = [](const std::string& id) {
        return Yaml::Parse(Resources::FindFile(id + ".yaml")->Read(), id);
    };
    for (const char* city : {"newyork", "berlin", "bali", "sanfrancisco", "peru", "lapland"}) {
        const std::string id = fmt::format("world/cities/{}_config", city);
        const ThemeConfig& config = *Resources::Load<ThemeConfig>(id);
        // A city may bring its own shadow material, and its lift may differ, so the height is
        // worked out anew for each city.
        const Material& shadow = config.OverrideShadowMaterial ? *config.OverrideShadowMaterial
                                                               : *Resources::Load<Material>("materials/shadow");
        const float lies = ShadowEffectController::ShadowTrackOffset + shadow.GetFloat("_Lift");
        const Yaml file = yamlOf(id);
        const Yaml* effects = file.Find("themeEffects");
        // A city that lists no effects yields an empty list and passes. The entries point to
        // further YAML files, which are read in turn.
        for (const Yaml& effect : effects ? effects->Items() : std::vector<Yaml>{}) {
            const Yaml file = yamlOf(effect.AsString());
            for (const Yaml::Entry& component : file.Entries()) {
                const Yaml* offset = component.value.Find("offset");
                // Only a component with both an offset and a segmentA counts as a cover of the
                // track; the others are passed over.
                if (!offset || !component.value.Find("segmentA")) continue;
                // Item 1 of the offset is its y. The shadow needs more than 0.1 of clearance: over
                // a cover at 0.3 it must lie above 0.4.
                EXPECT_GT(lies, offset->Items()[1].AsFloat() + 0.1f) << city << ": " << effect.AsString();
            }
        }
    }
}

// The effect node names no shadow of its own. What it hides is the shadow held by the
// CharacterEffectsController on the root, so both must lie in the same tree.
TEST_F(EffectsTest, AShadowThatAnEffectHidComesBackWhenTheEffectEnds) {
    const Node* root = Spawn(R"(
        CharacterEffectsController: {config: characters/effects/config, shadowController: ./Shadow}
        children:
          Center: {}
          Shadow:
            MeshRenderer: {mesh: models/shapes#Floor, material: materials/lit}
            ShadowEffectController: {renderer: ., characterCenter: $Center}
          Effect: {CharacterShadowHide: {}}
    )");
    Node* effect = root->Find("Effect");
    auto& hide = *effect->GetComponent<CharacterShadowHide>();
    const Node* shadow = root->Find("Shadow");

    hide.HideShadow();
    EXPECT_FALSE(shadow->ActiveSelf());
    effect->SetActive(false);
    EXPECT_TRUE(shadow->ActiveSelf());

    // A shadow that it showed again, or that something else hid, is left as it is.
    effect->SetActive(true);
    hide.HideShadow();
    hide.ShowShadow();
    // This hides the shadow through the controller, not through the effect. The effect has already
    // given back its own hiding, so switching it off must not show the shadow.
    root->GetComponent<CharacterEffectsController>()->HideShadow();
    effect->SetActive(false);
    EXPECT_FALSE(shadow->ActiveSelf());
}

TEST_F(EffectsTest, AJetpacksBoostEndsWithTheEffect) {
    Node* node = Spawn(R"(
        JetpackEffectsController:
          leftCloud: $Cloud
          rightCloud: $Cloud
          leftCloudAttachPoint: {type: ModelAttachPointType}
          rightCloudAttachPoint: {type: ModelAttachPointType}
          heightAdjustmentCurve: linear
          heightAdjustmentTime: 2
        children: {Cloud: {JetpackCloudController: {}}}
    )");
    node->GetComponent<JetpackEffectsController>()->StartBoost(1.5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(node->LocalScale().z, 1.5f, 0.02f);
    // No Step follows, so the scale must be reset during the deactivation itself, and to exactly
    // one, not by easing back.
    node->SetActive(false);
    EXPECT_EQ(node->LocalScale(), Math::One);
}

TEST_F(EffectsTest, EachTrainIsDisplacedAloneAlsoAfterAQualityRefresh) {
    const Node* train = Spawn(R"(
        TrainMaterialHelper: {}
        children:
          Cab: {MeshRenderer: {mesh: models/shapes#Quad, material: materials/train}}
          Coach: {MeshRenderer: {mesh: models/shapes#Quad, material: materials/train}}
    )");
    auto& helper = *train->GetComponent<TrainMaterialHelper>();
    // Cab and Coach both start with this loaded material. The helper must give them one common
    // copy, found again by the instance id of the original, and leave the original's displacement
    // at 0.
    const Material* shared = Resources::Load<Material>("materials/train");
    for (const float distance : {30.0f, 70.0f}) {
        Step();
        helper.Displace(distance);
        const Material* copy = helper.GetCachedMaterial(shared->InstanceId());
        ASSERT_TRUE(copy);
        EXPECT_EQ(RendererOf(train, "Cab").SharedMaterial(), copy);
        EXPECT_EQ(RendererOf(train, "Coach").SharedMaterial(), copy);
        EXPECT_EQ(copy->Displacement(), distance);
        EXPECT_EQ(shared->Displacement(), 0.0f);
        // Raised at the end of the first round, so the second has to work after the refresh: the
        // same lookup must still find a copy that both cars wear, now displaced by 70.
        DeviceQualityFeatureController::RaiseRefreshEvent();
    }
}

TEST_F(EffectsTest, ATeleportNeverRepeatsItsColourBand) {
    // With four bands the offsets are quarters. A pick of 1 gives 0.25, unless that is the current
    // offset, when it gives 0.5; a pick of 2 on a current 0.5 gives 0.0. A single band leaves no
    // other choice, so there 0.0 may follow itself.
    EXPECT_EQ(ColorBands::OffsetOtherThan(0.5f, 1, 4), 0.25f);
    EXPECT_EQ(ColorBands::OffsetOtherThan(0.25f, 1, 4), 0.5f);
    EXPECT_EQ(ColorBands::OffsetOtherThan(0.5f, 2, 4), 0.0f);
    EXPECT_EQ(ColorBands::OffsetOtherThan(0.0f, 0, 1), 0.0f);
}

TEST_F(EffectsTest, OcclusionSwitchesOnlyOutsideItsBand) {
    const Node* root = Spawn(R"(
        OcclusionPlane: {distance: 10, enterThreshold: 1, exitThreshold: -1, useMeshCenter: false, elementRoots: $Thing}
        children: {Thing: {MeshRenderer: {mesh: models/shapes#Quad}}}
    )");
    // The band runs from 9 to 11, the distance plus each threshold. At 8.5 the thing is hidden,
    // back at 10 it stays hidden, and only past 11 is it shown again. The same z of 10 has two
    // outcomes, so the order of the cases matters.
    for (const auto& [z, isShown] : {std::pair{10.0f, true}, {8.5f, false}, {10.0f, false}, {11.5f, true}}) {
        root->Find("Thing")->SetPosition({0, 0, z});
        Step(2);
        EXPECT_EQ(RendererOf(root, "Thing").Enabled(), isShown) << z;
    }
}

TEST_F(EffectsTest, CombiningTakesOneMaterialUpToTheVertexLimit) {
    const Node* group = Spawn(R"(
        position: [100, 0, 0]
        MeshCombineGroup: {material: materials/lit}
        children:
          Near: {position: [5, 0, 0], MeshRenderer: {mesh: models/shapes#Quad, material: materials/lit}}
          Other: {MeshRenderer: {mesh: models/shapes#Quad, material: materials/glow}}
          Huge: {MeshRenderer: {material: materials/lit}}
          Late: {MeshRenderer: {mesh: models/shapes#Quad, material: materials/lit}}
    )");
    MeshData huge;
    // Together with Near this makes exactly VertexLimit vertices, and that is already too many.
    // Combining has not run yet after Spawn, so the mesh can still be set here, before the Step.
    huge.positions.resize(MeshCombineGroup::VertexLimit - RendererOf(group, "Near").SharedMesh()->VertexCount());
    RendererOf(group, "Huge").SetSharedMesh(Mesh::Create(huge));
    Step();

    // The combined mesh is in the group's own space: Near's centre is at x = 5, not at 105. The
    // centre would also shift if Late, at the group's origin, had been taken in.
    EXPECT_EQ(RendererOf(group).SharedMesh()->LocalBounds().center, Vector3(5, 0, 0));
    EXPECT_FALSE(RendererOf(group, "Near").Enabled());
    // Other differs in material. Late is a mere quad, but it comes after Huge, so the first mesh
    // that does not fit ends the combining.
    for (const char* left : {"Other", "Huge", "Late"}) EXPECT_TRUE(RendererOf(group, left).Enabled()) << left;
}

TEST_F(EffectsTest, MeshSequencesEndOrRepeatAsTheyAreSet) {
    // Returns the initials of the meshes in the order shown, with a full stop if the node was
    // switched off at the end. A mesh that stays for many frames is written once, so neighbours in
    // a list need different initials. The 100 frames bound a sequence that repeats.
    const auto play = [this](const std::string& component) {
        const Node* node = Spawn("MeshRenderer: {}\n" + component);
        std::string shown;
        for (int frame = 0; frame < 100 && node->ActiveSelf(); ++frame) {
            const char initial = RendererOf(node).SharedMesh()->Name().front();
            if (!shown.ends_with(initial)) shown += initial;
            Step();
        }
        return node->ActiveSelf() ? shown : shown + ".";
    };
    const std::string meshes = "meshes: [models/shapes#Quad, models/shapes#Floor, models/pickups/coin#coin]";
    const std::string book = "MeshFlipBook: {targetRenderer: ., animate: true, " + meshes;
    // When the book repeats, its last mesh does not appear; with Once it is the mesh the book ends
    // on.
    EXPECT_EQ(play(book + "}"), "QFQF");
    EXPECT_EQ(play(book + ", wrapMode: Once}"), "QFc");

    // A fixed start and equal shortest and longest durations take chance out of the result. The
    // brace stays open for each case to add its meshes and close it.
    const std::string animation =
        "MeshAnimation: {renderer: ., randomStart: false, durationMin: 1.2, durationMax: 1.2, "
        "onEnded: {call: SetActive, argument: false}, ";
    EXPECT_EQ(play(animation + meshes + "}"), "QFcQFc");
    EXPECT_EQ(play(animation + meshes + ", looping: false}"), "QFc.");
    // A single mesh ends the animation even though looping is not switched off.
    EXPECT_EQ(play(animation + "meshes: models/shapes#Quad}"), "Q.");
}

TEST_F(EffectsTest, AMorpherBlendsItsTargetsAndStandsStillWithFewerThanTwo) {
    const auto morph = [this](const std::string& targets) {
        const Node* node = Spawn("MeshRenderer: {}\nMeshMorpher: {targetRenderer: ., animate: true, " + targets + "}");
        Step(30);
        return RendererOf(node).SharedMesh()->Vertices();
    };
    const auto& quad = Resources::Load<Mesh>("models/shapes#Quad")->Vertices();
    const auto& floor = Resources::Load<Mesh>("models/shapes#Floor")->Vertices();
    // After 30 frames the blend stands midway, so each vertex must be the mean of its two targets.
    // The loop pairs vertices by index, which needs equal counts in both meshes.
    const auto halfway = morph("morphTargets: [models/shapes#Quad, models/shapes#Floor]");
    for (size_t i = 0; i < quad.size(); ++i) {
        EXPECT_NEAR(glm::distance(halfway.at(i), (quad[i] + floor[i]) / 2.0f), 0.0f, 1e-3f);
    }
    EXPECT_EQ(morph("morphTargets: models/shapes#Quad"), quad);
    // With no targets the renderer must still have a mesh, only one without vertices, as the
    // helper reads it unchecked.
    EXPECT_TRUE(morph("morphTargets: []").empty());
}

TEST_F(EffectsTest, TimedEffectsEndByThemselves) {
    // Held in a Ref because the node destroys itself during the test, and the Ref then tells that
    // it is gone.
    const Ref node = Spawn(R"(
        ParticleSystem: {rate: 10}
        BushCollisionEffectController: {leavesEffect: .}
        SelfDestructEffect: {timeToDestroy: 2, useSpawnPool: false}
    )");
    const auto& leaves = *node->GetComponent<ParticleSystem>();
    // The second hit comes 0.7 seconds after the first and starts the time anew: the leaves still
    // fall 1.4 seconds after the first hit, but no longer 1.1 seconds after the second.
    for (int hit = 0; hit < 2; ++hit) {
        node->GetComponent<BushCollisionEffectController>()->SpawnLeaves(true);
        StepSeconds(0.7f);
        EXPECT_TRUE(leaves.IsEmitting());
    }
    StepSeconds(0.4f);
    EXPECT_FALSE(leaves.IsEmitting());
    // This brings the total to 2.1 seconds, just past timeToDestroy.
    StepSeconds(0.3f);
    EXPECT_FALSE(node);
}

TEST_F(EffectsTest, BackgroundParticlesStandOnACircle) {
    const Node* node = Spawn(R"(
        position: [0, 0, 9]
        BackgroundCylinderParticles: {particleTemplate: runner/revive_burst, cylinderRadius: 3, particleClones: 4}
    )");
    auto& circle = *node->GetComponent<BackgroundCylinderParticles>();
    circle.ShowParticles();
    circle.SetSimulationSpeed(5.0f);
    ASSERT_EQ(node->ChildCount(), 4);
    // Four clones stand a quarter turn apart, so the second is straight above the centre: radius 3
    // up, at the node's own z of 9.
    EXPECT_TRUE(Math::Approximately(node->Child(1)->Position(), {0, 3, 9}));
    EXPECT_EQ(node->Child(3)->GetComponent<ParticleSystem>()->SimulationSpeed(), 5.0f);
    circle.HideParticles();
    // Hiding must remove the clones, not merely stop them, and one Step is allowed for it.
    Step();
    EXPECT_EQ(node->ChildCount(), 0);
}

}  // namespace
}  // namespace Quarn::Corvane
