/*
 * Turns the fields of a source into a playing voice and keeps that voice in step with them.
 * `StartVoice` asks the `AudioSystem` for a voice, and the system calls back into `Settings` for
 * gain, pitch, direction and cutoffs. `Refresh` sends the same settings again, from setters such
 * as `SetVolume` and from the system's frame update. The position lives in the voice while it
 * plays and in `_startTime` otherwise.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/encoded_sound.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"

namespace Quarn {
namespace {

constexpr float LowestPitch = 0.01f;
constexpr float HighestPitch = 8.0f;
/// Seconds. A seek this short would be heard only as a click.
constexpr float ShortestSeek = 0.03f;

}  // namespace

QUARN_DESCRIBE(AudioSource) {
    QUARN_FIELD(_clip);
    QUARN_FIELD(_volume);
    QUARN_FIELD(_pitch);
    QUARN_FIELD(_loop);
    QUARN_FIELD(_mute);
    QUARN_FIELD(_bypassEffects);
    QUARN_FIELD(_playOnAwake);
    QUARN_FIELD(_spatialBlend);
    QUARN_FIELD(_rolloffMode);
    QUARN_FIELD(_minDistance);
    QUARN_FIELD(_maxDistance);
    QUARN_METHOD(Play);
    QUARN_METHOD(Stop);
    QUARN_METHOD(SetMute);
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::Play() {
    // The exchange uses up the stored time: after `SetTime(3)` on a stopped source, the first
    // `Play` begins at 3 s and the next at 0.
    if (_clip && IsActiveAndEnabled()) StartVoice(std::exchange(_startTime, 0.0f));
}

void AudioSource::Stop() {
    _voice.reset();
    _startTime = 0.0f;
}

float AudioSource::Time() const { return IsPlaying() ? static_cast<float>(_voice->Position()) : _startTime; }

void AudioSource::SetTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    if (!IsPlaying()) {
        _startTime = seconds;
    } else if (std::abs(seconds - Time()) >= ShortestSeek) {
        // A voice has no seek, so a jump makes a new one. At 10 s, a request for 10.02 is ignored
        // and one for 10.05 restarts.
        StartVoice(seconds);
    }
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get()) return;
    Stop();
    _clip = clip;
}

void AudioSource::SetVolume(float volume) {
    _volume = Math::Clamp01(volume);
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    Refresh();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Refresh();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Refresh();
}

void AudioSource::SetBypassEffects(bool bypass) {
    _bypassEffects = bypass;
    Refresh();
}

void AudioSource::StartVoice(double position) {
    // Released first, so the old sound also ends when the new position is past the end and no
    // voice follows.
    _voice.reset();
    if (!_clip) return;
    const double length = _clip->Sound()->Length();
    if (position >= length && !_loop) return;
    // A looping clip of 4 s asked for 10 s begins at 2 s. Without a loop the position is already
    // below the length and stays as it is.
    _voice = Service<AudioSystem>().StartVoice(*this, std::fmod(position, length));
}

void AudioSource::Refresh() {
    if (_voice) _voice->Apply(Settings());
}

VoiceSettings AudioSource::Settings() const {
    VoiceSettings settings{
        .gain = _mute ? 0.0f : Math::Clamp01(_volume),
        .pitch = Math::Clamp(_pitch, LowestPitch, HighestPitch),
        .loop = _loop,
    };
    if (_spatialBlend > 0.0f) {
        const Vector3 offset = Service<AudioSystem>().RelativeToListener(GetNode()->Position());
        const float distance = glm::length(offset);
        // Blends between full gain and the faded one: a blend of 0.5 with a faded gain of 0.2
        // gives a factor of 0.6.
        settings.gain *= Math::Lerp(1.0f, GainAt(distance), _spatialBlend);
        // At distance 0 there is no direction to divide out, so the default middle stays.
        if (distance > 0.0f) settings.direction = Math::Lerp(Math::Forward, offset / distance, _spatialBlend);
    }
    if (!_bypassEffects) {
        for (const Component* component : GetNode()->Components()) {
            const auto* filter = dynamic_cast<const AudioFilter*>(component);
            if (filter && filter->Enabled()) filter->Shape(settings);
        }
    }
    return settings;
}

float AudioSource::GainAt(float distance) const {
    if (distance <= _minDistance) return 1.0f;
    if (_rolloffMode == AudioRolloffMode::Linear) {
        // The ends are swapped so that gain falls with distance: from 1 to 5, a distance of 4
        // gives 0.25. Getting past the test means minimum < distance < maximum, so the range is
        // not zero.
        return distance >= _maxDistance ? 0.0f : Math::InverseLerp(_maxDistance, _minDistance, distance);
    }
    // The fade stops at the maximum distance but the sound goes on: with 1 and 500, a distance of
    // 4 gives 0.25 and anything past 500 stays at 0.002.
    return _maxDistance <= _minDistance ? 1.0f : _minDistance / std::min(distance, _maxDistance);
}

QUARN_DESCRIBE(AudioListener) {}

void AudioListener::OnEnable() { Service<AudioSystem>().AddListener(this); }
void AudioListener::OnDisable() { Service<AudioSystem>().RemoveListener(this); }

QUARN_DESCRIBE(AudioFilter) {}

QUARN_DESCRIBE(AudioLowPassFilter) { QUARN_FIELD(_cutoffFrequency); }

void AudioLowPassFilter::Shape(VoiceSettings& settings) const {
    // Taking the minimum makes the order of filters irrelevant: 1500 and 800 give 800 either way.
    settings.lowPassCutoff = std::min(settings.lowPassCutoff, _cutoffFrequency);
}

QUARN_DESCRIBE(AudioHighPassFilter) { QUARN_FIELD(_cutoffFrequency); }

void AudioHighPassFilter::Shape(VoiceSettings& settings) const {
    settings.highPassCutoff = std::max(settings.highPassCutoff, _cutoffFrequency);
}

}  // namespace Quarn
