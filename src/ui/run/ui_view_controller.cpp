/*
 * Turns the event channels of a run into navigations. `Initialize` binds them: the start, the
 * revive and the countdown share `ShowGameView`, while the pause and the end have handlers of
 * their own. No state is kept between calls, so the outcome depends on the navigator's current
 * view, the profile and the tutorial system at that moment.
 */
#include "ui/run/ui_view_controller.h"

#include "engine/reflection/describe.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/run/end_run/celebration_queue.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(UIViewController) {
    QUARN_FIELD(_runStarted);
    QUARN_FIELD(_runEnded);
    QUARN_FIELD(_playerStartedRevive);
    QUARN_FIELD(_playerPausedRun);
    QUARN_FIELD(_gameCountdownStarted);
    QUARN_FIELD(_endRunView);
    QUARN_FIELD(_homeView);
    QUARN_FIELD(_homeView_FTUE);
    QUARN_FIELD(_gameView, Required);
    QUARN_FIELD(_pauseView, Required);
    QUARN_FIELD(_tutorialView, Required);
    QUARN_FIELD(_reviveView);
    QUARN_FIELD(_endGameCelebrationQueue);
    QUARN_FIELD(_tutorialSystem, Required);
}

void UIViewController::Initialize() {
    if (_runStarted) _runStarted->AddListener(this, &UIViewController::ShowGameView);
    if (_playerStartedRevive) _playerStartedRevive->AddListener(this, &UIViewController::ShowGameView);
    if (_playerPausedRun) _playerPausedRun->AddListener(this, &UIViewController::HandlePlayerPausedRun);
    if (_runEnded) _runEnded->AddListener(this, &UIViewController::HandleRunEnded);
    if (_gameCountdownStarted) _gameCountdownStarted->AddListener(this, &UIViewController::ShowGameView);
}

void UIViewController::ShowGameView() {
    NavigationManager& navigation = Navigator();
    // Must come before the tutorial is queued below, or it would drop that too. It also drops a
    // tutorial left waiting by an earlier call.
    navigation.ClearQueuedNavigations();

    auto context = std::make_shared<NavigationContext>(_gameView);
    const ViewConfig* current = navigation.HasCurrentView() ? navigation.CurrentView() : nullptr;
    // The null check matters: both views are optional fields, so without a current view an unset
    // one would compare equal to null and ask for the banner.
    if (current && (current == _endRunView.Get() || current == _reviveView.Get())) {
        auto info = std::make_shared<InRunStateInfo>();
        info->ShowChallengeBanner = true;
        context->Set<InRunStateInfo>(std::move(info));
    }
    navigation.NavigateOrQueue(std::move(context));
    // Queued after the game view, so that the overlay follows it.
    if (_tutorialSystem->ShowTutorialUI()) navigation.QueueNavigation(_tutorialView, true);
}

void UIViewController::EnterHomeScreen() {
    Navigator().NavigateOrQueue(CurrentProfile().Tutorial().RunTutorialCompleted ? _homeView : _homeView_FTUE);
}

void UIViewController::HandlePlayerPausedRun() { Navigator().NavigateOrQueue(_pauseView); }

void UIViewController::HandleRunEnded() { _endGameCelebrationQueue->GoThroughCelebrationQueue(); }

}  // namespace Quarn::Corvane
