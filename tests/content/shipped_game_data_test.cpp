/*
 * Checks that the shipped game data meets the schema generated from its classes and that its
 * records name only things that exist. ProblemsIn does the work: it takes the keys and references
 * that the schema check reports, adds those that just a path rule or a neighbouring type can tell,
 * and then looks up each reference among the keys. The tests run it over the shipped data, over a
 * probe product with mistakes and over the data of each experiment variant. The last test covers
 * how variant files are merged, with files of its own in a temporary folder.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "content/authored_game_data.h"
#include "content/data/item_data.h"
#include "content/schema_check.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "serialization/json/json_api.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using Json = nlohmann::ordered_json;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

struct PathRule {
    std::regex path;
    const char* recordClass;

    // The regex constructor that takes a pattern is explicit, so the rows below can be plain pairs
    // of strings only through this constructor.
    PathRule(const char* pattern, const char* name) : path(pattern), recordClass(name) {}
};

/// Ids that the schema takes for plain text.
const PathRule OtherKeys[] = {
    {R"(adPlacements/(adPlacements/\d+|dailyVideo)/id)", "AdPlacementData"},
    {R"(promotions/\w+/\d+/promotionGroupId)", "PromotionGroup"},
};
// A path that ends in "#key" stands for the key of a map entry, not for a value in it, so a
// currency used as a key is looked up too.
const PathRule OtherReferences[] = {
    {R"(characters/defaultCharacters/.*)", "CharacterData"},
    {R"(hunts/characterHunt/.*/characters/\d+)", "CharacterData"},
    {R"(.*/characterCrew/\d+/crewId)", "CharacterData"},
    {R"(boards/defaultBoards/.*|.*/boardCrew/\d+/crewId)", "BoardData"},
    {R"(loottables/tokenWeights/.*#key|runConfiguration/conversionRates/\w+#key)", "Currency"},
    {R"(.*/lootTableId|runConfiguration/.*BonusTables?(/\d+)?)", "LootTableData"},
    {R"(.*/(featuredCityID|targetCity))", "CityData"},
    {R"(.*/relatedChallenge)", "ChallengeData"},
    {R"(.*/characterThursdayEvent)", "LiveEventData"},
    {R"(rewardedPopups/.*/(referenceProductId|productsId))", "ProductData"},
    {R"(shop/.*/promotion)", "PromotionData"},
    {R"(shop/.*/promotionGroupId)", "PromotionGroup"},
    {R"(.*/adPlacement)", "AdPlacementData"},
};

/// The class that an entry of a loot table, or a requirement, names by the text at `path`; else nothing.
std::string ClassNamedBySibling(const std::string& path, const std::map<std::string, std::string>& texts) {
    // One of the two groups stays empty, so joining both gives the path of the enclosing entry:
    // "loottables/x/0/id" gives "loottables/x/0", whose type is read at "loottables/x/0/type".
    static const std::regex typed(R"((loottables/.*|.*/toOverride(?:With)?/\d+)/id|(.*/data/\d+)/value)");
    // A type that is not listed gives an empty name, and the caller then adds no reference for
    // that text.
    static const std::map<std::string, std::string> classes{
        {"Currency", "Currency"},
        {"LootBox", "LootBoxData"},
        {"HasCurrency", "Currency"},
        {"IsProductOwned", "ProductData"},
        {"IsInTimeSlot", "TimeSlotData"},
        {"HasExpiredCurrency", "Currency"},
        {"ShouldShowChallengeOnBoarding", "ChallengeData"},
    };
    std::smatch match;
    if (!std::regex_match(path, match, typed)) return "";
    const auto type = texts.find(match.str(1) + match.str(2) + "/type");
    return type != texts.end() && classes.contains(type->second) ? classes.at(type->second) : "";
}

/// Whatever breaks the schema or names something that does not exist.
std::vector<std::string> ProblemsIn(const std::string& json) {
    // Built once and reused, because the tests call this function for many documents.
    static const JsonSchemaPtr schema = GenerateSchema(CorvaneGameData::StaticType());
    SchemaFindings found = CheckAgainstSchema(*schema, JsonApi::DeserializeDom(json));

    std::map<std::string, std::string> texts;
    for (const auto& text : found.texts) texts[text.path] = text.value;
    for (const auto& [path, value] : texts) {
        for (const PathRule& rule : OtherKeys) {
            if (std::regex_match(path, rule.path)) found.keys.push_back({path, value, rule.recordClass});
        }
        for (const PathRule& rule : OtherReferences) {
            // An empty place in a set of the character hunt takes a filler.
            const bool isFilled = value.empty() && path.starts_with("hunts/characterHunt/characterSets");
            // Just an empty text under characterSets is let off; a name there that does not exist
            // is still reported.
            if (!isFilled && std::regex_match(path, rule.path))
                found.references.push_back({path, value, rule.recordClass});
        }
        if (const std::string named = ClassNamedBySibling(path, texts); !named.empty()) {
            found.references.push_back({path, value, named});
        }
        // The key of an entry must equal the id inside it: the text at "products/probe#key" is
        // compared with the one at "products/probe/id". Entries without an id text pass.
        if (path.ends_with("#key")) {
            const auto id = texts.find(path.substr(0, path.size() - 4) + "/id");
            if (id != texts.end() && id->second != value) found.violations.push_back(id->first + " is not its key");
        }
    }

    // Filled after the loop above has gathered the keys, so a record may be named before it
    // appears in the document. Class and id count together: a city's id does not satisfy a
    // reference to a board.
    std::set<std::pair<std::string, std::string>> known;
    for (const auto& key : found.keys) known.emplace(key.recordClass, key.value);
    for (const CurrencyType type : EnumValues<CurrencyType>()) known.emplace("Currency", EnumName(type));
    // A challenge's target city "default" is the featured city, or else the one that ships with the game.
    known.emplace("CityData", "default");
    // These names bind to the members of Text by position; all three are strings, so a new order
    // in the struct would still compile and swap them.
    for (const auto& [path, value, recordClass] : found.references) {
        if (!known.contains({recordClass, value})) {
            found.violations.push_back(fmt::format("{} names no {}: {}", path, recordClass, value));
        }
    }
    return found.violations;
}

using ShippedGameDataTest = EngineTest;

TEST_F(ShippedGameDataTest, MeetsTheSchemaAndNamesOnlyWhatExists) {
    for (const std::string& problem : ProblemsIn(TestGameDataJson())) ADD_FAILURE() << problem;
}

TEST_F(ShippedGameDataTest, HasEverySectionAndTheStartingCharacter) {
    const JsonDictPtr document = JsonApi::ReflectionSerializeDom(LoadTestGameData()).AsDict();
    EXPECT_EQ(document->size(), 28u);
    for (const auto& [name, section] : *document) EXPECT_FALSE(section.IsNull()) << name;
    EXPECT_EQ(GameDataManager::Instance().Characters()->GetCharacter("kestin")->GetDefaultOutfitId(), "default");
}

TEST_F(ShippedGameDataTest, TheCheckFindsMistakesInAProduct) {
    const auto problemsOf = [](const std::string& fields) {
        auto problems = ProblemsIn(TestGameDataJson("products: {products: {probe: {id: probe, " + fields + "}}}"));
        // Keeps just the problems that mention the probe, so that a mistake elsewhere in the data
        // cannot decide a case.
        std::erase_if(problems, [](const std::string& text) { return text.find("probe") == std::string::npos; });
        return problems;
    };
    const std::string consumable = "cost: {currencyType: IAP, iapType: Consumable, iapId: x}, ";
    const std::string coins = "{type: Currency, id: Coins}";
    const std::string kestin = "{type: Character, id: kestin.default}";
    EXPECT_THAT(problemsOf(consumable + "productType: CurrencyPack, items: [" + coins + "]"), IsEmpty());
    // A dynamic product needs no cost, while a bundle without isDynamic "lacks cost" below.
    EXPECT_THAT(problemsOf("isDynamic: true, productType: Bundle, items: [" + coins + "," + kestin + "]"), IsEmpty());

    const std::pair<std::string, const char*> mistakes[] = {
        {consumable + "productType: Character, items: [" + kestin + "]", "must be NonConsumable"},
        {consumable + "productType: CurrencyPack, items: [" + coins + "," + coins + "]", "maxItems"},
        {"productType: Hoverboard, items: [" + kestin + "]", "must be Hoverboard"},
        {"productType: Bundle, items: [" + kestin + "]", "lacks cost"},
        {"cost: {currencyType: IAP}", "lacks iapId"},
        {"cost: {currencyType: None, adPlacement: nowhere}", "names no AdPlacementData"},
        {"items: [{type: Currency, id: Gold}]", "cannot be Gold"},
        {"items: [{type: Character, id: kestin.tuxedo}]", "names no CharacterData"},
        {"items: [{type: Trophy, id: 7, value: 0}]", "breaks minimum"},
        {"colour: red", "unknown key"},
    };
    // Contains lets a case cause further problems as well; the expected one has to be among them.
    for (const auto& [fields, problem] : mistakes) EXPECT_THAT(problemsOf(fields), Contains(HasSubstr(problem)));
}

TEST_F(ShippedGameDataTest, EachVariantMeetsTheSchemaAndTheLadderChangesOnlyItsSwitch) {
    const std::map<std::string, std::string> base = ReadAuthoredSections(PackagedFiles::Root() / "gamedata");
    const std::vector<AuthoredVariant> variants = ReadAuthoredVariants(PackagedFiles::Root() / "experiments", base);
    for (const AuthoredVariant& variant : variants) {
        Json document;
        for (const auto& [name, text] : base) {
            // A variant holds the full merged text of a section it changes, so that text stands in
            // for the shipped one; other sections come from base.
            document[name] = Json::parse(variant.sections.contains(name) ? variant.sections.at(name) : text);
        }
        for (const std::string& problem : ProblemsIn(document.dump()))
            ADD_FAILURE() << variant.variant << ": " << problem;
    }

    const auto ladder = std::ranges::find(variants, "ladder", &AuthoredVariant::variant);
    ASSERT_NE(ladder, variants.end());
    EXPECT_EQ(ladder->experiment, "revive_ladder");
    ASSERT_THAT(ladder->sections, testing::ElementsAre(testing::Key("runConfiguration")));
    Json changed = Json::parse(ladder->sections.at("runConfiguration"));
    const Json shipped = Json::parse(base.at("runConfiguration"));
    EXPECT_EQ(shipped["reviveCosts"]["reviveWithMultipleAdsEnabled"], false);
    EXPECT_EQ(changed["reviveCosts"]["reviveWithMultipleAdsEnabled"], true);
    // With the one switch set back, equality of the whole section proves that the variant changes
    // nothing else in it.
    changed["reviveCosts"]["reviveWithMultipleAdsEnabled"] = false;
    EXPECT_EQ(changed, shipped);
}

TEST(AuthoredVariants, AreLaidOverTheBuiltInSectionsAndNamedOnce) {
    const TemporaryFolder folder;
    const auto put = [&](const std::string& path, const std::string& text) {
        Files::WriteAtomically(folder.Path() / path, text);
    };
    const std::map<std::string, std::string> base{
        {"run", R"({"costs":{"keys":1,"time":4},"tables":["a","b"],"old":1})"},
        {"shop", R"({"items":[1]})"},
    };
    // The folders name the experiment and the variant, the file the section. A map is merged key
    // by key, so time stays 4; a list is replaced, so tables becomes ["c"]; and a null takes the
    // key old away.
    put("cheap/half/run.yaml", "costs: {keys: 0}\ntables: [c]\nold: ~\n");
    // A plus after the key appends instead: [1] and [2] give [1,2].
    put("cheap/more/shop.yaml", "items+: [2]\n");
    const std::vector<AuthoredVariant> variants = ReadAuthoredVariants(folder.Path(), base);
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].experiment, "cheap");
    EXPECT_EQ(variants[0].variant, "half");
    EXPECT_EQ(variants[0].sections.at("run"), R"({"costs":{"keys":0,"time":4},"tables":["c"]})");
    EXPECT_EQ(variants[1].sections.at("shop"), R"({"items":[1,2]})");
    EXPECT_FALSE(variants[1].sections.contains("run"));

    // The content service tells variants apart by name alone, and "default" is none.
    const std::pair<const char*, const char*> mistakes[] = {
        {"other/half/run.yaml", "is taken"},
        {"another/default/run.yaml", "is taken"},
        {"cheap/third/prices.yaml", "no section prices"},
    };
    for (const auto& [path, problem] : mistakes) {
        // Each mistake goes into its own copy of the valid variants, so a clash with "half" can
        // occur and no mistake hides another.
        const TemporaryFolder wrong;
        std::filesystem::copy(folder.Path(), wrong.Path(), std::filesystem::copy_options::recursive);
        Files::WriteAtomically(wrong.Path() / path, "old: 2\n");
        EXPECT_THAT([&] { ReadAuthoredVariants(wrong.Path(), base); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(problem)));
    }
    // A folder that does not exist means no variants and is not an error.
    EXPECT_THAT(ReadAuthoredVariants(folder.Path() / "missing", base), IsEmpty());
}

}  // namespace
}  // namespace Quarn::Corvane
