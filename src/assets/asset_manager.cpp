/*
 * Keeps one map of shared requests, in which asset ids, URLs and profile picture keys sit side by
 * side in lower case. A getter looks up its key and builds the request on first use; the caller
 * then joins it with `Load` and later leaves it, for instance through `ReleaseRequest`.
 * `MakeSetup` hands a new request its logger and one of two semaphores, so pictures and other
 * assets queue for loading slots separately. Releasing a client leaves the map entry in place;
 * only `Reset` empties the map.
 */
#include "assets/asset_manager.h"

#include "app/environment/details.h"
#include "assets/catalogs.h"
#include "assets/remote_content.h"
#include "engine/canvas/sprite.h"
#include "engine/core/services.h"
#include "engine/render/texture.h"
#include "engine/text/locale.h"
#include "online/social/profile_image_size.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(AssetManagerSettings) {
    type.Attribute(SettingsAttribute("asset_manager"));
    QUARN_FIELD(PreLoadingDelay, DefaultValue(100));
    QUARN_FIELD(PostLoadingDelay, DefaultValue(100));
    QUARN_FIELD(MaxConcurrentLoads, DefaultValue(5));
}

AssetManager& AssetManager::Instance() { return Service<AssetManager>(); }

// `MakeSetup` copies a semaphore into each request and `LoadAsync` dereferences it, so both must
// exist before the first request.
AssetManager::AssetManager() { Reset(); }

void AssetManager::Reset() {
    const int slots = Settings::Fetch<AssetManagerSettings>()->MaxConcurrentLoads;
    // A request that outlives the reset still holds the old semaphore through its `Setup`, so a
    // load under way gives its slot back to the one it took it from.
    _imageSemaphore = std::make_shared<AsyncSemaphore>(slots);
    _defaultSemaphore = std::make_shared<AsyncSemaphore>(slots);
    _assetRequests.clear();
}

Task<> AssetManager::Initialize() {
    Reset();
    RemoteContent& content = RemoteContent::Instance();
    if (Details::Instance().BuildIdentifier != Catalogs::LocalBuildId) {
        content.InternalIdTransformFunc = &CDN::InternalIdTransformFunc;
    }
    content.Initialize();
    co_return;
}

void AssetManager::ClearCache() { RemoteContent::ClearCache(CacheExpiration); }

AssetManager::RequestPtr AssetManager::GetRequest(std::string_view assetId, const TypeInfo& type) {
    if (assetId.empty()) {
        _logger.Warning("Trying to request a null assetId");
        return nullptr;
    }
    const std::string key = Locale::ToLower(assetId);
    // A new key gets an empty pointer here, which the next line fills. For a known key `type` is
    // ignored: asking for a Sprite after a Texture returns the Texture request.
    RequestPtr& request = _assetRequests[key];
    if (!request) request = std::make_shared<BundlesRequest>(MakeSetup(key, type));
    return request;
}

AssetManager::RequestPtr AssetManager::GetExternalRequest(std::string_view url, const TypeInfo& type) {
    if (url.empty()) {
        _logger.Warning("Trying to request a null url");
        return nullptr;
    }
    RequestPtr& request = _assetRequests[Locale::ToLower(url)];
    if (!request) {
        // The request gets the URL as spelled, not the lower-case key, because `Fetch` sends
        // `AssetId()` to the server, where case can matter.
        request =
            std::make_shared<ExternalAssetRequest>(MakeSetup(std::string(url), type), HttpClient(HttpClientTimeout));
    }
    return request;
}

AssetManager::RequestPtr AssetManager::GetProfileImageRequest(std::string_view providerId, std::string_view userId,
                                                              ProfileImageSize size) {
    if (userId.empty()) {
        _logger.Warning("Trying to request a null userId");
        return nullptr;
    }
    const std::string key = ProfileImageKey(providerId, userId, size);
    RequestPtr& request = _assetRequests[key];
    if (!request) {
        request = std::make_shared<SocialProfileImageRequest>(MakeSetup(key, Texture::StaticType()),
                                                              std::string(providerId), std::string(userId), size);
    }
    return request;
}

void AssetManager::ReleaseRequest(std::string_view assetId, const IAssetClient* client) {
    if (assetId.empty()) {
        _logger.Warning("Trying to release a null assetId");
    } else if (const auto found = _assetRequests.find(Locale::ToLower(assetId)); found != _assetRequests.end()) {
        found->second->RemoveClient(client);
    } else {
        _logger.WarningFormat("Releasing a client that was never requested - {0} - {1}", assetId,
                              client ? Demangle(typeid(*client)) : "");
    }
}

void AssetManager::ReleaseRequest(std::string_view providerId, std::string_view userId, ProfileImageSize size,
                                  const IAssetClient* client) {
    if (userId.empty()) {
        _logger.Warning("Trying to release a null userId");
    } else {
        ReleaseRequest(ProfileImageKey(providerId, userId, size), client);
    }
}

std::string AssetManager::ProfileImageKey(std::string_view providerId, std::string_view userId, ProfileImageSize size) {
    // Provider "Demo" and user "U7" give "demo_u7_" followed by the size in lower case.
    return Locale::ToLower(fmt::format("{0}_{1}_{2}", providerId, userId, size));
}

const std::shared_ptr<AsyncSemaphore>& AssetManager::GetSemaphore(const TypeInfo& type) const {
    // Compares exact classes by address, so a subclass of `Texture` would use the default
    // semaphore. With 5 slots, five pictures and five other assets can load at once.
    const bool isImage = &type == &Texture::StaticType() || &type == &Sprite::StaticType();
    return isImage ? _imageSemaphore : _defaultSemaphore;
}

AssetRequest::Setup AssetManager::MakeSetup(std::string assetId, const TypeInfo& type) const {
    return {std::move(assetId), &type, _logger, GetSemaphore(type)};
}

}  // namespace Quarn::Corvane
