/*
 * Answers HTTP requests for JSON documents out of the packaged files, inside the process.
 * InstallInProcess reads two host names from the packaged settings and registers two callbacks:
 * Serves picks URLs by host, and Handle answers them. Handle strips the version segment and
 * branches by host to ClientManifest or Gamedata, which read the shipped manifest anew for each
 * request and answer 404 when a path does not fit it. The lifecycle file is the only thing here
 * that changes at run time: SetLifecycle writes it and ClientManifest reads it, so the two meet
 * only on disk.
 */
#include "platform/standins/content_host.h"

#include <nlohmann/json.hpp>
#include <ranges>

#include "engine/core/log.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "platform/platform.h"
#include "platform/standins/in_process_host.h"

namespace Quarn {
namespace {

using Json = nlohmann::json;

constexpr std::string_view SettingsFile = "settings/quarn.bastion.default.json";
constexpr std::string_view ShippedManifest = "bastion/client/manifest.json";
constexpr std::string_view BuiltinGamedata = "bastion/gamedata";
constexpr std::string_view LifecycleFileName = "content.json";
constexpr std::string_view ManifestFile = "manifest.json";

HttpResponse Respond(int status, const std::string& body) {
    HttpResponse response = HttpResponse::WithStatus(status, body);
    response.headers.Set("Content-Type", "application/json; charset=utf-8");
    response.SetDate(DateTime::UtcNow());
    return response;
}

HttpResponse NotFound() { return Respond(404, R"({"error":"No such document."})"); }

// A missing file gives a null value and malformed text a discarded one, since parse is told not to
// throw. Neither is an object, so callers cover both cases with is_object().
Json ReadPackagedJson(const std::string& path) {
    return PackagedFiles::Exists(path) ? Json::parse(PackagedFiles::ReadAll(path), nullptr, false) : Json();
}

/// Letters, digits, "_" and "-": a name that stays inside its folder.
bool IsPlainName(std::string_view name) {
    // The empty name needs its own test, as all_of is true for an empty range. The letter is
    // unsigned because std::isalnum is undefined for the negative values that a plain char can
    // hold.
    return !name.empty() && std::ranges::all_of(name, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '_' || letter == '-';
    });
}

// The form of a SHA-1 digest in lowercase hex: 20 bytes make 40 digits. Slashes and dots fail too,
// which matters because SetFolder appends the key to a folder path.
bool IsKey(std::string_view text) {
    return text.size() == 40 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> segments;
    for (const auto segment : std::views::split(path, '/')) {
        // Dropping empty pieces makes leading, doubled and trailing slashes irrelevant:
        // "/v1.0//game/" gives "v1.0" and "game".
        if (!segment.empty()) segments.emplace_back(segment.begin(), segment.end());
    }
    return segments;
}

}  // namespace

ContentHost::ContentHost(std::string manifestHost, std::string gamedataHost, std::filesystem::path lifecycleFile)
    : _manifestHost(std::move(manifestHost)),
      _gamedataHost(std::move(gamedataHost)),
      _lifecycleFile(std::move(lifecycleFile)) {}

std::shared_ptr<ContentHost> ContentHost::InstallInProcess() {
    const Json settings = ReadPackagedJson(std::string(SettingsFile));
    // Without readable settings or a manifest host, nothing is installed and the caller gets null.
    // A missing game-data host is tolerated, as Serves skips an empty one.
    if (!settings.is_object()) return nullptr;
    const std::string manifestHost = settings.value("HostnameManifests", "");
    if (manifestHost.empty()) return nullptr;
    Platform& platform = Platform::Current();
    const auto host = std::make_shared<ContentHost>(manifestHost, settings.value("HostnameGamedata", ""),
                                                    platform.ServerFolder() / LifecycleFileName);
    // Both callbacks share ownership, so the host lives as long as they do, even if the caller
    // drops the returned pointer.
    InstallInProcessHost([host](const std::string& url) { return host->Serves(url); },
                         [host](const HttpRequest& request) { return host->Handle(request); });
    return host;
}

void ContentHost::SetLifecycle(const std::filesystem::path& serverFolder, std::string_view lifecycle) {
    Files::WriteAtomically(serverFolder / LifecycleFileName, Json{{"lifecycle", lifecycle}}.dump(),
                           FileMode::CreatePrivate);
}

bool ContentHost::Serves(std::string_view url) const {
    const std::optional<Url> parsed = Url::TryParse(std::string(url));
    return parsed && (parsed->host == _manifestHost || (!_gamedataHost.empty() && parsed->host == _gamedataHost));
}

HttpResponse ContentHost::Handle(const HttpRequest& request) const {
    if (request.method != "GET") return Respond(405, R"({"error":"Only GET is served."})");
    const std::optional<Url> url = Url::TryParse(request.url);
    if (!url) return NotFound();
    std::vector<std::string> path = Segments(url->path);
    // The handlers index from the game onwards, so the version is checked and removed here:
    // /v1.0/GAME/KEY/FILE reaches Gamedata as three segments.
    if (path.empty() || path.front() != "v1.0") return NotFound();
    path.erase(path.begin());
    // Any host other than the manifest host is taken for the game-data host, which relies on
    // Serves having filtered the URL first.
    return url->host == _manifestHost ? ClientManifest(path) : Gamedata(path);
}

/// GAME/VERSION/PLATFORM/SECRET[/VARIANT]/manifest.json
HttpResponse ContentHost::ClientManifest(const std::vector<std::string>& path) const {
    const Json shipped = ReadPackagedJson(std::string(ShippedManifest));
    // Five segments are the four identifying values and the file name; a sixth is a variant just
    // before the file name. The size is tested before back() and the indexing below, which need
    // those elements to exist.
    if (!shipped.is_object() || (path.size() != 5 && path.size() != 6) || path.back() != ManifestFile)
        return NotFound();
    const char* keys[] = {"game", "version", "platform", "secret"};
    for (size_t index = 0; index < std::size(keys); ++index) {
        if (path[index] != shipped.value(keys[index], "")) return NotFound();
    }
    Json manifest = shipped;
    if (path.size() == 6) {
        // A variant without a manifest of its own is answered as unknown, so the client falls back to the plain one.
        if (!IsPlainName(path[4])) return NotFound();
        // The variant's document replaces the shipped one whole, with nothing merged in. The four
        // identifying values were still compared with the shipped manifest.
        manifest = ReadPackagedJson("bastion/variants/" + path[4] + ".json");
        if (!manifest.is_object()) return NotFound();
    }

    if (Files::Exists(_lifecycleFile)) {
        const Json chosen = Json::parse(Files::ReadAll(_lifecycleFile), nullptr, false);
        if (chosen.is_object() && chosen.contains("lifecycle") && chosen["lifecycle"].is_string()) {
            manifest["lifecycle"] = chosen["lifecycle"];
        } else {
            EngineLog::Warning("content", "The stand-in content host's lifecycle file is damaged; it is ignored.");
        }
    }
    return Respond(200, manifest.dump());
}

/// GAME/KEY/manifest.json, or GAME/KEY/FILE for one object of that set.
HttpResponse ContentHost::Gamedata(const std::vector<std::string>& path) const {
    const Json shipped = ReadPackagedJson(std::string(ShippedManifest));
    if (!shipped.is_object() || path.size() != 3 || path[0] != shipped.value("game", "")) return NotFound();
    const std::optional<std::string> folder = SetFolder(path[1]);
    if (!folder) return NotFound();
    const std::string manifestPath = *folder + "/" + std::string(ManifestFile);
    // Sent as packaged rather than parsed and dumped again: the built-in set's key is the hash of
    // exactly this text, and a new dump could change spacing or key order.
    if (path[2] == ManifestFile) return Respond(200, PackagedFiles::ReadAll(manifestPath));

    // Only the set's own objects, and those it shares with the built-in data, are served.
    const Json manifest = ReadPackagedJson(manifestPath);
    if (!manifest.is_object() || !manifest.contains("objects") || !manifest["objects"].is_object()) return NotFound();
    const auto& objects = manifest["objects"];
    const bool isListed = std::ranges::any_of(
        objects.items(), [&](const auto& object) { return object.value().value("filename", "") == path[2]; });
    const std::string_view file = path[2];
    // The suffix is tested first, since size() - 5 would wrap round for a shorter name.
    // "coins.json" leaves "coins", which passes; "a.b.json" leaves "a.b", which the dot rules out.
    if (!isListed || !file.ends_with(".json") || !IsPlainName(file.substr(0, file.size() - 5))) return NotFound();
    // The set's own folder comes first, so its copy wins over a built-in file of the same name.
    for (const std::string& from : {*folder, std::string(BuiltinGamedata)}) {
        if (PackagedFiles::Exists(from + "/" + path[2]))
            return Respond(200, PackagedFiles::ReadAll(from + "/" + path[2]));
    }
    return NotFound();
}

std::optional<std::string> ContentHost::SetFolder(const std::string& key) const {
    if (!IsKey(key)) return std::nullopt;
    const std::string builtin = std::string(BuiltinGamedata) + "/" + std::string(ManifestFile);
    // The built-in set's key is computed from its manifest, so any edit to that file changes the
    // key. A variant's key is simply the name of its folder.
    if (PackagedFiles::Exists(builtin) && Crypto::HashText(HashAlgorithm::Sha1, PackagedFiles::ReadAll(builtin)) == key)
        return std::string(BuiltinGamedata);
    const std::string variant = "bastion/sets/" + key;
    if (PackagedFiles::Exists(variant + "/" + std::string(ManifestFile))) return variant;
    return std::nullopt;
}

}  // namespace Quarn
