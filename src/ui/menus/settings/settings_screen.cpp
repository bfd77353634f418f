// The settings screen and the list of tunes. Only their templates name these classes.

#include "ads/ad_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/data_protection.h"
#include "app/native_services.h"
#include "app/startup/startup_states.h"
#include "assets/asset_loader.h"
#include "content/bastion_helper.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/settings_model.h"
#include "profile/profile_manager.h"
#include "ui/framework/banners/user_warning.h"
#include "ui/framework/controls/toggle_button.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/menus/settings/cloud_save.h"
#include "ui/menus/settings/customer_support.h"
#include "ui/menus/settings/settings_button_widget.h"

namespace Quarn::Corvane {

// The fields and the click handler are offered to the row's template here. Both fields are
// Required, so the methods below use them without a null check.
QUARN_DESCRIBE(SettingsButtonWidget) {
    QUARN_FIELD(_buttonText, Required);
    QUARN_FIELD(_checkBox, Required);
    QUARN_METHOD(HandleClick);
}

// The text is only shown, while the data is kept and later handed to whoever listens for clicks.
// The list of tunes passes a translated name and a raw tune key, so a click reports the key and
// does not depend on the language.
void SettingsButtonWidget::InitializeButton(std::string buttonText, std::string buttonData) {
    _buttonText->SetText(buttonText);
    _data = std::move(buttonData);
}

void SettingsButtonWidget::SetSelected(bool selected) { _checkBox->SetActive(selected); }

// The row does not mark itself as chosen. It only reports its data, and the owner of the list
// calls SetSelected once the choice holds, which for a tune is after loading.
void SettingsButtonWidget::HandleClick() {
    if (OnClicked.HasListeners()) OnClicked.Raise(_data);
}

namespace {

SettingsModel& Settings() { return CurrentProfile().Settings(); }

std::string Localized(std::string_view key) { return AppManagers::Localization().GetString(key); }

// A missing key and an empty one both mean the default tune. The order of the tests matters, since
// an empty optional must not be dereferenced.
bool IsDefaultMusic(const std::optional<std::string>& key) { return !key || key->empty(); }

/// The name key of a tune; the default's for one that the game data no longer lists.
std::string MusicNameKey(const std::optional<std::string>& key) {
    static constexpr const char* DefaultSongTitle = "ui.songTitles.default";
    // This return also guards the dereference of the key further down. Both no value and "" end
    // here.
    if (IsDefaultMusic(key)) return DefaultSongTitle;
    const auto general = GameDataManager::Instance().General();
    // Without general data the name is empty as well, so the fallback in the last line covers
    // missing data and an unknown tune alike.
    const std::string name = general ? general->GetMusicName(*key) : "";
    return name.empty() ? DefaultSongTitle : name;
}

}  // namespace

/// Hides a row of the settings when they are opened from a paused run.
class DisableSettingItemDuringRun : public Component {
    QUARN_OBJECT(DisableSettingItemDuringRun, Component)

    void OnCreate() override {
        // The variable is read once, when the row is created. A row outside a run keeps the active
        // state its template gave it.
        if (_isInPlayState->Value()) GetNode()->SetActive(false);
    }

    Ref<BoolVariable> _isInPlayState;
};
QUARN_DESCRIBE(DisableSettingItemDuringRun) { QUARN_FIELD(_isInPlayState, Required); }

/// Shows the game's version.
class GameVersionLabel : public Component {
    QUARN_OBJECT(GameVersionLabel, Component)

    void OnStart() override {
        // The label is optional in the description below, hence the check. The other labels in
        // these classes that are Required are used without one.
        if (_versionText) _versionText->SetText(AppCore::Version());
    }

    Ref<Text> _versionText;
};
QUARN_DESCRIBE(GameVersionLabel) { QUARN_FIELD(_versionText); }

/// Shows the id under which support finds the player's profile.
class PlayerIdLabel : public Component {
    QUARN_OBJECT(PlayerIdLabel, Component)

    void OnStart() override { _idText->SetText(CurrentProfile().Identity().ProfileID); }

    Ref<Text> _idText;
};
QUARN_DESCRIBE(PlayerIdLabel) { QUARN_FIELD(_idText, Required); }

/// How far the settings' list was scrolled when a view opened on top of it, such as the rewards of a link.
struct SettingsListPlace : StateInfo {
    float Offset = 0.0f;  ///< Canvas units from the top.
};

// Fills the rows at each showing, then keeps them current through listeners while the player
// presses switches or opens other views. The switches and status texts follow the settings model
// and two shared mute variables, so a toggle changes the model first, then the variable, then the
// text. PrepareHide stores the scroll offset in the navigation context, and the next PrepareShow
// reads it back. Views on top, such as dialogs and the list of languages, are reached by
// navigating to a ViewConfig.
class SettingsSlice : public Slice {
    QUARN_OBJECT(SettingsSlice, Slice)

    void PrepareShow() override {
        Base::PrepareShow();
        // Coming back, the list stands where the player left it, not at its top.
        if (const auto place = TryGetState<SettingsListPlace>(); place && ListContent()) {
            RectTransform& content = *ListContent();
            // Only the vertical position is restored. A stored offset of 320 gives {x, 320}, with
            // x as the content has it now.
            content.SetAnchoredPosition({content.AnchoredPosition().x, place->Offset});
        }
        // Only the height changes, and only in a run; elsewhere the list keeps the size from its
        // template. This node also carries the ScrollRect, so it is resized before
        // BringCloudSaveIntoView works out a scroll position at the end.
        if (_isInPlayState->Value()) _settingsTransform->SetSize(AxisY, _inRunHeight);
        RefreshSwitches();
        RefreshCloudSaveState();
        if (!AppManagers::DataProtection().IsOfSafeAge()) {
            // The row and its divider are hidden together, so that no lone divider is left in the
            // list.
            _remindersScrollViewItem->SetActive(false);
            _remindersDivider->SetActive(false);
        }
        // In the language's decimal mark, which the application core's own text, made before any language, is not.
        _spaceLabel->SetText([amount = AppStorageSpace::InUnits(AppCore::StorageSpace().GetAvailableSpaceInBytes())] {
            // The amount was measured when the slice was shown and is captured by value. Running
            // this again formats the same figure in the current language and does not measure the
            // storage anew.
            const LocalizationManager& texts = AppManagers::Localization();
            return texts.FormatText("{0} {1}", texts.FormatNumber(amount.value, 2), amount.unit);
        });
        // The culture is looked up inside the callable, not before it, so each run names the
        // language that is current then. The country below works the same way.
        _currentLanguageText->SetText(
            [] { return LocalizationHelper::GetLanguage(AppManagers::Localization().CurrentCulture().Name()); });
        _currentCountryText->SetText(
            [] { return LocalizationHelper::GetCountryName(AppManagers::TopRun().CurrentCountry()); });
        RefreshSelectedMusic();
        RefreshStatusTexts();
        // This listener stays on while the slice is hidden and is dropped in OnDestroy, so a tune
        // chosen in another view still reaches the row here.
        Settings().OnSelectedMusicChanged.AddListener(this, &SettingsSlice::RefreshSelectedMusic);
        // Linking an account from here merges the other device's settings, which the switches show at once.
        AppManagers::Profiles().OnProfileMerged.AddListener(this, [this](ProfileModel*) {
            // Switches, tune and status texts are three separate displays of the settings, and a
            // merge can touch all of them, so all three are read again.
            RefreshSwitches();
            RefreshSelectedMusic();
            RefreshStatusTexts();
        });
        // The language can change while the settings are open, under the list of languages.
        AppManagers::Localization().OnLocalizationLoaded.AddListener(this, &SettingsSlice::RefreshStatusTexts);
        // Sent here to link an account, the player sees the cloud save first, once the rows above it stand as they
        // will; back from a view over the list, the place they left it at wins.
        if (!TryGetState<SettingsListPlace>() && TryGetState<CloudSaveInView>()) BringCloudSaveIntoView();
    }

    void PrepareHide() override {
        Base::PrepareHide();
        // The method given here must be the one PrepareShow added, or the status texts would still
        // be refreshed while hidden.
        AppManagers::Localization().OnLocalizationLoaded.RemoveListener(this, &SettingsSlice::RefreshStatusTexts);
        // The merge listener is a lambda, which cannot be named again, so it is removed by its
        // owner.
        AppManagers::Profiles().OnProfileMerged.RemoveListeners(this);
        // Without a ScrollRect or a navigation context there is nothing to read or nowhere to keep
        // it, and the next showing starts with no stored place.
        if (ListContent() && NavigationContext()) {
            auto place = std::make_shared<SettingsListPlace>();
            // This is the raw anchored y, in the same units in which PrepareShow sets it again,
            // not a normalized 0 to 1 position.
            place->Offset = ListContent()->AnchoredPosition().y;
            NavigationContext()->Set(std::move(place));
        }
    }

    // Scrolls the list vertically to the cloud save section. It relies on RefreshCloudSaveState
    // having run, because that hides the section when no sign-in provider is allowed, and a hidden
    // section is not scrolled to.
    void BringCloudSaveIntoView() {
        auto* list = _settingsTransform->GetNode()->GetComponent<ScrollRect>();
        auto* section = _onlineSave->GetComponent<RectTransform>();
        if (!list || !section || !_onlineSave->GetNode()->ActiveSelf()) return;
        list->SetVerticalNormalizedPosition(list->NormalizedPositionOf(*section).y);
    }

    // Returns null when the list's node has no ScrollRect or the ScrollRect has no content, so
    // callers check the result before using it.
    RectTransform* ListContent() const {
        const auto* list = _settingsTransform->GetNode()->GetComponent<ScrollRect>();
        return list ? list->Content() : nullptr;
    }

    // The buttons take the opposite of the setting: with MusicEnabled true, SilentToggle gets
    // false. A toggled button therefore stands for "off", and AskForReminders keeps to the same
    // sense.
    void RefreshSwitches() {
        _soundEffectsButton->SilentToggle(!Settings().SoundEnabled);
        _musicButton->SilentToggle(!Settings().MusicEnabled);
        _topRunFriendsButton->SilentToggle(!Settings().TopRunFriendsVisible);
        _remindersButton->SilentToggle(!Settings().RemindersEnabled);
    }

    // These texts are set as finished strings, unlike the callables given to the localized labels.
    // That is why this method also listens for a newly loaded language.
    void RefreshStatusTexts() {
        RefreshMusicText();
        RefreshSoundEffectsText();
        RefreshTopRunFriendsText();
        RefreshRemindersText();
    }

    void OnDestroy() override {
        // Settings() goes through the current profile, so the profile is checked first. At
        // shutdown or sign-out there may be none left to unsubscribe from.
        if (AppManagers::Profiles().Current()) Settings().OnSelectedMusicChanged.RemoveListeners(this);
    }

    // Shows the section in one of three states: hidden when no provider is allowed, otherwise
    // online or offline by the network. It runs at each showing and again after consent is
    // withdrawn, as that may change which providers are allowed.
    void RefreshCloudSaveState() {
        if (AppManagers::Auth().SocialIntegration().GetAllowedProviders().empty()) {
            _onlineSave->GetNode()->SetActive(false);
            return;
        }
        // An earlier call may have hidden the section, so it is switched on again before its
        // online or offline look is chosen.
        _onlineSave->GetNode()->SetActive(true);
        AppCore::Network().IsAvailable() ? _onlineSave->ShowOnline() : _onlineSave->ShowOffline();
    }

    void RefreshSelectedMusic() {
        // The callable captures nothing and reads the chosen tune when it runs, so it gives the
        // current choice in the current language.
        _selectedMusic->SetText([] { return Localized(MusicNameKey(Settings().SelectedMusic)); });
    }

    // Music and sound effects read as on or off; the friends in the top run and the reminders read
    // as enabled or disabled.
    static std::string OnOrOff(bool on) { return Localized(on ? "ui.common.on" : "ui.common.off"); }
    static std::string EnabledOrDisabled(bool on) { return Localized(on ? "ui.common.enabled" : "ui.common.disabled"); }

    // Reads the shared mute variable, not the settings model, so whoever changes the setting must
    // update the variable before calling this. The sound effects text has the same rule.
    void RefreshMusicText() { _musicStatusText->SetText(OnOrOff(!_isMusicMuted->Value())); }
    void RefreshSoundEffectsText() { _soundEffectsStatusText->SetText(OnOrOff(!_isSoundEffectsMuted->Value())); }
    void RefreshTopRunFriendsText() {
        // There is no shared variable for this setting or for the reminders, so both texts come
        // straight from the model.
        _topRunFriendsStatusText->SetText(EnabledOrDisabled(Settings().TopRunFriendsVisible));
    }
    void RefreshRemindersText() { _remindersStatusText->SetText(EnabledOrDisabled(Settings().RemindersEnabled)); }

    // Flips the model, mirrors it into the mute variable, then redraws. From enabled, the setting
    // becomes false, the variable true, and the text is "off".
    void ToggleMusic() {
        Settings().SetMusicEnabled(!Settings().MusicEnabled);
        // The variable has the opposite sense of the setting. It is taken from what the model
        // holds after the change, so the two agree.
        _isMusicMuted->SetValue(!Settings().MusicEnabled);
        RefreshMusicText();
    }

    void ToggleSoundEffects() {
        Settings().SetSoundEnabled(!Settings().SoundEnabled);
        // This must come before the text is refreshed, since that reads the variable; in the other
        // order the row would show the previous state.
        _isSoundEffectsMuted->SetValue(!Settings().SoundEnabled);
        RefreshSoundEffectsText();
    }

    void ToggleTopRunFriends() {
        Settings().SetTopRunFriendsVisible(!Settings().TopRunFriendsVisible);
        RefreshTopRunFriendsText();
    }

    // Gives the template a plain void method to bind, while the work that has to wait runs in the
    // coroutine.
    void ToggleReminders() { AskForReminders(); }

    // Turning reminders off takes effect at once. Turning them on first asks for permission to
    // send notifications, and the setting then follows the answer.
    Task<> AskForReminders() {
        if (Settings().RemindersEnabled) {
            Settings().SetRemindersEnabled(false);
            RefreshRemindersText();
            co_return;
        }
        DeviceNotificationsManager& notifications = AppManagers::DeviceNotifications();
        co_await notifications.RequestAuthorization();
        // Read only after the wait, because before it the player may not have answered yet.
        const bool granted = notifications.HasAuthorization;
        Settings().SetRemindersEnabled(granted);
        // The button is set from the answer. A refusal gives SilentToggle(true), the off position,
        // so the switch does not stand at on while the setting is false.
        _remindersButton->SilentToggle(!granted);
        RefreshRemindersText();
    }

    void HandleOnChangeLanguage() { _changeLanguageView->NavigateToHere(); }

    void HandleWithdrawConsentButton() {
        // Withdrawing consent needs a connection. Offline, the player gets the connection message
        // and the consent stays as it was.
        if (!AppCore::Network().IsAvailable()) {
            ShowErrorDialog();
            return;
        }
        _dialogView->NavigateToHere(UIDialogWindowStateInfo::AsChoice(
            Localized("ui.myData.withdrawConsentTitle"), Localized("ui.myData.withdrawConsentText"),
            UIDialogWindowHelper::DefaultYesText(), UIDialogWindowHelper::DefaultNoText(), true,
            UIDialogWindowResult::Negative, [self = Ref(this)](UIDialogWindowResult result) {
                // Only the Yes button counts. The result passed to AsChoice just above is
                // Negative, which ends here and changes nothing.
                if (result != UIDialogWindowResult::Positive) return;
                AppManagers::DataProtection().SetConsent(ConsentStatus::Refused);
                // The dialog's answer can arrive after the slice is gone. The consent is recorded
                // either way, and only the redraw needs the slice.
                if (self) self->RefreshCloudSaveState();
            }));
    }

    void HandleImproveAdExperienceButton() {
        if (!AppCore::Network().IsAvailable()) {
            ShowErrorDialog();
            return;
        }
        auto state = std::make_shared<DataConsentStateInfo>();
        // Set before the state is moved into the navigation, since the pointer is empty
        // afterwards.
        state->HandleAttConsent = true;
        _dataConsentView->NavigateToHere(std::move(state));
    }

    // Shared by the two consent buttons, which both stop here when there is no network.
    void ShowErrorDialog() {
        _dialogView->NavigateToHere(UIDialogWindowStateInfo::AsMessage(
            LocalizationHelper::GetUIFlowText("connectionProblem"), Localized("ui.myData.connectionError"),
            UIDialogWindowHelper::DefaultOKText(), true, UIDialogWindowResult::Negative));
    }

    // The label is optional, so a template without it makes this do nothing. A hash of "a1b2" from
    // remote data reads "a1b2 (Remote)".
    void SetGamedataInfo() {
        if (!_gamedataInfoText) return;
        const GameDataManager& data = GameDataManager::Instance();
        _gamedataInfoText->SetText(
            fmt::format("{} ({})", data.GamedataHash(), data.IsRemoteGamedata() ? "Remote" : "Local"));
    }

    // Support and the legal pages.

    void VisitSupportWebpage() {
        // The "?" is added here, so the support URL must come without a query of its own. The
        // parameters are collected at the press, before the dialog opens, and the same text is
        // used if the player goes on.
        const std::string url = fmt::format("{}?{}", AppCore::NativeStoreManager().GetSupportUrl(),
                                            CustomerSupportUserInfo::GetQueryParametersString());
        ShowLeaveAppDialogWindow(LocalizationHelper::GetShortText("leaveAppSupport"), url);
    }

    void VisitPrivacyWebpage() {
        ShowLeaveAppDialogWindow(LocalizationHelper::GetShortText("leaveAppPrivacy"),
                                 AppCore::NativeStoreManager().GetPrivacyPolicyUrl());
    }

    void VisitTermsOfServiceWebpage() {
        ShowLeaveAppDialogWindow(LocalizationHelper::GetShortText("leaveAppTermsOfService"),
                                 AppCore::NativeStoreManager().GetTermsAndConditionsUrl());
    }

    void CollectAndCopyUserData() {
        // The report is built anew for each press, so it holds the state of the device and profile
        // at that moment.
        ClipboardExtensions::CopyToClipboard(CustomerSupportUserInfo::Build());
        _genericDropdownShow->Raise("Copied Info To Clipboard");
    }

    // Every link out of the game passes through this question. The buttons are Stay, then Leave,
    // so Positive means staying, and Positive is also the result passed to AsChoice.
    void ShowLeaveAppDialogWindow(std::string leaveContent, std::string targetURL) {
        _dialogView->NavigateToHere(UIDialogWindowStateInfo::AsChoice(
            LocalizationHelper::GetUILeavingTitle(), std::move(leaveContent), UIDialogWindowHelper::DefaultStayText(),
            UIDialogWindowHelper::DefaultLeaveText(), false, UIDialogWindowResult::Positive,
            [targetURL](UIDialogWindowResult result) {
                // Negative is the Leave button, the reverse of the consent dialog, where Positive
                // acts. The address is captured by value because this runs after the method has
                // returned.
                if (result == UIDialogWindowResult::Negative) Platform::Current().Ui().OpenUrl(targetURL);
            }));
    }

    Ref<ToggleButton> _musicButton;
    Ref<Text> _musicStatusText;
    // True means silent, the opposite of MusicEnabled.
    Ref<BoolVariable> _isMusicMuted;
    Ref<ToggleButton> _soundEffectsButton;
    Ref<Text> _soundEffectsStatusText;
    Ref<BoolVariable> _isSoundEffectsMuted;
    Ref<ToggleButton> _topRunFriendsButton;
    Ref<Text> _topRunFriendsStatusText;
    Ref<ToggleButton> _remindersButton;
    Ref<Text> _remindersStatusText;
    Ref<Node> _remindersDivider;
    Ref<Node> _remindersScrollViewItem;
    Ref<RichTextLocalized> _selectedMusic;
    Ref<RichTextLocalized> _currentLanguageText;
    Ref<ViewConfig> _changeLanguageView;
    Ref<RichTextLocalized> _currentCountryText;
    Ref<CloudSaveFlow> _onlineSave;
    Ref<ViewConfig> _dialogView;
    Ref<ViewConfig> _dataConsentView;
    Ref<Text> _gamedataInfoText;
    Ref<EventChannelString> _genericDropdownShow;
    // The node of the scrolling list. Its ScrollRect is looked up from here rather than bound on
    // its own.
    Ref<RectTransform> _settingsTransform;
    // Used only during a run. The value is a default that the template can replace.
    float _inRunHeight = 1400.0f;
    Ref<BoolVariable> _isInPlayState;
    Ref<RichTextLocalized> _spaceLabel;
};
QUARN_DESCRIBE(SettingsSlice) {
    QUARN_FIELD(_musicButton, Required);
    QUARN_FIELD(_musicStatusText, Required);
    QUARN_FIELD(_isMusicMuted, Required);
    QUARN_FIELD(_soundEffectsButton, Required);
    QUARN_FIELD(_soundEffectsStatusText, Required);
    QUARN_FIELD(_isSoundEffectsMuted, Required);
    QUARN_FIELD(_topRunFriendsButton, Required);
    QUARN_FIELD(_topRunFriendsStatusText, Required);
    QUARN_FIELD(_remindersButton, Required);
    QUARN_FIELD(_remindersStatusText, Required);
    QUARN_FIELD(_remindersDivider, Required);
    QUARN_FIELD(_remindersScrollViewItem, Required);
    QUARN_FIELD(_selectedMusic, Required);
    QUARN_FIELD(_currentLanguageText, Required);
    QUARN_FIELD(_changeLanguageView, Required);
    QUARN_FIELD(_currentCountryText, Required);
    QUARN_FIELD(_onlineSave, Required);
    QUARN_FIELD(_dialogView, Required);
    QUARN_FIELD(_dataConsentView, Required);
    QUARN_FIELD(_gamedataInfoText);
    QUARN_FIELD(_genericDropdownShow, Required);
    QUARN_FIELD(_settingsTransform, Required);
    QUARN_FIELD(_inRunHeight);
    QUARN_FIELD(_isInPlayState, Required);
    QUARN_FIELD(_spaceLabel, Required);
    // The class calls none of these methods itself; they are listed so that the template can bind
    // them, and a renamed method needs the template changed too.
    QUARN_METHOD(ToggleMusic);
    QUARN_METHOD(ToggleSoundEffects);
    QUARN_METHOD(ToggleTopRunFriends);
    QUARN_METHOD(ToggleReminders);
    QUARN_METHOD(HandleOnChangeLanguage);
    QUARN_METHOD(HandleWithdrawConsentButton);
    QUARN_METHOD(HandleImproveAdExperienceButton);
    QUARN_METHOD(SetGamedataInfo);
    QUARN_METHOD(VisitSupportWebpage);
    QUARN_METHOD(VisitPrivacyWebpage);
    QUARN_METHOD(VisitTermsOfServiceWebpage);
    QUARN_METHOD(CollectAndCopyUserData);
}

/// The list of tunes for the menus. A tune is loaded before it is chosen, so that it can play at once.
class ChangeMusicSlice : public Slice {
    QUARN_OBJECT(ChangeMusicSlice, Slice)

    void PrepareShow() override {
        Base::PrepareShow();
        // Set before the early return, so that every showing starts from the saved choice and
        // PrepareHide compares with the tune of this visit, not of the first.
        _currentMusic = _startingMusic = Settings().SelectedMusic;
        if (!_buttons.empty()) return;  // Built at the first showing.
        const auto general = GameDataManager::Instance().General();
        // The list stays empty, and because _buttons is empty too, the next showing tries to build
        // it again.
        if (!general) return;
        for (const auto& music : general->AvailableMusic) {
            if (!music->Active) continue;
            // The row's name is the part of the key after the last slash. A key without one keeps
            // its whole text, since rfind gives npos and npos + 1 wraps round to 0.
            SettingsButtonWidget* row = Instantiate(_musicButtonTemplate.Get(), _musicButtonParent.Get());
            // Named for the tune, such as "berlin", so that a script can find it.
            row->GetNode()->SetName(music->Key.empty() ? "default" : music->Key.substr(music->Key.rfind('/') + 1));
            // Shows the row even if its template is kept inactive.
            row->GetNode()->SetActive(true);
            // The key comes back through OnClicked as the argument of HandleOnSelectMusic.
            row->InitializeButton(Localized(music->Name), music->Key);
            row->OnClicked.AddListener(this, &ChangeMusicSlice::HandleOnSelectMusic);
            // No saved choice counts as "", which marks the row of the default tune, the one with
            // the empty key.
            row->SetSelected(music->Key == _currentMusic.value_or(""));
            _buttons.emplace_back(row);
        }
    }

    void PrepareHide() override {
        Base::PrepareHide();
        const std::optional<std::string>& selected = Settings().SelectedMusic;
        // Compares only the start and end of the visit, so going from one tune to another and back
        // again logs nothing.
        if (selected != _startingMusic)
            AppManagers::Analytics().LogEvent(SelectedMusicChangedDataEvent().Configure(selected.value_or("")));
    }

    // A tune chosen and still loading when the screen goes is the player's choice all the same: the game's music
    // loads it, or plays the city's tune when it cannot.
    void OnDestroy() override {
        // The guard is held exactly while a choice waits for its answer, as success and failure
        // both release it. Only then can _currentMusic be ahead of the saved setting.
        if (_loadingMusic.IsHeld()) Settings().SetSelectedMusic(_currentMusic);
        _loadingMusic.Release();
        // The loader is made at the first choice, so a visit without one has nothing to clear.
        if (!_musicLoader) return;
        _musicLoader->ClearRequest();
        _musicLoader->OnRequestSuccess.RemoveListeners(this);
        _musicLoader->OnRequestError.RemoveListeners(this);
    }

    void HandleOnSelectMusic(const std::string& music) {
        // Also ignores a second press on a tune that is still loading, since _currentMusic changes
        // before the load ends.
        if (music == _currentMusic.value_or("")) return;
        _currentMusic = music;
        // A new choice during a load keeps the guard already held, so one release at the end is
        // enough.
        if (!_loadingMusic.IsHeld()) _loadingMusic = BusyGuard::Layer();
        if (!_musicLoader) {
            _musicLoader = std::make_unique<AbstractAssetLoader<AudioClip>>(this, true);
            _musicLoader->OnRequestSuccess.AddListener(this, &ChangeMusicSlice::OnMusicLoaded);
            _musicLoader->OnRequestError.AddListener(this, &ChangeMusicSlice::OnMusicFailed);
        }
        // Drops the request for an earlier choice. OnMusicLoaded saves _currentMusic without
        // looking at which clip arrived, so a late answer for the old tune would save the new one
        // before it has loaded.
        _musicLoader->ClearRequest();
        if (music.empty()) {
            // The default tune has no asset to load, so it is accepted at once. The null clip does
            // no harm, as the handler does not use its argument.
            OnMusicLoaded(nullptr);
        } else {
            _musicLoader->Request(music);
        }
    }

    // The one place where a loaded choice becomes the setting. The check marks move here and not
    // at the press, so a tune that fails to load is never marked.
    void OnMusicLoaded(AudioClip*) {
        _loadingMusic.Release();
        Settings().SetSelectedMusic(_currentMusic);
        for (const Ref<SettingsButtonWidget>& row : _buttons)
            row->SetSelected(row->Data() == _currentMusic.value_or(""));
    }

    void OnMusicFailed() {
        _loadingMusic.Release();
        // Goes back to the saved tune; otherwise the failed one would count as current and
        // pressing it again would be ignored. The check marks never moved, so they need no update.
        _currentMusic = Settings().SelectedMusic;
        _userWarningEvent->Raise({LocalizationHelper::GetUIDropdownText("connectionError"),
                                  LocalizationHelper::GetUIDropdownText("checkSettings")});
    }

    Ref<SettingsButtonWidget> _musicButtonTemplate;
    Ref<Node> _musicButtonParent;
    Ref<EventChannelUserWarning> _userWarningEvent;
    std::vector<Ref<SettingsButtonWidget>> _buttons;
    // The latest choice, which may still be loading; the settings hold the last one that
    // succeeded.
    std::optional<std::string> _currentMusic;
    // The saved tune when the list was shown, kept only to tell at the end whether it changed.
    std::optional<std::string> _startingMusic;
    std::unique_ptr<AbstractAssetLoader<AudioClip>> _musicLoader;
    BusyGuard _loadingMusic;
};
QUARN_DESCRIBE(ChangeMusicSlice) {
    QUARN_FIELD(_musicButtonTemplate, Required);
    QUARN_FIELD(_musicButtonParent, Required);
    QUARN_FIELD(_userWarningEvent, Required);
}

}  // namespace Quarn::Corvane
