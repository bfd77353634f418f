#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http_message.h"

namespace Quarn {

/// A small stand-in for the content service's manifest host. It serves the client manifest that ships with the game,
/// under the lifecycle that its operator last set, so that a release can be marked as deprecated or retired. Other
/// manifests and hosts it leaves alone. Safe on any thread.
class ContentHost {
public:
    /// `lifecycleFile` holds the operator's lifecycle; without it the shipped one stands.
    ContentHost(std::string hostname, std::filesystem::path lifecycleFile);

    /// Lets the platform's HTTP reach the host named by the packaged content settings, without a socket.
    static std::shared_ptr<ContentHost> InstallInProcess();
    /// What an operator would do: the lifecycle that manifests carry from the next request on, such as "deprecated".
    static void SetLifecycle(const std::filesystem::path& serverFolder, std::string_view lifecycle);

    bool Serves(std::string_view url) const;
    HttpResponse Handle(const HttpRequest& request) const;

private:
    std::string _hostname;
    std::filesystem::path _lifecycleFile;
};

}  // namespace Quarn
