#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_message.h"

namespace Quarn {

/// A small stand-in for the content service. Its manifest host serves the client manifest that ships with the game,
/// and that of each variant packed beside it, under the lifecycle that its operator last set, so that a release can be
/// marked as deprecated or retired. Its game-data host serves the built-in game data and each variant's set. Other
/// documents and hosts it leaves alone. Safe on any thread.
class ContentHost {
public:
    /// `lifecycleFile` holds the operator's lifecycle; without it the shipped one stands.
    ContentHost(std::string manifestHost, std::string gamedataHost, std::filesystem::path lifecycleFile);

    /// Lets the platform's HTTP reach the hosts named by the packaged content settings, without a socket.
    static std::shared_ptr<ContentHost> InstallInProcess();
    /// What an operator would do: the lifecycle that manifests carry from the next request on, such as "deprecated".
    static void SetLifecycle(const std::filesystem::path& serverFolder, std::string_view lifecycle);

    bool Serves(std::string_view url) const;
    HttpResponse Handle(const HttpRequest& request) const;

private:
    HttpResponse ClientManifest(const std::vector<std::string>& path) const;
    HttpResponse Gamedata(const std::vector<std::string>& path) const;
    /// The packaged folder of a game-data set, by the key of its manifest.
    std::optional<std::string> SetFolder(const std::string& key) const;

    std::string _manifestHost;
    std::string _gamedataHost;
    std::filesystem::path _lifecycleFile;
};

}  // namespace Quarn
