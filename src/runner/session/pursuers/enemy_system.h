/*
 * Declares a system that hands out the scene's guard and dog and keeps a reference to them between
 * calls.
 */
#pragma once

#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class GuardAndDogBehaviour;

/// Finds the scene's pursuers.
class EnemySystem : public ConfigAssetSystem {
    QUARN_OBJECT(EnemySystem, ConfigAssetSystem)

public:
    // The namespace is spelled out because the method's own name hides the class inside this
    // scope.
    Corvane::GuardAndDogBehaviour* GuardAndDogBehaviour();

private:
    Ref<Corvane::GuardAndDogBehaviour> _guardAndDogBehaviour;
};

}  // namespace Quarn::Corvane
