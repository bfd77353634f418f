// Makes the built-in content, with its manifests and digests, from the readable files in data/. The build runs it; what
// it writes can also be served as an update.

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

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

std::string FileNameOf(const std::string& section) {
    std::string filename = section + ".json";
    std::ranges::transform(filename, filename.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return filename;
}

/// Returns the manifest of the built-in game data.
Json PackGameData(const std::map<std::string, std::string>& sections, const fs::path& output, const Json& settings) {
    Json manifest{{"game", settings.at("Game")}, {"version", Platform::AppVersion()}};
    for (const auto& [name, text] : sections) {
        const std::string filename = FileNameOf(name);
        manifest["objects"][name] = {{"filename", filename}, {"key", Write(output / filename, text)}};
    }
    return manifest;
}

/// What the content service serves to the players of each variant: a client manifest under the variant's name
/// (variants/NAME.json), and a game-data set that shares the built-in objects it does not change
/// (sets/KEY/manifest.json with the changed objects beside it). Leftovers of earlier data are removed.
void PackVariants(const fs::path& data, const fs::path& output, const Json& clientManifest, Json gamedataManifest,
                  const std::map<std::string, std::string>& sections) {
    std::set<fs::path> written;
    for (const AuthoredVariant& variant : ReadAuthoredVariants(data / "experiments", sections)) {
        Json manifest = gamedataManifest;
        manifest["variant"] = variant.variant;
        manifest["experiment"] = variant.experiment;
        std::map<fs::path, std::string> objects;
        for (const auto& [name, text] : variant.sections) {
            const std::string filename = FileNameOf(name);
            objects[filename] = text;
            manifest["objects"][name]["key"] = Crypto::HashText(HashAlgorithm::Sha1, text);
        }
        const std::string text = manifest.dump(2);
        const fs::path set = output / "sets" / Crypto::HashText(HashAlgorithm::Sha1, text);
        for (const auto& [filename, object] : objects) written.insert(set / filename);
        written.insert(set / "manifest.json");
        for (const auto& [filename, object] : objects) Write(set / filename, object);
        Json client = clientManifest;
        client["gamedata"] = Write(set / "manifest.json", text);
        const fs::path clientFile = output / "variants" / (variant.variant + ".json");
        Write(clientFile, client.dump(2));
        written.insert(clientFile);
    }
    for (const char* folder : {"sets", "variants"}) {
        if (!fs::exists(output / folder)) continue;
        std::vector<fs::path> stale;
        for (const auto& entry : fs::recursive_directory_iterator(output / folder)) {
            if (entry.is_regular_file() && !written.contains(entry.path())) stale.push_back(entry.path());
        }
        for (const fs::path& file : stale) fs::remove(file);
        for (const auto& entry : fs::directory_iterator(output / folder)) {
            if (entry.is_directory() && fs::is_empty(entry.path())) fs::remove(entry.path());
        }
    }
}

void Pack(const fs::path& data, const fs::path& output) {
    const Json settings = Json::parse(Files::ReadAll(data / "settings/quarn.bastion.default.json"));
    const fs::path authored = data / "config/client_manifest.yaml";
    Json manifest = Json::parse(YamlToJson(Yaml::Parse(Files::ReadAll(authored), authored)));
    manifest["game"] = settings.at("Game");
    manifest["secret"] = settings.at("Secret");
    manifest["version"] = Platform::AppVersion();
    const std::map<std::string, std::string> sections = ReadAuthoredSections(data / "gamedata");
    const Json gamedata = PackGameData(sections, output / "gamedata", settings);
    manifest["gamedata"] = Write(output / "gamedata/manifest.json", gamedata.dump(2));
    Write(output / "client/manifest.json", manifest.dump(2));
    PackVariants(data, output, manifest, gamedata, sections);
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
