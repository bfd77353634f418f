/*
 * Checks the shop widgets that show scheduled promotions: the group of cards, the header that
 * counts down for a group, and the sales banner. The group is tested both inside the real offers
 * page, where its slot has to take on its height, and alone under a bare holder, where a counter
 * stands in for the page's relayout. Tests regroup, copy or buy promotions in the live game data
 * and then read the widgets' records or the text on screen. Changes that decide what a widget
 * picks have to be made before its BuildElement.
 */
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/layout.h"
#include "meta/economy/shop/shop_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/page_test.h"
#include "ui/shop/promotions/promotion_banners.h"
#include "ui/shop/promotions/promotion_shop_widgets.h"
#include "ui/shop/promotions/smart_promotion_group.h"
#include "ui/shop/shop_page.h"

namespace Quarn::Corvane {
namespace {

class PromotionGroupTest : public PageTest {
protected:
    static PromotionDataCollection& Promotions() { return *GameDataManager::Instance().Promotions(); }

    // Hands out the game data's own object, not a copy: a new PromotionGroupID or widget name
    // written through it is what the widgets read next.
    static std::shared_ptr<ScheduledPromotionData> Scheduled(std::string_view id) {
        const auto found = std::ranges::find_if(Promotions().AllPromotions, [&](const auto& p) { return p->ID == id; });
        EXPECT_NE(found, Promotions().AllPromotions.end()) << id;
        return *found;
    }

    // Passes each product of the promotion to the shop as already purchased, so no payment takes
    // part. A group on screen hears of it through the shop.
    static void Buy(std::string_view promotion) {
        for (const ProductPtr& product : Scheduled(promotion)->PromotionData->ProductsData) {
            AppManagers::Shop().ProcessPurchasedProduct(product);
        }
    }

    /// The offers, scrolled so that the group of the weekly deals is in view.
    ShopScrollablePanel& OpenOffers() {
        Play("open-view ui/views/500_Shop\nwait 0.5\ntap OffersTab\nwait 0.5\ndrag Offers/List 0 -700\nwait 0.5");
        Node* page = Ref(Navigator().SliceManager()->GetActiveSlice("slice_Shop"))->GetNode()->FindDescendant("Offers");
        return *Ref(Ref(page)->GetComponent<ShopScrollablePanel>());
    }

    // The index of the first promotion group among the page's entries, or -1 if it has none. The
    // same index finds the entry's scrolling slot.
    static int GroupEntry(const ShopScrollablePanel& page) {
        const auto& entries = page.WidgetInfo();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].Data->Widget == "SmartPromotionGroup") return static_cast<int>(i);
        }
        return -1;
    }

    /// A group of its own, outside any page, of the promotions given, which leave their own group for it.
    SmartPromotionGroupWidget& Solo(std::initializer_list<std::string_view> promotions) {
        // Has to come before BuildElement, which gathers the promotions by their group id.
        for (std::string_view id : promotions) Scheduled(id)->PromotionGroupID = "solo";
        Open("{Holder: {rect: [1360, 4000]}}");
        // The instance hangs below Holder, so Find and FindDescendant reach its cards like those
        // of a real page.
        auto& group = *Ref(Instantiate(Resources::Load<SmartPromotionGroupWidget>("ui/shop/store/SmartPromotionGroup"),
                                       &Find("Holder")));
        auto data = std::make_shared<ShopWidgetData>();
        data->Widget = "SmartPromotionGroup";
        data->PromotionGroupId = "solo";
        // The callback is the group's way to ask its page for a new layout; here it is only
        // counted.
        group.BuildElement(data, 0, [this](ShopWidget&) { ++relayouts; });
        return group;
    }

    // Promotion ids in the order of the group's records: wide cards first, then small ones, each
    // kind in the order of the data.
    static std::vector<std::string> Placed(const SmartPromotionGroupWidget& group) {
        std::vector<std::string> placed;
        for (const PromotionWidgetInfo& record : group.WidgetsInfo()) placed.push_back(record.WidgetData->Promotion);
        return placed;
    }

    // How often a group made by Solo has asked for a new layout. Each test runs on a fresh
    // fixture, so it starts at 0.
    int relayouts = 0;
};

TEST_F(PromotionGroupTest, WideCardsTakeARowEachAndSmallOnesShareAGridBelow) {
    ShopScrollablePanel& offers = OpenOffers();
    const int entry = GroupEntry(offers);
    ASSERT_GE(entry, 0);
    const UIRecycleScrollingSlot& slot = *Ref(offers.RecycleScrolling()->RecycleScrollingSlots().at(entry));
    // An element can be read only from a filled slot; the drag in OpenOffers has brought this one
    // into view.
    ASSERT_TRUE(slot.IsFilled());
    const auto& group = static_cast<const SmartPromotionGroupWidget&>(*Ref(slot.Element));

    // In the game data's order the sizes are wide, wide, small, small, wide, small, wide.
    EXPECT_EQ(Placed(group), (std::vector<std::string>{"welcome_pack", "value_duo", "coin_week", "daily_deal",
                                                       "odo_spotlight", "box_spotlight", "coin_sale"}));
    constexpr size_t wide = 4;
    // One layout group for each of the four wide cards and one grid for all the small ones.
    ASSERT_EQ(group.UsedLayoutGroups().size(), wide + 1);
    for (size_t i = 0; i < group.WidgetsInfo().size(); ++i) {
        const PromotionWidgetInfo& record = group.WidgetsInfo()[i];
        // Records 0 to 3 each have their own row. From 4 on, min keeps the index at 4, the grid.
        const Node* holder = group.UsedLayoutGroups()[std::min(i, wide)];
        EXPECT_EQ(Ref(record.WidgetInstance)->GetNode()->Parent(), holder) << record.WidgetData->Promotion;
        // The index counts wide cards through their rows and starts again at 0 in the grid: record
        // 5 is small card 1.
        EXPECT_EQ(record.LocalIndex, static_cast<int>(i < wide ? i : i - wide)) << record.WidgetData->Promotion;
    }
    // Its slot is as tall as what it holds, which no template says: four rows and a grid.
    const float height = slot.LayoutElement()->PreferredHeight();
    EXPECT_GE(height, 5 * 620.0f);
    // The template foresaw it, so the page was laid out right before the group was built.
    const ShopWidgetInfo& info = offers.WidgetInfo().at(entry);
    EXPECT_NEAR(Ref(info.WidgetTemplate)->GetSlotHeight(*info.Data), height, 1.0f);

    // A bought card goes, and the slot shrinks by its row.
    Buy("welcome_pack");
    // Gives the layout time to run before the height is read again.
    Play("wait 0.2");
    EXPECT_EQ(Placed(group).front(), "value_duo");
    EXPECT_NEAR(slot.LayoutElement()->PreferredHeight(), height - 650.0f, 1.0f);
}

TEST_F(PromotionGroupTest, OnlyCardsOfOneByOneOrThreeByOneArePlaced) {
    // This is the loaded template itself, which every later tile is made from, so its size is
    // changed only around the building of the group and then put back.
    auto& tile = *Ref(Resources::Load<ShopWidget>("ui/shop/store/PromotionTile"));
    const LayoutCellSize size = tile.WidgetLayoutCellSize;
    // The two spotlights use this tile and now ask for 2 by 1, a size the group has no place for.
    // The welcome pack has another card and stays.
    tile.WidgetLayoutCellSize = {2, 1};
    SmartPromotionGroupWidget& group = Solo({"welcome_pack", "odo_spotlight", "box_spotlight"});
    tile.WidgetLayoutCellSize = size;
    EXPECT_EQ(Placed(group), std::vector<std::string>{"welcome_pack"});
    // Only the row of the one wide card: with no small card left, no grid is made.
    EXPECT_EQ(group.UsedLayoutGroups().size(), 1u);
}

TEST_F(PromotionGroupTest, AGroupLosesWhatIsSoldOutAndTellsThePageOnceWhenEmpty) {
    // Bought before the group exists, so the odo card is left out while building. The purchases
    // further down reach a group that already stands.
    Buy("odo_spotlight");
    SmartPromotionGroupWidget& group = Solo({"welcome_pack", "odo_spotlight", "multiplier_pack"});
    // Odo is in the crew already.
    EXPECT_EQ(Placed(group), (std::vector<std::string>{"welcome_pack", "multiplier_pack"}));
    Buy("multiplier_pack");
    EXPECT_EQ(Placed(group), std::vector<std::string>{"welcome_pack"});
    // As long as a card is left, the group removes the bought one by itself and does not call the
    // page.
    EXPECT_EQ(relayouts, 0);
    Buy("welcome_pack");
    EXPECT_TRUE(group.IsEmpty());
    // Losing its last card is what makes the group call, and it does so once.
    EXPECT_EQ(relayouts, 1);
    // A purchase of something else is no concern of the group's.
    AppManagers::Shop().ProcessPurchasedProduct(GameDataManager::Instance().Products()->GetProduct("bramble"));
    EXPECT_EQ(relayouts, 1);
}

TEST_F(PromotionGroupTest, AGroupWithoutAnIdOrATemplateSkipsWhatItCannotShow) {
    // Building without a group id further down logs this message, which is expected here.
    driver.Allow("without a 'promotionGroupId'");
    // Names a card that has no template. It has to be set before Solo builds the group, which then
    // skips this promotion and still places the next.
    Scheduled("odo_spotlight")->PromotionData->ShopPromotionDisplayData.front()->Widget = "NoSuchCard";
    SmartPromotionGroupWidget& group = Solo({"odo_spotlight", "box_spotlight"});
    EXPECT_EQ(Placed(group), std::vector<std::string>{"box_spotlight"});

    // A copy, so that clearing the id leaves the entry the group was built from as it was.
    auto data = std::make_shared<ShopWidgetData>(*group.ShopWidgetData);
    data->PromotionGroupId.clear();
    group.BuildElement(data, 0, {});
    EXPECT_TRUE(group.IsEmpty());
    // The old cards need a moment to leave the tree. The check after it looks at the nodes, as an
    // empty record alone would not show that the card is gone.
    Play("wait 0.1");
    EXPECT_TRUE(Find("Holder").FindDescendant("box_spotlight") == nullptr);
}

TEST_F(PromotionGroupTest, TheHeaderCountsToTheFirstEndThenToTheNextAndAnEmptyGroupIsOver) {
    for (const char* id : {"welcome_pack", "value_duo"}) Scheduled(id)->PromotionGroupID = "solo";
    Open("{Holder: {rect: [1360, 400]}}");
    auto& header = *Ref(Instantiate(
        Resources::Load<PromotionGroupSectionHeaderWidget>("ui/shop/store/PromotionGroupHeader"), &Find("Holder")));
    // Makes a new entry at each call, differing only in the group it names.
    const auto entry = [](const char* group) {
        auto data = std::make_shared<ShopWidgetData>();
        data->Widget = "PromotionGroupHeader";
        data->Text = "ui.promotions.dealsHeader";
        data->PromotionGroupId = group;
        return data;
    };
    // Reads the header's three states from its nodes: the time left while the timer is on, "over"
    // while the expired mark is on, and an empty text if neither is.
    const auto shows = [] {
        return Find("GroupTimer").ActiveSelf() ? TextOf("GroupTimeLeft") : Find("Expired").ActiveSelf() ? "over" : "";
    };
    header.BuildElement(entry("solo"), 0, {});
    Play("wait 0.2");
    // The welcome pack lasts three days from the tutorial, the value packs until Monday.
    EXPECT_EQ(shows(), "Ends in 2d 23h");
    // 259200 seconds are three days, so the welcome pack is over. The header moves on to
    // value_duo, the later end of the two, instead of showing the group as expired.
    Play("clock +259200\nwait 0.2");
    EXPECT_EQ(shows(), "Ends in 1d 11h");

    // Built again for a group with nothing running, it does not count to the last group's end.
    header.BuildElement(entry("nothing_runs"), 0, {});
    EXPECT_EQ(shows(), "over");
}

TEST_F(PromotionGroupTest, ABannerBuiltForAnotherEntryLooksAgainAndARefreshKeepsItsPromotion) {
    Open("{Holder: {rect: [1360, 400]}}");
    auto& banner = *Ref(Instantiate(Resources::Load<SalesBannerWidget>("ui/shop/store/SalesBanner"), &Find("Holder")));
    const auto entry = [] {
        auto data = std::make_shared<ShopWidgetData>();
        data->Widget = "SalesBanner";
        return data;
    };
    // Kept in a variable because the same entry object is handed to the banner again later.
    const auto first = entry();
    ASSERT_TRUE(banner.ShouldShowWidget(*first));
    banner.BuildElement(first, 0, {});
    ASSERT_TRUE(banner.ScheduledPromotion());
    EXPECT_EQ(banner.ScheduledPromotion()->ID, "coin_sale");
    EXPECT_EQ(TextOf("Headline"), "Coin Week");

    // Another sale of coins comes first now.
    auto other = std::make_shared<ScheduledPromotionData>(*Scheduled("coin_sale"));
    other->ID = "coin_rush";
    // Put at the front of both lists, so that a banner looking for a sale of coins meets coin_rush
    // before coin_sale.
    Promotions().AdHocPromotions.insert(Promotions().AdHocPromotions.begin(), other);
    Promotions().AllPromotions.insert(Promotions().AllPromotions.begin(), other);
    banner.Refresh();
    // Neither a refresh nor a build with the entry it already has makes the banner choose again,
    // so the promotion does not change under the player.
    banner.BuildElement(first, 0, {});
    EXPECT_EQ(banner.ScheduledPromotion()->ID, "coin_sale");
    // A new entry at another index, though with the same content, makes the banner search again,
    // and it finds the sale now in front.
    banner.BuildElement(entry(), 1, {});
    EXPECT_EQ(banner.ScheduledPromotion()->ID, "coin_rush");

    // With no sale of coins running there is no banner.
    Promotions().AdHocPromotions.clear();
    // Both sales are still in AllPromotions, so it is the ad hoc list that decides whether a
    // banner is shown.
    EXPECT_FALSE(banner.ShouldShowWidget(*entry()));
}

}  // namespace
}  // namespace Quarn::Corvane
