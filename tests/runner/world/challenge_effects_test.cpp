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

using ChallengeEffects = RunTest;

TEST_F(ChallengeEffects, AChallengeWithoutTiersLeavesTheRegrowingWorldGrey) {
    AppManagers::Challenges().GetChallenge(ChallengeManager::DailyChallengeId)->RewardTiers.clear();
    Resources::AddFile("regrowth.yaml", fmt::format(R"(
ThemeEffectRegrowth: {{challengeId: {}, segmentA: ./A, segmentB: ./B, treesRoot: ./Trees, flowersRoot: ./Flowers}}
children: {{A: {{}}, B: {{}}, Trees: {{}}, Flowers: {{}}}}
)",
                                                    ChallengeManager::DailyChallengeId));
    Shader::SetGlobalFloat("_AlternateColorValue", 1.0f);
    Instantiate(Resources::Load<ThemeEffectRegrowth>("regrowth"));
    EXPECT_EQ(Shader::GetGlobalFloat("_AlternateColorValue"), 0.0f);
}

// The snow of the winter city answers to the challenge that is played there, and to no other.
TEST_F(ChallengeEffects, TheSnowOfTheWinterCityBurstsAtTheGoalsOfItsOwnChallenge) {
    ThemeSystem::Instance().TravelTo("lapland");
    Play("wait-until city == lapland 10");
    StartRun();
    const auto& challenges = GameDataManager::Instance().Challenges()->Challenges;
    const auto own = std::ranges::find(challenges, "lapland", &ChallengeData::TargetCity);
    ASSERT_NE(own, challenges.end());

    const auto* snow = Scenes::FindFirst<ThemeEffectChristmas>();
    ASSERT_TRUE(snow && snow->IsEffectActive());
    const ParticleSystem* burst = nullptr;
    snow->GetNode()->ForEachInChildren<ParticleSystem>([&](const ParticleSystem& system) {
        if (system.Name() == "Burst") burst = &system;
    });
    ASSERT_TRUE(burst);

    auto reach = [](const std::string& challengeId) {
        auto milestone = std::make_shared<Milestone>();
        milestone->ChallengeID = challengeId;
        AppManagers::CoreRunner().HandleMilestoneCompleted(milestone);
    };
    reach(ChallengeManager::DailyChallengeId);
    driver.Wait(0.1);
    EXPECT_FALSE(burst->IsPlaying());
    reach((*own)->Id);
    driver.Wait(0.1);
    EXPECT_GT(burst->ParticleCount(), 0);
}

}  // namespace
}  // namespace Quarn::Corvane
