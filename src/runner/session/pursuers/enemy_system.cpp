/*
 * Looks up the scene's guard and dog on request and keeps what it found, searching again as long
 * as it holds nothing.
 */
#include "runner/session/pursuers/enemy_system.h"

#include "engine/reflection/describe.h"
#include "engine/scene/scenes.h"
#include "runner/session/pursuers/guard_and_dog.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(EnemySystem) {}

GuardAndDogBehaviour* EnemySystem::GuardAndDogBehaviour() {
    if (!_guardAndDogBehaviour) _guardAndDogBehaviour = Scenes::FindFirst<Corvane::GuardAndDogBehaviour>();
    return _guardAndDogBehaviour;
}

}  // namespace Quarn::Corvane
