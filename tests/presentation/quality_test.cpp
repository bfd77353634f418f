/*
 * Checks how a device gets its rating and what the game makes of it. Hardware facts and chip names
 * give a score, the score becomes a rating kept with the game's version, and the rating selects a
 * profile. That profile sets the frame rate, a shader keyword and which objects and meshes are
 * used. Tests that need a given rating go through RatedAs, which fills the key-value store and
 * initialises the system.
 */
#include "app/app_core.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/resources/resources.h"
#include "platform/platform.h"
#include "presentation/quality/device_quality_rating.h"
#include "presentation/quality/quality_features.h"
#include "presentation/quality/shader_constants.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

class QualityTest : public EngineTest {
protected:
    /// The game's rating system, on a device that was rated so at an earlier launch.
    DeviceRatingSystem& RatedAs(int rating, const std::string& version = AppCore::Version()) {
        // The stored values must be in place before Initialize, which decides by them whether the
        // device needs a new rating.
        store.SetInt(DeviceRatingSystem::RatingKey, rating);
        store.SetString(DeviceRatingSystem::GameVersionKey, version);
        auto& system = *Resources::Load<DeviceRatingSystem>("config/device_rating");
        SystemProvider::Register(system);
        system.Initialize();
        return system;
    }

    KeyValueStore& store = Platform::Current().KeyValues();
};

TEST_F(QualityTest, ScoresHardwareAndMapsItOntoTheInterval) {
    auto& rating = *Resources::Create<DeviceQualityRating>();
    DeviceFacts device{.graphicsMemorySize = 2048,
                       .graphicsShaderLevel = 50,
                       .processorCount = 8,
                       .processorFrequency = 2000,
                       .systemMemorySize = 4096};
    rating.CalculateScore(device);
    EXPECT_NEAR(rating.TotalScore, 21.83f, 0.01f);
    EXPECT_EQ(rating.TotalScoreInInterval, 54);

    // A phone that does not tell its frequency is looked up, or taken for the fastest of its family.
    rating.IosProcFrequencyData.Cache = {{"iphone9,1", 1400}, {"iphone12,1", 2600}, {"ipad7,1", 3200}};
    // The highest frequency of each family is worked out from the cache, so this must follow
    // filling it and precede scoring.
    rating.IosProcFrequencyData.FindMaxValues();
    device.platform = RuntimePlatform::IPhonePlayer;
    // Against the 21.83 at 2000 above, 600 more or less moves the score by 1. The first model
    // matches its entry despite the different spelling: 1400 gives 20.83. The second is unknown
    // and takes the best iPhone, 2600, for 22.83, not the iPad's 3200. The third belongs to no
    // family and gets nothing for frequency: 21.83 - 3.33 = 18.5.
    for (const auto& [model, score] : {std::pair{"iPhone 9.1", 20.83f}, {"iPhone99,1", 22.83f}, {"Other", 18.5f}}) {
        device.model = model;
        rating.CalculateScore(device);
        EXPECT_NEAR(rating.TotalScore, score, 0.01f) << model;
    }
}

TEST_F(QualityTest, RulesReadTheNamesOfChips) {
    const auto rule = [](std::string name, int start, int length, int digits) {
        RuleData made;
        made.Name = std::move(name);
        made.RuleMatchElementVersionMatchStartIndex = start;
        made.RuleMatchElementVersionMatchLength = length;
        made.RuleMatchElementVersionLength = digits;
        made.Val = 1.0f;
        return made;
    };
    // Both words must occur in the name, in either order. The sub-rules then add to the base of 1:
    // "Chip(R) Fast Pro 12" earns 1 + 2 for pro + 10 for its two digits = 13. Lite cancels the
    // rule, and a missing "fast" leaves 0. Eco would give 1 - 4 = -3, but the score does not fall
    // below 0.
    RuleData words = rule("fast.chip", 0, 0, 0);
    words.RuleType = RuleMatchType::RuleMultipleContained;
    words.SkipRuleFor = {"lite"};
    words.SimpleSubRules = {{"pro", 2.0f}, {"eco", -4.0f}};
    words.RegexCountSubRules = {{"0-9", 2, 10.0f}};

    const struct {
        const char* name;
        RuleData rule;
        float score;
    } cases[] = {
        {"Chip (TM) 640", rule("chip", 0, 2, 3), 6.4f},
        {"Chip 605 @ 2.40GHz", rule("chip", 0, 3, 3), 6.5f},
        {"Chip 6400", rule("chip", 0, 2, 3), 0.0f},
        {"Chip 640", rule("chip", 2, 2, 3), 0.0f},  // The slice reaches past the digits.
        {"Chip 99999999999", rule("chip", 0, 1, 11), 0.0f},
        {"Chip(R) Fast Pro 12", words, 13.0f},
        {"Chip Fast Lite", words, 0.0f},
        {"Chip Pro", words, 0.0f},
        {"Chip Fast Eco", words, 0.0f},
    };
    for (const auto& test : cases) {
        EXPECT_FLOAT_EQ(DeviceQualityRating::GetElementRulesScore(test.name, {test.rule}), test.score) << test.name;
    }
}

TEST_F(QualityTest, TheRatingChoosesProfileFrameRateAndShaderQuality) {
    using enum DeviceLevels;
    // The step from VeryLow to Low lies between 5 and 6, and 120, beyond the scale, falls back to
    // VeryLow. As the ratings rise and fall, the shader keyword must also be switched off again:
    // on at 26, off at 6.
    for (const auto& [rating, level, frameRate] :
         {std::tuple{5, VeryLow, 30}, {26, Medium, 60}, {6, Low, 60}, {100, Fantastic, 60}, {120, VeryLow, 30}}) {
        EXPECT_EQ(RatedAs(rating).DeviceLevel(), level) << rating;
        EXPECT_EQ(Application::Current().TargetFrameRate(), frameRate) << rating;
        EXPECT_EQ(Shader::IsKeywordEnabled("SHADER_QUALITY_HIGH"), level >= Medium) << rating;
    }

    auto& config = *Resources::Create<DeviceQualityConfig>();
    EXPECT_EQ(config.ProfileFor(50).DeviceLevel(), Low);
    config.AndroidDevices = {{"Slate", "SL-7", 40}};
    // The listed code need only be part of the model name, so SL-7 also matches SL-70. The list
    // holds for Android alone, and 0 means that no rating is forced.
    EXPECT_EQ(config.ForcedRatingFor({.platform = RuntimePlatform::Android, .model = "Acme SL-70"}), 40);
    EXPECT_EQ(config.ForcedRatingFor({.model = "Acme SL-70"}), 0);
}

TEST_F(QualityTest, TheDeviceIsRatedOnceForEachVersion) {
    EXPECT_TRUE(RatedAs(3).HasSetRatingForThisVersion());

    const DeviceRatingSystem& updated = RatedAs(3, "0.0.1");
    EXPECT_FALSE(updated.HasSetRatingForThisVersion());
    // A result above 50 shows that the stored 3 was thrown away. The new rating and the current
    // version are both saved, so the next launch need not rate again.
    EXPECT_GT(updated.DeviceRating(), 50);
    EXPECT_EQ(store.GetInt(DeviceRatingSystem::RatingKey), updated.DeviceRating());
    EXPECT_EQ(store.GetString(DeviceRatingSystem::GameVersionKey), AppCore::Version());
}

TEST_F(QualityTest, ComponentsFollowTheProfilesFeatures) {
    for (const auto& [rating, isRich] : {std::pair{5, false}, {100, true}}) {
        // The rating comes before Spawn, so that the components find the right profile when they
        // start.
        RatedAs(rating);
        const Node* node = Spawn(R"(
            AdvancedQualitySceneObjectToggler:
              {toCheck: Environment_Effects, activeObjectsWhenEnabled: $Rich, activeObjectsWhenDisabled: $Plain}
            MeshRenderer: {mesh: models/shapes#Quad}
            DeviceQualityLowPolySwapper: {replacementMesh: models/shapes#Floor, replaceMaterials: materials/lit}
            children:
              Rich: {}
              Plain: {}
              Either: {QualitySceneObjectToggler: {toCheck: [Particles_PickupGlow, Misc_PickupRotation]}}
              Glow: {QualitySceneObjectToggler: {toCheck: Particles_PickupGlow}}
        )");
        EXPECT_EQ(node->Find("Rich")->ActiveSelf(), isRich);
        EXPECT_NE(node->Find("Plain")->ActiveSelf(), isRich);
        // Either stays active at rating 5, where Glow shows that Particles_PickupGlow is off: one
        // enabled feature of the list is enough.
        EXPECT_TRUE(node->Find("Either")->ActiveSelf());
        EXPECT_EQ(node->Find("Glow")->ActiveSelf(), isRich);
        EXPECT_EQ(node->GetComponent<MeshRenderer>()->SharedMesh()->Name(), isRich ? "Quad" : "Floor");
    }
}

TEST_F(QualityTest, TheWorldsBendCanBeSwitchedOffAndOn) {
    BendShaderController::Instance().DisableBend();
    EXPECT_EQ(Shader::GetGlobalFloat("_BendX"), 0.0f);
    BendShaderController::Instance().EnableBend();
    EXPECT_LT(Shader::GetGlobalFloat("_BendX"), 0.0f);
    EXPECT_LT(Shader::GetGlobalFloat("_BendY"), 0.0f);
}

}  // namespace
}  // namespace Quarn::Corvane
