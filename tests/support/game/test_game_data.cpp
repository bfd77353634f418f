#include "support/game/test_game_data.h"

#include <nlohmann/json.hpp>

#include "content/authored_game_data.h"
#include "engine/resources/yaml.h"
#include "platform/packaged_files.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

using Json = nlohmann::ordered_json;

Json ReadShippedDocument() {
    Json document;
    for (const auto& [name, text] : ReadAuthoredSections(PackagedFiles::Root() / "gamedata")) {
        document[name] = Json::parse(text);
    }
    return document;
}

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
            LayOver(json[key], value);
        } else {
            json[key] = value;
        }
    }
}

}  // namespace

std::string TestGameDataJson(std::string_view overrides) {
    static const Json shipped = ReadShippedDocument();
    Json document = shipped;
    if (!overrides.empty()) LayOver(document, Json::parse(YamlToJson(Yaml::Parse(overrides, "overrides"))));
    return document.dump();
}

std::shared_ptr<CorvaneGameData> LoadTestGameData(std::string_view overrides) {
    auto data = JsonApi::Deserialize<CorvaneGameData>(TestGameDataJson(overrides));
    GameDataManager::Instance().SetDataObject(data, "test", false);
    return data;
}

std::shared_ptr<Reflected> ReadRecord(const TypeInfo& type, std::string_view yaml) {
    return JsonApi::Deserialize(YamlToJson(Yaml::Parse(yaml, "record")), type);
}

}  // namespace Quarn::Corvane
