// What the state says of the cities, a challenge's trip to one, and a challenge's score.

#include "app/app_managers.h"
#include "drive/command.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/events/cities_manager.h"
#include "platform/command_line.h"
#include "runner/world/theme/theme_system.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/menus/map/map_globe.h"
#include "ui/menus/map/map_types.h"
#include "ui/menus/map/world_map.h"

namespace Quarn::Corvane {
namespace {

const DriveValue values[] = {
    {"city", []() -> JsonValue { return ThemeSystem::Instance().CurrentCity(); }},
    {"selectedCity", []() -> JsonValue { return AppManagers::Cities().SelectedCityId(); }},
    // The city whose panel the world map shows, if any.
    {"mapCity",
     []() -> JsonValue {
         const WorldMapSlice* map = Scenes::FindFirst<WorldMapSlice>();
         const MapCityMarker* marker = map && map->CurrentMode() == MapUIMode::City ? map->FocusedMarker() : nullptr;
         return marker ? JsonValue(marker->CityId()) : JsonValue();
     }},
    // Of the challenge being played, if any.
    {"challengeScore",
     []() -> JsonValue {
         const ChallengePtr& current = AppManagers::Challenges().GetCurrentChallenge();
         return current ? JsonValue(current->CurrentScore) : JsonValue();
     }},
    // The rows of this week's tournament as last fetched, the player's own among them.
    {"topRunPlayers",
     []() -> JsonValue {
         const TopRunGroupPtr& group = AppManagers::TopRun().ActiveTopRun();
         return group ? JsonValue(static_cast<int64_t>(group->players.size())) : JsonValue();
     }},
};

/// As entering a challenge does: the first challenge running becomes the one played, and the trip begins.
void TravelForChallenge(Driver& driver, const DriveArguments& words) {
    ChallengeManager& challenges = AppManagers::Challenges();
    const ChallengeList running = challenges.GetCurrentChallenges();
    if (running.empty()) throw DriveError("no challenge is running");
    challenges.SetCurrentChallenge(running.front());
    const auto trip = std::make_shared<TravelingStateInfo>();
    trip->TargetCityID = words[0];
    trip->TargetChallenge = running.front();
    Resources::Load<ViewConfig>("ui/views/704_ChallengeLoading")->NavigateToHere(trip, true);
    driver.Step();
}

/// As runs do: adds to a running challenge's score, or raises its best, and unlocks the tiers reached.
void ScoreChallenge(Driver& driver, const DriveArguments& words) {
    ChallengeManager& challenges = AppManagers::Challenges();
    const ChallengePtr instance = challenges.GetChallenge(words[0]);
    if (!instance || !challenges.IsRunning(*instance)) throw DriveError("no such challenge is running");
    challenges.UpdateChallengeInstance(instance, static_cast<int64_t>(ParseNumber(words[1], 1, 1e9)));
    driver.Step();
}

const DriveCommand commands[] = {
    {"challenge-trip CITY", "travels to a city for the first challenge that is running, as entering it does",
     TravelForChallenge},
    {"challenge-score ID SCORE", "scores in a running challenge as a run does", ScoreChallenge},
};

}  // namespace
}  // namespace Quarn::Corvane
