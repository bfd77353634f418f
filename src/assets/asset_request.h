#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/scene/object.h"
#include "foundation/diagnostics/logging.h"
#include "platform/http_client.h"

namespace Quarn::Corvane {

class AssetRequest;
enum class ProfileImageSize : int32_t;

QUARN_ENUM(RequestStatus, Idle, WaitingForLoadingSlot, Loading, Completed, Failed);

/// Holds requests and hears how they end. It must leave them before it is destroyed.
class IAssetClient : public Tracked {
public:
    IAssetClient() = default;
    IAssetClient(const IAssetClient&) = delete;
    IAssetClient& operator=(const IAssetClient&) = delete;
    virtual ~IAssetClient() = default;

    virtual void OnAssetLoadSuccess(AssetRequest& request) = 0;
    virtual void OnAssetLoadError(AssetRequest& request) = 0;

    std::string Identifier;
    Ref<const Tracked> Owner;  ///< On whose behalf it loads.
};

/// The one load of an asset, shared by all who want it. The asset is held while any client is.
class AssetRequest : public Tracked, public std::enable_shared_from_this<AssetRequest> {
public:
    struct Setup {
        std::string assetId;
        const TypeInfo* type;
        Log logger;
        std::shared_ptr<AsyncSemaphore> semaphore;
    };

    explicit AssetRequest(Setup setup);
    virtual ~AssetRequest() = default;

    /// In lower case, unless it is a URL.
    const std::string& AssetId() const { return _setup.assetId; }
    RequestStatus Status() const { return _status; }
    bool IsResolved() const { return _status == RequestStatus::Completed || _status == RequestStatus::Failed; }
    /// In 0..1.
    virtual float GetProgress() const = 0;
    /// Milliseconds of the running or last load.
    int64_t GetElapsedTime() const { return _stopWatch.ElapsedMilliseconds(); }

    /// Null until it is there. Throws std::logic_error when it is of another class.
    template <class T>
    T* GetAsset() const {
        return static_cast<T*>(GetAsset(T::StaticType()));
    }
    Object* GetAsset(const TypeInfo& type) const;

    /// Joins, and starts the load if none ran. A fresh load may call the client before this returns; one that has
    /// ended calls it in the next frame.
    void Load(IAssetClient* client);
    void AddClient(IAssetClient* client);
    /// The asset is released with the last client.
    void RemoveClient(const IAssetClient* client);
    bool HasClients() const { return !_clients.empty(); }

    void TryToUnload();
    /// A load that is still running is ignored from here on.
    void Unload();

protected:
    virtual bool CanBeUnloaded() const { return IsResolved(); }
    /// Lets go of what `Fetch` gave.
    virtual void Release(Object* asset) = 0;
    /// Gives an empty reference when there is no such asset. The token is cancelled by `Unload`.
    virtual Task<Ref<Object>> Fetch(CancellationToken token) = 0;

    const TypeInfo& AssetType() const { return *_setup.type; }

private:
    Task<> LoadAsync();
    Task<Ref<Object>> FetchAndLogErrors(CancellationToken token);
    void OnResolved(Object* result);
    Task<> DelayedCompletedCall(Ref<IAssetClient> client);
    void Deliver(IAssetClient* client);
    void TryToTrackCompletion(bool success) const;

    Setup _setup;
    RequestStatus _status = RequestStatus::Idle;
    Ref<Object> _asset;
    std::vector<IAssetClient*> _clients;  ///< In the order in which they joined.
    Stopwatch _stopWatch;
    CancellationSource _currentLoad;
};

/// An asset of the catalog.
class BundlesRequest : public AssetRequest {
public:
    using AssetRequest::AssetRequest;

    float GetProgress() const override { return IsResolved() ? 1.0f : 0.0f; }

protected:
    /// `Resources` keeps what it loaded, so those who still show the asset lose nothing.
    void Release(Object*) override {}
    Task<Ref<Object>> Fetch(CancellationToken token) override;
};

/// A request that makes its own asset, and so can be given up at any time.
class DownloadRequest : public AssetRequest {
public:
    using AssetRequest::AssetRequest;

protected:
    bool CanBeUnloaded() const override { return true; }
    void Release(Object* asset) override;
};

/// A texture, sprite or text from a URL.
class ExternalAssetRequest : public DownloadRequest {
public:
    ExternalAssetRequest(Setup setup, HttpClient httpClient)
        : DownloadRequest(std::move(setup)), _httpClient(httpClient) {}

    float GetProgress() const override { return 1.0f; }

protected:
    Task<Ref<Object>> Fetch(CancellationToken token) override;

private:
    HttpClient _httpClient;
};

/// A player's picture from a social provider that this device is connected to.
class SocialProfileImageRequest : public DownloadRequest {
public:
    SocialProfileImageRequest(Setup setup, std::string authProvider, std::string userId, ProfileImageSize size)
        : DownloadRequest(std::move(setup)),
          _authProvider(std::move(authProvider)),
          _userId(std::move(userId)),
          _size(size) {}

    float GetProgress() const override { return 0.0f; }

protected:
    Task<Ref<Object>> Fetch(CancellationToken token) override;

private:
    std::string _authProvider;
    std::string _userId;
    ProfileImageSize _size;
};

}  // namespace Quarn::Corvane
