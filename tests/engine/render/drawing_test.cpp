/*
 * Draws small scenes into an offscreen display and checks single pixels, along with draw counts,
 * visibility and logged errors. Wall puts up a coloured quad, and Seen projects a world point to a
 * pixel and captures a new frame, so a change to the scene shows at the next Seen. The display
 * owns the GL context; some tests close it and open another to show that drawing data outlives it.
 * Each test ends with a check that GL holds no error, which needs a display to be open at that
 * moment.
 */
#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/canvas_drawing.h"
#include "engine/render/display.h"
#include "engine/render/glb_builder.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

MATCHER_P(Is, expected, "is about #" + Color(expected).ToHtmlRgba()) {
    *result_listener << "#" << Color(arg).ToHtmlRgba();
    // The distance runs over all four channels, alpha included. 0.012 is about three steps of 255,
    // enough for rounding and blending.
    return glm::distance(Color(arg).ToVector(), Color(expected).ToVector()) < 0.012f;
}

/// A camera at the origin that sees from -10 to 10 at a distance of 10, in 40 x 40 pixels.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() { Screen::SetSize(display->Size()); }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}); }

    // Extra material settings are pasted into the scene text, where doubled braces stand for
    // single ones. The colour is set on the renderer's shared material, so a copy made with
    // Instantiate has the same one.
    Renderer* Wall(Vector3 position, float size, Color color, std::string_view material = "") {
        Node* node = Spawn(fmt::format(
            "MeshRenderer: {{mesh: models/shapes#Quad, material: {{base: materials/glow, {}}}}}", material));
        node->SetLocalPose(position, Math::Identity, Vector3(size));
        auto* renderer = node->GetComponent<Renderer>();
        renderer->SharedMaterial()->SetColor(color);
        renderer->SharedMaterial()->SetFloat("_FogMultiplier", 1);
        return renderer;
    }

    /// Draws, and returns the pixel where a point in the world would be without the bend.
    Color32 Seen(Vector3 point) const {
        // At a distance of 10, 20 units fill 40 pixels, so (5, 5, 10) lands on pixel (30, 30).
        const Vector2Int pixel(camera->WorldToScreenPoint(point));
        return Graphics::Capture().At(pixel.x, pixel.y);
    }

    // Members are set up in this order, so the display is open before the camera is spawned.
    std::unique_ptr<Display> display = Display::OpenOffscreen({40, 40});
    Camera* camera = Spawn("Camera: {fieldOfView: 90}")->GetComponent<Camera>();
};

TEST_F(DrawingTest, AnUnlitColourComesOutAsAuthoredAndSurvivesAPngFile) {
    const Color32 authored(200, 90, 12);
    Wall({5, 5, 10}, 8, authored);
    const Bitmap picture = Bitmap::Decode(Graphics::Capture(2, 4).EncodePng());
    EXPECT_EQ(picture.width, 80);
    // Compared exactly, unlike the others: neither the colour conversion nor the PNG may shift a
    // value. At double scale, pixel 60 is x = 5, the middle of the wall.
    EXPECT_EQ(picture.At(60, 60), authored);
    EXPECT_THAT(picture.At(60, 20), Is(Color::Black));
    EXPECT_THAT(picture.At(20, 60), Is(Color::Black));
}

TEST_F(DrawingTest, BackFacesAreHiddenButMirrorImagesAreNot) {
    Node* wall = Wall({0, 0, 10}, 8, Color::Red)->GetNode();
    // A negative scale reverses the winding of the triangles. Culling has to allow for that, or
    // the mirrored front would vanish like the back shown by the half turn below.
    wall->SetLocalScale({-8, 8, 8});
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Red));
    wall->SetLocalEulerAngles({0, 180, 0});
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Black));
}

TEST_F(DrawingTest, BlendingGoesFromFarToNearUnlessAQueueSaysOtherwise) {
    Renderer* near = Wall({0, 0, 5}, 8, Color::Red.WithAlpha(0.5f), "blend: Alpha");
    Wall({0, 0, 10}, 8, Color::Green, "blend: Alpha");
    Wall({0, 0, 15}, 8, Color::Blue);
    // Opaque green covers blue, and half of red goes over it. The nearest wall was made first, so
    // drawing in order of creation would give plain green.
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color{0.5f, 0.5f, 0}));
    // One queue earlier, red is drawn before green and is covered by it, although it is nearer.
    near->SharedMaterial()->SetRenderQueue(RenderQueues::Transparent - 1);
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Green));
}

TEST_F(DrawingTest, EqualThingsShareACallAndWhatIsOutOfViewIsSkipped) {
    Renderer* first = Wall({-8, 0, 10}, 2, Color::Red);
    Wall({0, 8, 11}, 2, Color::Green);
    // Two of these are in view, one is off to the side and one behind the camera. With the first
    // wall that makes three red quads at depths 10, 12 and 10, with green at 11 between them, so a
    // strict sort by distance would split the reds. Two calls and four quads of two triangles
    // remain.
    for (const Vector3& place : {Vector3(0, 0, 12), Vector3(8, 0, 10), Vector3(30, 0, 10), Vector3(0, 0, -10)}) {
        Instantiate(first->GetNode(), place, Math::Identity);
    }
    EXPECT_THAT(Seen({8, 0, 10}), Is(Color::Red));
    EXPECT_EQ(Graphics::Stats().drawCalls, 2);
    EXPECT_EQ(Graphics::Stats().triangles, 8);
}

TEST_F(DrawingTest, CullingAllowsForBendAndDisplacement) {
    // At a distance of 100 the camera sees 100 to each side, and this wall starts at 140.
    Renderer* aside = Wall({150, 0, 100}, 20, Color::Red);
    Renderer* behind = Wall({0, -5, -40}, 4, Color::Green);
    Graphics::DrawFrame();
    EXPECT_FALSE(aside->IsVisible() || behind->IsVisible());

    // The expected points fit a shift of half the bend times the squared distance: 0.01 * 100 *
    // 100 = 100 takes the first wall from 150 to 50. The displacement brings the second from -40
    // to 10, where the shift is just 1.
    Shader::SetGlobalFloat("_BendX", -0.02f);
    behind->SharedMaterial()->SetFloat("_Displacement", 50);
    EXPECT_THAT(Seen({50, 0, 100}), Is(Color::Red));
    EXPECT_THAT(Seen({-1, -5, 10}), Is(Color::Green));
    EXPECT_TRUE(aside->IsVisible() && behind->IsVisible());
}

TEST_F(DrawingTest, LaterCamerasDrawTheirLayersOnTopWithoutFog) {
    RenderSettings::Current() = {.fog = true, .fogColor = Color::Blue, .fogStartDistance = 0, .fogEndDistance = 20};
    Wall({0, 0, 10}, 20, Color::Red);
    Wall({0, 0, 15}, 4, Color::Green)->GetNode()->SetLayer(3);
    auto* interface = Spawn("Camera: {clear: Depth, orthographic: true}")->GetComponent<Camera>();
    interface->SetCullingMask(LayerMask::OfLayer(3));
    camera->SetCullingMask(~LayerMask::OfLayer(3));
    // Green lies behind the red wall, but its camera clears the depth first. It also stays pure,
    // while red, halfway through the fog, is half blue.
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Green));
    EXPECT_THAT(Seen({8, 8, 10}), Is(Color{0.5f, 0, 0.5f}));
    // Now this camera goes first, and the main one draws over it.
    interface->SetDepth(-1);
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color{0.5f, 0, 0.5f}));
}

TEST_F(DrawingTest, ACameraThatClearsDepthDrawsOverTheOnesBeforeItAndSoDoTheOnesAfterIt) {
    const auto onLayer = [](Renderer* renderer, int layer) { renderer->GetNode()->SetLayer(layer); };
    Wall({0, 0, 10}, 20, Color::Red);
    onLayer(Wall({-5, 0, 15}, 6, Color::Green, "blend: Alpha"), 3);
    onLayer(Wall({5, 0, 15}, 6, Color::Blue), 4);
    camera->SetCullingMask(~(LayerMask::OfLayer(3) | LayerMask::OfLayer(4)));
    Spawn("Camera: {fieldOfView: 90, clear: Depth, depth: 1}")
        ->GetComponent<Camera>()
        ->SetCullingMask(LayerMask::OfLayer(3));
    // Clearing nothing keeps both the picture and the depth left by the middle camera. Blue still
    // shows over the nearer red wall because that camera had wiped red's depth.
    Spawn("Camera: {fieldOfView: 90, clear: Nothing, depth: 2}")
        ->GetComponent<Camera>()
        ->SetCullingMask(LayerMask::OfLayer(4));
    EXPECT_THAT(Seen({-5, 0, 15}), Is(Color::Green));
    EXPECT_THAT(Seen({5, 0, 15}), Is(Color::Blue));
    EXPECT_THAT(Seen({0, 8, 10}), Is(Color::Red));

    // What the middle camera writes into the depth it cleared hides the last camera's wall.
    onLayer(Wall({5, 0, 12}, 2, Color::White), 3);
    EXPECT_THAT(Seen({5, 0, 12}), Is(Color::White));
    // The line of sight to this point passes the white wall's depth at (2.4, 2), outside its 4 to
    // 6 by -1 to 1, so blue stays visible.
    EXPECT_THAT(Seen({3, 2.5f, 15}), Is(Color::Blue));
    EXPECT_THAT(Seen({-5, 0, 15}), Is(Color::Green));
}

TEST_F(DrawingTest, TheSkyFillsWhatHasNoDepth) {
    Material* sky = RenderSettings::Current().skybox = Resources::Load<Material>("materials/sky");
    sky->SetColor("_TopColor", Color::Blue);
    sky->SetColor("_BottomColor", Color::White);
    // Without a depth write the sky would paint over this wall. The keeper in the same place adds
    // only depth, which holds the sky off until it is disabled.
    Wall({0, 0, 10}, 4, Color::Red, "properties: {_ZWrite: 0}");
    Renderer* keeper = Wall({0, 0, 10}, 4, Color::Red);
    keeper->SetSharedMaterial(Resources::Load<Material>("materials/depth_only"));
    EXPECT_THAT(Seen({0, 9.5f, 10}), Is(Color::Blue));
    EXPECT_THAT(Seen({0, -1.5f, 10}), Is(Color::Red));
    keeper->SetEnabled(false);
    EXPECT_THAT(Seen({0, -1.5f, 10}), Is(Color::White));
}

TEST_F(DrawingTest, AMeshThatKeepsOnlyItsUploadDrawsTheSameAndHoldsNoVertices) {
    // A file's mesh without texture coordinates or a skin holds none of them, and no spare room.
    const GlbBuilder file{R"("scenes": [{"nodes": [0]}], "nodes": [{"name": "Piece", "mesh": 0}],
                              "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}}]}])",
                          {{"VEC3", 3, {0, 0, 0, 0, 1, 0, 1, 0, 0}}, {"VEC3", 3, {0, 0, 1, 0, 0, 1, 0, 0, 1}}}};
    Resources::AddFile("piece.glb", file.Build());
    const MeshData& piece = Resources::Load<Mesh>("piece#Piece")->Data();
    EXPECT_EQ(piece.positions.size(), 3u);
    EXPECT_TRUE(piece.uvs.empty() && piece.boneWeights.empty());
    // Capacity equal to size means that loading left no unused memory.
    EXPECT_EQ(piece.positions.capacity(), 3u);
    EXPECT_EQ(piece.indices.capacity(), 3u);

    const MeshData& quad = Resources::Load<Mesh>("models/shapes#Quad")->Data();
    Renderer* wall = Wall({0, 0, 10}, 8, Color::Red);
    Mesh* mesh = Mesh::Create(quad, "Kept");
    // Only marks the mesh: the vertices are needed until the first draw has uploaded them.
    mesh->KeepOnlyUploaded();
    wall->GetNode()->GetComponent<MeshRenderer>()->SetSharedMesh(mesh);
    const Bounds bounds = mesh->LocalBounds();
    EXPECT_FALSE(mesh->Data().positions.empty()) << "kept until it is uploaded";
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Red));
    EXPECT_TRUE(mesh->Data().positions.empty() && mesh->Data().indices.empty());
    // Counts and bounds have to be remembered, since the arrays they come from are now empty.
    EXPECT_EQ(mesh->VertexCount(), static_cast<int>(quad.positions.size()));
    EXPECT_EQ(mesh->TriangleCount(), static_cast<int>(quad.indices.size() / 3));
    EXPECT_EQ(mesh->LocalBounds(), bounds);
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Red)) << "drawn again from what the GPU holds";

    // One that bones or blend shapes move is shaped from its vertices at every change, so it keeps them.
    Resources::AddFile("flag.glb", FlagModel().Build());
    Mesh* flag = Resources::Load<Mesh>("flag#Flag");
    flag->KeepOnlyUploaded();
    flag->Upload();
    EXPECT_EQ(flag->Data().positions.size(), 3u);
}

TEST_F(DrawingTest, BonesAndBlendShapesMoveAModelFarDownTheTrack) {
    Resources::AddFile("flag.glb", FlagModel().Build());
    // Floats are about 0.004 apart here, so bone matrices in world space would lose precision. The
    // model is 5 ahead, where the view reaches 5 to each side.
    camera->GetNode()->SetPosition({0, 0, 50000});
    Node* model = Spawn("{base: flag, position: [0, 0, 50005]}");
    EXPECT_THAT(Seen({1, 0, 50005}), Is(Color::Red));
    // Moving the bone carries the red surface from x = 1 to -3; the blend shape at full weight
    // then lifts it by 3.
    model->Find("Root/Arm")->SetLocalPosition({-3, 0, 0});
    EXPECT_THAT(Seen({1, 0, 50005}), Is(Color::Black));
    EXPECT_THAT(Seen({-3, 0, 50005}), Is(Color::Red));
    model->GetComponentInChildren<SkinnedMeshRenderer>()->SetBlendShapeWeight(0, 100);
    EXPECT_THAT(Seen({-3, 0, 50005}), Is(Color::Black));
    EXPECT_THAT(Seen({-3, 3, 50005}), Is(Color::Red));
}

TEST_F(DrawingTest, ASubtreeIsDrawnAloneAtTheNextFrameAndThenStays) {
    Renderer* chosen = Wall({0, 0, 10}, 10, Color::Red);
    Wall({0, 0, 5}, 20, Color::Green);
    RenderTexture* texture = RenderTexture::Create(32, 16);
    display.reset();
    Graphics::DrawSubtree(camera, chosen->GetNode(), texture);
    // Without a display nothing can be drawn, so the request has to wait for the first frame that
    // has one.
    Graphics::DrawFrame();

    display = Display::OpenOffscreen({40, 40});
    Graphics::DrawFrame();
    // Another frame with the wall switched off shows that the request was used up and the picture
    // isn't drawn again.
    chosen->SetEnabled(false);
    Graphics::DrawFrame();
    const Bitmap picture = texture->ReadPixels();
    // The 16 rows cover 20 units, so the wall of 10 is 8 pixels wide, from 12 to 20. Had the
    // picture taken the display's square shape, it would reach 24 and pixel 21 would be red. The
    // green wall in front is not part of the subtree.
    EXPECT_THAT(picture.At(19, 11), Is(Color::Red));
    EXPECT_THAT(picture.At(21, 11), Is(Color::Clear));
}

TEST_F(DrawingTest, AnOverlayIsClippedTexturedAndOutlivesItsContext) {
    Wall({0, 0, 2}, 20, Color::Blue);
    Texture* texture = Texture::Create(1, 8, TextureFormat::R8);
    CanvasDrawing canvas;
    canvas.overlay = true;
    for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        canvas.vertices.push_back({Vector3(uv * 40.0f, 0), Color::White, uv});
    }
    canvas.indices = {0, 1, 2, 0, 2, 3};
    // The quad covers the whole screen, but the clip rectangle ends at x = 20.
    canvas.batches = {{Resources::Load<Material>("materials/particles/textured"), texture, 0, 6, Rect{0, 0, 20, 40}}};
    Graphics::DrawFrame();
    // Fills the upper four of eight rows after a frame has been drawn, so a texture already in use
    // has to take the change. The call below would end at row 9 and must throw.
    texture->SetPixels(0, 4, 1, 4, std::vector<uint8_t>(4, 255));
    EXPECT_THROW(texture->SetPixels(0, 5, 1, 4, std::vector<uint8_t>(4)), std::out_of_range);

    // The second pass runs in a new context, where the texture with its later change and the
    // canvas must come back by themselves. At double scale, pixel 38 is x = 19, inside the clip,
    // and 42 is x = 21, outside it.
    for (int context = 0; context < 2; ++context) {
        const Bitmap picture = Graphics::Capture(2);
        EXPECT_THAT(picture.At(38, 70), Is(Color::Red));
        EXPECT_THAT(picture.At(38, 10), Is(Color::Black));
        EXPECT_THAT(picture.At(42, 70), Is(Color::Blue));
        display.reset();
        display = Display::OpenOffscreen({40, 40});
    }
}

TEST_F(DrawingTest, ParticlesShowAndATrailBreaksAtATeleport) {
    Spawn("{position: [5, 5, 10], ParticleSystem: {burst: 1, size: 4, color: '#00ff00'}}");
    Node* comet = Spawn("TrailRenderer: {width: 20, time: 9, colorOverLife: ['#ff0000', '#ff0000']}");
    // Steps of 20 leave a trail, while the leap of 100 from -50 to 50 must leave a gap.
    for (const float x : {-90, -70, -50, 50, 70}) {
        comet->SetPosition({x, 0, 100});
        Step();
    }
    EXPECT_THAT(Seen({5, 5, 10}), Is(Color::Green));
    EXPECT_THAT(Seen({-60, 0, 100}), Is(Color::Red));
    EXPECT_THAT(Seen({0, 0, 100}), Is(Color::Black));
    EXPECT_THAT(Seen({60, 0, 100}), Is(Color::Red));
}

TEST_F(DrawingTest, ABrokenShaderIsLoggedOnceAndTheRestIsDrawn) {
    Resources::AddFile("shaders/broken.glsl", "#include \"common.glsl\"\nvoid main() { nonsense; }");
    Wall({0, 0, 5}, 8, Color::Red)->SetSharedMaterial(Material::Create(Resources::Load<Shader>("shaders/broken")));
    Wall({0, 0, 10}, 8, Color::Green);
    Graphics::DrawFrame();
    EXPECT_THAT(Seen({0, 0, 10}), Is(Color::Green));
    // Two frames were drawn but only one error is kept. The mistake is on the second line of the
    // file, and the report must say so even though the first line pulls in another file.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::ContainsRegex("shaders/broken.glsl.*0:2")));
}

TEST_F(DrawingTest, EveryMaterialAndEveryKeywordCompiles) {
    std::set<Shader*> shaders;
    for (const AssetFile* file : Resources::Files("materials/")) {
        const Material* material = Resources::TryLoad<Material>(file->id);
        // Other kinds of asset in the folder are passed over.
        if (!material) continue;
        shaders.insert(material->GetShader());
        EXPECT_TRUE(material->GetShader()->Variant(material->Keywords())) << file->id;
    }
    for (Shader* shader : shaders) {
        // The loop above compiles the combinations that materials use; this one tries each keyword
        // alone, including those no material sets.
        for (const std::string& keyword : shader->Source().keywords) {
            EXPECT_TRUE(shader->Variant(shader->Source().MaskOf(keyword))) << shader->Name() << " " << keyword;
        }
    }
}

}  // namespace
}  // namespace Quarn
