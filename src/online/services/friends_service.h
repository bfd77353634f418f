#pragma once

#include "meta/competitions/meta_player.h"
#include "online/services/app_services.h"

namespace Quarn::Corvane {

struct BefriendPlayersRequest {
    QUARN_VALUE(BefriendPlayersRequest)

    std::vector<std::string> ids;  ///< At the social network.
    SocialProviderID provider = {};
};

struct SocialProviderRequest {
    QUARN_VALUE(SocialProviderRequest)

    SocialProviderID provider = {};
};

/// The player's own account at a social network.
using SocialIDRequest = MetaPlayerSocialID;

struct GetFriendMetricsRequest {
    QUARN_VALUE(GetFriendMetricsRequest)

    /// Cuts the list into requests of at most that size, in order.
    static std::vector<GetFriendMetricsRequest> GenerateRequests(const std::vector<std::string>& uids,
                                                                 size_t maxRequestSize);

    std::vector<std::string> uids;
};

struct PostMetricsRequest {
    QUARN_VALUE(PostMetricsRequest)

    void AddMetric(Metric metric, int64_t value) { metrics[metric] = {metric, value}; }

    OrderedMap<Metric, MetricData> metrics;
};

struct GetFriendsResponse : BaseResponse {
    QUARN_RECORD(GetFriendsResponse, BaseResponse)

    std::vector<std::shared_ptr<FriendMetaPlayer>> friends;
    int total = 0;
};

struct GetFriendMetricsResponse : BaseResponse {
    QUARN_RECORD(GetFriendMetricsResponse, BaseResponse)

    std::vector<FriendMetrics> metrics;
};

/// Friendships, which come from social networks, and the numbers that friends see of each other.
class FriendsService : public AppServiceBase {
public:
    FriendsService() : AppServiceBase("friends") {}

    Task<std::shared_ptr<GetFriendsResponse>> GetFriends();
    Task<std::shared_ptr<BaseResponse>> BefriendPlayers(const BefriendPlayersRequest& data);
    /// Befriending nobody drops the friendships that were made through that network.
    Task<std::shared_ptr<BaseResponse>> BefriendPlayers(const AuthProvider& authProvider);
    Task<std::shared_ptr<BaseResponse>> LinkToFriends(std::string id, const AuthProvider& authProvider);
    Task<std::shared_ptr<BaseResponse>> UnlinkFromFriends(const AuthProvider& authProvider);
    Task<std::shared_ptr<BaseResponse>> PostMetrics(const PostMetricsRequest& data);
    Task<std::shared_ptr<GetFriendMetricsResponse>> GetFriendMetrics(const GetFriendMetricsRequest& data);
};

}  // namespace Quarn::Corvane
