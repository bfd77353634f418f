#pragma once

#include "engine/core/math.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/visual_state_machine/state_behaviour.h"

namespace Quarn::Corvane {

// The behaviours of the run's states. data/run/states.yaml says which state follows which.

class ActivePowerups;
class CameraController;
class CharacterInfo;
class CharacterMotor;
class EnemySystem;
class GuardAndDogBehaviour;
class JetpackCoinSpawner;
class MainCharacterSystem;
class RouteGenerationSystem;
class SpawnController;
class ThemeConfig;

/// Gives a state the runner, the camera, the pursuers and the route.
class RunStateBehaviour : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(RunStateBehaviour, VisualStateMachine::StateBehaviour)

protected:
    void InitSystems() override;

    MainCharacterSystem& CharacterSystem() const { return *_mainCharacterSystem; }
    CharacterInfo& Character() const;
    CharacterMotor& Motor() const;
    CameraController& Camera() const;
    GuardAndDogBehaviour& Guard() const;
    RouteGenerationSystem& Route() const { return *_routeGenerationSystem; }

private:
    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<EnemySystem> _enemySystem;
    Ref<RouteGenerationSystem> _routeGenerationSystem;
};

/// Waits for the city, the runner's outfit and the board.
class RunStateInitialize : public RunStateBehaviour {
    QUARN_OBJECT(RunStateInitialize, RunStateBehaviour)

public:
    static constexpr int TotalWorkingSystems = 3;

    void StateEntry() override;
    void StateUpdate() override;
    void StateExit() override;

private:
    void HandleThemeLoaded(ThemeConfig* config);
    void HandleCharacterLoaded(bool success);
    void HandleBoardLoaded() { --_workingSystems; }

    Ref<EventChannel> _initializationFinishedEvent;
    int _workingSystems = 0;
};

/// The runner stands at the start of a new track. Its entry is the one place that clears away the last run.
class RunStateMainMenu : public RunStateBehaviour {
    QUARN_OBJECT(RunStateMainMenu, RunStateBehaviour)

public:
    void StateEntry() override;
    void StateUpdate() override;

private:
    void ResetRunnerAndCamera();

    Ref<SpawnController> _spawnController;
    Ref<ActivePowerups> _activePowerups;
    Ref<BoolVariable> _runPaused;
    Ref<BoolVariable> _showingHoverboardUI;
};

/// The opening of a run, in which the pursuers turn up.
class RunStateEnterRun : public RunStateBehaviour {
    QUARN_OBJECT(RunStateEnterRun, RunStateBehaviour)

public:
    void StateEntry() override;
    void StateUpdate() override;
    void StateExit() override;

private:
    Ref<SpawnController> _spawnController;
    Ref<BoolVariable> _isInPlayState;
};

/// Live play. It is entered again after each pause, revive and rewind.
class RunStatePlaying : public RunStateBehaviour {
    QUARN_OBJECT(RunStatePlaying, RunStateBehaviour)

public:
    void StateEntry() override;
    void StateUpdate() override;

private:
    /// Moves everything back, before floats grow too coarse.
    void RepositionWorld(float amount);

    Ref<SpawnController> _spawnController;
    Ref<JetpackCoinSpawner> _jetpackCoinSpawner;
    Ref<EventChannel> _runPlayStateEntered;
};

/// Counts the time of play for the missions.
class RunStateMissionHelper : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(RunStateMissionHelper, VisualStateMachine::StateBehaviour)

public:
    void StateUpdate() override;
};

class RunStatePaused : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(RunStatePaused, VisualStateMachine::StateBehaviour)

public:
    void StateEntry() override;

private:
    Ref<BoolVariable> _runPaused;
};

/// The revive offer is not its business, but `GameStateEventController`'s.
class RunStateDead : public RunStateBehaviour {
    QUARN_OBJECT(RunStateDead, RunStateBehaviour)

public:
    void StateEntry() override;
    void StateUpdate() override;
};

/// Clears the way and grants the bonus. The runner must be alive again before it is entered.
class RunReviveBehaviour : public RunStateBehaviour {
    QUARN_OBJECT(RunReviveBehaviour, RunStateBehaviour)

public:
    void StateEntry() override;
    void StateExit() override;

private:
    Ref<EventChannel> _onReviveComplete;
};

/// The tutorial's rewind.
class RunStateBeingMoved : public RunStateBehaviour {
    QUARN_OBJECT(RunStateBeingMoved, RunStateBehaviour)

public:
    void StateUpdate() override;
};

/// Banks the run. The end-game score must be set before it is entered.
class RunStateEndRun : public VisualStateMachine::StateBehaviour {
    QUARN_OBJECT(RunStateEndRun, VisualStateMachine::StateBehaviour)

public:
    void StateEntry() override;

private:
    Ref<EventChannel> _gameEndedRunChannel;
    Ref<BoolVariable> _runPaused;
    Ref<BoolVariable> _isInPlayState;
};

}  // namespace Quarn::Corvane
