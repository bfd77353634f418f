#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace Quarn {

/// How a placed sound fades beyond its minimum distance. `Logarithmic` halves with each doubling of the distance, up
/// to the maximum distance; `Linear` reaches silence there.
QUARN_ENUM(AudioRolloffMode, Logarithmic, Linear);

/// Plays one clip at a time, in real time whatever the time scale. It stops when it is disabled.
class AudioSource : public Component {
    QUARN_OBJECT(AudioSource, Component)

public:
    /// Starts at the time that was set while it was stopped, or else at the beginning, even when it is playing.
    /// Does nothing without a clip or while disabled.
    void Play();
    /// Also rewinds.
    void Stop();
    /// Also true while muted, and where there is no sound device.
    bool IsPlaying() const { return _voice && _voice->IsPlaying(); }

    /// Seconds into the clip.
    float Time() const;
    /// Past the end of the clip, a loop wraps round and any other sound is over.
    void SetTime(float seconds);

    AudioClip* Clip() const { return _clip; }
    /// Another clip stops the source.
    void SetClip(AudioClip* clip);

    /// From 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    /// 2 is an octave up and twice as fast.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    /// Whether the filters on this node are ignored.
    bool BypassEffects() const { return _bypassEffects; }
    void SetBypassEffects(bool bypass);
    /// Whether it starts each time it is enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    /// 0 sounds the same everywhere; 1 comes from the node's place, as heard by the `AudioListener`.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance) { _minDistance = distance; }
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;

    void StartVoice(double position);
    void Refresh();
    VoiceSettings Settings() const;
    float GainAt(float distance) const;

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _bypassEffects = false;
    bool _playOnAwake = true;
    float _spatialBlend = 0.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;

    float _startTime = 0.0f;  ///< Where the next `Play` begins.
    std::unique_ptr<Voice> _voice;
};

/// The ears. Of several, the one enabled last hears; without any, placed sounds are heard from the origin.
class AudioListener : public Component {
    QUARN_OBJECT(AudioListener, Component)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Colours the sources on its node while it is enabled. Of several of a kind, the strongest acts.
class AudioFilter : public Component {
    QUARN_OBJECT(AudioFilter, Component)

public:
    virtual void Shape(VoiceSettings& settings) const = 0;
};

/// Muffles.
class AudioLowPassFilter : public AudioFilter {
    QUARN_OBJECT(AudioLowPassFilter, AudioFilter)

public:
    void Shape(VoiceSettings& settings) const override;

private:
    float _cutoffFrequency = 1500.0f;  ///< Hertz, below 5000.
};

/// Thins.
class AudioHighPassFilter : public AudioFilter {
    QUARN_OBJECT(AudioHighPassFilter, AudioFilter)

public:
    void Shape(VoiceSettings& settings) const override;

private:
    float _cutoffFrequency = 500.0f;  ///< Hertz, above 250.
};

}  // namespace Quarn
