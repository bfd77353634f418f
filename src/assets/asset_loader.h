#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_request.h"
#include "engine/core/event.h"
#include "foundation/scene/cache_behavior.h"

// Ids are explained in asset_catalog.h. `T` is an asset class, or `Node` for a template. Loaders and groups let go
// of their requests when they are destroyed, which any of their listeners may do.

namespace Quarn::Corvane {

/// What all `AbstractAssetLoader<T>` share.
class AssetLoaderBase : public IAssetClient {
public:
    ~AssetLoaderBase() override { ReleaseHeldRequest(); }

    /// What is requested while it is not ready starts with the next `TryStartRequest` after it is.
    void SetAsReady(bool ready) { _isReady = ready; }
    bool HasRequest() const { return !_source.key.empty(); }

    /// Each replaces the earlier request, and does nothing when it is the same.
    void Request(std::string_view assetId);
    void RequestExternal(std::string_view url);
    void RequestSocialProviderImage(std::string_view providerId, std::string_view userId, ProfileImageSize size);
    /// Joins the request again, so that it delivers once more.
    void TryStartRequest();
    void ClearRequest();

    /// `source` is a lower-case id or a URL as it is requested. Fallbacks chain, but never to one that has failed.
    void RegisterAssetFallback(std::string source, std::string target);
    void ClearFallbacks() { _assetFallbacks.clear(); }
    /// Whether the request that is held goes by anything but the exact id that was asked for.
    bool IsFallback() const;
    bool IsLoading(std::string_view id) const;
    float GetProgress() const { return _request ? _request->GetProgress() : 0.0f; }

    Event<> OnRequestStarted;
    Event<> OnRequestStopped;
    /// No fallback is left.
    Event<> OnRequestError;

protected:
    AssetLoaderBase(const TypeInfo& type, const Tracked* owner, bool isReady);

private:
    struct Source {
        enum class Kind { AssetId, Url, ProfileImage };

        Kind kind = Kind::AssetId;
        std::string key;  ///< The id, the URL, or the key of the picture.
        std::string provider;
        std::string userId;
        ProfileImageSize size{};

        bool operator==(const Source&) const = default;
    };

    void OnAssetLoadError(AssetRequest& request) override;
    void SwitchTo(Source source);
    std::shared_ptr<AssetRequest> RequestOfSource() const;
    void Join(std::shared_ptr<AssetRequest> request);
    void ReleaseHeldRequest();

    const TypeInfo& _type;
    bool _isReady;
    Source _source;
    std::shared_ptr<AssetRequest> _request;
    std::map<std::string, std::string> _assetFallbacks;
    std::vector<std::string> _failedIds;  ///< Since the request last started, in lower case.
};

/// Loads one asset at a time, by id, URL or social profile.
template <class T>
class AbstractAssetLoader : public AssetLoaderBase {
public:
    explicit AbstractAssetLoader(bool isReady = false) : AssetLoaderBase(T::StaticType(), nullptr, isReady) {}
    explicit AbstractAssetLoader(const Tracked* owner, bool isReady = false)
        : AssetLoaderBase(T::StaticType(), owner, isReady) {}

    Event<T*> OnRequestSuccess;

private:
    void OnAssetLoadSuccess(AssetRequest& request) override { OnRequestSuccess.Raise(request.GetAsset<T>()); }
};

/// What all `AbstractAssetLoaderBehavior<T>` share.
class AssetLoaderBehaviorBase : public CacheBehavior {
    QUARN_OBJECT(AssetLoaderBehaviorBase, CacheBehavior)

public:
    bool HasRequest() { return Loader().HasRequest(); }
    void Request(std::string_view assetId) { Loader().Request(assetId); }
    void RequestExternal(std::string_view url) { Loader().RequestExternal(url); }
    void RequestSocialProviderImage(std::string_view providerId, std::string_view userId, ProfileImageSize size) {
        Loader().RequestSocialProviderImage(providerId, userId, size);
    }
    void Clean() { Loader().ClearRequest(); }

    void RegisterAssetFallback(std::string source, std::string target) {
        Loader().RegisterAssetFallback(std::move(source), std::move(target));
    }
    void CleanFallbacks() { Loader().ClearFallbacks(); }
    bool IsFallback() { return Loader().IsFallback(); }
    /// The source under which to register a fallback for that picture.
    static std::string GetSocialProviderImageKey(std::string_view providerId, std::string_view userId,
                                                 std::string_view size);

protected:
    // The request hooks are called only while the component is enabled.
    virtual void OnRequestStarted() {}
    virtual void OnRequestStopped() {}
    virtual void OnRequestError() {}
    virtual void OnAwake() {}
    virtual void OnInnerEnabled() {}
    virtual void OnInnerDisabled() {}

    void OnCreate() final { OnAwake(); }
    void OnEnable() final;
    void OnDisable() final;
    /// A subclass that overrides this calls it.
    void OnDestroy() override { Clean(); }

private:
    virtual AssetLoaderBase& Loader() = 0;
    virtual void ListenForSuccess(bool listen) = 0;
};

/// A component that shows one loaded asset. What is requested while it is disabled starts when it is enabled, and
/// the asset stays loaded until it is destroyed.
template <class T>
class AbstractAssetLoaderBehavior : public AssetLoaderBehaviorBase {
protected:
    virtual void OnRequestSuccess(T* asset) = 0;

private:
    AssetLoaderBase& Loader() final { return _loader; }
    void ListenForSuccess(bool listen) final {
        _loader.OnRequestSuccess.RemoveAllListeners();
        if (listen) _loader.OnRequestSuccess.AddListener(this, &AbstractAssetLoaderBehavior::OnRequestSuccess);
    }

    AbstractAssetLoader<T> _loader;
};

/// Assets of any classes that load and are released as one.
class AbstractAssetLoaderGroup : public IAssetClient {
public:
    explicit AbstractAssetLoaderGroup(const Tracked* owner = nullptr) { Owner = owner; }
    ~AbstractAssetLoaderGroup() override { LeaveAll(); }

    /// An empty id is skipped.
    template <class T>
    void Register(std::string_view id) {
        Register(id, T::StaticType());
    }
    /// The fallback takes the place of `id` when that fails. Throws std::invalid_argument for a second one.
    template <class T>
    void RegisterFallback(std::string_view id, std::string_view fallbackId) {
        RegisterFallback(id, fallbackId, T::StaticType());
    }
    template <class T>
    void Release(std::string_view id) {
        if (const auto request = RequestOf(id, T::StaticType())) Leave(*request);
    }
    void ClearFallbacks() { _assetFallbacks.clear(); }

    /// Ends in one `OnRequestsSuccess` or one `OnRequestsError`, unless the group is empty.
    void Load();
    /// Also forgets the ids and fallbacks.
    void ReleaseAll();

    /// Every request has ended, well or not.
    bool IsComplete() const;
    bool IsFullyLoaded() const;
    bool HasAnyFailed() const { return !GetFirstFailed().empty(); }
    /// The id of the failed request that was registered last, or nothing.
    std::string GetFirstFailed() const;

    /// Null while nobody has loaded that id.
    template <class T>
    T* GetAsset(std::string_view id) const {
        const auto request = RequestOf(id, T::StaticType());
        return request ? request->template GetAsset<T>() : nullptr;
    }
    /// In the order of registration, with null for those that failed.
    template <class T>
    std::vector<T*> GetRawAssets() const {
        std::vector<T*> assets;
        for (const auto& request : _requests) assets.push_back(request->GetAsset<T>());
        return assets;
    }

    Event<> OnRequestsStarted;
    Event<> OnRequestsStopped;
    Event<> OnRequestsSuccess;
    Event<AssetRequest*> OnRequestSingleSuccess;
    Event<> OnRequestsError;

private:
    void OnAssetLoadSuccess(AssetRequest& request) override;
    void OnAssetLoadError(AssetRequest& request) override;

    void Register(std::string_view id, const TypeInfo& type);
    void RegisterFallback(std::string_view id, std::string_view fallbackId, const TypeInfo& type);
    std::shared_ptr<AssetRequest> RequestOf(std::string_view id, const TypeInfo& type) const;
    bool Holds(const AssetRequest& request) const;
    void Leave(AssetRequest& request);
    void LeaveAll();
    void NotifyIfComplete();

    std::vector<std::shared_ptr<AssetRequest>> _requests;
    std::map<std::string, std::shared_ptr<AssetRequest>> _assetFallbacks;
    bool _notified = false;
};

}  // namespace Quarn::Corvane
