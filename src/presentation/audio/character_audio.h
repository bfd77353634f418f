/*
 * Declares the component that gives the runner its sounds. Its references fall into four groups:
 * the game objects it listens to or asks for state, the clips it plays, the channels that trigger
 * them, and the sources and counters it creates at run time. The first three are filled in through
 * the description in the source file, while the last group starts empty or at zero and belongs to
 * the component alone.
 */
#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "presentation/audio/audio_handler.h"

namespace Quarn::Corvane {

class ActivePowerups;
class CharacterAnimationEventType;
class CharacterGraphicsController;
class CharacterMotor;
class CharacterMotorEvents;
class CharacterStumble;
class EventChannelBool;
struct DeathCause;

// One row of the table that PlayAnimationSound searches from the front; of two rows with the same
// key, the later one is not reached.
struct AnimationEventAudioMapping {
    QUARN_VALUE(AnimationEventAudioMapping)

    Ref<CharacterAnimationEventType> Key;
    Ref<AudioClipInfo> Value;
};

/// The sounds of the runner's dodges, crashes, pickups and powers. A pause mutes them.
class CharacterAudio : public AudioHandler {
    QUARN_OBJECT(CharacterAudio, AudioHandler)

public:
    // Also reaches the three sources made in OnCreate, so it must not be called before that.
    void SetMuteState(bool mute) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    using Sounds = std::vector<Ref<AudioClipInfo>>;

    void ListenToRunner();
    void ListenToPowers();
    AudioSource* AddOwnSource(const AudioClipInfo& sound, bool loop);
    // Muted when either the game is paused or sound effects are off, so ending a pause does not
    // undo the player's setting.
    void UpdateMuteState();

    void OnLaneChangeStarted(int direction);
    void PlayLaneChangeAudio(int direction, AudioClipInfo* left, AudioClipInfo* right);
    void PlayStumble(const DeathCause& cause);
    void PlayCoin(bool isInAir);
    // Not a plain getter: each call moves one of the coin counters on or resets it, so call it
    // once for each coin.
    float NextCoinPitch(bool isInAir);
    void PlayHeadstart();
    void PlayScoreBooster();
    void PlayAnimationSound(const CharacterAnimationEventType* eventType);

    Ref<CharacterStumble> _characterStumble;
    Ref<CharacterMotor> _characterMotor;
    Ref<CharacterMotorEvents> _characterEvents;
    Ref<CharacterGraphicsController> _characterGraphicsController;
    Ref<ActivePowerups> _activePowerups;
    // May be empty; then a pause is not considered.
    Ref<BoolVariable> _isGamePaused;
    Ref<BoolVariable> _muteSprayCan;

    Ref<AudioClipInfo> _dodgeLeft;
    Ref<AudioClipInfo> _dodgeRight;
    Ref<AudioClipInfo> _hoverboardDodgeLeft;
    Ref<AudioClipInfo> _hoverboardDodgeRight;
    Ref<AudioClipInfo> _teleboardDodgeLeft;
    Ref<AudioClipInfo> _teleboardDodgeRight;
    // This and the next two are picked by stumble type in PlayStumble.
    Ref<AudioClipInfo> _stumbleSound;
    Ref<AudioClipInfo> _stumbleBushSound;
    Ref<AudioClipInfo> _stumbleSideSound;
    Ref<AudioClipInfo> _powerupSound;
    Ref<AudioClipInfo> _powerdownSound;
    Ref<AudioClipInfo> _coinSound;
    Ref<AudioClipInfo> _pickupSound;
    Ref<AudioClipInfo> _jetpackLoop;
    Ref<AudioClipInfo> _magnetLoop;
    Ref<AudioClipInfo> _reviveSfx;
    Sounds _headstartSound;  ///< By tier, as is the next.
    Sounds _scoreBoosterSound;
    std::vector<AnimationEventAudioMapping> _animationSounds;
    AnimationCurve _jetpackPitchCurve;  ///< Octaves, over the coins of one flight.
    /// Semitones for the coins of one jump; 12 is the sound's own pitch.
    std::vector<int> _pentatonicScale{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

    Ref<EventChannelBool> _coinAudioSelected;  ///< With whether it was taken in the air.
    Ref<EventChannel> _characterAutoRevived;
    Ref<EventChannel> _playerRevived;
    Ref<EventChannel> _jetpackStart;
    Ref<EventChannel> _jetpackEnd;
    Ref<EventChannel> _magnetStart;
    Ref<EventChannel> _magnetEnd;
    Ref<EventChannel> _doubleScorePickedUp;
    Ref<EventChannel> _magnetPickedUp;
    Ref<EventChannel> _pogoStickPickedUp;
    Ref<EventChannel> _sneakersPickedUp;
    Ref<EventChannel> _letterPickedUp;
    Ref<EventChannel> _mysteryBoxPickedUp;
    Ref<EventChannel> _superMysteryBoxPickedUp;
    Ref<EventChannel> _seasonTokenPickedUp;
    Ref<EventChannel> _keyPickedUp;
    Ref<EventChannel> _characterLetterPickedUp;
    Ref<EventChannel> _mysteryPowerupPickedUp;
    Ref<EventChannel> _hoverboardEnabled;
    Ref<EventChannel> _powerupExpired;
    Ref<EventChannel> _hoverboardExpired;
    Ref<EventChannel> _headstartEngaged;
    Ref<EventChannel> _headstartIncreased;
    Ref<EventChannel> _headstartEnded;
    Ref<EventChannel> _scoreBoosterAdded;

    // Runs for a jetpack and for a headstart alike.
    Ref<AudioSource> _jetpackSource;
    Ref<AudioSource> _magnetSource;
    Ref<AudioSource> _reviveSource;
    // Index into _pentatonicScale of the last coin; back to 0 on the ground and in flight.
    size_t _scaleSequence = 0;
    // Coins taken since the jetpack last started.
    int _flySequence = 0;
    // Set when a board is enabled and cleared at its expiry.
    bool _isOnBoard = false;
};

}  // namespace Quarn::Corvane
