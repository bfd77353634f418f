/*
 * Sends the requests about friends, social links and metrics to the server, and describes their
 * JSON form. The methods serialize their argument and return the task of `Post` or `Get` directly,
 * so a request object is needed only until the call returns. Long lists of uids are cut up
 * beforehand by `GenerateRequests`, as `GetFriendMetrics` sends whatever it is given in one piece.
 */
#include "online/services/friends_service.h"

#include "engine/reflection/describe.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {

using AuthProviderExtensions::ToLegacySocialProviderId;

QUARN_DESCRIBE_VALUE(BefriendPlayersRequest) {
    QUARN_FIELD(ids);
    QUARN_FIELD(provider);
}

QUARN_DESCRIBE_VALUE(SocialProviderRequest) { QUARN_FIELD(provider); }
QUARN_DESCRIBE_VALUE(GetFriendMetricsRequest) { QUARN_FIELD(uids); }
QUARN_DESCRIBE_VALUE(PostMetricsRequest) { QUARN_FIELD(metrics); }

QUARN_DESCRIBE(GetFriendsResponse) {
    QUARN_FIELD(friends);
    QUARN_FIELD(total);
}

QUARN_DESCRIBE(GetFriendMetricsResponse) { QUARN_FIELD(metrics); }

std::vector<GetFriendMetricsRequest> GetFriendMetricsRequest::GenerateRequests(const std::vector<std::string>& uids,
                                                                               size_t maxRequestSize) {
    std::vector<GetFriendMetricsRequest> requests;
    // Five uids with a limit of 2 give requests of 2, 2 and 1. Duplicates are kept, and an empty
    // list gives no request at all.
    for (const std::string& uid : uids) {
        // A request is opened only when there is a uid to put in it, so none comes out empty. A
        // limit of 0 acts like 1, since a request with one uid already counts as full.
        if (requests.empty() || requests.back().uids.size() >= maxRequestSize) requests.emplace_back();
        requests.back().uids.push_back(uid);
    }
    return requests;
}

FriendsService& AppServices::Friends() { return Client<FriendsService>(); }

Task<std::shared_ptr<GetFriendsResponse>> FriendsService::GetFriends() { return Get<GetFriendsResponse>("friends"); }

Task<std::shared_ptr<BaseResponse>> FriendsService::BefriendPlayers(const BefriendPlayersRequest& data) {
    return Post<BaseResponse>("friends/social/befriend", JsonApi::Serialize(data));
}

Task<std::shared_ptr<BaseResponse>> FriendsService::BefriendPlayers(const AuthProvider& authProvider) {
    // Only the provider is set. The empty `ids` are what tells the server to drop that network's
    // friendships.
    return BefriendPlayers(BefriendPlayersRequest{.provider = ToLegacySocialProviderId(authProvider)});
}

Task<std::shared_ptr<BaseResponse>> FriendsService::LinkToFriends(std::string id, const AuthProvider& authProvider) {
    const SocialIDRequest request{ToLegacySocialProviderId(authProvider), std::move(id)};
    return Post<BaseResponse>("friends/social/link", JsonApi::Serialize(request));
}

Task<std::shared_ptr<BaseResponse>> FriendsService::UnlinkFromFriends(const AuthProvider& authProvider) {
    const SocialProviderRequest request{ToLegacySocialProviderId(authProvider)};
    return Post<BaseResponse>("friends/social/unlink", JsonApi::Serialize(request));
}

Task<std::shared_ptr<BaseResponse>> FriendsService::PostMetrics(const PostMetricsRequest& data) {
    return Post<BaseResponse>("metrics", JsonApi::Serialize(data));
}

Task<std::shared_ptr<GetFriendMetricsResponse>> FriendsService::GetFriendMetrics(const GetFriendMetricsRequest& data) {
    // This reads, yet it is a POST: the uids travel in the body.
    return Post<GetFriendMetricsResponse>("metrics/friends", JsonApi::Serialize(data));
}

}  // namespace Quarn::Corvane
