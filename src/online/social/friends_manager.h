#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "online/social/social_provider.h"

namespace Quarn::Corvane {

class FriendMetaPlayer;

/// The player's friends as the game server knows them, with their metrics. Failures are logged and give false.
class FriendsManager : public Tracked {
public:
    using Friends = OrderedMap<std::string, std::shared_ptr<FriendMetaPlayer>>;

    /// Rebuilds the list from the server. A later fetch supersedes one that is under way.
    Task<bool> FetchAndCacheFriendsAsync();
    /// For the current list.
    Task<> UpdateFriendsMetrics();
    Task<> UpdateFriendsMetrics(Friends friends);

    /// Befriends the social friends of every connected provider, then fetches.
    Task<bool> BefriendAllFriendsAsync();
    Task<bool> GetFriendsAndBefriendAsync(SocialProvider* socialProvider);
    Task<bool> BefriendPlayersAsync(std::vector<SocialProfile> socialProfiles, AuthProvider authProvider);
    Task<bool> LinkToFriends(std::string id, AuthProvider authProvider);
    Task<bool> UnlinkFromFriends(AuthProvider authProvider);
    Task<bool> RemoveFriendsFromProvider(AuthProvider authProvider);

    std::vector<std::shared_ptr<FriendMetaPlayer>> GetFriendsForLeaderboards() const;

private:
    Log _logger{LogChannels::Engine("FriendsManager", LogLevel::Error)};
    std::vector<std::shared_ptr<FriendMetaPlayer>> _friends;
    int _fetchCount = 0;
};

}  // namespace Quarn::Corvane
