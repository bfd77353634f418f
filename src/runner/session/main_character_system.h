#pragma once

#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class CameraController;
class CameraRigController;
class CharacterInfo;

/// Finds the scene's runner and its camera, and looks again once they are gone. Each is null when there is none.
class MainCharacterSystem : public ConfigAssetSystem {
    QUARN_OBJECT(MainCharacterSystem, ConfigAssetSystem)

public:
    CharacterInfo* MainCharacter();
    CameraController* MainCamera();
    CameraRigController* MainCameraRig();

private:
    Ref<CharacterInfo> _characterInfo;
    Ref<CameraController> _cameraController;
    Ref<CameraRigController> _cameraRigController;
};

}  // namespace Quarn::Corvane
