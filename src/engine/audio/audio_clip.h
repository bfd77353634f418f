#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace Quarn {

class EncodedSound;

/// A sound or a piece of music, loaded from an .ogg file.
class AudioClip : public Asset {
    QUARN_OBJECT(AudioClip, Asset)

public:
    explicit AudioClip(std::shared_ptr<const EncodedSound> sound) : _sound(std::move(sound)) {}

    /// Seconds, at pitch 1.
    float Length() const;
    const std::shared_ptr<const EncodedSound>& Sound() const { return _sound; }

private:
    std::shared_ptr<const EncodedSound> _sound;
};

}  // namespace Quarn
