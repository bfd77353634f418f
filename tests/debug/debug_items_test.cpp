/*
 * Covers the small debug widgets and helpers: items that hide themselves by build, the toggle for
 * an ad adapter, a plain notification record and the keys that raise event channels during a run.
 * The widgets live on nodes and are judged by their effect there, such as an inactive node or a
 * changed sprite. Tests that depend on start-up or on key input have to step the engine first.
 */
#include <gmock/gmock.h>

#include "debug/items/ad_debug_items.h"
#include "debug/items/debug_device_notification.h"
#include "debug/items/debug_items.h"
#include "engine/canvas/image.h"
#include "engine/core/services.h"
#include "engine/reflection/type_info.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "foundation/events/event_channel.h"
#include "platform/standins/ad_sdk.h"
#include "runner/session/run_debug_system.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using enum DebugItemVisibility;

class DebugItems : public EngineTest {};

TEST_F(DebugItems, HideInTheBuildsTheyAreNotFor) {
    // An item is hidden when its mask holds the whole build, not just a part of it. Store |
    // Enterprise covers a build with both flags and hides; Store alone leaves Enterprise uncovered
    // in that same build, so the item stays visible.
    const struct {
        DebugItemVisibility hideOn;
        DebugItemVisibility build;
        bool visible;
    } cases[] = {
        {Store, Store, false},
        {Editor | Store, Store, false},
        {Editor, Store, true},
        {Store, Enterprise, true},
        {Store | Enterprise, Enterprise | Store, false},
        {Store, Enterprise | Store, true},
    };
    for (const auto& test : cases) {
        Node* node = Node::Create("Item");
        auto* item = node->AddComponent<BaseDebugItem>();
        // Adding the component can already hide the node for the current build, as the next test
        // shows, so the node is switched on again before the case is tried.
        node->SetActive(true);
        *static_cast<DebugItemVisibility*>(item->GetType().FindField("_hideOn")->Address(item)) = test.hideOn;
        item->HideIfNeeded(test.build);
        EXPECT_EQ(node->ActiveSelf(), test.visible) << int(test.hideOn) << " in " << int(test.build);
    }
}

TEST_F(DebugItems, OnlyADebugLaunchShowsThem) {
    EXPECT_EQ(DebugBuild::Current(), Store);
    for (const DebugItemVisibility build : {Store, Enterprise}) {
        DebugBuild::Set(build);
        Node* node = Node::Create("Item");
        node->AddComponent<BaseDebugItem>();
        EXPECT_EQ(node->ActiveSelf(), build == Enterprise);
    }
    // The build is set through a static call and not on an object of this test, so the starting
    // value is put back.
    DebugBuild::Set(Store);
}

TEST_F(DebugItems, AnAdapterToggleSwitchesItsNetworkInTheAdSegment) {
    Node* node = Spawn(R"(
        Image: {}
        AdAdapterToggle:
          toggleImage: .
          adapter: {identifier: Facebook}
          enableSprite: ui/icons/check_green
          disableSprite: ui/icons/close
    )");
    auto* toggle = node->GetComponent<AdAdapterToggle>();
    Step();
    // With no entry in the segment the adapter counts as enabled.
    EXPECT_TRUE(toggle->IsAdapterEnabled());
    const Sprite* enabled = node->GetComponent<Image>()->GetSprite();
    // Changing the segment does not touch the image by itself. The toggle redraws when told of a
    // change to its own identifier; another network's name leaves the sprite alone even though the
    // stored value is already off.
    Service<AdSdk>().segment["adapter_Facebook"] = "off";
    toggle->OnAdapterSegmentChanged("AdColony");
    EXPECT_EQ(node->GetComponent<Image>()->GetSprite(), enabled);
    toggle->OnAdapterSegmentChanged("Facebook");
    EXPECT_FALSE(toggle->IsAdapterEnabled());
    EXPECT_NE(node->GetComponent<Image>()->GetSprite(), enabled);
}

TEST_F(DebugItems, ADeviceNotificationOnlyKeepsWhatItIsTold) {
    DebugDeviceNotification notification;
    notification.SetId(4);
    notification.SetupTitle("Title");
    notification.SetBody("Body");
    notification.SetBadge(2);
    notification.SetIcon("icon_0");
    notification.SetDeliveryTime(DateTime(2027, 1, 13));
    EXPECT_EQ(notification.Id, 4);
    EXPECT_EQ(notification.Title, "Title");
    EXPECT_EQ(notification.Body, "Body");
    EXPECT_EQ(notification.BadgeNumber, 2);
    EXPECT_EQ(notification.DeliveryTime, DateTime(2027, 1, 13));
}

TEST_F(DebugItems, ARunsDebugKeysRaiseTheirChannels) {
    RunDebugSystem system;
    int raised = 0;
    Scope scope;
    auto* event = Resources::Load<EventChannel>("channels/run#MagnetPickedUp");
    // The listener writes to raised through a reference. As scope is declared after the counter,
    // it is destroyed before it.
    event->AddListener(&scope, [&] { ++raised; });
    system.AddBinding({Key::LeftControl, event});
    system.UpdateRun();
    EXPECT_EQ(raised, 0);
    Input::FeedKey(Key::LeftControl, true);
    // A fed key counts from the next engine step, so Step comes between feeding and UpdateRun, for
    // the press and for the release.
    Step();
    system.UpdateRun();
    EXPECT_EQ(raised, 1);
    Input::FeedKey(Key::LeftControl, false);
    Step();
    system.UpdateRun();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace Quarn::Corvane
