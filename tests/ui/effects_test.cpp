// Effects of the interface that move and colour its pieces, on a screen of the running game.

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "ui/framework/effects/propagators.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/widgets/state_switcher.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

// Builds small pages from inline descriptions, changes one input of an effect and compares the
// resulting nodes with expected values. The effects under test do their work as frames run, so
// those tests advance the driver between the change and the check. The state switcher is the
// exception: its test checks the nodes straight after the call, with no frame between.
class EffectsTest : public PageTest {};

TEST_F(EffectsTest, AnIconFliesToWhereALayoutPutsItsTargetEvenInTheFrameThatMovedIt) {
    Slice& page = Open(
        "{Row: {rect: {anchor: stretch-top, height: 100}, HorizontalLayoutGroup: {align: Left}, children: "
        "{Spacer: {active: false, rect: [600, 100]}, Target: {rect: [100, 100]}}}, "
        "Icon: {rect: 50, UIAnimation: {}, Animation: {clip: {type: AnimationClip, tracks: {scale: {0: 1, 1: 1}}}}, "
        "UIAnimationPositioner: {moveStartTime: 0.1, moveEndTime: 0.5, xAnimation: linear, yAnimation: linear, "
        "startScreenX: 0.2, startScreenY: 0.2, endRect: $Target, camera: $Camera}}}");
    Node& icon = *page.GetNode()->FindDescendant("Icon");
    const Node& target = *page.GetNode()->FindDescendant("Target");
    // Copied as a number because target is a reference, whose position will have changed by the
    // time of the comparison.
    const float targetBefore = target.Position().x;
    // The row places its target 600 units further to the right only when it is next laid out.
    page.GetNode()->FindDescendant("Spacer")->SetActive(true);
    // Played with no frame since the spacer was activated, so the target still stands at its old
    // place when the animation starts. An end point fixed now would leave the icon about 600 units
    // short.
    icon.GetComponent<UIAnimation>()->Play();
    // Past moveEndTime of 0.5, so the icon has landed, but still inside the clip, whose last key
    // is at 1.
    driver.Wait(0.7);
    EXPECT_GT(target.Position().x - targetBefore, 500.0f);
    EXPECT_NEAR(icon.Position().x, target.Position().x, 0.5f);
    EXPECT_NEAR(icon.Position().y, target.Position().y, 0.5f);
}

TEST_F(EffectsTest, AStateSwitcherPutsItsNodesBackAsEachStateSawThem) {
    Slice& page = Open("{First: {rect: {anchor: left, size: 100}, Image: {color: red}}, Second: {rect: 50}}");
    Node& first = *page.GetNode()->FindDescendant("First");
    Node& second = *page.GetNode()->FindDescendant("Second");
    // Puts position, redness, activity and sibling order into one string, so a single comparison
    // covers them all. After the changes below it reads "300,20 false false false".
    const auto look = [&] {
        const Vector2 place = RectTransform::Of(&first)->AnchoredPosition();
        return fmt::format("{},{} {} {} {}", place.x, place.y, first.GetComponent<Image>()->GetColor() == Color::Red,
                           second.ActiveSelf(), first.SiblingIndex() < second.SiblingIndex());
    };
    auto& switcher = *page.GetNode()->AddComponent<StateSwitcher>();
    switcher.AddTarget(&first);
    switcher.AddTarget(&second);
    switcher.AddState("Start");
    const std::string start = look();
    RectTransform::Of(&first)->SetAnchoredPosition({300, 20});
    first.GetComponent<Image>()->SetColor(Color::Blue);
    second.SetActive(false);
    first.SetAsLastSibling();
    switcher.AddState("Moved");
    const std::string moved = look();
    // Were both looks equal, the checks after each switch would pass even if switching did
    // nothing.
    ASSERT_NE(start, moved);

    switcher.SwitchState("Start");
    EXPECT_EQ(look(), start);
    // An unknown name must leave both the nodes and the current state as they were, here still the
    // first one added.
    switcher.SwitchState("Nowhere");
    EXPECT_EQ(look(), start);
    EXPECT_EQ(switcher.CurrentStateID(), switcher.States().front().StateID);
    switcher.SwitchState("Moved");
    EXPECT_EQ(look(), moved);
}

TEST_F(EffectsTest, AFadeThatEndsCloseToWholeEndsWhole) {
    Slice& page =
        Open("{Fader: {AlphaPropagator: {members: [$One, $Two]}}, One: {CanvasGroup: {}}, Two: {CanvasGroup: {}}}");
    auto& fader = *page.GetNode()->FindDescendant("Fader")->GetComponent<AlphaPropagator>();
    const CanvasGroup& two = *page.GetNode()->FindDescendant("Two")->GetComponent<CanvasGroup>();
    for (const auto [keyed, shown] : {std::pair(0.995f, 1.0f), {0.004f, 0.0f}, {0.5f, 0.5f}}) {
        fader.Alpha = keyed;
        driver.Step(1);
        EXPECT_EQ(two.Alpha(), shown) << keyed;
        // The rounded value is also written back to the fader: 0.995 reads 1 afterwards, while 0.5
        // stays as set.
        EXPECT_EQ(fader.Alpha, shown);
    }
}

TEST_F(EffectsTest, ATipRidesTheEdgeOfTheFillFromWhereItStarts) {
    Slice& page = Open(
        "{Fill: {rect: [400, 40], Image: {fillMethod: Horizontal}, FillFollower: {fillImage: ., fillTip: ./Tip}, "
        "children: {Tip: {rect: 0, children: {Spark: {rect: 10}}}}}}");
    auto& fill = *page.GetNode()->FindDescendant("Fill")->GetComponent<Image>();
    const Node& tip = *page.GetNode()->FindDescendant("Tip");
    // Expected places are offsets from the centre of the 400 by 40 fill. A quarter from the left
    // gives -200 + 0.25 * 400 = -100, and from the right 200 - 100 = 100. Full from the bottom and
    // empty from the top both end at the upper edge, 20.
    const std::tuple<FillMethod, int, float, Vector2> cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {-100, 0}},  // from the left
        {FillMethod::Horizontal, 1, 0.25f, {100, 0}},   // from the right
        {FillMethod::Vertical, 0, 1.0f, {0, 20}},       // from the bottom, full
        {FillMethod::Vertical, 1, 0.0f, {0, 20}},       // from the top, empty
    };
    // The same image serves every case, so method, origin and amount are all set anew before the
    // frame that moves the tip.
    for (const auto& [method, origin, amount, expected] : cases) {
        fill.SetFillMethod(method);
        fill.SetFillOrigin(origin);
        fill.SetFillAmount(amount);
        driver.Step(1);
        EXPECT_NEAR(tip.LocalPosition().x, expected.x, 0.01f) << origin << " " << amount;
        EXPECT_NEAR(tip.LocalPosition().y, expected.y, 0.01f) << origin << " " << amount;
    }
}

}  // namespace
}  // namespace Quarn::Corvane
