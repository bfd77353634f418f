/*
 * Checks what the shop charges and grants, from refused products and one-time offers to payments
 * that fail or arrive late. The fixture adds its own products and a daily promotion to the game
 * data and starts each test with 1000 Coins, so results can be compared with exact balances.
 * Purchases go through `Buy`, except in the last test, which drives the purchase flow behind a buy
 * button. Tests about real payments open the store first and steer the outcome through
 * `StandInStore`.
 */
#include <gmock/gmock.h>

#include "content/data/product_data.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/timed_game_test.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/standins/stand_in_store.h"
#include "ui/framework/navigation/navigation_manager.h"

namespace Quarn::Corvane {
namespace {

class ShopTest : public TimedGameTest {
protected:
    // Each `no_` product costs 5 Coins, far below the starting balance, so a refusal cannot come
    // from a lack of money. The prefix also lets the first test tell them from the rest of the
    // catalogue. The promotion caps `hoverboard_single` at one purchase per daily slot.
    ShopTest()
        : TimedGameTest(R"(
products:
  products:
    no_outfit: {id: no_outfit, productType: Character, cost: {currencyType: Coins, value: 5}, items: [{type: Character, id: kestin.tuxedo}]}
    no_character: {id: no_character, productType: Character, cost: {currencyType: Coins, value: 5}, items: [{type: Character, id: nobody.default}]}
    no_board: {id: no_board, productType: Hoverboard, cost: {currencyType: Coins, value: 5}, items: [{type: Hoverboard, id: plank}]}
    no_upgrade: {id: no_upgrade, productType: Hoverboard, cost: {currencyType: Coins, value: 5}, items: [{type: Hoverboard, id: default.u0}]}
    no_box: {id: no_box, productType: Bundle, cost: {currencyType: Coins, value: 5}, items: [{type: LootBox, id: crate}]}
    no_powerup: {id: no_powerup, productType: Powerup, cost: {currencyType: Coins, value: 5}, items: [{type: Powerup, id: glider, value: 1}]}
    no_modifier: {id: no_modifier, productType: Upgrade, cost: {currencyType: Coins, value: 5}, items: [{type: Upgrade, id: tripleCoins}]}
promotions:
  promotions: [{id: one_a_day, type: Recurring, productSales: [{productID: hoverboard_single, discountPercentage: 0.5, purchaseCap: 1}]}]
  adHocPromotions: [{id: one_a_day, timeSlot: daily}]
  userCateredPromotions: []
)") {}

    // The base must be set up first, as the balance is written to the profile afterwards.
    void SetUp() override {
        TimedGameTest::SetUp();
        Profile().Wallet().SetCurrency(CurrencyType::Coins, 1000);
    }
};

TEST_F(ShopTest, NothingIsChargedForWhatCannotBeGranted) {
    for (const char* id :
         {"no_outfit", "no_character", "no_board", "no_upgrade", "no_box", "no_powerup", "no_modifier"}) {
        EXPECT_EQ(Buy(Product(id)).Error, PurchaseError::ProductNotFound) << id;
        // The refusal must also have reported an error that names the product.
        EXPECT_TRUE(TakeError(id));
    }
    for (const auto& [id, product] : GameData().Products()->Products) {
        if (id.starts_with("no_")) continue;
        for (const RewardPtr& item : product->Items) {
            EXPECT_TRUE(RewardsManager::NamesSomethingOfTheGame(*item)) << id << " sells " << item->ID;
        }
    }
    // Needs a price above 1000 Coins: at 3000, for instance, 2000 would be reported as missing.
    EXPECT_EQ(Buy(Product("bramble")).MissingCurrency.Value, Product("bramble")->Cost->Value - 1000);
    // Covers all eight attempts above, the seven broken products and the one that was too dear.
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(ShopTest, AnUpgradeIsAppliedAndSoldOnce) {
    Scope listener;
    int applied = 0;
    // Counts the announcements, so a refused second purchase that still applied the level would
    // show as 2.
    Profile().Upgrades().OnPowerupLevelChanged.AddListener(&listener, [&] { ++applied; });
    EXPECT_EQ(Buy(Product("magnet_1")).Status, PurchaseStatus::Success);
    EXPECT_EQ(Buy(Product("magnet_1")).Status, PurchaseStatus::AlreadyPurchased);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Coins(), 1000 - Product("magnet_1")->Cost->Value);
}

TEST_F(ShopTest, TheFreeTokenBoxIsGivenOnceAndThePaidOneUsesItUp) {
    const ShopManager& shop = AppManagers::Shop();
    ASSERT_TRUE(shop.IsFreeTokenBoxOffered());
    EXPECT_EQ(Buy(Product("free_token_box")).Status, PurchaseStatus::Success);
    EXPECT_FALSE(shop.IsFreeTokenBoxOffered());
    EXPECT_EQ(Buy(Product("free_token_box")).Status, PurchaseStatus::AlreadyPurchased);
    size_t boxes = 0;
    // Summed over all origins, since the test does not depend on the queue in which the box lands.
    for (const auto& [origin, queue] : Profile().Wallet().LootboxQueue.UnopenedLootBoxes) boxes += queue.size();
    EXPECT_EQ(boxes, 1u);

    QuitAndRelaunch();
    EXPECT_EQ(Buy(Product("free_token_box")).Status, PurchaseStatus::AlreadyPurchased);
    // The flag is cleared by hand, so that the paid purchase has to set it again by itself; the
    // Keys are there to pay for the box.
    Profile().Shop().FreeTokenBoxClaimed = false;
    Profile().Wallet().SetCurrency(CurrencyType::Keys, 1000);
    EXPECT_EQ(Buy(Product("token_box")).Status, PurchaseStatus::Success);
    EXPECT_FALSE(shop.IsFreeTokenBoxOffered()) << "whichever screen sold it";
}

TEST_F(ShopTest, ARecurringOffersCapHoldsForExactlyOneOccurrence) {
    const auto buy = [this] { return Buy(Product("hoverboard_single")).Status; };
    EXPECT_EQ(buy(), PurchaseStatus::Success);
    EXPECT_EQ(buy(), PurchaseStatus::AlreadyPurchased);
    // 01:00 on the next day falls in a new daily slot, so the cap starts afresh. Twelve hours
    // later, at 13:00, the slot is still the same and the purchase just made still counts.
    TravelTo({2025, 1, 16, 1});
    EXPECT_EQ(buy(), PurchaseStatus::Success);
    TravelTo({2025, 1, 16, 13});
    EXPECT_EQ(buy(), PurchaseStatus::AlreadyPurchased);
}

TEST_F(ShopTest, APaymentThatFailsGivesNothingAndADeferredOneArrivesLaterOnce) {
    OpenStore();
    auto& store = dynamic_cast<StandInStore&>(Store::Current());
    store.nextOutcome = StoreOutcome::Failed;
    EXPECT_EQ(Buy(Product("coins_1")).Error, PurchaseError::PaymentFailed);
    for (int purchase = 0; purchase < 2; ++purchase) {
        // The outcome is set before each purchase, so that both are deferred; two entries are also
        // what the edit of the ledger below relies on.
        dynamic_cast<StandInStore&>(Store::Current()).nextOutcome = StoreOutcome::Deferred;
        EXPECT_EQ(Buy(Product("coins_1")).Status, PurchaseStatus::Deferred);
    }
    EXPECT_EQ(Coins(), 1000);

    // One entry of the ledger is damaged while the game is closed; the two payments still wait.
    const std::filesystem::path ledger = Platform::Current().DataFolder() / "stand_in_store.json";
    std::string text = Files::ReadAll(ledger);
    // The match starts at the closing brace, so adding 2 steps past the comma and puts the damaged
    // entry between the first two. This needs entries written without spaces between them.
    text.insert(text.find("},{") + 2, R"({"id": 7, "product": null},)");
    Files::WriteAtomically(ledger, text);
    QuitAndRelaunch();
    OpenStore();
    EXPECT_EQ(Coins(), 1000) << "a payment deferred when the game closed is still deferred";

    StepSeconds(StandInStore::DeferralTime + 1);
    // Both deferred payments count and the failed one does not: with 500 Coins in the pack, the
    // balance would be 2000.
    const int paid = 1000 + 2 * Product("coins_1")->Items[0]->Value;
    EXPECT_EQ(Coins(), paid);
    for (int launch = 0; launch < 2; ++launch) {
        QuitAndRelaunch();
        OpenStore();
        // Each launch waits out the deferral again, so a payment delivered a second time would
        // have the chance to show.
        StepSeconds(StandInStore::DeferralTime + 1);
        EXPECT_EQ(Coins(), paid);
    }
}

TEST_F(ShopTest, ABuyButtonServesOnePurchaseAtATimeAndMayGoBeforeItEnds) {
    OpenStore();
    Spawn("InteractionBlocker: {}");
    std::vector<std::string> calls;
    auto flow = std::make_unique<PurchaseFlowController>();
    // `id` is captured by value because the callbacks can run after `press` has returned, when its
    // parameter no longer exists.
    const auto press = [&](const char* id) {
        flow->DoPurchase(
            Product(id), [&, id] { calls.push_back(std::string("bought ") + id); },
            [&, id] { calls.push_back(std::string("refused ") + id); }, RewardOrigin::Default, RewardPlacement::Store,
            false);
    };
    const int keys = Balance(CurrencyType::Keys);
    // `magnet_1` is finished at once and frees the flow, `keys_1` then waits for the store, and
    // `keys_2` is refused because of it.
    for (const char* id : {"magnet_1", "keys_1", "keys_2"}) press(id);
    EXPECT_TRUE(InteractionBlocker::IsBlocking());
    // Destroying the flow must lift the block although `keys_1` is still under way; otherwise the
    // screen would stay blocked with nobody left to release it.
    flow->OnDestroy();
    EXPECT_FALSE(InteractionBlocker::IsBlocking());
    flow.reset();
    StepSeconds(5);
    // `keys_1` calls neither callback, as its flow is gone, yet its Keys must still arrive.
    EXPECT_THAT(calls, testing::ElementsAre("bought magnet_1", "refused keys_2"));
    EXPECT_EQ(Balance(CurrencyType::Keys), keys + Product("keys_1")->Items[0]->Value);
}

}  // namespace
}  // namespace Quarn::Corvane
