/*
 * Checks what the canvas draws, from the triangles of one image to whole captured pictures. The
 * first tests read meshes and batches without opening a display. The others open an offscreen
 * display of 360 by 640, a quarter of the canvas in each direction, and compare captures or single
 * pixels. Several follow textures onto the GPU and off again, which takes both a step that lets
 * time pass and a capture. The last test adds up the area of the triangles drawn to show that
 * hidden parts are left out.
 */
#include "engine/canvas/canvas_test.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_atlases.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/render/canvas_drawing.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/picture_texture.h"
#include "engine/resources/resources.h"
#include "engine/text/font_face.h"
#include "support/allocations.h"

namespace Quarn {
namespace {

using CanvasDrawingTest = CanvasTest;

// A modifier is called whenever its graphic's mesh is built, so the count shows which labels were
// rebuilt.
struct BuildCounter : MeshModifier {
    void ModifyMesh(VertexList&) override { ++builds; }
    int builds = 0;
};

TEST_F(CanvasDrawingTest, ImagesTakeTheirShapes) {
    // Extents are x, y, width and height about the node's centre. The panel has nine slices of two
    // triangles. Filled to a quarter from the right it keeps 200 of 800 units, which cut through
    // the middle column and leave six slices. The pattern fills the rect with eight tiles. A
    // radial quarter covers the upper right quadrant, and a fill of 0 gives an empty mesh.
    const struct {
        std::string yaml;
        size_t triangles;
        Rect extent;
    } cases[] = {
        {"{}", 2, {-400, -200, 800, 400}},
        {"{sprite: ui/icons/pause, preserveAspect: true}", 2, {-200, -200, 400, 400}},
        {"{sprite: ui/sprites/panel}", 18, {-400, -200, 800, 400}},
        {"{sprite: ui/sprites/panel, fillAmount: 0.25, fillOrigin: 1}", 12, {200, -200, 200, 400}},
        {"{fillAmount: 0.5, fillMethod: Vertical}", 2, {-400, -200, 800, 200}},
        {"{fillAmount: 0.25, fillMethod: Radial}", 2, {0, 0, 400, 200}},
        {"{sprite: ui/sprites/pattern, imageType: Tiled}", 16, {-400, -200, 800, 400}},
        {"{fillAmount: 0}", 0, {}},
    };
    for (const auto& test : cases) {
        const VertexList& mesh = Show("{rect: [800, 400], Image: " + test.yaml + "}")->GetComponent<Image>()->Mesh();
        EXPECT_EQ(mesh.indices.size(), 3 * test.triangles) << test.yaml;
        EXPECT_LT(glm::distance(mesh.Extent().Min(), test.extent.Min()), 0.01) << test.yaml;
        EXPECT_LT(glm::distance(mesh.Extent().Max(), test.extent.Max()), 0.01) << test.yaml;
    }
}

TEST_F(CanvasDrawingTest, AStillScreenBatchesAllocatesNothingAndRebuildsOnlyWhatChanged) {
    Node* grid = Show("GridLayoutGroup: {cellSize: [140, 250]}");
    Node* cell = Spawn(R"(
Image: ui/sprites/card_blue
VerticalLayoutGroup: {}
children:
  Icon: {rect: 100, Image: ui/icons/star}
  Count: {Text: {style: ui/text#Small, text: "120"}}
)",
                       grid);
    for (int i = 1; i < 100; ++i) Instantiate(cell, grid);
    const std::vector<Text*> labels = grid->GetComponentsInChildren<Text>();
    // Added before the first frame, so the first build counts as 1.
    for (Text* label : labels) label->GetNode()->AddComponent<BuildCounter>();
    const auto frame = [&] {
        Step();
        return canvas->PrepareDrawing().batches.size();
    };
    // One batch for the pictures and one for the texts, although the grid has 100 cells with three
    // graphics each.
    EXPECT_EQ(frame(), 2u);

    // The new texts use the same three digits in another order, so no new glyph or longer mesh is
    // needed.
    labels[5]->SetText("210");
    frame();
    for (Text* label : labels) EXPECT_EQ(label->GetComponent<BuildCounter>()->builds, label == labels[5] ? 2 : 1);

    // Makes one more change before counting starts, so that buffers used for a change already have
    // their size.
    labels[5]->SetText("102");
    frame();
    const AllocationCounter allocations;
    frame();
    labels[5]->SetText("120");
    frame();
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(CanvasDrawingTest, PicturesLookTheSameAfterLeavingTheGpu) {
    auto display = Display::OpenOffscreen({360, 640});
    Screen::SetSize(display->Size());
    Node* large =
        Show("{rect: [1280, 720], Image: ui/brand/logo, children: {Packed: {rect: 400, Image: ui/icons/star}}}");
    const std::string first = Graphics::Capture().EncodePng();
    const auto* texture = dynamic_cast<PictureTexture*>(large->GetComponent<Image>()->MainTexture());
    const auto* page = dynamic_cast<PictureTexture*>(Named<Image>("Packed")->MainTexture());
    ASSERT_TRUE(texture && texture->IsOnGpu());
    // The large picture has a texture of its own and the star lies on a page of the atlas. The two
    // follow different idle times below.
    ASSERT_TRUE(page && page != texture && page->IsOnGpu());

    large->SetActive(false);
    // One frame that lasts longer than the idle time. The capture after it is what lets the
    // texture go.
    Step(1, PictureTexture::IdleSeconds + 1);
    EXPECT_TRUE(Graphics::Capture().EncodePng() != first);
    EXPECT_FALSE(texture->IsOnGpu());
    // A page of the atlas, which holds the sprites of other screens too, waits longer.
    EXPECT_TRUE(page->IsOnGpu());
    Step(1, SpriteAtlas::PageIdleSeconds);
    Graphics::Capture();
    EXPECT_FALSE(page->IsOnGpu());
    large->SetActive(true);
    Step();
    // The pictures are compared as PNG bytes, so a single different pixel fails. EXPECT_TRUE keeps
    // those bytes out of the failure message.
    EXPECT_TRUE(Graphics::Capture().EncodePng() == first);

    // Closes the old display before opening the next. Textures that were on the old one must be
    // uploaded again for the same picture to appear.
    display.reset();
    display = Display::OpenOffscreen({360, 640});
    EXPECT_TRUE(Graphics::Capture().EncodePng() == first);
}

TEST_F(CanvasDrawingTest, PicturesDrawnWhileKeptStayOnTheGpuUntilKeepingEnds) {
    auto display = Display::OpenOffscreen({360, 640});
    Screen::SetSize(display->Size());
    Node* shown = Show("{rect: [1280, 720], Image: ui/brand/logo}");
    Graphics::Capture();
    const auto* texture = dynamic_cast<PictureTexture*>(shown->GetComponent<Image>()->MainTexture());
    ASSERT_TRUE(texture && texture->IsOnGpu());
    // Hides the picture for four times the longest idle time used here, so that without being kept
    // it is sure to go.
    const auto hideForAWhile = [&] {
        shown->SetActive(false);
        Step(1, 4 * SpriteAtlas::PageIdleSeconds);
        Graphics::Capture();
    };

    // Drawn only before keeping began, or in the opening before what is drawn is kept, it goes as usual.
    shown->SetActive(false);
    Step();
    constexpr double Opening = 10;
    PictureTexture::KeepWhatIsDrawn(true, Opening);
    hideForAWhile();
    EXPECT_FALSE(texture->IsOnGpu());
    // The picture is drawn 0 and 9 seconds after this call, both within the opening of 10 seconds,
    // and so is not kept.
    PictureTexture::KeepWhatIsDrawn(true, Opening);
    shown->SetActive(true);
    Graphics::Capture();
    Step(1, Opening - 1);
    Graphics::Capture();
    hideForAWhile();
    EXPECT_FALSE(texture->IsOnGpu());

    // The opening is over by now, so this drawing is the one that keeps the texture through the
    // same wait.
    shown->SetActive(true);
    Graphics::Capture();
    hideForAWhile();
    EXPECT_TRUE(texture->IsOnGpu());

    PictureTexture::KeepWhatIsDrawn(false);
    // Its idle time passed long ago, so the first capture after keeping ends lets it go.
    Graphics::Capture();
    EXPECT_FALSE(texture->IsOnGpu());
}

TEST_F(CanvasDrawingTest, WhitePicturesKeepOnlyTheirAlphaAndLookTheSame) {
    const auto display = Display::OpenOffscreen({360, 640});
    Screen::SetSize(display->Size());
    const auto formatOf = [&](std::string_view sprite) {
        Node* shown = Show(fmt::format("{{rect: 900, Image: {{sprite: {}}}}}", sprite));
        const TextureFormat format = shown->GetComponent<Image>()->MainTexture()->Format();
        Destroy(shown);
        return format;
    };
    EXPECT_EQ(formatOf("ui/sprites/rays"), TextureFormat::Alpha8);
    EXPECT_EQ(formatOf("ui/brand/logo"), TextureFormat::Rgba8);
    Step();

    // Shrunk and tinted, so that mipmaps, filtering and colour all take part.
    const Bitmap rays = Bitmap::Decode(Resources::FindFile("ui/sprites/rays.png")->Read());
    // The comparison below needs a white picture, since storing only the alpha would lose any
    // other colour.
    ASSERT_TRUE(rays.IsWhite());
    Node* shown = Show("{rect: 700, rotation: [0, 0, 20], RawImage: {color: \"#ffc23d\"}}");
    const auto drawn = [&](TextureFormat format) {
        PictureTexture* texture = PictureTexture::Create({rays.width, rays.height}, 32, format);
        // The function that supplies the picture again refers to `rays`, which must live as long
        // as the texture may call it.
        texture->Add({0, 0}, rays, [&] { return rays; });
        shown->GetComponent<RawImage>()->SetTexture(texture);
        Step();
        return Graphics::Capture().EncodePng();
    };
    EXPECT_TRUE(drawn(TextureFormat::Alpha8) == drawn(TextureFormat::Rgba8));
}

TEST_F(CanvasDrawingTest, TheGlyphAtlasGrowsByLittleMoreThanTheNewGlyphsNeed) {
    GlyphAtlas& atlas = Service<GlyphAtlas>();
    const int firstHeight = atlas.GetTexture()->Height();
    FontFace& face = FontFace::Find("Noto Sans:bold");
    // Latin and Greek letters fill more than the first rows of shelves.
    for (char32_t letter = 0xc0; letter < 0x3ff; ++letter) {
        face.FindGlyph(letter);
        // Checks every 32nd letter only. 0xc0 is a multiple of 32, so the first letter is checked
        // too.
        if (letter % 32 != 0) continue;
        const int height = atlas.GetTexture()->Height();
        // The upper end of the highest glyph. What lies between it and the atlas's height is
        // unused.
        int top = 0;
        for (const Glyph* glyph : FontFace::AtlasGlyphs())
            top = std::max(top, GlyphAtlas::Corner(*glyph).y + glyph->height);
        EXPECT_LE(top, height);
        // Before the atlas first grows, the free space is that of its starting size and says
        // nothing about growth.
        if (height > firstHeight) EXPECT_LT(height - top, 128) << "at letter " << static_cast<int>(letter);
    }
    // Proves that the atlas did grow, without which the check on free space would never have run.
    EXPECT_GT(atlas.GetTexture()->Height(), 2 * firstHeight);
}

TEST_F(CanvasDrawingTest, ThePictureKeepsOrderClipAndAlpha) {
    const auto display = Display::OpenOffscreen({360, 640});
    Screen::SetSize(display->Size());
    Show(R"(
children:
  Back: {Image: {color: "#0000ff"}}
  Letter: {Text: {text: I, size: 2000, color: "#00ff00"}}
  Window:
    rect: {anchor: stretch-top, height: 1200}
    RectMask: {}
    CanvasGroup: {}
    children: {Cover: {rect: {anchor: stretch-top, height: 2560}, Image: {color: "#ff0000"}}}
)");
    const auto expectColors = [](Color32 upper, Color32 lower) {
        const Bitmap picture = Graphics::Capture();
        // Pixel rows count from the bottom, at 4 units each. The window covers the upper 1200
        // units, rows 340 to 640, so row 400 lies inside it and row 240 below. Red at row 240
        // would mean that the mask failed to cut the cover, which is 2560 high. Column 10 is
        // beside the letter and shows the back.
        EXPECT_LT(glm::distance(Color(picture.At(180, 400)).ToVector(), Color(upper).ToVector()), 0.02);
        EXPECT_EQ(picture.At(180, 240), lower);
        EXPECT_EQ(picture.At(10, 240), Color32(0, 0, 255));
    };
    expectColors({255, 0, 0}, {0, 255, 0});
    Named<CanvasGroup>("Window")->SetAlpha(0.5f);
    // Half red over green. Once the letter is moved behind the back, it is half red over blue.
    expectColors({128, 128, 0}, {0, 255, 0});
    Named("Letter")->SetAsFirstSibling();
    expectColors({128, 0, 128}, {0, 0, 255});
}

/// The area that a drawing's triangles cover, in its units.
float DrawnArea(const CanvasDrawing& drawing) {
    // Half the cross product of two sides, without its sign, so the winding does not matter. Where
    // triangles overlap the area counts twice, so a part drawn twice shows up in the sum.
    float area = 0.0f;
    for (size_t i = 0; i + 2 < drawing.indices.size(); i += 3) {
        const Vector2 a(drawing.vertices[drawing.indices[i]].position);
        const Vector2 b(drawing.vertices[drawing.indices[i + 1]].position);
        const Vector2 c(drawing.vertices[drawing.indices[i + 2]].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
    }
    return area;
}

TEST_F(CanvasDrawingTest, WhatSomethingOpaqueCoversLaterIsNotDrawnAndTheScreenLooksTheSame) {
    const auto display = Display::OpenOffscreen({360, 640});
    Screen::SetSize(display->Size());
    // Another camera's canvas in front: an opaque card, a translucent one and a panel whose rounded corners let
    // through what lies below.
    Canvas* front = Spawn(R"(
position: [-20000, 0, 0]
children:
  Camera: {Camera: {orthographic: true, orthographicSize: 1280, clear: Depth, depth: 20}}
  Canvas:
    Canvas: {camera: $Camera}
    children:
      Card: {rect: {anchor: top, pivot: center, y: -400, size: [800, 600]}, Image: {color: "#0000ff"}}
      Glass: {rect: {anchor: bottom, pivot: center, y: 400, size: [800, 600]}, Image: {color: "#00ff0080"}}
      Panel: {rect: {anchor: center, size: [1000, 500]}, Image: {sprite: ui/sprites/panel, color: "#ffff00"}}
)")
                        ->GetComponentInChildren<Canvas>();
    Show(R"(
children:
  Back: {Image: {color: "#ff0000"}}
  Shelf: {rect: {anchor: top, pivot: center, y: -400, size: [600, 400]}, Image: {color: "#00ffff"}}
  Words: {rect: {anchor: top, pivot: center, y: -400, size: [600, 200]}, Text: {text: Hidden, size: 120}}
)");
    const Bitmap picture = Graphics::Capture();
    const auto colorAt = [&](Vector2 canvasPoint) {
        return picture.At(static_cast<int>(canvasPoint.x / 4.0f), static_cast<int>(canvasPoint.y / 4.0f));
    };
    // The card's centre is 400 below the top: 2560 - 400 = 2160. The shelf and the words share
    // this centre and fit inside the card.
    EXPECT_EQ(colorAt({720, 2160}), Color32(0, 0, 255));
    EXPECT_EQ(colorAt({100, 1280}), Color32(255, 0, 0));
    // The glass has alpha 0x80, about half, so green over red gives roughly equal parts.
    EXPECT_LT(glm::distance(Color(colorAt({720, 400})).ToVector(), Color(Color32(127, 128, 0)).ToVector()), 0.02);
    // The red below shows through the panel's rounded corner.
    EXPECT_EQ(colorAt({720 - 500 + 4, 1280 - 250 + 4}), Color32(255, 0, 0));

    // Of the back only what neither the card nor the panel's inside covers is drawn, a few pixels clear of their
    // edges, and nothing of the shelf and the words under the card.
    const auto drawing = std::ranges::find_if(
        CanvasDrawing::All(), [&](const CanvasDrawing* each) { return each->camera.Get() == canvas->GetCamera(); });
    ASSERT_NE(drawing, CanvasDrawing::All().end());
    // The panel covers all but its rim, whose corners are drawn at the picture's own size.
    Sprite* panel = Resources::Load<Sprite>("ui/sprites/panel");
    const std::optional<Rect> opaque = panel->OpaqueUv();
    ASSERT_TRUE(opaque);
    // The size of one picture pixel in texture coordinates. Dividing by it turns the rim around
    // the opaque part into pixels, which are also canvas units, as the corners are drawn at their
    // own size.
    const Vector2 texel = panel->OuterUv().Size() / panel->Size();
    const Vector2 low = (opaque->Min() - panel->OuterUv().Min()) / texel;
    const Vector2 high = (panel->OuterUv().Max() - opaque->Max()) / texel;
    EXPECT_LE(low.x, panel->Border().x);
    // Two screen pixels of 4 canvas units each.
    const float margin = 2 * 4.0f;
    const float panelInside = (1000 - low.x - high.x - 2 * margin) * (500 - low.y - high.y - 2 * margin);
    const float cardInside = (800 - 2 * margin) * (600 - 2 * margin);
    // The card hides 784 * 584 = 457856 of the canvas's 3686400 units. Had the shelf or the words
    // been drawn too, the sum would be larger.
    EXPECT_NEAR(DrawnArea(**drawing), 1440.0f * 2560.0f - cardInside - panelInside, 1.0f);

    // A card made translucent uncovers the shelf, which now hides the back below it in its place.
    front->GetNode()->FindDescendant("Card")->GetComponent<Image>()->SetAlpha(0.5f);
    Step();
    // Inside the shelf, which reaches up to 2360, but above the words, which end at 2260. Half
    // blue over cyan gives the expected colour.
    const Color32 overShelf = Graphics::Capture().At(180, 2310 / 4);
    EXPECT_LT(glm::distance(Color(overShelf).ToVector(), Color(Color32(0, 128, 255)).ToVector()), 0.02);
    // The card hides nothing now. The back is cut a little inside the shelf's edges, so the two
    // overlap there, and with the words the sum exceeds the canvas less the panel.
    EXPECT_GT(DrawnArea(**drawing), 1440.0f * 2560.0f - panelInside);
    // A picture with no usable opaque part has no such rect, and so hides nothing.
    EXPECT_FALSE(Resources::Load<Sprite>("ui/icons/pause")->OpaqueUv());
}

}  // namespace
}  // namespace Quarn
