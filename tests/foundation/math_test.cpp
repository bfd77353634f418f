/*
 * Checks the numeric and geometric helpers with inputs small enough to work out by hand, then runs
 * a smoothed counter over engine frames. The geometry cases sit on or just beyond the limits, so a
 * changed comparison or end point shows up at once.
 */
#include <gtest/gtest.h>

#include "foundation/math/math_utils.h"
#include "foundation/math/smooth_values.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::MathUtils {
namespace {

TEST(MathUtils, RoundsToPowersOfTwo) {
    // Halfway cases go up: 3 gives 4, 6 gives 8 and 12 gives 16, while 5 and 11 go down.
    const std::pair<int, int> nearest[] = {{0, 2}, {1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {11, 8}, {12, 16}};
    for (const auto& [x, power] : nearest) EXPECT_EQ(NearestPowerOf2(x), power) << x;
    // An exact power is kept. INT32_MAX gives 1 << 30, the largest power of two an int can hold.
    const std::pair<int, int> next[] = {{0, 1}, {1, 1}, {5, 8}, {8, 8}, {INT32_MAX, 1 << 30}};
    for (const auto& [n, power] : next) EXPECT_EQ(NextPowOfTwo(n), power) << n;
}

TEST(MathUtils, SubdividesASplineThroughItsPoints) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}};
    // Starts non-empty to show that old contents are discarded. Three segments of 10 samples make
    // 30, and the last control point is not among them.
    std::vector<Vector3> curve{Math::One};
    CatmulRomSubdivide(points, 10, curve);
    ASSERT_EQ(curve.size(), 30u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(curve[i * 10], points[i]);
    // Halfway through the middle segment: y = (-0 + 9 * 2 + 9 * 0 - 2) / 16 = 1.
    EXPECT_EQ(curve[15], Vector3(1.5f, 1, 0));
}

TEST(MathUtils, FollowsWaypointsByTime) {
    const std::vector<Waypoint> path{{{0, 0, 0}, 0}, {{0, 0, 10}, 1}, {{0, 0, 30}, 3}, {{0, 0, 40}, 4}};
    Vector3 position{}, tangent{};
    // Time 2 is midway between the waypoints at 1 and 3, so z is 20. The tangent is the plain
    // difference 30 - 10, not divided by the two seconds. Times past the end, such as 9, stay at
    // the last waypoint.
    LinearInterpolate(2, path, position, tangent);
    EXPECT_EQ(position.z, 20);
    EXPECT_EQ(tangent.z, 20);
    LinearInterpolate(9, path, position, tangent);
    EXPECT_EQ(position.z, 40);
    CatmulRomInterpolate(0.5f, path, position, tangent);
    EXPECT_NEAR(position.z, 5, 1e-4);
    EXPECT_NEAR(tangent.z, 20, 1e-4);
}

TEST(MathUtils, FindsTheNearestSphereHitAhead) {
    float distance = 0;
    EXPECT_TRUE(RaySphereIntersect(Ray{}, {0, 0, 5}, 2, distance));
    EXPECT_FLOAT_EQ(distance, 3);
    // The ray starts inside this sphere, whose surface it crosses at z = -1 and 3; the one ahead
    // counts.
    EXPECT_TRUE(RaySphereIntersect(Ray{}, {0, 0, 1}, 2, distance));
    EXPECT_FLOAT_EQ(distance, 3);
    EXPECT_FALSE(RaySphereIntersect(Ray{}, {0, 0, -5}, 2, distance));
    EXPECT_FALSE(RaySphereIntersect(Ray{}, {3, 0, 5}, 2, distance));
}

TEST(MathUtils, TestsOverlaps) {
    // Touching counts as overlap. The next circle lies on the extended line but 2 beyond its end,
    // so the line is treated as a segment.
    EXPECT_TRUE(LineCircleOverlap({0, 0}, {10, 0}, {5, 1}, 1));
    EXPECT_FALSE(LineCircleOverlap({0, 0}, {10, 0}, {12, 0}, 1));
    EXPECT_TRUE(SphereAABBOverlap({2, 0, 0}, 1, {Math::Zero, Math::One}));
    EXPECT_FALSE(SphereAABBOverlap({2, 2, 0}, 1, {Math::Zero, Math::One}));
    EXPECT_TRUE(CapsuleCapsuleOverlap(Math::Left, Math::Right, 1, {0, 1, -1}, {0, 1, 1}, 0.5f));
    EXPECT_FALSE(CapsuleCapsuleOverlap(Math::Left, Math::Right, 1, Math::Left, Math::Right, 1));
}

using Smoothing = EngineTest;

TEST_F(Smoothing, ARisingCountArrivesInStepsThatAddUp) {
    SmoothInt score;
    score.Target = 1000;
    score.Duration = 0.3f;
    int total = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const int change = score.Update();
        ASSERT_GE(change, 0);
        ASSERT_LT(change, 100);
        // The changes must sum to exactly 1000, so no fraction lost to rounding in one frame may
        // go missing overall.
        total += change;
    }
    EXPECT_EQ(total, 1000);
}

}  // namespace
}  // namespace Quarn::Corvane::MathUtils
