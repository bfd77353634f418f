#include <fmt/ranges.h>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "profile/profile_model.h"
#include "support/game/test_game_data.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/banners/dropdown_panel.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/lists/cover_clip.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/page_test.h"
#include "ui/shop/free_stuff_widgets.h"
#include "ui/shop/loot_box_widgets.h"
#include "ui/shop/product_widget.h"
#include "ui/shop/shop_tabs.h"
#include "ui/shop/shop_widgets.h"
#include "ui/shop/single_item_widgets.h"

namespace Quarn::Corvane {
namespace {

class ShopTest : public PageTest {
protected:
    /// Opens the shop on that tab: 0 offers, 1 store, 2 boosts.
    void OpenShop(int tab) {
        Play("open-view ui/views/500_Shop\nwait 0.5");
        Play(std::string("tap ") + std::array{"OffersTab", "StoreTab", "BoostsTab"}[tab] + "\nwait 0.5");
    }

    /// Below the shop's slice, which the top bar covers.
    static Node& InShop(std::string_view name) {
        return *Ref(Ref(Navigator().SliceManager()->GetActiveSlice("slice_Shop"))->GetNode()->FindDescendant(name));
    }
    static ShopScrollablePanel& Page(std::string_view name) {
        return *Ref(InShop(name).GetComponent<ShopScrollablePanel>());
    }

    /// The index of the entry that sells the product; -1 when the page does not list it.
    static int EntryOf(ShopScrollablePanel& page, std::string_view productId) {
        const auto& entries = page.WidgetInfo();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].Data->Product && entries[i].Data->Product->Id == productId) return static_cast<int>(i);
        }
        return -1;
    }

    static bool HasSlot(ShopScrollablePanel& page, int index) {
        return page.RecycleScrolling()->RecycleScrollingSlots().at(index) != nullptr;
    }

    /// A node inside the slot of the entry that sells the product.
    static Node& InSlot(ShopScrollablePanel& page, std::string_view productId, std::string_view name) {
        Node* slot = page.RecycleScrolling()->RecycleScrollingSlots().at(EntryOf(page, productId))->GetNode();
        return *Ref(slot->FindDescendant(name));
    }

    /// What shows of a page: where its list stands, which of its rows are filled, and over the offers where the
    /// event-coins bar is and how much of it shows.
    static std::string LookOf(std::string_view pageName) {
        ShopScrollablePanel& page = Page(pageName);
        std::vector<int> filled;
        const auto& slots = page.RecycleScrolling()->RecycleScrollingSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] && slots[i]->IsFilled()) filled.push_back(static_cast<int>(i));
        }
        std::string look =
            fmt::format("list at {:.0f}, rows {}",
                        Ref(page.RecycleScrolling()->GetComponent<ScrollRect>())->Content()->AnchoredPosition().y,
                        fmt::join(filled, " "));
        if (pageName != "Offers") return look;
        Node& bar = InShop("OffersCoins");
        return look + fmt::format(", bar at {:.0f} seen {}", RectTransform::Of(&bar)->AnchoredPosition().y,
                                  Ref(bar.GetComponent<CanvasGroup>())->Alpha());
    }

    /// Shows a banner over the shop, once the one before has gone, and lets it come to rest.
    void ShowBanner() {
        DropdownPanel& banners = *UIManager::Instance()->DropdownPanel();
        driver.WaitUntil([&] { return !banners.ActiveDropdown(); });
        banners.HandleGenericDropdown("Hello");
        driver.WaitUntil([&] { return banners.ActiveDropdown() != nullptr; }, 1.0);
        driver.Step(40);
    }

    /// Opens a page's free box by its button and comes back to the page.
    void OpenFreeBox(std::string_view button) {
        Play(fmt::format(
            "tap {}\nwait-for 410_OpenLootbox\nwait 1\ntap Box\nwait-for 401_RewardDetails\nwait 3\ntap Box", button));
        ASSERT_EQ(Navigator().CurrentView()->Name(), "500_Shop");
    }

    static ProductPtr Product(std::string_view id) { return GameDataManager::Instance().Products()->GetProduct(id); }

    /// Brings the card of the product to the middle of the page, once the page has come to rest.
    void ScrollTo(ShopScrollablePanel& page, std::string_view productId) {
        Play("wait 1");
        Node* slot = page.RecycleScrolling()->RecycleScrollingSlots().at(EntryOf(page, productId))->GetNode();
        page.RecycleScrolling()->GetComponent<ScrollListSnapping>()->ScrollToElement(*RectTransform::Of(slot), 0.0f);
        Play("wait 1");
    }
};

TEST_F(ShopTest, AWidgetThatHidesRemovesTheSlotOfTheEntryItHolds) {
    OpenShop(1);
    ShopScrollablePanel& store = Page("Store");
    // The page has scrolled to the new token box.
    const int coins = EntryOf(store, "super_mystery_box");
    ASSERT_GT(coins, 0);
    auto& widget = static_cast<ShopWidget&>(*Ref(store.RecycleScrolling()->RecycleScrollingSlots().at(coins)->Element));

    // The index is stale, as after a rebuild of the page; the entry decides.
    widget.Index = 0;
    store.OnWidgetVisibilityUpdate(widget);
    EXPECT_FALSE(HasSlot(store, coins));
    EXPECT_TRUE(HasSlot(store, 0));

    // An entry that the page no longer lists removes nothing.
    widget.ShopWidgetData = std::make_shared<ShopWidgetData>(*widget.ShopWidgetData);
    const auto before = std::ranges::count(store.RecycleScrolling()->RecycleScrollingSlots(), nullptr);
    store.OnWidgetVisibilityUpdate(widget);
    EXPECT_EQ(std::ranges::count(store.RecycleScrolling()->RecycleScrollingSlots(), nullptr), before);
}

TEST_F(ShopTest, TheNextValuePackReplacesTheOneBoughtAndTheLastLeavesThePage) {
    OpenShop(1);
    Play("drag Store/List 0 -6000\nwait 0.5");
    ShopScrollablePanel& store = Page("Store");
    const int entry = EntryOf(store, "quince_value_pack_01");
    ASSERT_GE(entry, 0);
    const auto seller = [&] {
        return &static_cast<ShopWidget&>(*Ref(store.RecycleScrolling()->RecycleScrollingSlots().at(entry)->Element));
    };
    ShopManager& shop = AppManagers::Shop();
    ASSERT_EQ(seller()->ProductData->Id, "quince_value_pack_01");
    shop.ProcessPurchasedProduct(seller()->ProductData);
    EXPECT_EQ(seller()->ProductData->Id, "quince_value_pack_02");

    for (const auto& pack : GameDataManager::Instance().Shop()->GetValuePacksProductsGroup()->Products) {
        if (!shop.IsProductOwned(*pack)) shop.ProcessPurchasedProduct(pack);
    }
    EXPECT_FALSE(HasSlot(store, entry));
}

TEST_F(ShopTest, ABoughtCharacterShowsAsOwnedInPlace) {
    SetBalance(CurrencyType::Coins, 10000);
    OpenShop(1);
    Play("drag Store/List 0 4400\nwait 0.5\ntap bramble/Buy\nwait-for 402_NewCharacter\nwait 2\nkey escape");
    Play("wait-for 401_RewardDetails\nwait 2\nkey escape\nwait-for 500_Shop\nwait 0.5");
    EXPECT_EQ(Balance(CurrencyType::Coins), 7500);
    EXPECT_TRUE(HasSlot(Page("Store"), EntryOf(Page("Store"), "bramble")));
    Play("drag Store/List 0 4400\nwait 0.5\nwait-for bramble/Owned");
}

TEST_F(ShopTest, TheShopOpensOnTheOffersUnlessOnlyTheStoreHasNews) {
    InGameNotificationsManager& badges = AppManagers::InGameNotifications();
    const DateTime later = DateTime::MaxValue();
    const auto openedOn = [] {
        const auto context = std::make_shared<NavigationContext>(Resources::Load<ViewConfig>("ui/views/500_Shop"));
        context->ApplyDefaults();
        return context->Get<TabbedSliceStateInfo>()->SelectedIndex;
    };
    // A new player's free token box is news of the store.
    ASSERT_TRUE(badges.AreStoreNotifications());
    EXPECT_EQ(openedOn(), 1);
    badges.AddOrUpdateNotification("shop.offers.test", UINotificationType::Generic, later, true);
    EXPECT_EQ(openedOn(), 0);
    badges.ClearNotifications("shop");
    EXPECT_EQ(openedOn(), 0);
}

// The store opens at its top unless a card on it is new; then on the first new card, in the middle of the page, as a
// new player's store opens on its free token box.
TEST_F(ShopTest, TheStoreOpensAtItsTopOrInTheMiddleOfItsFirstNewCard) {
    const auto opened = [this] {
        OpenShop(1);
        Play("wait 1");
        ShopScrollablePanel& store = Page("Store");
        const auto& slots = store.RecycleScrolling()->RecycleScrollingSlots();
        const Rect list = OnScreen(*store.RecycleScrolling()->GetNode());
        const Rect box = OnScreen(*slots.at(EntryOf(store, "token_box"))->GetNode());
        return std::pair(Ref(store.RecycleScrolling()->GetComponent<ScrollRect>())->VerticalNormalizedPosition(),
                         box.Center().y - list.Center().y);
    };
    const auto [newAt, newOffCentre] = opened();
    EXPECT_LT(newAt, 0.99f);
    EXPECT_NEAR(newOffCentre, 0.0f, 2.0f);

    Play("key escape\nwait-for 020_MainMenu");
    AppManagers::InGameNotifications().ClearNotifications("shop");
    EXPECT_FLOAT_EQ(opened().first, 1.0f);
}

TEST_F(ShopTest, AFreeBoxFilledAgainWithItsEntryStillCollectsOnce) {
    OpenShop(0);
    auto& box =
        *Ref(InSlot(Page("Offers"), "free_mystery_box", "FreeLootBoxWidget").GetComponent<FreeLootBoxShopWidget>());
    // Scrolled away and back: the list cleans the widget, then only refreshes it.
    box.CleanupElement();
    box.Refresh();
    box.Refresh();
    Play("tap free_mystery_box/Collect\nwait-for 410_OpenLootbox");
    EXPECT_FALSE(AppManagers::Shop().IsFreeLootBoxAvailable());
    WalletModel& wallet = CurrentProfile().Wallet();
    EXPECT_TRUE(wallet.DequeueLootBox(RewardOrigin::Default));
    EXPECT_FALSE(wallet.DequeueLootBox(RewardOrigin::Default));
}

// The day's videos for the free box run out before its extra claims do: the card then counts down to the next box.
// While a video can still get one, the card names the box.
TEST_F(ShopTest, AFreeBoxWhoseVideosAreUsedUpSaysWhenTheNextComes) {
    OpenShop(0);
    const std::string openBox =
        "wait-for 410_OpenLootbox\nwait 1\ntap Box\nwait-for 401_RewardDetails\nwait 3\ntap Box\n"
        "wait-until view == 500_Shop 5\nwait 1\ntap OffersTab\nwait 1\n";
    Play("tap free_mystery_box/Collect\n" + openBox);
    for (int video = 0; video < 2; ++video) {
        Play("wait-for free_mystery_box/WatchAd\nwait-gone free_mystery_box/Timer");
        EXPECT_EQ(Ref(InSlot(Page("Offers"), "free_mystery_box", "Title").GetComponent<Text>())->PlainText(),
                  "Mini Mystery Box");
        WatchVideo("free_mystery_box/WatchAd");
        Play(openBox);
    }
    ASSERT_TRUE(AppManagers::Shop().CanGetFreeLootBoxFromAds());
    Play("wait-for free_mystery_box/Timer\nwait-for free_mystery_box/Collected\nwait-gone free_mystery_box/WatchAd");
}

TEST_F(ShopTest, ACardRefreshedManyTimesCallsItsHostOncePerTap) {
    OpenShop(2);
    auto& card = *Ref(InShop("Boost1").GetComponent<ProductWidget>());
    int calls = 0;
    for (int i = 0; i < 4; ++i) card.SetData(Product("hoverboard_single"), [&](const ProductPtr&) { ++calls; });
    card.Refresh();
    card.PurchaseButton()->OnClick.Raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(ShopTest, AChannelOpensOnlyAWebAddress) {
    auto& opened = dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls;
    const std::pair<const char*, bool> links[] = {
        {"https://www.youtube.com/@corvanevelders", true},
        {"HTTP://example.com/a b", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xcalc", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"https://example.com/\nrm -rf ~", false},
    };
    for (const auto& [link, opens] : links) {
        const size_t before = opened.size();
        EXPECT_EQ(SocialMediaRewardWidget::OpenChannelLink(link), opens) << link;
        EXPECT_EQ(opened.size(), before + (opens ? 1 : 0)) << link;
        if (opens) EXPECT_EQ(opened.back(), link);
    }
}

TEST_F(ShopTest, AChannelIsClaimedOnceAndOnlyAWidgetThatShowsItOpensItsPage) {
    auto& opened = dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls;
    OpenShop(0);
    // Scrolled away, the channels' widgets wait in the list's pool with the entries that they showed.
    Play("drag Offers/List 0 3000\nwait 0.5\ndrag Offers/List 0 -3000\nwait 0.5");

    const size_t before = opened.size();
    bool bought = false;
    const Task<> purchase = AppManagers::Shop().TryPurchaseProduct(
        Product("free_social_media_youtube"),
        [&](const PurchaseEventData& result) { bought = result.Status == PurchaseStatus::Success; });
    Play("wait 0.2");
    EXPECT_TRUE(bought);
    EXPECT_EQ(opened.size(), before);
    EXPECT_EQ(std::ranges::count(CurrentProfile().Shop().SocialMediaRewardsClaimed, "free_social_media_youtube"), 1);
}

TEST_F(ShopTest, FollowingEveryChannelThanksThePlayerAtOnce) {
    OpenShop(0);
    Play("drag Offers/List 0 3000\nwait 0.5");
    for (const char* id : ShopManager::SocialMediaRewards) AppManagers::Shop().SetSocialMediaRewardClaimed(id);
    Play("wait 0.2");
    EXPECT_EQ(Ref(InShop("SocialMediaHeader").GetComponentInChildren<Text>())->GetText(), "Thanks for following us!");
}

TEST_F(ShopTest, TheSlotsOfAPromotionComeInRowsAndAnUnknownOneHasNone) {
    OpenShop(0);
    ShopScrollablePanel& offers = Page("Offers");
    const auto& entries = offers.WidgetInfo();
    const auto slotsEntry = std::ranges::find_if(
        entries, [](const ShopWidgetInfo& info) { return info.Data->Widget == "SingleItemSlotsWidget"; });
    ASSERT_NE(slotsEntry, entries.end());
    auto& widget =
        *Ref(Instantiate(static_cast<SingleItemSlotsShopWidget*>(slotsEntry->WidgetTemplate.Get()), &InShop("Offers")));
    // The board sale has three boards, the boost of the week one product, and no promotion has that id.
    const std::tuple<const char*, int, const char*> cases[] = {{"board_trio", 1, "board_manta"},
                                                               {"boost_of_the_week", 1, "scoreBooster_single"},
                                                               {"nothing_like_it", 0, nullptr}};
    for (const auto& [promotion, rows, slot] : cases) {
        auto data = std::make_shared<ShopWidgetData>(*slotsEntry->Data);
        data->Promotion = promotion;
        widget.BuildElement(data, -1, {});
        EXPECT_EQ(widget.NumRows(), rows) << promotion;
        if (slot) EXPECT_NE(widget.GetNode()->FindDescendant(slot), nullptr) << promotion;
    }
}

// A character that only the season hunt gives has no price: the card says View, where another shows its price.
TEST_F(ShopTest, ACharacterOnlyTheSeasonHuntGivesIsOfferedForAView) {
    ASSERT_TRUE(AppManagers::Characters().IsSeasonHuntRewardCharacter("juniper", "polar"));
    OpenShop(0);
    auto& card = *Ref(
        Instantiate(Resources::Load<SingleItemProductShopWidget>("ui/shop/store/SingleItemWidget"), &InShop("Offers")));
    for (const auto& [outfit, hunted] : {std::pair("juniper.polar", true), std::pair("juniper.default", false)}) {
        auto data = std::make_shared<ShopWidgetData>();
        data->Product = ReadRecord<ProductData>(fmt::format(
            "{{id: juniper, productType: Character, cost: {{currencyType: Coins, value: 5000}}, items: [{{type: "
            "Character, id: {}}}]}}",
            outfit));
        card.BuildElement(data, -1, {});
        Play("wait 0.2");
        Node& view = *Ref(Ref(card.GetNode()->FindDescendant("Buy"))->FindDescendant("View"));
        SCOPED_TRACE(outfit);
        EXPECT_EQ(view.ActiveInHierarchy(), hunted);
        if (hunted) EXPECT_EQ(Ref(view.GetComponent<Text>())->GetText(), "View");
        EXPECT_EQ(Ref(card.GetNode()->FindDescendant("Price")->GetComponentInChildren<Text>())->GetText().empty(),
                  hunted);
    }
}

TEST_F(ShopTest, TheCoinDoublerLeavesTheStoreOnceThePlayerHasIt) {
    OpenShop(1);
    const int entry = EntryOf(Page("Store"), "coin_doubler");
    ASSERT_GE(entry, 0);
    AppManagers::Shop().ProcessPurchasedProduct(Product("coin_doubler"));
    EXPECT_FALSE(HasSlot(Page("Store"), entry));
}

TEST_F(ShopTest, BuyingThePaidTokenBoxAlsoUsesUpTheFreeOne) {
    ASSERT_FALSE(AppManagers::Shop().HasCollectedFreeTokenBox());
    OpenShop(1);
    AppManagers::Shop().ProcessPurchasedProduct(Product("token_box"));
    EXPECT_TRUE(AppManagers::Shop().HasCollectedFreeTokenBox());
    Play("wait 0.3");
    EXPECT_FALSE(InSlot(Page("Store"), "token_box", "FreeBuy").ActiveSelf());
    EXPECT_TRUE(InSlot(Page("Store"), "token_box", "Buy").ActiveSelf());
}

// Opened on its news, the offers scroll to them and the event-coins bar drops in: the rows then start whole at its
// lower edge, none half under it.
TEST_F(ShopTest, TheOffersOpenOnWholeRowsBelowTheEventCoinsBar) {
    OpenShop(0);
    Play("wait 1");
    ASSERT_EQ(Ref(InShop("OffersCoins").GetComponent<CanvasGroup>())->Alpha(), 1.0f);
    Node* list = Page("Offers").RecycleScrolling()->GetNode();
    auto& rows = *Ref(list->GetComponent<WholeRowsAtRest>());
    const float clipped = Ref(list->GetComponent<RectMask>())->Padding().top;
    EXPECT_GT(clipped, 0.0f);
    EXPECT_FLOAT_EQ(rows.TopEdge(), RectTransform::Of(list)->GetRect().YMax() - clipped);
    EXPECT_EQ(rows.TopRowCut(), 0.0f);
}

/// The free boxes of the shop, each with the tab and the page that it is bought on.
struct FreeBoxOnPage {
    int tab;
    const char* page;
    const char* box;
};
constexpr FreeBoxOnPage FreeBoxes[] = {{0, "Offers", "free_mystery_box/Collect"}, {1, "Store", "token_box/FreeBuy"}};

// Back from a box bought on a page, the page stands as the player left it from the first frame it shows in: the rows in
// view are there, none move, and over the offers the event-coins bar rests where it was instead of dropping in again.
// Scrolled back to the top, the page's own bar takes its place again.
TEST_F(ShopTest, BackFromABoxThePageStandsAsItWasLeftFromItsFirstFrame) {
    for (const auto& [tab, pageName, freeBox] : FreeBoxes) {
        SCOPED_TRACE(freeBox);
        OpenShop(tab);
        Play("wait 1");
        const std::string left = LookOf(pageName);
        OpenFreeBox(freeBox);
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_EQ(LookOf(pageName), left) << "frame " << frame;
            driver.Step();
        }
        if (tab == 0) {
            EXPECT_EQ(Ref(InShop("OffersCoins").GetComponent<CanvasGroup>())->Alpha(), 1.0f);
            Play("drag Offers/List 0 -10000\ndrag Offers/List 0 -10000\nwait 1");
            EXPECT_EQ(Ref(InShop("OffersCoins").GetComponent<CanvasGroup>())->Alpha(), 0.0f);
        }
        Play("key escape\nwait-for 020_MainMenu");
    }
}

// A box opened while a banner has moved a page's rows down below it: back on the page the banner is gone, and the rows
// stand whole below the page's top, or the offers' event-coins bar, from the first frame, none sliding into place.
TEST_F(ShopTest, BackFromABoxOpenedUnderABannerThePageRestsOnWholeRowsFromItsFirstFrame) {
    for (const auto& [tab, pageName, freeBox] : FreeBoxes) {
        SCOPED_TRACE(freeBox);
        OpenShop(tab);
        Play("wait 1");
        ShowBanner();
        OpenFreeBox(freeBox);
        // As each frame is drawn.
        auto& rows = *Ref(Page(pageName).RecycleScrolling()->GetComponent<WholeRowsAtRest>());
        driver.Step();
        const std::string first = LookOf(pageName);
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_EQ(LookOf(pageName), first) << "frame " << frame;
            ASSERT_EQ(rows.TopRowCut(), 0.0f) << "frame " << frame;
            driver.Step();
        }
        Play("key escape\nwait-for 020_MainMenu");
    }
}

// The coin meter's card says what it is about in up to two lines, above the tray of what it sells.
TEST_F(ShopTest, TheCoinMetersCardKeepsItsWordsAboveItsTray) {
    Node& card = *Ref(Open("{Card: {base: ui/shop/store/MeterPromotionWidget, rect: {anchor: center, width: 1320}}}")
                          .GetNode()
                          ->FindDescendant("Card"));
    Play("wait 0.5");
    const Rect words = OnScreen(*Ref(card.FindDescendant("Words")));
    const Rect tray = OnScreen(*Ref(card.FindDescendant("Tray")));
    EXPECT_GE(words.YMin(), tray.YMax());
    EXPECT_GT(words.height, tray.height / 3.0f) << "room for two lines";
}

// A name too long for one line at the size of the names beside it takes two; one too long for two, as the Japanese
// super box's, takes the names beside it down to its size.
TEST_F(ShopTest, ABoxWithALongNameIsNamedAtTheSizeOfItsNeighbours) {
    OpenShop(1);
    ScrollTo(Page("Store"), "super_mystery_box");
    const auto name = [&](std::string_view product) -> Text& {
        return *Ref(InSlot(Page("Store"), product, "Title").GetComponent<Text>());
    };
    ASSERT_EQ(name("super_mystery_box").PlainText(), "Super Mystery Box");
    EXPECT_EQ(name("super_mystery_box").LineCount(), 2);
    EXPECT_FALSE(OnScreen(*name("super_mystery_box").GetNode())
                     .Overlaps(OnScreen(InSlot(Page("Store"), "super_mystery_box", "Info"))));
    for (const char* language : {"en", "ja"}) {
        Play(fmt::format("language {}\nwait 0.5", language));
        for (const char* neighbour : {"mystery_box", "token_box"}) {
            EXPECT_EQ(name(neighbour).FontSize(), name("super_mystery_box").FontSize()) << language << " " << neighbour;
        }
    }
}

// The news badge sits on a corner of the card's frame, clear of the name however wide the name is, on every card that
// carries one.
TEST_F(ShopTest, ACardsBadgeKeepsClearOfItsName) {
    int cards = 0;
    for (const int tab : {0, 1}) {
        OpenShop(tab);
        Play("wait 1");
        for (Text* title : InShop("Pages").GetComponentsInChildren<Text>()) {
            if (title->GetNode()->Name() != "Title") continue;
            Node* badge = title->GetNode()->Parent()->Find("Badge");
            if (!badge || !badge->GetComponent<BreadcrumbNotificationNode>()) continue;
            ++cards;
            const Rect name = OnScreen(*title->GetNode());
            const Rect corner = OnScreen(*badge);
            EXPECT_FALSE(corner.Overlaps(name)) << tab << " " << title->PlainText();
            EXPECT_GT(corner.XMax(), name.XMax()) << "on the frame's edge";
            EXPECT_GT(corner.YMax(), name.YMax()) << "above the name";
        }
    }
    EXPECT_GT(cards, 3);
}

// Tapped while it runs, the token multiplier explains itself in a bubble over its countdown, in front of the cards
// beside it, and below the heading of its section.
TEST_F(ShopTest, TheRunningTokenMultipliersTipStandsOnItsCountdownBelowTheHeading) {
    SetBalance(CurrencyType::Keys, 100);
    OpenShop(1);
    ScrollTo(Page("Store"), "token_multiplier_low");
    Play(
        "tap token_multiplier_low/Buy\nwait-for 517_MultiplierUpgrade\nwait 1\ntap Frame/Buy\n"
        "wait-gone 517_MultiplierUpgrade\nwait 1\ntap token_multiplier_low/Timer\nwait 1");
    const auto tips = InShop("Store").GetComponentsInChildren<TooltipBubble>();
    ASSERT_EQ(tips.size(), 1u);
    Node& bubble = *Ref(tips.front()->GetNode()->FindDescendant("Bubble"));
    EXPECT_EQ(bubble.GetComponentInParent<ScrollRect>(), nullptr) << "drawn after every card";
    const Rect tip = OnScreen(bubble);
    const Rect countdown = OnScreen(InSlot(Page("Store"), "token_multiplier_low", "Timer"));
    EXPECT_FALSE(tip.Overlaps(countdown));
    EXPECT_LT(tip.YMin() - countdown.YMax(), 0.5f * countdown.height) << "right above it";
    int headings = 0;
    for (SectionHeaderWidget* header : InShop("Store").GetComponentsInChildren<SectionHeaderWidget>()) {
        headings += OnScreen(*header->GetNode()).YMin() > countdown.YMax();
        EXPECT_FALSE(tip.Overlaps(OnScreen(*header->GetNode()))) << header->GetNode()->Name();
    }
    EXPECT_GT(headings, 0);
}

// A banner over the shop comes to rest clear of the names of the cards and the headings, and of the cards, on each
// tab: the cards move down below it rather than lie under it.
TEST_F(ShopTest, ABannerRestsClearOfTheNamesOfTheCards) {
    DropdownPanel& banners = *UIManager::Instance()->DropdownPanel();
    // What a list shows of a node: the rest is out of its window.
    const auto shown = [](Node& node) {
        const ScrollRect* list = node.GetComponentInParent<ScrollRect>();
        return list ? OnScreen(node).Intersection(OnScreen(*list->GetNode())) : OnScreen(node);
    };
    const auto seen = [](const Rect& rect) { return rect.width > 0.0f && rect.height > 0.0f; };
    for (const int tab : {0, 1, 2}) {
        OpenShop(tab);
        Play("wait 1");
        ShowBanner();
        const Rect resting = OnScreen(*Ref(Ref(banners.ActiveDropdown())->GetNode()->Find("Card")));
        int names = 0;
        for (Text* text : InShop("Pages").GetComponentsInChildren<Text>()) {
            const std::string_view name = text->GetNode()->Name();
            if (name != "Title" && name != "Headline" && name != "CityTitle" && name != "Name") continue;
            const Rect visible = shown(*text->GetNode());
            if (!seen(visible)) continue;
            ++names;
            EXPECT_FALSE(resting.Overlaps(visible)) << tab << " " << text->PlainText();
        }
        EXPECT_GT(names, 3) << tab;
        int cards = 0;
        for (ShopWidget* card : InShop("Pages").GetComponentsInChildren<ShopWidget>()) {
            const Rect visible = shown(*card->GetNode());
            if (!card->GetNode()->ActiveInHierarchy() || !seen(visible)) continue;
            ++cards;
            EXPECT_FALSE(resting.Overlaps(visible)) << tab << " " << card->GetNode()->Name();
        }
        if (tab < 2) EXPECT_GT(cards, 2) << tab;
        Play("key escape\nwait-for 020_MainMenu");
    }
}

}  // namespace
}  // namespace Quarn::Corvane
