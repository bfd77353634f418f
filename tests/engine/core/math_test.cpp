/*
 * Pins down the number, rotation, colour, curve, random and ray helpers with worked values. The
 * rotation tests apply a quaternion to an axis and compare directions through Near, since a
 * rotation can be written as two opposite quaternions. The tests keep their data to themselves
 * except for the static Random generator, which its test seeds first.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/box_ray.h"
#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/random.h"

namespace Quarn {
namespace {

// Returns an AssertionResult rather than a bool so that a failure prints the vector that came out.
testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    if (glm::distance(actual, expected) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Casting 1e20 or NaN straight to
    // int would be undefined, hence the saturated result and the zero.
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {1e20, INT_MAX}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(Math::RoundToInt(value), rounded) << value;
}

TEST(Math, WrapsNegativeValuesAndAngles) {
    EXPECT_FLOAT_EQ(Math::Repeat(-1.0f, 3.0f), 2.0f);
    // 4 runs up to 3 and comes back by 1, which leaves 2.
    EXPECT_FLOAT_EQ(Math::PingPong(4.0f, 3.0f), 2.0f);
    // From 350 to 10 the short way crosses zero: plus 20, not minus 340.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Math::SignedAngle(Math::Forward, Math::Right, Math::Up), 90.0f);
}

TEST(Math, EulerAnglesAreLeftHandedInOrderZXY) {
    EXPECT_TRUE(Near(Math::FromEuler(0, 90, 0) * Math::Forward, Math::Right));
    EXPECT_TRUE(Near(Math::FromEuler(-90, 0, 0) * Math::Forward, Math::Up));
    // Shows the order: Z turns right into up, X turns that into forward, and Y turns that back
    // into right.
    EXPECT_TRUE(Near(Math::FromEuler(90, 90, 90) * Math::Right, Math::Right));
    // Angles come back between 0 and 360, so -20 reads as 340 and -100 as 260.
    EXPECT_TRUE(Near(Math::ToEuler(Math::FromEuler(-20, -100, 30)), {340, 260, 30}));
    // Looking straight down, yaw and roll turn about the same line and only their difference
    // survives: 50 - 20 = 30, given as yaw with no roll.
    EXPECT_TRUE(Near(Math::ToEuler(Math::FromEuler(90, 50, 20)), {90, 30, 0}));
}

TEST(Math, LookRotationCopesWithEveryDirection) {
    // Up and down are the hard cases, being parallel to the usual up vector, whose cross product
    // with them is zero.
    for (const Vector3& direction : {Vector3(1, 2, -3), Math::Up, Math::Down, Math::Back}) {
        EXPECT_TRUE(Near(Math::LookRotation(direction) * Math::Forward, Math::Normalized(direction)));
    }
    EXPECT_EQ(Math::LookRotation(Math::Zero), Math::Identity);
    EXPECT_TRUE(Near(Math::FromToRotation(Math::Up, Math::Down) * Math::Up, Math::Down));
}

TEST(Math, DecomposeUndoesTrsEvenWhenMirrored) {
    const Quaternion turn = Math::FromEuler(10, 200, 30);
    Vector3 translation;
    Vector3 scale;
    Quaternion rotation;
    // A matrix shows that it mirrors but not along which axis. The minus is expected on x, so the
    // input has it there too.
    Math::Decompose(Math::TRS({1, 2, 3}, turn, {-2, 3, 4}), translation, rotation, scale);
    EXPECT_TRUE(Near(translation, {1, 2, 3}));
    EXPECT_TRUE(Near(scale, {-2, 3, 4}));
    EXPECT_LT(Math::Angle(rotation, turn), 0.01f);
}

TEST(Math, SmoothDampArrivesWithinItsSpeedLimitWithoutOvershoot) {
    float position = 0.0f;
    float velocity = 0.0f;
    // 300 frames are 5 seconds; at 5 units a second the 10 units take at least 2.
    for (int frame = 0; frame < 300; ++frame) {
        position = Math::SmoothDamp(position, 10.0f, velocity, 0.2f, 5.0f, 1.0f / 60.0f);
        ASSERT_LE(position, 10.0f);
        ASSERT_LE(velocity, 5.01f);
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
}

TEST(Math, NoiseIsContinuousAndVaries) {
    std::set<float> seen;
    for (float x = -5.0f; x < 5.0f; x += 0.01f) {
        seen.insert(Math::PerlinNoise(x, 0.0f));
        ASSERT_NEAR(Math::PerlinNoise(x, 0.3f), Math::PerlinNoise(x + 0.01f, 0.3f), 0.03f);
    }
    EXPECT_GT(*seen.rbegin() - *seen.begin(), 0.3f);
}

TEST(Color, ParsesHtml) {
    // Short forms double each digit, so f80 becomes FF8800, and a missing alpha means FF.
    const std::pair<const char*, const char*> cases[] = {{"#f80", "FF8800FF"},
                                                         {"#f808", "FF880088"},
                                                         {"#12aBcd", "12ABCDFF"},
                                                         {"#12345678", "12345678"},
                                                         {"Orange", "FFA500FF"}};
    for (const auto& [text, html] : cases) EXPECT_EQ(Color::Parse(text).value().ToHtmlRgba(), html);
    // "#-1-1-1" has six characters after the hash and would pass a parser that reads signed pairs.
    for (const char* text : {"", "#", "#12345", "#12g456", "#-1-1-1", "123456"})
        EXPECT_FALSE(Color::Parse(text)) << text;
}

TEST(Color, SurvivesHsvAndLinearLight) {
    // The first three have red, green and blue as their largest channel, one for each branch of
    // the hue. The last is a grey, without hue, and dark enough for the straight part of the sRGB
    // curve.
    for (const char* text : {"#C81E5A", "#1EC85A", "#5A1EC8", "#040404"}) {
        const Color color = *Color::Parse(text);
        const Vector3 hsv = color.ToHsv();
        EXPECT_EQ(Color::FromHsv(hsv.x, hsv.y, hsv.z).ToHtmlRgb(), color.ToHtmlRgb());
        EXPECT_EQ(color.Linear().Gamma().ToHtmlRgb(), color.ToHtmlRgb());
    }
}

TEST(AnimationCurve, InterpolatesClampsAndSteps) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 20.0f);
    // An infinite tangent turns the segment into a step that holds 10 until the key at 3.
    curve.keys[0].outTangent = Math::Infinity;
    EXPECT_EQ(curve.Evaluate(2.9f), 10.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 20.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(Gradient, BlendsColorAndAlphaByTheirOwnKeys) {
    // Colour and alpha have separate keys: 0.25 lies before the first alpha key and keeps alpha 1,
    // while 0.75 is halfway from 0.5 to 1 and gets 0.5.
    const Gradient gradient{{{0.0f, Color::Black}, {1.0f, Color::Red}}, {{0.5f, 1.0f}, {1.0f, 0.0f}}};
    EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.25f, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(0.75f), (Color{0.75f, 0, 0, 0.5f}));
}

TEST(Random, RepeatsForASeedAndExcludesTheUpperLimit) {
    Random::Seed(7);
    RandomStream twin(7);
    std::set<int> seen;
    for (int draw = 0; draw < 100; ++draw) {
        const int value = Random::Range(-1, 3);
        ASSERT_EQ(value, twin.Range(-1, 3));
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Math, RayEntersABoxWhereItMeetsItsNearestFace) {
    // The second ray falls 12 units to the top at y = 28 while going 12 forward, so it travels 12
    // times the root of 2. It crosses the plane of the front face earlier, at y = 30, which is
    // above the box and must not count.
    const Bounds box = Bounds::FromMinMax({0, 0, 10}, {20, 28, 90});
    const struct {
        Vector3 origin, direction;
        float reach;
        std::optional<float> enters;
    } cases[] = {
        {{10, 14, 0}, {0, 0, 1}, 100, 10.0f},                                         // through its front
        {{10, 40, 0}, glm::normalize(Vector3(0, -1, 1)), 100, std::sqrt(2.0f) * 12},  // down onto its top
        {{10, 14, 50}, {0, 0, 1}, 100, 0.0f},                                         // from inside
        {{10, 14, 0}, {0, 0, 1}, 5, std::nullopt},                                    // short of it
        {{30, 14, 0}, {0, 0, 1}, 100, std::nullopt},                                  // beside it, along a face's plane
        {{10, 14, 0}, {0, 0, -1}, 100, std::nullopt},                                 // away from it
    };
    for (const auto& ray : cases) {
        const std::optional<float> enters = Math::RayEntersBox(box, ray.origin, ray.direction, ray.reach);
        ASSERT_EQ(enters.has_value(), ray.enters.has_value()) << ray.origin.x << ", " << ray.origin.y;
        if (enters) EXPECT_NEAR(*enters, *ray.enters, 1e-3f);
    }
}

}  // namespace
}  // namespace Quarn
