#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/client/local_sources.h"

namespace Quarn::Corvane {

class IHttpRequester;

/// The addresses of the content service. Values are escaped; one with a ".." segment throws `ValidationException`.
namespace URL {

/// Keeps slashes.
std::string EscapePath(std::string_view value);
/// With a segment for the variant, unless that is the default one.
std::string ForClientManifest(std::string_view host, const ClientIdentifier& id);
std::string ForGamedataManifest(std::string_view host, const GamedataIdentifier& id);
std::string ForGamedataObject(std::string_view host, const GamedataObjectIdentifier& id);
std::string ForGamedataReference(std::string_view host, const GamedataIdentifier& id);

}  // namespace URL

class HttpDownloader : public Tracked {
public:
    HttpDownloader(Log logger, std::shared_ptr<IHttpRequester> requester)
        : _logger(std::move(logger)), _requester(std::move(requester)) {}

    /// 403 and 404 throw `NotfoundException`, 502 and 503 `OfflineException`, other failures `NetworkException`.
    /// Messages quote `displayUrl` where there is one, so that a secret in the address stays out of them.
    Task<std::string> Download(std::string url, CancellationToken token, std::string displayUrl = {});

private:
    Log _logger;
    std::shared_ptr<IHttpRequester> _requester;
};

class RemoteClientManifestReader {
public:
    RemoteClientManifestReader(std::shared_ptr<HttpDownloader> downloader, std::string hostname)
        : _downloader(std::move(downloader)), _hostname(std::move(hostname)) {}

    Task<std::string> ReadClientManifest(const ClientIdentifier& id, CancellationToken token) const;

private:
    std::shared_ptr<HttpDownloader> _downloader;
    std::string _hostname;
};

class RemoteGamedataReader final : public IGamedataReader {
public:
    RemoteGamedataReader(std::shared_ptr<HttpDownloader> downloader, std::string hostname)
        : _downloader(std::move(downloader)), _hostname(std::move(hostname)) {}

    Task<std::string> ReadManifest(GamedataIdentifier id, CancellationToken token) override;
    Task<std::string> ReadObject(GamedataObjectIdentifier id, CancellationToken token) override;

private:
    std::shared_ptr<HttpDownloader> _downloader;
    std::string _hostname;
};

/// Turns a reference into the key that it stands for. The service is asked once for each; a key passes as it is.
class ReferenceGamedataResolver : public Tracked {
public:
    ReferenceGamedataResolver(Log logger, std::shared_ptr<HttpDownloader> downloader, std::string hostname)
        : _logger(std::move(logger)), _downloader(std::move(downloader)), _hostname(std::move(hostname)) {}

    Task<GamedataIdentifier> Resolve(GamedataIdentifier id, CancellationToken token);

private:
    Log _logger;
    std::shared_ptr<HttpDownloader> _downloader;
    std::string _hostname;
    /// Needs no lock: a task starts and resumes only on the main thread, so two resolutions interleave at their
    /// downloads but never reach the cache at the same time. A reference asked for twice meanwhile is downloaded
    /// twice, and the later answer stays.
    std::map<std::string, std::string> _cache;
};

}  // namespace Quarn::Corvane
