#pragma once

#include <vector>

#include "assets/asset_loader.h"
#include "presentation/audio/audio_handler.h"

namespace Quarn::Corvane {

class EventChannelFloat;
class ThemeConfig;

/// Plays the music and the sounds of the menus. Ask for a sound by raising its channel in audio/channels.
class GameAudio : public AudioHandler {
    QUARN_OBJECT(GameAudio, AudioHandler)

public:
    // For content to bind.
    void PlayMysteryBoxRewardShow() { PlayClip(_mysteryBoxRewardShowAudio); }
    void PlayCelebrationTapAudio() { PlayClip(_celebrationTapAudio); }
    void PlayUnlockAudio() { PlayClip(_unlockAudio); }
    /// Whether the filters beside the music's source colour it.
    void SetMenuFilterState(bool on) { _musicAudioSource->SetBypassEffects(!on); }
    void SetWorldMapFiltersState(bool on);
    void UpdateMusicVolume(float volume) { _musicAudioSource->SetVolume(volume); }

    /// Ticks for that many seconds, rising by an octave.
    void PlayCoinCountup(float playTime);
    void StopCoinCountup() { _coinCountupRoutine.Stop(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void OnThemeSystemThemeLoadedSuccess(ThemeConfig* theme);
    void PlaySelectedOrThemeMusic();
    void PlayThemeMusic();
    /// Goes on at the same position.
    void SelectMusic(AudioClip* clip);
    void UpdateMusicPlayState(bool muted) { _musicAudioSource->SetMute(muted); }
    void HandlePlayerStartedRun();
    Routine CountUp(Ref<AudioSource> source, float playTime);

    Ref<BoolVariable> _isMusicMuted;
    Ref<AudioSource> _musicAudioSource;
    float _resetMusicTime = 10.0f;  ///< A run starts the music again once it has played this many seconds.
    std::vector<Ref<Component>> _worldMapFilters;
    float _coinCountupSpacing = 0.0625f;  ///< Seconds.

    Ref<AudioClipInfo> _introGameStartAudio;
    Ref<AudioClipInfo> _mysteryBoxOpenAudio;
    Ref<AudioClipInfo> _plingAudio;
    Ref<AudioClipInfo> _mysteryBoxRewardShowAudio;
    Ref<AudioClipInfo> _celebrationTapAudio;
    Ref<AudioClipInfo> _unlockAudio;
    Ref<AudioClipInfo> _tierUnlockAudio;
    Ref<AudioClipInfo> _guiCashAudio;
    Ref<AudioClipInfo> _coinCountup;
    Ref<AudioClipInfo> _newHighscore;
    Ref<AudioClipInfo> _normalDropdownSound;
    Ref<AudioClipInfo> _specialDropdownSound;
    Ref<AudioClipInfo> _guardProximityAudio;
    Ref<AudioClipInfo> _guiTap;
    Ref<AudioClipInfo> _guiTab;
    Ref<AudioClipInfo> _guiOpenPopup;
    Ref<AudioClipInfo> _guiClosePopup;

    Ref<EventChannel> _runStartedEvent;
    Ref<EventChannel> _mysteryBoxOpenAudioEvent;
    Ref<EventChannel> _plingAudioEvent;
    Ref<EventChannel> _guiTapEvent;
    Ref<EventChannel> _guiTabEvent;
    Ref<EventChannel> _guiOpenPopupEvent;
    Ref<EventChannel> _guiClosePopupEvent;
    Ref<EventChannel> _playerStartedRunEvent;
    Ref<EventChannel> _gameEndedRunEvent;
    Ref<EventChannel> _worldMapDisplayed;
    Ref<EventChannel> _worldMapHidden;
    Ref<EventChannelFloat> _startCoinCountup;
    Ref<EventChannel> _stopCoinCountup;
    Ref<EventChannel> _playHighscoreAuido;
    Ref<EventChannel> _playNormalDropdownSound;
    Ref<EventChannel> _playSpecialDropdownSound;
    Ref<EventChannel> _playGuardProximityAudio;
    Ref<EventChannel> _playUnlockTierAudio;
    Ref<EventChannel> _playGuiCashAudio;
    Ref<EventChannel> _stopAllGameAudioSources;

    RoutineHandle _coinCountupRoutine;
    Ref<ThemeConfig> _theme;
    AbstractAssetLoader<AudioClip> _musicLoader{this, true};
};

}  // namespace Quarn::Corvane
