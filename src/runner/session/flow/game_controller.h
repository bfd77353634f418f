#pragma once

#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"

namespace Quarn::Corvane {

class ProfileModel;
class RunStateSystem;

/// The part of the interface that changes the view as a run goes on.
class RunViewSwitcher : public Asset {
    QUARN_OBJECT(RunViewSwitcher, Asset)

public:
    /// From here on it listens to the run's channels.
    virtual void Initialize() = 0;
};

/// Gives the run's states their frame, pauses a run that the player has turned away from, and ends one that the game
/// closes on as a quit would, so that it counts whole.
class GameController : public Component {
    QUARN_OBJECT(GameController, Component)

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void HandleProfileLoaded(ProfileModel* profile);
    void HandleLostFocus();
    void HandleQuit();

    Ref<EventChannel> _playerPausedRunEvent;
    Ref<EventChannel> _runClosedEvent;
    Ref<BoolVariable> _isInPlaystate;
    Ref<BoolVariable> _isAlive;
    Ref<BoolVariable> _runPaused;
    Ref<BoolVariable> _isMusicMuted;
    Ref<BoolVariable> _isSoundEffectsMuted;
    Ref<RunStateSystem> _runStateSystem;
    Ref<RunViewSwitcher> _uiViewController;
};

}  // namespace Quarn::Corvane
