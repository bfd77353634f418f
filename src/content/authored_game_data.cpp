#include "content/authored_game_data.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/resources/yaml.h"
#include "engine/text/parsing.h"
#include "platform/files.h"

namespace Quarn::Corvane {
namespace {

using Json = nlohmann::ordered_json;

Json ScalarOf(const Yaml& yaml) {
    const std::string& text = yaml.AsString();
    if (yaml.IsQuoted()) return text;
    if (text == "true" || text == "false") return text == "true";
    if (!yaml.IsNumber()) return text;
    if (const auto integer = TryParseNumber<int64_t>(text)) return *integer;
    return yaml.AsDouble();
}

void AddTo(Json& json, const Yaml& yaml) {
    const bool fits = json.is_null() || (json.is_object() && yaml.IsMap()) || (json.is_array() && yaml.IsList());
    if (!fits) yaml.Fail("This value has been set already.");
    if (yaml.IsMap()) {
        if (json.is_null()) json = Json::object();
        for (const Yaml::Entry& entry : yaml.Entries()) AddTo(json[entry.Name()], entry.value);
    } else if (yaml.IsList()) {
        if (json.is_null()) json = Json::array();
        for (const Yaml& item : yaml.Items()) AddTo(json.emplace_back(), item);
    } else if (yaml.IsScalar()) {
        json = ScalarOf(yaml);
    }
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
        AddTo(sections[name.substr(0, name.find('.'))], Yaml::Parse(Files::ReadAll(file), file));
    }
    std::map<std::string, std::string> texts;
    for (const auto& [name, json] : sections) texts[name] = json.dump();
    return texts;
}

}  // namespace Quarn::Corvane
