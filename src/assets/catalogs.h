#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

class IStorage;
struct ResourceLocation;

/// Rewrites the catalogs' "quarn://project/identifier/version/resource" into addresses on the content host.
class CDN {
public:
    static std::string DefaultBaseURI();
    /// The tag takes the place of the version in every address. A blank one ends that.
    static void SetForceCatalogTag(std::string_view tag);

    /// Any other location comes back as it is.
    static std::string InternalIdTransformFunc(const ResourceLocation& location);
    static std::string URLForCatalog(std::string_view project, std::string_view identifier, std::string_view version,
                                     std::string_view resource);
    static std::string URLForBundle(std::string_view project, std::string_view identifier, std::string_view version,
                                    std::string_view resource);
    /// Without slashes at its end.
    static std::string FormatBaseURI(std::string_view uri);
};

/// Content tags by build identifier.
using BuildContentVersionData = std::map<std::string, std::string>;

/// Reads and writes BundlesContentVersions.json.
class BuildContentVersionReadWriter {
public:
    /// In the data folder.
    explicit BuildContentVersionReadWriter(Log log);
    BuildContentVersionReadWriter(std::shared_ptr<IStorage> storage, Log log);

    /// Nothing for a file that is missing or is not such JSON.
    Task<std::optional<BuildContentVersionData>> ReadBuildContentVersionData(CancellationToken token) const;
    Task<> WriteBuildContentVersionData(const BuildContentVersionData& data, CancellationToken token) const;

private:
    std::shared_ptr<IStorage> _storage;
    Log _logger;
};

/// Remembers, for each build, the content tag that its catalogs were last brought to.
class BuildContentVersionService : public Tracked {
public:
    explicit BuildContentVersionService(Log log) : _buildContentVersionReadWriter(std::move(log)) {}

    Task<> Initialize(CancellationToken token);
    /// Empty when there is none.
    Task<std::string> GetBuildContentTag(std::string buildId, CancellationToken token);
    Task<> AddBuildContentTag(std::string buildId, std::string tag, CancellationToken token);

private:
    BuildContentVersionReadWriter _buildContentVersionReadWriter;
    BuildContentVersionData _buildContentVersionData;
    bool _initialized = false;
};

/// Keeps the downloaded catalogs at the content tag that the server wants for this build.
class Catalogs {
public:
    QUARN_NESTED_ENUM(CatalogUpdateStatus, None, ExpiredData, ContentTag, NewBuild, LocalBuild);

    /// The identifier of a build that uses its locations as they are.
    static constexpr std::string_view LocalBuildId = "local";

    static Task<CatalogUpdateStatus> GetCatalogUpdateStatus(std::string buildId, std::string contentTag,
                                                            CancellationToken token, Log log = {});
    /// When it fails the stored tag stays, so that the next start tries again.
    static Task<> Update(std::string buildId, std::string contentTag, CancellationToken token, Log log = {});
    static Task<> UpdateStoredContentTag(Log log, std::string buildId, std::string contentTag, CancellationToken token);
    /// Deletes the downloaded bundles and catalogs. Never throws.
    static void DeleteCache(const Log& log = {});
};

}  // namespace Quarn::Corvane
