/*
 * Keeps time for a sound that nobody hears: the position moves with real time and pitch, and the
 * voice ends or loops by the sound's length.
 */
#include "engine/audio/voice.h"

#include <cmath>

#include "engine/audio/encoded_sound.h"

namespace Quarn {
namespace {

class SilentVoice final : public Voice {
public:
    SilentVoice(double length, double position, const VoiceSettings& settings)
        : _length(length), _position(position), _settings(settings) {}

    void Apply(const VoiceSettings& settings) override { _settings = settings; }

    void Advance(float seconds) override {
        if (!IsPlaying()) return;
        // At pitch 2, half a second moves it by one second.
        _position += seconds * _settings.pitch;
        // Wrapping keeps the position below the length, so a loop goes on playing: in a sound of 4
        // s, 4.1 becomes 0.1.
        if (_settings.loop) _position = std::fmod(_position, _length);
    }

    bool IsPlaying() const override { return _position < _length; }
    double Position() const override { return _position; }

private:
    double _length;
    double _position;
    VoiceSettings _settings;
};

}  // namespace

std::unique_ptr<Voice> MakeSilentVoice(const EncodedSound& sound, double position, const VoiceSettings& settings) {
    return std::make_unique<SilentVoice>(sound.Length(), position, settings);
}

}  // namespace Quarn
