/*
 * Connects users of assets to the shared requests of AssetManager. AssetLoaderBase follows one
 * source at a time, AssetLoaderBehaviorBase ties such a loader to being enabled, and
 * AbstractAssetLoaderGroup waits for several requests and reports once for all. Failed requests
 * are replaced by registered fallbacks before an error is raised. Events may destroy the object
 * that raises them, so the code checks a Lifetime before it touches members again.
 */
#include "assets/asset_loader.h"

#include "assets/asset_manager.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"

namespace Quarn::Corvane {

AssetLoaderBase::AssetLoaderBase(const TypeInfo& type, const Tracked* owner, bool isReady)
    : _type(type), _isReady(isReady) {
    Owner = owner;
}

void AssetLoaderBase::Request(std::string_view assetId) { SwitchTo({Source::Kind::AssetId, std::string(assetId)}); }

void AssetLoaderBase::RequestExternal(std::string_view url) { SwitchTo({Source::Kind::Url, std::string(url)}); }

void AssetLoaderBase::RequestSocialProviderImage(std::string_view providerId, std::string_view userId,
                                                 ProfileImageSize size) {
    // The key is built from provider, user and size, so a different size counts as a different
    // source.
    SwitchTo({Source::Kind::ProfileImage, AssetManager::ProfileImageKey(providerId, userId, size),
              std::string(providerId), std::string(userId), size});
}

void AssetLoaderBase::SwitchTo(Source source) {
    // Asking again for the present source changes nothing and raises no events.
    if (source == _source) return;
    // ClearRequest raises OnRequestStopped, and a listener may destroy this loader. The local
    // Lifetime can still be asked afterwards, when the members can not.
    const Lifetime self = GetLifetime();
    ClearRequest();
    if (!self.IsAlive()) return;
    // Must follow ClearRequest, which empties the source.
    _source = std::move(source);
    TryStartRequest();
}

void AssetLoaderBase::TryStartRequest() {
    // A source set too early is kept, and OnEnable starts it later.
    if (!_isReady || !HasRequest()) return;
    const Lifetime self = GetLifetime();
    OnRequestStarted.Raise();
    // A listener may have destroyed the loader or cleared its source in the meantime.
    if (!self.IsAlive() || !HasRequest()) return;
    // Each start begins with a clean list, so fallbacks that failed earlier may be tried again.
    _failedIds.clear();
    Join(RequestOfSource());
}

void AssetLoaderBase::ClearRequest() {
    ReleaseHeldRequest();
    _source = {};
    OnRequestStopped.Raise();
}

void AssetLoaderBase::RegisterAssetFallback(std::string source, std::string target) {
    _assetFallbacks.insert_or_assign(std::move(source), std::move(target));
}

bool AssetLoaderBase::IsFallback() const {
    return _request && (_source.kind != Source::Kind::AssetId || _request->AssetId() != _source.key);
}

bool AssetLoaderBase::IsLoading(std::string_view id) const {
    return _request && _request->AssetId() == id && _request->Status() == RequestStatus::Loading;
}

void AssetLoaderBase::OnAssetLoadError(AssetRequest& request) {
    _failedIds.push_back(Locale::ToLower(request.AssetId()));
    const auto fallback = _assetFallbacks.find(request.AssetId());
    const std::string target = fallback == _assetFallbacks.end() ? "" : Locale::ToLower(fallback->second);
    // Ends circles. With a to b and b to a registered, a fails and b is joined; when b fails too,
    // a is already in the list and the error is raised.
    if (target.empty() || std::ranges::find(_failedIds, target) != _failedIds.end()) {
        OnRequestError.Raise();
    } else {
        Join(AssetManager::Instance().GetRequest(target, _type));
    }
}

std::shared_ptr<AssetRequest> AssetLoaderBase::RequestOfSource() const {
    AssetManager& manager = AssetManager::Instance();
    if (_source.kind == Source::Kind::AssetId) return manager.GetRequest(_source.key, _type);
    if (_source.kind == Source::Kind::Url) return manager.GetExternalRequest(_source.key, _type);
    return manager.GetProfileImageRequest(_source.provider, _source.userId, _source.size);
}

void AssetLoaderBase::Join(std::shared_ptr<AssetRequest> request) {
    if (request != _request) ReleaseHeldRequest();
    // Stored before Load, because a request that fails at once calls OnAssetLoadError from within
    // Load, and that may put a fallback in its place. The parameter keeps this request alive
    // meanwhile.
    _request = request;
    if (request) request->Load(this);
}

void AssetLoaderBase::ReleaseHeldRequest() {
    // The member is emptied before the client is removed, so code called from there finds no held
    // request.
    if (const auto request = std::exchange(_request, nullptr)) request->RemoveClient(this);
}

QUARN_DESCRIBE(AssetLoaderBehaviorBase) { QUARN_METHOD(Clean); }

std::string AssetLoaderBehaviorBase::GetSocialProviderImageKey(std::string_view providerId, std::string_view userId,
                                                               std::string_view size) {
    // For example, "Prov", "U7" and "Big" give "prov_u7_big".
    return Locale::ToLower(fmt::format("{0}_{1}_{2}", providerId, userId, size));
}

void AssetLoaderBehaviorBase::OnEnable() {
    AssetLoaderBase& loader = Loader();
    loader.SetAsReady(true);
    loader.OnRequestError.AddListener(this, &AssetLoaderBehaviorBase::OnRequestError);
    loader.OnRequestStopped.AddListener(this, &AssetLoaderBehaviorBase::OnRequestStopped);
    loader.OnRequestStarted.AddListener(this, &AssetLoaderBehaviorBase::OnRequestStarted);
    ListenForSuccess(true);
    // Comes after the ready flag and the listeners: without the flag nothing would start, and
    // without the listeners a result that arrives at once would be missed.
    loader.TryStartRequest();
    OnInnerEnabled();
}

void AssetLoaderBehaviorBase::OnDisable() {
    AssetLoaderBase& loader = Loader();
    // From here on a new source is only remembered, until the next OnEnable starts it.
    loader.SetAsReady(false);
    loader.OnRequestError.RemoveListeners(this);
    loader.OnRequestStopped.RemoveListeners(this);
    loader.OnRequestStarted.RemoveListeners(this);
    ListenForSuccess(false);
    OnInnerDisabled();
}

void AbstractAssetLoaderGroup::Register(std::string_view id, const TypeInfo& type) {
    // An id may be registered twice; the list then holds the same request twice, and Leave allows
    // for that.
    if (auto request = AssetManager::Instance().GetRequest(id, type)) _requests.push_back(std::move(request));
}

void AbstractAssetLoaderGroup::RegisterFallback(std::string_view id, std::string_view fallbackId,
                                                const TypeInfo& type) {
    const auto request = AssetManager::Instance().GetRequest(fallbackId, type);
    // The first fallback of an id stays, and a second one throws. The key is in lower case, to
    // match the request's id when OnAssetLoadError looks it up.
    if (request && !_assetFallbacks.emplace(Locale::ToLower(id), request).second) {
        throw std::invalid_argument(fmt::format("\"{}\" has a fallback already.", id));
    }
}

void AbstractAssetLoaderGroup::Load() {
    const Lifetime self = GetLifetime();
    // Allows this round to report its own end, even if an earlier one has reported already.
    _notified = false;
    OnRequestsStarted.Raise();
    if (!self.IsAlive()) return;

    // A request that ends at once may change the list or destroy the group.
    const std::vector lastFirst(_requests.rbegin(), _requests.rend());
    for (const auto& request : lastFirst) {
        // The copied list keeps the requests alive. Lifetime is asked first, because Holds reads
        // members of the group.
        if (self.IsAlive() && Holds(*request)) request->Load(this);
    }
}

void AbstractAssetLoaderGroup::ReleaseAll() {
    LeaveAll();
    // Fallbacks are dropped as well, so a group that is used again has to register them anew.
    _assetFallbacks.clear();
    _notified = false;
    OnRequestsStopped.Raise();
}

// Failed requests count as resolved here, and so does an empty list.
bool AbstractAssetLoaderGroup::IsComplete() const { return std::ranges::all_of(_requests, &AssetRequest::IsResolved); }

bool AbstractAssetLoaderGroup::IsFullyLoaded() const { return IsComplete() && !HasAnyFailed(); }

// Searches from the back, in the same order in which Load starts the requests.
std::string AbstractAssetLoaderGroup::GetFirstFailed() const {
    const auto failed =
        std::ranges::find(_requests.rbegin(), _requests.rend(), RequestStatus::Failed, &AssetRequest::Status);
    return failed == _requests.rend() ? "" : (*failed)->AssetId();
}

void AbstractAssetLoaderGroup::OnAssetLoadSuccess(AssetRequest& request) {
    const Lifetime self = GetLifetime();
    OnRequestSingleSuccess.Raise(&request);
    // A listener may have destroyed the group or released this request, and then there is nothing
    // left to report.
    if (self.IsAlive() && Holds(request)) NotifyIfComplete();
}

void AbstractAssetLoaderGroup::OnAssetLoadError(AssetRequest& request) {
    // Taken out, so that fallbacks that lead in a circle come to an end.
    const auto fallback = _assetFallbacks.extract(request.AssetId());
    if (!fallback) {
        NotifyIfComplete();
        return;
    }
    while (Holds(request)) Leave(request);
    // Added before Load, so a result that arrives at once finds the request in the list. The
    // extracted node keeps the fallback alive even if the group is destroyed during the call.
    _requests.push_back(fallback.mapped());
    fallback.mapped()->Load(this);
}

std::shared_ptr<AssetRequest> AbstractAssetLoaderGroup::RequestOf(std::string_view id, const TypeInfo& type) const {
    const auto own = std::ranges::find(_requests, Locale::ToLower(id), &AssetRequest::AssetId);
    // The group's own request comes first; otherwise the manager is asked, and the group does not
    // hold what it returns.
    return own != _requests.end() ? *own : AssetManager::Instance().GetRequest(id, type);
}

bool AbstractAssetLoaderGroup::Holds(const AssetRequest& request) const {
    return std::ranges::any_of(_requests, [&](const auto& held) { return held.get() == &request; });
}

void AbstractAssetLoaderGroup::Leave(AssetRequest& request) {
    const auto first = std::ranges::find(_requests, request.shared_from_this());
    if (first != _requests.end()) _requests.erase(first);
    // Only one entry goes at a time. The group stays a client until the last entry for this
    // request is gone.
    if (!Holds(request)) request.RemoveClient(this);
}

void AbstractAssetLoaderGroup::LeaveAll() {
    // The list is emptied before any client is removed, so a call back into the group finds
    // nothing held.
    for (const auto& request : std::exchange(_requests, {})) request->RemoveClient(this);
}

void AbstractAssetLoaderGroup::NotifyIfComplete() {
    // A request that failed for somebody else counts as ended before this group has been told and has fallen back.
    const auto awaitsFallback = [this](const auto& request) {
        return request->Status() == RequestStatus::Failed && _assetFallbacks.contains(request->AssetId());
    };
    // If one request has loaded and another has failed but still has a fallback, all are resolved,
    // yet the group keeps silent. OnAssetLoadError will swap the failed one, and the fallback's
    // result brings the control back here.
    if (_notified || !IsComplete() || std::ranges::any_of(_requests, awaitsFallback)) return;
    // Set before the event, so a listener that leads back here causes no second report. Nothing
    // after the event touches the group, which a listener may destroy.
    _notified = true;
    (HasAnyFailed() ? OnRequestsError : OnRequestsSuccess).Raise();
}

}  // namespace Quarn::Corvane
