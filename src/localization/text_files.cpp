/*
 * Gathers the nested YAML texts of a language into one flat table and registers it as a JSON file.
 * `Build` drives the rest: it merges the sources in the order of `SourceIds`, and `AddTexts`
 * flattens each of them into the shared table. That order matters, since the first text for a key
 * stays.
 */
#include "localization/text_files.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "serialization/json/wire_json.h"

namespace Quarn::Corvane {
namespace {

using WireTable = std::map<std::string, std::string>;

void AddTexts(const Yaml& map, const std::string& prefix, TextTable& texts) {
    for (const Yaml::Entry& entry : map.Entries()) {
        // `play` inside `menu` becomes `menu.play`. The dot is added on the way down, so a
        // top-level name has none.
        const std::string key = prefix + entry.Name();
        if (entry.value.IsMap()) {
            AddTexts(entry.value, key + ".", texts);
        } else if (const std::string& kept = texts.emplace(key, entry.value.AsString()).first->second;
                   kept != entry.value.AsString()) {
            // `emplace` left the earlier text in place. The same text given twice does not get
            // here.
            EngineLog::Error("Texts", "{}: {} is \"{}\" in another place", entry.key.Location(), key, kept);
        }
    }
}

}  // namespace

TextTable LocalizationJson::Deserialize(std::string_view json) {
    auto parsed = WireJson::Deserialize<WireTable>(json);
    TextTable texts;
    // The two maps differ only in their comparator, so the entries move over without copying a
    // string.
    texts.merge(parsed);
    return texts;
}

std::string LocalizationJson::Serialize(const TextTable& texts) {
    return WireJson::Serialize(WireTable(texts.begin(), texts.end()));
}

std::string TextFiles::AssetId(std::string_view language) { return fmt::format("localization_data_{0}", language); }

std::vector<std::string> TextFiles::SourceIds(std::string_view language) {
    std::vector<std::string> ids;
    for (const AssetFile* file : Resources::Files(fmt::format("texts/{}/", language))) ids.push_back(file->id);
    return ids;
}

void TextFiles::AddSource(std::string_view id, TextTable& texts) {
    if (const Yaml* source = Resources::LoadYaml(id)) AddTexts(*source, "", texts);
}

TextTable TextFiles::MergeSources(std::string_view language) {
    TextTable texts;
    for (const std::string& id : SourceIds(language)) AddSource(id, texts);
    return texts;
}

void TextFiles::Build(std::string_view language) {
    const std::string fileName = "texts/" + AssetId(language) + ".json";
    // A file that is already there wins over the sources.
    if (Resources::FindFile(fileName)) return;
    const TextTable texts = MergeSources(language);
    if (!texts.empty()) Resources::AddFile(fileName, LocalizationJson::Serialize(texts));
}

}  // namespace Quarn::Corvane
