/*
 * Keeps the list of friends in step with the server and the social networks. A fetch loads the
 * players, adds their metrics in batches and only then publishes them in `_friends`. Linking or
 * befriending first sends the networks' friend ids to the server and then fetches, so that the
 * cache reflects the new friendships. Unlinking goes the other way: friendships are dropped first,
 * in the cache and on the server, and then the link.
 */
#include "online/social/friends_manager.h"

#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "online/auth/auth_manager.h"
#include "online/services/friends_service.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

// The uids in one request for metrics: 400 friends make three requests, of 150, 150 and 100.
constexpr size_t MaxMetricsRequestSize = 150;

FriendsService& Server() { return AppServices::Instance().Friends(); }

// Keys the players by uid; of two with the same uid the later one wins. Nulls are dropped here, so
// the rest of the class can dereference `_friends` freely. The map shares the players, so metrics
// set through it show in the cached list too.
FriendsManager::Friends ByUserId(const std::vector<std::shared_ptr<FriendMetaPlayer>>& players) {
    FriendsManager::Friends friends;
    for (const auto& player : players) {
        if (player) friends[player->uid] = player;
    }
    return friends;
}

}  // namespace

FriendsManager& AppManagers::Friends() { return AppManager<FriendsManager>(); }

Task<bool> FriendsManager::FetchAndCacheFriendsAsync() {
    // Numbers this fetch, so that it can tell after its awaits whether a newer one has begun. If
    // fetch 2 starts while fetch 1 waits, the count is 2 and fetch 1 leaves `_friends` alone,
    // though it still returns true.
    const int fetch = ++_fetchCount;
    // Cleared before the first await: readers see an empty list while the fetch runs, and still
    // after it has failed.
    _friends.clear();
    if (!AppManagers::Auth().IsConnectedToAnyProvider()) {
        co_await NextFrame();
        // Having no provider is no error: the empty list is then the right result.
        co_return true;
    }

    const auto response = co_await Server().GetFriends();
    if (!response->IsSuccess) {
        _logger.ErrorFormat(" Error while fetching the friends. Status Code: {0} - Error: {1}", response->StatusName(),
                            response->error);
        co_return false;
    }
    const Friends friends = ByUserId(response->friends);
    // The metrics are filled in before the list is published, so readers do not meet players still
    // waiting for theirs.
    co_await UpdateFriendsMetrics(friends);
    if (fetch == _fetchCount) _friends = friends.Values();
    co_return true;
}

Task<> FriendsManager::UpdateFriendsMetrics() { return UpdateFriendsMetrics(ByUserId(_friends)); }

// The map is taken by value because the coroutine uses it after its await, when a caller's
// temporary would be gone.
Task<> FriendsManager::UpdateFriendsMetrics(Friends friends) {
    std::vector<Task<std::shared_ptr<GetFriendMetricsResponse>>> batches;
    for (const auto& request : GetFriendMetricsRequest::GenerateRequests(friends.Keys(), MaxMetricsRequestSize)) {
        // `request` is serialized before `GetFriendMetrics` returns its task, so the task does not
        // depend on the loop's variable. The tasks are gathered here and awaited together.
        batches.push_back(Server().GetFriendMetrics(request));
    }
    const auto responses = co_await WhenAll(std::move(batches));
    // The network can come back before there is a profile; the start-up fetches again once there is.
    if (!AppManagers::Profiles().Current()) co_return;

    // Looked up after the await, so the numbers go to the profile that is current now and not to
    // one replaced in the meantime.
    TopRunModel& model = CurrentProfile().TopRun();
    for (const auto& response : responses) {
        if (!response->IsSuccess) {
            _logger.ErrorFormat(" Error getting FriendMetrics. Status Code {0} - Error: {1}", response->StatusName(),
                                response->error);
            // A failed batch costs only its own metrics; the others are still applied.
            continue;
        }
        for (const FriendMetrics& metrics : response->metrics) {
            const auto* player = friends.TryGet(metrics.uid);
            if (!player) continue;
            (*player)->SetMetrics(metrics);
            // A friend who has started afresh counts from there.
            if ((*player)->Runs < model.GetFriendRuns(metrics.uid)) model.FriendRuns[metrics.uid] = (*player)->Runs;
        }
    }
    // This has to follow the loop, which may lower the stored runs. With 40 stored and a friend
    // now at 3, both `FriendRuns` and `LastClaimedRuns` become 3. It covers all friends, including
    // those of a failed batch.
    for (const auto& [uid, player] : friends) player->LastClaimedRuns = model.GetFriendRuns(uid);
}

Task<bool> FriendsManager::BefriendAllFriendsAsync() {
    const AuthManager& auth = AppManagers::Auth();
    // The networks are handled one after another, and a failure at one does not hold up the next.
    // Their results are not passed on: the return value is that of the final fetch alone.
    for (SocialProvider* provider : auth.SocialIntegration().GetAllowedProviders()) {
        if (auth.IsConnectedToProvider(provider->AuthProvider())) co_await GetFriendsAndBefriendAsync(provider);
    }
    co_return co_await FetchAndCacheFriendsAsync();
}

Task<bool> FriendsManager::GetFriendsAndBefriendAsync(SocialProvider* socialProvider) {
    if (!socialProvider->IsConnected()) {
        co_await NextFrame();
        co_return false;
    }
    co_return co_await BefriendPlayersAsync(co_await socialProvider->GetFriendsAsync(), socialProvider->AuthProvider());
}

Task<bool> FriendsManager::BefriendPlayersAsync(std::vector<SocialProfile> socialProfiles, AuthProvider authProvider) {
    // An empty list would drop the friendships that there are.
    if (socialProfiles.empty()) co_return false;
    BefriendPlayersRequest request{.provider = AuthProviderExtensions::ToLegacySocialProviderId(authProvider)};
    for (const SocialProfile& profile : socialProfiles) request.ids.push_back(profile.UserID);

    const auto response = co_await Server().BefriendPlayers(request);
    if (!response->IsSuccess) {
        _logger.ErrorFormat(" Error BefriendPlayers. Status Code: {0} - Error: {1}", response->StatusName(),
                            response->error);
    }
    co_return response->IsSuccess;
}

Task<bool> FriendsManager::LinkToFriends(std::string id, AuthProvider authProvider) {
    const auto response = co_await Server().LinkToFriends(std::move(id), authProvider);
    if (response->IsSuccess) {
        // The link itself has succeeded, so the answer is true whatever comes of befriending.
        co_await BefriendAllFriendsAsync();
        co_return true;
    }
    _logger.ErrorFormat("[FriendsMetaController]- Error linking to social provider: {0}. Status Code: {1} - Error: {2}",
                        authProvider.ID, response->StatusName(), response->error);
    // On a conflict the friends are still fetched anew, but the link counts as failed.
    if (response->StatusCode == InternalHttpStatusCode::CONFLICT) co_await FetchAndCacheFriendsAsync();
    co_return false;
}

Task<bool> FriendsManager::UnlinkFromFriends(AuthProvider authProvider) {
    // The friendships go before the link, and if the server refuses that, the link is left in
    // place.
    if (!co_await RemoveFriendsFromProvider(authProvider)) co_return false;
    const auto response = co_await Server().UnlinkFromFriends(authProvider);
    if (!response->IsSuccess) {
        _logger.ErrorFormat(" Error getting unlinking social provider {0}. Status Code {1} - Error: {2}",
                            authProvider.ID, response->StatusName(), response->error);
    }
    co_return response->IsSuccess;
}

Task<bool> FriendsManager::RemoveFriendsFromProvider(AuthProvider authProvider) {
    // The cached list changes at once, ahead of the server's answer. A player known through a
    // second network keeps that id and stays; one left without ids is removed below.
    for (const auto& player : _friends) player->RemoveSocialProvider(authProvider);
    std::erase_if(_friends, [](const auto& player) { return player->SocialIds.empty(); });

    // This overload sends the provider with no ids, which drops that network's friendships.
    const auto response = co_await Server().BefriendPlayers(authProvider);
    if (!response->IsSuccess) {
        _logger.ErrorFormat(" Error removing friends from provider: {0}. Status Code: {1}, Error: {2}", authProvider.ID,
                            response->StatusName(), response->error);
    }
    co_return response->IsSuccess;
}

std::vector<std::shared_ptr<FriendMetaPlayer>> FriendsManager::GetFriendsForLeaderboards() const {
    // Filtering works on a copy of the list, so `_friends` keeps everyone. The players themselves
    // are shared, not copied.
    auto friends = _friends;
    std::erase_if(friends, [](const auto& player) { return !player->IsStillConnectedToFacebook(); });
    return friends;
}

}  // namespace Quarn::Corvane
