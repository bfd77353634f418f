/*
 * Plays sounds through OpenAL, either on the speakers or into a buffer that Render fills. Play
 * picks the kind of voice: short sounds are decoded whole into a Buffer that voices share, long
 * ones are decoded block by block in a StreamedVoice. Both own a Channel, which holds the source
 * and its filter and applies the VoiceSettings. A streamed voice needs regular calls of Advance to
 * keep its queue full, and the voice's settings may change at any time through Apply.
 */
#include "engine/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "engine/audio/encoded_sound.h"

namespace Quarn {
namespace {

// A sound of exactly this length is still decoded whole.
constexpr double LongestUnstreamedSound = 10.0;  // Seconds.

/// Samples that the mixer owns.
class Buffer {
public:
    Buffer() { alGenBuffers(1, &_id); }
    ~Buffer() { alDeleteBuffers(1, &_id); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    ALuint Id() const { return _id; }

    void Fill(const EncodedSound& sound, std::span<const std::int16_t> samples) {
        const ALenum format = sound.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        // OpenAL copies the samples, so the caller may reuse its memory straight away.
        alBufferData(_id, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), sound.Rate());
    }

private:
    ALuint _id = 0;
};

/// One input of the mixer with its filter. Declare it after the buffers it plays: they cannot go while in use.
class Channel {
public:
    // Takes over the source and deletes it in the end. Positions are relative to the listener, so
    // they serve as plain directions.
    explicit Channel(ALuint source) : _source(source) {
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alGenFilters(1, &_filter);
        alFilteri(_filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    }

    ~Channel() {
        // The source goes first, which releases its hold on the buffers.
        alDeleteSources(1, &_source);
        alDeleteFilters(1, &_filter);
    }

    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    ALuint Id() const { return _source; }
    bool IsPlaying() const { return Get(AL_SOURCE_STATE) == AL_PLAYING; }

    ALint Get(ALenum property) const {
        ALint value = 0;
        alGetSourcei(_source, property, &value);
        return value;
    }

    void Apply(const VoiceSettings& settings) {
        // `_applied` starts empty and equals no settings, so the first call goes through.
        if (settings == _applied) return;
        _applied = settings;
        alSourcef(_source, AL_GAIN, settings.gain);
        alSourcef(_source, AL_PITCH, settings.pitch);
        // The mixer's axes are right-handed.
        alSource3f(_source, AL_POSITION, settings.direction.x, settings.direction.y, -settings.direction.z);
        // A cutoff of 2500 Hz is one octave below the reference: the ratio 0.5 gives a gain of
        // 0.25, or -12 dB. Cutoffs from 5000 Hz up give 1 and leave the sound alone.
        alFilterf(_filter, AL_BANDPASS_GAINHF, GainBeyondCutoff(settings.lowPassCutoff / HighReference));
        // The ratio is turned round for the low end: 500 Hz gives (250 / 500)² = 0.25. The minimum
        // of 1 Hz avoids a division by zero when the cutoff is 0.
        alFilterf(_filter, AL_BANDPASS_GAINLF,
                  GainBeyondCutoff(LowReference / std::max(settings.highPassCutoff, 1.0f)));
        // A source takes over the filter's values when it is attached, so it must be attached
        // again after each change.
        alSourcei(_source, AL_DIRECT_FILTER, static_cast<ALint>(_filter));
    }

private:
    // The mixer's filters are set by their gain at these fixed frequencies, and fall by 12 dB an octave.
    static constexpr float LowReference = 250.0f;
    static constexpr float HighReference = 5000.0f;
    static float GainBeyondCutoff(float frequencyRatio) { return std::min(frequencyRatio * frequencyRatio, 1.0f); }

    ALuint _source;
    ALuint _filter = 0;
    std::optional<VoiceSettings> _applied;
};

/// Plays a sound that was decoded whole.
class BufferedVoice final : public Voice {
public:
    BufferedVoice(ALuint source, std::shared_ptr<const Buffer> buffer, int rate, std::int64_t frame,
                  const VoiceSettings& settings)
        : _buffer(std::move(buffer)), _channel(source), _rate(rate) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(_buffer->Id()));
        // The offset refers to the attached buffer, so it comes after it, and takes effect when
        // the source starts.
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        Apply(settings);
        alSourcePlay(source);
    }

    void Apply(const VoiceSettings& settings) override {
        _channel.Apply(settings);
        // The mixer can repeat a single buffer by itself; a streamed voice has to loop in its
        // decoder instead.
        alSourcei(_channel.Id(), AL_LOOPING, settings.loop);
    }

    void Advance(float) override {}
    bool IsPlaying() const override { return _channel.IsPlaying(); }
    double Position() const override { return static_cast<double>(_channel.Get(AL_SAMPLE_OFFSET)) / _rate; }

private:
    std::shared_ptr<const Buffer> _buffer;
    Channel _channel;
    int _rate;
};

/// Decodes about three seconds ahead of the mixer, so that a slow frame leaves no gap.
class StreamedVoice final : public Voice {
public:
    StreamedVoice(ALuint source, std::shared_ptr<const EncodedSound> sound, std::int64_t frame,
                  const VoiceSettings& settings)
        : _sound(std::move(sound)),
          _decoder(*_sound),
          _samples(static_cast<std::size_t>(BlockFrames * _sound->Channels())),
          _channel(source),
          _queueStart(frame) {
        // The order matters: Apply sets `_loop`, which the first filling of the queue needs, and
        // Advance then starts the source, as it is not playing yet.
        _decoder.Seek(frame);
        Apply(settings);
        Advance(0.0f);
    }

    void Apply(const VoiceSettings& settings) override {
        _channel.Apply(settings);
        _loop = settings.loop;
    }

    void Advance(float) override {
        // Asked first: were it to run dry after the played blocks are dropped, restarting would repeat some.
        const bool ranDry = !_channel.IsPlaying();
        DropPlayedBlocks();
        while (_queued < _blocks.size() && QueueBlock()) {
        }
        // A source stops by itself when its queue runs out, and new blocks alone do not start it
        // again.
        if (ranDry && _queued > 0) alSourcePlay(_channel.Id());
    }

    // Goes by the queue and not the source, so a voice that ran dry on a slow frame does not count
    // as finished.
    bool IsPlaying() const override { return _queued > 0; }

    double Position() const override {
        // The mixer counts from the start of the oldest queued block. In a loop of 500000 frames,
        // a start of 496000 and an offset of 10000 give 506000, which wraps to frame 6000.
        const std::int64_t frame = (_queueStart + _channel.Get(AL_SAMPLE_OFFSET)) % _sound->Frames();
        return static_cast<double>(frame) / _sound->Rate();
    }

private:
    // Sixteen blocks make 131072 frames, just under three seconds at 44100 Hz.
    static constexpr int BlockFrames = 8192;

    struct Block {
        Buffer buffer;
        std::int64_t frames = 0;
    };

    void DropPlayedBlocks() {
        for (ALint played = _channel.Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_channel.Id(), 1, &buffer);
            // Buffers come back in the order they were queued, so the one returned belongs to the
            // block at `_oldest`.
            _queueStart += _blocks[_oldest].frames;
            _oldest = (_oldest + 1) % _blocks.size();
            --_queued;
        }
    }

    /// False when the sound has no more.
    bool QueueBlock() {
        // Counts single samples, not frames: a full stereo block is 16384.
        std::size_t count = _decoder.Read(_samples);
        if (count == 0 && _loop) {
            _decoder.Seek(0);
            count = _decoder.Read(_samples);
        }
        // Still nothing after going back to the start means an empty sound; returning false keeps
        // Advance from trying forever.
        if (count == 0) return false;

        // With `_oldest` at 14 and 3 queued, the next free block is 17 % 16 = 1. The caller has
        // made sure that one is free.
        Block& block = _blocks[(_oldest + _queued++) % _blocks.size()];
        block.buffer.Fill(*_sound, std::span(_samples).first(count));
        block.frames = static_cast<std::int64_t>(count) / _sound->Channels();
        const ALuint buffer = block.buffer.Id();
        alSourceQueueBuffers(_channel.Id(), 1, &buffer);
        return true;
    }

    std::shared_ptr<const EncodedSound> _sound;
    SoundDecoder _decoder;
    std::vector<std::int16_t> _samples;
    std::array<Block, 16> _blocks;  ///< A ring: `_queued` of them from `_oldest` on are with the mixer.
    Channel _channel;
    std::size_t _oldest = 0;
    std::size_t _queued = 0;
    std::int64_t _queueStart;  ///< Frame at which the oldest block begins; grows past the end in a loop.
    bool _loop = false;
};

class OpenAlOutput final : public AudioOutput {
public:
    /// Takes over the device. Null when it cannot mix.
    static std::unique_ptr<AudioOutput> Open(ALCdevice* device, const ALCint* attributes) {
        if (!device) return nullptr;
        if (ALCcontext* context = alcCreateContext(device, attributes)) {
            return std::make_unique<OpenAlOutput>(device, context);
        }
        // The device belongs to this function from the call on, so it must be closed when no
        // context can be made.
        alcCloseDevice(device);
        return nullptr;
    }

    OpenAlOutput(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
        alcMakeContextCurrent(_context);
        alDistanceModel(AL_NONE);  // Roll-off is already in each voice's gain.
    }

    ~OpenAlOutput() override {
        // Deleting buffers needs a current context, so the cache is emptied before the context is
        // let go and destroyed.
        _decoded.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    std::unique_ptr<Voice> Play(std::shared_ptr<const EncodedSound> sound, double position,
                                const VoiceSettings& settings) override {
        ALuint source = 0;
        alGenSources(1, &source);
        // No source is left to play on, so the caller gets a silent voice instead of null.
        if (source == 0) return MakeSilentVoice(*sound, position, settings);

        // A position past the end becomes the last frame: 5 s into a 3 s sound at 44100 Hz gives
        // 132299, not 220500.
        const auto frame = std::min(static_cast<std::int64_t>(position * sound->Rate()), sound->Frames() - 1);
        if (sound->Length() > LongestUnstreamedSound) {
            return std::make_unique<StreamedVoice>(source, std::move(sound), frame, settings);
        }
        return std::make_unique<BufferedVoice>(source, Decoded(sound), sound->Rate(), frame, settings);
    }

    std::vector<float> Render(int frames) override {
        // Two floats a frame, for the stereo format that OpenBuffer asks for.
        std::vector<float> samples(2 * static_cast<std::size_t>(frames));
        alcRenderSamplesSOFT(_device, samples.data(), frames);
        return samples;
    }

    bool IsConnected() const override {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(_device, ALC_CONNECTED, 1, &connected);
        return connected != ALC_FALSE;
    }

private:
    std::shared_ptr<const Buffer> Decoded(const std::shared_ptr<const EncodedSound>& sound) {
        if (const auto found = _decoded.find(sound); found != _decoded.end()) return found->second;
        // Buffers of sounds that are gone are dropped here, when a new one is about to be decoded.
        // Voices share ownership, so a buffer still playing lives on.
        std::erase_if(_decoded, [](const auto& entry) { return entry.first.expired(); });

        std::vector<std::int16_t> samples(static_cast<std::size_t>(sound->Frames() * sound->Channels()));
        SoundDecoder(*sound).Read(samples);
        auto buffer = std::make_shared<Buffer>();
        buffer->Fill(*sound, samples);
        return _decoded[sound] = std::move(buffer);
    }

    ALCdevice* _device;
    ALCcontext* _context;
    // The weak keys do not keep sounds alive, and ordering by owner stays valid after a sound has
    // expired.
    std::map<std::weak_ptr<const EncodedSound>, std::shared_ptr<const Buffer>, std::owner_less<>> _decoded;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::OpenSpeakers() { return OpenAlOutput::Open(alcOpenDevice(nullptr), nullptr); }

std::unique_ptr<AudioOutput> AudioOutput::OpenBuffer() {
    // Pairs of name and value, ended by 0. The loopback device plays nothing by itself; it mixes
    // only when Render asks for samples.
    constexpr ALCint Attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, BufferRate, 0};
    return OpenAlOutput::Open(alcLoopbackOpenDeviceSOFT(nullptr), Attributes);
}

}  // namespace Quarn
