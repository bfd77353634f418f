/*
 * Runs theme effects inside the game and checks how they answer to completed challenge goals.
 * Goals are not earned by play: a milestone carrying just a challenge id is handed to the core
 * runner manager, and the outcome is read from a global shader value or from a particle system.
 * The city tests must travel and start a run before they look for the effect in the scene.
 */
#include "runner/world/theme/challenge_effects.h"

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/scene/scenes.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/world/theme/theme_system.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

class ChallengeEffects : public RunTest {
protected:
    /// Starts a run in the city, and returns the id of the challenge that is played there.
    std::string RunInCityOfItsOwnChallenge(const std::string& city) {
        ThemeSystem::Instance().TravelTo(city);
        Play("wait-until city == " + city + " 10");
        StartRun();
        const auto& challenges = GameDataManager::Instance().Challenges()->Challenges;
        // Takes the first challenge whose target city matches. With no match the id is empty, so
        // callers have to check it, or what they look up with it, before going on.
        const auto own = std::ranges::find(challenges, city, &ChallengeData::TargetCity);
        return own == challenges.end() ? "" : (*own)->Id;
    }

    static void Reach(const std::string& challengeId) {
        auto milestone = std::make_shared<Milestone>();
        milestone->ChallengeID = challengeId;
        AppManagers::CoreRunner().HandleMilestoneCompleted(milestone);
    }
};

TEST_F(ChallengeEffects, AChallengeWithoutTiersLeavesTheRegrowingWorldGrey) {
    // The tiers go before the effect is instantiated. A share of one over the tier count, as in
    // the Peru test, has no finite value for zero tiers.
    AppManagers::Challenges().GetChallenge(ChallengeManager::DailyChallengeId)->RewardTiers.clear();
    Resources::AddFile("regrowth.yaml", fmt::format(R"(
ThemeEffectRegrowth: {{challengeId: {}, segmentA: ./A, segmentB: ./B, treesRoot: ./Trees, flowersRoot: ./Flowers}}
children: {{A: {{}}, B: {{}}, Trees: {{}}, Flowers: {{}}}}
)",
                                                    ChallengeManager::DailyChallengeId));
    // Starts from 1, so that the 0 expected below can't be a leftover or a default.
    Shader::SetGlobalFloat("_AlternateColorValue", 1.0f);
    Instantiate(Resources::Load<ThemeEffectRegrowth>("regrowth"));
    EXPECT_EQ(Shader::GetGlobalFloat("_AlternateColorValue"), 0.0f);
}

// The snow of the winter city answers to the challenge that is played there, and to no other.
TEST_F(ChallengeEffects, TheSnowOfTheWinterCityBurstsAtTheGoalsOfItsOwnChallenge) {
    const std::string own = RunInCityOfItsOwnChallenge("lapland");
    ASSERT_FALSE(own.empty());

    const auto* snow = Scenes::FindFirst<ThemeEffectChristmas>();
    ASSERT_TRUE(snow && snow->IsEffectActive());
    const ParticleSystem* burst = nullptr;
    snow->GetNode()->ForEachInChildren<ParticleSystem>([&](const ParticleSystem& system) {
        if (system.Name() == "Burst") burst = &system;
    });
    ASSERT_TRUE(burst);

    // The foreign challenge comes first: after the own goal the burst would already be running,
    // and its silence could no longer be checked.
    Reach(ChallengeManager::DailyChallengeId);
    driver.Wait(0.1);
    EXPECT_FALSE(burst->IsPlaying());
    Reach(own);
    driver.Wait(0.1);
    EXPECT_GT(burst->ParticleCount(), 0);
}

// The flowers of Peru regain their colour with the goals of the expedition, the challenge that is played there.
TEST_F(ChallengeEffects, EachGoalOfTheExpeditionGivesPeruMoreOfItsColourBack) {
    const std::string own = RunInCityOfItsOwnChallenge("peru");
    ASSERT_TRUE(Scenes::FindFirst<ThemeEffectRegrowth>());
    const ChallengePtr expedition = AppManagers::Challenges().GetChallenge(own);
    ASSERT_TRUE(expedition);
    // With four tiers, for example, one goal gives back 0.25 of the colour.
    const float share = 1.0f / static_cast<float>(expedition->RewardTiers.size());
    EXPECT_EQ(Shader::GetGlobalFloat("_AlternateColorValue"), 0.0f);

    Reach(own);
    driver.Wait(1.0);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_AlternateColorValue"), share);
}

}  // namespace
}  // namespace Quarn::Corvane
