/*
 * Answers the world's questions about the run and the game by asking the main character system,
 * the current profile and the app managers, and passes on a city choice or a travel event. The
 * functions keep no state, so each answer is current at the time of the call. Where a runner,
 * camera, featured city, season hunt or challenge may be absent, the absence is turned into null,
 * an empty value or a fixed answer.
 */
#include "runner/world/game_links.h"

#include "analytics/analytics_manager.h"
#include "analytics/events/progress_events.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "profile/profile_model.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/session/main_character_system.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane::GameLinks {

// Either the system or its main character may be absent, and both cases give null, so callers have
// to check.
CharacterMotor* MainMotor() {
    auto* system = SystemProvider::GetSystem<MainCharacterSystem>();
    const CharacterInfo* character = system ? system->MainCharacter() : nullptr;
    return character ? character->Motor() : nullptr;
}

CameraEnvironmentModifier* CameraEnvironments() {
    auto* system = SystemProvider::GetSystem<MainCharacterSystem>();
    const CameraController* camera = system ? system->MainCamera() : nullptr;
    return camera ? camera->EnvironmentModifier() : nullptr;
}

bool IsRunTutorialCompleted() { return CurrentProfile().Tutorial().IsRunTutorialCompleted(); }

std::string SelectedBoardId() { return AppManagers::Boards().SelectedBoard(); }

std::string FeaturedCityId() {
    const MapCityPtr& city = AppManagers::Cities().FeaturedCity();
    return city ? city->ID() : "";
}

void SelectCity(const std::string& cityId) { AppManagers::Cities().SetCurrentSelectedCity(cityId); }

// Reads the destination from the theme system during the call, so the new city must already be
// current there; only the city left behind is passed in.
void LogCityTravel(const std::string& previousCity, int64_t loadingTimeMs, bool success) {
    AppManagers::Analytics().LogEvent(
        CityTravelDataEvent().Configure(ThemeSystem::Instance().CurrentCity(), previousCity, loadingTimeMs, success));
}

// Hands out the manager's own list, not a copy, so changes made through the reference are seen by
// its other users.
std::vector<std::shared_ptr<SpawnSetData>>& EventSpawnSets() { return AppManagers::LiveEvents().EventSpawnSets; }

std::optional<char> CurrentHuntLetter(LetterType hunt) {
    if (hunt == LetterType::WordHunt) return AppManagers::WordHunt().WordHuntInstance().GetCurrentLetter();
    // Every type other than WordHunt is answered by the character hunt.
    return AppManagers::CharacterHunt().CharacterHuntInstance().GetCurrentLetter();
}

bool IsHuntedCharacterSelected() {
    return AppManagers::CharacterHunt().IsCurrentHuntCharacter(AppManagers::Characters().SelectedCharacter().Character);
}

bool ShouldSpawnSeasonTokens() { return AppManagers::SeasonHunt().ShouldSpawnToken(); }

bool IsSeasonHuntComplete() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // Having no current hunt counts as not complete.
    return hunt && hunt->IsComplete();
}

bool IsTokenSpawningThrottled() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // Having no current hunt counts as throttled, so a caller that holds tokens back on true does
    // so then too.
    return !hunt || hunt->IsTokenSpawningThrottled();
}

std::optional<TierProgress> ChallengeTiers(const std::string& challengeId) {
    const ChallengePtr challenge = AppManagers::Challenges().GetChallenge(challengeId);
    if (!challenge) return std::nullopt;
    // A tier counts as completed once its reward is earned, whether or not it was collected: 2
    // claimed and 1 unclaimed of 5 tiers give 3 of 5. A missing challenge gives nullopt above,
    // which differs from 0 completed.
    return TierProgress{.completed = challenge->NumClaimedReward() + challenge->NumUnclaimedReward(),
                        .total = static_cast<int>(challenge->RewardTiers.size())};
}

}  // namespace Quarn::Corvane::GameLinks
