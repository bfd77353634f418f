/*
 * Builds content records from short YAML or JSON texts, or from plain ids, and checks what their
 * methods derive from the fields: default skins, main items, inherited texts, multipliers and
 * payouts. The tests need no content files and keep nothing between them. Several inputs are
 * deliberately unsorted, duplicated or incomplete, because the fallback and tie rules show only
 * there.
 */
#include <gmock/gmock.h>

#include "content/data/ads_data.h"
#include "content/data/challenge_data.h"
#include "content/data/item_data.h"
#include "content/data/live_event_data.h"
#include "content/data/progression_data.h"
#include "content/data/promotion_data.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using RecordsTest = EngineTest;

// What precedes the first dot names the character or board, and the rest is one upgrade:
// "volt.storm.2" gives "storm.2", not "storm" and "2". A character without a suffix prints
// ".default", while a board prints bare and still equals "volt.default".
TEST_F(RecordsTest, IdentifiersSplitAtTheFirstDotAndKnowTheDefaultSkinInAnySpelling) {
    EXPECT_EQ(CharacterOutfitIdentifier::FromID("kestin").ToString(), "kestin.default");
    EXPECT_EQ(BoardUpgradeIdentifier::FromID("volt").ToString(), "volt");
    EXPECT_THAT(BoardUpgradeIdentifier::FromID("volt.storm.2").Upgrades(), ElementsAre("storm.2"));
    EXPECT_EQ(BoardUpgradeIdentifier::FromID("volt"), BoardUpgradeIdentifier::FromID("volt.default"));
    EXPECT_NE(BoardUpgradeIdentifier::FromID("volt"), BoardUpgradeIdentifier::FromID("volt.storm"));
    EXPECT_TRUE(RewardItemData(RewardType::Character, "odo").MatchesContent({RewardType::Character, "odo.default"}));
    // The amount is part of the match: one coin is not two coins.
    EXPECT_FALSE(RewardItemData(RewardType::Currency, "Coins", 1).MatchesContent({RewardType::Currency, "Coins", 2}));
}

TEST_F(RecordsTest, CurrenciesAreNamedExactlyOrByNumber) {
    EXPECT_EQ(Currency::ToCurrency("6"), CurrencyType::EventCoins);
    // Only the case differs from "Coins", and that is enough to give None instead of a match.
    EXPECT_EQ(Currency::ToCurrency("coins"), CurrencyType::None);
    EXPECT_EQ(Currency::Parse(JsonDict::Deserialize(R"({"amount": 5})")), nullptr);
}

TEST_F(RecordsTest, AProductKnowsItsMainItemAndHowItIsPaid) {
    const auto product = ReadRecord<ProductData>(R"(
        productType: CurrencyPack
        cost: {currencyType: None, adPlacement: freeCoins}
        items: [{type: Character, id: odo}, {type: Currency, id: Coins, value: 500}])");
    // In a CurrencyPack the currency is the main item even when it is listed second, hence 500 and
    // not the character's quantity.
    EXPECT_EQ(product->GetMainQuantity(), 500);
    EXPECT_FALSE(product->GetConsumablesInBundle());
    EXPECT_FALSE(product->IsBuyableWithoutAds());
    // The first cost has no currency, only an ad placement. A second cost in keys opens a way to
    // buy without watching, and the placement stays readable beside it.
    product->AlternativeCost = std::make_shared<Currency>(CurrencyType::Keys, 2);
    EXPECT_TRUE(product->IsBuyableWithoutAds());
    EXPECT_EQ(product->GetAdPlacement(), AdPlacementOptionsId::FreeCoinsID);

    // The same items read differently as a Bundle: the character becomes the main item and the
    // currency a consumable. Before this change there was no consumables list to dereference.
    product->ProductType = ProductType::Bundle;
    EXPECT_EQ(product->GetMainItem()->ID, "odo");
    EXPECT_THAT(*product->GetConsumablesInBundle(), ElementsAre(product->Items[1]));

    // The dynamic product must have items of its own. If it shared the pointers, writing 9 here
    // would also change the 500 in the source record.
    DynamicProductData(*product).Items[1]->Value = 9;
    EXPECT_EQ(product->Items[1]->Value, 500);
}

TEST_F(RecordsTest, DisplaysOverrideTheSharedTextsOnlyWhereTheyHaveTheirOwn) {
    const auto promotion = ReadRecord<PromotionData>(R"(
        sharedDisplay: {headlineTextKey: common, descriptionTextKey: common}
        popup: {override: {descriptionTextKey: own}}
        homeButton: {})");
    PromotionData outer;
    // The receiving promotion starts without visuals, so what is read below can only have come
    // through the import. The popup overrides just the description and keeps the common headline;
    // the home button is present but empty and takes the shared texts; a display that was not
    // listed gives null.
    outer.ImportVisuals(*promotion);
    const auto popup = outer.GetDisplayOfType(DisplayInfoType::Popup)->SharedDisplayData;
    EXPECT_EQ(popup->HeadlineTextKey + " " + popup->DescriptionTextKey, "common own");
    EXPECT_EQ(outer.GetDisplayOfType(DisplayInfoType::HomeButton)->SharedDisplayData->DescriptionTextKey, "common");
    EXPECT_EQ(outer.GetDisplayOfType(DisplayInfoType::MeMenu), nullptr);
}

TEST_F(RecordsTest, AddedItemsExtendThoseThatExist) {
    BoardDataCollection boards;
    boards.AddBoardsData({BoardData::CreateBoardDataFromID("volt", {"storm"}, 0)});
    // Content found again brings what is there already: only what is new is added, whatever its case.
    boards.AddBoardsData({BoardData::CreateBoardDataFromID("volt", {"Storm", "gold"}, 0)});
    const auto volt = boards.GetBoard("volt");
    // The spelling that came first stays: "Storm" counts as "storm", and "gold" goes behind it.
    EXPECT_THAT(volt->GetAllUpgradeIds(), ElementsAre("storm", "gold"));
    // The default skin sits at index 0 although neither call named it. Its product id joins with
    // an underscore, where skin ids use a dot.
    EXPECT_EQ(volt->GetSkinData(0)->SkinProductId(), "volt_default");
    EXPECT_TRUE(volt->ContainsSkinWithId("volt.gold"));
    EXPECT_FALSE(volt->ContainsSkinWithId("volt.reef"));

    const auto odo = CharacterData::CreateCharacterDataFromID("odo", {"pitcrew", "default"}, 0);
    // The default outfit moves to the front although it was passed second. It is unlocked by the
    // character's own product, the others by a product named after both.
    EXPECT_EQ(odo->GetOutfit(0)->UnlockProduct, "odo");
    EXPECT_EQ(odo->GetOutfit(1)->UnlockProduct, "odo_pitcrew");
    const auto outfitIds = [](const CharacterData& character) {
        std::vector<std::string> ids;
        for (const auto& outfit : character.Outfits) ids.push_back(outfit->ID);
        return ids;
    };
    // Art without a default outfit loses none of its own.
    EXPECT_THAT(outfitIds(*CharacterData::CreateCharacterDataFromID("odo", {"pitcrew", "racer"}, 0)),
                ElementsAre("default", "pitcrew", "racer"));
    EXPECT_THAT(outfitIds(*CharacterData::CreateCharacterDataFromID("odo", {}, 0)), ElementsAre("default"));

    CharacterDataCollection characters;
    characters.AddCharacters({CharacterData::CreateCharacterDataFromID("kestin", {"default", "nightshift"}, 0)});
    characters.AddCharacters({CharacterData::CreateCharacterDataFromID("kestin", {"default", "blue"}, 1000)});
    // "default" came in both calls and is kept once; the new outfit follows the older ones.
    EXPECT_THAT(outfitIds(*characters.GetCharacter("kestin")), ElementsAre("default", "nightshift", "blue"));
}

TEST_F(RecordsTest, AChallengeTakesTheHighestMappingThatIsReached) {
    const auto challenge = ReadRecord<ChallengeData>(R"(
        multiplierMapping:
          - {scoreMultiplierMinimum: 3, requirementsMultiplier: 2, multiplierRounding: 10}
          - {scoreMultiplierMinimum: 1, requirementsMultiplier: 1.5}
          - {scoreMultiplierMinimum: 3, requirementsMultiplier: 9})");
    // The mappings are out of order and the minimum 3 occurs twice. A score multiplier of 0
    // reaches none and gives 1 with no rounding; 2 reaches only the minimum 1 and gives 1.5; 4
    // reaches all three, and of the two tied at 3 the first listed wins, so 2 and not 9.
    for (const auto& [scoreMultiplier, expected] : {std::pair(0, 1.0f), {2, 1.5f}, {4, 2.0f}}) {
        float multiplier = 0.0f;
        // Neither start value is an expected result, so a call that leaves its outputs untouched
        // fails here.
        int rounding = -1;
        challenge->GetRequirementsMultiplier(scoreMultiplier, multiplier, rounding);
        EXPECT_EQ(multiplier, expected);
        EXPECT_EQ(rounding, scoreMultiplier == 4 ? 10 : 0);
    }
}

TEST_F(RecordsTest, AchievementsInheritTheAttributesOfTheirType) {
    const auto inherited = ReadRecord<AchievementData>("type: MissionsSingleRun");
    EXPECT_TRUE(inherited->IsSingleRun() && inherited->KeepsProgressBetweenTiers() && !inherited->IsTimeBased());
    EXPECT_FALSE(ReadRecord<AchievementData>("type: DailyChallengeClaim")->Has(~0));
    // Attributes in the record replace those of its type instead of adding to them, so the
    // single-run attribute is lost.
    EXPECT_FALSE(ReadRecord<AchievementData>("{type: MissionsSingleRun, attributes: 8}")->IsSingleRun());
}

TEST_F(RecordsTest, EmptyDivisorsGiveNothing) {
    const auto event = ReadRecord<LiveEventData>("recurringData: [{}, {}, {}]");
    // The index wraps around the list: 4 modulo 3 is 1. A negative index or an empty list gives
    // null, which also avoids a division by zero.
    EXPECT_EQ(event->GetRecurringData(4), event->RecurringData[1]);
    EXPECT_EQ(event->GetRecurringData(-1), nullptr);
    EXPECT_EQ(LiveEventData().GetRecurringData(4), nullptr);

    const auto popup = ReadRecord<OfflineEarningsRewardedPopupData>("{coinsPerCooldown: 100, maxEarnings: 150}");
    // No cooldown is set yet, so nothing is earned and nothing is divided by it.
    EXPECT_EQ(popup->GetCoinsEarned(7), 0);
    popup->CoinCooldownHours = 3;
    // Only whole cooldowns of 3 hours pay: 2 hours hold none, 5 hold one for 100, and 7 hold two
    // for 200, which the maximum cuts to 150.
    EXPECT_EQ(popup->GetCoinsEarned(2), 0);
    EXPECT_EQ(popup->GetCoinsEarned(5), 100);
    EXPECT_EQ(popup->GetCoinsEarned(7), 150);
}

TEST_F(RecordsTest, AMutatorsSpawnSetKeepsOthersOutByDefault) {
    const char* json = R"({"activationMode": "Chance", "spawnEntries": [{"spawnId": "key", "groups": ["Medium"]}]})";
    // The same text is read in two ways. It does not mention other spawn sets, so the result shows
    // the default of each way: FromJsonDict shuts them out, a plain record lets them in.
    const auto set = SpawnSetData::FromJsonDict(*JsonDict::Deserialize(json));
    EXPECT_FALSE(set->AllowsOtherSpawnSets);
    EXPECT_TRUE(ReadRecord<SpawnSetData>(json)->AllowsOtherSpawnSets);
    EXPECT_EQ(set->ActivationMode, ActivationMode::Chance);
    EXPECT_THAT(set->SpawnEntries.at(0)->Groups, ElementsAre(SpawnLocationGroup::Medium));
}

}  // namespace
}  // namespace Quarn::Corvane
