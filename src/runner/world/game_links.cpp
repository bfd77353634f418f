#include "runner/world/game_links.h"

#include "profile/profile_model.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"
#include "runner/session/main_character_system.h"
#include "runner/session/tutorial/tutorial_model.h"

namespace Quarn::Corvane::GameLinks {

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

}  // namespace Quarn::Corvane::GameLinks
