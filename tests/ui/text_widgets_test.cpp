#include <gtest/gtest.h>

#include "engine/canvas/canvas_test.h"
#include "engine/canvas/text.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {
namespace {

class SharedTextSizeTest : public CanvasTest {};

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
    Named("Tabs")->GetComponent<SharedTextSize>()->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(shortLabel->FontSize(), 100) << "without the row each fits by itself";
}

}  // namespace
}  // namespace Quarn::Corvane
