// The screens between runs. Only their templates name them.

#include "ui/menus/home_screens.h"

#include "ads/ad_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/promo_codes_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/theme/theme_system.h"
#include "ui/ads/daily_video.h"
#include "ui/ads/interstitials.h"
#include "ui/framework/banners/user_warning.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/menus/ftue/ftue_popup_item.h"
#include "ui/run/run_start.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(BaseMainMenuSlice) {
    QUARN_FIELD(_muteSpraycanAudio, Required);
    QUARN_FIELD(_startRunEvent, Required);
    QUARN_FIELD(_mainMenuFullyShown, Required);
    QUARN_METHOD(StartRun);
}

void BaseMainMenuSlice::PrepareShow() {
    Base::PrepareShow();
    // Lifts the mute while a menu is up. PrepareHide sets it again, so an override of either
    // method has to call its base.
    _muteSpraycanAudio->SetValue(false);
}

void BaseMainMenuSlice::ViewFullyShown() {
    Base::ViewFullyShown();
    _mainMenuFullyShown->Raise();
}

void BaseMainMenuSlice::PrepareHide() {
    Base::PrepareHide();
    _muteSpraycanAudio->SetValue(true);
}

void BaseMainMenuSlice::StartRun() { StartRunWhenRunnerIsLoaded(*_startRunEvent); }

// The usual check of a menu. Pending redeem codes go first, and when there are some, ShowWhatWaits
// is skipped for this time.
void BaseMainMenuSlice::ScheduleCheck() {
    ScheduleCheck([this] {
        if (!TryToShowPendingRedeemCodes()) ShowWhatWaits();
    });
}

void BaseMainMenuSlice::ScheduleCheck(std::function<void()> check) {
    // At most one check is waiting at a time: a new one replaces the old, even if the two would
    // have done different things.
    _nextFrameCheck.Stop();
    _nextFrameCheck = StartRoutine(CheckNextFrame(std::move(check)));
}

// Takes the function by value because the routine goes on after its caller has returned; a
// reference could be dangling after the first wait.
Routine BaseMainMenuSlice::CheckNextFrame(std::function<void()> check) {
    co_await EndOfFrame();
    // The first wait ends with the current frame and the second with the next one, so whatever
    // arrives during that next frame is there before the check runs.
    co_await EndOfFrame();
    check();
}

// True only when the menu is the current view and nothing is about to cover it. A navigation that
// is merely queued counts as well, so that a popup does not compete with a screen already on its
// way.
bool BaseMainMenuSlice::IsInFront() const {
    const NavigationManager& navigation = Navigator();
    return IsInCurrentView() && !navigation.IsNavigating() && !navigation.HasNavigationQueued() &&
           !BusyGuard::IsScreenBusy();
}

bool BaseMainMenuSlice::TryToShowPendingRedeemCodes() {
    PromoCodesManager& codes = AppManagers::PromoCodes();
    // The result tells ScheduleCheck whether the codes have taken this turn.
    if (!codes.HasPendingClaims()) return false;
    codes.ConsumePending();
    return true;
}

/// The home screen.
class MainMenuSlice : public BaseMainMenuSlice {
    QUARN_OBJECT(MainMenuSlice, BaseMainMenuSlice)

    void PrepareShow() override {
        Base::PrepareShow();
        // Registered under the control and not under this slice, so PrepareHide has to name the
        // same control to remove it. The other three listeners go by this slice.
        Navigator().OnGoBack.AddListener(_interstitialsControl.Get(),
                                         &MainMenuInterstitialsControl::HandleNavigationManagerGoBack);
        CurrentProfile().Stats().OnChanged.AddListener(this, &MainMenuSlice::OnStatsChanged);
        AdManager::Instance().OnAnyAdClosed.AddListener(this, &MainMenuSlice::OnAnyAdClosed);
        AppManagers::Popups().OnExternalPopupRequest.AddListener(this, &MainMenuSlice::OnExternalPopupReceived);
        // The event reports changes only, so the first text is set by hand. The handler ignores
        // its argument, which is why null will do.
        OnStatsChanged(nullptr);
        CollectPopups();
        _rewardedAdWatchingControl->PrepareDailyVideo();
    }

    void UpdateContext() override {
        Base::UpdateContext();
        _rewardedAdWatchingControl->RefreshDailyVideo();
        // Without a Facebook connection the button keeps the state that its own OnEnable gave it.
        if (AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook))
            _ftueSocialNotification->GetNode()->SetActive(_ftueSocialNotification->ShouldShow());
    }

    void ViewFullyShown() override {
        // Read now and kept, because the check that uses it runs later, when the history has been
        // cleared and the mark for a watched ad has been reset.
        _interstitialLocation = _interstitialsControl->GetInterstitialLocation();
        if (Navigator().HasCurrentView()) {
            Navigator().ClearNavigationHistory();
            Navigator().ClearSliceCache();
        }
        ScheduleCheck();
        // Still takes effect before the check scheduled above, which waits for two ends of frame.
        MainMenuAdWatchingControl::SetBackFromAdWatch(false);
        Base::ViewFullyShown();
    }

    void PrepareHide() override {
        Base::PrepareHide();
        CurrentProfile().Stats().OnChanged.RemoveListeners(this);
        AdManager::Instance().OnAnyAdClosed.RemoveListeners(this);
        AppManagers::Popups().OnExternalPopupRequest.RemoveListeners(this);
        Navigator().ClearSliceCache();
        Navigator().OnGoBack.RemoveListeners(_interstitialsControl.Get());
        _rewardedAdWatchingControl->DismissDailyVideo();
    }

    // Opens one thing at most, the first that is ready: a due ad popup, a popup of the Pre
    // placement, an interstitial, then a popup of the Post placement. The order of the lines is
    // the order of priority.
    void ShowWhatWaits() override {
        if (!IsInFront()) return;
        if (MainMenuAdWatchingControl::TryOpenDuePopup()) return;
        if (_eligablePopups.TryOpenFirstOfPlacement(PopupPlacement::Pre)) return;
        if (!_interstitialsControl->AttemptShowInterstitial(_interstitialLocation)) OpenPostPopup();
    }

    // Made again in the new language's digit grouping when the language changes.
    void OnStatsChanged(ModelBase*) {
        _highscoreText->SetText([] { return ToFormattedNumber(CurrentProfile().Stats().Highscore); });
    }

    // A rewarded video's reward reaches the screen a frame after the video has closed, and goes first.
    void OnAnyAdClosed() {
        // Goes straight to the Post popups, so that one ad is not followed by an interstitial. It
        // also replaces a usual check that is still waiting.
        ScheduleCheck([this] { OpenPostPopup(); });
    }

    void OpenPostPopup() {
        // Tested here too, since OnAnyAdClosed gets here without passing through ShowWhatWaits.
        if (!IsInFront()) return;
        // The animation plays only when no popup has opened over it.
        if (!_eligablePopups.TryOpenFirstOfPlacement(PopupPlacement::Post))
            _rewardedAdWatchingControl->PlayShowUpAnimation();
    }

    void OnExternalPopupReceived() {
        // The collection is a snapshot, so it has to be taken again before the check can find the
        // popup just requested.
        CollectPopups();
        ScheduleCheck();
    }

    void CollectPopups() {
        _eligablePopups = AppManagers::Popups().GetEligiblePopups(PopupPlacement::Pre | PopupPlacement::Post);
    }

    Ref<RichTextLocalized> _highscoreText;
    Ref<MainMenuAdWatchingControl> _rewardedAdWatchingControl;
    Ref<MainMenuInterstitialsControl> _interstitialsControl;
    Ref<FTUEPopupNotification> _ftueSocialNotification;
    PopupCollection _eligablePopups;
    InterstitialLocation _interstitialLocation = InterstitialLocation::ReturnToMain;
};
QUARN_DESCRIBE(MainMenuSlice) {
    QUARN_FIELD(_highscoreText, Required);
    QUARN_FIELD(_rewardedAdWatchingControl, Required);
    QUARN_FIELD(_interstitialsControl, Required);
    QUARN_FIELD(_ftueSocialNotification, Required);
}

/// The home screen of a player who has not finished the tutorial.
class MainMenuFTUE_Slice : public BaseMainMenuSlice {
    QUARN_OBJECT(MainMenuFTUE_Slice, BaseMainMenuSlice)

    void OnCreate() override {
        AppManagers::Profiles().OnProfileMerged.AddListener(this, &MainMenuFTUE_Slice::OnProfileMerged);
    }

    void PrepareShow() override {
        Base::PrepareShow();
        ScheduleCheck();
    }

    void OnProfileMerged(ProfileModel*) {
        // The merge may have brought in a profile that finished the tutorial elsewhere. Without
        // that the player stays on this screen.
        if (!CurrentProfile().Tutorial().IsRunTutorialCompleted()) return;
        ThemeSystem::Instance().WaitForNewRoute();
        _mainMenuViewConfig->NavigateToHere();
    }

    Ref<ViewConfig> _mainMenuViewConfig;
};
QUARN_DESCRIBE(MainMenuFTUE_Slice) { QUARN_FIELD(_mainMenuViewConfig, Required); }

/// Pictures the character that the player has chosen, in its outfit.
class SelectedCharacterPicture : public Component {
    QUARN_OBJECT(SelectedCharacterPicture, Component)

    void OnEnable() override {
        // Changes made while the component was disabled were not heard, so the picture is brought
        // up to date before listening starts.
        Refresh();
        AppManagers::Characters().OnSelectedCharacterChanged.AddListener(this, [this](const auto&) { Refresh(); });
    }
    void OnDisable() override { AppManagers::Characters().OnSelectedCharacterChanged.RemoveListeners(this); }

    void Refresh() {
        const auto character = AppManagers::Characters().GetSelectedCharacter();
        // Without a selected character the picture that was there stays.
        if (!character) return;
        const std::string outfit = character->GetLastSelectedOutfitOrDefault();
        // A character "Ab" in the outfit "Red" gives ab_red_preview_small, with
        // ab_default_preview_small as its fallback. Both names are made lower case, so the ids may
        // be written in mixed case.
        const std::string picture = Locale::ToLower(fmt::format("{0}_{1}_preview_small", character->ID(), outfit));
        _imageLoader->Clean();
        // Drops the fallbacks of the previous character. The new one has to be registered before
        // the request that may need it.
        _imageLoader->CleanFallbacks();
        _imageLoader->RegisterAssetFallback(picture, Locale::ToLower(character->ID() + "_default_preview_small"));
        _imageLoader->Request(picture);
    }

    Ref<ImageLoader> _imageLoader;
};
QUARN_DESCRIBE(SelectedCharacterPicture) { QUARN_FIELD(_imageLoader, Required); }

/// Warns once each time the device has been offline for a while.
class MainMenuConnectionHelper : public Component {
    QUARN_OBJECT(MainMenuConnectionHelper, Component)
    static constexpr const char* ConnectionError = "connectionError";
    static constexpr const char* CheckSettings = "checkSettings";

    void OnUpdate() override {
        if (AppCore::Network().IsAvailable()) {
            // A single frame with a connection resets both values, so short gaps do not add up and
            // the next long one warns again.
            _offlineTime = 0.0f;
            _hasNotifiedOffline = false;
            return;
        }
        _offlineTime += Time::UnscaledDeltaTime();
        // The order matters: the exchange runs only once the threshold is reached, so the flag is
        // not set too early. With 6 seconds, a total of 5.9 returns at the first test; the first
        // frame at 6 or more finds false, sets the flag and warns, and later frames find true and
        // return.
        if (_offlineTime < _offlineTimeThreshold || std::exchange(_hasNotifiedOffline, true)) return;
        _userWarningEvent->Raise({LocalizationHelper::GetUIDropdownText(ConnectionError),
                                  LocalizationHelper::GetUIDropdownText(CheckSettings)});
    }

    float _offlineTimeThreshold = 6.0f;  ///< Real seconds.
    Ref<EventChannelUserWarning> _userWarningEvent;
    float _offlineTime = 0.0f;
    bool _hasNotifiedOffline = false;
};
QUARN_DESCRIBE(MainMenuConnectionHelper) {
    QUARN_FIELD(_offlineTimeThreshold);
    QUARN_FIELD(_userWarningEvent, Required);
}

}  // namespace Quarn::Corvane
