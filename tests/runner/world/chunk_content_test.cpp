// The authored chunks: that they can be played, and that the route uses them.

#include <set>

#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "foundation/math/random.h"
#include "runner/character/motor/character_motor_config.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/moving_train.h"
#include "runner/world/chunks/pads.h"
#include "runner/world/chunks/randomizers.h"
#include "runner/world/passage_finder.h"
#include "runner/world/route/route_generation_system.h"
#include "runner/world/route/scheduler.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

class ChunkContent : public EngineTest {
protected:
    /// Calls back once for each way in which the chunk's randomizers can arrange it. Each has at most two choices, so
    /// the tries are ample.
    static void ForEachVariant(CorvaneChunk& chunk, const std::function<void()>& check) {
        // The fixed seed makes the order of variants, and so any failure, the same on every run.
        QuarnRandom random(std::make_shared<MTRandomGen>(1));
        std::set<std::vector<bool>> seen;
        // The shift binds tighter than the comparison: three randomizers allow 8 arrangements and
        // get 20 << 3 = 160 tries, twenty for each arrangement.
        for (int tries = 0; tries < 20 << chunk.Randomizers().size(); ++tries) {
            chunk.Prepare(random);
            std::vector<bool> choices;
            for (const ChunkRandomizer* randomizer : chunk.Randomizers()) {
                const auto* mirror = dynamic_cast<const MirrorRandomizer*>(randomizer);
                // One bool tells the two choices apart: the mirror's own flag, or else whether the
                // first child is shown. A randomizer with a third choice would have two of them
                // taken for the same variant and one left unchecked.
                choices.push_back(mirror ? mirror->IsMirrored() : randomizer->GetNode()->Child(0)->ActiveSelf());
            }
            SCOPED_TRACE(fmt::format("{}, variant {}", chunk.Name(), fmt::join(choices, " ")));
            // Insertion succeeds just the first time an arrangement turns up, so repeated draws
            // cost no second check.
            if (seen.insert(choices).second) check();
        }
    }

    static void ForEachChunk(const std::function<void(CorvaneChunk&)>& check) {
        for (const AssetFile* file : Resources::Files("world/chunks/")) {
            CorvaneChunk* chunk = Instantiate(Resources::Load<CorvaneChunk>(file->id));
            ForEachVariant(*chunk, [&] { check(*chunk); });
            // Destroyed at once, so that the chunks of this loop don't stand in the scene
            // together.
            DestroyImmediate(chunk->GetNode());
        }
    }

    // Builds a chunk from three lanes of map text, one character for each step along the track.
    // The \n stays an escape in the raw string and becomes a line break when the quoted YAML is
    // read. A faulty map throws ContentError from here.
    CorvaneChunk& Lay(std::string_view left, std::string_view middle, std::string_view right) {
        const std::string yaml = fmt::format(
            R"({{base: world/chunk, CorvaneChunk: {{layout: {{track: "{}\n{}\n{}"}}}}}})", left, middle, right);
        return *Spawn(yaml)->GetComponent<CorvaneChunk>();
    }

    const CharacterMotorConfig& motor = *Resources::Load<CharacterMotorConfig>("runner/motor");
};

TEST_F(ChunkContent, TheFinderTellsPlayableMapsFromOthers) {
    struct Case {
        const char* lanes[3];
        bool playable;  ///< From the left lane at the highest speed.
    };
    // Neighbouring cases differ in one respect, to pin down the limit. An obstacle at index 4 of
    // the left lane can be dodged, but not at index 2; with two lanes blocked, index 4 is too
    // early and index 8 is enough.
    const Case cases[] = {
        {{"....#...........", "................", "................"}, true},
        {{"..#.............", "................", "................"}, false},  // no time to react
        {{"....#...........", "....#...........", "................"}, false},  // nor for two lanes
        {{"........#.......", "........#.......", "................"}, true},
        {{"........#.......", "........#.......", "........#......."}, false},
        {{".....J..........", ".....J..........", ".....J.........."}, true},
        {{".....J..R.......", ".....J..R.......", ".....J..R......."}, false},  // still in the air
        {{".///TTTTTT......", "....TTTTTT......", "....TTTTTT......"}, true},
        {{"....///TTTTTTTTT", "....TTTTTTTTTTTT", "....TTTTTTTTTTTT"}, false},  // falls into the next chunk
    };
    for (const auto& [lanes, playable] : cases) {
        PassageFinder finder(Lay(lanes[0], lanes[1], lanes[2]), motor, motor.FinalTargetSpeed);
        EXPECT_EQ(finder.HasWayFrom(-1), playable) << lanes[0] << " " << lanes[1];
    }
}

// Chunks are checked singly, from all three lanes. Since a runner may leave the chunk before in
// any lane, a way from every lane makes every order of chunks passable, without trying the pairs.
TEST_F(ChunkContent, EveryChunkAndSoEveryJoinHasAWayThrough) {
    ForEachChunk([this](CorvaneChunk& chunk) {
        for (const float speed : {motor.InitialTargetSpeed, motor.FinalTargetSpeed}) {
            SCOPED_TRACE(fmt::format("speed {}", speed));
            // Built anew for each variant and speed, because preparing the chunk again rearranges
            // what the finder has to get past.
            PassageFinder finder(chunk, motor, speed);
            for (const int lane : {-1, 0, 1}) EXPECT_TRUE(finder.HasWayFrom(lane)) << "from lane " << lane;

            // Neither a pad nor a ramp leads into a trap.
            for (const ForcedJump* pad : chunk.GetComponentsInChildren<ForcedJump>()) {
                EXPECT_TRUE(finder.HasWayAfter(*pad)) << "after " << pad->Name();
            }
            for (const Block* block : chunk.Blocks()) {
                if (block->ColliderType() != BlockColliderType::Ramp) continue;
                const Vector3 foot = block->GetNode()->Position();
                // Starts 3 units before the foot, so that the runner comes onto the ramp from the
                // front: a foot at z 120 is tried from z 117, in the ramp's own lane.
                EXPECT_TRUE(finder.HasWayFrom(WorldConstants::GetLanePosition(foot.x), foot.z - 3.0f)) << "up a ramp";
            }
        }
    });
}

TEST_F(ChunkContent, OncomingTrainsDriveThroughNothingWithinSight) {
    constexpr float sweep = 315.0f;        // From its place to its tail, when it first stands out of the fog.
    constexpr float clearOpening = 90.0f;  // How much of the next chunk is empty.
    // The lambda captures nothing and can still use the two distances because they are constexpr.
    ForEachChunk([](CorvaneChunk& chunk) {
        for (const MovingTrain* train : chunk.GetComponentsInChildren<MovingTrain>()) {
            const Vector3 place = train->GetNode()->Position();
            // The space the train sweeps, drawn in by 1 at both ends and lifted 1 off the ground,
            // so that mere contact doesn't count as a collision. A train at z 200 sweeps from 201
            // to 514.
            const Bounds path = Bounds::FromMinMax(place + Vector3(-8, 1, 1), place + Vector3(8, 27, sweep - 1));
            // The sweep may reach past the chunk's end, but no further than the empty opening of
            // the next. In a chunk 360 deep, a train may stand at z 135 at most, since 135 + 315 =
            // 360 + 90.
            EXPECT_LE(place.z + sweep, chunk.Depth() + clearOpening);
            for (const Collider* other : chunk.GetComponentsInChildren<Collider>()) {
                // Triggers don't block anything, and the train's own collider lies in its own
                // path.
                if (other->IsTrigger() || other->GetNode() == train->GetNode()) continue;
                EXPECT_FALSE(path.Intersects(other->WorldBounds())) << other->Name();
            }
        }
    });
}

TEST_F(ChunkContent, TheRouteUsesAtLeastSixtyChunksAndLeavesNoneOut) {
    const auto used = Resources::Load<RouteConfig>("world/route")->Scheduler()->GetAllChunkTemplates();
    // The scheduler may list a template more than once; the set counts it once. The lookup below
    // compares pointers, so it relies on loading an id giving the same object that the scheduler
    // holds.
    const std::set<const Chunk*> distinct(used.begin(), used.end());
    EXPECT_GE(distinct.size(), 60u);
    for (const AssetFile* file : Resources::Files("world/chunks/")) {
        // Special chunks needn't be in the schedule, but one that is listed still counts towards
        // the sixty.
        if (file->id.starts_with("world/chunks/special/")) continue;
        EXPECT_TRUE(distinct.contains(Resources::Load<CorvaneChunk>(file->id))) << file->id;
    }
}

TEST_F(ChunkContent, AFaultyMapIsRefused) {
    EXPECT_THROW(Lay("...Q....", "........", "........"), ContentError);  // not in the legend
    EXPECT_THROW(Lay("..TTTT..", "........", "........"), ContentError);  // part of a car
    // The middle lane is one character shorter than the others.
    EXPECT_THROW(Lay("........", ".......", "........"), ContentError);
    EXPECT_THROW(Lay("......", "......", "......"), ContentError);  // part of a stretch
}

TEST_F(ChunkContent, ClearingARampClearsTheTrainItLeadsOnto) {
    CorvaneChunk& chunk = Lay("///TTT..", "........", "........");
    const Node& pieces = *chunk.GetNode()->Find("Pieces");
    // Pieces stand in map order here: child 0 is the ramp and child 1 the train behind it.
    // Disabling the ramp alone has to hide both, or the runner would face a train with no way up.
    pieces.Child(0)->GetComponent<CorvaneEntity>()->Disable();
    EXPECT_FALSE(pieces.Child(1)->ActiveSelf());

    // Despawning undoes the clearing, so a chunk that is used again has all its pieces.
    chunk.Despawn();
    EXPECT_TRUE(pieces.Child(0)->ActiveSelf() && pieces.Child(1)->ActiveSelf());
}

// What clears a piece takes the coins that lie on it, and leaves those that only pass over or through it.
TEST_F(ChunkContent, ClearingAPieceTakesOnlyThePickupsThatLieOnIt) {
    struct Case {
        const char* track;
        const char* pickups;
        bool goesWithIt;
    };
    for (const auto& [track, pickups, goesWithIt] : {
             Case{"..J.....", "..^.....", false},
             Case{"..R.....", "..ooo...", false},
             Case{"..TTT...", "..ooo...", true},
             Case{"..FFF...", "..ooo...", true},
             Case{"..///...", "..///...", true},
         }) {
        SCOPED_TRACE(track);
        // Track and pickups fill the middle lane of two maps of equal size, so the same column in
        // both means the same place on the track.
        const std::string yaml =
            fmt::format(R"({{base: world/chunk, CorvaneChunk: {{layout: {{track: "........\n{}\n........", )"
                        R"(pickups: "........\n{}\n........"}}}}}})",
                        track, pickups);
        const Node& pieces = *Spawn(yaml)->Find("Pieces");
        // The checks go by index, so there must be exactly the obstacle, as child 0, and one group
        // of pickups, as child 1.
        ASSERT_EQ(pieces.ChildCount(), 2);
        pieces.Child(0)->GetComponent<CorvaneEntity>()->Disable();
        EXPECT_EQ(pieces.Child(1)->ActiveSelf(), !goesWithIt);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
