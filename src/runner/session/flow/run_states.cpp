/*
 * Holds what each state of a run does on entry, on update and on exit, from loading through the
 * menu, play, pause, death and revive to the end of the run. Most states reach the runner, camera,
 * pursuers and route through `RunStateBehaviour`, which looks up their systems once. They share
 * little directly: pause and play flags go through bool variables, and the run's figures live in
 * the run manager's session data. What one state sets, another often undoes, so a change to an
 * entry usually has a counterpart elsewhere.
 */
#include "runner/session/flow/run_states.h"

#include "runner/session/run_debug_system.h"

#include "app/app_managers.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/diagnostics/framerate_tracker.h"
#include "meta/economy/items/characters_manager.h"
#include "presentation/audio/train_audio_system.h"
#include "presentation/character/character_graphics_controller.h"
#include "profile/profile_manager.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/active_powerups.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/boosters/booster_system.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/flow/run_state_system.h"
#include "runner/session/flow/time_scale.h"
#include "runner/session/main_character_system.h"
#include "runner/session/meta_game.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/pursuers/enemy_system.h"
#include "runner/session/pursuers/guard_and_dog.h"
#include "runner/session/revive/revive_system.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/spawning/coin_spawners.h"
#include "runner/world/spawning/spawn_controller.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

namespace {

template <class T>
T& System() {
    return *Ref(SystemProvider::GetSystem<T>());
}

// Stops the two trackers that `RunStatePlaying` starts. A pause does not stop them; the end of a
// run and the entry to the menu do.
void EndFrameTracking() {
    FramerateTracker::Instance()->EndFpsTracking();
    FramerateTracker::Instance()->EndMaxFrameTimeTracking();
}

}  // namespace

QUARN_DESCRIBE(RunStateBehaviour) {}

// The accessors below dereference these systems, so this must run before a state uses them. The
// systems are kept, but the character, camera and guard are asked for anew at each call.
void RunStateBehaviour::InitSystems() {
    _mainCharacterSystem = SystemProvider::GetSystem<MainCharacterSystem>();
    _enemySystem = SystemProvider::GetSystem<EnemySystem>();
    _routeGenerationSystem = SystemProvider::GetSystem<RouteGenerationSystem>();
}

CharacterInfo& RunStateBehaviour::Character() const { return *Ref(_mainCharacterSystem->MainCharacter()); }
CharacterMotor& RunStateBehaviour::Motor() const { return *Character().Motor(); }
CameraController& RunStateBehaviour::Camera() const { return *Ref(_mainCharacterSystem->MainCamera()); }
GuardAndDogBehaviour& RunStateBehaviour::Guard() const { return *Ref(_enemySystem->GuardAndDogBehaviour()); }

QUARN_DESCRIBE(RunStateInitialize) { QUARN_FIELD(_initializationFinishedEvent); }

void RunStateInitialize::StateEntry() {
    Base::StateEntry();
    // Set before a load starts, since a load that finished at once would call its handler inside
    // this method. The count then goes from 3 to 0 in whatever order the theme, the character and
    // the board arrive.
    _workingSystems = TotalWorkingSystems;

    ThemeSystem::Instance().OnThemeConfigLoaded.AddListener(this, &RunStateInitialize::HandleThemeLoaded);
    // The theme handler writes to the camera, so the camera is set up before the theme load
    // begins.
    Camera().Initialize(&Character());
    ThemeSystem::Instance().LoadFeaturedOrBuiltInCity();

    Character().Graphics()->OnLoadingDone.AddListener(this, &RunStateInitialize::HandleCharacterLoaded);
    Character().Graphics()->ReloadCharacter();

    System<HoverboardSystem>().LoadSelectedRunBoard({this, &RunStateInitialize::HandleBoardLoaded});
    System<HoverboardSystem>().SetupRandomBoards();

    Route().Initialize();
    MetaGame::InitializeAchievementTracking();
    System<TrainAudioSystem>().Initialize();
    MetaGame::GatherNotifications();
    AppManagers::Characters().SetRefreshNeeded();
    TimeScaleController::Start();
}

void RunStateInitialize::HandleThemeLoaded(ThemeConfig* config) {
    Camera().Camera()->SetFarClipPlane(config->CameraFar);
    --_workingSystems;
}

void RunStateInitialize::HandleCharacterLoaded(bool success) {
    // A failed load leaves both the count and the listener in place, so the state keeps waiting
    // for the default character to arrive.
    if (!success) {
        // The new selection starts another load.
        AppManagers::Characters().SelectCharacter("kestin", CharacterOutfitIdentifier::DefaultCharacterOutfit);
        return;
    }
    Character().Graphics()->EnableFallback = true;
    // Later outfit changes load through the same graphics and must not lower the count again.
    Character().Graphics()->OnLoadingDone.RemoveListeners(this);
    --_workingSystems;
}

void RunStateInitialize::StateUpdate() {
    if (_workingSystems > 0) return;
    Character().Initialize(Route().StartPos());
    _initializationFinishedEvent->Raise();
}

void RunStateInitialize::StateExit() { ThemeSystem::Instance().OnThemeConfigLoaded.RemoveListeners(this); }

QUARN_DESCRIBE(RunStateMainMenu) {
    QUARN_FIELD(_spawnController);
    QUARN_FIELD(_activePowerups);
    QUARN_FIELD(_runPaused);
    QUARN_FIELD(_showingHoverboardUI);
}

// Resets what the last run left in the world and lifts the pause flags. Of the session data it
// clears just the distance; the rest stays until `RunStateEnterRun` resets it as a whole.
void RunStateMainMenu::StateEntry() {
    Base::StateEntry();
    System<RunStateSystem>().ClearTriggers();
    ThemeSystem::Instance().GenerateRoute();
    MetaGame::RefreshSeasonHunt();
    ResetRunnerAndCamera();
    MetaGame::FetchMail();

    CoreRunnerManager& runner = AppManagers::CoreRunner();
    runner.RunSessionData().Distance = 0.0f;
    _activePowerups->Reset();
    runner.RunMultiplier().Reset();
    _showingHoverboardUI->SetValue(false);
    EndFrameTracking();
    // `RunStatePaused` sets this flag and pauses the runner as two separate steps, so both are
    // undone here.
    _runPaused->SetValue(false);
    runner.Resume();

    _spawnController->ResetSpawnController();
    Guard().ResetWorldPosition();
    System<ReviveSystem>().Reset();
}

void RunStateMainMenu::ResetRunnerAndCamera() {
    Motor().Teleport(Route().StartPos());
    Motor().ResetMotor(false);
    Character().Graphics()->OnReset();
    CharacterSystem().MainCameraRig()->OnReset();
    Camera().ResetController();
}

void RunStateMainMenu::StateUpdate() {
    Camera().UpdateMenu();
    Route().Process(Motor().WorldBodyCenterPosition());
}

QUARN_DESCRIBE(RunStateEnterRun) {
    QUARN_FIELD(_spawnController);
    QUARN_FIELD(_isInPlayState);
}

void RunStateEnterRun::StateEntry() {
    Base::StateEntry();
    AppManagers::CoreRunner().RunSessionData().Reset();
    AppManagers::CoreRunner().RunMultiplier().Reset();
    Character().Graphics()->PrepareForRun(System<HoverboardSystem>().SelectedHoverboard());
    Character().PreRunSetup(Route().StartPos());
    CharacterSystem().MainCameraRig()->OnStartRun();
    Guard().EnterRunSetup();
    MetaGame::RefreshWordHunt();
    _spawnController->ResetSpawnController();
    // Goes true before live play begins, and `RunStateEndRun` sets it back. The pause, death and
    // revive states leave it alone, so it spans the whole run.
    _isInPlayState->SetValue(true);
}

void RunStateEnterRun::StateUpdate() {
    Character().Stumble()->UpdateStumbleState();
    Guard().UpdateMovement();
}

// A new run starts its clock at 0, while `RunReviveBehaviour` hands the motor its elapsed time to
// carry on from.
void RunStateEnterRun::StateExit() { Motor().StartMotor(0.0f); }

QUARN_DESCRIBE(RunStatePlaying) {
    QUARN_FIELD(_spawnController);
    QUARN_FIELD(_jetpackCoinSpawner);
    QUARN_FIELD(_runPlayStateEntered);
}

void RunStatePlaying::StateEntry() {
    Base::StateEntry();
    FramerateTracker::Instance()->StartFpsTracking();
    FramerateTracker::Instance()->StartMaxFrameTimeTracking();
    // Raised at each entry, so listeners hear it again after a pause or a revive, not once per
    // run.
    _runPlayStateEntered->Raise();
    AppManagers::CoreRunner().Resume();
}

// The order matters: the motor moves the runner before the route, the distance and the camera are
// updated, so they work from this frame's position. Moving the world back waits until after them,
// so that they all share one origin within the frame.
void RunStatePlaying::StateUpdate() {
    System<PowerSystem>().UpdatePowers();
    System<BoosterSystem>().UpdateBoosterSystem();
    Motor().UpdateMovement();
    Character().Stumble()->UpdateStumbleState();
    Guard().UpdateMovement();
    Route().Process(Motor().WorldBodyCenterPosition());
    _spawnController->UpdateSpawns();
    System<TrainAudioSystem>().Update();
    // The start moves back with the world, so the distance goes on without a jump.
    AppManagers::CoreRunner().RunSessionData().Distance = Motor().WorldBodyCenterPosition().z - Route().StartPos().z;
    // Analytics count real time, missions count scaled time. At half speed, one real second adds 1
    // here and 0.5 in `RunStateMissionHelper`.
    MetaGame::CountAnalyticsRunTime(Time::UnscaledDeltaTime());
    Camera().UpdateGameplay();
    if (Route().ShouldResetWorld()) RepositionWorld(Route().WorldResetDistance());
    // Fetched as a pointer and tested because it may be absent; `System` returns a reference and
    // could not report that.
    if (auto* debug = SystemProvider::GetSystem<RunDebugSystem>()) debug->UpdateRun();
}

// Whatever holds a world position of its own must be moved here by the same amount, or it drifts
// from the rest. With the runner at 1500 and the start at 0, a shift of 1000 gives 500 and -1000,
// and the distance is still 1500.
void RunStatePlaying::RepositionWorld(float amount) {
    Motor().WorldReposition(amount);
    Camera().WorldReposition(amount);
    Guard().WorldReposition(amount);
    Route().WorldReposition(amount);
    _spawnController->WorldReposition(amount);
    _jetpackCoinSpawner->WorldReposition(amount);
    System<BoosterSystem>().WorldReposition(amount);
}

QUARN_DESCRIBE(RunStateMissionHelper) {}

void RunStateMissionHelper::StateUpdate() { MetaGame::CountMissionRunTime(Time::DeltaTime()); }

QUARN_DESCRIBE(RunStatePaused) { QUARN_FIELD(_runPaused); }

void RunStatePaused::StateEntry() {
    _runPaused->SetValue(true);
    AppManagers::CoreRunner().Pause();
    TimeScaleController::Pause();
}

QUARN_DESCRIBE(RunStateDead) {}

void RunStateDead::StateEntry() {
    Base::StateEntry();
    // Drops triggers raised before the death, so they cannot steer the machine out of this state.
    System<RunStateSystem>().ClearTriggers();
}

void RunStateDead::StateUpdate() { Camera().UpdateGameplay(); }

QUARN_DESCRIBE(RunReviveBehaviour) { QUARN_FIELD(_onReviveComplete); }

void RunReviveBehaviour::StateEntry() {
    Base::StateEntry();
    // Comes before the position is read, so the cleared area is measured from the lane the runner
    // will continue in.
    Motor().MoveToNearestLane();
    Camera().Effects()->PlayReviveEffect();
    // A second stumble ends the run a moment later, the runner on past what it stumbled against and into the stretch
    // that the camera films it over: that is cleared too, or the lens would start just over it, the runner hidden.
    const Vector3 position = Character().GetNode()->Position();
    const float filmedFrom = Camera().Camera()->GetNode()->Position().z;
    // With the runner at 120 and the camera at 112, the extra stretch is 8. A camera level with
    // the runner or ahead of it gives 0, never a negative length.
    System<ReviveSystem>().ClearArea(position, std::max(position.z - filmedFrom, 0.0f));
    Guard().ReviveReset();
    System<ReviveSystem>().ActivateReviveBonus();
    if (_onReviveComplete) _onReviveComplete->Raise();
}

// A runner revived after 90 seconds starts again at 90, so the run's clock does not fall back to
// 0.
void RunReviveBehaviour::StateExit() { Motor().StartMotor(Motor().ElapsedRunTime()); }

QUARN_DESCRIBE(RunStateBeingMoved) {}

// The motor, the route, the spawns and the distance are not updated by this state;
// `RunStatePlaying` takes them up again.
void RunStateBeingMoved::StateUpdate() {
    Camera().UpdateGameplay();
    System<TutorialSystem>().UpdateRewind();
    Guard().UpdateMovement();
}

QUARN_DESCRIBE(RunStateEndRun) {
    QUARN_FIELD(_gameEndedRunChannel);
    QUARN_FIELD(_runPaused);
    QUARN_FIELD(_isInPlayState);
}

void RunStateEndRun::StateEntry() {
    CoreRunnerManager& runner = AppManagers::CoreRunner();
    _runPaused->SetValue(false);
    runner.Resume();
    _isInPlayState->SetValue(false);
    // A run can end while paused or in slow motion; this clears both and returns the scale to 1.
    TimeScaleController::Reset();
    MetaGame::SaveAchievements();
    // The run's wallet is transferred before the save point, so that the save comes after the
    // earnings have been added. The channel is raised after `FinishRun`, so its listeners find the
    // run already finished.
    runner.TransferRunWallet();
    AppManagers::Profiles().ExecuteRemoteSavePoint();
    runner.FinishRun();
    _gameEndedRunChannel->Raise();
    EndFrameTracking();
}

}  // namespace Quarn::Corvane
