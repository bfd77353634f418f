/*
 * Checks the English texts against the files that name them. One test walks the YAML resources and
 * looks up the values shaped like a text key; the other checks that the tournament's countries are
 * listed in the order of their English names.
 */
#include <algorithm>
#include <regex>

#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "localization/text_files.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using EnglishTexts = EngineTest;

// A key has a known first part and at least two dots: "ui.shop.title" counts, "ui.shop" does not.
// Other values are passed over and never reported as missing.
bool LooksLikeKey(const std::string& value) {
    static const std::regex key(
        R"((ui|characters|boards|currencies|missions|products|countries|dailyEvents|cities|achievements|trophies|)"
        R"(notifications|loadingTips|ftuePopups)\.[\w-]+\.[\w.-]*\w)");
    return value.find('.') != std::string::npos && std::regex_match(value, key);
}

// Walks lists and maps to any depth. Only values are looked up, not the keys of a map.
void ExpectKeysExist(const Yaml& yaml, const TextTable& texts) {
    if (yaml.IsScalar() && LooksLikeKey(yaml.AsString())) {
        EXPECT_TRUE(texts.contains(yaml.AsString())) << yaml.Location() << ": there is no text " << yaml.AsString();
    } else if (yaml.IsList()) {
        for (const Yaml& item : yaml.Items()) ExpectKeysExist(item, texts);
    } else if (yaml.IsMap()) {
        for (const Yaml::Entry& entry : yaml.Entries()) ExpectKeysExist(entry.value, texts);
    }
}

TEST_F(EnglishTexts, HaveEveryKeyThatTemplatesAndGameDataName) {
    const TextTable texts = TextFiles::MergeSources("en");
    for (const AssetFile* file : Resources::Files()) {
        if (file->extension == ".yaml") ExpectKeysExist(*Resources::LoadYaml(file->id), texts);
    }
}

TEST_F(EnglishTexts, ListTheTournamentsCountriesInTheOrderOfTheirNames) {
    const TextTable texts = TextFiles::MergeSources("en");
    std::vector<std::string> names;
    for (const Yaml& country : Resources::LoadYaml("gamedata/topRun")->At("countries").Items()) {
        // at throws for a country without a name, so the test fails here rather than sort an empty
        // one.
        names.push_back(texts.at("countries." + country.AsString() + ".name"));
    }
    EXPECT_TRUE(std::ranges::is_sorted(names)) << "a player looks for their country by its name";
}

}  // namespace
}  // namespace Quarn::Corvane
