/*
 * Feeds touches and wheel turns into the input system and checks which nodes react, from raw
 * handler events up to scrolling lists, sliders and toggles. The fixture turns a gesture into
 * touch phases of a single finger and runs a frame after each, so the event system sees them one
 * at a time. Positions are screen pixels, and most gestures start in the middle of the canvas.
 */
#include "engine/canvas/canvas_test.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace Quarn {
namespace {

using enum TouchPhase;

// Writes down the callbacks in the order they arrive, so a test can compare a whole gesture as one
// string.
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IPointerHoverHandler,
                    IDragHandler {
    void OnPointerDown(const PointerEvent&) override { events += "down "; }
    void OnPointerUp(const PointerEvent&) override { events += "up "; }
    void OnPointerClick(const PointerEvent&) override { events += "click "; }
    void OnPointerEnter(const PointerEvent&) override { events += "enter "; }
    void OnPointerExit(const PointerEvent&) override { events += "exit "; }
    void OnBeginDrag(const PointerEvent&) override { events += "begin "; }
    void OnDrag(const PointerEvent&) override { events += "drag "; }
    void OnEndDrag(const PointerEvent&) override { events += "end "; }

    std::string events;
};

class PointerTest : public CanvasTest {
protected:
    void Finger(TouchPhase phase, Vector2 position) {
        Input::FeedTouch(0, phase, position);
        Step();
    }
    void Tap(Vector2 position) {
        Finger(Began, position);
        Finger(Ended, position);
    }
    /// Leaves the finger down.
    void Drag(Vector2 from, Vector2 by) {
        Finger(Began, from);
        // Ten moves spread the distance over ten frames, as a real finger would, so a scroll rect
        // can pick up a speed from them. The caller has to end the touch.
        for (float step = 1; step <= 10; ++step) Finger(Moved, from + by * step / 10.0f);
    }
    static std::string HitAt(Vector2 point) {
        const Node* node = EventSystem::Raycast(point).node;
        return node ? node->Name() : "";
    }

    const Vector2 middle{720, 1280};
};

TEST_F(PointerTest, EventsReachTheNearestHandlerInOrder) {
    // The log sits on the parent while only Face has a graphic, so the events have to climb from
    // the node that was hit to the first one that handles them.
    auto* log = Show("{rect: 200, children: {Face: {Image: {}}}}")->AddComponent<PointerLog>();
    Tap(middle);
    EXPECT_EQ(std::exchange(log->events, ""), "enter down up click exit ");
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    Finger(Began, middle);
    Finger(Moved, {100, 100});
    Finger(Ended, {100, 100});
    // The parent spans 620 to 820 across, so the move to 100 leaves it: exit comes before the drag
    // begins, and the release brings no click.
    EXPECT_EQ(std::exchange(log->events, ""), "enter down exit begin drag up end ");
    EXPECT_FALSE(EventSystem::IsPointerOverUI());

    Finger(Began, middle);
    Finger(Canceled, middle);
    EXPECT_EQ(log->events, "enter down exit up ");

    Finger(Began, middle);
    // The pressed node dies under the finger, and the release must cope with a target that no
    // longer exists.
    DestroyImmediate(log->GetNode());
    Finger(Ended, middle);
}

TEST_F(PointerTest, TheTopmostUnmaskedGraphicIsHit) {
    Show(R"(
children:
  Back: {Image: {color: [0, 0, 0, 0]}}
  Window: {rect: 400, RectMask: {padding: 100}, children: {Wide: {rect: 1000, Image: {}}}}
  Label: {Text: {text: Through}}
  Ghost: {Image: {}, CanvasGroup: {blocksRaycasts: false}}
  Shrunk: {Image: {}, scale: 0}
)");
    // The padding of 100 on each side cuts the 400 wide mask to 100 either way from the middle, so
    // 90 hits Wide and 110 falls through to Back. Back is fully transparent and is hit all the
    // same.
    EXPECT_EQ(HitAt(middle + 90.0f), "Wide");
    EXPECT_EQ(HitAt(middle + 110.0f), "Back");

    Node* blocker = Spawn("{name: Blocker, Canvas: {}, Image: {}}");
    EXPECT_EQ(HitAt(middle), "Blocker");
    blocker->SetActive(false);
    canvas->GetCamera()->SetEnabled(false);
    EXPECT_EQ(HitAt(middle), "");
}

// Rows is 700 + 4300 = 5000 high in a view of 1000, which leaves 4000 to scroll. Cards leaves 3000
// - 1000 = 2000 sideways, and the middle of the screen lies on Shelf, inside both lists.
constexpr const char* List = R"(
name: List
rect: 1000
ScrollRect: {content: ./Rows}
children:
  Rows:
    rect: stretch-top
    VerticalLayoutGroup: {}
    children:
      Shelf:
        rect: {anchor: stretch-top, height: 700}
        ScrollRect: {content: ./Cards, horizontal: true, vertical: false}
        children: {Cards: {rect: {anchor: stretch-left, width: 3000}, Toggle: {}}}
      Rest: {rect: [1000, 4300]}
)";

TEST_F(PointerTest, AListCoastsSpringsBackAndComesToRestDuringAPause) {
    auto* list = Show(List)->GetComponent<ScrollRect>();
    // Scrolling has to go on in unscaled time, or the list would hang where the finger left it.
    Time::SetTimeScale(0);
    int changes = 0;
    list->OnValueChanged.AddListener(list, [&] { ++changes; });
    EXPECT_EQ(list->VerticalNormalizedPosition(), 1);

    Drag(middle, {0, -400});
    // Position 1 is the top. A free pull of 400 would give 1 + 400 / 4000 = 1.1, but past the end
    // the list resists and follows only part of the way.
    EXPECT_GT(list->VerticalNormalizedPosition(), 1.01);
    EXPECT_LT(list->VerticalNormalizedPosition(), 1.06);
    Finger(Ended, middle + Vector2(0, -400));
    StepSeconds(2);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 1e-4);

    Drag(middle, {0, 400});
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.9, 1e-3);
    Finger(Ended, middle + Vector2(0, 400));
    StepSeconds(5);
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.8);
    EXPECT_EQ(list->Velocity(), Vector2(0));
    EXPECT_FALSE(Named<Toggle>("Cards")->IsOn());

    changes = 0;
    list->SetVerticalNormalizedPosition(0);
    Step(10);
    // A jump set from code is reported once, and the frames after it add no further change.
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(OnScreen("Rows").y, OnScreen("List").y, 0.5);
}

TEST_F(PointerTest, NestedListsShareDragsAndTheWheelByDirection) {
    auto* list = Show(List)->GetComponent<ScrollRect>();
    Drag(middle, {-400, 30});
    Finger(Ended, middle + Vector2(-400, 30));
    // The drag is mostly sideways, so Shelf takes it and moves 400 / 2000 = 0.2, while the 30
    // pixels upwards do not reach the outer list.
    EXPECT_GT(Named<ScrollRect>("Shelf")->HorizontalNormalizedPosition(), 0.19);
    EXPECT_EQ(list->VerticalNormalizedPosition(), 1);

    // The pointer is over Shelf, which cannot scroll vertically, so the wheel passes on to the
    // outer list.
    Input::FeedWheel({0, -100}, middle);
    StepSeconds(2);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0, 1e-4);
    // Centering Rest puts its middle, 2150 above the bottom of Rows, at half the view: 2150 - 500
    // = 1650 of the 4000.
    EXPECT_NEAR(list->NormalizedPositionOf(*Named<RectTransform>("Rest")).y, 1650.0 / 4000, 1e-4);
}

TEST_F(PointerTest, SliderAndToggleFollowTouchesUnlessTheirGroupForbidsIt) {
    auto* group = Show(R"(
CanvasGroup: {}
children:
  Slider:
    rect: [1000, 100]
    Slider: {fill: ./Fill, maxValue: 10, wholeNumbers: true}
    children: {Fill: {rect: stretch}}
  Box: {rect: {anchor: bottom-left, size: 100}, Toggle: {onLook: ./Tick}, children: {Tick: {}}}
)")
                      ->GetComponent<CanvasGroup>();
    // The slider starts at 220, so the tap at 930 is 710 / 1000 of the way, or 7.1, which rounds
    // to 7.
    Tap(middle + Vector2(210, 0));
    EXPECT_EQ(Named<Slider>("Slider")->Value(), 7);
    EXPECT_NEAR(OnScreen("Fill").width, 700, 0.5);

    EXPECT_FALSE(Named("Tick")->ActiveSelf());
    Tap({50, 50});
    EXPECT_TRUE(Named("Tick")->ActiveSelf());
    group->SetInteractable(false);
    Tap({50, 50});
    EXPECT_TRUE(Named<Toggle>("Box")->IsOn());
}

}  // namespace
}  // namespace Quarn
