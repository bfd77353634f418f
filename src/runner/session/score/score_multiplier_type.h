/*
 * Names the sources of a score multiplier, with None for no source.
 */
#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_ENUM(ScoreMultiplierType, None, PermanentMissionSetMultiplier, BonusCrewMultiplier, EquippedMultiplier,
           InRunMultiplier);

}  // namespace Quarn::Corvane
