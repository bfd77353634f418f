#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

namespace Quarn {

/// A mono or stereo Ogg Vorbis file held in memory. A frame is one sample for each channel.
class EncodedSound {
public:
    /// Throws when the bytes are not such a file.
    explicit EncodedSound(std::string bytes);

    int Channels() const { return _channels; }
    /// Frames a second.
    int Rate() const { return _rate; }
    /// At least 1.
    std::int64_t Frames() const { return _frames; }
    /// Seconds.
    double Length() const { return static_cast<double>(_frames) / _rate; }

private:
    friend class SoundDecoder;

    std::string _bytes;
    int _channels = 0;
    int _rate = 0;
    std::int64_t _frames = 0;
};

/// Reads the samples of a sound, which must outlive it.
class SoundDecoder {
public:
    explicit SoundDecoder(const EncodedSound& sound);
    ~SoundDecoder();

    /// Fills `samples`, channels interleaved, and returns how many it wrote: fewer than asked only at the end.
    std::size_t Read(std::span<std::int16_t> samples);
    void Seek(std::int64_t frame);

private:
    friend class EncodedSound;

    static std::size_t ReadBytes(void* target, std::size_t size, std::size_t count, void* decoder);
    static int SeekBytes(void* decoder, std::int64_t offset, int origin);
    static long TellBytes(void* decoder);

    const std::string& _bytes;
    std::size_t _position = 0;
    std::unique_ptr<OggVorbis_File> _file;
};

}  // namespace Quarn
