#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class ConnectSocialProviderWidget;
struct AuthProvider;
enum class UIDialogWindowResult;

/// Opens the settings with their cloud-save section in view, for a screen that sends the player there to link.
struct CloudSaveInView : StateInfo {};

/// One sign-in provider in the cloud-save section: not linked, busy, or linked.
class CloudSaveProviderWidget : public Component {
    QUARN_OBJECT(CloudSaveProviderWidget, Component)

public:
    ConnectSocialProviderWidget& SocialProviderWidget() const { return *_connectSocialProviderWidget; }
    /// The look of the provider button's status.
    void RefreshVisuals();
    /// Links when unlinked; otherwise unlinks, after a question when it is the account's last link.
    void ToggleConnection();
    void ShowInProgress();
    void UpdateProcessingText(std::string text);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    enum class Look { Hidden, Disconnected, Processing, Connected };

    void SetLook(Look look);
    void OnDisconnectResponse(UIDialogWindowResult response);
    Task<> Disconnect();
    void HandleOnConnected(const AuthProvider& provider);
    void HandleOnFailed(const AuthProvider& provider);
    void HandleOnDisconnected(const AuthProvider& provider);
    bool IsMine(const AuthProvider& provider) const;

    Ref<ConnectSocialProviderWidget> _connectSocialProviderWidget;
    Ref<Node> _defaultBackground;
    Ref<Node> _connectedBackground;
    Ref<Node> _disconnectedGroup;
    Ref<Node> _processingGroup;
    Ref<Node> _connectedGroup;
    Ref<Text> _processingText;
};

/// A prompt to connect Facebook, which shows itself only while the player is not connected or is connecting.
class ConnectFacebookWidget : public Component {
    QUARN_OBJECT(ConnectFacebookWidget, Component)

public:
    void HandleOnConnectionStatusChanged(const AuthProvider& provider);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ApplyStatus();

    Ref<ConnectSocialProviderWidget> _socialProviderWidget;
    Ref<Node> _connectToFacebookPrompt;
    Ref<Node> _thinkingGroup;
    bool _hideWhenConnected = true;
};

/// The cloud-save section of the settings, with its rows of providers, in an online and an offline form.
class CloudSaveFlow : public Component {
    QUARN_OBJECT(CloudSaveFlow, Component)

public:
    void ShowOnline();
    void ShowOffline();
    void RefreshWidgets();

private:
    std::vector<Ref<CloudSaveProviderWidget>> _widgets;
    std::vector<Ref<Node>> _offlineElements;
    std::vector<Ref<Node>> _onlineElements;
    Ref<Node> _facebookDisclaimer;
};

}  // namespace Quarn::Corvane
