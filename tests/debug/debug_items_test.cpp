#include <gmock/gmock.h>

#include "debug/items/debug_items.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using enum DebugItemVisibility;

class DebugItems : public EngineTest {};

TEST_F(DebugItems, HideInTheBuildsTheyAreNotFor) {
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
    DebugBuild::Set(Store);
}

}  // namespace
}  // namespace Quarn::Corvane
