/*
 * Turns what happens to the application into events for the run, and keeps the mute variables in
 * step with the profile. Creation subscribes to the profile and to the application's life cycle.
 * From then on a pause or a loss of focus asks for the run to be paused, and quitting asks for it
 * to be closed, each only while a run is in play. Every frame it also drives the run state system,
 * if that is running.
 */
#include "runner/session/flow/game_controller.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/debug_settings.h"
#include "engine/reflection/describe.h"
#include "engine/scene/scenes.h"
#include "profile/models/settings_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/flow/run_state_system.h"
#include "runner/session/meta_game.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunViewSwitcher) {}

QUARN_DESCRIBE(GameController) {
    QUARN_FIELD(_playerPausedRunEvent, Required);
    QUARN_FIELD(_runClosedEvent);
    QUARN_FIELD(_isInPlaystate, Required);
    QUARN_FIELD(_isAlive, Required);
    QUARN_FIELD(_runPaused, Required);
    QUARN_FIELD(_isMusicMuted, Required);
    QUARN_FIELD(_isSoundEffectsMuted, Required);
    QUARN_FIELD(_runStateSystem, Required);
    QUARN_FIELD(_uiViewController);
}

void GameController::OnCreate() {
    if (_uiViewController) _uiViewController->Initialize();
    _isInPlaystate->SetValue(false);

    ProfileManager& profiles = AppManagers::Profiles();
    profiles.OnProfileLoaded.AddListener(this, &GameController::HandleProfileLoaded);
    profiles.OnProfileMerged.AddListener(this, &GameController::HandleProfileLoaded);
    AppCore::LifeCycle().OnApplicationPauseEvent.AddListener(this, [this](bool paused) {
        if (paused) HandleLostFocus();
    });
    // The debug setting holds back only this path; a pause of the application still pauses the
    // run.
    AppCore::LifeCycle().OnApplicationFocusEvent.AddListener(this, [this](bool hasFocus) {
        if (!hasFocus && !Settings::Fetch<DebugInGameSettings>()->DisablePauseOnFocusLoss) HandleLostFocus();
    });
    AppCore::LifeCycle().OnApplicationQuitEvent.AddListener(this, &GameController::HandleQuit);
    // A profile that was loaded before this point raises no event for the new listener, so it is
    // applied by hand.
    if (profiles.Current()) HandleProfileLoaded(profiles.Current());
}

// The subscriptions made on creation belong to this object, so it has to outlive a change of
// scene.
void GameController::OnStart() { Scenes::KeepAcrossScenes(GetNode()); }

void GameController::OnUpdate() {
    if (_runStateSystem->IsRunning()) _runStateSystem->Update();
}

void GameController::HandleProfileLoaded(ProfileModel* profile) {
    // The profile stores what is enabled and the variables what is muted, hence the negation.
    _isMusicMuted->SetValue(!profile->Settings().MusicEnabled);
    _isSoundEffectsMuted->SetValue(!profile->Settings().SoundEnabled);
}

// The run's end banks its coins and keys, and records its score, statistics and missions. The profile has written its
// files by the time the game tells this controller of the close, so they are written again.
void GameController::HandleQuit() {
    // Outside a run there is nothing to bank, and the saved files stay as they are.
    if (!_runClosedEvent || !_isInPlaystate->Value()) return;
    _runClosedEvent->Raise();
    AppManagers::Profiles().FinishLocalSaves();
}

void GameController::HandleLostFocus() {
    // A run that is already paused, or whose runner is dead, gets no second request, and an active
    // ad may take the focus without pausing the run.
    const bool isPlaying = _isInPlaystate->Value() && _isAlive->Value() && !_runPaused->Value();
    if (isPlaying && !MetaGame::IsAdActive()) _playerPausedRunEvent->Raise();
}

}  // namespace Quarn::Corvane
