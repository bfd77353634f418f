/*
 * Plays sound assets on a pool of audio sources, and fades single sources over time. A request
 * takes the first idle source or creates one, gives it the asset's settings with freshly drawn
 * volume and pitch, and starts it. The general mute only silences sources, while an asset's own
 * mute variable prevents playing altogether.
 */
#include "presentation/audio/audio_handler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "presentation/cosmetic_random.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AudioClipInfo) {
    QUARN_FIELD(_clip, Required);
    QUARN_FIELD(_minPitch);
    QUARN_FIELD(_maxPitch);
    QUARN_FIELD(_minVolume);
    QUARN_FIELD(_maxVolume);
    QUARN_FIELD(_rolloff);
    QUARN_FIELD(_overrideMute);
}

std::string AudioClipInfo::ToString() const { return "[AudioClipInfo (Clip=" + _clip->Name() + ")]"; }

void AudioClipInfo::ApplyTo(AudioSource& source) const {
    source.SetClip(_clip);
    source.SetRolloffMode(_rolloff);
    // Volume and pitch are drawn separately on each call, so repeats of one clip vary and a reused
    // source keeps neither value from its previous sound.
    source.SetVolume(CosmeticRandom().Range(_minVolume, _maxVolume));
    source.SetPitch(CosmeticRandom().Range(_minPitch, _maxPitch));
}

QUARN_DESCRIBE(AudioHandler) {
    QUARN_FIELD(_numberOfAudioSources);
    QUARN_FIELD(_isSoundEffectsMuted, Required);
    QUARN_FIELD(_debug);
    QUARN_METHOD(PlayClip);
    QUARN_METHOD(StopAllSources);
}

bool AudioHandler::IsSoundEffectsMuted() const { return _isSoundEffectsMuted->Value(); }

void AudioHandler::SetupAudioSources() {
    while (std::ssize(_audioSources) < _numberOfAudioSources) CreateAudioSource();
}

AudioSource* AudioHandler::CreateAudioSource() {
    auto* source = Node::Create("CharacterAudioSource", GetNode())->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    // SetMuteState reaches only sources that already exist, so a new one has to take over the
    // current state here.
    source->SetMute(IsSoundEffectsMuted());
    return _audioSources.emplace_back(source);
}

AudioSource* AudioHandler::GetAvailableSource() {
    for (const auto& source : _audioSources) {
        if (!source->IsPlaying()) return source;
    }
    if (_debug) EngineLog::Info({}, "All {0} sources are in use. Adding a new one", _audioSources.size());
    return CreateAudioSource();
}

AudioSource* AudioHandler::PlayClip(AudioClipInfo* sound) {
    if (!sound || (sound->OverrideMute() && sound->OverrideMute()->Value())) return nullptr;
    AudioSource* source = GetAvailableSource();
    sound->ApplyTo(*source);
    source->Play();
    return source;
}

void AudioHandler::PlayOn(EventChannel* channel, const Ref<AudioClipInfo>& sound) {
    // The sound is captured by value because the listener outlives this call, and with it the
    // reference parameter.
    On(Ref(channel), [this, sound] { PlayClip(sound); });
}

void AudioHandler::StopAllSources() {
    for (const auto& source : _audioSources) source->Stop();
}

void AudioHandler::SetMuteState(bool mute) {
    for (const auto& source : _audioSources) source->SetMute(mute);
}

QUARN_DESCRIBE(AudioFader) {
    QUARN_FIELD(_source, Required);
    QUARN_FIELD(_minValue);
    QUARN_FIELD(_maxValue);
    QUARN_METHOD(FadeIn);
    QUARN_METHOD(FadeOut);
}

Routine AudioFader::Fade(float target, float duration) {
    // A silent start avoids a burst at the old volume before the first step. A source that is
    // already playing fades from its present volume.
    if (target > 0.0f && !_source->IsPlaying()) {
        _source->SetVolume(0.0f);
        _source->Play();
    }
    const float initial = _source->Volume();
    // Fading from 0 to 1 over 2 s sets 0.25 after 0.5 s. With a duration of 0 the loop is skipped,
    // so nothing is divided by zero.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::DeltaTime()) {
        _source->SetVolume(Math::Lerp(initial, target, elapsed / duration));
        co_await NextFrame();
    }
    // The loop ends before it sets the exact target, so this does. A target above zero leaves the
    // source playing.
    _source->SetVolume(target);
    if (target <= 0.0f) _source->Stop();
}

}  // namespace Quarn::Corvane
