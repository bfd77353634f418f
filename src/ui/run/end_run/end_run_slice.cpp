/*
 * Shows a run's results and leads on from them: to another run, to the home screen or to another
 * city. Each showing sets the screen up anew in PrepareShow, from the button in use and the
 * character to the count-up, and PrepareHide ends the back listener, the character's load and the
 * count-up again. Popups gathered while preparing wait until the view is fully shown. The current
 * challenge steers the header, the access check, the crew choice before a replay and whether
 * leaving means a trip, and it is dropped on the way out.
 */
#include "ui/run/end_run/end_run_slice.h"

#include "ads/ad_manager.h"
#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "presentation/menu/menu_character.h"
#include "profile/profile_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "runner/world/theme/theme_system.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/events/top_run/top_run_panels.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/widgets/connect_social_provider_widget.h"
#include "ui/items/browser/select_crew.h"
#include "ui/menus/map/map_types.h"
#include "ui/run/end_run/end_run_banner.h"
#include "ui/run/end_run/end_run_sequence.h"
#include "ui/run/run_start.h"
#include "ui/run/ui_view_controller.h"

namespace Quarn::Corvane {

// Fields without Required may be left unset: apart from the plain flag, each is tested for null
// before use, and new code must do the same. _menuCharacter and _eligablePopups are not listed
// because PrepareShow fills them at run time.
QUARN_DESCRIBE(EndRunSlice) {
    QUARN_FIELD(_endSliceDisplayed, Required);
    QUARN_FIELD(_endRunSequence, Required);
    QUARN_FIELD(_menuCharacterTemplate, Required);
    QUARN_FIELD(_menuCharacterRoot, Required);
    QUARN_FIELD(_characterEyeFocusPoint, Required);
    QUARN_FIELD(_lowerBanner, Required);
    QUARN_FIELD(_playerStartedRunEvent, Required);
    QUARN_FIELD(_backButtonEvent, Required);
    QUARN_FIELD(_uiViewController, Required);
    QUARN_FIELD(_facebookWidget);
    QUARN_FIELD(_topRunTab);
    QUARN_FIELD(_leaderboardsTab);
    QUARN_FIELD(_groupLeaderboardRoot);
    QUARN_FIELD(_challengeHeaderWidget);
    QUARN_FIELD(_playButton, Required);
    QUARN_FIELD(_visitCityPlayButton, Required);
    QUARN_FIELD(_visitCityExpiredButton, Required);
    QUARN_FIELD(_travelTimeLeftText, Required);
    QUARN_FIELD(_travelTimeExpiredText, Required);
    QUARN_FIELD(_selectCrewView, Required);
    QUARN_FIELD(_cityLoading);
    QUARN_FIELD(_characterEventActive);
    QUARN_METHOD(QuitButton_OnClicked);
    QUARN_METHOD(PlayButton_OnClicked);
    QUARN_METHOD(ConnectFacebook);
}

void EndRunSlice::PrepareShow() {
    TabbedSlice::PrepareShow();
    // Registered with this as its key, by which PrepareHide removes it, so the two calls must stay
    // paired. Back counts only while this view is the current one and no ad is running; a press
    // meant for something on top does not quit the screen.
    _backButtonEvent->AddListener(this, [this] {
        if (IsInCurrentView() && !AdManager::Instance().IsAdActive()) QuitButton_OnClicked();
    });
    UpdateControls();
    _lowerBanner->Initialize(true);
    ShowCharacter();
    RefreshFacebookWidget();
    _eligablePopups = AppManagers::Popups().GetEligiblePopups(PopupPlacement::EndRun);
    if (const ChallengePtr& challenge = AppManagers::Challenges().GetCurrentChallenge();
        challenge && _challengeHeaderWidget) {
        _challengeHeaderWidget->Initialize(challenge);
        _challengeHeaderWidget->UpdateVisuals(true);
    }

    // True from an earlier showing means the count has already been started, as when the player
    // comes back from a screen opened here, so the final values appear at once. The flag is set
    // before the count starts, so leaving halfway does not bring the count back either.
    if (_endSliceDisplayed->Value()) return _endRunSequence->SkipToEnd();
    _endSliceDisplayed->SetValue(true);
    _endRunSequence->StartSequence();
}

// Brings only the banner and the connect offers up to date. The count-up, the character and the
// play buttons stay as PrepareShow left them.
void EndRunSlice::UpdateContext() {
    TabbedSlice::UpdateContext();
    _lowerBanner->Refresh();
    RefreshSocialWidgets();
}

// A link that pays nothing brings no reward screen back to this one: the screen looks again once the link has ended.
Task<> EndRunSlice::ConnectFacebook() {
    if (!_facebookWidget) co_return;
    co_await _facebookWidget->ConnectOrDisconnectAsync();
    RefreshSocialWidgets();
}

void EndRunSlice::RefreshSocialWidgets() {
    RefreshFacebookWidget();
    if (_topRunTab) {
        _topRunTab->RefreshFacebookWidget();
        _topRunTab->UpdateWhenEnabled();
    }
    if (_leaderboardsTab) {
        _leaderboardsTab->RefreshFacebookWidget();
        _leaderboardsTab->UpdateWhenEnabled();
    }
}

void EndRunSlice::RefreshFacebookWidget() {
    if (!_facebookWidget) return;
    // Refreshed first because the next line reads the status. The offer shows for NotConnected
    // alone; any other status hides it.
    _facebookWidget->RefreshState();
    _facebookWidget->GetNode()->SetActive(_facebookWidget->ConnectionStatus() == SocialConnectionStatus::NotConnected);
}

void EndRunSlice::ViewFullyShown() {
    Slice::ViewFullyShown();
    _eligablePopups.TryOpenFirstOfPlacement(PopupPlacement::EndRun);
}

void EndRunSlice::PrepareHide() {
    TabbedSlice::PrepareHide();
    if (_leaderboardsTab) _leaderboardsTab->ClearNotification();
    _backButtonEvent->RemoveListeners(this);
    // Needs ShowCharacter to have run before, since that is where _menuCharacter is made.
    _menuCharacter->CleanLoadRequest();
    _endRunSequence->KillSequence();
}

void EndRunSlice::UpdateControls() {
    const ChallengeManager& challenges = AppManagers::Challenges();
    const std::string city = ThemeSystem::Instance().CurrentCity();
    // Exactly one of the three buttons comes out active. Without a challenge isFree is true at
    // once, the city's access is not asked about and only the play button shows. Where access is
    // not free, isGranted picks between the visit button with its time left and the expired one.
    // If no challenge is found for the city, isGranted stays false and the expired button shows.
    const bool isFree = !challenges.HasCurrentChallenge() || challenges.IsAccessInTargetCityFree(city);
    const ChallengePtr challenge = isFree ? nullptr : challenges.GetChallengeInTargetCity(city);
    const bool isGranted = challenge && challenges.IsAccessGranted(*challenge);

    // Asks about the challenge itself, not about access: a challenge in a free city shows its
    // header together with the plain play button.
    const bool challengeRun = challenges.HasCurrentChallenge();
    if (_groupLeaderboardRoot) _groupLeaderboardRoot->SetActive(!challengeRun);
    if (_challengeHeaderWidget) _challengeHeaderWidget->GetNode()->SetActive(challengeRun);
    _playButton->GetNode()->SetActive(isFree);
    _visitCityPlayButton->GetNode()->SetActive(isGranted);
    _visitCityExpiredButton->GetNode()->SetActive(!isFree && !isGranted);
    if (isFree) return;
    // Taken once per call, so the text stands still instead of counting down. Without access it is
    // 0, which the expired text formats. The callback holds its own copy, as the local is gone
    // once this method returns.
    const double secondsLeft = isGranted ? challenges.GetAccessToTargetCityTimeLeft(city) : 0.0;
    (isGranted ? _travelTimeLeftText : _travelTimeExpiredText)->SetText([secondsLeft] {
        return UIHelper::FormatTime(secondsLeft);
    });
}

void EndRunSlice::ShowCharacter() {
    const CharacterOutfitIdentifier& runner = AppManagers::CoreRunner().RunSessionData().CharacterInRun;
    _menuCharacter = Instantiate(_menuCharacterTemplate, _menuCharacterRoot);
    // The settings come before the load request, so they are in place whenever the character
    // arrives.
    _menuCharacter->AssignEyeFocusPoint(_characterEyeFocusPoint);
    _menuCharacter->SetUseUnlockOutfitIdles(true);
    _menuCharacter->EnableFallback = true;
    _menuCharacter->LoadAndShowCharacter(runner.Character, runner.Outfit, OutfitVisualMode::Idle, true);

    const std::string selected = AppManagers::Characters().SelectedCharacter().Character;
    // The event flag is enough by itself; otherwise the total multiplier has to be above 0.
    _menuCharacter->SetStarParticlesActive(
        _characterEventActive || AppManagers::ScoreMultiplier().GetCharacterTotalMultiplierValue(selected) > 0);
}

void EndRunSlice::QuitButton_OnClicked() {
    const ChallengePtr& challenge = AppManagers::Challenges().GetCurrentChallenge();
    // A trip takes a challenge that is not a default one and a loading view to travel through. In
    // all other cases the challenge is dropped right away and the home screen opens.
    if (challenge && !challenge->Default && _cityLoading) return HandleTryToTravel();
    AppManagers::Profiles().ExecuteRemoteSavePoint();
    AppManagers::Challenges().DisableCurrentChallenge();
    _uiViewController->EnterHomeScreen();
}

void EndRunSlice::PlayButton_OnClicked() {
    const BuyTrialItemData trial{Delegate<>(_playerStartedRunEvent, &EventChannel::Raise)};
    // A popup that is shown takes over, with the delegate as its means to start the run. Going on
    // from here could start the run behind it.
    if (AppManagers::Popups().TryShowSpecific(PopupType::BuyTrialItems, trial)) return;

    const ChallengePtr& challenge = AppManagers::Challenges().GetCurrentChallenge();
    // HandleSelectCrew reads Requirements without a check of its own, so this test has to come
    // first.
    if (challenge && challenge->Requirements && challenge->Requirements->HasRequiredItems()) {
        HandleSelectCrew(*challenge);
    } else {
        StartRunWhenRunnerIsLoaded(*_playerStartedRunEvent);
    }
}

void EndRunSlice::HandleTryToTravel() {
    const std::string target = ThemeSystem::GetFeaturedOrBuiltInCityID();
    // Without a city to go to nothing happens: no save point, no navigation, and the challenge
    // stays current.
    if (target.empty()) return;
    const ChallengePtr& challenge = AppManagers::Challenges().GetCurrentChallenge();
    auto trip = std::make_shared<TravelingStateInfo>();
    trip->TargetCityID = target;
    trip->NextNavigation = GetNavigationToChallengeTab(challenge ? challenge->ChallengeID : "");
    // Dropped only once the city has loaded, unlike in QuitButton_OnClicked, so a trip that fails
    // leaves the challenge current. The tab above is therefore worked out now, while the
    // challenge's ID can still be read.
    trip->OnLoadCitySuccess = [] { AppManagers::Challenges().DisableCurrentChallenge(); };
    AppManagers::Profiles().ExecuteRemoteSavePoint();
    _cityLoading->NavigateToHere(std::move(trip), true);
}

void EndRunSlice::HandleSelectCrew(const ChallengeInstanceData& challenge) {
    auto crew = std::make_shared<SelectCrewStateInfo>();
    crew->Characters = challenge.Requirements->GetRequiredCharacters();
    crew->Boards = challenge.Requirements->GetRequiredHoverboards();
    // This screen is gone by the time the player has chosen.
    crew->HandleTravel = [started = _playerStartedRunEvent] { StartRunWhenRunnerIsLoaded(*started); };
    crew->ChallengeId = challenge.ChallengeID;
    crew->ChallengeRequirements = challenge.Requirements;
    crew->UIData = AppManagers::Challenges().GetChallengeUIData(challenge.ChallengeID);
    _selectCrewView->NavigateToHere(std::move(crew), true);
}

}  // namespace Quarn::Corvane
