/*
 * Tests two widgets that fit text to its place: one gives the labels of a row a common font size,
 * the other widens a node along with its title. Each test shows a small scene, changes texts in
 * place and steps the canvas before it reads sizes, to see that they recover as well as shrink.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_test.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {
namespace {

class SharedTextSizeTest : public CanvasTest {};

// Each box is 300 wide and no text wraps, so the long word cannot keep its size of 100 while "Go"
// could. The short label must follow it down all the same. Count stays out because the widget
// gathers texts by the node name Label.
TEST_F(SharedTextSizeTest, LabelsOfARowTakeTheSizeOfTheOneWithLeastRoom) {
    Show(R"(
children:
  Tabs:
    rect: [900, 120]
    SharedTextSize: {labels: Label}
    children:
      Short: {rect: [300, 120], children: {Label: {rect: stretch, Text: {size: 100, wrap: false, text: Go}}}}
      Long: {rect: [300, 120], children: {Label: {rect: stretch, Text: {size: 100, wrap: false, text: Expeditions}}}}
      Badge: {rect: [300, 120], children: {Count: {rect: stretch, Text: {size: 100, wrap: false, text: "7"}}}}
)");
    Step();
    Text* shortLabel = Named("Short")->FindDescendant("Label")->GetComponent<Text>();
    Text* longLabel = Named("Long")->FindDescendant("Label")->GetComponent<Text>();
    EXPECT_LT(longLabel->FontSize(), 90);
    EXPECT_FLOAT_EQ(shortLabel->FontSize(), longLabel->FontSize());
    EXPECT_FALSE(longLabel->Overflows());
    EXPECT_FLOAT_EQ(Named<Text>("Count")->FontSize(), 100) << "a text of another name keeps its own size";

    // A shorter name lets the whole row grow again.
    longLabel->SetText("Cup");
    Step(2);
    EXPECT_FLOAT_EQ(shortLabel->FontSize(), 100);
    EXPECT_FLOAT_EQ(longLabel->FontSize(), 100);

    longLabel->SetText("Expeditions");
    Step(2);
    ASSERT_LT(shortLabel->FontSize(), 90);
    // The long text is still in place, so the short label can only return to 100 if switching the
    // widget off releases the shared size.
    Named("Tabs")->GetComponent<SharedTextSize>()->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(shortLabel->FontSize(), 100) << "without the row each fits by itself";
}

// A ribbon widens with a longer title, up to its limit, before the title gets smaller, and narrows again with a short
// one; it is never narrower than it was made.
TEST_F(SharedTextSizeTest, ARibbonGrowsWithItsTitleWithinItsLimit) {
    Show(R"(
children:
  Ribbon:
    rect: [400, 120]
    GrowsWithText: {text: ./Title, mostWidth: 1000}
    children:
      Title: {rect: {anchor: stretch, margins: [100, 0]}, Text: {size: 100, wrap: false, text: Go}}
)");
    Step(2);
    RectTransform& ribbon = *RectTransform::Of(Named("Ribbon"));
    Text& title = *Named<Text>("Title");
    EXPECT_FLOAT_EQ(ribbon.Size().x, 400);
    EXPECT_FLOAT_EQ(title.FontSize(), 100);

    title.SetText("Expedition");
    Step(2);
    // A width strictly between the two bounds shows that it follows the text and is not merely
    // held at its minimum or its limit.
    EXPECT_GT(ribbon.Size().x, 400);
    EXPECT_LT(ribbon.Size().x, 1000);
    EXPECT_FLOAT_EQ(title.FontSize(), 100) << "the title keeps its size while the ribbon has room to grow";

    title.SetText("Expeditions of the week");
    Step(2);
    // The order matters: the ribbon first uses up its whole 1000, and only then does the font give
    // way until the title fits.
    EXPECT_FLOAT_EQ(ribbon.Size().x, 1000);
    EXPECT_LT(title.FontSize(), 100);
    EXPECT_FALSE(title.Overflows());

    title.SetText("Go");
    Step(2);
    EXPECT_FLOAT_EQ(ribbon.Size().x, 400);
}

}  // namespace
}  // namespace Quarn::Corvane
