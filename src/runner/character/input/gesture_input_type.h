/*
 * Names the swipes and taps passed from input to the motor.
 */
#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_ENUM(GestureInputType, None, Up, Down, Left, Right, SingleTap, DelayedSingleTap, DoubleTap);

}  // namespace Quarn::Corvane
