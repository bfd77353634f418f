/*
 * Drives the game's audio prefab through event channels, variables and settings, as the game does,
 * and reads the results from its audio sources. Music has one lasting source, while sound effects
 * use a pool that the tests see through Sources(). The fixture sets up the game before it
 * instantiates the prefab, then steps once before the first event.
 */
#include "presentation/audio/game_audio.h"

#include "content/data/general_data.h"
#include "engine/resources/resources.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "profile/models/settings_model.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

class GameAudioTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        audio = Instantiate(Resources::Load<GameAudio>("audio/game_audio"));
        music = audio->GetComponentInChildren<AudioSource>();
        Step();
    }

    static void Raise(const std::string& channel) { Resources::Load<EventChannel>(channel)->Raise(); }
    // The name and the tune are given separately, so a test can load a city of the same name with
    // another tune and see whether the music reacts.
    static void LoadCity(const std::string& name, const std::string& tune) {
        auto* city = Resources::Create<ThemeConfig>(name);
        city->BackgroundMusic = Resources::Load<AudioClip>("music/" + tune);
        ThemeSystem::Instance().OnThemeConfigLoaded.Raise(city);
    }
    /// Without the music's.
    std::vector<AudioSource*> Sources() const {
        auto sources = audio->GetComponentsInChildren<AudioSource>();
        std::erase(sources, music.Get());
        return sources;
    }

    Ref<GameAudio> audio;
    Ref<AudioSource> music;
};

TEST_F(GameAudioTest, MusicGoesOnAcrossCitiesAndRestartsForARunOnceItHasPlayedLong) {
    LoadCity("Bali", "bali");
    StepSeconds(5.0f);
    // A city of the same name does not change the music, even if its tune differs.
    LoadCity("Bali", "berlin");
    EXPECT_EQ(music->Clip()->Name(), "bali");
    LoadCity("Peru", "peru");
    EXPECT_EQ(music->Clip()->Name(), "peru");

    Raise("channels/run#PlayerStartedRun");
    // The new tune went on from the old one's position, and 5 seconds are too few for a restart.
    // At the next start the music stands at about 10.1 seconds, which is enough to send it back to
    // 0.
    EXPECT_NEAR(music->Time(), 5.0f, 0.05f);
    EXPECT_TRUE(music->BypassEffects());
    StepSeconds(5.1f);
    Raise("channels/run#GameEndedRun");
    EXPECT_FALSE(music->BypassEffects());
    Raise("channels/run#PlayerStartedRun");
    EXPECT_EQ(music->Time(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(GameAudioTest, ThePlayersTuneLastsUntilItFailsOrANewReleaseComes) {
    SettingsModel& settings = Profile().Settings();
    LoadCity("Bali", "bali");
    // The setting alone is changed; the few frames give the audio time to notice it and load the
    // tune.
    const auto choose = [&](const char* tune) {
        settings.SetSelectedMusic(tune);
        Step(5);
        return music->Clip()->Name();
    };
    EXPECT_EQ(choose("music/berlin"), "berlin");
    // A tune that cannot be loaded falls back to the city's own. The errors this leaves are
    // expected, so they are taken away.
    EXPECT_EQ(choose("music/lost"), "bali");
    TakeErrors();

    GameData().General()->AvailableMusicRelease = "next";
    // The release now differs from the stored one, so the choice is dropped, the city's tune
    // returns and the new release is noted. Without general data there is nothing to compare, and
    // a choice holds again.
    EXPECT_EQ(choose("music/berlin"), "bali");
    EXPECT_FALSE(settings.SelectedMusic);
    EXPECT_EQ(settings.SelectedMusicVersion, "next");

    GameData().DataObject()->General = nullptr;
    EXPECT_EQ(choose("music/peru"), "peru");
    EXPECT_EQ(settings.SelectedMusicVersion, "next");
}

TEST_F(GameAudioTest, ThePoolGrowsOnlyWhileAllAreBusyAndFollowsTheMute) {
    Raise("audio/channels#Unlock");
    Resources::Load<BoolVariable>("audio/channels#SoundMuted")->SetValue(true);
    Raise("audio/channels#GuiTap");
    // The unlock sound is still playing, so the tap needs a second source. That one is made after
    // the mute was set and must obey it too.
    ASSERT_EQ(Sources().size(), 2u);
    EXPECT_TRUE(Sources()[0]->Mute() && Sources()[1]->Mute());
    EXPECT_FALSE(music->Mute());

    Raise("audio/channels#StopAll");
    Raise("audio/channels#GuiCash");
    // StopAll freed both sources, so the next sound takes the first again and the pool stays at
    // two.
    EXPECT_EQ(Sources().size(), 2u);
    EXPECT_EQ(Sources()[0]->Clip()->Name(), "cash");
    EXPECT_FALSE(audio->PlayClip(Resources::Load<AudioClipInfo>("audio/clips#Parcel")));
}

TEST_F(GameAudioTest, TheCoinCountRisesAnOctaveAndEnds) {
    auto& start = *Resources::Load<EventChannelFloat>("audio/channels#StartCoinCountup");
    start.Raise(1.0f);
    StepSeconds(0.55f);
    // The pitch climbs by equal ratios: doubling over one second gives about 1.46 at 0.55 seconds,
    // within the tolerance, where a straight line would give 1.55.
    EXPECT_NEAR(Sources()[0]->Pitch(), 1.44f, 0.05f);
    StepSeconds(1.5f);
    EXPECT_NEAR(Sources()[0]->Pitch(), 1.95f, 0.06f);
    EXPECT_FALSE(Sources()[0]->IsPlaying());

    start.Raise(10.0f);
    Raise("audio/channels#StopCoinCountup");
    StepSeconds(1.0f);
    EXPECT_FALSE(Sources()[0]->IsPlaying());

    const Node* muted = Spawn(R"(
        AudioSource: {}
        GameAudio:
          isMusicMuted: audio/channels#MusicMuted
          isSoundEffectsMuted: audio/channels#SoundMuted
          musicAudioSource: .
          coinCountup: audio/clips#Parcel
    )");
    muted->GetComponent<GameAudio>()->PlayCoinCountup(1.0f);
    StepSeconds(0.2f);
    // A count-up whose clip cannot be played must not leave a source behind; Parcel is the one
    // PlayClip turned down above.
    EXPECT_EQ(muted->ChildCount(), 0);
}

TEST_F(GameAudioTest, AFaderStartsAndStopsItsSource) {
    const Node* node = Spawn("AudioSource: {clip: music/bali, playOnAwake: false}\nAudioFader: {source: .}");
    const auto& source = *node->GetComponent<AudioSource>();
    node->GetComponent<AudioFader>()->FadeIn(1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(source.Volume(), 0.5f, 0.03f);
    StepSeconds(0.6f);
    EXPECT_TRUE(source.IsPlaying());
    node->GetComponent<AudioFader>()->FadeOut(0.0f);
    // No step lies between, so a fade of zero length must stop the source within the call.
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace Quarn::Corvane
