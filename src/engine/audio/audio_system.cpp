/*
 * Keeps a list of the sources that have voices and drives them once a frame, in the `Effects`
 * phase. A source asks for a voice here and gets it from the output, or a silent one when there is
 * none. Changing the output rebuilds the voices at their old positions.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/application.h"

namespace Quarn {

AudioSystem::AudioSystem() {
    Application::Current().Phase(FramePhase::Effects).AddListener(this, &AudioSystem::Update);
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    std::vector<std::pair<AudioSource*, double>> interrupted;
    for (AudioSource* source : _sources) {
        if (!source) continue;
        if (source->IsPlaying()) interrupted.emplace_back(source, source->_voice->Position());
        // Voices must go before the output that made them, so the positions are noted first and
        // the old output is replaced only after this loop.
        source->_voice.reset();
    }
    _output = std::move(output);
    for (const auto& [source, position] : interrupted) source->StartVoice(position);
}

void AudioSystem::AddListener(AudioListener* listener) { _listeners.emplace_back(listener); }
void AudioSystem::RemoveListener(AudioListener* listener) { std::erase(_listeners, listener); }

Vector3 AudioSystem::RelativeToListener(Vector3 position) const {
    if (_listeners.empty()) return position;
    const Node* ears = _listeners.back()->GetNode();
    return ears->InverseTransformDirection(position - ears->Position());
}

std::unique_ptr<Voice> AudioSystem::StartVoice(AudioSource& source, double position) {
    // A source that restarts is still listed, and a second entry would advance its voice twice a
    // frame.
    if (std::ranges::find(_sources, &source) == _sources.end()) _sources.emplace_back(&source);
    const auto& sound = source.Clip()->Sound();
    if (!_output) return MakeSilentVoice(*sound, position, source.Settings());
    return _output->Play(sound, position, source.Settings());
}

void AudioSystem::Update() {
    if (_output && !_output->IsConnected()) {
        EngineLog::Warning("Audio", "The sound device is gone; going on in silence.");
        // The voices come back as silent ones, which the loop below advances in this same frame.
        SetOutput(nullptr);
    }
    for (AudioSource* source : _sources) {
        if (!source || !source->_voice) continue;
        // Sent each frame because the node, the listener or a filter may have changed without
        // telling the source.
        source->Refresh();
        source->_voice->Advance(Time::UnscaledDeltaTime());
        if (!source->IsPlaying()) source->_voice.reset();
    }
    // Done after the loop, as erasing inside it would upset the iteration.
    std::erase_if(_sources, [](const AudioSource* source) { return !source || !source->_voice; });
}

}  // namespace Quarn
