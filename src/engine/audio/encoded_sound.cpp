/*
 * Checks and decodes Ogg Vorbis data from memory through vorbisfile. `EncodedSound` opens a
 * decoder once to learn its format and length; each `SoundDecoder` then keeps its own read
 * position over the shared bytes. vorbisfile reaches those bytes through the three static
 * callbacks, which stand in for a file.
 */
#include "engine/audio/encoded_sound.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>
#include <stdexcept>

namespace Quarn {

EncodedSound::EncodedSound(std::string bytes) : _bytes(std::move(bytes)) {
    // The decoder is given a half-built object, which works because it uses only `_bytes`, already
    // set by the initializer.
    const SoundDecoder decoder(*this);
    OggVorbis_File* file = decoder._file.get();
    _channels = ov_info(file, 0)->channels;
    _rate = static_cast<int>(ov_info(file, 0)->rate);
    _frames = ov_pcm_total(file, 0);
    if (_channels > 2 || ov_streams(file) != 1) throw std::runtime_error("a sound must be one mono or stereo stream");
    // This keeps `Length` above zero, which `std::fmod` relies on when a loop wraps.
    if (_frames <= 0) throw std::runtime_error("the sound is empty");
}

SoundDecoder::SoundDecoder(const EncodedSound& sound)
    : _bytes(sound._bytes), _file(std::make_unique<OggVorbis_File>()) {
    // There is no close callback, since the bytes belong to the sound.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    // vorbisfile keeps `this` for its callbacks, so a decoder must stay at one address. If opening
    // fails, the destructor does not run, but vorbisfile has already cleared its own state.
    if (ov_open_callbacks(this, _file.get(), nullptr, 0, callbacks) != 0) {
        throw std::runtime_error("not an Ogg Vorbis file");
    }
}

SoundDecoder::~SoundDecoder() { ov_clear(_file.get()); }

std::size_t SoundDecoder::Read(std::span<std::int16_t> samples) {
    constexpr int BigEndian = std::endian::native == std::endian::big;
    constexpr int Signed = 1;
    std::size_t written = 0;
    // `ov_read` often returns less than was asked, so it is called until the span is full.
    while (written < samples.size()) {
        const auto rest = samples.subspan(written);
        const long bytes =
            ov_read(_file.get(), reinterpret_cast<char*>(rest.data()), static_cast<int>(rest.size_bytes()), BigEndian,
                    sizeof(std::int16_t), Signed, nullptr);
        if (bytes == OV_HOLE) continue;  // A damaged page is skipped.
        // Zero is the end of the sound and a negative value an error; both end the read with what
        // has been written so far.
        if (bytes <= 0) break;
        written += static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    }
    return written;
}

void SoundDecoder::Seek(std::int64_t frame) { ov_pcm_seek(_file.get(), frame); }

std::size_t SoundDecoder::ReadBytes(void* target, std::size_t size, std::size_t count, void* decoder) {
    auto& self = *static_cast<SoundDecoder*>(decoder);
    const std::size_t copied = self._bytes.copy(static_cast<char*>(target), size * count, self._position);
    self._position += copied;
    return copied / size;
}

int SoundDecoder::SeekBytes(void* decoder, std::int64_t offset, int origin) {
    auto& self = *static_cast<SoundDecoder*>(decoder);
    if (origin == SEEK_CUR) offset += static_cast<std::int64_t>(self._position);
    if (origin == SEEK_END) offset += std::ssize(self._bytes);
    // Keeping the position within the bytes matters to `ReadBytes`, as `std::string::copy` throws
    // when it starts past the end.
    if (offset < 0 || offset > std::ssize(self._bytes)) return -1;
    self._position = static_cast<std::size_t>(offset);
    return 0;
}

long SoundDecoder::TellBytes(void* decoder) {
    return static_cast<long>(static_cast<SoundDecoder*>(decoder)->_position);
}

}  // namespace Quarn
