/*
 * Turns folders of YAML files into the JSON text of game data sections, and builds experiment
 * variants from them. Files of one section are added into a single ordered JSON tree, where a
 * second value for the same scalar is an error. A variant's files are read by the same route, but
 * their result is then laid over the matching base section, where replacing is the point. The base
 * sections must therefore be read first and passed in.
 */
#include "content/authored_game_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/errors.h"
#include "engine/resources/yaml.h"
#include "engine/text/parsing.h"
#include "platform/files.h"

namespace Quarn::Corvane {
namespace {

using Json = nlohmann::ordered_json;

// Integers are tried before doubles, so 12 stays 12 and does not become 12.0, while 1.5 fails as
// an integer and becomes a double.
Json ScalarOf(const Yaml& yaml) {
    const std::string& text = yaml.AsString();
    if (yaml.IsQuoted()) return text;
    if (text == "true" || text == "false") return text == "true";
    if (!yaml.IsNumber()) return text;
    if (const auto integer = TryParseNumber<int64_t>(text)) return *integer;
    return yaml.AsDouble();
}

// Null marks a place that nothing has filled yet. With `a: [1]` in the tree, adding `a: [2]` gives
// [1,2]; with `a: 1` there, adding `a: 2` fails. A node that is neither map, list nor scalar
// leaves the place null, which `LayOver` reads as a removal.
void AddTo(Json& json, const Yaml& yaml) {
    const bool fits = json.is_null() || (json.is_object() && yaml.IsMap()) || (json.is_array() && yaml.IsList());
    if (!fits) yaml.Fail("This value has been set already.");
    if (yaml.IsMap()) {
        // Set even when there are no entries, so an empty map comes out as {} and not as null.
        if (json.is_null()) json = Json::object();
        for (const Yaml::Entry& entry : yaml.Entries()) AddTo(json[entry.Name()], entry.value);
    } else if (yaml.IsList()) {
        if (json.is_null()) json = Json::array();
        for (const Yaml& item : yaml.Items()) AddTo(json.emplace_back(), item);
    } else if (yaml.IsScalar()) {
        json = ScalarOf(yaml);
    }
}

// The suffixes are looked at before the value. Over {"a":[1],"b":{"x":1}}, the overrides
// {"a+":[2],"b":{"y":2}} give [1,2] and a merged map, while "b!" would leave only {"y":2}.
void LayOver(Json& json, const Json& overrides) {
    for (const auto& [key, value] : overrides.items()) {
        const std::string bareKey = key.substr(0, key.size() - 1);
        if (key.ends_with('+')) {
            for (const Json& item : value) json[bareKey].push_back(item);
        } else if (key.ends_with('!')) {
            json[bareKey] = value;
        } else if (value.is_null()) {
            json.erase(key);
        } else if (value.is_object() && json[key].is_object()) {
            // Asking for `json[key]` creates a null member when the key is new; the last branch
            // then fills it.
            LayOver(json[key], value);
        } else {
            json[key] = value;
        }
    }
}

// A directory iterator has no fixed order, so sorting is what keeps the variants in the same order
// on each run.
std::vector<std::filesystem::path> SortedFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::ranges::sort(folders);
    return folders;
}

}  // namespace

std::string YamlToJson(const Yaml& yaml) {
    Json json;
    AddTo(json, yaml);
    return json.dump();
}

std::map<std::string, std::string> ReadAuthoredSections(const std::filesystem::path& folder) {
    // Sorted without the extension, a section's own file comes before those that add to it.
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() == ".yaml") names.insert(file.path().stem());
    }
    std::map<std::string, Json> sections;
    for (const std::string& name : names) {
        const std::filesystem::path file = folder / (name + ".yaml");
        // The section is the part before the first dot: both "shop.yaml" and "shop.extra.yaml" go
        // into "shop".
        AddTo(sections[name.substr(0, name.find('.'))], Yaml::Parse(Files::ReadAll(file), file));
    }
    std::map<std::string, std::string> texts;
    for (const auto& [name, json] : sections) texts[name] = json.dump();
    return texts;
}

std::string LayOver(std::string_view json, std::string_view overrides) {
    Json document = Json::parse(json);
    LayOver(document, Json::parse(overrides));
    return document.dump();
}

std::vector<AuthoredVariant> ReadAuthoredVariants(const std::filesystem::path& folder,
                                                  const std::map<std::string, std::string>& base) {
    std::vector<AuthoredVariant> variants;
    if (!std::filesystem::is_directory(folder)) return variants;
    std::map<std::string, std::string> experimentOfVariant;
    for (const std::filesystem::path& experiment : SortedFolders(folder)) {
        for (const std::filesystem::path& variantFolder : SortedFolders(experiment)) {
            // This reference holds only until the next `emplace_back`, so it must not outlive its
            // round of the loop.
            AuthoredVariant& variant = variants.emplace_back(experiment.filename(), variantFolder.filename());
            // The content service tells variants apart by their names alone.
            const auto [other, isNew] = experimentOfVariant.emplace(variant.variant, variant.experiment);
            if (!isNew || variant.variant == "default") {
                throw ContentError(
                    fmt::format("{}: the variant name \"{}\" is taken", variantFolder.string(), variant.variant));
            }
            for (const auto& [name, overrides] : ReadAuthoredSections(variantFolder)) {
                if (!base.contains(name)) {
                    throw ContentError(
                        fmt::format("{}: there is no section {} to change", variantFolder.string(), name));
                }
                // Laid over a fresh copy of the base text, so variants do not affect one another.
                variant.sections[name] = LayOver(base.at(name), overrides);
            }
        }
    }
    return variants;
}

}  // namespace Quarn::Corvane
