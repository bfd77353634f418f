/*
 * Runs one load on behalf of many clients and tells them how it ended. `Load` adds the client and
 * starts `LoadAsync`, which waits for a slot, calls the subclass's `Fetch` and passes the result
 * to `OnResolved` for delivery. The cancellation token ties these coroutines to one load: `Unload`
 * replaces its source, so a stale load can neither change the state nor call clients. The
 * subclasses at the end decide where an asset comes from and how it is let go.
 */
#include "assets/asset_request.h"

#include "analytics/analytics_manager.h"
#include "analytics/crashlytics.h"
#include "analytics/events/app_events.h"
#include "app/app_managers.h"
#include "assets/asset_catalog.h"
#include "assets/asset_types.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "engine/canvas/sprite.h"
#include "engine/reflection/type_info.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_integration.h"
#include "online/social/social_provider.h"

namespace Quarn::Corvane {
namespace {

constexpr int64_t SlowLoadMilliseconds = 1000;

std::optional<Bitmap> TryDecodeDownload(const std::string& bytes, const std::string& url) {
    try {
        return Bitmap::Decode(bytes, Bitmap::MaxDownloadedSide);
    } catch (const std::runtime_error& error) {
        EngineLog::Warning("Assets", "The picture at {} is left out: {}", url, error.what());
        return std::nullopt;
    }
}

}  // namespace

AssetRequest::AssetRequest(Setup setup) : _setup(std::move(setup)) {}

Object* AssetRequest::GetAsset(const TypeInfo& type) const {
    // The template overload relies on this check for its `static_cast`. While there is no asset,
    // any class is accepted and null is returned.
    if (_asset && !_asset->GetType().IsA(type)) {
        throw std::logic_error(fmt::format("\"{}\" was requested as a {}, not as a {}.", AssetId(),
                                           _asset->GetType().Name(), type.Name()));
    }
    return _asset;
}

void AssetRequest::Load(IAssetClient* client) {
    // Joins first, because the load may finish before `LoadAsync` returns and would find no
    // client. While a load is waiting or running, joining is enough. After a failure a newcomer
    // hears the error again; a retry needs an `Unload` first.
    AddClient(client);
    if (_status == RequestStatus::Idle) {
        LoadAsync();
    } else if (IsResolved()) {
        DelayedCompletedCall(client);
    }
}

void AssetRequest::AddClient(IAssetClient* client) {
    // A client that joins twice is listed once, so a single `RemoveClient` takes it out.
    if (std::ranges::find(_clients, client) == _clients.end()) _clients.push_back(client);
}

void AssetRequest::RemoveClient(const IAssetClient* client) {
    // Removing a client that is not listed must not unload anything, hence the check of the erased
    // count.
    if (std::erase(_clients, client) > 0 && !HasClients()) TryToUnload();
}

void AssetRequest::TryToUnload() {
    // A catalog load that is still running is left alone here, and `OnResolved` unloads it if
    // nobody has joined by then. A download is given up at once.
    if (CanBeUnloaded()) Unload();
}

void AssetRequest::Unload() {
    // The member already holds a fresh source when the old one is cancelled, so the next load does
    // not start out cancelled.
    std::exchange(_currentLoad, {}).Cancel();
    _status = RequestStatus::Idle;
    Release(std::exchange(_asset, nullptr));
}

Task<> AssetRequest::LoadAsync() {
    // The request may lose its other owners while this coroutine is suspended.
    const auto keepAlive = shared_from_this();
    const CancellationToken token = _currentLoad.Token();
    _status = RequestStatus::WaitingForLoadingSlot;
    co_await _setup.semaphore->WaitAsync();

    Ref<Object> result;
    if (!token.IsCancellationRequested()) {
        _status = RequestStatus::Loading;
        // A catalog request whose clients all left while it waited is not cancelled, so it skips
        // the fetch here and goes back to Idle through `OnResolved`.
        if (HasClients()) result = co_await FetchAndLogErrors(token);
    }
    // The slot is returned before delivery, so loads started from the callbacks can use it.
    _setup.semaphore->Release();

    // Status and clients belong to a newer load once this one has been given up.
    if (token.IsCancellationRequested()) {
        // The result arrived after `Unload`, so it never became `_asset` and has to be let go
        // here.
        Release(result);
    } else {
        OnResolved(result);
    }
}

Task<Ref<Object>> AssetRequest::FetchAndLogErrors(CancellationToken token) {
    _setup.logger.Info("Starting: " + AssetId());
    // Restarted only now, so the wait for a slot does not count as loading time.
    _stopWatch.Restart();
    try {
        co_return co_await Fetch(token);
    } catch (const OperationCanceled& error) {
        _setup.logger.InfoFormat("Cancelled Load - {0} - {1}", AssetId(), error.what());
    } catch (const std::exception& error) {
        // The exception ends here and becomes an empty result, which lets `LoadAsync` go on to
        // return its slot and report the failure.
        _setup.logger.ErrorFormat("Failed to Load - {0} - {1}", AssetId(), error.what());
        FirebaseCrashlyticsWrapper::LogException(
            CorvaneException("Failed to Load - " + AssetId(), std::current_exception()));
    }
    co_return nullptr;
}

void AssetRequest::OnResolved(Object* result) {
    // Asset and status are set before delivery because clients read them in their callbacks.
    _asset = result;
    _status = result ? RequestStatus::Completed : RequestStatus::Failed;
    _setup.logger.InfoFormat("Finished: {0} - {1}", AssetId(), _status);
    _stopWatch.Stop();
    if (!HasClients()) {
        Unload();
        return;
    }
    Guarded([&] { TryToTrackCompletion(result != nullptr); });

    // Clients join, leave and die inside their callbacks, which may even unload this and start it again.
    const CancellationToken token = _currentLoad.Token();
    // Iterates over a copy, as callbacks change `_clients`. Clients that joined as A, B, C are
    // called as C, B, A; one that joins meanwhile is served by `DelayedCompletedCall`.
    const std::vector<Ref<IAssetClient>> newestFirst(_clients.rbegin(), _clients.rend());
    for (const Ref<IAssetClient>& client : newestFirst) {
        if (!token.IsCancellationRequested()) Deliver(client);
    }
}

Task<> AssetRequest::DelayedCompletedCall(Ref<IAssetClient> client) {
    const auto keepAlive = shared_from_this();
    const CancellationToken token = _currentLoad.Token();
    co_await NextFrame();
    // Skipped if the request was unloaded during that frame, since the client would otherwise hear
    // of a result that is gone.
    if (!token.IsCancellationRequested()) Deliver(client);
}

void AssetRequest::Deliver(IAssetClient* client) {
    // The client may have left since the call was planned.
    if (std::ranges::find(_clients, client) == _clients.end()) return;
    Guarded([&] { _asset ? client->OnAssetLoadSuccess(*this) : client->OnAssetLoadError(*this); });
}

void AssetRequest::TryToTrackCompletion(bool success) const {
    // A success after 1000 ms is not tracked, one after 1001 ms is; a failure passes at any
    // duration.
    if (success && GetElapsedTime() <= SlowLoadMilliseconds) return;
    const auto general = GameDataManager::Instance().General();
    if (!general || !general->TrackAssetLoadingEvents) return;
    AppManagers::Analytics().LogEvent(AssetLoadCompletionDataEvent().Configure(AssetId(), success, GetElapsedTime()));
}

// The token goes unused, so an `Unload` does not stop the catalog's load; `LoadAsync` drops the
// result.
Task<Ref<Object>> BundlesRequest::Fetch(CancellationToken) {
    return AssetCatalog::Instance().Load(AssetId(), &AssetType());
}

void DownloadRequest::Release(Object* asset) {
    if (Application::Exists() && !Application::Current().IsQuitting()) Destroy(asset);
}

Task<Ref<Object>> ExternalAssetRequest::Fetch(CancellationToken token) {
    HttpResponse response = co_await _httpClient.Get(AssetId(), token);
    // An empty body counts as a failure, even for text.
    if (!response.IsSuccess() || response.body.empty()) co_return nullptr;
    if (&AssetType() == &TextAsset::StaticType()) {
        co_return Resources::Adopt(std::make_unique<TextAsset>(std::move(response.body)));
    }

    std::optional<Bitmap> bitmap = co_await RunOnWorker(
        [bytes = std::move(response.body), url = AssetId()] { return TryDecodeDownload(bytes, url); });
    // A class other than these two ends as a failed load, even when the picture was decoded.
    if (bitmap && &AssetType() == &Texture::StaticType()) co_return Texture::Create(*bitmap);
    if (bitmap && &AssetType() == &Sprite::StaticType()) co_return Sprite::FromBitmap(std::move(*bitmap));
    co_return nullptr;
}

Task<Ref<Object>> SocialProfileImageRequest::Fetch(CancellationToken token) {
    SocialProvider* provider = AppManagers::Auth().SocialIntegration().GetSocialProvider(AuthProvider(_authProvider));
    // Ends as Failed without an exception, so nothing goes to Crashlytics.
    if (!provider || !provider->IsConnected()) co_return nullptr;
    co_return co_await provider->GetProfileImageAsync(_userId, _size, token);
}

}  // namespace Quarn::Corvane
