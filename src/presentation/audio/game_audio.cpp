/*
 * Chooses and plays the background music and answers channels with the sounds of the menus. Music
 * is chosen again when a theme loads, a profile is merged or the player's selection changes, and
 * these paths meet in PlaySelectedOrThemeMusic, which waits for both a profile and a theme. A
 * selected track goes through the loader and ends in SelectMusic, while the theme's own tune
 * serves when nothing is selected or the load fails. Most of the other sounds are a plain pairing
 * of channel and clip, set up in OnEnable.
 */
#include "presentation/audio/game_audio.h"

#include <cmath>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/product_data.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/models/settings_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {
namespace {

// Forgets the chosen track once the available release differs from the one stored with it. The new
// release is stored before NotifyChanges, so a listener that leads back here finds them equal and
// the chain ends.
void DropChoiceOfEarlierRelease(SettingsModel& settings) {
    const auto general = GameDataManager::Instance().General();
    if (!general || general->AvailableMusicRelease == settings.SelectedMusicVersion) return;
    settings.SelectedMusicVersion = general->AvailableMusicRelease;
    settings.SelectedMusic.reset();
    settings.NotifyChanges();
}

// The cost is read only for a product that is not free, so such a product must have one.
bool IsPaidFor(const ProductData& product) { return !product.IsFree() && !product.Cost->IsAdCost(); }

}  // namespace

QUARN_DESCRIBE(GameAudio) {
    QUARN_FIELD(_isMusicMuted, Required);
    QUARN_FIELD(_musicAudioSource, Required);
    QUARN_FIELD(_resetMusicTime);
    QUARN_FIELD(_worldMapFilters);
    QUARN_FIELD(_coinCountupSpacing);
    QUARN_FIELD(_introGameStartAudio);
    QUARN_FIELD(_mysteryBoxOpenAudio);
    QUARN_FIELD(_plingAudio);
    QUARN_FIELD(_mysteryBoxRewardShowAudio);
    QUARN_FIELD(_celebrationTapAudio);
    QUARN_FIELD(_unlockAudio);
    QUARN_FIELD(_tierUnlockAudio);
    QUARN_FIELD(_guiCashAudio);
    QUARN_FIELD(_coinCountup);
    QUARN_FIELD(_newHighscore);
    QUARN_FIELD(_normalDropdownSound);
    QUARN_FIELD(_specialDropdownSound);
    QUARN_FIELD(_guardProximityAudio);
    QUARN_FIELD(_guiTap);
    QUARN_FIELD(_guiTab);
    QUARN_FIELD(_guiOpenPopup);
    QUARN_FIELD(_guiClosePopup);
    QUARN_FIELD(_runStartedEvent);
    QUARN_FIELD(_mysteryBoxOpenAudioEvent);
    QUARN_FIELD(_plingAudioEvent);
    QUARN_FIELD(_guiTapEvent);
    QUARN_FIELD(_guiTabEvent);
    QUARN_FIELD(_guiOpenPopupEvent);
    QUARN_FIELD(_guiClosePopupEvent);
    QUARN_FIELD(_playerStartedRunEvent);
    QUARN_FIELD(_gameEndedRunEvent);
    QUARN_FIELD(_worldMapDisplayed);
    QUARN_FIELD(_worldMapHidden);
    QUARN_FIELD(_startCoinCountup);
    QUARN_FIELD(_stopCoinCountup);
    QUARN_FIELD(_playHighscoreAuido);
    QUARN_FIELD(_playNormalDropdownSound);
    QUARN_FIELD(_playSpecialDropdownSound);
    QUARN_FIELD(_playGuardProximityAudio);
    QUARN_FIELD(_playUnlockTierAudio);
    QUARN_FIELD(_playGuiCashAudio);
    QUARN_FIELD(_stopAllGameAudioSources);
    QUARN_METHOD(PlayMysteryBoxRewardShow);
    QUARN_METHOD(PlayCelebrationTapAudio);
    QUARN_METHOD(PlayUnlockAudio);
    QUARN_METHOD(SetMenuFilterState);
    QUARN_METHOD(SetWorldMapFiltersState);
    QUARN_METHOD(UpdateMusicVolume);
}

void GameAudio::OnCreate() {
    _musicLoader.OnRequestSuccess.AddListener(this, &GameAudio::SelectMusic);
    // A track that cannot be loaded falls back to the theme's tune.
    _musicLoader.OnRequestError.AddListener(this, &GameAudio::PlayThemeMusic);
}

void GameAudio::OnEnable() {
    const auto chooseMusic = [this] { PlaySelectedOrThemeMusic(); };
    ProfileManager& profiles = AppManagers::Profiles();
    profiles.OnProfileMerged.AddListener(&_whileEnabled, chooseMusic);
    // Without a current profile there are no settings to listen to yet.
    if (profiles.Current()) CurrentProfile().Settings().OnSelectedMusicChanged.AddListener(&_whileEnabled, chooseMusic);
    ThemeSystem::Instance().OnThemeConfigLoaded.AddListener(
        &_whileEnabled, [this](ThemeConfig* theme) { OnThemeSystemThemeLoadedSuccess(theme); });
    AppManagers::Shop().PurchaseComplete.AddListener(&_whileEnabled, [this](const ProductPtr& product) {
        // Raises the channel instead of playing the clip, so a purchase takes the same way as any
        // other request for the cash sound. The channel is optional, hence the check.
        if (_playGuiCashAudio && IsPaidFor(*product)) _playGuiCashAudio->Raise();
    });

    PlayOn(_runStartedEvent, _introGameStartAudio);
    PlayOn(_mysteryBoxOpenAudioEvent, _mysteryBoxOpenAudio);
    PlayOn(_plingAudioEvent, _plingAudio);
    PlayOn(_guiTapEvent, _guiTap);
    PlayOn(_guiTabEvent, _guiTab);
    PlayOn(_guiOpenPopupEvent, _guiOpenPopup);
    PlayOn(_guiClosePopupEvent, _guiClosePopup);
    PlayOn(_playHighscoreAuido, _newHighscore);
    PlayOn(_playNormalDropdownSound, _normalDropdownSound);
    PlayOn(_playSpecialDropdownSound, _specialDropdownSound);
    PlayOn(_playGuardProximityAudio, _guardProximityAudio);
    PlayOn(_playUnlockTierAudio, _tierUnlockAudio);
    PlayOn(_playGuiCashAudio, _guiCashAudio);
    On(_playerStartedRunEvent, [this] { HandlePlayerStartedRun(); });
    On(_gameEndedRunEvent, [this] { SetMenuFilterState(true); });
    On(_worldMapDisplayed, [this] { SetWorldMapFiltersState(true); });
    On(_worldMapHidden, [this] { SetWorldMapFiltersState(false); });
    On(_startCoinCountup, [this](float playTime) { PlayCoinCountup(playTime); });
    On(_stopCoinCountup, [this] { StopCoinCountup(); });
    On(_stopAllGameAudioSources, [this] { StopAllSources(); });
}

void GameAudio::OnStart() {
    // Both current values are applied before listening, as OnChanged brings only later changes.
    // Music and effects have separate switches.
    UpdateMusicPlayState(_isMusicMuted->Value());
    SetMuteState(IsSoundEffectsMuted());
    _isMusicMuted->OnChanged.AddListener(this, &GameAudio::UpdateMusicPlayState);
    _isSoundEffectsMuted->OnChanged.AddListener(this, &GameAudio::SetMuteState);
}

void GameAudio::SetWorldMapFiltersState(bool on) {
    for (const auto& filter : _worldMapFilters) filter->SetEnabled(on);
}

void GameAudio::OnThemeSystemThemeLoadedSuccess(ThemeConfig* theme) {
    // Loading the same theme again leaves the music alone.
    if (SameKey(_theme, theme)) return;
    _theme = theme;
    PlaySelectedOrThemeMusic();
}

// Returns early while the profile or the theme is missing; the event that brings a theme calls
// this again. The volume comes from the theme even when the player's own track plays.
void GameAudio::PlaySelectedOrThemeMusic() {
    if (!AppManagers::Profiles().Current() || !_theme) return;
    UpdateMusicVolume(_theme->BackgroundMusicVolume);
    SettingsModel& settings = CurrentProfile().Settings();
    // Must come before SelectedMusic is read, since it may reset it.
    DropChoiceOfEarlierRelease(settings);

    // Also for the city's tune, or an earlier choice that is still loading would replace it.
    _musicLoader.ClearRequest();
    if (settings.SelectedMusic && !settings.SelectedMusic->empty()) {
        // The current music goes on until the loader answers.
        _musicLoader.Request(*settings.SelectedMusic);
    } else {
        PlayThemeMusic();
    }
}

void GameAudio::PlayThemeMusic() {
    if (_theme && _theme->BackgroundMusic) SelectMusic(_theme->BackgroundMusic);
}

// The position is read before the clip is changed and set again after it, so a switch at 30
// seconds goes on at 30 seconds in the new clip. Play is called just for a source that is not
// playing yet.
void GameAudio::SelectMusic(AudioClip* clip) {
    const float position = _musicAudioSource->Time();
    _musicAudioSource->SetClip(clip);
    _musicAudioSource->SetTime(position);
    if (!_musicAudioSource->IsPlaying()) _musicAudioSource->Play();
}

// With the default of 10 seconds, music at 4 seconds plays on into the run, while music at 12
// seconds starts over. Either way the menu filter goes off until the run ends.
void GameAudio::HandlePlayerStartedRun() {
    if (_musicAudioSource->Time() >= _resetMusicTime) {
        _musicAudioSource->Stop();
        _musicAudioSource->Play();
    }
    SetMenuFilterState(false);
}

void GameAudio::PlayCoinCountup(float playTime) {
    // A running count is stopped first, so that two routines never tick at once.
    StopCoinCountup();
    if (AudioSource* source = PlayClip(_coinCountup)) _coinCountupRoutine = StartRoutine(CountUp(source, playTime));
}

// The pitch is two to the power of the share of time gone: with a playTime of 2 seconds it is 1 at
// the start and about 1.41 after one second. PlayClip has already made the first tick, so the loop
// waits before it plays the next. A playTime of zero or less skips the loop, and with it the
// division.
Routine GameAudio::CountUp(Ref<AudioSource> source, float playTime) {
    const double start = Time::Elapsed();
    // Checked before the wait, so the last tick may fall up to about one spacing after the end.
    while (Time::Elapsed() < start + playTime) {
        source->SetPitch(std::exp2(static_cast<float>(Time::Elapsed() - start) / playTime));
        co_await Seconds(_coinCountupSpacing);
        source->Play();
    }
}

}  // namespace Quarn::Corvane
