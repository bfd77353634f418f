/*
 * Runs the whole sequence around connecting or disconnecting a provider: first the account, then
 * the profile, the friends and the competitions. The connection result steers it, since a resolved
 * conflict can leave the player on another account. The steps are awaited one after another, and
 * an exception in one skips those after it.
 */
#include "online/social/social_connection_helper.h"

#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "online/social/friends_manager.h"
#include "online/social/social_integration.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane::SocialProviderConnectionHelper {

Task<bool> ConnectToSocialProvider(AuthProvider id) {
    AuthManager& auth = AppManagers::Auth();
    // Read before connecting, because the connection may replace the account and with it this id.
    const std::string formerUserId = auth.GetUserId();
    const AuthConnectionResult result = co_await auth.ConnectSocialProvider(id);
    if (result == AuthConnectionResult::Failed) co_return false;
    // A conflict can also end on the same account, and then there is no former one to keep.
    if (result == AuthConnectionResult::ConflictResolved && formerUserId != auth.GetUserId()) {
        AppManagers::Profiles().KeepFormerAccount(formerUserId);
    }
    co_await LinkToSocialProvider(auth.SocialIntegration().GetSocialProvider(id), result);
    co_return true;
}

Task<> LinkToSocialProvider(SocialProvider* provider, AuthConnectionResult result) {
    ProfileManager& profiles = AppManagers::Profiles();
    const bool hasMerged = co_await profiles.LoadRemoteMigrateAndMerge();

    // After a plain success the provider's id is linked to the friends; after a conflict the
    // account's list is fetched instead.
    if (provider->ProvidesFriends() && result == AuthConnectionResult::Success) {
        co_await AppManagers::Friends().LinkToFriends(provider->UserID(), provider->AuthProvider());
    } else if (provider->ProvidesFriends() && result == AuthConnectionResult::ConflictResolved) {
        co_await AppManagers::Friends().FetchAndCacheFriendsAsync();
    }
    co_await AppManagers::TopRun().FetchAndSetTournamentAsync(true);
    co_await AppManagers::Challenges().ProgressTracker.SubmitChallengesProgress();

    // Announced only now, when friends and competitions have been updated as well.
    if (hasMerged) profiles.NotifyProfileMerged();
    profiles.ExecuteRemoteSavePoint();
}

Task<> DisconnectFromSocialProvider(AuthProvider id) {
    const SocialProvider* provider = AppManagers::Auth().SocialIntegration().GetSocialProvider(id);
    // Checked before disconnecting, so an unknown provider changes nothing.
    if (!provider) throw std::invalid_argument("This platform has no sign-in provider " + id.ID + ".");
    co_await AppManagers::Auth().DisconnectProvider(id);
    if (provider->ProvidesFriends()) co_await AppManagers::Friends().UnlinkFromFriends(id);
}

}  // namespace Quarn::Corvane::SocialProviderConnectionHelper
