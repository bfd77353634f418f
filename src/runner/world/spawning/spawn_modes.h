#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_ENUM(ActivationMode, Always, Never, SeasonToken, Chance);
QUARN_ENUM(DistanceModifier, None, SeasonToken);
/// How hard a spawn location is to reach.
QUARN_ENUM(SpawnLocationGroup, None, Easy, Medium);
QUARN_ENUM(MutatorKind, SpeedMutator, SpawnMutator);

/// The rules behind the modes of a spawn set.
namespace SpawnModeHelper {

/// Whether the set takes part in one pass. Draws from the shared random at most once.
bool ShouldActivate(ActivationMode mode, float chance);
/// Whether it ever could.
bool CanActivate(ActivationMode mode, float chance);
/// The least distance between two spawns, as things stand.
float GetDistance(DistanceModifier modifier, int distance);

}  // namespace SpawnModeHelper
}  // namespace Quarn::Corvane
