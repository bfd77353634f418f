#pragma once

#include "content/data/reward_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/resources/resources.h"
#include "meta/economy/economy_types.h"
#include "support/game/run_test.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

/// The running game, for tests of its interface.
class PageTest : public RunTest {
protected:
    static RewardPtr Reward(RewardType type, std::string id, int value = 1) {
        return std::make_shared<RewardItemData>(type, std::move(id), value);
    }
    static RewardPtr Coins(int value) { return Reward(RewardType::Currency, "Coins", value); }

    /// The first node of that name on the topmost slice, also a hidden one.
    static Node& Find(std::string_view name) {
        return *Ref(Navigator().SliceManager()->GetTopMostSlice()->GetNode()->FindDescendant(name));
    }
    /// Where it is drawn, in pixels.
    static Rect OnScreen(Node& node) {
        const Canvas* canvas = node.GetComponentInParent<Canvas>();
        return RectTransform::Of(&node)->ScreenRect(canvas ? canvas->GetCamera() : nullptr);
    }
    /// Of the first visible text at or below it.
    static std::string TextOf(std::string_view name) {
        return Ref(Find(name).GetComponentInChildren<Text>())->GetText();
    }

    /// Taps an ad button and watches its video to the end.
    void WatchVideo(const std::string& button) { Play("tap " + button + "\nwait-for CloseAd\ntap CloseAd\nwait 0.4"); }

    /// Opens a screen named "slice_Page" with these children, which are a YAML map. Once in a test.
    Slice& Open(const std::string& children) {
        Resources::AddFile("test/slice_Page.yaml",
                           "base: ui/widgets/slice\nSlice: {}\nset: {Safe: {children: " + children + "}}");
        Resources::AddFile("test/1_Page.yaml", "base: ui/view_kinds#Overlay\nsliceConfigList: [test/slice_Page]");
        Play("open-view test/1_Page");
        return *Navigator().SliceManager()->GetTopMostSlice();
    }
};

}  // namespace Quarn::Corvane
