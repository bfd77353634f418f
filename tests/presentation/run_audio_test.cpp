/*
 * Plays real runs and listens to which clips can be heard, by the start of their names. Scripts
 * and swipes cause the sounds, and Audible() searches the sources of all scenes, so it does not
 * matter which system plays a clip. The coin and train tests drive their channel or system
 * directly, without starting a run.
 */
#include <algorithm>

#include "engine/scene/scenes.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "presentation/audio/audio_handler.h"
#include "presentation/audio/train_audio_system.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/chunks/moving_train.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

class RunAudioTest : public RunTest {
protected:
    /// The sources that can be heard with a clip whose name starts so.
    static std::vector<AudioSource*> Audible(std::string_view name) {
        auto sources = Scenes::FindAll<AudioSource>();
        // IsPlaying is asked first, since an idle source may have no clip to take a name from.
        std::erase_if(sources, [name](const AudioSource* source) {
            return !source->IsPlaying() || source->Mute() || !source->Clip()->Name().starts_with(name);
        });
        return sources;
    }
    // Lets the game go on until the clip is heard or the time is up. Where silence is expected the
    // whole time passes; 0 seconds only asks about the present moment.
    bool HearsWithin(double seconds, std::string_view name) {
        return driver.WaitUntil([name] { return !Audible(name).empty(); }, seconds);
    }
};

TEST_F(RunAudioTest, MovesSoundAsTheRunnerIsCarried) {
    SelectBoard("volt");
    StartRun();
    Play("hear step_left\nhear step_right\nswipe left\nhear dodge_left\nswipe up\nhear jump\nhear land");
    Play("swipe down\nhear roll\nwait 1\nraise SneakersPickedUp\nswipe up\nhear super_jump\nwait 2");

    Play("raise ActivateHoverboard\nwait 1\nswipe right\nhear zap_right");
    // On the board there are no footsteps, and the absence must hold for the full 1.5 seconds.
    EXPECT_FALSE(HearsWithin(1.5, "step"));
    Play("raise JetpackPickedUp\nwait 1\nswipe right\nhear board_dodge_right\nhear jetpack_loop");
    Play("wait-until height == 0 15");
    EXPECT_TRUE(Audible("jetpack_loop").empty());
}

TEST_F(RunAudioTest, TheCoinsOfOneJumpClimbAScale) {
    const auto& coin = *Resources::Load<AudioClipInfo>("audio/clips#Coin");
    // The pitch is read from the shared clip info, which the handler changes on each coin event,
    // so no coin needs to be taken or sound heard.
    const auto pitchOf = [&](bool isInAir) {
        Resources::Load<EventChannelBool>("channels/run#CoinAudio")->Raise(isInAir);
        return coin.MinPitch();
    };
    float pitch = pitchOf(false);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    for (int taken = 0; taken < 5; ++taken) {
        // The new coin is taken before the exchange, which then stores its pitch and hands back
        // the previous one.
        const float before = std::exchange(pitch, pitchOf(true));
        EXPECT_GT(pitch, before);
    }
    for (int taken = 0; taken < 20; ++taken) pitch = pitchOf(true);
    // After 25 coins in the air the scale has reached its top, so a further one keeps the pitch. A
    // coin on the ground starts over at 1.
    EXPECT_EQ(pitchOf(true), pitch);
    EXPECT_FLOAT_EQ(pitchOf(false), 1.0f);
}

TEST_F(RunAudioTest, APauseAndTheSettingMuteTheLoopsAndNoneOutlastsTheRun) {
    StartRun();
    Play("raise MagnetPickedUp\nraise ActivateHeadstart\nhear magnet_loop\nhear headstart_1\nraise PlayerPausedRun");
    // The first wait gives the sounds a second of silence; the second then only looks at that
    // moment. In the other order the jetpack would be checked too early.
    EXPECT_FALSE(HearsWithin(1, "magnet_loop") || HearsWithin(0, "jetpack_loop"));
    Play("raise PlayerUnpausedRun\nhear magnet_loop 3\nhear jetpack_loop");

    auto& muted = *Resources::Load<BoolVariable>("audio/channels#SoundMuted");
    muted.SetValue(true);
    driver.Swipe({1, 0});
    EXPECT_EQ(Audible("").size(), 1u) << "only the music";
    muted.SetValue(false);

    QuitRun();
    EXPECT_FALSE(HearsWithin(1, "magnet_loop") || HearsWithin(0, "jetpack_loop"));
}

TEST_F(RunAudioTest, TheThreeNearestTrainsInRangeRumble) {
    auto& system = System<TrainAudioSystem>();
    const float cameraZ = Scenes::FindFirst<AudioListener>()->GetNode()->Position().z;
    const auto addTrain = [&](float distance) {
        Node* node = Node::Create("Train");
        // A registered train counts even though its node is inactive; the distances heard below
        // come from such nodes.
        node->SetActive(false);
        node->SetPosition({0, 0, cameraZ + distance});
        auto* train = node->AddComponent<MovingTrain>();
        system.RegisterMovingTrain(train);
        return train;
    };
    const auto heard = [&] {
        // Update is called by hand and the game is not stepped, so the camera stays where cameraZ
        // was read. The distances are sorted because it does not matter which source serves which
        // train.
        system.Update();
        std::vector<int> distances;
        for (const AudioSource* source : Audible("train_loop")) {
            distances.push_back(Math::RoundToInt(source->GetNode()->Position().z - cameraZ));
        }
        std::ranges::sort(distances);
        return distances;
    };

    addTrain(301);
    addTrain(290);
    // The range ends between 290 and 301. Later, three nearer trains push out the one at 290, and
    // one behind the camera counts by its plain distance, 10.
    EXPECT_EQ(heard(), std::vector({290}));
    MovingTrain* passed = addTrain(-10);
    MovingTrain* destroyed = addTrain(20);
    addTrain(30);
    EXPECT_EQ(heard(), std::vector({-10, 20, 30}));
    system.UnregisterMovingTrain(passed);
    // This train is destroyed without being unregistered, so the system must drop it by itself.
    // With two places free, only 290 comes back, as 301 is still out of range.
    DestroyImmediate(destroyed->GetNode());
    EXPECT_EQ(heard(), std::vector({30, 290}));
    Resources::Load<BoolVariable>("channels/run#RunPaused")->SetValue(true);
    EXPECT_TRUE(heard().empty());
}

}  // namespace
}  // namespace Quarn::Corvane
