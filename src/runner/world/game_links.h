#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runner/world/spawning/spawners.h"

namespace Quarn::Corvane {

class CameraEnvironmentModifier;
class CharacterMotor;
struct SpawnSetData;

/// All that the world asks of the run and of the game around it, in one place.
namespace GameLinks {

/// The motor of the scene's runner; null in a world without one.
CharacterMotor* MainMotor();
/// Of the run camera; null likewise.
CameraEnvironmentModifier* CameraEnvironments();
bool IsRunTutorialCompleted();
std::string SelectedBoardId();

/// Empty when no city is featured.
std::string FeaturedCityId();
void SelectCity(const std::string& cityId);
/// From the city whose theme was shown before to the theme system's current city.
void LogCityTravel(const std::string& previousCity, int64_t loadingTimeMs, bool success);

/// The sets that live events and mutators add to those of the game data.
std::vector<std::shared_ptr<SpawnSetData>>& EventSpawnSets();
/// The letter that the hunt needs next, if any.
std::optional<char> CurrentHuntLetter(LetterType hunt);
/// Whether the character hunt spells the character that is selected.
bool IsHuntedCharacterSelected();
bool ShouldSpawnSeasonTokens();
bool IsSeasonHuntComplete();
bool IsTokenSpawningThrottled();

struct TierProgress {
    int completed = 0;
    int total = 0;
};
/// Nothing when the player is not in that challenge.
std::optional<TierProgress> ChallengeTiers(const std::string& challengeId);

}  // namespace GameLinks
}  // namespace Quarn::Corvane
