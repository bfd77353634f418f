/*
 * Follows rewards from where they are granted to the profile that has to hold them: loot boxes,
 * direct grants, loans, merges and promo codes. The fixture adds loot tables with predictable
 * results and wraps the managers in short helpers, while the tests read the outcome back from the
 * profile models. Where saving matters, the game is stepped and relaunched before the check. The
 * last two tests cover the limits: payments that can't be met, balances that would overflow and
 * rewards below one.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/promo_codes_manager.h"
#include "meta/economy/rewards_manager.h"
#include "online/services/promo_code_service.h"
#include "profile/merging/model_mergers.h"
#include "support/game/game_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

// Loans and their end are simulated with plain numbers instead of the clock: `Lend` sets an expiry
// of 1 and `EndLoans` checks at 2, so whatever is still on loan by then has run out.
class GrantsTest : public GameTest {
protected:
    // The table "upgrade" can only give magnet with the value 2. In "hopeless" the one entry with
    // any weight is event coins, and coins have weight 0, so a reroll has nowhere to go. In
    // "lucky" coins have 1 chance in 10000 per roll, so getting them reliably depends on the
    // reroll moving away from event coins.
    GrantsTest()
        : GameTest({.gameData = R"(
loottables:
  lootTables+:
    - id: upgrade
      entries: [{type: Powerup, id: magnet, weight: 1, min: 2, max: 2}]
    - id: hopeless
      entries: [{type: Currency, id: EventCoins, weight: 1, min: 1, max: 1}, {type: Currency, id: Coins, weight: 0, min: 1, max: 1}]
      fallbackBehaviours: [{behaviour: Reroll}]
    - id: lucky
      entries: [{type: Currency, id: EventCoins, weight: 9999, min: 1, max: 1}, {type: Currency, id: Coins, weight: 1, min: 3, max: 3}]
      fallbackBehaviours: [{behaviour: Reroll}]
lootboxes:
  lootboxes:
    upgrade: {id: upgrade, lootTable: upgrade}
    hopeless: {id: hopeless, lootTable: hopeless}
    lucky: {id: lucky, lootTable: lucky}
)"}) {}

    static CharacterOutfitIdentifier Outfit(std::string_view id) { return CharacterOutfitIdentifier::FromID(id); }
    static void Lend(std::string_view id) {
        AppManagers::Characters().TryCharacter(Outfit(id), RewardOrigin::Default, ExpirationType::Time, 1);
    }
    static void EndLoans() { Profile().Characters().CheckExpired(2); }
    // Takes a character alone, such as "kestin", or with an outfit, such as "kestin.nightshift".
    static bool Owns(std::string_view id) { return AppManagers::Characters().IsOwned(id); }
    static void Grant(RewardType type, std::string id, RewardOrigin origin = RewardOrigin::Default) {
        AppManagers::Rewards().AddRewardToWallet(std::make_shared<RewardItemData>(type, std::move(id)), origin);
    }
};

TEST_F(GrantsTest, UpgradesCountWhereverTheyComeFrom) {
    AppManagers::Rewards().OpenLootBox("upgrade");
    Grant(RewardType::Upgrade, "doubleCoins", RewardOrigin::SeasonHunt);
    EXPECT_EQ(Profile().Upgrades().GetPowerupLevel("magnet"), 2);
    EXPECT_TRUE(Profile().Upgrades().HasPermanentModifierFor("doubleCoins"));
}

TEST_F(GrantsTest, ARerollFindsWhatIsOfUseOrEndsWithNothing) {
    AppManagers::Rewards().OpenLootBox("lucky");
    EXPECT_EQ(Profile().Wallet().GetCurrency(CurrencyType::Coins), 3);

    // The optional tells a callback that was not called (no value) from one that was called with
    // an empty list, which is what is expected here.
    std::optional<RewardList> rewards;
    AppManagers::Rewards().OpenLootBox("hopeless", [&](const RewardList& rolled) { rewards = rolled; });
    EXPECT_EQ(rewards, RewardList());
    EXPECT_TRUE(TakeError("Invalid loot table entry"));
}

// "odo" is lent, but the grant of its pitcrew outfit makes the character permanent, and its
// default outfit stays too. "bramble" had nothing but the loan and goes. "kestin" loses only the
// lent outfit.
TEST_F(GrantsTest, ALoanEndsUnlessTheItemWasGrantedMeanwhile) {
    for (const char* id : {"kestin.nightshift", "bramble", "odo"}) Lend(id);
    EXPECT_TRUE(Owns("kestin.nightshift"));
    Grant(RewardType::Character, "odo.pitcrew");
    EndLoans();
    EXPECT_TRUE(Owns("kestin"));
    EXPECT_FALSE(Owns("kestin.nightshift"));
    EXPECT_FALSE(Owns("bramble"));
    EXPECT_TRUE(Owns("odo.default"));
    EXPECT_TRUE(Owns("odo.pitcrew"));
}

TEST_F(GrantsTest, AMergeKeepsForGoodWhatEitherCopyOwns) {
    Lend("kestin.nightshift");
    Lend("bramble");
    // The model is const, yet `Characters()` still gives access that can change it, so the outfits
    // can be added.
    const ProfileModel other;
    for (const char* id : {"kestin.default", "kestin.nightshift", "bramble.default"})
        other.Characters().AddCharacter(Outfit(id));
    MergeProfiles(Profile(), other, {.DateTime = DateTime::Now(), .Items = KnownItems::FromGameData(0, 0)});
    // Ending the loans after the merge shows that the permanent copy replaced the expiry; had the
    // loan's own entry survived, both items would be gone now.
    EndLoans();
    EXPECT_TRUE(Owns("kestin.nightshift"));
    EXPECT_TRUE(Owns("bramble"));
}

TEST_F(GrantsTest, ASkinThatIsNotSelectedIsSavedAllTheSame) {
    Step(5);
    Grant(RewardType::Character, "kestin.nightshift", RewardOrigin::PurchaseRestored);
    Grant(RewardType::Hoverboard, "default.racer", RewardOrigin::PurchaseRestored);
    // These steps give the game time to save. Nothing is selected after the grants, so the save
    // can't be owed to a change of selection.
    Step(5);
    KillAndRelaunch();
    EXPECT_TRUE(AppManagers::Characters().IsSelected("kestin", "default"));
    EXPECT_TRUE(Owns("kestin.nightshift"));
    EXPECT_TRUE(AppManagers::Boards().IsOwned("default.racer"));
}

TEST_F(GrantsTest, APromoCodePaysAsSoonAsTheServerAcceptsIt) {
    auto server = std::make_unique<MockRequestResolver>();
    server->RegisterResolver("POST", "redeem", [] {
        auto response = ReadRecord<PromoCodeRedeemResponse>("{attachments: [{type: Currency, id: Coins, value: 50}]}");
        // The record text holds only the attachments, so success is set by hand. The resolver
        // builds a new response for every request, and the two codes share no reward objects.
        response->IsSuccess = true;
        return response;
    });
    AppServices::Instance().PromoCodes().SetResolver(std::move(server));
    for (const char* code : {"ONE", "TWO"}) Await(AppManagers::PromoCodes().Redeem(code));
    Step(5);
    KillAndRelaunch();
    // Two codes of 50 coins each, read after the relaunch and so from what was saved.
    EXPECT_EQ(Profile().Wallet().GetCurrency(CurrencyType::Coins), 100);
}

TEST_F(GrantsTest, APaymentIsTakenWholeOrNotAtAllAndABalanceStaysWithinItsLimits) {
    WalletModel& wallet = Profile().Wallet();
    wallet.SetCurrency(CurrencyType::Keys, 300);
    Scope listener;
    std::vector<int> changes;
    // Added after the balance is set, so the 300 itself is not recorded.
    wallet.OnCurrencyUpdated.AddListener(&listener,
                                         [&](const Currency&, int change, RewardOrigin) { changes.push_back(change); });
    EXPECT_FALSE(wallet.RemoveCurrency(CurrencyType::Keys, 301));
    // Taking a negative amount would otherwise add keys.
    EXPECT_FALSE(wallet.RemoveCurrency(CurrencyType::Keys, -5));
    EXPECT_FALSE(wallet.RemoveCurrency(Currency(CurrencyType::Keys, 500)));
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::Keys), 300);
    EXPECT_TRUE(wallet.RemoveCurrency(CurrencyType::Keys, 300));
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::Keys), 0);
    // One entry means that the three refused payments notified nobody.
    EXPECT_EQ(changes, std::vector{-300});

    // The plain sum, 4294967294, does not fit in an `int`; the balance has to stop at the limit
    // instead of wrapping round.
    for (int i = 0; i < 2; ++i) wallet.AddCurrency(CurrencyType::Coins, INT32_MAX, RewardOrigin::Mailbox);
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::Coins), INT32_MAX);
}

TEST_F(GrantsTest, ARewardBelowOneChangesNothingAndIsLogged) {
    // Covers zero, small and large negative values, and `INT32_MIN`, whose negation does not fit
    // in an `int`.
    const RewardItemData bad[] = {
        {RewardType::Currency, "Coins", -100000},   {RewardType::Currency, "Keys", 0},
        {RewardType::Currency, "Coins", INT32_MIN}, {RewardType::SeasonHuntToken, "season_token", -5},
        {RewardType::LootBox, "mystery_box", 0},    {RewardType::Powerup, "magnet", -1},
    };
    WalletModel& wallet = Profile().Wallet();
    // A balance of 500 makes a wrongly applied negative reward visible, which a balance held at
    // zero could hide.
    wallet.SetCurrency(CurrencyType::Coins, 500);
    const int keys = wallet.GetCurrency(CurrencyType::Keys);
    const int magnet = Profile().Upgrades().GetPowerupLevel("magnet");
    for (const RewardItemData& reward : bad) {
        SCOPED_TRACE(fmt::format("{} {} {}", reward.Type, reward.ID, reward.Value));
        EXPECT_FALSE(AppManagers::Rewards().AddRewardToWallet(reward.Clone(), RewardOrigin::Mailbox));
        // Taken inside the loop, so each refused reward has to log an error of its own.
        EXPECT_TRUE(TakeError("Refused a reward"));
        EXPECT_EQ(wallet.GetCurrency(CurrencyType::Coins), 500);
        EXPECT_EQ(wallet.GetCurrency(CurrencyType::Keys), keys);
        EXPECT_EQ(Progression().seasonTokens, 0);
        EXPECT_TRUE(wallet.PeekNextPendingLootBox(RewardOrigin::Default).empty());
        EXPECT_EQ(Profile().Upgrades().GetPowerupLevel("magnet"), magnet);
    }
    // What came with them from outside is kept, and only that is shown.
    RewardList answer{bad[0].Clone(), nullptr, std::make_shared<RewardItemData>(RewardType::Currency, "Keys", 3)};
    // The null entry is dropped along with the refused one, leaving the three keys.
    const RewardList kept = RewardsManager::KeepGrantable(answer, RewardOrigin::Promocodes);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->ID, "Keys");
    EXPECT_TRUE(TakeError("Refused a reward of Currency Coins with the value -100000, from Promocodes."));
}

}  // namespace
}  // namespace Quarn::Corvane
