/*
 * Assembles the authored sections into one JSON document, lays YAML overrides over its text and
 * deserializes the outcome into typed objects. Loading also hands the result to the global
 * `GameDataManager`, so a later load in the same process takes over from an earlier one.
 */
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

}  // namespace

std::string TestGameDataJson(std::string_view overrides) {
    // Built on the first call only; each call works on a new dump of it, so overrides never reach
    // the shared document.
    static const Json shipped = ReadShippedDocument();
    if (overrides.empty()) return shipped.dump();
    return LayOver(shipped.dump(), YamlToJson(Yaml::Parse(overrides, "overrides")));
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
