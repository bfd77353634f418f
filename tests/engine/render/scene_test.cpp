// What the game can ask of cameras, models, materials and effects with no display open.
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/glb_builder.h"
#include "engine/render/level_of_detail.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class RenderSceneTest : public EngineTest {};

// The limit is a straight-line distance in glm, so one matcher serves both the Vector3 and the
// Vector2 checks below and absorbs the rounding of projection and skinning.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 0.01f; }

// Mirroring negates x. The bone at -1 lands at 1, and the clip's translation (1, 2, 3) becomes
// (-1, 2, 3). A rotation mirrored across x keeps its x and w and flips y and z, so (0.5, 0.5, 0.5,
// 0.5) becomes (0.5, -0.5, -0.5, 0.5).
TEST_F(RenderSceneTest, AModelIsMirroredIntoTheGamesSpace) {
    Resources::AddFile("flag.glb", FlagModel().Build());
    const ModelData& model = Resources::Load<Model>("flag")->Data();
    EXPECT_EQ(model.nodes[1].path, "Root/Arm");
    EXPECT_EQ(model.nodes[1].position, Vector3(1, 0, 0));
    EXPECT_EQ(model.animations[0].length, 0.5f);
    EXPECT_THAT(model.animations[0].channels[0].values, ElementsAre(-1, 2, 3));
    EXPECT_THAT(model.animations[0].channels[1].values, ElementsAre(0.5f, -0.5f, -0.5f, 0.5f));

    // The file's corners have x of 0, -2 and -1, which mirror to 0, 2 and 1, while y runs from -1
    // to 1. That gives the centre (1, 0, 0) and the half-size (1, 1, 0). The material is matched
    // by its name in the file, glow, to the asset materials/glow.
    const Mesh* mesh = Resources::Load<Mesh>("flag#Flag");
    EXPECT_EQ(mesh->LocalBounds(), (Bounds{{1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(mesh->BlendShapeIndex("Lift"), 0);
    EXPECT_EQ(mesh->DefaultMaterial(0), Resources::Load<Material>("materials/glow"));
}

TEST_F(RenderSceneTest, ABrokenModelIsAnErrorThatNamesItsFile) {
    // The text to replace must occur in the model's JSON exactly as written, blanks included.
    // Otherwise find returns npos and replace throws std::out_of_range, which ends the test before
    // a file is loaded.
    const auto edited = [](std::string_view from, std::string_view to) {
        GlbBuilder model = FlagModel();
        model.json.replace(model.json.find(from), from.size(), to);
        return model.Build();
    };
    // The accessor then claims 300 vectors while its buffer view holds nine floats, so the count
    // has to be checked against the bytes that are there.
    GlbBuilder overlong = FlagModel();
    overlong.accessors[0].count = 300;
    // Accessor 2 holds the joint numbers of the vertices. The skin lists a single joint, so 7
    // points past the end of its list.
    GlbBuilder strayBone = FlagModel();
    strayBone.accessors[2].values[0] = 7;
    // In order: no bytes, a file cut off after 200 bytes, the two models above, a node that is its
    // own child, a mesh number out of range, a list of float vectors used as indices, and a
    // translation track fed with four-part rotation values.
    const std::string files[] = {
        "",
        FlagModel().Build().substr(0, 200),
        overlong.Build(),
        strayBone.Build(),
        edited(R"("children": [1])", R"("children": [0])"),
        edited(R"("mesh": 0)", R"("mesh": 9)"),
        edited(R"("material": 0,)", R"("indices": 7,)"),
        edited(R"("output": 7)", R"("output": 8)"),
    };
    // A new id for each entry keeps one load from meeting the result of another, and lets the
    // message be checked for the very file that failed.
    for (int i = 0; const std::string& bytes : files) {
        const std::string id = fmt::format("broken{}", i++);
        Resources::AddFile(id + ".glb", bytes);
        EXPECT_THAT([&] { Resources::Load<Model>(id); }, ThrowsMessage<ContentError>(HasSubstr(id + ".glb")));
    }
}

// Two nodes named Arm exist under the root. The one in Other stands at (1, 0, 0) and the one in
// Mine at (0, 50, 0), so the centre of the bounds tells which of them the swapped-in mesh was
// bound to.
TEST_F(RenderSceneTest, ASwappedInMeshFollowsTheBonesOfItsOwnRig) {
    Resources::AddFile("flag.glb", FlagModel().Build());
    Node* root = Spawn(R"(
children:
  Other: {base: flag}
  Mine: {children: {Arm: {position: [0, 50, 0]}, Skin: {SkinnedMeshRenderer: {}}}})");
    auto* skin = root->Find("Mine/Skin")->GetComponent<SkinnedMeshRenderer>();
    // The inverse bind matrix moves the mesh's centre, mirrored to (1, 0, 0), onto the bone's
    // origin. The bounds are therefore centred wherever the bone is.
    skin->SetSharedMesh(Resources::Load<Mesh>("flag#Flag"));
    EXPECT_THAT(skin->WorldBounds().center, IsNear(Vector3(0, 50, 0)));

    // With no Arm anywhere in its rig the renderer must report an error and carry on, not throw.
    // TakeError looks for that report after the bounds have been asked for.
    Spawn("SkinnedMeshRenderer: {mesh: flag#Flag}")->GetComponent<Renderer>()->WorldBounds();
    EXPECT_TRUE(TakeError("no bone Arm"));
}

TEST_F(RenderSceneTest, BoundsFollowTheParentAndTheVertices) {
    Node* parent = Spawn("children: {Wall: {MeshRenderer: {mesh: {type: Mesh, wall: [1, 1]}}}}");
    auto* renderer = parent->GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(renderer->WorldBounds().center, Math::Zero);
    // The parent rises by one in each round, the second time while the renderer is disabled.
    // Bounds that were only refreshed for enabled renderers would be one step behind there.
    for (const bool enabled : {true, false, true}) {
        renderer->SetEnabled(enabled);
        parent->SetPosition(parent->Position() + Math::Up);
        EXPECT_EQ(renderer->WorldBounds().center, parent->Position());
    }
    // Putting all the vertices on one point makes that point the centre: (1, 0, 0) in the mesh
    // plus the parent's height of 3 gives (1, 3, 0).
    renderer->SharedMesh()->SetVertices(std::vector(4, Math::Right));
    EXPECT_EQ(renderer->WorldBounds().center, Vector3(1, 3, 0));
}

TEST_F(RenderSceneTest, AFarVersionIsShownFromItsDistanceOnAndFollowsSwappedMeshesInCopies) {
    Node* eye = Spawn("{tag: MainCamera, Camera: {}}");
    Mesh* quad = Resources::Load<Mesh>("models/shapes#Quad");
    Mesh* floor = Resources::Load<Mesh>("models/shapes#Floor");
    Mesh* quadFar = Mesh::Create(quad->Data(), "QuadFar");
    Mesh* floorFar = Mesh::Create(floor->Data(), "FloorFar");
    // The blank is inactive and gets its versions through code, so the copy made from it below
    // shows whether pairs added at run time are carried over by Instantiate.
    Node* blank = Spawn("{active: false, MeshRenderer: {mesh: models/shapes#Quad}, LevelOfDetail: {distance: 100}}");
    blank->GetComponent<LevelOfDetail>()->AddVersion(quad, quadFar);
    blank->GetComponent<LevelOfDetail>()->AddVersion(floor, floorFar);
    Node* piece = Instantiate(blank, {0, 0, 50}, Math::Identity);
    piece->SetActive(true);
    auto* renderer = piece->GetComponent<MeshRenderer>();

    // Measured to the nearest point of the near version, from the camera's place in the latest frame.
    const float edge = quad->LocalBounds().Min().z;
    // Each row gives the distance to the quad's near edge, the mesh put on the renderer and the
    // mesh expected after one frame. Setting quadFar at 20 must bring back quad, so a far mesh
    // also leads to its near one. At -200 the camera stands beyond the piece, where the distance
    // counts just the same.
    const struct {
        float ahead;
        Mesh* set;
        Mesh* shown;
    } cases[] = {{40, quad, quad},       {99.5f, quad, quad}, {101, quad, quadFar}, {500, quad, quadFar},
                 {500, floor, floorFar}, {20, floor, floor},  {20, quadFar, quad},  {-200, quad, quadFar}};
    for (const auto& step : cases) {
        renderer->SetSharedMesh(step.set);
        eye->SetPosition({0, 0, 50 + edge - step.ahead});
        Step();
        EXPECT_EQ(renderer->SharedMesh(), step.shown) << step.ahead << " " << step.set->Name();
    }

    // Coming nearer a little at a time, it switches in the first frame within the distance.
    renderer->SetSharedMesh(quad);
    // Steps of 0.5 are exact in a float, so the loop meets 100 itself. The far mesh is expected at
    // 100.5 and the near one at 100.
    for (float ahead = 104; ahead > 96; ahead -= 0.5f) {
        eye->SetPosition({0, 0, 50 + edge - ahead});
        Step();
        EXPECT_EQ(renderer->SharedMesh(), ahead > 100 ? quadFar : quad) << ahead;
    }

    Mesh* other = Mesh::Create(quad->Data(), "Other");
    renderer->SetSharedMesh(other);
    Step();
    EXPECT_EQ(renderer->SharedMesh(), other) << "a mesh without versions is left alone";
}

// The first call to OwnMaterial makes the copy and later calls return the same one. Colouring the
// copy must leave the shared material white, while the glow value and the rim keyword are there on
// the copy from the start.
TEST_F(RenderSceneTest, AnOwnMaterialIsCopiedOnceAndDiesWithItsRenderer) {
    auto* renderer =
        Spawn("MeshRenderer: {mesh: models/shapes#Quad, material: materials/pickup}")->GetComponent<Renderer>();
    Material* shared = renderer->SharedMaterial();
    const Ref<Material> own = renderer->OwnMaterial();
    own->SetColor(Color::Red);
    EXPECT_EQ(renderer->OwnMaterial(), own.Get());
    EXPECT_EQ(shared->GetColor(), Color::White);
    EXPECT_EQ(own->GetFloat("_Glow"), shared->GetFloat("_Glow"));
    EXPECT_TRUE(own->IsKeywordEnabled("RIM_ENABLED"));

    // The local Ref does not keep the material alive. It turns false once the renderer's node has
    // been destroyed and the copy has gone with it.
    Destroy(renderer->GetNode());
    Step(2);
    EXPECT_FALSE(own);
}

TEST_F(RenderSceneTest, AMisspeltPropertyIsAnErrorWithItsLine) {
    Resources::AddFile("typo.yaml", "base: materials/lit\nproperties: {_Colour: 1}");
    EXPECT_THAT([] { Resources::Load<Material>("typo"); }, ThrowsMessage<ContentError>(HasSubstr("typo.yaml:2")));
}

// From the camera the point is 10 to the right, 5 up and 10 ahead, since a turn of 90 degrees
// makes it look along +x. At 90 degrees and an aspect of 2 that is half-way from the centre to the
// right and top edges, so pixel (150, 75) at depth 10. The node's scale of 3 must have no
// influence.
TEST_F(RenderSceneTest, CamerasConvertBetweenWorldAndScreen) {
    Screen::SetSize({200, 100});
    Node* node = Spawn("{position: [0, 0, 5], rotation: [0, 90, 0], scale: 3, Camera: {fieldOfView: 90}}");
    auto* camera = node->GetComponent<Camera>();
    const Vector3 point(10, 5, -5);
    EXPECT_THAT(camera->WorldToScreenPoint(point), IsNear(Vector3(150, 75, 10)));

    // An off-centre lens and a viewport on the right half of the screen expose a conversion that
    // forgets either of them in one direction only, because each point is taken to the screen and
    // back.
    camera->SetLensShift({0.25f, 0});
    camera->SetViewport({0.5f, 0, 0.5f, 1});
    for (const bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        const Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_THAT(camera->ScreenToWorldPoint(screen), IsNear(point));
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_THAT(ray.GetPoint(glm::distance(ray.origin, point)), IsNear(point));

        // (10, 5, 10) is the same point as seen from the camera. Dividing by w and mapping -1..1
        // to 0..1 must agree with the viewport point, which ties the matrix used for drawing to
        // the conversions.
        const Vector4 clip = camera->ProjectionMatrix(camera->Aspect()) * Vector4(10, 5, 10, 1);
        EXPECT_THAT(Vector2(clip) / clip.w / 2.0f + 0.5f, IsNear(Vector2(camera->WorldToViewportPoint(point))));
    }
}

// The share is the burst of 3 plus 21 a second for half a second, 10.5, of which ten whole
// particles come out: 13 in all.
TEST_F(RenderSceneTest, AOneShotEffectEmitsItsShareAndReportsItsEndOnce) {
    auto* system = Spawn(R"(
ParticleSystem: {loop: false, playOnEnable: false, duration: 0.5, burst: 3, rate: 21, lifetime: 1}
children: {Late: {ParticleSystem: {loop: false, playOnEnable: false, delay: 1, burst: 1, lifetime: 1.5}}})")
                       ->GetComponent<ParticleSystem>();
    int stops = 0;
    system->OnStopped.AddListener(system, [&] { ++stops; });
    Step(5);
    EXPECT_FALSE(system->IsAlive());

    // At 0.8 seconds emission is over, but particles that live a second are still there, so the
    // end is not reported yet.
    system->Play();
    StepSeconds(0.8f);
    EXPECT_EQ(system->ParticleCount(), 13);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(stops, 0);
    // By 1.8 seconds the last of its own particles has died, at 1.5 at the latest, and the
    // listener has run once. The child's particle starts at 1 and lives until 2.5, which keeps
    // IsAlive true until the check at 2.8.
    StepSeconds(1);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(system->IsAlive());
    StepSeconds(1);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(RenderSceneTest, ParticlesKeepToTheirSpaceTheirClockAndTheirLimit) {
    const auto spawn = [&](std::string_view fields) {
        return Spawn(fmt::format("ParticleSystem: {{lifetime: 100, {}}}", fields))->GetComponent<ParticleSystem>();
    };
    ParticleSystem* carried = spawn("burst: 1");
    ParticleSystem* left = spawn("burst: 1, worldSpace: true");
    ParticleSystem* unscaled = spawn("rate: 1000, maxParticles: 40, unscaledTime: true");
    ParticleSystem* scaled = spawn("rate: 1000");
    // With the time scale at zero, only the system on unscaled time may go on emitting, and its
    // limit stops it at 40. The other one with the same rate must stay empty.
    Time::SetTimeScale(0);
    Step();
    // The move has to come after the first step, when both bursts are already out at the origin.
    // The particle in local space then goes along to 9 and the one in world space stays at 0.
    for (ParticleSystem* system : {carried, left}) system->GetNode()->SetPosition({0, 0, 9});

    // Counting starts after the first frame, so what that frame sets up is not held against the
    // ten that follow.
    const AllocationCounter allocations;
    Step(10);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(carried->WorldBounds().center.z, 9);
    EXPECT_EQ(left->WorldBounds().center.z, 0);
    EXPECT_EQ(unscaled->ParticleCount(), 40);
    EXPECT_EQ(scaled->ParticleCount(), 0);
}

TEST_F(RenderSceneTest, ATrailCoversItsTimeAndFadesWhenSwitchedOff) {
    // A width of 0 keeps the bounds to the points themselves, so the far end can be compared with
    // exactly 120.
    auto* trail = Spawn("TrailRenderer: {time: 0.5, minDistance: 5, width: 0}")->GetComponent<TrailRenderer>();
    for (int z = 1; z <= 120; ++z) {
        trail->GetNode()->SetPosition({0, 0, z});
        Step();
    }
    EXPECT_EQ(trail->WorldBounds().Max().z, 120);
    EXPECT_NEAR(trail->WorldBounds().Min().z, 92, 3);
    // About 28 units at a spacing of 5 make six gaps and so seven points, far fewer than one for
    // each frame.
    EXPECT_LE(trail->PointCount(), 8);
    trail->SetEmitting(false);
    // The wait is longer than the trail's time of 0.5, so even the newest point has expired.
    StepSeconds(0.6f);
    EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
}  // namespace Quarn
