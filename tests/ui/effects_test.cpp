// Effects of the interface that move and colour its pieces, on a screen of the running game.

#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/widgets/state_switcher.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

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
    const float targetBefore = target.Position().x;
    // The row places its target 600 units further to the right only when it is next laid out.
    page.GetNode()->FindDescendant("Spacer")->SetActive(true);
    icon.GetComponent<UIAnimation>()->Play();
    driver.Wait(0.7);
    EXPECT_GT(target.Position().x - targetBefore, 500.0f);
    EXPECT_NEAR(icon.Position().x, target.Position().x, 0.5f);
    EXPECT_NEAR(icon.Position().y, target.Position().y, 0.5f);
}

TEST_F(EffectsTest, AStateSwitcherPutsItsNodesBackAsEachStateSawThem) {
    Slice& page = Open("{First: {rect: {anchor: left, size: 100}, Image: {color: red}}, Second: {rect: 50}}");
    Node& first = *page.GetNode()->FindDescendant("First");
    Node& second = *page.GetNode()->FindDescendant("Second");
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
    ASSERT_NE(start, moved);

    switcher.SwitchState("Start");
    EXPECT_EQ(look(), start);
    switcher.SwitchState("Nowhere");
    EXPECT_EQ(look(), start);
    EXPECT_EQ(switcher.CurrentStateID(), switcher.States().front().StateID);
    switcher.SwitchState("Moved");
    EXPECT_EQ(look(), moved);
}

}  // namespace
}  // namespace Quarn::Corvane
