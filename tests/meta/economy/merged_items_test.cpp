/*
 * Merges hand-written JSON copies into the live profile and checks that only known items in
 * plausible amounts get through. `MergeCopy` wraps each model in a versioned envelope, lets the
 * profile manager turn the payload into a profile and merges that with limits taken from the game
 * data. Tests first set up what the device holds, then merge, then inspect `Profile()`. Time is
 * fixed by `Now()` and `seasonEnd`, so the expected expiry dates can be computed exactly.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/merging/model_mergers.h"
#include "serialization/json/json_document.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

using ExpirableFactory::Time;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// In milliseconds, like `Now()` and the expiry values in the JSON.
constexpr int64_t Day = 24 * 3600 * 1000;

/// A copy from the server that names what this game lacks, or numbers that no play reaches.
class MergedItemsTest : public GameTest {
protected:
    /// Merges a copy of the profile whose models are given in JSON by identifier. Patches have been applied to it.
    void MergeCopy(const std::map<std::string, std::string>& models) {
        JsonDict payload;
        for (const auto& [identifier, data] : models) {
            // Puts the patch version in front by replacing the opening brace: `{"owned": ...}`
            // becomes `{"patchVersion": 99, "owned": ...}`. The text must therefore start with the
            // brace and hold at least one member, or a stray comma is left behind.
            const std::string patched = R"({"patchVersion": 99, )" + data.substr(1);
            // `at` throws for a model missing from `Versions`, so a new model has to be added
            // there first.
            payload.Add(identifier, JsonDict{{"version", Versions.at(identifier)}, {"data", patched}});
        }
        const ProfilePtr copy = AppManagers::Profiles().GenerateRemoteProfile(2, payload.Serialize());
        // A failed assertion leaves only this helper; the calling test carries on with an unmerged
        // profile.
        ASSERT_TRUE(copy);
        // Must use the same `Now()` as the merge below, because the limits on expiry are worked
        // out from it.
        const KnownItems known = KnownItems::FromGameData(Now(), seasonEnd);
        MergeProfiles(Profile(), *copy, {.DateTime = DateTime::FromUnixMilliseconds(Now()), .Items = known});
    }

    static int64_t Now() { return DateTime(2027, 6, 10).ToUniversalTime().ToUnixMilliseconds(); }

    inline static const std::map<std::string, int> Versions = {
        {"wallet", 2}, {"boards", 3}, {"characters", 3}, {"upgrades", 2}};
    // Ten days lies between the one day and the 365 days used in the wallet test, so the cut at
    // the season's end can be told from both.
    int64_t seasonEnd = Now() + 10 * Day;
};

TEST_F(MergedItemsTest, OnlyTheBoardsUpgradesAndOutfitsOfTheGameAreTaken) {
    // The text is left open on purpose: the loop appends more characters, and the `}}` added in
    // the call closes "owned" and the whole object.
    std::string characters = R"({"owned": {"odo": {"value": {"id": "odo", "lastOutfit": "gone", "ownedOutfits": [
        {"value": "pitcrew"}, {"value": "gone"}, {"value": "pitcrew"}]}}, "kestin": {"value": {"id": "other"}},
        "bramble": {"value": {"id": "bramble", "ownedOutfits": [{"value": "default"}]}, "expirationType": 2,
                    "expirationValue": 2147483647},
        "tock": {"value": {"id": "tock", "ownedOutfits": [{"value": "default"}]}, "expirationType": 1,
                 "expirationValue": 253402300799000})";
    // A copy with this many unknown characters must leave no trace in the inventory.
    for (int index = 0; index < 100'001; ++index) {
        characters += fmt::format(R"(, "unknown{0}": {{"value": {{"id": "unknown{0}"}}}})", index);
    }
    // "u0" and "u1" are not taken as upgrades while "racer" is. "comet" itself is known, so it
    // arrives without its upgrade instead of being dropped with it.
    MergeCopy({{"boards", R"({"owned": {
        "default": {"value": {"id": "default", "ownedUpgrades": {"u0": {"value": true}, "racer": {"value": true}}}},
        "gone": {"value": {"id": "gone"}}, "comet": {"value": {"id": "comet", "ownedUpgrades": {"u1": {"value": true}}}}}})"},
               {"characters", characters + "}}"}});

    const BoardsInventoryModel& boards = Profile().Boards();
    EXPECT_THAT(boards.OwnedBoards.Keys(), UnorderedElementsAre("default", "comet"));
    EXPECT_THAT(boards.GetBoardActiveUpgrades("default"), ElementsAre("racer"));
    EXPECT_TRUE(boards.GetOwnedBoard("comet")->OwnedUpgrades.empty());

    const CharactersInventoryModel& cast = Profile().Characters();
    // Lent for no longer than the game lends: three runs, and never until a date.
    EXPECT_THAT(cast.OwnedCharacters.Keys(), UnorderedElementsAre("kestin", "odo", "bramble", "tock"));
    EXPECT_EQ(cast.OwnedCharacters.at("bramble").ExpirationType, ExpirationType::Runs);
    EXPECT_EQ(cast.OwnedCharacters.at("bramble").ExpirationValue, 3);
    // Expired even at time 0: the entry stays in the list, but the loan until a date gives no use
    // of the character.
    EXPECT_TRUE(cast.OwnedCharacters.at("tock").IsExpired(0));
    const auto odo = cast.GetCharacter("odo");
    // "pitcrew" came twice and "gone" once, which leaves a single outfit. The last outfit was
    // "gone" as well, so it is cleared.
    ASSERT_EQ(odo->OwnedOutfits.size(), 1u);
    EXPECT_EQ(odo->OwnedOutfits[0].Value, "pitcrew");
    EXPECT_EQ(odo->LastSelectedOutfit, "");
}

TEST_F(MergedItemsTest, TheWalletTakesOnlyCurrenciesBoxesAndProductsOfTheGameInAmountsThatPlayReaches) {
    Profile().Wallet().Currencies[CurrencyType::EventCoins] = Time(40, Now() + Day);
    Profile().Wallet().LootBoxesOpened["mystery_box"] = 4;
    // The only single pair of braces in this template is the expiry of currency 6, filled with a
    // date 365 days ahead; the doubled ones are literal.
    MergeCopy({{"wallet", fmt::format(R"({{
        "currencies": {{"1": {{"value": -5}},
                        "6": {{"value": 40, "expirationType": 1, "expirationValue": {}}},
                        "99": {{"value": 7}}, "-1": {{"value": 7}}}},
        "currencyAllowedInRun": {{"3": true, "99": true}},
        "lootBoxesOpened": {{"mystery_box": 2147483647, "token_box": 2, "gone": 5}},
        "ownedOnlyBuyOnceProducts": ["coin_doubler", "gone", "coin_doubler"],
        "lootboxQueue": {{"unopenedLootboxes": {{"0": [{{"lootboxId": "gone"}}, {{"lootboxId": "mystery_box"}}],
                                                 "4": [{{"lootboxId": "mystery_box"}}]}}}}}})",
                                      Now() + 365 * Day)}});

    const WalletModel& wallet = Profile().Wallet();
    for (const int type : {99, -1}) EXPECT_FALSE(wallet.Currencies.contains(static_cast<CurrencyType>(type))) << type;
    // The -5 becomes a plain zero without expiry, not a debt.
    EXPECT_EQ(wallet.Currencies.at(CurrencyType::Coins).ToString(), "0 - None - 0");
    // The same balance lasts as long as the longer of the two, and no longer than the season gives.
    EXPECT_EQ(wallet.Currencies.at(CurrencyType::EventCoins).ToString(), Time(40, seasonEnd).ToString());
    EXPECT_THAT(wallet.CurrencyAllowedInRun.Keys(), ElementsAre(CurrencyType::Hoverboards));
    // The device's 4 stays. Simply taking the larger count would have let 2147483647 in, while the
    // believable 2 for "token_box" is accepted.
    EXPECT_EQ(wallet.GetLootBoxesOpened("mystery_box"), 4);
    EXPECT_EQ(wallet.GetLootBoxesOpened("token_box"), 2);
    EXPECT_FALSE(wallet.LootBoxesOpened.contains("gone"));
    EXPECT_THAT(wallet.OwnedOnlyBuyOnceProducts, ElementsAre("coin_doubler"));
    // The queue "4" disappears although its box is a known one, and queue "0" loses only its
    // unknown box.
    EXPECT_THAT(wallet.LootboxQueue.UnopenedLootBoxes.Keys(), ElementsAre(RewardOrigin::Default));
    EXPECT_EQ(wallet.PeekNextPendingLootBox(RewardOrigin::Default), "mystery_box");
    EXPECT_EQ(wallet.LootboxQueue.UnopenedLootBoxes.at(RewardOrigin::Default).size(), 1u);
}

TEST_F(MergedItemsTest, PowerupsAndModifiersComeOnlyAtTheLevelsAndForThePeriodsThatTheGameGives) {
    UpgradesModel& upgrades = Profile().Upgrades();
    // The device's own level, which the copy's 2147483647 must not replace.
    upgrades.PowerupLevels["magnet"] = 3;
    MergeCopy({{"upgrades", fmt::format(R"({{
        "powerupLevels": {{"magnet": 2147483647, "jetpack": -5, "superSneakers": 4, "gone": 2}},
        "activeModifiers": {{
            "doubleCoins": {{"value": {{"id": "doubleCoins", "type": 0, "subType": 0, "value": 1000}}}},
            "token_multiplier_low": {{"value": {{"id": "token_multiplier_low", "type": 0, "subType": 2, "value": 2}},
                                      "expirationType": 1, "expirationValue": {}}},
            "token_multiplier_high": {{"value": {{"id": "token_multiplier_high", "type": 0, "subType": 2, "value": 3}}}},
            "permanent_score_multiplier": {{"value": {{"id": "permanent_score_multiplier", "type": 0, "subType": 0,
                                                      "value": 5}}}},
            "gone": {{"value": {{"id": "gone", "type": 0, "subType": 0, "value": 2}}}}}}}})",
                                        DateTime(9999, 1, 1).ToUniversalTime().ToUnixMilliseconds())}});

    EXPECT_EQ(upgrades.GetPowerupLevel("magnet"), 3);
    EXPECT_EQ(upgrades.GetPowerupLevel("superSneakers"), 4);
    // "jetpack" came with a negative level and gets no entry at all, rather than one at zero.
    EXPECT_THAT(upgrades.PowerupLevels.Keys(), UnorderedElementsAre("magnet", "superSneakers"));
    // The others fail for different reasons: "doubleCoins" and "permanent_score_multiplier" come
    // with values that are not accepted, "token_multiplier_high" has no expiry, and "gone" is
    // unknown.
    EXPECT_THAT(upgrades.ActiveModifiers.Keys(), ElementsAre("token_multiplier_low"));
    // The copy claimed a date in the year 9999. It is cut to seven days from now, which is shorter
    // than the ten days left in the season.
    EXPECT_EQ(upgrades.GetRemainingTimeFor(Now(), "token_multiplier_low"), 7 * Day);
}

}  // namespace
}  // namespace Quarn::Corvane
