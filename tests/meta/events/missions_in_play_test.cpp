/*
 * Plays scripted swipes in a booted runner and checks which mission targets the moves raise. SetUp
 * subscribes to the target helper's reset and update signals before the run starts, and both
 * append to one list of strings. CountedDuring empties that list, plays a script and returns what
 * was added, so a piece has to be placed before the script that meets it.
 */
#include <gmock/gmock.h>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "meta/events/missions/mission_helpers.h"
#include "runner/character/motor/character_motor.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The real runner, for what only its own moves can show.
class MissionsInPlay : public RunTest {
protected:
    void SetUp() override {
        Boot();
        MissionTargetHelper& targets = System<MissionTargetHelper>();
        targets.TargetReset.AddListener(&scope, [this](MissionTarget target) { Note("reset ", target); });
        targets.TargetUpdate.AddListener(&scope, [this](MissionTarget target, int) {
            // Score, coins and time in a lane mount up without a deliberate move, so their updates
            // would spoil the exact lists compared below. Resets are not filtered, which is why
            // "reset StayInLane" can be expected.
            const bool isSteady = target == MissionTarget::CollectScore || target == MissionTarget::StayInLane ||
                                  target == MissionTarget::PickupCoins || target == MissionTarget::CollectCoins;
            if (!isSteady) Note("", target);
        });
        StartRun();
    }

    std::vector<std::string> CountedDuring(const std::string& script) {
        _counted.clear();
        Play(script);
        return _counted;
    }

    static bool Holds(MissionCondition condition) { return System<MissionConditionHelper>().ConditionCheck(condition); }

    static void Place(const std::string& piece, float x, float distance) {
        // The distance counts from where the world placer stands at the call, so a piece placed
        // later in a run still lies ahead.
        const Vector3 position{x, 0.0f, Motor().WorldPlacerPosition().z + distance};
        Instantiate(Resources::Load<Node>("world/pieces/" + piece), position, Math::Identity);
    }

private:
    void Note(std::string_view what, MissionTarget target) { _counted.push_back(fmt::format("{}{}", what, target)); }

    std::vector<std::string> _counted;
};

TEST_F(MissionsInPlay, TheLaneHoldsFromTheFirstStepOfEveryRun) {
    EXPECT_TRUE(Holds(MissionCondition::OnMiddleLane));
    EXPECT_THAT(CountedDuring("swipe left\nwait 0.5"), ElementsAre("reset StayInLane"));
    EXPECT_TRUE(Holds(MissionCondition::OnLeftLane));
    EXPECT_FALSE(Holds(MissionCondition::OnMiddleLane));

    // The first run ends on the left lane, so a lane carried over from it would show here.
    QuitRun();
    StartRun();
    EXPECT_TRUE(Holds(MissionCondition::OnMiddleLane));
    EXPECT_FALSE(Holds(MissionCondition::OnLeftLane));
}

TEST_F(MissionsInPlay, OnlyABarrierThatWasJumpedOrRolledUnderIsDodged) {
    Place("jump_barrier", 0.0f, 45.0f);
    EXPECT_THAT(CountedDuring("swipe up\nwait 1.5"), ElementsAre("Jump", "DodgeBarriers"));
    Place("roll_barrier", 0.0f, 35.0f);
    EXPECT_THAT(CountedDuring("swipe down\nwait 1.5"), ElementsAre("Roll", "DodgeBarriers"));
    // At x 20 the barrier stands clear of the character's path, and passing it without a move
    // counts nothing.
    Place("jump_barrier", 20.0f, 45.0f);
    EXPECT_THAT(CountedDuring("wait 1.5"), IsEmpty());
    Place("jump_barrier", 0.0f, 45.0f);
    EXPECT_THAT(CountedDuring("wait 1.5"), testing::Not(testing::Contains("DodgeBarriers")));
}

TEST_F(MissionsInPlay, ALandingOnATrainAndAStumbleCountForWhatWasHit) {
    Play("wait 6");  // Until the pursuers have dropped back, so that a stumble is not the end.
    Place("bush", 0.0f, 30.0f);
    EXPECT_THAT(CountedDuring("wait 1"), ElementsAre("StumbleIntoBushes"));

    Node* train = PlaceObstacle(55.0f);
    // Lowered by 22 so that a jump from the ground ends on the train instead of against it.
    train->SetPosition(train->Position() - Vector3(0.0f, 22.0f, 0.0f));
    EXPECT_THAT(CountedDuring("swipe up\nwait 2"), ElementsAre("Jump", "BoardTrain"));
}

}  // namespace
}  // namespace Quarn::Corvane
