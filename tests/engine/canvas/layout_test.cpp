/*
 * Shows node trees written in YAML on a test canvas of 1440 by 2560 units and compares where the
 * nodes land on screen, in pixels measured from the bottom left. Later changes to a tree reach the
 * expected rectangles through Step, which runs a frame, or through a direct rebuild. Nodes are
 * found by name throughout.
 */
#include "engine/canvas/layout.h"

#include "engine/canvas/canvas_test.h"
#include "engine/canvas/text.h"
#include "engine/core/errors.h"

namespace Quarn {
namespace {

using LayoutTest = CanvasTest;

TEST_F(LayoutTest, TheShorthandPlacesRectangles) {
    // Rectangles read x, y, width, height. Four margins mean left, bottom, right, top, so [10, 20,
    // 30, 40] leaves 1440 - 40 = 1400 by 2560 - 60 = 2500. Without a size the pause icon takes its
    // sprite's 192, and without a rect the node fills its parent.
    const std::pair<std::string, Rect> cases[] = {
        {"rect: [200, 100]", {620, 1230, 200, 100}},
        {"rect: {anchor: top-right, size: 100, position: [-40, -20]}", {1300, 2440, 100, 100}},
        {"rect: {anchor: bottom-left, pivot: center, size: 100, x: 200}", {150, -50, 100, 100}},
        {"rect: {anchor: stretch, margins: [10, 20, 30, 40], pivot: top}", {10, 20, 1400, 2500}},
        {"rect: {anchor: stretch-top, height: 200, margins: [50, 60]}", {50, 2300, 1340, 200}},
        {"rect: {anchor: [0.5, 0, 1, 0.25]}", {720, 0, 720, 640}},
        {"rect: bottom, Image: ui/icons/pause", {624, 0, 192, 192}},
        {"children: {Below: {Image: {}}}, Image: {}", {0, 0, 1440, 2560}},
    };
    for (const auto& [yaml, expected] : cases) {
        Node* node = Show("{name: Box, " + yaml + "}");
        EXPECT_TRUE(IsAt("Box", expected)) << yaml;
        // The next case reuses the name Box, so this one must be gone before the lookup.
        DestroyImmediate(node);
    }
    EXPECT_THROW(Spawn("rect: upper-left"), ContentError);
    EXPECT_THROW(Spawn("rect: {margins: [1, 2, 3]}"), ContentError);
}

TEST_F(LayoutTest, RectanglesFollowTheScreenAndMovesOfTheirNode) {
    Show(R"(
children:
  Corner: {rect: {anchor: top-right, size: 100}}
  Tray: {rect: {anchor: bottom-left, size: 400}}
)");
    auto* corner = Named<RectTransform>("Corner");
    corner->GetNode()->SetPosition(corner->GetNode()->Position() + Vector3(-40, 0, 0));
    Screen::SetSize({960, 1280});
    Step();
    // The canvas keeps its height of 2560 units over 1280 pixels, so a unit is half a pixel and
    // Corner lands at 960 - 50 - 20 = 890.
    EXPECT_EQ(canvas->GetRectTransform()->Size(), Vector2(1920, 2560));
    EXPECT_TRUE(IsAt("Corner", {890, 1230, 50, 50}));

    // Passing true keeps the place on screen, while false keeps the anchored values and measures
    // them from the new parent. Tray is 200 pixels wide, hence 200 - 50 = 150 in between.
    corner->GetNode()->SetParent(Named("Tray"), true);
    EXPECT_TRUE(IsAt("Corner", {890, 1230, 50, 50}));
    corner->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(IsAt("Corner", {150, 150, 50, 50}));
    corner->GetNode()->SetParent(canvas->GetNode(), false);
    EXPECT_TRUE(IsAt("Corner", {910, 1230, 50, 50}));
}

TEST_F(LayoutTest, ABarThatShrinksToNothingDoesNotTakeItsSpritesSize) {
    Show("{name: Bar, rect: {anchor: stretch-x, height: 50}, Image: ui/sprites/bar_blue}");
    // Both anchors now meet at the left edge. The zero width is a result of layout, not a missing
    // size to be filled in from the sprite.
    Named<RectTransform>("Bar")->SetAnchorMax({0, 0.5f});
    Step();
    EXPECT_EQ(OnScreen("Bar").width, 0);
}

TEST_F(LayoutTest, NestedGroupsGrowWithTheirContent) {
    Show(R"(
name: Column
rect: {anchor: top, width: 1000}
VerticalLayoutGroup: {padding: 50, spacing: 10}
children:
  Row:
    HorizontalLayoutGroup: {spacing: 20}
    children:
      Icon: {rect: 100}
      Fill: {LayoutElement: {flexibleWidth: 1}}
      Badge: {rect: {anchor: top-left, size: 10}, LayoutElement: {ignoreLayout: true}}
  Grid:
    GridLayoutGroup: {cellSize: [400, 200], spacing: 20, align: TopLeft}
    children: {A: {rect: center}, B: {rect: center}, C: {rect: center}}
)");
    // The inner width of 900 fits two cells of 400 but not three, so the grid is 200 + 20 + 200 =
    // 420 high and Column 50 + 100 + 10 + 420 + 50 = 630. Badge ignores the layout and takes no
    // room from Fill.
    EXPECT_TRUE(IsAt("Column", {220, 1930, 1000, 630}));
    EXPECT_TRUE(IsAt("Icon", {270, 2410, 100, 100}));
    EXPECT_TRUE(IsAt("Fill", {390, 2410, 780, 100}));
    EXPECT_TRUE(IsAt("Badge", {270, 2500, 10, 10}));
    EXPECT_TRUE(IsAt("C", {270, 1980, 400, 200}));

    Named("A")->SetActive(false);
    Named<RectTransform>("Icon")->SetSizeDelta({100, 150});
    Step();
    // An inactive cell gives up its place: C moves to the second column of a single row, and the
    // height becomes 50 + 150 + 10 + 200 + 50 = 460.
    EXPECT_TRUE(IsAt("Column", {220, 2100, 1000, 460}));
    EXPECT_TRUE(IsAt("C", {690, 2150, 400, 200}));

    Named("Grid")->SetAsFirstSibling();
    Layout::RebuildNow(Named("Column"));
    EXPECT_TRUE(IsAt("C", {690, 2310, 400, 200}));
}

TEST_F(LayoutTest, AGridFilledFromTheRightKeepsItsFirstCellAtTheRight) {
    Show(R"(
name: Grid
rect: {anchor: top-right, position: [-40, -200]}
GridLayoutGroup: {cellSize: [100, 200], spacing: 20, columns: 2, rightToLeft: true, align: TopRight}
children: {A: {rect: center}, B: {rect: center}, C: {rect: center}}
)");
    EXPECT_TRUE(IsAt("A", {1300, 2160, 100, 200}));
    EXPECT_TRUE(IsAt("B", {1180, 2160, 100, 200}));
    EXPECT_TRUE(IsAt("C", {1300, 1940, 100, 200}));

    Named("A")->SetActive(false);
    Named("B")->SetActive(false);
    Step();
    EXPECT_TRUE(IsAt("C", {1300, 2160, 100, 200}));
}

TEST_F(LayoutTest, TextWrapsInAColumnAndShrinksInAFullRow) {
    Show(R"(
children:
  Column:
    rect: {width: 400}
    VerticalLayoutGroup: {}
    children: {Body: {Text: {size: 100, text: one two three}}}
  Row:
    rect: [500, 120]
    HorizontalLayoutGroup: {}
    children: {Icon: {rect: 100}, Name: {Text: {size: 100, text: Unstoppable}}}
)");
    // Body has a fixed width and may grow downwards, so it wraps at full size. Name is left 500 -
    // 100 = 400 in a row of fixed height and has to shrink its font instead.
    EXPECT_EQ(Named<Text>("Body")->LineCount(), 2);
    EXPECT_EQ(Named<Text>("Body")->FontSize(), 100);
    EXPECT_NEAR(OnScreen("Column").height, 230, 0.5);
    EXPECT_NEAR(OnScreen("Icon").width, 100, 0.5);
    EXPECT_NEAR(OnScreen("Name").width, 400, 0.5);
    EXPECT_LT(Named<Text>("Name")->FontSize(), 90);
    EXPECT_FALSE(Named<Text>("Name")->Overflows());

    Named<Text>("Body")->SetText("one");
    Step();
    EXPECT_NEAR(OnScreen("Column").height, 115, 0.5);
}

}  // namespace
}  // namespace Quarn
