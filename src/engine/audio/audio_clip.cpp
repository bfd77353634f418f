/*
 * Ties the .ogg extension to AudioClip through a static AssetFormat; loading keeps the file's
 * bytes in an EncodedSound, and the voices decode them when played.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/encoded_sound.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

std::unique_ptr<Asset> LoadOgg(const AssetFile& file) {
    return std::make_unique<AudioClip>(std::make_shared<EncodedSound>(file.Read()));
}

const AssetFormat oggFormat(".ogg", &AudioClip::StaticType, &LoadOgg);

}  // namespace

QUARN_DESCRIBE(AudioClip) {}

float AudioClip::Length() const { return static_cast<float>(_sound->Length()); }

}  // namespace Quarn
