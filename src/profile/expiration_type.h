/*
 * Tells how ExpirableValue reads its number: ignored, end time or runs left.
 */
#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_ENUM(ExpirationType, None = 0, Time = 1, Runs = 2);

}  // namespace Quarn::Corvane
