/*
 * Shares a small, fixed set of looping sources among the moving trains. Trains register and
 * unregister themselves or are dropped once destroyed, and each Update sorts them by distance from
 * the camera, gives sources to the nearest and moves the sources along with them. Initialize has
 * to run first, as it builds the sources and finds the camera that Update reads. A speaker with an
 * empty train is free, and that is the sole record of which source is taken.
 */
#include "presentation/audio/train_audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/events/variables.h"
#include "presentation/audio/audio_handler.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/session/main_character_system.h"
#include "runner/world/chunks/moving_train.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TrainAudioSystem) {
    QUARN_FIELD(_numberOfSources);
    QUARN_FIELD(_maxDistanceForTrainAudio);
    QUARN_FIELD(_passingTrainAudioClip, Required);
    QUARN_FIELD(_minDistance);
    QUARN_FIELD(_maxDistance);
    QUARN_FIELD(_isSoundEffectMuted, Required);
    QUARN_FIELD(_isGamePaused, Required);
    QUARN_FIELD(_mainCharacterSystem, Required);
    QUARN_FIELD(_debug);
}

// May run again for a new scene: trains and speakers start afresh, and the old listeners are
// removed before new ones are added, so a change is not handled twice.
void TrainAudioSystem::Initialize() {
    Trace("Train audio system initialized");
    _movingTrains.clear();
    SetupAudioSourceMapping();
    _cameraTransform = Ref(_mainCharacterSystem->MainCamera())->Camera()->GetNode();
    for (const auto& variable : {_isGamePaused, _isSoundEffectMuted}) {
        variable->OnChanged.RemoveListeners(this);
        variable->OnChanged.AddListener(this, &TrainAudioSystem::HandleMuteOrPause);
    }
    // The new sources know nothing of a pause or mute that already holds.
    HandleMuteOrPause();
}

void TrainAudioSystem::OnUnload() { Trace("Train audio system disabled"); }

void TrainAudioSystem::SetupAudioSourceMapping() {
    // The new root takes the old one's place and the old one is destroyed with its sources, which
    // is why the speakers are cleared next.
    Destroy(std::exchange(_sourcesRoot, Node::Create("TrainAudioSources")));
    _speakers.clear();
    for (int i = 0; i < _numberOfSources; ++i) {
        auto* source = Node::Create("TrainAudioSource", _sourcesRoot)->AddComponent<AudioSource>();
        _passingTrainAudioClip->ApplyTo(*source);
        // Set after ApplyTo, so these values win over what the clip's info may have set.
        source->SetMinDistance(_minDistance);
        source->SetMaxDistance(_maxDistance);
        source->SetSpatialBlend(1.0f);
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        _speakers.push_back({source, nullptr});
    }
}

void TrainAudioSystem::RegisterMovingTrain(MovingTrain* train) {
    Trace("Registering train");
    // A train listed twice would take up two of the nearest places.
    if (std::ranges::count(_movingTrains, train)) {
        EngineLog::Warning({}, "Train already registered!! This should not happen!");
        return;
    }
    _movingTrains.emplace_back(train);
}

void TrainAudioSystem::UnregisterMovingTrain(MovingTrain* train) {
    Trace("unregistering train");
    // Frees the source at once, without waiting for the next Update.
    StopAudio(train);
    std::erase(_movingTrains, train);
}

void TrainAudioSystem::Update() {
    // Trains keep their sources during a pause or mute, and positions are brought up to date in
    // the first Update after it.
    if (IsSilenced()) return;
    // A city's trains may be destroyed with their pools, without a word.
    std::erase(_movingTrains, nullptr);
    const float cameraZ = _cameraTransform->Position().z;
    const auto distance = [cameraZ](const Ref<MovingTrain>& train) {
        // Distance along z alone, the same ahead of the camera as behind it.
        return std::abs(train->GetNode()->Position().z - cameraZ);
    };
    std::ranges::sort(_movingTrains, {}, distance);

    // From the far end, so that the trains that drop out free their sources before nearer ones ask.
    for (int i = static_cast<int>(_movingTrains.size()) - 1; i >= 0; --i) {
        // With 3 sources and a limit of 300, trains at 40, 120, 250 and 280 give the first three a
        // source and the fourth none. Were the third at 300 exactly, it would be silent too.
        if (i < _numberOfSources && distance(_movingTrains[i]) < _maxDistanceForTrainAudio) {
            PlayAudio(_movingTrains[i]);
        } else {
            StopAudio(_movingTrains[i]);
        }
    }
    for (const Speaker& speaker : _speakers) {
        if (speaker.train) {
            speaker.source->GetNode()->SetPosition(speaker.train->GetNode()->Position());
        } else {
            // Also silences a source whose train was destroyed, as its reference then reads as
            // empty.
            speaker.source->Stop();
        }
    }
}

// Passing null finds a free speaker. The pointer leads into _speakers and holds until the list is
// rebuilt.
TrainAudioSystem::Speaker* TrainAudioSystem::SpeakerOf(const MovingTrain* train) {
    const auto found =
        std::ranges::find_if(_speakers, [train](const Speaker& speaker) { return speaker.train == train; });
    return found == _speakers.end() ? nullptr : &*found;
}

void TrainAudioSystem::PlayAudio(MovingTrain* train) {
    // Update asks every frame, so a train that already has a source must not start it again.
    if (SpeakerOf(train)) return;
    Speaker* free = SpeakerOf(nullptr);
    if (!free) {
        EngineLog::Warning({}, "We're out of train audio sources for moving trains. This should never happen!?");
        return;
    }
    free->train = train;
    // Placed before Play, so that the sound does not begin where the last train left the source.
    free->source->GetNode()->SetPosition(train->GetNode()->Position());
    free->source->Play();
}

void TrainAudioSystem::StopAudio(const MovingTrain* train) {
    Speaker* speaker = SpeakerOf(train);
    if (!speaker) return;
    if (speaker->source) speaker->source->Stop();
    speaker->train = nullptr;
}

bool TrainAudioSystem::IsSilenced() const { return _isGamePaused->Value() || _isSoundEffectMuted->Value(); }

void TrainAudioSystem::HandleMuteOrPause() {
    for (const Speaker& speaker : _speakers) {
        if (speaker.source) speaker.source->SetMute(IsSilenced());
    }
}

void TrainAudioSystem::Trace(std::string_view message) const {
    if (_debug) EngineLog::Write(Severity::Info, {}, message);
}

}  // namespace Quarn::Corvane
