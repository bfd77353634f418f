#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "online/social/social_integration.h"

namespace Quarn::Corvane {

QUARN_ENUM(SocialConnectionStatus, NotAvailable, NotConnected, Processing, Connected);

/// Links or unlinks one sign-in provider. It has no look of its own: the screen that holds it shows its status, calls
/// `RefreshState` when it opens, and binds its button to `ConnectOrDisconnect`.
class ConnectSocialProviderWidget : public Component {
    QUARN_OBJECT(ConnectSocialProviderWidget, Component)

public:
    /// NotAvailable for a provider that this platform lacks or forbids, and while offline.
    void RefreshState();
    /// Does nothing while the status is NotAvailable or Processing.
    void ConnectOrDisconnect() { ConnectOrDisconnectAsync(); }
    /// The same, for a caller that must know when the attempt has ended.
    Task<> ConnectOrDisconnectAsync();

    Corvane::SocialProviderID ProviderID() const { return SocialProviderID; }
    void SetProviderID(Corvane::SocialProviderID id) { SocialProviderID = id; }
    SocialConnectionStatus ConnectionStatus() const { return _connectionStatus; }
    void SetConnectionStatus(SocialConnectionStatus status) { _connectionStatus = status; }

    /// Whether the provider was linked. A link brings its reward, also when this widget is gone by then.
    Task<bool> ConnectToProvider();
    Task<> DisconnectFromProvider();

private:
    Corvane::SocialProviderID SocialProviderID = Corvane::SocialProviderID::Facebook;
    SocialConnectionStatus _connectionStatus = SocialConnectionStatus::NotAvailable;
};

}  // namespace Quarn::Corvane
