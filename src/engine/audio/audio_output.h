#pragma once

#include <memory>
#include <vector>

#include "engine/audio/voice.h"

namespace Quarn {

/// Where voices are mixed to: the speakers or a buffer. Only one may be open, and it must outlive its voices.
class AudioOutput {
public:
    static constexpr int BufferRate = 44100;  ///< Frames a second of `Render`.

    /// The default sound device, or null when the machine has none.
    static std::unique_ptr<AudioOutput> OpenSpeakers();
    /// An output that moves on only when `Render` is called.
    static std::unique_ptr<AudioOutput> OpenBuffer();
    virtual ~AudioOutput() = default;

    /// Starts a sound `position` seconds in. Long sounds are decoded as they play, short ones once. When the mixer has
    /// no channel left, the voice is silent.
    virtual std::unique_ptr<Voice> Play(std::shared_ptr<const EncodedSound> sound, double position,
                                        const VoiceSettings& settings) = 0;
    /// False once the device has been unplugged.
    virtual bool IsConnected() const = 0;
    /// Mixes the next frames of a buffer output: left and right in turn, from -1 to 1.
    virtual std::vector<float> Render(int frames) = 0;
};

}  // namespace Quarn
