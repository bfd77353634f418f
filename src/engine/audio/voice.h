#pragma once

#include <limits>
#include <memory>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"

namespace Quarn {

class EncodedSound;

/// How a voice sounds at this moment.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// Where the sound comes from, in the listener's axes; zero is the middle. Only mono sounds are placed.
    Vector3 direction{0.0f};
    float lowPassCutoff = std::numeric_limits<float>::infinity();  ///< Hertz; acts below 5000.
    float highPassCutoff = 0.0f;                                   ///< Hertz; acts above 250.

    bool operator==(const VoiceSettings&) const = default;
};

/// One playing of a sound. It starts when it is made and stops when it is destroyed.
class Voice {
public:
    virtual ~Voice() = default;

    // Every step and every coin starts a voice.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* voice) { BlockPool::Give(voice); }

    virtual void Apply(const VoiceSettings& settings) = 0;
    /// Call once a frame with the real seconds that have passed.
    virtual void Advance(float seconds) = 0;
    virtual bool IsPlaying() const = 0;
    /// Seconds into the sound.
    virtual double Position() const = 0;
};

/// A voice that only keeps time, so that the game behaves the same where nothing can be heard.
std::unique_ptr<Voice> MakeSilentVoice(const EncodedSound& sound, double position, const VoiceSettings& settings);

}  // namespace Quarn
