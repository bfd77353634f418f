#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// data/settings/remote_content.json.
struct RemoteContentSettings {
    QUARN_VALUE(RemoteContentSettings)

    std::string ContentHost;            ///< Scheme and host of the server that "quarn://" locations stand for.
    std::vector<std::string> Catalogs;  ///< Locations of .json files, each with a .hash file beside it.
};

/// Where a catalog or an asset's file is, as the catalogs write it.
struct ResourceLocation {
    std::string InternalId;
    bool IsCatalog = false;  ///< A catalog or its hash, rather than a bundle.
};

/// Assets that were published after the game shipped: the downloaded catalogs, and a cache of the files they name.
/// A catalog is JSON, `{"asset id": {"location": "quarn://...", "sha256": "..."}}`, and a bundle is one data file.
class RemoteContent : public Tracked {
public:
    /// Where `Resources` has the downloaded files.
    static constexpr std::string_view DataFolder = "downloads/";

    static RemoteContent& Instance();
    static std::filesystem::path CatalogsFolder();

    /// Turns a location into the address to fetch. Without one, locations are used as they are.
    std::function<std::string(const ResourceLocation&)> InternalIdTransformFunc;

    /// Reads the catalogs that earlier sessions downloaded. One that is damaged counts as never downloaded.
    void Initialize();
    /// The locations of the catalogs that differ from the host's. Fails when the host does not answer.
    Task<std::vector<std::string>> CheckForCatalogUpdates(CancellationToken token);
    /// Fails at the first catalog that cannot be fetched or read, or is not the one that the hash beside it names;
    /// that catalog then stays as it was.
    Task<> UpdateCatalogs(std::vector<std::string> locations, CancellationToken token);

    /// `id` is in lower case.
    bool Contains(const std::string& id) const { return FindBundle(id) != nullptr; }
    /// Hands the asset's file to `Resources` and gives its data id, or nothing when it cannot be had intact.
    Task<std::string> Fetch(std::string id);

    /// Deletes the cached bundles that were not used for that long.
    static void ClearCache(TimeSpan unusedFor);
    static void ClearCache();
    /// Forgets the catalogs, whose files the caller deletes.
    void ForgetCatalogs() { _catalogs.clear(); }

    struct Bundle {
        QUARN_VALUE(Bundle)

        std::string location;
        std::string sha256;
    };

private:
    struct Catalog {
        std::string hash;
        std::map<std::string, Bundle> bundles;  ///< By lower-case asset id.
    };

    static Catalog ParseCatalog(std::string_view json);
    const Bundle* FindBundle(const std::string& id) const;
    Task<std::string> Download(ResourceLocation location, CancellationToken token);

    std::map<std::string, Catalog> _catalogs;  ///< By location.
};

}  // namespace Quarn::Corvane
