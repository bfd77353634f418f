// The cloud-save rows of the settings, and the screen that asks the player to connect Facebook.

#include "ui/menus/settings/cloud_save.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "online/auth/auth_manager.h"
#include "platform/platform.h"
#include "profile/profile_manager.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/widgets/connect_social_provider_widget.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {
namespace {

// Turns the button's provider ID into the type that the account's events carry, so that IsMine can
// compare the two.
AuthProvider ProviderOf(const ConnectSocialProviderWidget& widget) {
    return AuthProviderExtensions::ToAuthProvider(widget.ProviderID());
}

std::string Localized(std::string_view key) { return AppManagers::Localization().GetString(key); }

}  // namespace

QUARN_DESCRIBE(CloudSaveProviderWidget) {
    QUARN_FIELD(_connectSocialProviderWidget, Required);
    QUARN_FIELD(_defaultBackground, Required);
    QUARN_FIELD(_connectedBackground, Required);
    QUARN_FIELD(_disconnectedGroup, Required);
    QUARN_FIELD(_processingGroup, Required);
    QUARN_FIELD(_connectedGroup, Required);
    QUARN_FIELD(_processingText);
    QUARN_METHOD(ToggleConnection);
    QUARN_METHOD(RefreshVisuals);
}

// The listeners last from creation to destruction and not only while the row is in view, so a
// change made from another screen also reaches a row whose node SetLook has switched off.
void CloudSaveProviderWidget::OnCreate() {
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.AddListener(this, &CloudSaveProviderWidget::HandleOnConnected);
    auth.OnProviderDisconnected.AddListener(this, &CloudSaveProviderWidget::HandleOnDisconnected);
    auth.OnProviderFailed.AddListener(this, &CloudSaveProviderWidget::HandleOnFailed);
}

// Removes what OnCreate added, by owner. An event added there needs its line here too, or the
// account manager would go on calling a destroyed row.
void CloudSaveProviderWidget::OnDestroy() {
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.RemoveListeners(this);
    auth.OnProviderDisconnected.RemoveListeners(this);
    auth.OnProviderFailed.RemoveListeners(this);
}

// The one place that switches the row's nodes, so that at most one of the three groups is on.
// Processing, for example, turns on the row, the processing group and the default background, and
// turns off the rest. For Hidden the default background is still set active, but the row's own
// node is off.
void CloudSaveProviderWidget::SetLook(Look look) {
    GetNode()->SetActive(look != Look::Hidden);
    _disconnectedGroup->SetActive(look == Look::Disconnected);
    _processingGroup->SetActive(look == Look::Processing);
    _connectedGroup->SetActive(look == Look::Connected);
    _defaultBackground->SetActive(look != Look::Connected);
    _connectedBackground->SetActive(look == Look::Connected);
}

// Reads the status that the provider button already holds and doesn't ask the button to update it.
// Callers that need the current state of the account call RefreshState on the button first, as
// RefreshWidgets does. There is no default case, so a status added to the enum leaves the look as
// it was until it is handled here.
void CloudSaveProviderWidget::RefreshVisuals() {
    switch (_connectSocialProviderWidget->ConnectionStatus()) {
        case SocialConnectionStatus::NotAvailable:
            return SetLook(Look::Hidden);
        case SocialConnectionStatus::NotConnected:
            return SetLook(Look::Disconnected);
        case SocialConnectionStatus::Processing:
            return SetLook(Look::Processing);
        case SocialConnectionStatus::Connected:
            return SetLook(Look::Connected);
    }
}

// Changes the look only, not the button's status, so the next RefreshVisuals replaces it with
// whatever the button reports.
void CloudSaveProviderWidget::ShowInProgress() { SetLook(Look::Processing); }

void CloudSaveProviderWidget::UpdateProcessingText(std::string text) {
    // The text is the one field of this row that is not marked Required, so a row may come without
    // it.
    if (_processingText) _processingText->SetText(text);
}

void CloudSaveProviderWidget::ToggleConnection() {
    if (_connectSocialProviderWidget->ConnectionStatus() == SocialConnectionStatus::NotConnected) {
        // The busy look goes up before the attempt starts. Set afterwards, it could cover the
        // result of an attempt that ended at once. The row leaves this look when one of the
        // account's events arrives.
        UpdateProcessingText(LocalizationHelper::GetUIFlowText("connecting"));
        ShowInProgress();
        _connectSocialProviderWidget->ConnectOrDisconnect();
        return;
    }
    // With two links, for example, the account keeps one after the unlink, so no question is asked
    // and the row goes on as if the player had chosen to disconnect. With exactly one link the
    // dialog comes first.
    if (AppManagers::Auth().GetLinks().size() != 1) {
        OnDisconnectResponse(UIDialogWindowResult::Negative);
        return;
    }
    // The dialog can outlive the row, so the callback holds this reference and tests it before
    // use, where a captured this could point to a destroyed row.
    Ref<CloudSaveProviderWidget> self(this);
    Ref(SystemProvider::GetSystem<ViewConfigLibrary>())
        ->ShowDialog(UIDialogWindowStateInfo::AsChoice(
            Localized("ui.cloudSave.disconnectHeader"), Localized("ui.cloudSave.disconnectBody"),
            UIDialogWindowHelper::DefaultCancelText(), LocalizationHelper::GetUIFlowText("disconnect"), false,
            UIDialogWindowResult::Positive, [self](UIDialogWindowResult result) {
                if (self) self->OnDisconnectResponse(result);
            }));
}

void CloudSaveProviderWidget::OnDisconnectResponse(UIDialogWindowResult response) {
    // Negative stands for the disconnect button, whose text is passed second to AsChoice. Every
    // other result counts as a cancel and changes nothing.
    if (response != UIDialogWindowResult::Negative) return;
    UpdateProcessingText(LocalizationHelper::GetUIFlowText("disconnecting"));
    ShowInProgress();
    Disconnect();
}

// An unlink that fails may raise no event at all, and one that succeeds may leave another link in place: the row
// ends with the status that the provider button reads from the account.
Task<> CloudSaveProviderWidget::Disconnect() {
    // The link path relies on events for its end. This one waits for the call itself, so that the
    // refresh below comes after the attempt whether or not an event was raised.
    co_await _connectSocialProviderWidget->ConnectOrDisconnectAsync();
    RefreshVisuals();
}

// Every row hears the events of all providers. Without this test, linking one provider would
// change the look of the others.
bool CloudSaveProviderWidget::IsMine(const AuthProvider& provider) const {
    return provider == ProviderOf(*_connectSocialProviderWidget);
}

// Takes the look from the event and not from the button, which may still report the attempt as
// under way at this moment.
void CloudSaveProviderWidget::HandleOnConnected(const AuthProvider& provider) {
    if (IsMine(provider)) SetLook(Look::Connected);
}

// Shows the provider as not linked. For an unlink that failed, the RefreshVisuals at the end of
// Disconnect puts back the status that the button reports.
void CloudSaveProviderWidget::HandleOnFailed(const AuthProvider& provider) {
    if (IsMine(provider)) SetLook(Look::Disconnected);
}

void CloudSaveProviderWidget::HandleOnDisconnected(const AuthProvider& provider) { HandleOnFailed(provider); }

QUARN_DESCRIBE(ConnectFacebookWidget) {
    QUARN_FIELD(_socialProviderWidget, Required);
    QUARN_FIELD(_connectToFacebookPrompt);
    QUARN_FIELD(_thinkingGroup);
    QUARN_FIELD(_hideWhenConnected);
}

// ApplyStatus can switch off this widget's own node. Because the listeners are bound to creation
// and not to being enabled, a later disconnect still arrives and can bring the prompt back.
void ConnectFacebookWidget::OnCreate() {
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.AddListener(this, &ConnectFacebookWidget::HandleOnConnectionStatusChanged);
    auth.OnProviderDisconnected.AddListener(this, &ConnectFacebookWidget::HandleOnConnectionStatusChanged);
    auth.OnProviderFailed.AddListener(this, &ConnectFacebookWidget::HandleOnConnectionStatusChanged);
}

void ConnectFacebookWidget::OnDestroy() {
    AuthManager& auth = AppManagers::Auth();
    auth.OnProviderConnected.RemoveListeners(this);
    auth.OnProviderDisconnected.RemoveListeners(this);
    auth.OnProviderFailed.RemoveListeners(this);
}

// A prompt that comes into view for a player who is connected already goes at once.
void ConnectFacebookWidget::OnEnable() {
    _socialProviderWidget->RefreshState();
    ApplyStatus();
}

// The account's events come while the provider button still counts the attempt as under way: it is asked again, or
// the prompt would stay up after the link is made.
void ConnectFacebookWidget::HandleOnConnectionStatusChanged(const AuthProvider& provider) {
    if (provider != AuthProvider::Facebook) return;
    _socialProviderWidget->RefreshState();
    ApplyStatus();
}

// NotConnected shows the prompt, Processing shows the thinking group, and Connected or
// NotAvailable shows neither. With _hideWhenConnected the whole node goes off in those last two
// cases; without it the node is left as it is and only the two optional parts change.
void ConnectFacebookWidget::ApplyStatus() {
    const SocialConnectionStatus status = _socialProviderWidget->ConnectionStatus();
    if (_hideWhenConnected) {
        GetNode()->SetActive(status == SocialConnectionStatus::NotConnected ||
                             status == SocialConnectionStatus::Processing);
    }
    if (_thinkingGroup) _thinkingGroup->SetActive(status == SocialConnectionStatus::Processing);
    if (_connectToFacebookPrompt) _connectToFacebookPrompt->SetActive(status == SocialConnectionStatus::NotConnected);
}

QUARN_DESCRIBE(CloudSaveFlow) {
    QUARN_FIELD(_widgets);
    QUARN_FIELD(_offlineElements);
    QUARN_FIELD(_onlineElements);
    QUARN_FIELD(_facebookDisclaimer);
    QUARN_METHOD(RefreshWidgets);
}

// Brings the provider rows up to date, then swaps the two sets of elements. An element listed in
// both sets would end up active here and inactive in ShowOffline, as the second loop wins.
void CloudSaveFlow::ShowOnline() {
    RefreshWidgets();
    for (const Ref<Node>& element : _offlineElements) element->SetActive(false);
    for (const Ref<Node>& element : _onlineElements) element->SetActive(true);
    if (_facebookDisclaimer)
        _facebookDisclaimer->SetActive(
            AppManagers::Auth().SocialIntegration().IsProviderAllowed(AuthProvider::Facebook));
}

void CloudSaveFlow::ShowOffline() {
    RefreshWidgets();
    for (const Ref<Node>& element : _offlineElements) element->SetActive(true);
    for (const Ref<Node>& element : _onlineElements) element->SetActive(false);
}

void CloudSaveFlow::RefreshWidgets() {
    for (const Ref<CloudSaveProviderWidget>& widget : _widgets) {
        // The order matters: RefreshVisuals only draws the status that the button holds, so
        // refreshing the button afterwards would leave the row one step behind.
        widget->SocialProviderWidget().RefreshState();
        widget->RefreshVisuals();
    }
}

/// Asks the player to connect Facebook, for friends' scores and, where the region allows, a reward.
class FacebookConnectSlice : public Slice {
    QUARN_OBJECT(FacebookConnectSlice, Slice)
    static constexpr const char* DescriptionKey = "ui.fb.friendsTagLine";
    static constexpr const char* DescriptionNoRewardKey = "ui.fb.topRunPrompt";

    void PrepareShow() override {
        Base::PrepareShow();
        _connectFacebookWidget->RefreshState();
        // Chosen again at each showing, so a change in whether the profile allows social rewards
        // is picked up the next time the screen opens.
        _descriptionText->SetText(
            Localized(CurrentProfile().AllowsSocialRewards() ? DescriptionKey : DescriptionNoRewardKey));
        _clickLink->OnLinkClicked.AddListener(this, &FacebookConnectSlice::HandleOnLinkClicked);
        // The cloud-save row has a provider button of its own, apart from _connectFacebookWidget,
        // so both are refreshed.
        _cloudSaveWidget->SocialProviderWidget().RefreshState();
        _cloudSaveWidget->RefreshVisuals();
    }

    void Hide() override {
        Base::Hide();
        // Undoes the listener added in PrepareShow, so that a second showing doesn't open a link
        // twice.
        if (_clickLink) _clickLink->OnLinkClicked.RemoveListeners(this);
    }

    void HandleOnLinkClicked(const std::string& link, int) { Platform::Current().Ui().OpenUrl(link); }

    Ref<CloudSaveProviderWidget> _cloudSaveWidget;
    Ref<ConnectSocialProviderWidget> _connectFacebookWidget;
    Ref<Text> _descriptionText;
    Ref<RichTextClickLink> _clickLink;
};
QUARN_DESCRIBE(FacebookConnectSlice) {
    QUARN_FIELD(_cloudSaveWidget, Required);
    QUARN_FIELD(_connectFacebookWidget, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_clickLink, Required);
}

}  // namespace Quarn::Corvane
