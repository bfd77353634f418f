/*
 * Drives the shop's price labels, the coin counter, the not-enough-currency offers, the daily
 * prizes and the event coins bar through the running UI, and reads the results back from nodes,
 * the wallet and the profile. The offer tests share a path: a shortage is shown, the entries
 * listed on screen become one line of text, and what the shortage's callback says is gathered in
 * order. Packs are looked up in the same shop data that the game uses, so a test that changes that
 * data does so after the checks that need it whole. Waits stand between an action and its check,
 * because screens and counters take time to settle.
 */
#include <fmt/ranges.h>

#include "ads/ad_placements_model.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/canvas/canvas.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/shop/iap_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"
#include "ui/page_test.h"
#include "ui/shop/currency_displays.h"
#include "ui/shop/price_display.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {
namespace {

class OffersTest : public PageTest {
protected:
    /// The section of the store's layout whose first pack gives that currency.
    static auto& Section(std::string_view currency) {
        for (const auto& layout : GameDataManager::Instance().Shop()->ShopLayout) {
            const auto& widgets = layout->Widgets;
            // Each link is tested before the next is followed, so an empty section, a widget
            // without a product or a product without items is passed over.
            if (!widgets.empty() && widgets.front()->Product && !widgets.front()->Product->Items.empty() &&
                widgets.front()->Product->Items.front()->ID == currency) {
                // Returned through the layout rather than the const alias, so that the caller can
                // change the section itself, as the test of the nearest packs does.
                return layout->Widgets;
            }
        }
        throw std::out_of_range(std::string(currency));
    }

    void Lack(CurrencyType type, int amount) {
        driver.Wait(0.3);
        // The callback holds the fixture and adds to its reports, so several outcomes of one test
        // stay in the order they came.
        System<NotEnoughCurrencySystem>().Show(type, amount, [this](bool covered) { reports.push_back(covered); });
        driver.Wait(0.5);
    }

    /// Such as "video 2500 10000".
    static std::string Entries() {
        std::vector<std::string> entries;
        for (const Node* entry : Find("Offers").Children()) {
            const auto* pack = entry->GetComponent<ShopWidget>();
            // An entry without a ShopWidget is taken for the video; a pack is named by the amount
            // of its first item alone.
            entries.push_back(pack ? std::to_string(pack->ShopWidgetData->Product->Items[0]->Value) : "video");
        }
        return fmt::format("{}", fmt::join(entries, " "));
    }

    std::vector<bool> reports;
};

TEST_F(OffersTest, APriceShowsByItsKind) {
    Open("{Price: {base: ui/widgets/price}}");
    PriceDisplay& display = *Find("Price").GetComponent<PriceDisplay>();
    // Joins what is visible into one string: a coin price of 1500 reads "icon 1,500", while a
    // video reads "ad" with no amount after it.
    const auto look = [] {
        return fmt::format("{}{}{}", Find("Currency").ActiveSelf() ? "icon " : "",
                           Find("AdFace").ActiveSelf() ? "ad" : "", TextOf("Amount"));
    };
    const Currency money = *AppManagers::Shop().GetCoinDoublerProduct()->Cost;
    // Differs from the real price in its store id alone, which is enough to turn "$4.99" into
    // "Buy".
    Currency unknownMoney = money;
    unknownMoney.IAPId = "unknown";
    Currency video;
    video.AdPlacement = "freeCoins";

    const std::tuple<Currency, bool, const char*> cases[] = {
        {{CurrencyType::Coins, 1500}, false, "icon 1,500"},
        {video, false, "ad"},
        {{CurrencyType::Coins, 1500}, true, "icon 1.5K"},
        {{CurrencyType::None, 0}, false, "Free"},
        {unknownMoney, false, "Buy"},
        {money, false, "$4.99"},
        {{CurrencyType::Keys, 3}, false, "icon 3"},
    };
    for (const auto& [price, shorten, expected] : cases) {
        display.SetPrice(price, shorten);
        AppManagers::IAP().OnProductFetched.Raise();  // It must not bring an earlier price back.
        EXPECT_EQ(look(), expected);
    }
    display.SetTokenPrice({CurrencyType::Hat, 10}, 3, "{0}/{1}");
    EXPECT_EQ(look(), "icon 3/10");
}

TEST_F(OffersTest, ALockedCounterCountsUpToTheWalletAndThenFollowsIt) {
    Open("{Coins: {base: ui/widgets/coin_counter}}");
    CurrencyCounter& counter = *Find("Coins").GetComponent<CurrencyCounter>();
    const auto add = [](int coins) { CurrentProfile().Wallet().AddCurrency(CurrencyType::Coins, coins, {}); };

    counter.SetState(CurrencyCounterState::Locked);
    add(100);
    EXPECT_EQ(TextOf("Coins"), "0");
    // The target is far above the wallet's 100 coins, yet the count stops at 100: it is still
    // under way after 0.25 s, and has ended when one more coin makes it 101.
    counter.IncreaseTarget(5000);
    driver.Wait(0.25);
    EXPECT_GT(std::stoi(TextOf("Coins")), 0);
    EXPECT_LT(std::stoi(TextOf("Coins")), 100);
    driver.Wait(0.5);
    add(1);
    EXPECT_EQ(TextOf("Coins"), "101");
}

TEST_F(OffersTest, ThePacksNearestToTheNeedAreOffered) {
    const auto offered = [this](CurrencyType type, int amount) {
        Lack(type, amount);
        // Read while the offer is still open; the dismissal then clears the way for the next
        // shortage.
        const std::string entries = Entries();
        System<NotEnoughCurrencySystem>().Dismiss(false);
        return entries;
    };
    // One coin more than the 2500 pack gives, so that pack is left out and the list starts at
    // 10000.
    EXPECT_EQ(offered(CurrencyType::Coins, 2501), "video 10000 35000");
    EXPECT_EQ(offered(CurrencyType::Coins, 70000), "video 80000 35000");
    EXPECT_EQ(offered(CurrencyType::Coins, 90000), "video 10000 35000");
    EXPECT_EQ(offered(CurrencyType::Keys, 8), "8 28 85");

    for (int video = 0; video < 2; ++video) CurrentProfile().AdPlacement().DailyVideoWatched();
    EXPECT_EQ(offered(CurrencyType::Keys, 500), "video 85 180");

    // Cuts the live section down to its first pack, so it comes after the checks that expect
    // larger ones.
    Section("Coins").resize(1);
    EXPECT_EQ(offered(CurrencyType::Coins, 90000), "video 2500");
}

TEST_F(OffersTest, OnlyTheNeededCurrencyCoversTheNeed) {
    Lack(CurrencyType::Keys, 8);
    AppManagers::Shop().ProcessPurchasedProduct(Section("Coins").front()->Product);
    AppManagers::Shop().ProcessPurchasedProduct(Section("Keys").front()->Product);
    // Coins leave the need for keys open and report false; the keys bought next report true.
    EXPECT_EQ(reports, (std::vector{false, true}));
}

TEST_F(OffersTest, APackBoughtOutsideARunIsPresentedAfterTheScreenHasClosed) {
    EconomyScreens::ShowNotEnoughCurrency({CurrencyType::Coins, 100}, nullptr, false);
    Play("wait 0.5\ntap Buy\ntap Positive\nwait-for 400_Reward\nwait 3\nkey escape\nwait 0.5");
    Play("expect view == 020_MainMenu\nexpect walletCoins >= 2500");
}

TEST_F(OffersTest, TheListOfDailyPrizesStartsOverAfterMidnight) {
    AdPlacementsModel& today = CurrentProfile().AdPlacement();
    today.DailyVideoWatched();
    Play("open-view ui/views/520_DailyVideo\nwait 0.5");
    ASSERT_TRUE(Find("Check").ActiveSelf());

    // The video that runs over midnight gives its prize, but is not the first of the new day.
    Play("tap WatchStep\nwait-for CloseAd\nclock +86400\nwait 1.5\ntap CloseAd\nwait-for 400_Reward");
    EXPECT_EQ(Balance(CurrencyType::Coins), 300);
    // The clock moves on a day, 86400 s, while the video is open, so the prize is paid but the new
    // day's count stays at zero.
    EXPECT_EQ(today.TotalDailyCount, 0);

    Play("wait 3\nkey escape\nwait 1\nexpect view == 520_DailyVideo");
    EXPECT_FALSE(Find("Check").ActiveSelf());
}

TEST_F(OffersTest, TheEventCoinsBarDropsInOnceTheSeasonHeaderScrollsAwayAndExplainsTheCoins) {
    Play("open-view ui/views/500_Shop\nwait 0.5\ntap OffersTab\nwait 0.5");
    Play("drag Offers/List 0 -10000\ndrag Offers/List 0 -10000\nwait 1");
    Node* shop = Ref(Navigator().SliceManager()->GetActiveSlice("slice_Shop"))->GetNode();
    const auto& bar = *Ref(Ref(shop->FindDescendant("OffersCoins"))->GetComponent<CanvasGroup>());
    // The bar's node is there even while unseen, so its transparency and its hold on touches are
    // both checked.
    EXPECT_EQ(bar.Alpha(), 0.0f);
    EXPECT_FALSE(bar.BlocksRaycasts());

    // Far enough down that the header's row is taken away.
    Play("drag Offers/List 0 1500\nwait 1");
    EXPECT_EQ(bar.Alpha(), 1.0f);
    Play("tap OffersCoins/Info\nwait-for 354_EventCoinsInfo\nwait 0.5\nkey escape\nwait-for 500_Shop");

    // Back to the top, where the bar has to hide again after having been shown.
    Play("drag Offers/List 0 -10000\ndrag Offers/List 0 -10000\nwait 1");
    EXPECT_EQ(bar.Alpha(), 0.0f);
}

}  // namespace
}  // namespace Quarn::Corvane
