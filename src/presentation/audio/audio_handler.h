#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"

namespace Quarn::Corvane {

class BoolVariable;
class EventChannel;

/// A sound, with the ranges from which each playing draws its pitch and volume.
class AudioClipInfo : public Asset {
    QUARN_OBJECT(AudioClipInfo, Asset)

public:
    AudioClip* Clip() const { return _clip; }
    float MinPitch() const { return _minPitch; }
    float MaxPitch() const { return _maxPitch; }
    void SetMinPitch(float pitch) { _minPitch = pitch; }
    void SetMaxPitch(float pitch) { _maxPitch = pitch; }
    float MinVolume() const { return _minVolume; }
    float MaxVolume() const { return _maxVolume; }
    AudioRolloffMode Rolloff() const { return _rolloff; }
    /// While this is set and true the sound is not played at all.
    BoolVariable* OverrideMute() const { return _overrideMute; }
    std::string ToString() const;

    /// Gives a source the clip, the roll-off and a newly drawn pitch and volume.
    void ApplyTo(AudioSource& source) const;

private:
    Ref<AudioClip> _clip;
    float _minPitch = 0.8f;
    float _maxPitch = 1.1f;
    float _minVolume = 0.5f;
    float _maxVolume = 0.7f;
    AudioRolloffMode _rolloff = AudioRolloffMode::Linear;
    Ref<BoolVariable> _overrideMute;
};

/// Plays sounds on a pool of sources, which grows when all are busy.
class AudioHandler : public Component {
    QUARN_OBJECT(AudioHandler, Component)

public:
    /// The source that plays it, silently while muted. Null for no sound, or one that its own variable mutes.
    AudioSource* PlayClip(AudioClipInfo* sound);
    void StopAllSources();
    virtual void SetMuteState(bool mute);

protected:
    /// Fills the pool up to its usual size.
    void SetupAudioSources();
    AudioSource* CreateAudioSource();
    AudioSource* GetAvailableSource();
    bool IsSoundEffectsMuted() const;

    /// Until the handler is disabled, plays that sound each time the channel is raised. The channel may be null.
    void PlayOn(EventChannel* channel, const Ref<AudioClipInfo>& sound);
    /// The same for any reaction and any kind of channel.
    template <class Channel, class Reaction>
    void On(const Ref<Channel>& channel, Reaction reaction) {
        if (channel) channel->AddListener(&_whileEnabled, reaction);
    }
    void OnDisable() override { _whileEnabled.Reset(); }

    Ref<BoolVariable> _isSoundEffectsMuted;
    Scope _whileEnabled;  ///< Owns the listeners that end when it is disabled.

private:
    int _numberOfAudioSources = 10;
    bool _debug = false;  ///< Logs when the pool grows.

    std::vector<Ref<AudioSource>> _audioSources;
};

/// Lets content fade a source in and out.
class AudioFader : public Component {
    QUARN_OBJECT(AudioFader, Component)

public:
    /// Starts the source if it is not playing.
    void FadeIn(float duration) { StartRoutine(Fade(_maxValue, duration)); }
    /// Stops the source if it ends in silence.
    void FadeOut(float duration) { StartRoutine(Fade(_minValue, duration)); }

private:
    Routine Fade(float target, float duration);

    Ref<AudioSource> _source;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
};

}  // namespace Quarn::Corvane
