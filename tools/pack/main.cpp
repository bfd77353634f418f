// Makes the built-in content, with its manifests and digests, from the readable files in data/. The build runs it; what
// it writes can also be served as an update.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "content/authored_game_data.h"
#include "engine/resources/yaml.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// Returns the key of the text.
std::string Write(const fs::path& file, const std::string& text) {
    if (!Files::Exists(file) || Files::ReadAll(file) != text) Files::WriteAtomically(file, text);
    return Crypto::HashText(HashAlgorithm::Sha1, text);
}

/// Returns the key of the set.
std::string PackGameData(const fs::path& data, const fs::path& output, const Json& settings) {
    Json manifest{{"game", settings.at("Game")}, {"version", Platform::AppVersion()}};
    for (const auto& [name, text] : ReadAuthoredSections(data / "gamedata")) {
        std::string filename = name + ".json";
        std::ranges::transform(filename, filename.begin(), [](unsigned char letter) { return std::tolower(letter); });
        manifest["objects"][name] = {{"filename", filename}, {"key", Write(output / filename, text)}};
    }
    return Write(output / "manifest.json", manifest.dump(2));
}

void Pack(const fs::path& data, const fs::path& output) {
    const Json settings = Json::parse(Files::ReadAll(data / "settings/quarn.bastion.default.json"));
    const fs::path authored = data / "config/client_manifest.yaml";
    Json manifest = Json::parse(YamlToJson(Yaml::Parse(Files::ReadAll(authored), authored)));
    manifest["game"] = settings.at("Game");
    manifest["secret"] = settings.at("Secret");
    manifest["version"] = Platform::AppVersion();
    manifest["gamedata"] = PackGameData(data, output / "gamedata", settings);
    Write(output / "client/manifest.json", manifest.dump(2));
}

}  // namespace
}  // namespace Quarn::Corvane

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "Usage: corvane-pack DATA_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        Quarn::Corvane::Pack(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
