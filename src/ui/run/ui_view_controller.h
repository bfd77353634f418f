#pragma once

#include "runner/session/flow/game_controller.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

class EndGameCelebrationQueue;
class TutorialSystem;
class ViewConfig;

/// Comes with the HUD when it is entered from the end of a run or from a revive.
struct InRunStateInfo : StateInfo {
    bool ShowChallengeBanner = false;
};

/// Changes the view as a run goes on: to the HUD, to the pause screen, and on to the celebrations when it has ended.
/// It is the asset `ui/run_views`.
class UIViewController : public RunViewSwitcher {
    QUARN_OBJECT(UIViewController, RunViewSwitcher)

public:
    void Initialize() override;
    /// With the tutorial's overlay on top while that is due. Drops the navigations that were queued.
    void ShowGameView();
    /// The new player's home screen until the tutorial is completed.
    void EnterHomeScreen();

private:
    void HandlePlayerPausedRun();
    void HandleRunEnded();

    Ref<EventChannel> _runStarted;
    Ref<EventChannel> _runEnded;
    Ref<EventChannel> _playerStartedRevive;
    Ref<EventChannel> _playerPausedRun;
    Ref<EventChannel> _gameCountdownStarted;
    Ref<ViewConfig> _endRunView;
    Ref<ViewConfig> _homeView;
    Ref<ViewConfig> _homeView_FTUE;
    Ref<ViewConfig> _gameView;
    Ref<ViewConfig> _pauseView;
    Ref<ViewConfig> _tutorialView;
    Ref<ViewConfig> _reviveView;
    Ref<EndGameCelebrationQueue> _endGameCelebrationQueue;
    Ref<TutorialSystem> _tutorialSystem;
};

}  // namespace Quarn::Corvane
