/*
 * Turns what happens to the runner into sound: lane changes, stumbles, coins, pickups and powers
 * arrive as events and end in PlayClip or in one of three sources that the component makes for
 * itself. OnCreate builds those sources, OnEnable adds the listeners and OnStart applies the first
 * mute state, so the sources have to exist before a mute or an event reaches them. Two counters
 * carry the pitch from coin to coin, one for a flight and one for a jump. A flag remembers whether
 * a board was enabled, so that its end can be heard once.
 */
#include "presentation/audio/character_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/character_stumble.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/active_powerups.h"
#include "runner/session/boards/hoverboard.h"

namespace Quarn::Corvane {
namespace {

// Coins it takes to run through the whole of _jetpackPitchCurve; further coins of the same flight
// stay at its end.
constexpr float CoinsOfFlightCurve = 216.0f;

// A null board counts as one without the power, so the caller can pass on the current board
// unchecked.
bool ZapsSideways(const Hoverboard* board) {
    return board && std::ranges::count(board->Powers, HoverboardPowerType::ZapSideways, &HoverboardPower::PowerType);
}

// Tiers count from 1 and the list from 0. With three sounds, tier 1 gives sounds[0] and tier 3
// gives sounds[2], while tier 0 or 4 logs the warning and gives null.
AudioClipInfo* SoundOfTier(const std::vector<Ref<AudioClipInfo>>& sounds, int tier, std::string_view booster) {
    if (tier > 0 && tier <= std::ssize(sounds)) return sounds[tier - 1];
    EngineLog::Warning({}, "Cannot find {} audio for tier {}", booster, tier);
    return nullptr;
}

}  // namespace

QUARN_DESCRIBE_VALUE(AnimationEventAudioMapping) {
    QUARN_FIELD(Key, Required);
    QUARN_FIELD(Value, Required);
}

QUARN_DESCRIBE(CharacterAudio) {
    QUARN_FIELD(_characterStumble, Required);
    QUARN_FIELD(_characterMotor, Required);
    QUARN_FIELD(_characterEvents, Required);
    QUARN_FIELD(_characterGraphicsController, Required);
    QUARN_FIELD(_activePowerups, Required);
    QUARN_FIELD(_isGamePaused);
    QUARN_FIELD(_muteSprayCan, Required);
    QUARN_FIELD(_dodgeLeft, Required);
    QUARN_FIELD(_dodgeRight, Required);
    QUARN_FIELD(_hoverboardDodgeLeft, Required);
    QUARN_FIELD(_hoverboardDodgeRight, Required);
    QUARN_FIELD(_teleboardDodgeLeft, Required);
    QUARN_FIELD(_teleboardDodgeRight, Required);
    QUARN_FIELD(_stumbleSound, Required);
    QUARN_FIELD(_stumbleBushSound, Required);
    QUARN_FIELD(_stumbleSideSound, Required);
    QUARN_FIELD(_powerupSound, Required);
    QUARN_FIELD(_powerdownSound, Required);
    QUARN_FIELD(_coinSound, Required);
    QUARN_FIELD(_pickupSound, Required);
    QUARN_FIELD(_jetpackLoop, Required);
    QUARN_FIELD(_magnetLoop, Required);
    QUARN_FIELD(_reviveSfx, Required);
    QUARN_FIELD(_headstartSound);
    QUARN_FIELD(_scoreBoosterSound);
    QUARN_FIELD(_animationSounds);
    QUARN_FIELD(_jetpackPitchCurve);
    QUARN_FIELD(_pentatonicScale);
    QUARN_FIELD(_coinAudioSelected, Required);
    QUARN_FIELD(_characterAutoRevived, Required);
    QUARN_FIELD(_playerRevived, Required);
    QUARN_FIELD(_jetpackStart, Required);
    QUARN_FIELD(_jetpackEnd, Required);
    QUARN_FIELD(_magnetStart, Required);
    QUARN_FIELD(_magnetEnd, Required);
    QUARN_FIELD(_doubleScorePickedUp);
    QUARN_FIELD(_magnetPickedUp);
    QUARN_FIELD(_pogoStickPickedUp);
    QUARN_FIELD(_sneakersPickedUp);
    QUARN_FIELD(_letterPickedUp);
    QUARN_FIELD(_mysteryBoxPickedUp);
    QUARN_FIELD(_superMysteryBoxPickedUp);
    QUARN_FIELD(_seasonTokenPickedUp);
    QUARN_FIELD(_keyPickedUp);
    QUARN_FIELD(_characterLetterPickedUp);
    QUARN_FIELD(_mysteryPowerupPickedUp);
    QUARN_FIELD(_hoverboardEnabled);
    QUARN_FIELD(_powerupExpired);
    QUARN_FIELD(_hoverboardExpired);
    QUARN_FIELD(_headstartEngaged);
    QUARN_FIELD(_headstartIncreased);
    QUARN_FIELD(_headstartEnded);
    QUARN_FIELD(_scoreBoosterAdded);
}

// The two loops and the revive sound get sources of their own, so that a later Play or Stop
// reaches just that sound.
void CharacterAudio::OnCreate() {
    _jetpackSource = AddOwnSource(*_jetpackLoop, true);
    _magnetSource = AddOwnSource(*_magnetLoop, true);
    _reviveSource = AddOwnSource(*_reviveSfx, false);
}

// Clip and volume are read from the info once, here; this class does not carry a later change over
// to the source. Play on awake is off, so that the source waits for its event.
AudioSource* CharacterAudio::AddOwnSource(const AudioClipInfo& sound, bool loop) {
    auto* source = GetNode()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(sound.Clip());
    source->SetVolume(sound.MaxVolume());
    source->SetLoop(loop);
    return source;
}

void CharacterAudio::OnEnable() {
    SetupAudioSources();
    ListenToRunner();
    ListenToPowers();
    if (_isGamePaused) _isGamePaused->OnChanged.AddListener(&_whileEnabled, [this] { UpdateMuteState(); });
}

// OnChanged reports later changes, so the state that holds at the start has to be applied by hand.
// This needs the sources from OnCreate, which SetMuteState dereferences.
void CharacterAudio::OnStart() {
    _isSoundEffectsMuted->OnChanged.AddListener(this, &CharacterAudio::UpdateMuteState);
    UpdateMuteState();
    _muteSprayCan->SetValue(true);
}

void CharacterAudio::ListenToRunner() {
    _characterEvents->OnLaneChangeStarted.AddListener(&_whileEnabled,
                                                      [this](int direction) { OnLaneChangeStarted(direction); });
    _characterStumble->OnStumble.AddListener(&_whileEnabled, [this](const DeathCause& cause) { PlayStumble(cause); });
    // A kill whose cause has WasStumbling set stays silent here; other kills sound like a stumble
    // of the same type.
    _characterStumble->OnKilled.AddListener(&_whileEnabled, [this](const DeathCause& cause) {
        if (!cause.WasStumbling) PlayStumble(cause);
    });
    // Binds to the graphics that ModelGraphics() returns at this moment.
    _characterGraphicsController->ModelGraphics()->OnAnimationEventTriggered.AddListener(
        &_whileEnabled, [this](CharacterAnimationEventType* eventType) { PlayAnimationSound(eventType); });
    On(_characterAutoRevived, [this] { _reviveSource->Play(); });
    On(_playerRevived, [this] { _reviveSource->Play(); });
    On(_coinAudioSelected, [this](bool isInAir) { PlayCoin(isInAir); });
}

void CharacterAudio::ListenToPowers() {
    for (EventChannel* pickedUp :
         {_doubleScorePickedUp, _magnetPickedUp, _pogoStickPickedUp, _sneakersPickedUp, _letterPickedUp,
          _mysteryBoxPickedUp, _superMysteryBoxPickedUp, _seasonTokenPickedUp, _keyPickedUp, _characterLetterPickedUp,
          _mysteryPowerupPickedUp, _hoverboardEnabled}) {
        PlayOn(pickedUp, _pickupSound);
    }
    PlayOn(_powerupExpired, _powerdownSound);
    // The same channel is in the list above, so enabling a board both plays the pickup sound and
    // arms the flag.
    On(_hoverboardEnabled, [this] { _isOnBoard = true; });
    // The end of a run switches the board off whether or not it was ridden.
    On(_hoverboardExpired, [this] {
        // The exchange clears the flag as it reads it, so a second expiry without a new board
        // plays nothing.
        if (std::exchange(_isOnBoard, false)) PlayClip(_powerdownSound);
    });
    On(_jetpackStart, [this] {
        PlayClip(_powerupSound);
        _jetpackSource->Play();
        // Each flight starts again at the low end of the pitch curve's range, whatever the last
        // one reached.
        _flySequence = 0;
    });
    On(_jetpackEnd, [this] {
        PlayClip(_powerdownSound);
        _jetpackSource->Stop();
    });
    On(_magnetStart, [this] { _magnetSource->Play(); });
    On(_magnetEnd, [this] { _magnetSource->Stop(); });
    On(_headstartEngaged, [this] { PlayHeadstart(); });
    On(_headstartIncreased, [this] { PlayHeadstart(); });
    // A headstart borrows the jetpack's loop, so its end has to stop that source.
    On(_headstartEnded, [this] { _jetpackSource->Stop(); });
    On(_scoreBoosterAdded, [this] { PlayScoreBooster(); });
}

void CharacterAudio::UpdateMuteState() {
    SetMuteState((_isGamePaused && _isGamePaused->Value()) || IsSoundEffectsMuted());
}

// The base class is called first, then the component's own three sources are muted too. They are
// muted, not stopped, so nothing has to restart a loop when the pause ends.
void CharacterAudio::SetMuteState(bool mute) {
    AudioHandler::SetMuteState(mute);
    for (const auto& source : {_jetpackSource, _magnetSource, _reviveSource}) source->SetMute(mute);
}

// On foot the plain dodge plays. On a board the teleport sounds need a board that zaps sideways
// and neither jetpack nor pogo stick active; in the remaining cases the ordinary board sounds
// play.
void CharacterAudio::OnLaneChangeStarted(int direction) {
    const CharacterGraphicsController& graphics = *_characterGraphicsController;
    if (!graphics.HoverboardActive()) {
        PlayLaneChangeAudio(direction, _dodgeLeft, _dodgeRight);
    } else if (graphics.JetpackActive() || graphics.PogostickActive() ||
               !ZapsSideways(graphics.CurrentHoverboard().get())) {
        PlayLaneChangeAudio(direction, _hoverboardDodgeLeft, _hoverboardDodgeRight);
    } else {
        PlayLaneChangeAudio(direction, _teleboardDodgeLeft, _teleboardDodgeRight);
    }
}

void CharacterAudio::PlayLaneChangeAudio(int direction, AudioClipInfo* left, AudioClipInfo* right) {
    // Exactly 1 means right; any other value plays the left sound.
    PlayClip(direction == 1 ? right : left);
}

void CharacterAudio::PlayStumble(const DeathCause& cause) {
    // Indexed by the number of the stumble type, so this order must follow the enum's. A value
    // past the third makes at() throw.
    const std::array byType{_stumbleSound, _stumbleBushSound, _stumbleSideSound};
    PlayClip(byType.at(static_cast<size_t>(_characterStumble->GetStumbleType(cause))));
}

void CharacterAudio::PlayCoin(bool isInAir) {
    const float pitch = NextCoinPitch(isInAir);
    // Both ends of the range get the same pitch, which leaves no spread. They are written into the
    // clip's info, so they stay there until the next coin.
    _coinSound->SetMinPitch(pitch);
    _coinSound->SetMaxPitch(pitch);
    PlayClip(_coinSound);
}

// In flight the pitch is two to the power of the curve's value: coin 1 reads it at 0, coin 109 at
// 108/216 = 0.5, and from coin 217 on at 1. Otherwise the scale gives it: a coin on the ground
// uses entry 0, and 12 semitones make 0.5 * 2 = 1.
float CharacterAudio::NextCoinPitch(bool isInAir) {
    if (_characterMotor->IsFlying()) {
        _scaleSequence = 0;
        const float progress = std::min(static_cast<float>(_flySequence++) / CoinsOfFlightCurve, 1.0f);
        return std::exp2(_jetpackPitchCurve.Evaluate(progress));
    }
    // Coins in the air climb one entry each and stay on the last; a coin on the ground starts
    // over. The first one in the air takes entry 1, so 13 semitones give about 1.06. The scale
    // must not be empty, or at() throws.
    _scaleSequence = isInAir ? std::min(_scaleSequence + 1, _pentatonicScale.size() - 1) : 0;
    return 0.5f * std::exp2(static_cast<float>(_pentatonicScale.at(_scaleSequence)) / 12.0f);
}

// The tier is read when the event arrives, so it must be set before the channel is raised. Without
// a sound for the tier the loop does not start either.
void CharacterAudio::PlayHeadstart() {
    AudioClipInfo* sound = SoundOfTier(_headstartSound, _activePowerups->HeadstartTier->Value(), "headstart");
    if (!sound) return;
    _jetpackSource->Play();
    PlayClip(sound);
}

void CharacterAudio::PlayScoreBooster() {
    PlayClip(SoundOfTier(_scoreBoosterSound, _activePowerups->ScoreBoosterTier->Value(), "score booster"));
}

void CharacterAudio::PlayAnimationSound(const CharacterAnimationEventType* eventType) {
    // The first entry with the same key wins, and an event without an entry is silent.
    const auto mapping = std::ranges::find_if(_animationSounds, [eventType](const AnimationEventAudioMapping& entry) {
        return SameKey(entry.Key, eventType);
    });
    if (mapping != _animationSounds.end()) PlayClip(mapping->Value);
}

}  // namespace Quarn::Corvane
