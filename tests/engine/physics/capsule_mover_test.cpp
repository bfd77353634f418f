/*
 * Moves a capsule through boxes and checks where it ends and which contacts it reports. The
 * fixture keeps the solids and the position of the feet; its Move builds a fresh mover each time,
 * lets it leave overlaps, sweeps the motion and adds the travel to the feet. Several tests run far
 * from the origin, where floats are coarse, to show that rounding neither snags the capsule nor
 * adds false contacts.
 */
#include "engine/physics/capsule_mover.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

namespace Quarn {
namespace {

constexpr float Radius = 2.0f;
constexpr float Height = 10.0f;
constexpr float Skin = 0.08f;
// Floats near 49000 are 1/256, about 0.004, apart, so the tolerances along z can hardly be tighter
// than 0.005.
constexpr float FarDownTheTrack = 49000.0f;

Shape Block(Vector3 min, Vector3 max) { return Shape::Box((min + max) * 0.5f, (max - min) * 0.5f, Math::Identity); }

/// A box whose top face runs from `foot` over `depth` units forward and `rise` units up.
Shape Ramp(Vector3 foot, float depth, float rise) {
    // A negative pitch lifts the forward end. A rise of 28 over 56.25 gives about 26.5 degrees and
    // a face about 62.8 long.
    const Quaternion tilt = Math::FromEuler(-std::atan2(rise, depth) * Math::Rad2Deg, 0, 0);
    const Vector3 half(10.0f, 7.0f, std::hypot(depth, rise) * 0.5f);
    // The centre lies half a length along the slope and half a thickness below it, which puts the
    // near edge of the top face at the foot.
    return Shape::Box(foot + tilt * Vector3(0.0f, -half.y, half.z), half, tilt);
}

class CapsuleMoverTest : public testing::Test {
protected:
    void AddFloor(float z = 0.0f) { solids.push_back(Block({-30, -14, z - 100}, {30, 0, z + 1000})); }

    std::vector<CapsuleMover::Contact> Move(Vector3 motion) {
        const Shape capsule = Shape::Capsule(feet + Math::Up * (Height / 2), Radius, Height, Math::Identity);
        CapsuleMover mover(capsule, Skin, 53.13f, solids);
        // Has to come before the sweep, which should start clear of the solids. Travel covers
        // both, so the feet also follow the push out of an overlap.
        mover.ResolveOverlaps();
        mover.Move(motion);
        feet += mover.Travel();
        // Copied out because the mover ends with this call.
        return {mover.Contacts().begin(), mover.Contacts().end()};
    }

    std::vector<Shape> solids;
    Vector3 feet{0.0f, Skin, 0.0f};
};

TEST_F(CapsuleMoverTest, TheSmallestPressReportsTheFloorAndTakeOffDoesNot) {
    AddFloor();
    // The floor is a skin's width, 0.08, below the feet. Even a press far smaller than that must
    // report it, or a standing character would seem to be in the air.
    const auto contacts = Move({0, -0.00001f, 0});
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].normal, Math::Up);
    EXPECT_NEAR(contacts[0].point.y, 0.0f, 1e-4f);
    EXPECT_TRUE(Move({0, 0.001f, 4}).empty());
}

TEST_F(CapsuleMoverTest, SeamsInFloorsAndWallsAreNeverFelt) {
    for (int cell = -1; cell < 200; ++cell) {
        const float z = FarDownTheTrack + 0.3f + 11.25f * cell;
        // Blocks of 11.245 laid every 11.25 leave gaps of 0.005, and the two columns meet at x =
        // 0, right under the capsule.
        for (const float x : {-20.0f, 0.0f}) solids.push_back(Block({x, -14, z}, {x + 20, 0, z + 11.245f}));
        solids.push_back(Block({Radius + Skin, 0, z}, {20, 30, z + 11.25f}));
    }
    feet.z = FarDownTheTrack;
    RandomStream random(1);
    while (feet.z < FarDownTheTrack + 2200) {
        // About one step in ten is 12.5, longer than a block, so that a single sweep crosses a
        // seam.
        const float step = random.Value() < 0.9f ? random.Range(0.01f, 1.0f) : 12.5f;
        const float expected = feet.z + step;
        const auto contacts = Move({0.01f, -0.00017f * std::max(step, 1.0f), step});
        ASSERT_EQ(contacts.size(), 2u) << feet.z;
        for (const auto& contact : contacts) ASSERT_TRUE(contact.normal == Math::Up || contact.normal == Math::Left);
        ASSERT_NEAR(feet.z, expected, 0.005f);
        ASSERT_NEAR(feet.y, Skin, 0.002f);
    }
}

TEST_F(CapsuleMoverTest, RampsUpAndDownCostNoForwardTravelAndShowOnlyTheirFaces) {
    const float z = FarDownTheTrack;
    AddFloor(z);
    solids.push_back(Ramp({0, 0, z + 20}, 56.25f, 28));
    solids.push_back(Block({-10, 0, z + 76.25f}, {10, 28, z + 150}));
    solids.push_back(Ramp({0, 28, z + 150}, 56.25f, -28));
    // The z part of the upward ramp's normal, about -0.45. A contact that leans back further would
    // come from an edge or an end face instead of the slope.
    const float slopeZ = solids[1].axes[1].z;

    for (const float step : {0.11f, 0.42f, 1.83f, 3.67f, 12.5f}) {
        feet = {0, Skin, z};
        float top = 0.0f;
        while (feet.z < z + 250) {
            const float expected = feet.z + step;
            for (const auto& contact : Move({0, -0.2f * step, step})) {
                ASSERT_GE(contact.normal.z, slopeZ - 1e-4f) << "step " << step << " at " << feet.z - z;
                if (contact.point.z > z + 100) ASSERT_GE(contact.normal.z, 0.0f);
            }
            ASSERT_NEAR(feet.z, expected, 0.01f);
            top = std::max(top, feet.y);
        }
        // Proves that the capsule went over the top and not through the ramp.
        EXPECT_GE(top, 28.0f);
    }
}

TEST_F(CapsuleMoverTest, ThinWallsLowStepsAndSteepSlopesStopItHeadOn) {
    // The wall is 0.1 thick against steps of 12.5, the step is lower than the capsule's radius,
    // and the slope rises about 63 degrees.
    const Shape obstacles[] = {Block({-10, 0, 20}, {10, 30, 20.1f}), Block({-10, 0, 20}, {10, 1.2f, 60}),
                               Ramp({0, 0, 20}, 10, 20)};
    for (const Shape& obstacle : obstacles) {
        solids = {obstacle};
        AddFloor();
        feet = {0, Skin, 0};
        std::vector<CapsuleMover::Contact> contacts;
        for (int frame = 0; frame < 5; ++frame) contacts = Move({0, -0.0005f, 12.5f});
        EXPECT_LT(feet.z, 20.0f);
        EXPECT_NEAR(feet.y, Skin, 0.01f);
        ASSERT_EQ(contacts.size(), 2u);
        // One contact is the floor and the other the obstacle; their order is left open.
        EXPECT_LT(std::min(contacts[0].normal.z, contacts[1].normal.z), -0.8f);
    }
}

TEST_F(CapsuleMoverTest, ACeilingPointsExactlyDownAndKeepsForwardTravel) {
    solids = {Block({-30, 14, -50}, {30, 20, 50})};
    const auto contacts = Move({0, 10, 12});
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].normal, Math::Down);
    EXPECT_NEAR(feet.y, 14 - Height - Skin, 1e-3f);
    EXPECT_NEAR(feet.z, 12.0f, 1e-3f);
}

TEST_F(CapsuleMoverTest, TheSideOfARampIsTouchedAtTheHeightOfItsSurface) {
    // The near side stands at x = 10. At z = 0 the surface has climbed for 10 of its 40 units, so
    // it is 5 high.
    solids = {Ramp({20, 0, -10}, 40, 20)};
    const auto contacts = Move({15, 0, 0});
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].normal, Math::Left);
    EXPECT_NEAR(contacts[0].point.y, 5.0f, 0.01f);
}

TEST_F(CapsuleMoverTest, ItLeavesOverlapsButIsNeverPressedThroughTheFloor) {
    AddFloor();
    feet.y = -3.0f;
    EXPECT_TRUE(Move({0, 0, 1}).empty());
    EXPECT_NEAR(feet.y, Skin, 1e-3f);

    // This leaves 7 units for a capsule of 10. It can't fit, and the floor wins.
    solids.push_back(Block({-30, 7, -20}, {30, 20, 20}));
    Move({0, -0.001f, 1});
    EXPECT_NEAR(feet.y, Skin, 1e-3f);
    EXPECT_NEAR(feet.z, 2.0f, 1e-3f);
}

TEST(Shape, BoxesAreApartUntilTheirTurnedCornersMeet) {
    const Shape wall = Block({0, -200, FarDownTheTrack}, {400, 200, FarDownTheTrack + 1});
    // Turned by 45 degrees, a corner reaches the root of 2, about 1.41, towards the wall, which
    // leaves 8.59. A shift of 9 therefore overlaps, and a sweep of 8 falls short.
    const Shape diamond = Shape::Box({50, 0, FarDownTheTrack - 10}, Vector3(1.0f), Math::FromEuler(0, 45, 0));
    EXPECT_NEAR(Separate(diamond, wall).distance, 10 - std::sqrt(2.0f), 0.01f);
    EXPECT_LE(Separate(diamond.Translated({0, 0, 9}), wall).distance, 0.0f);
    EXPECT_NEAR(Sweep(diamond, {0, 0, 20}, wall).value().fraction, (10 - std::sqrt(2.0f)) / 20, 0.001f);
    EXPECT_FALSE(Sweep(diamond, {0, 0, 8}, wall));
}

}  // namespace
}  // namespace Quarn
