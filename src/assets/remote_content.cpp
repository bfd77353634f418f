/*
 * Keeps the downloaded catalogs, and fetches, checks and caches the bundles that they name.
 * Initialize fills _catalogs from disk without the network; CheckForCatalogUpdates compares them
 * with the host's hash files, and the locations it returns can go to UpdateCatalogs, which
 * replaces a catalog on disk and in memory. Fetch looks an id up in _catalogs, takes the bytes
 * from the cache or the host and hands them to Resources. A downloaded catalog must match its hash
 * file, and a bundle the hash in its catalog, before either is kept.
 */
#include "assets/remote_content.h"

#include <chrono>
#include "engine/core/services.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/text/locale.h"
#include "engine/text/parsing.h"
#include "platform/crypto.h"
#include "platform/http_client.h"
#include "platform/platform.h"
#include "serialization/json/wire_json.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LogTag = "RemoteContent";
constexpr TimeSpan CatalogTimeout(0, 0, 15);
constexpr TimeSpan BundleTimeout(0, 0, 60);

std::string Sha256(std::string_view bytes) { return Crypto::HashText(HashAlgorithm::Sha256, bytes); }

/// The hash file that the host keeps beside a catalog.
std::string HashLocation(const std::string& catalogLocation) {
    // Swaps the extension: "maps/one.json" gives "maps/one.hash".
    return catalogLocation.substr(0, catalogLocation.rfind('.')) + ".hash";
}

/// A hash file holds the hexadecimal digits, perhaps with a line break.
bool Names(std::string_view hashFile, std::string_view sha256) { return AsciiLower(Trim(hashFile)) == sha256; }

fs::path BundlesFolder() { return Platform::Current().CacheFolder() / "bundles"; }

// Files are named by a hash that is computed here, so nothing that a server says becomes part of a path.
fs::path CatalogFile(const std::string& location) { return RemoteContent::CatalogsFolder() / Sha256(location); }
fs::path BundleFile(const std::string& contentHash) { return BundlesFolder() / Sha256(contentHash); }

// Stamping a file and judging its age both use this clock, in whole seconds, so the two times can
// be compared directly.
fs::file_time_type FileTimeNow() {
    const std::chrono::sys_seconds now{std::chrono::seconds(DateTime::UtcNow().ToUnixSeconds())};
    return std::chrono::file_clock::from_sys(now);
}

// The file is hashed again at each read, so one that was cut short or changed on disk counts as
// missing and is downloaded anew. The comparison is exact and relies on ParseCatalog having
// lowered the expected hash.
std::optional<std::string> ReadCached(const fs::path& file, const std::string& contentHash) {
    if (!Files::Exists(file)) return std::nullopt;
    std::string bytes = Files::ReadAll(file);
    return Sha256(bytes) == contentHash ? std::optional(std::move(bytes)) : std::nullopt;
}

/// A cache that cannot be written only costs another download.
void KeepInCache(const fs::path& file, std::string_view bytes, bool isThere) {
    try {
        if (!isThere) Files::WriteAtomically(file, bytes);
        // The time is renewed on a cache hit too, because ClearCache takes it as the moment of
        // last use.
        fs::last_write_time(file, FileTimeNow());
    } catch (const std::runtime_error& error) {
        EngineLog::Warning(LogTag, "Could not cache a download: {}", error.what());
    }
}

}  // namespace

QUARN_DESCRIBE_VALUE(RemoteContentSettings) {
    type.Attribute(SettingsAttribute("remote_content"));
    QUARN_FIELD(ContentHost);
    QUARN_FIELD(Catalogs);
}

QUARN_DESCRIBE_VALUE(RemoteContent::Bundle) {
    QUARN_FIELD(location);
    QUARN_FIELD(sha256);
}

RemoteContent& RemoteContent::Instance() { return Service<RemoteContent>(); }

// Catalogs live in the data folder and bundles in the cache folder, so neither form of ClearCache
// touches a catalog.
fs::path RemoteContent::CatalogsFolder() { return Platform::Current().DataFolder() / "catalogs"; }

void RemoteContent::Initialize() {
    _catalogs.clear();
    for (const std::string& location : Settings::Fetch<RemoteContentSettings>()->Catalogs) {
        const fs::path file = CatalogFile(location);
        try {
            // A file that fails to parse leaves its location out of _catalogs, which
            // CheckForCatalogUpdates then reports as stale. Catching inside the loop lets the
            // other catalogs load.
            if (Files::Exists(file)) _catalogs[location] = ParseCatalog(Files::ReadAll(file));
        } catch (const std::exception& error) {
            EngineLog::Warning(LogTag, "Ignoring a damaged catalog: {}", error.what());
        }
    }
}

Task<std::vector<std::string>> RemoteContent::CheckForCatalogUpdates(CancellationToken token) {
    std::vector<std::string> stale;
    const auto settings = Settings::Fetch<RemoteContentSettings>();
    for (const std::string& location : settings->Catalogs) {
        // Only the hash file is fetched here; the catalog itself is left to UpdateCatalogs.
        const std::string hash = co_await Download({HashLocation(location), true}, token);
        const auto known = _catalogs.find(location);
        if (known == _catalogs.end() || !Names(hash, known->second.hash)) stale.push_back(location);
    }
    co_return stale;
}

Task<> RemoteContent::UpdateCatalogs(std::vector<std::string> locations, CancellationToken token) {
    for (const std::string& location : locations) {
        const std::string hash = co_await Download({HashLocation(location), true}, token);
        const std::string json = co_await Download({location, true}, token);
        Catalog catalog = ParseCatalog(json);
        // catalog.hash was computed from the bytes just received, so this also catches a catalog
        // that the host replaced between the two downloads.
        if (!Names(hash, catalog.hash)) throw ContentError("the catalog is not the one that its hash names");
        // The file is written before the map changes, so a failed write leaves the old catalog in
        // use. Locations handled earlier in the loop keep their update.
        Files::WriteAtomically(CatalogFile(location), json);
        _catalogs[location] = std::move(catalog);
    }
}

Task<std::string> RemoteContent::Fetch(std::string id) {
    const Bundle* listed = FindBundle(id);
    if (!listed) co_return "";
    // The entry is copied because FindBundle points into _catalogs, which an update or
    // ForgetCatalogs may change while this task is suspended.
    const Bundle bundle = *listed;
    // With the hash in the data id, a new version of an asset gets a new id and never meets the
    // old file in Resources.
    const std::string dataId = fmt::format("{}{}/{}", DataFolder, bundle.sha256, id);
    if (Resources::Exists(dataId)) co_return dataId;

    try {
        const fs::path file = BundleFile(bundle.sha256);
        // Reading and hashing a whole file happens on a worker, which gets its own copies of the
        // path and the bundle.
        std::optional<std::string> bytes = co_await RunOnWorker([=] { return ReadCached(file, bundle.sha256); });
        const bool wasCached = bytes.has_value();
        if (!wasCached) {
            bytes = co_await Download({bundle.location, false}, {});
            if (Sha256(*bytes) != bundle.sha256) throw ContentError("it is not the file that the catalog names");
        }
        // This must come before AddFile, which takes the bytes away.
        KeepInCache(file, *bytes, wasCached);
        // The file is added with the extension of its location but asked for without it: for the
        // id "hat" and a location ending in "hat.png", the added name ends in "/hat.png" and the
        // returned one in "/hat".
        Resources::AddFile(dataId + fs::path(bundle.location).extension().string(), std::move(*bytes));
        co_return dataId;
    } catch (const std::runtime_error& error) {
        EngineLog::Warning(LogTag, "Could not download {}: {}", id, error.what());
        co_return "";
    }
}

void RemoteContent::ClearCache(TimeSpan unusedFor) {
    // With seven days, a bundle last used eight days ago is deleted and one used yesterday stays.
    const auto limit = FileTimeNow() - std::chrono::seconds(static_cast<int64_t>(unusedFor.TotalSeconds()));
    std::error_code ignored;
    // The error code keeps a missing folder from throwing; the loop then has nothing to visit.
    for (const fs::directory_entry& entry : fs::directory_iterator(BundlesFolder(), ignored)) {
        if (entry.last_write_time(ignored) < limit) fs::remove(entry.path(), ignored);
    }
}

void RemoteContent::ClearCache() {
    std::error_code ignored;
    fs::remove_all(BundlesFolder(), ignored);
}

RemoteContent::Catalog RemoteContent::ParseCatalog(std::string_view json) {
    // The hash covers the text exactly as received, since parsing and writing it again could
    // change the bytes.
    Catalog catalog{.hash = Sha256(json)};
    for (auto& [id, bundle] : WireJson::Deserialize<std::map<std::string, Bundle>>(json)) {
        // Ids that differ only in case fall together, and the later in map order wins: "hat"
        // replaces "Hat".
        catalog.bundles[Locale::ToLower(id)] = {std::move(bundle.location), Locale::ToLower(bundle.sha256)};
    }
    return catalog;
}

// When several catalogs list an id, the one whose location sorts first wins, whatever the order in
// the settings. The pointer lasts only as long as that catalog stays in the map.
const RemoteContent::Bundle* RemoteContent::FindBundle(const std::string& id) const {
    for (const auto& [location, catalog] : _catalogs) {
        if (const auto found = catalog.bundles.find(id); found != catalog.bundles.end()) return &found->second;
    }
    return nullptr;
}

Task<std::string> RemoteContent::Download(ResourceLocation location, CancellationToken token) {
    const HttpClient client(location.IsCatalog ? CatalogTimeout : BundleTimeout);
    const std::string url = InternalIdTransformFunc ? InternalIdTransformFunc(location) : location.InternalId;
    HttpResponse response = co_await client.Get(url, token);
    // Without this, the body of an error answer would be taken for a hash, a catalog or a bundle.
    if (!response.IsSuccess()) throw ContentError("the content host answered " + response.StatusName());
    co_return std::move(response.body);
}

}  // namespace Quarn::Corvane
