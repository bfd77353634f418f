#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "support/engine_test.h"
#include "ui/framework/lists/cover_clip.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/numbered_list.h"

namespace Quarn::Corvane {
namespace {

class ListsTest : public EngineTest {
protected:
    ListsTest() { NumberedList::AddRowTemplate(); }

    Node& SpawnList() { return *Spawn("Canvas: {}\nchildren: {List: {base: ui/widgets/recycle_list}}"); }

    void ScrollTo(const NumberedList& numbers, float position) {
        numbers.list->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(position);
        Step(2);
    }
};

TEST_F(ListsTest, TenThousandItemsDrawNoMoreRowsThanFifty) {
    const NumberedList few(SpawnList(), 50);
    const NumberedList many(SpawnList(), 10'000);
    Step(2);
    EXPECT_TRUE(many.Shows(0));
    EXPECT_EQ(many.RowsMade(), few.RowsMade());
    EXPECT_LT(few.RowsMade(), 25u);

    for (const auto& [position, index] : {std::pair(0.5f, 5000), {0.0f, 9999}, {1.0f, 0}}) {
        ScrollTo(many, position);
        EXPECT_TRUE(many.Shows(index)) << index;
        EXPECT_LT(many.RowsMade(), 25u);
    }
}

// The canvas draws and hits the rows in view, and never walks the empty slots of the others.
TEST_F(ListsTest, TheCanvasWalksNoMoreNodesForTenThousandItemsThanForFifty) {
    Node& fewCanvas = SpawnList();
    Node& manyCanvas = SpawnList();
    const NumberedList few(fewCanvas, 50);
    const NumberedList many(manyCanvas, 10'000);
    Step(2);
    const auto walked = [](Node& canvas) { return canvas.GetComponent<Canvas>()->Items().size(); };
    const auto drawnRow = [](Node& canvas, int index) {
        return std::ranges::any_of(canvas.GetComponent<Canvas>()->Items(), [&](const CanvasItem& item) {
            const auto* text = dynamic_cast<const Text*>(item.component);
            return text && text->GetText() == std::to_string(index);
        });
    };
    EXPECT_EQ(walked(manyCanvas), walked(fewCanvas));
    EXPECT_TRUE(drawnRow(manyCanvas, 0));

    for (const auto& [position, index] : {std::pair(0.5f, 5000), {0.4999f, 5001}, {0.0f, 9999}}) {
        ScrollTo(many, position);
        EXPECT_TRUE(drawnRow(manyCanvas, index)) << index;
        EXPECT_FALSE(drawnRow(manyCanvas, 0)) << index;
        EXPECT_LT(walked(manyCanvas), walked(fewCanvas) + 10) << index;  // A row more at each end, at most
    }
}

TEST_F(ListsTest, SnappingLeavesContentThatFitsWhereItIs) {
    const NumberedList numbers(SpawnList(), 3);
    Step(2);
    const Node* rows = numbers.list->GetNode()->Find("Rows");
    const Vector3 before = rows->LocalPosition();
    for (const float duration : {0.0f, -1.0f}) {
        numbers.list->GetComponent<ScrollListSnapping>()->ScrollToElement(*RectTransform::Of(rows->Child(2)), duration);
        StepSeconds(1.0f);
        EXPECT_EQ(rows->LocalPosition(), before);
    }
}

// A bar that drops over the list's top: the list ends at its lower edge while it shows, and nowhere else.
TEST_F(ListsTest, AListEndsBelowABarThatDropsOverIt) {
    Node& canvas = *Spawn(R"(Canvas: {}
children:
  Page:
    rect: {anchor: stretch, margins: [0, 0, 0, 400]}
    children:
      List: {base: ui/widgets/recycle_list, ClipUnderCover: {cover: $Bar, coverGroup: $Bar, gap: 20}}
      Bar: {rect: {anchor: top, pivot: bottom, size: [860, 120]}, CanvasGroup: {alpha: 0}}
)");
    const NumberedList numbers(canvas, 50);
    auto* bar = RectTransform::Of(canvas.Find("Page/Bar"));
    auto* mask = canvas.Find("Page/List")->GetComponent<RectMask>();
    for (const auto& [y, alpha, clipped] : {std::tuple(0.0f, 1.0f, 0.0f),  // resting above the list
                                            {-120.0f, 0.0f, 0.0f},         // down but hidden
                                            {-60.0f, 1.0f, 80.0f},         // on its way down
                                            {-120.0f, 1.0f, 140.0f}}) {
        bar->SetAnchoredPosition({0.0f, y});
        bar->GetComponent<CanvasGroup>()->SetAlpha(alpha);
        Step(2);
        EXPECT_FLOAT_EQ(mask->Padding().top, clipped) << y << " " << alpha;
    }
    canvas.Find("Page/List")->GetComponent<ClipUnderCover>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(mask->Padding().top, 0.0f);
}

// Left where the top edge cuts a row, the list moves by the least that shows whole rows at its top once it stands
// still, and stays there; a finger on the screen holds it where it is. Below a bar that has dropped over its top, the
// rows start whole at the bar's lower edge.
TEST_F(ListsTest, AListAtRestShowsItsTopRowWhole) {
    Node& canvas = *Spawn(R"(Canvas: {}
children:
  Page:
    rect: [800, 1000]
    children:
      List: {base: ui/widgets/recycle_list, WholeRowsAtRest: {scrollRect: ., clipUnderCover: .}, ClipUnderCover: {cover: $Bar, gap: 20}}
      Bar: {rect: {anchor: top, pivot: bottom, size: [800, 120]}}
)");
    const NumberedList numbers(canvas, 30);
    Step(2);
    auto* list = numbers.list->GetComponent<WholeRowsAtRest>();
    auto* scroll = numbers.list->GetComponent<ScrollRect>();
    auto* bar = RectTransform::Of(canvas.Find("Page/Bar"));
    const float row = (180.0f + 20.0f) / (scroll->Content()->GetRect().height - 1000.0f);
    const auto settle = [&](float position) {
        scroll->SetVerticalNormalizedPosition(position);
        Step(2);
        EXPECT_GT(list->TopRowCut(), 0.0f) << position;
        StepSeconds(0.5f);
        return scroll->VerticalNormalizedPosition();
    };
    bool up = false;
    bool down = false;
    // At the end of the list, the cut row can only come into view.
    for (const auto& [barY, position, most] : {std::tuple(0.0f, 0.5f, 0.5f),
                                               {0.0f, 0.237f, 0.5f},
                                               {0.0f, 0.01f, 1.0f},
                                               {-120.0f, 0.5f, 0.5f},
                                               {-120.0f, 0.3f, 0.5f}}) {
        bar->SetAnchoredPosition({0.0f, barY});
        const float settled = settle(position);
        EXPECT_EQ(list->TopRowCut(), 0.0f) << barY << " " << position;
        EXPECT_LE(std::abs(settled - position), most * row + 0.001f) << barY << " " << position;
        (settled > position ? up : down) = true;
        StepSeconds(0.5f);
        EXPECT_EQ(scroll->VerticalNormalizedPosition(), settled) << barY << " " << position;
    }
    EXPECT_TRUE(up && down) << "the nearer whole row";
    EXPECT_FLOAT_EQ(list->TopEdge(), 500.0f - 140.0f);

    Input::FeedTouch(0, TouchPhase::Began, {10.0f, 10.0f});
    Step(2);
    EXPECT_EQ(settle(0.5f), 0.5f) << "held by a finger";
    Input::FeedTouch(0, TouchPhase::Ended, {10.0f, 10.0f});
    StepSeconds(0.5f);
    EXPECT_EQ(list->TopRowCut(), 0.0f);

    // A row taller than half of what shows is left where the player put it.
    bar->SetAnchoredPosition({0.0f, 0.0f});
    RectTransform::Of(canvas.Find("Page"))->SetSize({800.0f, 340.0f});
    Step(2);
    EXPECT_EQ(settle(0.5f), 0.5f);
}

}  // namespace
}  // namespace Quarn::Corvane
