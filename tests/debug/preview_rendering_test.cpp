/*
 * Checks the preview drawing helpers by counting triangles in an offscreen capture, so no pixels
 * are compared. A request to draw lasts for one frame, which makes the order matter: ask, capture,
 * then step before asking again. The last test covers helpers that need no rendering, such as
 * sampling a function into lines and printing a node hierarchy.
 */
#include <gmock/gmock.h>

#include "debug/previewer/preview_rendering.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "runner/world/chunks/asset_types.h"
#include "runner/world/theme/theme.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

class PreviewRendering : public EngineTest {
protected:
    /// The triangles that one capture draws.
    int TrianglesDrawn() {
        Graphics::Capture();
        return Graphics::Stats().triangles;
    }

    std::unique_ptr<Display> display = Display::OpenOffscreen({64, 64});
};

TEST_F(PreviewRendering, DrawsATemplateForOneFrameWhereTheOriginIs) {
    Node* eye = Spawn("position: [0, 0, -20]\nCamera: {clear: Color}");
    Node* quad = Spawn("MeshRenderer: {mesh: models/shapes#Quad}");
    Node* stored = Node::CreateTemplate("Piece");
    // The quad is copied into the template and the one in the scene destroyed. After the step
    // nothing is left to draw, so the count of 0 proves that a template is not drawn by itself.
    Instantiate(quad, stored);
    Destroy(quad);
    Step();
    ASSERT_EQ(TrianglesDrawn(), 0);

    Node* origin = Node::Create("Origin");
    RenderHelpers::RenderTemplate(stored, *origin);
    // A quad is two triangles.
    EXPECT_EQ(TrianglesDrawn(), 2);
    Step();
    EXPECT_EQ(TrianglesDrawn(), 0) << "only for the frame it was asked in";

    // The camera stands at z -20 and sees the origin at 0, so -40 lies at its back.
    origin->SetPosition({0, 0, -40});
    RenderHelpers::RenderTemplate(stored, *origin);
    EXPECT_EQ(TrianglesDrawn(), 0) << "behind the camera";

    Node* other = Spawn("Camera: {enabled: false}");
    // The named camera is disabled and renders nothing, and the enabled one must not pick up the
    // request.
    RenderHelpers::RenderTemplate(other->GetComponent<Camera>(), stored, *Node::Create("Here"), Vector3(0),
                                  Math::Identity, Vector3(1));
    EXPECT_EQ(TrianglesDrawn(), 0) << "drawn only for the camera named";
    static_cast<void>(eye);
}

TEST_F(PreviewRendering, DrawsTheThemesPieceOfAKindWithTheVariantWrappingRound) {
    Spawn("position: [0, 0, -30]\nCamera: {clear: Color}");
    // Pieces of 2, 8 and 18 triangles, so that the count tells which was drawn.
    Resources::AddFile("test/piece_one.yaml", "ThemedAsset: {}\nMeshRenderer: {mesh: models/shapes#Quad}");
    // A floor of 2 by 2 cells has two triangles a cell, which makes 8; 3 by 3 makes 18.
    Resources::AddFile("test/piece_two.yaml", "ThemedAsset: {}\nMeshRenderer: {mesh: {type: Mesh, floor: [2, 2]}}");
    Resources::AddFile("test/piece_three.yaml", "ThemedAsset: {}\nMeshRenderer: {mesh: {type: Mesh, floor: [3, 3]}}");
    Resources::AddFile("test/preview_theme.yaml", R"(
type: Theme
groups: [{entries: [{type: world/kinds#Shutter, templates: [test/piece_one, test/piece_two, test/piece_three]}]}]
)");
    // Loaded after the three pieces are added, since the theme refers to them by path.
    const PreviewDrawProperties properties{.CurrentTheme = Resources::Load<Theme>("test/preview_theme")};
    const auto* kind = Resources::Load<ThemedAssetType>("world/kinds#Shutter");
    Node* parent = Node::Create("Parent");
    parent->SetEulerAngles({-90, 0, 0});
    Step();
    const struct {
        int variant;
        int triangles;
    } cases[] = {{0, 2}, {1, 8}, {2, 18}, {7, 8}, {-2, 2}};
    // Variants past the end wrap round: 7 modulo 3 is 1, the piece with 8 triangles. A negative
    // one does not wrap but gives the first piece, so -2 draws 2 triangles.
    for (const auto& test : cases) {
        ASSERT_TRUE(properties.DrawAssetVariant(kind, parent, test.variant));
        EXPECT_EQ(TrianglesDrawn(), test.triangles) << test.variant;
        // Ends the frame, so that this piece does not add to the count of the next case.
        Step();
    }
    // The theme has no entry for this kind, which is reported as false, just like a missing theme.
    EXPECT_FALSE(properties.DrawAsset(Resources::Load<ThemedAssetType>("world/kinds#Signal"), parent));
    EXPECT_FALSE(PreviewDrawProperties{}.DrawAsset(kind, parent)) << "no theme";
}

TEST_F(PreviewRendering, DebugHelpers) {
    std::vector<std::pair<Vector3, Vector3>> lines;
    const auto draw = [&](Vector3 from, Vector3 to) { lines.emplace_back(from, to); };
    const auto f = [](float t) { return Vector3(t, 2 * t, 0); };
    // The number counts points, not lines: 2 points give one line, 20 give 19 and a single point
    // gives none. From 0 to 19 with 20 points the step is 1, so the last line ends at f(19), which
    // is (19, 38, 0).
    DebugUtils::DrawFunction(f, 1, 3, 2, draw);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Vector3(1, 2, 0));
    EXPECT_EQ(lines[0].second, Vector3(3, 6, 0));
    lines.clear();
    DebugUtils::DrawFunction(f, 0, 19, 20, draw);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines.back().second, Vector3(19, 38, 0));
    lines.clear();
    DebugUtils::DrawFunction(f, 0, 1, 1, draw);
    EXPECT_TRUE(lines.empty());

    Node* wheel = Node::Create("Wheel", Node::Create("Board", Node::Create("Root")));
    // The text starts at the root, not at the node asked for, and indents by one space a level. A
    // null node gives an empty text.
    EXPECT_EQ(DebugUtils::FormattedTransformHierarchyString(wheel), "Root\n Board\n  Wheel\n");
    EXPECT_EQ(DebugUtils::FormattedTransformHierarchyString(nullptr), "");

    EXPECT_EQ(MTRandomGenTest::TestIncrement(), "MTRandomGenTest.TestIncrement: SUCCESS");
}

}  // namespace
}  // namespace Quarn::Corvane
