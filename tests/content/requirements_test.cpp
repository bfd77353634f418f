/*
 * Checks how requirements are evaluated, in two layers. The first fixture parses YAML or feeds a
 * comparison a fixed value, so operators, joins and cooldowns can be tested without a profile. The
 * second builds requirement data by hand and lets the factory pick the rule, which then reads the
 * version, products and wallet of a running game.
 */
#include "content/data/challenge_data.h"
#include "content/data/item_data.h"
#include "content/requirements/rules.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_model.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

class RequirementsTest : public EngineTest {
protected:
    static bool Passes(const std::string& yaml) {
        return RequirementsFactory::Validate(ReadRecord<RequirementsCollection>(yaml), false);
    }

    template <class Comparison, class Source>
    static bool Compares(Source source, const char* operation, const char* value) {
        // Doubled braces are literal ones for fmt. The single quotes make YAML keep the value as
        // text, with the blanks in " dk , de " intact.
        const auto data = ReadRecord<RequirementData>(fmt::format("{{operator: {}, value: '{}'}}", operation, value));
        return RequirementRules::Comparing<Comparison>(*data, [source] { return source; })->Validate();
    }
};

TEST_F(RequirementsTest, CollectionsJoinWithAndOrOrAndNothingElse) {
    // The two platforms exclude each other, so the default join, And, fails and Or passes.
    const std::string mixed = "data: [{type: PlatformAndroid}, {type: PlatformIOS}]";
    EXPECT_FALSE(Passes(mixed));
    EXPECT_TRUE(Passes(mixed + "\noperator: Or"));
    EXPECT_FALSE(Passes("{operator: Not, data: [{type: PlatformAndroid}]}"));
    // With no entries nothing can fail, so And passes; nothing can pass either, so Or fails.
    EXPECT_TRUE(Passes("{}"));
    EXPECT_FALSE(Passes("operator: Or"));
    // Values beyond or at the ends of the range make the outcome certain, whatever is drawn.
    EXPECT_TRUE(Passes("data: [{type: RandomChance, value: '1.1'}]"));
    EXPECT_FALSE(Passes("data: [{type: RandomChance, value: '0'}]"));
}

TEST_F(RequirementsTest, NumbersCompareAndThoseThatDoNotParseNeverPass) {
    using Hours = RequirementWithOperatorDoubleInstance;
    // Greater includes equality and Lower does not, so 24 against 24 passes just the first.
    EXPECT_TRUE(Compares<Hours>(24.0, "Greater", "24"));
    EXPECT_FALSE(Compares<Hours>(24.0, "Lower", "24"));
    // Text that is no number, or a source without a value, fails even under operators that a
    // mismatch would satisfy.
    EXPECT_FALSE(Compares<Hours>(24.0, "NonEqual", "a day"));
    EXPECT_FALSE(Compares<Hours>(std::optional<double>(), "Lower", "24"));

    using Counts = RequirementIntArrayInstance;
    EXPECT_TRUE(Compares<Counts>(10, "Equal", "5, 10"));
    EXPECT_FALSE(Compares<Counts>(7, "Equal", "5, 10"));
    // NonEqual is not the opposite of Equal here: 5 passes although it is listed.
    EXPECT_TRUE(Compares<Counts>(5, "NonEqual", "5,10"));
    // One unreadable entry spoils the whole list, even though 5 itself matches.
    EXPECT_FALSE(Compares<Counts>(5, "Equal", "5,ten"));
}

TEST_F(RequirementsTest, NamesAreTrimmedAndAnEmptyOneIsNeitherInNorOut) {
    using Names = RequirementStringArrayInstance;
    EXPECT_TRUE(Compares<Names>("de", "Equal", " dk , de "));
    // For names, Greater passes when the name is not in the list.
    EXPECT_TRUE(Compares<Names>("fr", "Greater", "dk,de"));
    EXPECT_FALSE(Compares<Names>("de", "Not", "dk,de"));
    EXPECT_FALSE(Compares<Names>("", "NonEqual", "dk,de"));
}

TEST_F(RequirementsTest, ARequiredItemRestsAndItsSkipCostFollowsTheCurve) {
    const auto requirements = ReadRecord<ChallengeRequirements>(R"(
        cooldownSkipCost: {max: 9, steepness: 1, sheerness: 0}
        participation:
          data:
            - type: SelectedCharacter
              value: odo, nova, tock
              meta: {cooldown: [3600, 60], skipCost: [{currencyType: Keys, amount: 3}]})");
    requirements->Populate();
    EXPECT_TRUE(requirements->IsItemRequired(*CharacterData::CreateCharacterDataFromID("nova", {"default"}, 0)));
    EXPECT_FALSE(requirements->HasRequiredHoverboards());
    // Cooldowns go by position in the value list: nova is second and gets 60, while tock has no
    // third entry and falls back to the first, 3600. Names match in any case.
    EXPECT_EQ(requirements->GetCharactersCooldownTime("NOVA"), 60);
    EXPECT_EQ(requirements->GetCharactersCooldownTime("tock"), 3600);
    // The listed amount of 3 goes through the curve above and comes out as 5. Skip costs have no
    // such fallback, so nova, without an entry, gets null.
    EXPECT_EQ(requirements->GetCharacterSkipCost("odo")->ToString(), "[Type: Keys, Amount: 5]");
    EXPECT_EQ(requirements->GetCharacterSkipCost("nova"), nullptr);

    requirements->SetCooldownItem(RewardType::Character, "odo", DateTime::Now());
    // The steps add 3540 and then 120 seconds, so the 3600 of odo end within the second. After
    // that the end time reads as the minimum, not as a moment in the past.
    Step(1, 59 * 60);
    EXPECT_TRUE(requirements->IsInCooldown("odo"));
    Step(1, 2 * 60);
    EXPECT_EQ(requirements->GetCoolDownEndTime("odo"), DateTime::MinValue());
}

class RequirementRulesTest : public GameTest {
protected:
    static bool Passes(RequirementType type, RequirementOperation operation, const std::string& value) {
        const auto data = std::make_shared<RequirementData>();
        data->Type = type;
        data->Operation = operation;
        data->Value = value;
        return RequirementsFactory::Generate(data)->Validate();
    }
};

TEST_F(RequirementRulesTest, VersionsProductsAndCurrenciesAreReadFromTheGame) {
    using enum RequirementOperation;
    using Type = RequirementType;
    IdentityModel& identity = Profile().Identity();
    identity.GameVersion = "2.10.3";
    identity.PreviousGameVersion.clear();
    // An empty previous version is replaced by the current one, 2.10.3. Parts compare as numbers,
    // so 10 is above 9, where a text comparison would put it below.
    EXPECT_TRUE(Passes(Type::PreviousGameVersion, Greater, "2.9.999"));
    EXPECT_FALSE(Passes(Type::PreviousGameVersion, Lower, "2.10.3"));
    identity.PreviousGameVersion = "1.2";  // Not three parts: it counts as 0.
    EXPECT_TRUE(Passes(Type::PreviousGameVersion, Equal, "0.0.0"));
    EXPECT_TRUE(Passes(Type::PreviousGameVersion, Lower, "0.0.1"));

    EXPECT_TRUE(Passes(Type::IsProductOwned, Not, "mystery_box"));
    EXPECT_FALSE(Passes(Type::IsProductOwned, Equal, "mystery_box"));
    // An unknown product fails under Not as well and reports an error, so a misspelt id does not
    // pass as "not owned".
    EXPECT_FALSE(Passes(Type::IsProductOwned, Not, "no_such_box"));
    EXPECT_TRUE(TakeError("Product no_such_box not found in requirement RequirementProductOwned"));

    Profile().Wallet().Currencies.clear();
    EXPECT_FALSE(Passes(Type::HasCurrency, Equal, "Keys"));
    Profile().Wallet().Currencies[CurrencyType::Keys] = ExpirableFactory::Permanent(2);
    EXPECT_TRUE(Passes(Type::HasCurrency, Equal, "Keys"));
    EXPECT_FALSE(Passes(Type::HasCurrency, Equal, "keys"));
    EXPECT_FALSE(Passes(Type::HasCurrency, Equal, "Diamonds"));

    // These types ignore both operator and value, so they hold nothing back.
    for (const Type alwaysPasses : {Type::OwnHoverboard, Type::OwnCharacter, Type::None}) {
        EXPECT_TRUE(Passes(alwaysPasses, Not, "")) << EnumName(alwaysPasses);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
