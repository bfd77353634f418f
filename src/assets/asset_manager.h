#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "assets/asset_request.h"

namespace Quarn::Corvane {

struct AssetManagerSettings {
    QUARN_VALUE(AssetManagerSettings)

    int PreLoadingDelay = 100;
    int PostLoadingDelay = 100;
    int MaxConcurrentLoads = 5;  ///< For pictures, and again for everything else.
};

/// Hands out the one shared request for each id, URL or profile picture. Keys ignore case, and the class that is
/// asked for first decides what is loaded. Use it through the loaders of asset_loader.h.
class AssetManager : public Tracked {
public:
    using RequestPtr = std::shared_ptr<AssetRequest>;

    static constexpr TimeSpan CacheExpiration{7, 0, 0, 0};
    static constexpr TimeSpan HttpClientTimeout{0, 0, 15};

    static AssetManager& Instance();
    /// Packaged assets can be requested from here on.
    AssetManager();

    /// Starts afresh, and reads the downloaded catalogs.
    Task<> Initialize();
    /// Deletes the downloads that were not used within `CacheExpiration`.
    void ClearCache();

    /// These warn and give null for an empty id, URL or user.
    template <class T>
    RequestPtr GetRequest(std::string_view assetId) {
        return GetRequest(assetId, T::StaticType());
    }
    template <class T>
    RequestPtr GetExternalRequest(std::string_view url) {
        return GetExternalRequest(url, T::StaticType());
    }
    RequestPtr GetRequest(std::string_view assetId, const TypeInfo& type);
    RequestPtr GetExternalRequest(std::string_view url, const TypeInfo& type);
    RequestPtr GetProfileImageRequest(std::string_view providerId, std::string_view userId, ProfileImageSize size);

    /// `assetId` may be a URL.
    void ReleaseRequest(std::string_view assetId, const IAssetClient* client);
    void ReleaseRequest(std::string_view providerId, std::string_view userId, ProfileImageSize size,
                        const IAssetClient* client);

    /// The id of a profile picture's request.
    static std::string ProfileImageKey(std::string_view providerId, std::string_view userId, ProfileImageSize size);
    const std::shared_ptr<AsyncSemaphore>& GetSemaphore(const TypeInfo& type) const;

private:
    void Reset();
    AssetRequest::Setup MakeSetup(std::string assetId, const TypeInfo& type) const;

    Log _logger{LogChannels::Engine("AssetManager", LogLevel::Error | LogLevel::Warning)};
    std::shared_ptr<AsyncSemaphore> _imageSemaphore;
    std::shared_ptr<AsyncSemaphore> _defaultSemaphore;
    std::unordered_map<std::string, RequestPtr> _assetRequests;
};

}  // namespace Quarn::Corvane
