#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/ref.h"

namespace Quarn {

class AudioListener;
class AudioSource;

/// The service that keeps the playing sources going. It is silent until it is given an output.
class AudioSystem : public Tracked {
public:
    AudioSystem();

    /// Null for silence. What is playing goes on from where it was.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* Output() const { return _output.get(); }

private:
    friend class AudioListener;
    friend class AudioSource;

    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    Vector3 RelativeToListener(Vector3 position) const;
    std::unique_ptr<Voice> StartVoice(AudioSource& source, double position);
    void Update();

    std::unique_ptr<AudioOutput> _output;
    std::vector<Ref<AudioSource>> _sources;  ///< All that have a voice, and those that lost theirs this frame.
    std::vector<Ref<AudioListener>> _listeners;
};

}  // namespace Quarn
