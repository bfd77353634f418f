/*
 * Tests the screens that NotEnoughCurrencySystem puts up when a currency runs short: what they
 * show, what they sell and what they answer. The fixture opens one directly for a chosen currency,
 * amount and product, except in the test where a double-tap during a run brings it up. Scripts of
 * taps and waits then play the player's part, and balances, ownership and view names show the
 * outcome. The callback's answers gather in one list, which tells a gain from a plain close. Some
 * tests alter the shared game data first, and have to do so before the screen opens.
 */
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/shop/shop_manager.h"
#include "ui/framework/effects/render_image.h"
#include "ui/page_test.h"
#include "ui/shop/shortage/not_enough_event_coins.h"

namespace Quarn::Corvane {
namespace {

class ShortageTest : public PageTest {
protected:
    /// Opens the screen for that currency; its callback reports into `reports`.
    void Lack(CurrencyType type, int amount = 1, ProductPtr product = nullptr, bool withCallback = true) {
        driver.Wait(0.3);
        NotEnoughCurrencySystem::Callback callback;
        if (withCallback) {
            // Records the answer first and then takes the screen away itself. It captures the
            // fixture, so it must not be called after the test has ended. With `withCallback`
            // false the system gets an empty callback and nothing is ever recorded.
            callback = [this](bool got) {
                reports.push_back(got);
                System<NotEnoughCurrencySystem>().Dismiss(true);
            };
        }
        System<NotEnoughCurrencySystem>().Show(type, amount, std::move(product), std::move(callback));
        driver.Wait(0.5);
    }

    // Asks about the whole hierarchy, so a node that is switched on under a hidden parent counts
    // as not shown.
    static bool Shows(std::string_view name) { return Find(name).ActiveInHierarchy(); }
    /// An outfit of the season, sold for 50 event coins.
    static ProductPtr SeasonOutfit() {
        // The product exists only in this object and is not added to the game data, so the screen
        // has to work from the pointer it is given. The reward id joins character and outfit with
        // a dot: "odo.pitcrew" is what the tests later look up as IsOwned("odo", "pitcrew").
        auto outfit = std::make_shared<ProductData>();
        outfit->Id = "season_outfit";
        outfit->ProductType = ProductType::Character;
        outfit->Cost = std::make_shared<Currency>(CurrencyType::EventCoins, 50);
        outfit->Items = {Reward(RewardType::Character, "odo.pitcrew")};
        return outfit;
    }

    // One entry for each call of the callback, in order. Comparing with a list of one value
    // therefore also proves that the callback ran exactly once.
    std::vector<bool> reports;
};

TEST_F(ShortageTest, ABoosterIsSoldForCoinsOrGivenForAVideo) {
    SetBalance(CurrencyType::Coins, 5000);
    SetBalance(CurrencyType::HeadStarts, 0);
    // Kept as a reference, so that the check at the end of the test reads the count as it stands
    // then and not as it was before the screen opened.
    const int& windows = Count("BoostersOpenWindow");
    Lack(CurrencyType::HeadStarts);
    Play("expect view == 512_NotEnoughOtherCurrency");
    EXPECT_TRUE(Shows("HeadStartPicture"));
    EXPECT_FALSE(Shows("HoverboardPicture"));
    EXPECT_EQ(TextOf("YouHave"), "You have: 0");

    Play("tap Buy\nwait 0.5");
    EXPECT_EQ(Balance(CurrencyType::HeadStarts), 1);
    // One head start costs 1200 coins here: 5000 - 1200 = 3800.
    EXPECT_EQ(Balance(CurrencyType::Coins), 3800);
    EXPECT_EQ(TextOf("YouHave"), "You have: 1");
    // Buying does not close the screen, so the player can go on to take another one by video.
    Play("expect view == 512_NotEnoughOtherCurrency");

    WatchVideo("WatchAd");
    EXPECT_EQ(Balance(CurrencyType::HeadStarts), 2);
    Play("tap Close\nwait 0.5\nexpect view == 020_MainMenu");
    // Two head starts were gained but only one answer came, on closing. An answer at the purchase
    // would have dismissed the screen before the video could be watched.
    EXPECT_EQ(reports, std::vector{true});
    EXPECT_EQ(windows, 1) << "the run's booster window opens again after a video";
}

// The amount that is short is grouped as the language groups every other amount, whichever plural form it takes.
TEST_F(ShortageTest, TheAmountShortIsGroupedAsTheLanguageGroupsNumbers) {
    // The Russian rows pick different plural forms: 8550 takes the form for many, while 1021 ends
    // in 21 and takes the singular, both in the noun and in the verb before it. The singular must
    // still show the whole amount, not just a one. The escapes are no-break spaces, which keep a
    // number on one line.
    const struct {
        const char* language;
        CurrencyType type;
        int amount;
        const char* text;
    } cases[] = {
        {"en", CurrencyType::Coins, 8550, "8,550 coins needed"},
        {"ru", CurrencyType::Coins, 8550, "Нужно 8\u00a0550 монет"},
        {"ru", CurrencyType::Keys, 1021, "Нужен 1\u00a0021 ключ"},
        {"de", CurrencyType::Coins, 8550, "8.550 Münzen benötigt"},
        {"fr", CurrencyType::Keys, 12000, "Il te faut 12\u00a0000 clés"},
        {"ja", CurrencyType::Coins, 8550, "必要なコイン：8,550"},
    };
    for (const auto& shortage : cases) {
        SCOPED_TRACE(shortage.language);
        // Loading is asynchronous and is not awaited here; the wait after it gives the texts time
        // to change before the screen opens and reads them.
        const Task<bool> loaded = AppManagers::Localization().Load(CultureInfo(shortage.language));
        driver.Wait(0.2);
        Lack(shortage.type, shortage.amount);
        Play("expect view == 510_NotEnoughCoinsOrKeys");
        EXPECT_EQ(TextOf("Needed"), shortage.text);
        // Each case closes its screen, so that the next one opens in the new language and the
        // lookup by name finds no leftover.
        Play("tap Close\nwait 0.5");
    }
}

// The count held is a text of its language, colon and all: French sets a space before it.
TEST_F(ShortageTest, TheCountHeldIsPunctuatedAsItsLanguageWrites) {
    // Four digits are the least that bring out a thousands separator, which differs in each of the
    // three languages.
    SetBalance(CurrencyType::HeadStarts, 1200);
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "Tu as\u00a0: 1\u00a0200"}, {"de", "Du hast: 1.200"}, {"ja", "所持数：1,200"}};
    for (const auto& [language, text] : cases) {
        SCOPED_TRACE(language);
        const Task<bool> loaded = AppManagers::Localization().Load(CultureInfo(language));
        driver.Wait(0.2);
        Lack(CurrencyType::HeadStarts);
        EXPECT_EQ(TextOf("YouHave"), text);
        Play("tap Close\nwait 0.5");
    }
}

// Here the run itself asks for the screen, not the fixture. The run must leave Playing while the
// offer is up, and come back to it with the HUD once the offer is closed, even though no board was
// bought.
TEST_F(ShortageTest, ADoubleTapWithoutBoardsPausesTheRunForTheOfferOfOne) {
    SetBalance(CurrencyType::Hoverboards, 0);
    StartRun();
    Play("wait 0.5\ndouble-tap\nwait-for 512_NotEnoughOtherCurrency\nexpect runState != Playing");
    EXPECT_TRUE(Shows("HoverboardPicture"));
    Play("tap Close\nwait-until runState == Playing 5\nexpect view == 100_Hud");
}

// With no way to get the currency, both the purchase and the video button are hidden. Closing is
// the only way out and answers false, as nothing was gained.
TEST_F(ShortageTest, ACurrencyThatNothingSellsShowsNoPriceAndStillCloses) {
    Lack(CurrencyType::Tickets);
    EXPECT_FALSE(Shows("Buy"));
    EXPECT_FALSE(Shows("WatchAd"));
    Play("tap Close\nwait 0.5\nexpect view == 020_MainMenu");
    EXPECT_EQ(reports, std::vector{false});
}

TEST_F(ShortageTest, TheFirstTokenBoxIsFreeAndTheNextHasAPrice) {
    // The rest of the test relies on a profile that has not taken its free box yet.
    ASSERT_FALSE(AppManagers::Shop().HasCollectedFreeTokenBox());
    Lack(CurrencyType::Hat, 5, nullptr, false);
    EXPECT_TRUE(Shows("TokenBox"));
    EXPECT_EQ(TextOf("BuyBox"), "Free");
    Play("tap BuyBox\nwait-for 410_OpenLootbox");
    EXPECT_TRUE(AppManagers::Shop().HasCollectedFreeTokenBox());
    EXPECT_TRUE(reports.empty()) << "collecting the free box goes straight back";

    // The lootbox view is still open after the free box was taken. It is cleared so that the
    // second screen does not open on top of it.
    Navigator().ClearAll();
    Lack(CurrencyType::Hat, 5, nullptr, false);
    // Only rules out the free label, so the test does not depend on the price set in the game
    // data.
    EXPECT_NE(TextOf("BuyBox"), "Free");
}

TEST_F(ShortageTest, MissingEventCoinsArePricedInKeysByTheCurve) {
    auto& curve = *GameDataManager::Instance().Hunts()->SeasonHuntConfiguration->KeysToEventCoins;
    // Fixes the curve so that the price does not follow the game data: with these values the 40
    // missing coins cost 99 keys, just below Max. The 40 is the outfit's price of 50 less the 10
    // held.
    curve.Max = 100;
    curve.Steepness = 1;
    curve.Sheerness = 0.1f;
    SetBalance(CurrencyType::EventCoins, 10);
    SetBalance(CurrencyType::Keys, 500);

    Lack(CurrencyType::EventCoins, 40, SeasonOutfit());
    Play("expect view == 511_NotEnoughEventCoins");
    // The cast to a reference throws when another kind of slice is on top, so a wrong screen fails
    // the test instead of giving a null pointer.
    EXPECT_EQ(dynamic_cast<NotEnoughEventCoinsSlice&>(*Navigator().SliceManager()->GetTopMostSlice()).KeyCost(), 99);
    Play("tap Buy\nwait-for 402_NewCharacter\nwait 3\nkey escape\nwait 1\nexpect view == 020_MainMenu");
    // 500 - 99 = 401: the keys are taken once, at the price that was shown.
    EXPECT_EQ(Balance(CurrencyType::Keys), 401);
    EXPECT_TRUE(AppManagers::Characters().IsOwned("odo", "pitcrew"));
    EXPECT_EQ(reports, std::vector{true});
}

TEST_F(ShortageTest, WithoutAPriceInKeysTheMissingEventCoinsAreNotGivenAway) {
    // Without a curve there is no price to work out. The 500 keys rule out a refusal for want of
    // keys, so what is tested is that a missing price is not taken for a price of zero.
    GameDataManager::Instance().Hunts()->SeasonHuntConfiguration->KeysToEventCoins = nullptr;
    SetBalance(CurrencyType::EventCoins, 10);
    SetBalance(CurrencyType::Keys, 500);
    Lack(CurrencyType::EventCoins, 40, SeasonOutfit());
    Play("expect view == 511_NotEnoughEventCoins\ntap Buy\nwait 1\nexpect view == 511_NotEnoughEventCoins");
    EXPECT_EQ(Balance(CurrencyType::Keys), 500);
    EXPECT_EQ(Balance(CurrencyType::EventCoins), 10);
    EXPECT_FALSE(AppManagers::Characters().IsOwned("odo", "pitcrew"));
}

TEST_F(ShortageTest, TheFreeTokenBoxStaysOnOfferUntilItIsGiven) {
    auto& products = GameDataManager::Instance().Products()->Products;
    // Copied before the erase, so that this pointer keeps the product alive until it is put back.
    // The id has to be in the data, since the result of the lookup is dereferenced at once.
    const ProductPtr box = *products.TryGet("free_token_box");
    products.erase("free_token_box");
    Lack(CurrencyType::Hat, 5, nullptr, false);
    Play("tap BuyBox\nwait 1");
    // The box may be marked as collected only once it has been given. Marking it on the tap would
    // cost the player the free box whenever the product cannot be found.
    EXPECT_FALSE(AppManagers::Shop().HasCollectedFreeTokenBox()) << "nothing was given";

    products["free_token_box"] = box;
    Lack(CurrencyType::Hat, 5, nullptr, false);
    EXPECT_EQ(TextOf("BuyBox"), "Free");
}

TEST_F(ShortageTest, WithoutAnItemTheEventCoinsScreenSellsNothing) {
    SetBalance(CurrencyType::Keys, 500);
    // No product is passed, so there is nothing to buy: the tap on Buy takes no keys and leaves
    // the screen open, and closing it answers false.
    Lack(CurrencyType::EventCoins, 40);
    Play("tap Buy\nwait 0.5\nexpect view == 511_NotEnoughEventCoins");
    EXPECT_EQ(Balance(CurrencyType::Keys), 500);
    Play("tap Close\nwait 0.5\nexpect view == 020_MainMenu");
    EXPECT_EQ(reports, std::vector{false});
}

TEST_F(ShortageTest, ATokenBoostIsPreviewedAsTheSeasonsTokenDrawnOnceWithItsFactor) {
    for (const auto& [id, factor] : {std::pair("season_token_boost", "x2"), {"token_multiplier_high", "x3"}}) {
        Lack(CurrencyType::EventCoins, 40, GameDataManager::Instance().Products()->GetProduct(id));
        // The extra second leaves time for the picture to be drawn, so that the check on
        // IsRendering below looks at the state after it.
        Play("expect view == 511_NotEnoughEventCoins\nwait 1");
        EXPECT_FALSE(Find("Character").ActiveSelf());
        ASSERT_TRUE(Find("Token").ActiveSelf()) << id;
        const auto& picture = *Ref(Find("Token").FindDescendant("Picture")->GetComponent<RenderImage>());
        EXPECT_TRUE(picture.Enabled());
        // Compares addresses: the picture must be aimed at this very node, not at another one like
        // it.
        EXPECT_EQ(picture.Target(), &Find("TokenModel"));
        EXPECT_GT(Find("TokenModel").ChildCount(), 0);
        EXPECT_FALSE(picture.IsRendering()) << "one picture serves";
        EXPECT_EQ(Ref(Ref(Find("Token").FindDescendant("Factor"))->GetComponentInChildren<Text>())->GetText(), factor);
        Play("tap Close\nwait 0.5");
    }
}

}  // namespace
}  // namespace Quarn::Corvane
