/*
 * Links or unlinks one provider and keeps a status that decides which of the two a press may do.
 * `ConnectOrDisconnectAsync` covers the screen with the busy layer and starts the task that fits
 * the status. That task sets Processing, awaits the online call and lets `RefreshState` read the
 * outcome back from the account. The reward is given by a free function that touches no member of
 * the widget.
 */
#include "ui/framework/widgets/connect_social_provider_widget.h"

#include <exception>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "meta/economy/rewards_manager.h"
#include "online/connectivity/app_network.h"
#include "online/social/social_connection_helper.h"
#include "profile/profile_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {
namespace {

/// Free of the widget, so that a link that is made after the widget went still brings its reward. So does one that is
/// made when what follows it fails, such as the merge of the account's copy.
Task<bool> LinkAndReward(AuthProvider provider) {
    bool linked = false;
    std::exception_ptr failure;
    try {
        // An exception is stored instead of leaving here, so that the check and the reward below
        // run on both paths.
        linked = co_await SocialProviderConnectionHelper::ConnectToSocialProvider(provider);
    } catch (...) {
        failure = std::current_exception();
    }
    // The call can throw, or return false, although the account is linked by now, so the account
    // has the last word.
    linked = linked || AppManagers::Auth().IsConnectedToProvider(provider);
    if (linked) AppManagers::Rewards().GiveSocialProviderRewards(provider.ID);
    // The reward has been given at this point; the caller still learns of the failure.
    if (failure) std::rethrow_exception(failure);
    co_return linked;
}

}  // namespace

QUARN_DESCRIBE(ConnectSocialProviderWidget) {
    QUARN_FIELD(SocialProviderID);
    QUARN_METHOD(RefreshState);
    QUARN_METHOD(ConnectOrDisconnect);
}

void ConnectSocialProviderWidget::RefreshState() {
    const AuthProvider id = AuthProviderExtensions::ToAuthProvider(SocialProviderID);
    AuthManager& auth = AppManagers::Auth();
    const SocialProvider* provider = auth.SocialIntegration().GetSocialProvider(id);
    // The null test must come first, because the next one uses the pointer.
    if (!provider || !provider->IsAllowed() || !AppCore::Network().IsAvailable()) {
        _connectionStatus = SocialConnectionStatus::NotAvailable;
    } else {
        _connectionStatus = auth.IsConnectedToProvider(*provider) ? SocialConnectionStatus::Connected
                                                                  : SocialConnectionStatus::NotConnected;
    }
}

Task<> ConnectSocialProviderWidget::ConnectOrDisconnectAsync() {
    const SocialConnectionStatus status = _connectionStatus;
    if (status != SocialConnectionStatus::NotConnected && status != SocialConnectionStatus::Connected) co_return;
    // Lives in the coroutine's frame, so the layer stays up through the awaits and the handler
    // below.
    const BusyGuard busy = BusyGuard::Layer();
    try {
        if (status == SocialConnectionStatus::NotConnected) {
            co_await ConnectToProvider();
        } else {
            co_await DisconnectFromProvider();
        }
    } catch (const std::exception& error) {
        // A provider that failed on its own side, or a merge that failed: the account says what is true now.
        UILog().Exception(error);
        // A throw skips the refresh at the end of either task. Without this one the status would
        // stay at Processing and later presses would return early.
        RefreshState();
    }
}

Task<bool> ConnectSocialProviderWidget::ConnectToProvider() {
    if (_connectionStatus != SocialConnectionStatus::NotConnected) {
        co_await NextFrame();
        co_return false;
    }
    // Set before the await, so that a second press during it is turned away.
    _connectionStatus = SocialConnectionStatus::Processing;
    const bool linked = co_await LinkAndReward(AuthProviderExtensions::ToAuthProvider(SocialProviderID));
    // Replaces Processing also when no link was made, which makes the button usable again.
    RefreshState();
    co_return linked;
}

Task<> ConnectSocialProviderWidget::DisconnectFromProvider() {
    if (_connectionStatus != SocialConnectionStatus::Connected) {
        co_await NextFrame();
        co_return;
    }
    _connectionStatus = SocialConnectionStatus::Processing;
    co_await SocialProviderConnectionHelper::DisconnectFromSocialProvider(
        AuthProviderExtensions::ToAuthProvider(SocialProviderID));
    RefreshState();
}

}  // namespace Quarn::Corvane
