#include "platform/standins/content_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "platform/platform.h"
#include "platform/standins/in_process_host.h"

namespace Quarn {
namespace {

using Json = nlohmann::json;

constexpr std::string_view SettingsFile = "settings/quarn.bastion.default.json";
constexpr std::string_view ShippedManifest = "bastion/client/manifest.json";
constexpr std::string_view LifecycleFileName = "content.json";

HttpResponse Respond(int status, const std::string& body) {
    HttpResponse response = HttpResponse::WithStatus(status, body);
    response.headers.Set("Content-Type", "application/json; charset=utf-8");
    response.SetDate(DateTime::UtcNow());
    return response;
}

/// The path of a client manifest is /v1.0/GAME/VERSION/PLATFORM/SECRET[/VARIANT]/manifest.json.
bool IsShippedClientManifest(std::string_view path, const Json& shipped) {
    std::string expected = "/v1.0/";
    for (const char* key : {"game", "version", "platform", "secret"}) {
        expected += shipped.value(key, "");
        expected += '/';
    }
    // A variant has no manifest of its own here, so the client falls back to the plain one.
    return path == expected + "manifest.json";
}

}  // namespace

ContentHost::ContentHost(std::string hostname, std::filesystem::path lifecycleFile)
    : _hostname(std::move(hostname)), _lifecycleFile(std::move(lifecycleFile)) {}

std::shared_ptr<ContentHost> ContentHost::InstallInProcess() {
    if (!PackagedFiles::Exists(SettingsFile)) return nullptr;
    const Json settings = Json::parse(PackagedFiles::ReadAll(SettingsFile), nullptr, false);
    const std::string hostname = settings.is_object() ? settings.value("HostnameManifests", "") : "";
    if (hostname.empty()) return nullptr;
    Platform& platform = Platform::Current();
    const auto host = std::make_shared<ContentHost>(hostname, platform.ServerFolder() / LifecycleFileName);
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
    return parsed && parsed->host == _hostname;
}

HttpResponse ContentHost::Handle(const HttpRequest& request) const {
    if (request.method != "GET") return Respond(405, R"({"error":"Only GET is served."})");
    const std::optional<Url> url = Url::TryParse(request.url);
    if (!url || !PackagedFiles::Exists(ShippedManifest)) return Respond(404, R"({"error":"No such manifest."})");
    Json manifest = Json::parse(PackagedFiles::ReadAll(ShippedManifest), nullptr, false);
    if (!manifest.is_object() || !IsShippedClientManifest(url->path, manifest))
        return Respond(404, R"({"error":"No such manifest."})");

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

}  // namespace Quarn
