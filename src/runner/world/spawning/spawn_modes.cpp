/*
 * Turns the modes of a spawn set into a yes or no for one pass and into a spacing. Season tokens
 * take their chances and distance factors from the game data, with one pair of values for normal
 * and one for throttled spawning.
 */
#include "runner/world/spawning/spawn_modes.h"

#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "foundation/math/random.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {

namespace {

bool Happens(float chance) { return QuarnRandomContainer::Instance().Random.Value() <= chance; }

// Falls back to a default configuration, so callers can read the result without a null check.
std::shared_ptr<const SeasonHuntConfigurationData> SeasonConfiguration() {
    const auto hunts = GameDataManager::Instance().Hunts();
    if (hunts && hunts->SeasonHuntConfiguration) return hunts->SeasonHuntConfiguration;
    return std::make_shared<SeasonHuntConfigurationData>();
}

}  // namespace

bool SpawnModeHelper::ShouldActivate(ActivationMode mode, float chance) {
    if (mode == ActivationMode::Chance) return Happens(chance);
    // Always and Never are settled here without using up a random number.
    if (mode != ActivationMode::SeasonToken) return mode == ActivationMode::Always;

    if (!GameLinks::ShouldSpawnSeasonTokens() || GameLinks::IsSeasonHuntComplete()) return false;
    const auto season = SeasonConfiguration();
    return Happens(GameLinks::IsTokenSpawningThrottled() ? season->ThrottledTokenSpawnChance
                                                         : season->NormalTokenSpawnChance);
}

bool SpawnModeHelper::CanActivate(ActivationMode mode, float chance) {
    if (mode == ActivationMode::Chance) return chance > 0.0f;
    return mode == ActivationMode::Always || mode == ActivationMode::SeasonToken;
}

// The factor is looked up on each call, so the spacing follows the throttling: a distance of 100
// with a factor of 1.5 gives 150.
float SpawnModeHelper::GetDistance(DistanceModifier modifier, int distance) {
    if (modifier != DistanceModifier::SeasonToken) return static_cast<float>(distance);
    const auto season = SeasonConfiguration();
    return static_cast<float>(distance) * (GameLinks::IsTokenSpawningThrottled()
                                               ? season->ThrottledTokenDistanceModifier
                                               : season->NormalTokenDistanceModifier);
}

}  // namespace Quarn::Corvane
