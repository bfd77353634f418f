/*
 * Drives the reward widgets through small pages written as inline YAML and checks the labels and
 * child nodes they end up with. Each test opens its page, refills the same widget instances
 * without resetting them, and then reads the active texts through one shared helper. Anything left
 * over from an earlier fill therefore shows up as an extra text or child.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "presentation/menu/render_images.h"
#include "ui/items/rewards/modular_reward_widget.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/items/rewards/thumbnail_widgets.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

using Texts = std::vector<std::string>;
using RewardWidgetsTest = PageTest;

// Texts come back in the order the component search yields them, and the tests compare that order
// too. Labels that are disabled or under an inactive node are left out, so a hidden leftover does
// not count.
Texts VisibleTexts(const Component& widget) {
    Texts texts;
    for (const Text* label : widget.GetComponentsInChildren<Text>()) {
        if (label->IsActiveAndEnabled()) texts.push_back(label->GetText());
    }
    return texts;
}

TEST_F(RewardWidgetsTest, BothWidgetsCanBeRefilledWithEveryKindOfReward) {
    const Slice& page =
        Open("{Item: {base: ui/widgets/reward_item, rect: {x: -300}}, Modular: {base: ui/widgets/modular_reward}}");
    auto& item = *page.GetComponentInChildren<RewardItemWidget>();
    auto& modular = *page.GetComponentInChildren<ModularRewardWidget>();
    // The loop below unpacks these fields by position, so their order matters. The two widgets may
    // word one reward differently: for "nova.solar" the item says "Nova" and the modular widget
    // "Solar".
    const struct {
        RewardPtr reward;
        std::string itemText, modularText;
    } cases[] = {
        {Coins(1500), "+1,500", "1,500"},
        {Reward(RewardType::Character, "nova.solar"), "Nova", "Solar"},
        {Reward(RewardType::LootBox, "mystery_box"), "Mystery Box", "Mystery Box"},
        {Reward(RewardType::Hoverboard, "comet"), "Comet", "Comet"},
        {Reward(RewardType::SeasonHuntToken, "", 12), "+12", "12"},
        {Reward(RewardType::Currency, "Hoverboards", 3), "x3", "x3"},
        {Reward(RewardType::Upgrade, "token_multiplier_low"), "Token Booster", "Token Booster"},
    };
    for (const auto& [reward, itemText, modularText] : cases) {
        item.SetData(reward);
        modular.SetData(reward);
        driver.Wait(0.5);
        // The item must show exactly one text, while only the first text of the modular widget is
        // compared, so others may follow it.
        EXPECT_EQ(VisibleTexts(item), Texts{itemText});
        EXPECT_EQ(VisibleTexts(modular).front(), modularText);
        EXPECT_EQ(modular.ContainerRoot()->ChildCount(), 1);
    }
}

TEST_F(RewardWidgetsTest, ARefilledWidgetKeepsOnlyTheLastModel) {
    const Slice& page = Open(
        "{Item: {base: ui/widgets/reward_item, RewardItemWidget: {3DModelRoot: ./Models}, children: {Models: {}}}}");
    auto& item = *page.GetComponentInChildren<RewardItemWidget>();
    // Both fills happen before the driver steps, so the second must replace the first one's model
    // with no frame in between.
    item.SetData(Coins(100), true, true);
    item.SetData(Reward(RewardType::LootBox, "mystery_box"), true, true);
    driver.Step();
    EXPECT_EQ(item.GetNode()->Find("Models")->ChildCount(), 1);
}

TEST_F(RewardWidgetsTest, ABoardThatCannotBeLoadedLeavesNoSpinner) {
    auto& image = *Open("{Board: {base: boards/board_image}}").GetComponentInChildren<HoverboardRenderImage>();
    driver.Allow("plank");
    image.ShowBoard(BoardUpgradeIdentifier("plank"));
    // Asking again for the same board, with no wait after the first request, must still end with
    // the spinner hidden and no current board.
    image.ShowBoard(BoardUpgradeIdentifier("plank"));
    driver.Wait(1);
    EXPECT_FALSE(image.GetNode()->Find("Spinner")->ActiveSelf());
    EXPECT_EQ(image.CurrentBoard(), BoardUpgradeIdentifier::None);
}

TEST_F(RewardWidgetsTest, ThumbnailsShowTheLastItemsAlsoAfterAnEmptyRefresh) {
    const Slice& page =
        Open("{Row: {base: ui/widgets/reward_row, rect: {y: 700}}, Grid: {base: ui/widgets/reward_grid}}");
    for (ThumbnailsWidget* thumbnails : page.GetComponentsInChildren<ThumbnailsWidget>()) {
        thumbnails->SetData({Coins(9)});
        thumbnails->SetData({});
        // Nothing is stepped or waited for here: the labels must already be right when SetData
        // returns.
        EXPECT_EQ(VisibleTexts(*thumbnails), Texts{});
        thumbnails->SetData({Coins(1), Coins(2), Coins(3), Coins(4)});
        // The grid deals items alternately, 1 and 3 to the first row, 2 and 4 to the second, so
        // reading row by row gives +1, +3, +2, +4.
        const bool isDealtToTwoRows = thumbnails->Name() == "Grid";
        // The inner parentheses keep the commas within the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(VisibleTexts(*thumbnails),
                  isDealtToTwoRows ? (Texts{"+1", "+3", "+2", "+4"}) : (Texts{"+1", "+2", "+3", "+4"}));
    }
}

TEST_F(RewardWidgetsTest, AMultiplierBadgeShowsTheSumAndListsItsPartsOnATap) {
    // The list opens in front of the page, which holds nothing but the badge.
    const Slice& page = Open("{Added: {base: ui/widgets/added_multiplier}}");
    auto& badge = *page.GetComponentInChildren<AddedMultiplierWidget>();
    badge.SetMultipliers({});
    EXPECT_EQ(VisibleTexts(page), Texts{});

    const auto part = std::make_shared<AddedScoreMultiplier>();
    part->Value = 2;
    // The same part given twice counts twice: 2 + 2 makes "+4", and the list has two entries of
    // "+2".
    badge.SetMultipliers({part, part});
    Play("tap Added/Badge\nwait 0.5");
    EXPECT_EQ(VisibleTexts(page), (Texts{"+4", "+2", "Score multiplier", "+2", "Score multiplier"}));
    // A tap near the screen's corner, away from the badge, closes the list and leaves the sum
    // showing.
    driver.Tap({10.0f, 10.0f});
    driver.Step(2);
    EXPECT_EQ(VisibleTexts(page), Texts{"+4"});
}

}  // namespace
}  // namespace Quarn::Corvane
