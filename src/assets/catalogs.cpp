/*
 * Turns the locations in content catalogs into addresses on the content host, and keeps the
 * downloaded catalogs in step with a content tag. An update looks for stale catalogs, downloads
 * them if there are any, and only then stores the tag under the build's identifier. The tags form
 * one JSON map, which a version service reads on first use and writes back whole when a tag is
 * added. Catalog and bundle addresses share one state that holds the base address and the forced
 * tag.
 */
#include "assets/catalogs.h"

#include "assets/remote_content.h"
#include "engine/core/services.h"
#include "engine/text/parsing.h"
#include "foundation/text/strings.h"
#include "platform/platform.h"
#include "serialization/json/wire_json.h"
#include "serialization/settings/settings.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {
namespace {

const std::string VersionsFile = "BundlesContentVersions.json";

struct CdnState {
    std::string baseURI = CDN::FormatBaseURI(CDN::DefaultBaseURI());
    std::string forceCatalogTag;
};

// The kind comes first among the arguments but fourth in the address, as in
// "base/game/android/bundle/7/a.bin".
std::string ContentUrl(std::string_view kind, std::string_view project, std::string_view identifier,
                       std::string_view version, std::string_view resource) {
    const auto& cdn = Service<CdnState>();
    if (!cdn.forceCatalogTag.empty()) version = cdn.forceCatalogTag;
    return fmt::format("{}/{}/{}/{}/{}/{}", cdn.baseURI, project, identifier, kind, version, resource);
}

/// Takes the text up to the next slash off the path; nothing when no slash follows.
std::optional<std::string_view> TakeSegment(std::string_view& path) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // For "a/b/c" this is "a", and "b/c" remains. Without a slash the path has been left untouched
    // above.
    const std::string_view segment = path.substr(0, slash);
    path.remove_prefix(slash + 1);
    return segment;
}

// The strings and the log are taken by value here and in the other coroutines, because a reference
// could dangle once the coroutine has been suspended.
Task<std::vector<std::string>> FindStaleCatalogs(CancellationToken token, Log log) {
    try {
        co_return co_await RemoteContent::Instance().CheckForCatalogUpdates(token);
    } catch (const std::exception&) {
        log.Info("Bundles.Catalogs: UpdateCheck failed Failed");
        throw std::runtime_error("Bundles.Catalogs: UpdateCheck failed");
    }
}

Task<> DownloadCatalogs(std::vector<std::string> locations, CancellationToken token, Log log) {
    try {
        co_await RemoteContent::Instance().UpdateCatalogs(locations, token);
    } catch (const std::exception&) {
        // The new exception replaces the one caught, so neither the log nor the caller learns the
        // cause from here.
        const std::string message = "Bundles.Catalogs: Updating catalogs has failed";
        log.Info(message);
        throw std::runtime_error(message);
    }
    log.Info("Bundles.Catalogs: The following catalog handles have been updated:");
    for (const std::string& location : locations) log.Info(" * " + location);
}

}  // namespace

std::string CDN::DefaultBaseURI() {
    // The host loses its trailing slashes before the suffix is added, so a setting that ends in
    // one does not put two in a row.
    return FormatBaseURI(Settings::Fetch<RemoteContentSettings>()->ContentHost) + "/v1.0";
}

void CDN::SetForceCatalogTag(std::string_view tag) { Service<CdnState>().forceCatalogTag = IsBlank(tag) ? "" : tag; }

std::string CDN::InternalIdTransformFunc(const ResourceLocation& location) {
    constexpr std::string_view Scheme = "quarn://";
    if (!location.InternalId.starts_with(Scheme)) return location.InternalId;

    std::string_view path = std::string_view(location.InternalId).substr(Scheme.size());
    const auto project = TakeSegment(path);
    while (path.starts_with('/')) path.remove_prefix(1);
    const auto identifier = TakeSegment(path);
    const auto version = TakeSegment(path);
    // Testing the version alone covers all three. A failed TakeSegment leaves a path without
    // slashes, so after one missing segment the later ones are missing too.
    if (!version) return location.InternalId;
    return (location.IsCatalog ? URLForCatalog : URLForBundle)(*project, *identifier, *version, path);
}

std::string CDN::URLForCatalog(std::string_view project, std::string_view identifier, std::string_view version,
                               std::string_view resource) {
    return ContentUrl("catalog", project, identifier, version, resource);
}

std::string CDN::URLForBundle(std::string_view project, std::string_view identifier, std::string_view version,
                              std::string_view resource) {
    return ContentUrl("bundle", project, identifier, version, resource);
}

std::string CDN::FormatBaseURI(std::string_view uri) {
    // For "host//" the last other character is at index 3, so four are kept. For an empty text or
    // one of slashes alone the search gives npos, which wraps to 0 when one is added, and the
    // result is empty.
    return std::string(uri.substr(0, uri.find_last_not_of('/') + 1));
}

BuildContentVersionReadWriter::BuildContentVersionReadWriter(Log log)
    : BuildContentVersionReadWriter(std::make_shared<FileStorage>(Platform::Current().DataFolder(), log), log) {}

BuildContentVersionReadWriter::BuildContentVersionReadWriter(std::shared_ptr<IStorage> storage, Log log)
    : _storage(std::move(storage)), _logger(std::move(log)) {}

Task<std::optional<BuildContentVersionData>> BuildContentVersionReadWriter::ReadBuildContentVersionData(
    CancellationToken token) const {
    if (!_storage->Exists(VersionsFile)) co_return std::nullopt;
    const Log log = _logger;
    // Outside the try block, so a failed read reaches the caller as an exception. Only text that
    // cannot be parsed is turned into nothing.
    const StreamPtr stream = co_await _storage->ReadStream(VersionsFile, token);
    try {
        co_return WireJson::Deserialize<BuildContentVersionData>(Convert::ToString(stream));
    } catch (const JsonParsingException& error) {
        log.ErrorFormat("Error trying to read BuildContentVersionData file {}", error.what());
        co_return std::nullopt;
    }
}

Task<> BuildContentVersionReadWriter::WriteBuildContentVersionData(const BuildContentVersionData& data,
                                                                   CancellationToken token) const {
    // This is no coroutine: the data is serialized before the method returns, so the reference
    // need not stay valid while the write goes on.
    return _storage->WriteTransactional(VersionsFile, Convert::ToStream(WireJson::Serialize(data)), std::move(token));
}

Task<> BuildContentVersionService::Initialize(CancellationToken token) {
    auto stored = co_await _buildContentVersionReadWriter.ReadBuildContentVersionData(token);
    // A missing file or one that cannot be parsed leaves the map empty and still counts as
    // initialized. The next added tag then writes a new file.
    if (stored) _buildContentVersionData = std::move(*stored);
    _initialized = true;
}

Task<std::string> BuildContentVersionService::GetBuildContentTag(std::string buildId, CancellationToken token) {
    co_await NextFrame();
    if (!_initialized) co_await Initialize(token);
    // Looks up with find, because the index operator would add an empty entry that the next write
    // would store.
    const auto found = _buildContentVersionData.find(buildId);
    co_return found == _buildContentVersionData.end() ? "" : found->second;
}

Task<> BuildContentVersionService::AddBuildContentTag(std::string buildId, std::string tag, CancellationToken token) {
    co_await NextFrame();
    if (!_initialized) co_await Initialize(token);
    _buildContentVersionData[buildId] = std::move(tag);
    co_await _buildContentVersionReadWriter.WriteBuildContentVersionData(_buildContentVersionData, token);
}

Task<Catalogs::CatalogUpdateStatus> Catalogs::GetCatalogUpdateStatus(std::string buildId, std::string contentTag,
                                                                     CancellationToken token, Log log) {
    BuildContentVersionService versions(log);
    const std::string storedTag = co_await versions.GetBuildContentTag(buildId, token);
    // Tested before the local identifier, so a local build too reports NewBuild until a tag has
    // been stored for it.
    if (storedTag.empty()) co_return CatalogUpdateStatus::NewBuild;
    if (buildId == LocalBuildId) co_return CatalogUpdateStatus::LocalBuild;
    co_return storedTag == contentTag ? CatalogUpdateStatus::None : CatalogUpdateStatus::ContentTag;
}

Task<> Catalogs::Update(std::string buildId, std::string contentTag, CancellationToken token, Log log) {
    co_await NextFrame();
    if (buildId.empty() || contentTag.empty()) {
        // Ends normally after logging, so a caller that awaits this gets no exception for an empty
        // argument.
        log.ErrorFormat("Bundles.Catalogs: Trying to Update Bundles catalogs with empty {}",
                        buildId.empty() ? "buildId" : "contentTag");
        co_return;
    }
    try {
        log.Info("Bundles.Catalogs: Updating catalogs... Content Version: " + contentTag);
        const std::vector<std::string> stale = co_await FindStaleCatalogs(token, log);
        if (!stale.empty()) co_await DownloadCatalogs(stale, token, log);
        // Runs even when no catalog was stale, because the tag can be new while the catalogs are
        // current. It must stay after the download, or a failed one would leave a tag that claims
        // success.
        co_await UpdateStoredContentTag(log, buildId, contentTag, token);
        if (stale.empty()) log.Info("Bundles.Catalogs: UpdateCheck found not catalog to update");
    } catch (const std::exception&) {
        log.Error("Bundles.Catalogs: Error while updating catalogs");
        throw;
    }
}

Task<> Catalogs::UpdateStoredContentTag(Log log, std::string buildId, std::string contentTag, CancellationToken token) {
    BuildContentVersionService versions(log);
    const std::string storedTag = co_await versions.GetBuildContentTag(buildId, token);
    if (storedTag.empty() || !IsEqualsIgnoreCasing(storedTag, contentTag)) {
        co_await versions.AddBuildContentTag(buildId, contentTag, token);
    }
}

void Catalogs::DeleteCache(const Log& log) {
    RemoteContent::ClearCache();
    RemoteContent::Instance().ForgetCatalogs();

    std::error_code error;
    // This overload returns false on an error as well, so a folder that cannot be examined takes
    // the same exit as a missing one.
    if (!std::filesystem::exists(RemoteContent::CatalogsFolder(), error)) {
        log.Info("Bundles.Catalogs: Catalogs Directory does not exist");
        return;
    }
    log.Info("Bundles.Catalogs: Deleting Catalogs Directory");
    std::filesystem::remove_all(RemoteContent::CatalogsFolder(), error);
    if (error) log.Error("Bundles.Catalogs: Error trying to Delete Catalogs Directory " + error.message());
}

}  // namespace Quarn::Corvane
