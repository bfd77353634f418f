/*
 * Checks the parts that chunks are made of, one at a time and without a run: small node trees are
 * spawned from YAML text, acted on directly and then measured. Much of it concerns repeated use,
 * where a part that is placed or randomized again must start from its authored state and not from
 * the last result. Tests that involve chance draw from a generator with a fixed seed, so their
 * outcome can be repeated.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "foundation/math/random.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/pads.h"
#include "runner/world/chunks/randomizers.h"
#include "runner/world/spawning/corvane_entity.h"
#include "runner/world/theme/themed_asset.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

class ChunkParts : public EngineTest {
protected:
    // Counts direct children by their own flag, whatever the state of the nodes above them.
    static int ActiveChildren(const Node& node) { return std::ranges::count_if(node.Children(), &Node::ActiveSelf); }

    QuarnRandom random{std::make_shared<MTRandomGen>(3)};
};

TEST_F(ChunkParts, TheGridRoundsHalvesToEven) {
    // Lanes are 20 wide, so 10 is half a lane and goes to 0, while 30 is one and a half and goes
    // to 2. Rounding halves away from zero would put 10 in lane 1.
    for (const auto [x, lane] : {std::pair(10.0f, 0), {30.0f, 2}, {-10.0f, 0}, {-19.0f, -1}}) {
        EXPECT_EQ(WorldConstants::GetLanePosition(x), lane) << x;
    }
    // A cell is 20 by 14 by 11.25. Three lanes from the origin reach from -10 to 50, which puts
    // the centre at x 20: a block's origin is the middle of its leftmost lane, not of the block.
    EXPECT_EQ(WorldConstants::GetBlockLocalBounds({3, 1, 4}), Bounds::FromSize({20, 7, 22.5f}, {60, 14, 45}));
    EXPECT_EQ(Snappable::Snap({25, 20, 17}, true, true, true, true, false), Vector3(20, 14, 16.875f));
}

TEST_F(ChunkParts, ABlocksColliderFollowsItsShape) {
    // The block is 28 high and 45 deep, so the rays fall at z 11.25 and 33.75. A ramp is 28 / 4 =
    // 7 high at the first and 21 at the second.
    const std::tuple<const char*, float, float> cases[] = {
        {"Box", 28, 28}, {"Ramp", 7, 21}, {"ReverseRamp", 21, 7}};  // heights a quarter and three quarters along
    for (const auto& [shape, near, far] : cases) {
        Node* node =
            Spawn(fmt::format("Block: {{size: [2, 2, 4], config: {{type: BlockConfig, colliderType: {}}}}}", shape));
        node->GetComponent<Block>()->Initialize(nullptr);
        const auto heightAt = [](float x, float z) { return Physics::Raycast({x, 99, z}, Math::Down).value().point.y; };
        EXPECT_NEAR(heightAt(-9, 11.25f), near, 0.01f) << shape;
        EXPECT_NEAR(heightAt(29, 33.75f), far, 0.01f) << shape;
        // Two lanes reach from x -10 to 30: the rays at -9 and 29 hit just inside, and this one
        // passes just outside.
        EXPECT_FALSE(Physics::Raycast({-11, 99, 20}, Math::Down));
        // Left standing, this block would catch the rays meant for the next shape.
        DestroyImmediate(node);
    }
}

TEST_F(ChunkParts, AConstrainedSlotClaimsAsManyAsItsKindCovers) {
    auto* kind = Resources::Create<BoundarySlotAssetType>("Wall");
    ChunkInfo info;
    // Slots lie 4 apart, and the one at 4 asks for a kind. It claims the slot at 8 as well, which
    // leaves a free streak of one before it and a free streak of two from 12 on.
    for (const int z : {0, 4, 8, 12, 16})
        info.BoundarySlots.push_back({SideType::Left, {0, 0, z}, z == 4 ? kind : nullptr});
    info.ComputeStreaks();
    EXPECT_EQ(info.BoundaryStreaks, (std::vector<BoundarySlotStreak>{{SideType::Left, {0, 0, 0}, nullptr, 1},
                                                                     {SideType::Left, {0, 0, 4}, kind, 2},
                                                                     {SideType::Left, {0, 0, 12}, nullptr, 2}}));
    // A depth of 3 doesn't fit slots that are 4 apart: an error is logged and one streak remains.
    // The count also shows that the list is built afresh, not added to the three from before.
    kind->CellDepth = 3;
    info.ComputeStreaks();
    EXPECT_EQ(info.BoundaryStreaks.size(), 1u);
    EXPECT_TRUE(TakeError("incompatible cell depth"));
}

TEST_F(ChunkParts, AChunkWithoutATrackHandlerCanBePreparedAndLinked) {
    auto* chunk =
        Spawn("{CorvaneChunk: {chunkBlockRenderer: .}, ChunkBlockRenderer: {}}")->GetComponent<CorvaneChunk>();
    chunk->Prepare(random, nullptr, nullptr);
    // Linked to itself, which spares the test a second chunk.
    chunk->SetNext(chunk);
    chunk->OnGraphicsSpawned.Raise(chunk);
    EXPECT_TRUE(chunk->GraphicsSpawned());
}

TEST_F(ChunkParts, MirroringKeepsAWidePieceOnItsLanesAndIsInherited) {
    Node* root = Spawn(R"(
MirrorRandomizer: {mirrorProbability: 1}
children:
  Wide: {position: [-20, 0, 0], Block: {size: [2, 1, 1]}}
  Group:
    MirrorRandomizer: {inheritParentMirroring: true}
    children: {Narrow: {position: [20, 0, 0]}}
)");
    // The wide piece covers lanes -1 and 0; mirrored it covers 0 and 1, so its origin moves to 0,
    // where plain negation would give 20. The second pass must give the same positions, not flip
    // them back.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto* mirror : root->GetComponentsInChildren<MirrorRandomizer>()) mirror->ApplyRandomizer(random);
        EXPECT_EQ(root->Find("Wide")->Position().x, 0.0f);
        EXPECT_EQ(root->Find("Group/Narrow")->Position().x, -20.0f);
    }
}

TEST_F(ChunkParts, RandomizersThatPickAChildNeverShowTwo) {
    for (const std::string randomizer :
         {"RandomChildRandomizer: {}", "WeightedChildRandomizer: {children: [[./A, 1], [./B, 2]]}",
          "GroupActivationRandomizer: {groups: [[1, [./A]], [2, [./B]]]}"}) {
        Node* node = Spawn(randomizer + "\nchildren: {A: {}, B: {}}");
        node->GetComponent<ChunkRandomizer>()->Initialize();
        // Initializing hides both children, so nothing shows before the first draw.
        EXPECT_EQ(ActiveChildren(*node), 0);
        int firstShown = 0;
        for (int use = 0; use < 30; ++use) {
            node->GetComponent<ChunkRandomizer>()->ApplyRandomizer(random);
            EXPECT_EQ(ActiveChildren(*node), 1) << randomizer;
            firstShown += node->Child(0)->ActiveSelf();
        }
        // Both children must turn up within the thirty uses, or a randomizer stuck on one of them
        // would pass.
        EXPECT_THAT(firstShown, testing::AllOf(testing::Gt(0), testing::Lt(30)));
    }
}

TEST_F(ChunkParts, JitterDoesNotAddUpOverPlacements) {
    auto* piece = Spawn(R"(
ThemedAsset: {}
TransformRandomizer: {offsetJitter: [0, 0, 1]}
children: {Tree: {position: [5, 0, 0], TransformRandomizer: {offsetJitter: [1, 0, 0]}}}
)")
                      ->GetComponent<ThemedAsset>();
    for (int use = 0; use < 100; ++use) {
        // Placing comes before randomizing, as the jitter is an offset from the new place. The
        // child is not placed again, so its jitter has to start from the authored 5 each time, or
        // it would wander off over a hundred uses.
        piece->PlaceAssetAtParent(nullptr, Vector3(0, 0, use * 90));
        piece->ApplyRandomizers(random);
        ASSERT_NEAR(piece->GetNode()->LocalPosition().z, use * 90, 1.0f);
        ASSERT_NEAR(piece->GetNode()->Child(0)->LocalPosition().x, 5.0f, 1.0f);
    }
}

TEST_F(ChunkParts, ASequenceShowsItsChildrenInTurn) {
    Node* node = Spawn("{SequenceActivator: {interval: 0.5}, children: {A: {}, B: {}, C: {}}}");
    // A quarter second puts the checks in the middle of the half-second intervals, at 0.25, 0.75,
    // 1.25 and 1.75, clear of the moments of change. The last finds the first child again.
    StepSeconds(0.25f);
    for (const int shown : {0, 1, 2, 0}) {
        EXPECT_TRUE(node->Child(shown)->ActiveSelf());
        EXPECT_EQ(ActiveChildren(*node), 1);
        StepSeconds(0.5f);
    }
}

TEST_F(ChunkParts, AnExitPadPicksTheHighestConditionThatIsMet) {
    const auto* pad = Spawn(R"(
TeleportExitPad: {exitCurves: [./A, ./B, ./C]}
children:
  A: {TeleporterJumpCurve: {characterSpeedCondition: 30}}
  B: {TeleporterJumpCurve: {characterSpeedCondition: 50}}
  C: {TeleporterJumpCurve: {characterSpeedCondition: 40}}
)")
                          ->GetComponent<TeleportExitPad>();
    // At 45 the conditions 30 and 40 are met, and C wins with 40 although it is listed after the
    // unmet 50. At 20 none is met: the result is null, or A, the lowest, when the flag asks for a
    // fallback.
    EXPECT_EQ(pad->GetExitCurveOrNull(45, false)->Name(), "C");
    EXPECT_EQ(pad->GetExitCurveOrNull(20, false), nullptr);
    EXPECT_EQ(pad->GetExitCurveOrNull(20, true)->Name(), "A");
}

TEST_F(ChunkParts, AChildColliderAnswersForTheEntityAboveIt) {
    Node* node = Spawn(R"(
position: [0, 0, 100]
CorvaneEntity: {entityType: world/entity_types#Train}
children: {Side: {BoxCollider: {}, EntityChildCollider: {collisionDirections: Left}}}
)");
    auto* entity = node->GetComponent<CorvaneEntity>();
    EXPECT_EQ(node->Child(0)->GetComponent<IEntityProvider>()->EntityType(), entity->EntityType());
    // The collider is on the child, yet the search returns the entity above it, once. It stands
    // 100 away, so a reach of 101 finds it and 99 doesn't.
    EXPECT_THAT(CorvaneEntityHelper::FindEntitiesWithinBox(Math::Zero, 101), testing::ElementsAre(entity));
    EXPECT_THAT(CorvaneEntityHelper::FindEntitiesWithinBox(Math::Zero, 99), testing::IsEmpty());
}

}  // namespace
}  // namespace Quarn::Corvane
