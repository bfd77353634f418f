#include "runner/world/theme/challenge_effects.h"

#include "app/app_managers.h"
#include "engine/render/shader.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/competitions/challenges/challenge_manager.h"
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

}  // namespace
}  // namespace Quarn::Corvane
