/*
 * Plays sounds through an output that renders into memory and measures what comes out. Listen
 * alternates between rendering a sixtieth of a second and stepping one frame, so sound and game
 * time advance together. Recording turns the samples into a level, a frequency and the longest
 * silence, which tests compare with ratios known from pitch, distance or filter. Without
 * OpenBuffer there is no output and only the sources' own times can be checked; the timing tests
 * run both ways.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

constexpr int Rate = AudioOutput::BufferRate;
constexpr int Left = 0;
constexpr int Right = 1;

struct Recording {
    std::vector<float> channels[2];

    // The root of the mean square. A recording made without an output has no samples and gives 0 /
    // 0, not a number, so use this only after OpenBuffer.
    float Level(int channel = Left) const {
        double power = 0.0;
        for (float sample : channels[channel]) power += sample * sample;
        return static_cast<float>(std::sqrt(power / std::ssize(channels[channel])));
    }

    // Counts the crossings from below zero upward, one for each cycle. In the 0.2 seconds of
    // Settled one cycle stands for 5 Hz, so tests need a tolerance of at least that. For a sweep
    // the result is the average, which is the frequency in the middle of the recording.
    float Frequency() const {
        const auto& samples = channels[Left];
        int cycles = 0;
        for (size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
        return static_cast<float>(cycles) * Rate / static_cast<float>(samples.size());
    }

    /// In samples.
    int LongestSilence() const {
        int longest = 0;
        int current = 0;
        for (float sample : channels[Left]) {
            // A tone also passes through zero, so a few quiet samples in a row are normal. Only a
            // longer run is a gap.
            current = std::abs(sample) < 0.01f ? current + 1 : 0;
            longest = std::max(longest, current);
        }
        return longest;
    }
};

/// "tone" is one second of 1000 Hz. "sweep" is long enough to be streamed: 12 seconds, from 200 Hz up by 100 a second.
class AudioTest : public EngineTest {
protected:
    AudioTest() { Resources::Mount(Fixture("audio")); }

    static void OpenBuffer() { Service<AudioSystem>().SetOutput(AudioOutput::OpenBuffer()); }
    AudioSource* Source(std::string yaml) { return Spawn(std::move(yaml))->GetComponent<AudioSource>(); }

    Recording Listen(float seconds) {
        Recording recording;
        // Rounds because a product such as 0.7f * 60 may fall just below a whole number and lose a
        // frame.
        for (long frame = std::lround(seconds * 60); frame > 0; --frame) {
            if (AudioOutput* output = Service<AudioSystem>().Output()) {
                const std::vector<float> samples = output->Render(Rate / 60);
                // Samples of the two channels alternate, left first.
                for (size_t i = 0; i < samples.size(); ++i) recording.channels[i % 2].push_back(samples[i]);
            }
            Step();
        }
        return recording;
    }

    /// Leaves out the moment in which the mixer eases into a change.
    Recording Settled() {
        Listen(0.05f);
        return Listen(0.2f);
    }
};

/// The game must not be able to tell whether there is a device.
class AudioTimingTest : public AudioTest, public testing::WithParamInterface<bool> {
protected:
    AudioTimingTest() {
        if (GetParam()) OpenBuffer();
    }
};

INSTANTIATE_TEST_SUITE_P(WithAndWithoutOutput, AudioTimingTest, testing::Bool());

TEST_P(AudioTimingTest, EndsByItsPitchEvenWhenMutedAndPaused) {
    Time::SetTimeScale(0.0f);
    for (const char* clip : {"tone", "sweep"}) {
        SCOPED_TRACE(clip);
        AudioSource* source = Source(fmt::format("AudioSource: {{clip: {}, pitch: 2.5, mute: true}}", clip));
        // At pitch 2.5 the tone lasts 0.4 seconds and the sweep 4.8.
        const float duration = source->Clip()->Length() / 2.5f;
        Listen(duration - 0.1f);
        EXPECT_TRUE(source->IsPlaying());
        // The 0.1 seconds still to come are 0.25 seconds of the clip at this pitch.
        EXPECT_NEAR(source->Time(), source->Clip()->Length() - 0.25f, 0.02f);
        Listen(0.15f);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Time(), 0.0f);
    }
}

TEST_P(AudioTimingTest, SeeksLoopsAndCarriesItsTimeToAnotherClip) {
    AudioSource* source = Source("AudioSource: {clip: sweep, loop: true}");
    source->SetTime(11.5f);
    Listen(2.0f);
    const float time = source->Time();
    // 11.5 + 2 is 13.5, which is 1.5 into the second pass of 12 seconds.
    EXPECT_NEAR(time, 1.5f, 0.02f);

    source->SetClip(Resources::Load<AudioClip>("tone"));
    EXPECT_FALSE(source->IsPlaying());
    // The time lies beyond the end of the one second tone and is wrapped, as the source loops: 1.5
    // + 0.75 = 2.25, which leaves 0.25.
    source->SetTime(time);
    source->Play();
    Listen(0.75f);
    EXPECT_NEAR(source->Time(), 0.25f, 0.02f);

    // Play on a source that is already playing starts it over, whereas the Play above kept the
    // time set while it was stopped.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    source->SetLoop(false);
    // Without the loop, a time past the end ends the sound.
    source->SetTime(5.0f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumePitchMuteAndDisablingAreHeard) {
    OpenBuffer();
    AudioSource* source = Source("AudioSource: {clip: tone, loop: true}");
    const Recording plain = Settled();
    EXPECT_GT(plain.Level(), 0.15f);
    EXPECT_NEAR(plain.Level(Left), plain.Level(Right), 0.01f);
    EXPECT_NEAR(plain.Frequency(), 1000.0f, 10.0f);

    source->SetVolume(0.5f);
    source->SetPitch(2.5f);
    const Recording changed = Settled();
    EXPECT_NEAR(changed.Level() / plain.Level(), 0.5f, 0.02f);
    EXPECT_NEAR(changed.Frequency(), 2500.0f, 10.0f);

    source->SetMute(true);
    EXPECT_LT(Settled().Level(), 0.001f);
    source->SetMute(false);
    source->GetNode()->SetActive(false);
    // Play on a source whose node is inactive must not be heard.
    source->Play();
    EXPECT_LT(Settled().Level(), 0.001f);
}

TEST_F(AudioTest, PlacedSoundsFadeWithDistanceAndComeFromTheirSide) {
    OpenBuffer();
    // The listener is far from the origin, so a distance measured from the origin would fail the
    // test.
    Node* ears = Spawn("{position: [0, 0, 1000], AudioListener: {}}");
    AudioSource* source =
        Source("AudioSource: {clip: tone, loop: true, spatialBlend: 1, minDistance: 20, maxDistance: 50}");
    auto hearAt = [&](Vector3 offset) {
        source->GetNode()->SetPosition(ears->Position() + offset);
        return Settled();
    };
    const float near = hearAt({0, 0, 10}).Level();
    // Up to the minimum distance of 20 the sound is at full level. Beyond it the level falls as 20
    // / distance, here 20 / 40.
    EXPECT_NEAR(hearAt({0, 0, 40}).Level() / near, 0.5f, 0.02f);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    // Linear falls from 1 at 20 to 0 at 50: (50 - 44) / (50 - 20) = 0.2.
    EXPECT_NEAR(hearAt({0, 0, 44}).Level() / near, 0.2f, 0.02f);
    EXPECT_LT(hearAt({0, 0, 60}).Level(), 0.001f);

    const Recording toTheRight = hearAt({10, 0, 0});
    EXPECT_GT(toTheRight.Level(Right), 3 * toTheRight.Level(Left));
    ears->SetEulerAngles({0, 180, 0});
    const Recording turnedRound = Settled();
    EXPECT_GT(turnedRound.Level(Left), 3 * turnedRound.Level(Right));
}

TEST_F(AudioTest, FiltersActAtTheirCutoffUnlessDisabledOrBypassed) {
    OpenBuffer();
    AudioSource* source = Source(R"(
AudioSource: {clip: tone, loop: true, bypassEffects: true}
AudioLowPassFilter: {cutoffFrequency: 1000}
AudioHighPassFilter: {cutoffFrequency: 1000, enabled: false})");
    // Measured with the filters bypassed, as the level to which the gains are compared.
    const float plain = Settled().Level();
    auto gainAt = [&](float frequency) {
        // The clip is a tone of 1000 Hz, so the pitch alone picks the frequency that is tested.
        source->SetPitch(frequency / 1000.0f);
        return Settled().Level() / plain;
    };
    source->SetBypassEffects(false);
    EXPECT_GT(gainAt(250), 0.95f);
    EXPECT_NEAR(gainAt(1000), 0.7f, 0.1f);
    // Four times the cutoff must leave less than a tenth. A first-order filter would leave about
    // 0.24.
    EXPECT_LT(gainAt(4000), 0.1f);

    source->GetComponent<AudioLowPassFilter>()->SetEnabled(false);
    source->GetComponent<AudioHighPassFilter>()->SetEnabled(true);
    EXPECT_LT(gainAt(250), 0.1f);
    EXPECT_GT(gainAt(4000), 0.9f);
}

TEST_F(AudioTest, AStreamTakesOverFromSilenceLoopsWithoutAGapAndOutlivesAStall) {
    AudioSource* source = Source("AudioSource: {clip: sweep, loop: true}");
    Listen(8.0f);
    OpenBuffer();
    // The source kept time for 8 seconds without an output. The recording's middle is at 8 + 0.05
    // + 0.1 = 8.15 seconds, where the sweep is at 200 + 815 = 1015 Hz.
    EXPECT_NEAR(Settled().Frequency(), 1015.0f, 15.0f);
    // Runs from 8.25 to 13.25 seconds, across the seam at 12.
    EXPECT_LT(Listen(5.0f).LongestSilence(), 10);
    EXPECT_NEAR(Settled().Frequency(), 340.0f, 15.0f);

    // Asks for five seconds of sound at once while no frame runs, as when the game hangs.
    Service<AudioSystem>().Output()->Render(5 * Rate);
    EXPECT_TRUE(source->IsPlaying());
    const Recording resumed = Settled();
    // The source's time is that of the recording's end. Its middle, which the measured frequency
    // stands for, is 0.1 seconds earlier.
    EXPECT_NEAR(resumed.Frequency(), 200.0f + 100.0f * (source->Time() - 0.1f), 15.0f);

    const AllocationCounter allocations;
    Step(10);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(AudioTest, MoreSoundsThanTheMixerHasChannelsStillPlayAndEnd) {
    OpenBuffer();
    AudioSource* last = Source("AudioSource: {clip: tone}");
    for (int i = 0; i < 300; ++i) last = Instantiate(last);
    EXPECT_TRUE(last->IsPlaying());
    Listen(1.1f);
    // The last copy must end on time even if the mixer had no channel for it, and be heard when
    // played again once the others are over.
    EXPECT_FALSE(last->IsPlaying());
    last->Play();
    EXPECT_GT(Listen(0.5f).Level(), 0.05f);
}

TEST_F(AudioTest, ABrokenFileIsAnErrorThatNamesIt) {
    const std::string whole = Resources::FindFile("tone.ogg")->Read();
    // Keeps only the first 200 bytes, so loading has to fail.
    Resources::AddFile("cut.ogg", whole.substr(0, 200));
    EXPECT_THAT([] { Resources::Load<AudioClip>("cut"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("cut.ogg")));
}

}  // namespace
}  // namespace Quarn
