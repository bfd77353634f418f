// The screens between cities: the loading screens of a trip, the welcome to a new featured city, and the home
// screen's entry to the world tour.

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "assets/image_loaders.h"
#include "content/data/challenge_data.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/events/event_channel.h"
#include "foundation/text/strings.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "runner/world/theme/theme_system.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/events/progress_widget.h"
#include "ui/framework/banners/user_warning.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/menus/home_screens.h"
#include "ui/menus/map/map_types.h"
#include "ui/run/hud/challenge_banners.h"
#include "ui/run/run_start.h"

namespace Quarn::Corvane {

// Carries the player between cities and shows how each trip turned out. The two loading screens
// read their trip from the navigation state, hold for a minimum time in a coroutine, then ask the
// shared ThemeSystem to travel. Its OnSequenceDone names the city reached, and comparing that with
// the requested ID picks between going on through GoOn and the failure path. The home screen in a
// challenge's city builds a trip of its own to lead back, and drops the challenge once that trip
// has arrived. The welcome popup and the world tour widget start no trip; they read the featured
// city and its times.
std::shared_ptr<ChallengeInstanceData> TravelingStateInfo::GetTargetChallengeOrDefault() const {
    return TargetChallenge ? TargetChallenge : AppManagers::Challenges().GetCurrentChallenge();
}

// Empty when there is no challenge, when the challenge has no UI data, or when that data names no
// schema, so a caller has to cope with an empty ID.
std::string TravelingStateInfo::BackdropSchemaId() const {
    const auto challenge = GetTargetChallengeOrDefault();
    const auto ui = challenge ? AppManagers::Challenges().GetChallengeUIData(challenge->ChallengeID) : nullptr;
    return ui ? ui->LoadingColorSchema : std::string();
}

namespace {

/// Where a trip leads once it has arrived.
template <class Trip>
void GoOn(const Trip& trip, const Ref<ViewConfig>& mainMenuView) {
    // NextView wins when a trip sets both targets, and a trip that sets neither ends at the main
    // menu. The trip built in MainMenuCitySlice::GoBack, for example, sets NextNavigation and
    // leaves NextView alone, so it takes the second branch.
    if (trip.NextView) {
        trip.NextView->NavigateToHere();
    } else if (trip.NextNavigation) {
        Navigator().QueueNavigation(trip.NextNavigation, true);
    } else {
        mainMenuView->NavigateToHere();
    }
}

// An empty list gives an empty key, which the callers read as "none given"; indexing an empty
// vector would be undefined. The draw relies on the upper bound being exclusive: with three keys
// the valid indices are 0 to 2, and 3 would lie past the end.
std::string RandomKey(const std::vector<std::string>& keys) {
    return keys.empty() ? std::string() : keys[Random::Range(0, static_cast<int>(keys.size()))];
}

}  // namespace

/// The loading screen of a challenge's trip, and of the return from it.
class ChallengeLoadingSlice : public Slice {
    QUARN_OBJECT(ChallengeLoadingSlice, Slice)
    static constexpr const char* TravelingKey = "ui.loading.travelingTo";
    static constexpr const char* ReturningKey = "ui.loading.returningTo";
    // Used when the trip begins and ends in the same city, where naming a destination would make
    // no sense.
    static constexpr const char* LoadingKey = "ui.common.loading";
    // Takes the place of the challenge's own header image on the way back.
    static constexpr const char* ReturningImageId = "logo_corvane_velders";
    static constexpr const char* FallbackLoadingTip = "loadingTips.tip_01.tip";

    void OnCreate() override { _themeSystem = &ThemeSystem::Instance(); }

    // Listens before the trip starts, so that its end cannot be missed. With no state no trip
    // starts, and OnSequenceDone then ignores whatever the theme system reports.
    void PrepareShow() override {
        Base::PrepareShow();
        _themeSystem->OnSequenceDone.AddListener(this, &ChallengeLoadingSlice::OnSequenceDone);
        _stateInfo = TryGetState<TravelingStateInfo>();
        if (_stateInfo) StartTrip();
    }

    // Fixes everything the screen needs for this trip up front: the challenge, both cities, the
    // direction and the text keys. The coroutine comes last because it works from these members.
    void StartTrip() {
        _currentChallenge = _stateInfo->GetTargetChallengeOrDefault();
        _uiData =
            _currentChallenge ? AppManagers::Challenges().GetChallengeUIData(_currentChallenge->ChallengeID) : nullptr;
        // The city at departure, kept because TravelText compares it with the destination and must
        // not depend on what CurrentCity() reports later in the trip.
        _currentCityID = _themeSystem->CurrentCity();
        _requestCityID = _stateInfo->TargetCityID;
        _isReturning = _stateInfo->IsReturning();
        if (_currentChallenge) {
            if (_isReturning) {
                _mainImageLoader->Request(ReturningImageId);
            } else if (_uiData && !_uiData->HeaderSprite.empty()) {
                _mainImageLoader->Request(_uiData->HeaderSprite);
            }
            // A title appears on outward trips alone, and then only if the challenge has one; in
            // the other cases the label's node is switched off.
            if (!_isReturning && _uiData && !_uiData->LoadingTitleKey.empty()) {
                // The key is captured by value, so the label's callback does not depend on
                // _uiData, which the next trip replaces.
                _headerLabel->SetText(
                    [key = _uiData->LoadingTitleKey] { return AppManagers::Localization().GetString(key); });
            } else {
                _headerLabel->GetNode()->SetActive(false);
            }
            // The random keys are drawn here once and stored. Drawing them inside the text
            // callbacks could change the wording each time a label asks for its text.
            _currentTipKey = _uiData ? RandomKey(_uiData->LoadingTips) : "";
            // Covers both missing UI data and an empty list of tips. The two travel keys get no
            // such fallback here, since TravelText deals with empty ones itself.
            if (_currentTipKey.empty()) _currentTipKey = FallbackLoadingTip;
            _currentTravelToKey = _uiData ? RandomKey(_uiData->TravelingToKeys) : "";
            _currentReturnToKey = _uiData ? RandomKey(_uiData->ReturningToKeys) : "";
            _tipLabel->SetText([key = _currentTipKey] { return AppManagers::Localization().GetString(key); });
            _loadingLabel->SetText([this] { return TravelText(); });
        }
        // Must be reset for each trip: left true from an earlier one, it would let UpdateSlice
        // show loading progress during the new delay.
        _loadingStarted = false;
        // A wait left over from an earlier trip would wake up and travel to the new _requestCityID
        // before the new minimum time had passed.
        _travelAfterXSecondsRoutine.Stop();
        _travelAfterXSecondsRoutine = StartRoutine(TravelAfterDelay());
    }

    // Picks the text in falling order of preference: the challenge's own sentence, used as it is
    // with no city name put in; the plain loading text if departure and destination are the same
    // city; otherwise the general sentence for the direction, with the destination's name.
    std::string TravelText() const {
        const std::string& key = _isReturning ? _currentReturnToKey : _currentTravelToKey;
        LocalizationManager& texts = AppManagers::Localization();
        if (!key.empty()) return texts.GetString(key);
        if (IsEqualsIgnoreCasing(_currentCityID, _requestCityID)) return texts.GetString(LoadingKey);
        return texts.FormatString(_isReturning ? ReturningKey : TravelingKey,
                                  LocalizationHelper::GetCityName(_requestCityID));
    }

    // The minimum time comes before the loading and is not part of it: with a wait of 1 second and
    // a load of 3, the screen stays for about 4. The flag is raised ahead of TravelTo so that the
    // bar follows the load from its first moment.
    Routine TravelAfterDelay() {
        co_await RealSeconds(_minTimeToShow);
        _loadingStarted = true;
        _themeSystem->TravelTo(_requestCityID);
    }

    void UpdateSlice() override {
        Base::UpdateSlice();
        // Holds the bar at zero during the delay, when nothing has been loaded for this trip yet.
        // If the player is already in the requested city, the theme system's progress is shown
        // from the start.
        const bool waiting = !_loadingStarted && !IsEqualsIgnoreCasing(_themeSystem->CurrentCity(), _requestCityID);
        _progressBar->SetValue(waiting ? 0.0f : _themeSystem->GetLoadingProgress());
    }

    // The ID is that of the city actually reached, so a failure shows up as a city other than the
    // requested one.
    void OnSequenceDone(const std::string& cityId) {
        if (!_stateInfo) return;
        _progressBar->SetValue(1.0f);
        // A copy of the pointer keeps the trip and its callbacks alive while the navigation below
        // may hide this slice or give it another state.
        const auto trip = _stateInfo;
        if (IsEqualsIgnoreCasing(cityId, _requestCityID)) {
            // Navigation is requested before the success callback runs, so a callback that changes
            // game state, such as disabling the challenge, does so after the way on has been
            // chosen.
            GoOn(*trip, _mainMenuView);
            if (trip->OnLoadCitySuccess) trip->OnLoadCitySuccess();
            return;
        }
        // A failed trip returns to the view it was started from, whereas CityLoading goes home.
        Navigator().GoBack();
        if (trip->OnLoadCityFailure) trip->OnLoadCityFailure();
    }

    // Hiding during the delay cancels the trip, since TravelTo is then not reached. Once loading
    // has begun this does not stop it; the slice merely no longer hears how it ends.
    void PrepareHide() override {
        Base::PrepareHide();
        _themeSystem->OnSequenceDone.RemoveListeners(this);
        _travelAfterXSecondsRoutine.Stop();
    }

    Ref<RichTextLocalized> _headerLabel;
    Ref<RichTextLocalized> _loadingLabel;
    Ref<RichTextLocalized> _tipLabel;
    Ref<ImageLoader> _mainImageLoader;
    Ref<Progress> _progressBar;
    float _minTimeToShow = 1.0f;  ///< Real seconds.
    // Where GoOn leads when the trip names no target of its own.
    Ref<ViewConfig> _mainMenuView;

    std::shared_ptr<ChallengeInstanceData> _currentChallenge;
    std::shared_ptr<ChallengeUIData> _uiData;
    std::shared_ptr<TravelingStateInfo> _stateInfo;
    std::string _currentCityID;
    std::string _requestCityID;
    std::string _currentTipKey;
    std::string _currentTravelToKey;
    std::string _currentReturnToKey;
    bool _isReturning = false;
    // False during the minimum time, true from the moment travel is requested.
    bool _loadingStarted = false;
    ThemeSystem* _themeSystem = nullptr;
    RoutineHandle _travelAfterXSecondsRoutine;
};
// The fields marked Required are used above without a null check.
QUARN_DESCRIBE(ChallengeLoadingSlice) {
    QUARN_FIELD(_headerLabel, Required);
    QUARN_FIELD(_loadingLabel, Required);
    QUARN_FIELD(_tipLabel, Required);
    QUARN_FIELD(_mainImageLoader, Required);
    QUARN_FIELD(_progressBar, Required);
    QUARN_FIELD(_minTimeToShow);
    QUARN_FIELD(_mainMenuView, Required);
}

/// The loading screen of a trip chosen on the world map. One instance serves one trip.
class CityLoading : public Component {
    QUARN_OBJECT(CityLoading, Component)
    static constexpr const char* TravelingKey = "ui.city.traveling";
    static constexpr const char* ReturningKey = "ui.city.returning";
    static constexpr const char* FailedHeaderKey = "ui.city.travelFailedHeader";
    static constexpr const char* FailedMessageKey = "ui.city.travelFailedMessage";

    // Subscribes once at creation, not at each show, and OnHidden takes the subscriptions to the
    // trip's start and end away again.
    void OnCreate() override {
        _themeSystem = &ThemeSystem::Instance();
        _themeSystem->OnSequenceDone.AddListener(this, &CityLoading::OnSequenceDone);
        _slice->OnPrepareShow.AddListener(this, &CityLoading::OnPrepareShow);
        _slice->OnPrepareHide.AddListener(this, &CityLoading::OnHidden);
        _slice->OnUpdateSlice.AddListener(this, [this] { _progressBar->SetValue(_themeSystem->GetLoadingProgress()); });
    }

    // Repeats the cleanup for an instance destroyed without having been hidden, so that the theme
    // system is not left calling a component that is gone.
    void OnDestroy() override { OnHidden(); }

    void OnPrepareShow() {
        _stateInfo = _slice->TryGetState<CityLoadingStateInfo>();
        // Ends here with no trip started and _stateInfo null, which makes OnSequenceDone ignore
        // later reports.
        if (!_stateInfo) return UILog().Error("Unable to find context for city being loaded, should never happen!");
        _requestCityID = _stateInfo->TargetCityID;
        const MapCityPtr featured = AppManagers::Cities().FeaturedCity();
        // The direction is worked out from the destination: a trip to the featured city counts as
        // a return. ChallengeLoadingSlice asks its state instead.
        _isReturning = featured && featured->ID() == _requestCityID;
        _cityNameLabel->SetText([id = _requestCityID] { return LocalizationHelper::GetCityName(id); });
        _headerLabel->SetText([returning = _isReturning] {
            return AppManagers::Localization().GetString(returning ? ReturningKey : TravelingKey);
        });
        // Hidden during the delay, when there is no progress of this trip to show;
        // TravelAfterDelay brings it back just before loading starts.
        _progressBar->GetNode()->SetActive(false);
        _travelAfterXSecondsRoutine.Stop();
        _travelAfterXSecondsRoutine = StartRoutine(TravelAfterDelay());
    }

    Routine TravelAfterDelay() {
        co_await RealSeconds(_minTimeToShow);
        _progressBar->GetNode()->SetActive(true);
        _themeSystem->TravelTo(_requestCityID);
    }

    void OnSequenceDone(const std::string& cityId) {
        if (!_stateInfo) return;
        // Needed because navigating away can hide the slice, and OnHidden sets _stateInfo to null
        // while the callbacks below are still to be called.
        const auto trip = _stateInfo;
        if (IsEqualsIgnoreCasing(cityId, _requestCityID)) {
            GoOn(*trip, _mainMenuView);
            if (trip->OnLoadCitySuccess) trip->OnLoadCitySuccess();
            // A city tried for a video is there for one run, so the run begins on arrival.
            if (trip->AutoStartRun && _startRunEvent) StartRunWhenRunnerIsLoaded(*_startRunEvent);
            return;
        }
        // The globe went when the trip began, so a failed trip ends at home, and says so there.
        _mainMenuView->NavigateToHere();
        if (trip->OnLoadCityFailure) trip->OnLoadCityFailure();
        LocalizationManager& texts = AppManagers::Localization();
        // _requestCityID can still be read after the navigation above, since OnHidden clears the
        // state but not the ID.
        _userWarningEvent->Raise(
            {texts.GetString(FailedHeaderKey),
             texts.FormatString(FailedMessageKey, LocalizationHelper::GetCityName(_requestCityID))});
    }

    // Drops the show listener as well, so showing this instance again would start nothing; a
    // further trip needs a new instance.
    void OnHidden() {
        _themeSystem->OnSequenceDone.RemoveListeners(this);
        _slice->OnPrepareShow.RemoveListeners(this);
        _slice->OnPrepareHide.RemoveListeners(this);
        _travelAfterXSecondsRoutine.Stop();
        _stateInfo = nullptr;
    }

    Ref<Slice> _slice;
    Ref<RichTextLocalized> _headerLabel;
    Ref<RichTextLocalized> _cityNameLabel;
    Ref<Progress> _progressBar;
    float _minTimeToShow = 1.0f;  ///< Real seconds.
    Ref<ViewConfig> _mainMenuView;
    Ref<EventChannelUserWarning> _userWarningEvent;
    // May be unset; a trip that asks for an automatic run then just arrives without starting one.
    Ref<EventChannel> _startRunEvent;

    std::shared_ptr<CityLoadingStateInfo> _stateInfo;
    std::string _requestCityID;
    bool _isReturning = false;
    ThemeSystem* _themeSystem = nullptr;
    RoutineHandle _travelAfterXSecondsRoutine;
};
QUARN_DESCRIBE(CityLoading) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_headerLabel, Required);
    QUARN_FIELD(_cityNameLabel, Required);
    QUARN_FIELD(_progressBar, Required);
    QUARN_FIELD(_minTimeToShow);
    QUARN_FIELD(_mainMenuView, Required);
    QUARN_FIELD(_userWarningEvent, Required);
    QUARN_FIELD(_startRunEvent);
}

/// Greets the player in the new featured city when a season starts.
class WelcomeCityPopupSlice : public Slice {
    QUARN_OBJECT(WelcomeCityPopupSlice, Slice)
    static constexpr const char* WelcomeToKey = "ui.seasonAndCityPopup.welcomeToCity";
    static constexpr const char* TooltipTokenKey = "ui.seasonAndCityPopup.tooltipSeasonTokens";
    static constexpr const char* TooltipEventCoinsKey = "ui.seasonAndCityPopup.tooltipEventcoins";

    // The button listeners last from creation to OnDestroy, so showing the popup repeatedly does
    // not add them twice.
    void OnCreate() override {
        _tokenButton->OnClick.AddListener(this,
                                          [this] { ShowTooltip(*_tokenButton, _tokenTooltipAnchor, TooltipTokenKey); });
        _eventCoinsButton->OnClick.AddListener(
            this, [this] { ShowTooltip(*_eventCoinsButton, _eventCoinsTooltipAnchor, TooltipEventCoinsKey); });
    }

    void OnDestroy() override {
        _tokenButton->OnClick.RemoveListeners(this);
        _eventCoinsButton->OnClick.RemoveListeners(this);
    }

    void PrepareShow() override {
        Base::PrepareShow();
        if (const auto state = TryGetState<WelcomeCityPopupStateInfo>()) {
            _cityIdRaw = state->cityId;
            // Marked as shown when the popup opens with a state, not when the player closes it.
            AppManagers::Cities().FlagFeaturedCityPopupAsShown();
            _cityIconLoader->Request(fmt::format("icon_city_{}_01", state->cityId));
            const std::string tokenId = fmt::format("hunt_token_{}_preview", state->tokenVisualsId);
            // Registered before the request, so that the default token is in place should the
            // season's own preview be missing.
            _tokenLoader->RegisterAssetFallback(tokenId, "hunt_token_default_preview");
            _tokenLoader->Request(tokenId);
            const auto& season = AppManagers::SeasonHunt().CurrentSeasonHunt();
            // Having no current season counts as not expired, so the timer is shown then. One of
            // the two roots is active at a time, and the timer is given its end time only when it
            // is visible.
            const bool expired = season && season->IsExpired();
            _seasonEndRoot->SetActive(expired);
            _timerRoot->SetActive(!expired);
            if (!expired) _timer->Init(state->endSeasonTime, true, "", false);
        }
        _headerText->SetText([id = _cityIdRaw] {
            return AppManagers::Localization().FormatString(WelcomeToKey, LocalizationHelper::GetCityName(id));
        });
    }

    // Above what it explains: below it are the season's time and the way on, which the bubble must leave in sight.
    void ShowTooltip(QUARNButton& button, Node* anchor, const char* key) {
        // Resolved first because the anchor also stands in for the container when none is set, so
        // it has to be valid by the next statement.
        if (!anchor) anchor = button.GetNode();
        AppManagers::Tooltips().ForceShowTooltip(
            TooltipIdentifier::GenericDismissable, anchor, _tooltipContainer ? _tooltipContainer.Get() : anchor,
            GenericTooltip::CreateData(std::make_shared<TooltipLocalesRaw>(key), TooltipArrowAnchor::BottomCenter));
    }

    Ref<RichTextLocalized> _headerText;
    Ref<ImageLoader> _tokenLoader;
    Ref<ImageLoader> _cityIconLoader;
    Ref<UITimeUpdater> _timer;
    Ref<QUARNButton> _tokenButton;
    Ref<QUARNButton> _eventCoinsButton;
    Ref<Node> _timerRoot;
    Ref<Node> _seasonEndRoot;
    Ref<Node> _tooltipContainer;         ///< Draws the tooltips over the whole popup; the tapped button when unset.
    Ref<Node> _tokenTooltipAnchor;       ///< Where the arrow points; the button when unset.
    Ref<Node> _eventCoinsTooltipAnchor;  ///< Where the arrow points; the button when unset.
    std::string _cityIdRaw;
};
QUARN_DESCRIBE(WelcomeCityPopupSlice) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_tokenLoader, Required);
    QUARN_FIELD(_cityIconLoader, Required);
    QUARN_FIELD(_timer, Required);
    QUARN_FIELD(_tokenButton, Required);
    QUARN_FIELD(_eventCoinsButton, Required);
    QUARN_FIELD(_timerRoot, Required);
    QUARN_FIELD(_seasonEndRoot, Required);
    QUARN_FIELD(_tooltipContainer);
    QUARN_FIELD(_tokenTooltipAnchor);
    QUARN_FIELD(_eventCoinsTooltipAnchor);
}

/// The home screen in a challenge's city: the challenge, its tips, and the way back to the featured city.
class MainMenuCitySlice : public BaseMainMenuSlice {
    QUARN_OBJECT(MainMenuCitySlice, BaseMainMenuSlice)

public:
    // One row of the table that ShowSuccessBanners walks in order; a row applies when its
    // parameter equals that of the current challenge.
    struct SuccessBannerMapping {
        QUARN_VALUE(SuccessBannerMapping)

        ChallengeSuccessParameter SuccessParameter = ChallengeSuccessParameter::Score;
        // Tested against TapToPlayTipKey in the challenge's UI data: when true, the banner needs
        // that key to be present and not empty.
        bool RequiresGameDataKey = false;
        Ref<ChallengeSuccessBanner> BannerTemplate;
    };

protected:
    void PrepareShow() override {
        Base::PrepareShow();
        // Read afresh at each show. It may be null, in which case no banner is made and GoBack
        // asks for the challenge tab with an empty ID.
        _challengeInstance = AppManagers::Challenges().GetCurrentChallenge();
        _challengeHeader->Initialize(_challengeInstance);
        _challengeHeader->UpdateVisuals(true);
        if (_challengeProgress) _challengeProgress->ShowProgress();
        // Added at each show and removed in PrepareHide. Without that pairing, one click after
        // several shows would start several trips.
        _backButton->OnClick.AddListener(this, &MainMenuCitySlice::GoBack);
        // The back key travels back too, as the back button does.
        if (_backHandlingEvent) {
            _backHandlingEvent->AddListener(this, [this] {
                // The channel can fire while another view is in front, and a back press meant for
                // that view must not start a trip.
                if (IsInCurrentView()) GoBack();
            });
        }
        ShowSuccessBanners();
    }

    void PrepareHide() override {
        Base::PrepareHide();
        _backButton->OnClick.RemoveListeners(this);
        if (_backHandlingEvent) _backHandlingEvent->RemoveListeners(this);
        Navigator().ClearSliceCache();
    }

    // With the history gone, stepping back cannot lead to screens passed on the way here, such as
    // the loading screen; the way out is the trip that GoBack starts.
    void ViewFullyShown() override {
        if (Navigator().HasCurrentView()) {
            Navigator().ClearNavigationHistory();
            Navigator().ClearSliceCache();
        }
        Base::ViewFullyShown();
    }

private:
    void ShowSuccessBanners() {
        if (!_challengeInstance) return;
        for (const SuccessBannerMapping& mapping : _successBannerMapping) {
            if (mapping.SuccessParameter != _challengeInstance->SuccessParameter) continue;
            const auto uiData = AppManagers::Challenges().GetChallengeUIData(_challengeInstance->ChallengeID);
            if (mapping.RequiresGameDataKey && (!uiData || uiData->TapToPlayTipKey.empty())) return;
            ChallengeSuccessBanner* banner = Instantiate(mapping.BannerTemplate, _successBannerRoot->GetNode());
            // Without UI data the banner stays as its template made it.
            if (uiData) banner->SetData(*uiData);
        }
    }

    // Starts the return trip. With no city to go to, the problem is logged and the player stays on
    // this screen.
    void GoBack() {
        const std::string target = ThemeSystem::GetFeaturedOrBuiltInCityID();
        if (target.empty()) {
            return FirebaseCrashlyticsWrapper::LogException(
                CorvaneException("MainMenuCitySlice : Trying to return but there is no featured or built-in city!"));
        }
        // TargetChallenge is not set, so GetTargetChallengeOrDefault falls back to the current
        // challenge for the loading screen's tips and texts. The challenge therefore has to remain
        // current when the trip departs.
        const auto trip = std::make_shared<TravelingStateInfo>();
        trip->TargetCityID = target;
        // The challenge ID is read now, while this slice still holds the instance, so the arrival
        // does not depend on the slice or on the challenge still being current.
        trip->NextNavigation = GetNavigationToChallengeTab(_challengeInstance ? _challengeInstance->ChallengeID : "");
        // Runs on arrival alone, so a failed trip leaves the challenge in force and the player can
        // go on with it. It captures nothing, because this slice may be gone by then.
        trip->OnLoadCitySuccess = [] { AppManagers::Challenges().DisableCurrentChallenge(); };
        _cityLoading->NavigateToHere(trip, true);
    }

    Ref<ChallengeHeaderWidget> _challengeHeader;
    Ref<BaseProgressWidget> _challengeProgress;
    Ref<RectTransform> _successBannerRoot;
    std::vector<SuccessBannerMapping> _successBannerMapping;
    Ref<QUARNButton> _backButton;
    Ref<ViewConfig> _cityLoading;
    Ref<EventChannel> _backHandlingEvent;
    ChallengePtr _challengeInstance;
};
QUARN_DESCRIBE_VALUE(MainMenuCitySlice::SuccessBannerMapping) {
    QUARN_FIELD(SuccessParameter);
    QUARN_FIELD(RequiresGameDataKey);
    QUARN_FIELD(BannerTemplate, Required);
}
// The progress widget and the back event are not marked Required, and the code above tests both
// before using them.
QUARN_DESCRIBE(MainMenuCitySlice) {
    QUARN_FIELD(_challengeHeader, Required);
    QUARN_FIELD(_challengeProgress);
    QUARN_FIELD(_successBannerRoot, Required);
    QUARN_FIELD(_successBannerMapping);
    QUARN_FIELD(_backButton, Required);
    QUARN_FIELD(_cityLoading, Required);
    QUARN_FIELD(_backHandlingEvent);
}

/// The home screen's way to the world map, with the time left in the featured city.
class WorldTourWidget : public Component {
    QUARN_OBJECT(WorldTourWidget, Component)

public:
    // Called every frame by OnUpdate, so it just subtracts the clock from the stored end time: an
    // end at 12:00 seen at 11:45 shows 15 minutes. With no featured city the timer is hidden
    // instead.
    void RefreshFeaturedCityTimer() {
        CitiesManager& cities = AppManagers::Cities();
        // The timer elements were already hidden in OnCreate if the map was inactive then, so
        // there is nothing to update.
        if (!cities.IsWorldMapActive()) return;
        const bool featured = cities.FeaturedCity() != nullptr;
        _featuredCityTimerElements->SetActive(featured);
        if (featured) _featuredCityTimer->SetTimeSpan(_featuredCityEndTime - AppCore::Time().ClientTime());
    }

protected:
    void OnCreate() override {
        CitiesManager& cities = AppManagers::Cities();
        _worldMapButton->SetActive(cities.IsWorldMapActive());
        if (!cities.IsWorldMapActive()) return _featuredCityTimerElements->SetActive(false);
        // The end time has to be computed before the refresh, or the timer would show the previous
        // city's remaining time. Both cities passed in are ignored, as ComputeEndTime asks the
        // manager itself.
        cities.OnFeaturedCityChanged.AddListener(this, [this](const MapCityPtr&, const MapCityPtr&) {
            ComputeEndTime();
            RefreshFeaturedCityTimer();
        });
        ComputeEndTime();
        RefreshFeaturedCityTimer();
    }

    void OnUpdate() override { RefreshFeaturedCityTimer(); }

    void OnDestroy() override { AppManagers::Cities().OnFeaturedCityChanged.RemoveListeners(this); }

private:
    // Without a time slot the end is set to the present, so no time from an earlier city is left
    // counting down.
    void ComputeEndTime() {
        const auto& slot = AppManagers::Cities().FeaturedCityTimeSlot();
        _featuredCityEndTime =
            slot ? AppManagers::Scheduler().GetTimeSlotStatus(slot).EndTime : AppCore::Time().ClientTime();
    }

    Ref<Node> _featuredCityTimerElements;
    Ref<UITimeIndicator> _featuredCityTimer;
    Ref<Node> _worldMapButton;
    // Kept between frames so that the per-frame refresh needs no scheduler lookup; recomputed when
    // the featured city changes.
    DateTime _featuredCityEndTime;
};
QUARN_DESCRIBE(WorldTourWidget) {
    QUARN_FIELD(_featuredCityTimerElements, Required);
    QUARN_FIELD(_featuredCityTimer, Required);
    QUARN_FIELD(_worldMapButton, Required);
    QUARN_METHOD(RefreshFeaturedCityTimer);
}

}  // namespace Quarn::Corvane
