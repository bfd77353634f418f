/*
 * Looks up the scene's character, camera and camera rig on first request and keeps each in a Ref,
 * so later calls need no search.
 */
#include "runner/session/main_character_system.h"

#include "engine/reflection/describe.h"
#include "engine/scene/scenes.h"
#include "runner/character/camera/camera_controller.h"
#include "runner/character/character_info.h"

namespace Quarn::Corvane {

namespace {

// A search without a result is not remembered: as long as the slot is empty, each call searches
// the scenes again.
template <class T>
T* FindOnce(Ref<T>& slot) {
    if (!slot) slot = Scenes::FindFirst<T>();
    return slot;
}

}  // namespace

QUARN_DESCRIBE(MainCharacterSystem) {}

CharacterInfo* MainCharacterSystem::MainCharacter() { return FindOnce(_characterInfo); }
CameraController* MainCharacterSystem::MainCamera() { return FindOnce(_cameraController); }
CameraRigController* MainCharacterSystem::MainCameraRig() { return FindOnce(_cameraRigController); }

}  // namespace Quarn::Corvane
